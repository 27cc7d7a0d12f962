#include "bench/BenchWindow.h"

#include "data/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QWidget>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Bench {

void QuietPlatform()
{
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(u"This plugin does not support"))
                return;
            previous(type, context, text);
        });
}

void ProgramSettingsApply()
{
    QApplication::setApplicationName(u"Tarmigo"_s);
    QApplication::setOrganizationName(QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void Settle()
{
    // A second pass for what the first one posted (a repaint after a
    // timer's work).
    for (int pass = 0; pass < 2; ++pass)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

PaintClock* gPaintClock = nullptr;

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A pass is an update or an exposure of a window; the paints of its
    // widgets happen within it.
    static bool inPass = false;
    const bool pass = gPaintClock && !inPass &&
                      (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) &&
                      (receiver->isWindowType() ||
                       (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()));
    if (!pass)
        return QApplication::notify(receiver, event);
    inPass = true;
    QElapsedTimer timer;
    timer.start();
    const bool done = QApplication::notify(receiver, event);
    gPaintClock->m_passes.emplace_back(receiver, timer.nsecsElapsed());
    inPass = false;
    return done;
}

PaintClock::PaintClock()
{
    gPaintClock = this;
}

PaintClock::~PaintClock()
{
    gPaintClock = nullptr;
}

double PaintClock::ms(const QList<QWidget*>& windows) const
{
    qint64 ns = 0;
    for (const auto& [receiver, passNs] : m_passes) {
        for (QWidget* window : windows) {
            if (window && (receiver == window || receiver == window->windowHandle())) {
                ns += passNs;
                break;
            }
        }
    }
    return static_cast<double>(ns) / 1e6;
}

QString WaitedFigures::alsoText() const
{
    return u"%1 x the read alone, the paint %2% of the command"_s
        .arg(commandMs / sqliteMs, 0, 'f', 2)
        .arg(100.0 * paintMs / commandMs, 0, 'f', 0);
}

WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats)
{
    // Untimed, to find the statements: the before's, then the command's.
    const auto logged = [](const std::function<void()>& work) {
        if (!work)
            return std::vector<StatementLog::Statement>();
        const StatementLog log;
        work();
        Settle();
        gDb.asideWait();
        return log.statements();
    };
    const auto before = [&c] {
        if (c.before)
            c.before();
        Settle();
        // The last command's write aside is done, as it is seconds later.
        gDb.asideWait();
    };
    // Once untimed first: a command's first run may read and paint more.
    before();
    c.command();
    Settle();
    gDb.asideWait();
    const std::function<int()> readBefore = sqlite.replay(logged(before));
    const std::vector<StatementLog::Statement> statements = logged(c.command);
    const std::function<int()> read = sqlite.replay(statements);
    const auto shown = [&c] { return c.shownAll ? c.shownAll() : QList<QWidget*>{c.shown()}; };

    WaitedFigures f;
    f.statements = static_cast<int>(statements.size());
    f.paintMs = 1e300;
    // SQLite reads as the program does: after the before's reads and any
    // write the before made aside, which leaves the cache to be checked
    // and read again.
    std::vector<TimedWork> works{{[&read, &f] { f.rows = read(); },
                                  [&readBefore, &before] {
                                      gDb.asideWait();
                                      readBefore();
                                      before();
                                  }},
                                 {[&c, &f, &shown] {
                                      const PaintClock clock;
                                      c.command();
                                      Settle();
                                      f.paintMs = std::min(f.paintMs, clock.ms(shown()));
                                  },
                                  before}};
    if (c.keeps)
        works.push_back({[&c] {
                             c.command();
                             Settle();
                             gDb.asideWait();
                         },
                         before});
    const std::vector<double> best = BestInTurnMs(works, repeats);
    f.sqliteMs = best[0];
    f.commandMs = best[1];
    if (c.keeps)
        f.keptMs = best[2];
    return f;
}

} // namespace Bench
