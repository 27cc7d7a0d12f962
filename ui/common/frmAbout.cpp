/*
 * Builds the About window and, from its button, a second dialog with details of the system.
 * SystemInfoText gathers those details as one text or gives nothing, and StartSysInfo turns that
 * into either a frmSysInfo or a message. Both windows are shown without a nested event loop and
 * delete themselves when closed, so a pointer to one is good only until then.
 */
#include "ui/common/frmAbout.h"

#include "data/DataPaths.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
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

using namespace Qt::StringLiterals;

namespace {

QString Subtitle()
{
    return u"\u2013 the drag racer's logbook and calculators"_s;
}

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void PlainLabel(QLabel* label)
{
    // Plain text keeps a label from reading its caption as markup, which QLabel otherwise detects
    // by itself.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
}

} // namespace

std::optional<QString> SystemInfoText()
{
    try {
        const QString sqlite = SqliteVersion(gDb);
        // Without an SQLite version the whole text is withheld, not just its line.
        if (sqlite.isEmpty())
            return std::nullopt;
        // While no database is open, the line gives the path from DatabasePath() instead.
        const QString database = gDb.isOpen() ? gDb.path() : DatabasePath();
        QStringList lines;
        // Each label is padded with spaces to 19 characters, so that the values line up in a
        // fixed-width font: "Kernel:" has 7 and gets 12 spaces. A new line needs the same padding.
        lines << ProgramTitle() + QLatin1Char(' ') +
                     VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION)
              << QString() << u"Operating system:  "_s + QSysInfo::prettyProductName()
              << u"Kernel:            "_s + QSysInfo::kernelType() + QLatin1Char(' ') +
                     QSysInfo::kernelVersion()
              << u"Architecture:      "_s + QSysInfo::currentCpuArchitecture()
              << u"Qt version:        "_s + QString::fromLatin1(qVersion())
              << u"SQLite version:    "_s + sqlite
              << u"Database:          "_s + QDir::toNativeSeparators(database)
              << u"Program folder:    "_s +
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        return lines.join(QLatin1Char('\n'));
    } catch (const DataError&) {
        // Only a DataError counts as "unavailable"; another exception goes on to the caller.
        return std::nullopt;
    }
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmAbout"_s);
    // Each opening reads the title anew: it follows the edition.
    setWindowTitle(u"About "_s + ProgramTitle());

    MAKE_CONTROL(picIcon, this);
    picIcon->setPixmap(LogoMark(64));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    PlainLabel(MAKE_CONTROL(lblTitle, this));
    lblTitle->setText(ProgramTitle());
    QFont titleFont = lblTitle->font();
    // The size follows the label's own font: 10 points become 16. The floating-point size keeps
    // fractions, so 9 points become 14.4.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    PlainLabel(MAKE_CONTROL(lblVersion, this));
    lblVersion->setText(
        VersionText(TARMIGO_VERSION_MAJOR, TARMIGO_VERSION_MINOR, TARMIGO_REVISION));
    PlainLabel(MAKE_CONTROL(lblDescription, this));
    lblDescription->setText(ProgramTitle() + QLatin1Char(' ') + Subtitle());
    PlainLabel(MAKE_CONTROL(lblDisclaimer, this));
    lblDisclaimer->setText(MakerLine());

    MAKE_CONTROL(cmdOK, u"OK"_s, this);
    cmdOK->setDefault(true);
    MAKE_CONTROL(cmdSysInfo, u"&System Info..."_s, this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // StartSysInfo has two overloads; the lambda picks the one without arguments.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    // The icon spans rows 0 to 2, beside the title, version and description; the rows below use
    // both columns.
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
    // Extra width goes to the text column, so the icon stays at the left edge.
    grid->setColumnStretch(1, 1);
    setMinimumWidth(420);
}

frmAbout* frmAbout::Open()
{
    // The window has no parent, so nothing but WA_DeleteOnClose frees it.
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

// The source of the text is a parameter, so a caller can put another in place of SystemInfoText;
// an empty optional from it leads to the message and no dialog.
void frmAbout::StartSysInfo(const std::function<std::optional<QString>()>& gather)
{
    const std::optional<QString> text = gather();
    if (!text) {
        MsgRequest request;
        request.text = u"System Information Is Unavailable At This Time"_s;
        MsgShow(request);
        return;
    }
    // As a child of the About window the dialog is also destroyed with it, should that go first.
    auto* info = new frmSysInfo(*text, this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    info->setWindowModality(Qt::ApplicationModal);
    info->show();
}

frmSysInfo::frmSysInfo(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmSysInfo"_s);
    setWindowTitle(u"System Information"_s);
    auto* view = NewControl<QPlainTextEdit>(u"txtSysInfo"_s, this);
    view->setReadOnly(true);
    view->setPlainText(text);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(u"&Copy"_s, QDialogButtonBox::ActionRole);
    // The lambda holds its own copy of the text, because the constructor's reference may be gone
    // by the time the button is clicked.
    connect(copy, &QPushButton::clicked, this,
            [text] { QApplication::clipboard()->setText(text); });
    // The Close button has the reject role, so its click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(560, 300);
}
