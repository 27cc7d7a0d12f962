#include "ui/common/frmAbout.h"

#include "app/Edition.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/Logo.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

QString Subtitle()
{
    return QStringLiteral("\u2013 the drag racer's logbook and calculators");
}

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* PlainLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

std::optional<QString> SystemInfoText()
{
    try {
        const QString sqlite = SqliteVersion();
        if (sqlite.isEmpty())
            return std::nullopt;
        const QString database = gDb.isOpen() ? gDb.path() : DatabasePath();
        QStringList lines;
        lines << ProgramTitle() + QLatin1Char(' ') +
                     VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION)
              << QString() << QStringLiteral("Operating system:  ") + QSysInfo::prettyProductName()
              << QStringLiteral("Kernel:            ") + QSysInfo::kernelType() + QLatin1Char(' ') +
                     QSysInfo::kernelVersion()
              << QStringLiteral("Architecture:      ") + QSysInfo::currentCpuArchitecture()
              << QStringLiteral("Qt version:        ") + QString::fromLatin1(qVersion())
              << QStringLiteral("SQLite version:    ") + sqlite
              << QStringLiteral("Database:          ") + QDir::toNativeSeparators(database)
              << QStringLiteral("Program folder:    ") +
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        return lines.join(QLatin1Char('\n'));
    } catch (const DataError&) {
        return std::nullopt;
    }
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Each opening reads the title anew: it follows the edition.
    setWindowTitle(QStringLiteral("About ") + ProgramTitle());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(LogoMark(64));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = PlainLabel(this, QStringLiteral("lblTitle"));
    lblTitle->setText(ProgramTitle());
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = PlainLabel(this, QStringLiteral("lblVersion"));
    lblVersion->setText(
        VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION));
    lblDescription = PlainLabel(this, QStringLiteral("lblDescription"));
    lblDescription->setText(ProgramTitle() + QLatin1Char(' ') + Subtitle());
    lblDisclaimer = PlainLabel(this, QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setText(LegalNotice());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(picIcon, 0, 0, 3, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(Separator(this), 3, 0, 1, 2);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    grid->addWidget(Separator(this), 5, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addLayout(buttons);
    grid->addLayout(foot, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(420);
}

frmAbout* frmAbout::Open()
{
    auto* about = new frmAbout;
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
    return about;
}

void frmAbout::StartSysInfo()
{
    StartSysInfo(SystemInfoText);
}

void frmAbout::StartSysInfo(const std::function<std::optional<QString>()>& gather)
{
    const std::optional<QString> text = gather();
    if (!text) {
        MsgRequest request;
        request.text = QStringLiteral("System Information Is Unavailable At This Time");
        MsgShow(request);
        return;
    }
    auto* info = new frmSysInfo(*text, this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    info->setWindowModality(Qt::ApplicationModal);
    info->show();
}

frmSysInfo::frmSysInfo(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSysInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    auto* view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("txtSysInfo"));
    view->setReadOnly(true);
    view->setPlainText(text);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this,
            [text] { QApplication::clipboard()->setText(text); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(560, 300);
}
