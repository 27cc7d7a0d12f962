#include "app/Main.h"

#include "app/Application.h"
#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Edition.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/frmSplash.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The wait wakes at least this often to look at the clock.
constexpr qint64 kWaitSliceMs = 100;

// Holds the program's lock as long as the main window lives.
class LockKeeper : public QObject {
public:
    LockKeeper(std::unique_ptr<ProgramLock> lock, QObject* owner)
        : QObject(owner)
        , m_lock(std::move(lock))
    {
        setObjectName(Name());
    }

    static QString Name() { return u"ProgramLock"_s; }
    ProgramLock& lock() { return *m_lock; }

private:
    std::unique_ptr<ProgramLock> m_lock;
};

} // namespace

int WaitMinimum(const MonotonicClock& clock, qint64 startMs, qint64 minimumMs)
{
    int waits = 0;
    for (;;) {
        const qint64 remaining = minimumMs - (clock.nowMs() - startMs);
        if (remaining <= 0)
            return waits;
        QEventLoop loop;
        QTimer::singleShot(std::min(remaining, kWaitSliceMs), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
        ++waits;
    }
}

std::unique_ptr<frmMain> Main(const MainOptions& options)
{
    std::unique_ptr<ProgramLock> lock = ProgramLockTake();
    if (!lock)
        return nullptr;
    const std::optional<InstallOutcome> outcome =
        StartupOpen(options.templatePath.isEmpty() ? TemplatePath() : options.templatePath,
                    options.busyTimeoutMs);
    if (!outcome)
        return nullptr;

    SteadyClock steady;
    const MonotonicClock& clock = options.clock ? *options.clock : steady;
    std::optional<BusyCursor> busy(std::in_place);
    const qint64 start = clock.nowMs();

    // The start's own texts stand a quarter of the minimum time each, long
    // enough to be read; the work never waits for them, so the start takes
    // the minimum or the work, whichever is longer.
    const qint64 textHoldMs = options.minimumSplashMs / 4;
    auto splash = std::make_unique<frmSplash>();
    splash->SetClock([&clock] { return clock.nowMs(); });
    splash->SetVersion(VersionText());
    splash->SetStatus(u"Loading your view and associated run information..."_s, textHoldMs);
    splash->show();
    // A splash window is never activated by itself (it already stays on
    // top); without this a key press would not reach it.
    splash->activateWindow();
    splash->repaint();
    QCoreApplication::processEvents();
    if (options.splashShown)
        options.splashShown(*splash);

    std::unique_ptr<frmMain> main;
    QString step = u"Main()"_s;
    const std::optional<DataError> error = CatchUnexpected([&] {
        main = std::make_unique<frmMain>(options.arguments);
        splash->SetStatus(u"Updating Tarmigo Database..."_s, textHoldMs);
        step = u"SchemaUpgrade()"_s;
        StartupUpgrade(*outcome);
        step = u"Main()"_s;
        // The lists and the grid load while the splash shows: the minimum
        // time counts them, so the start takes the minimum, not the minimum
        // and the load.
        main->Form_Load_Stuff();
        if (options.loaded)
            options.loaded();
        WaitMinimum(clock, start, options.minimumSplashMs);
        main->show();
    });
    // The splash stays on top and the busy pointer would sit over the report:
    // both go before it is shown.
    splash.reset();
    busy.reset();
    if (error) {
        main.reset();
        // The upgrade words its own failures; a load's are worded here.
        ErrorMessage(DatabaseFailure(*error, gDb.path(), DatabaseWork::Load), step);
        gDb.close();
    } else {
        new LockKeeper(std::move(lock), main.get());
    }
    return main;
}

void MainEnd(std::unique_ptr<frmMain> main)
{
    if (main)
        if (auto* keeper = dynamic_cast<LockKeeper*>(
                main->findChild<QObject*>(LockKeeper::Name(), Qt::FindDirectChildrenOnly)))
            keeper->lock().endingMark();
    // The last writes end, and one that failed is told, while the window is
    // still there; the lock goes with the window, after them.
    gDb.close();
    main.reset();
}
