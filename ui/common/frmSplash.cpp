#include "ui/common/frmSplash.h"

#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/Logo.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
frmSplash* gSplash = nullptr;

void Ribbon(QLabel* label, Qt::Alignment align)
{
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
}
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"frmSplash"_s);
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x12, 0x15, 0x1c));
    colours.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    setPalette(colours);

    // Both logos lie in the same place; the edition shows one of them.
    MAKE_CONTROL(SSPanelDrag, this);
    SSPanelDrag->setPixmap(EditionLogo(false));
    MAKE_CONTROL(SSPanelPro, this);
    SSPanelPro->setPixmap(EditionLogo(true));
    SSPanelDrag->setVisible(!ProEdition());
    SSPanelPro->setVisible(ProEdition());

    Ribbon(MAKE_CONTROL(SSRibbonStatus, this), Qt::AlignHCenter);
    SSRibbonStatus->setMinimumHeight(28);
    SSRibbonStatus->setFrameShape(QFrame::StyledPanel);
    SSRibbonStatus->setFrameShadow(QFrame::Sunken);
    Ribbon(MAKE_CONTROL(SSRibbon1, this), Qt::AlignLeft);
    SSRibbon1->setText(MakerLine());
    Ribbon(MAKE_CONTROL(SSRibbonVersion, this), Qt::AlignRight);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    SSRibbon1->setFont(small);
    SSRibbonVersion->setFont(small);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(6);
    grid->addWidget(SSPanelDrag, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(SSPanelPro, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(SSRibbonStatus, 1, 0, 1, 2);
    grid->addWidget(SSRibbon1, 2, 0);
    grid->addWidget(SSRibbonVersion, 2, 1);
    setLayout(grid);
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    gSplash = this;
}

frmSplash::~frmSplash()
{
    if (gSplash == this)
        gSplash = nullptr;
}

frmSplash* frmSplash::Current()
{
    return gSplash;
}

void frmSplash::SetVersion(const QString& text)
{
    SSRibbonVersion->setText(text);
}

void frmSplash::SetStatus(const QString& text)
{
    SSRibbonStatus->setText(text);
    if (isVisible())
        SSRibbonStatus->repaint();
    emit statusChanged(text);
}

QString frmSplash::Status() const
{
    return SSRibbonStatus->text();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    // Hidden, not closed: start-up still writes to it and closes it itself.
    hide();
    event->accept();
}

void SplashStatus(const QString& text)
{
    if (gSplash)
        gSplash->SetStatus(text);
}
