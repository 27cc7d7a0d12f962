/*
 * Covers start-up with a logo, a version and one status line, and gives each shown text its
 * minimum time without making the writer wait. SetStatus queues a text and calls statusAdvance,
 * which puts up the texts whose turn has come and starts m_turn while others still wait; the timer
 * then calls statusAdvance again. The splash built last is kept in gSplash, which is how
 * SplashStatus reaches it.
 */
#include "ui/common/frmSplash.h"

#include "ui/common/Controls.h"
#include "ui/common/Edition.h"
#include "ui/common/Logo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
frmSplash* gSplash = nullptr;

// A waiting text's turn is looked for at least this often, so that a clock
// other than the timer's own is followed.
constexpr qint64 kTurnSliceMs = 100;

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
    // Closing the splash must not count as closing the last window, which could end the
    // application.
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
    // The size is frozen before the version and progress texts arrive, so a long text cannot
    // stretch the window. The centring below needs the final size.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_now = [steady] { return steady->elapsed(); };
    m_turn.setSingleShot(true);
    m_turn.setTimerType(Qt::PreciseTimer);
    connect(&m_turn, &QTimer::timeout, this, &frmSplash::statusAdvance);
    gSplash = this;
}

frmSplash::~frmSplash()
{
    // A splash built later may have taken the pointer over, and then it stays.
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

void frmSplash::SetClock(std::function<qint64()> nowMs)
{
    // m_standsUntil is not converted, so a clock with another zero point belongs before the first
    // text.
    m_now = std::move(nowMs);
}

void frmSplash::SetStatus(const QString& text, qint64 holdMs)
{
    // A text without a hold that still waits is overtaken by this one.
    if (!m_waiting.empty() && m_waiting.back().holdMs == 0)
        m_waiting.pop_back();
    // A negative hold becomes 0, so that the test above still lets a later text overtake it.
    m_waiting.push_back({text, std::max<qint64>(holdMs, 0)});
    emit statusChanged(text);
    statusAdvance();
}

void frmSplash::statusAdvance()
{
    const qint64 now = m_now();
    // A text without a hold gives way in the same pass. With a hold of 500, a text shown at 1000
    // stands until 1500; one written at 1100 waits, and the first check from 1500 on shows it.
    while (!m_waiting.empty() && (!m_shownAny || now >= m_standsUntil)) {
        const Line line = m_waiting.front();
        m_waiting.pop_front();
        SSRibbonStatus->setText(line.text);
        // The writer may be busy and not run window events for a while, so the text is painted at
        // once.
        if (isVisible())
            SSRibbonStatus->repaint();
        m_shownAny = true;
        m_standsUntil = now + line.holdMs;
        emit statusShown(line.text);
    }
    if (m_waiting.empty())
        m_turn.stop();
    else
        m_turn.start(static_cast<int>(std::min(m_standsUntil - now, kTurnSliceMs)));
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
