#pragma once

#include "app/Startup.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class frmMain;
class frmSplash;

// A clock that only moves forward, in milliseconds from an arbitrary start.
// The minimum splash time is measured on it, so a start just before midnight
// or a change of the system time does not matter.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 nowMs() const = 0;
};

class SteadyClock : public MonotonicClock {
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// Lets window events run until minimumMs have passed on the clock since
// startMs. Returns how many times it waited (0 when the time had passed).
int WaitMinimum(const MonotonicClock& clock, qint64 startMs, qint64 minimumMs);

struct MainOptions {
    // The command line after the program's name.
    QStringList arguments;
    // Null: the steady clock.
    const MonotonicClock* clock = nullptr;
    qint64 minimumSplashMs = 3000;
    QString templatePath; // empty: Upgrade/Tarmigo.mdb beside the program
    int busyTimeoutMs = kBusyTimeoutMs;
    // Called once the splash is shown, before the long work starts.
    std::function<void(frmSplash&)> splashShown;
    // Called once the main window's lists and grid are loaded, before the
    // wait for the splash's minimum time.
    std::function<void()> loaded;
};

// Takes the program from its start to the shown main window: finds, installs,
// opens and upgrades the database under the splash. Null when start-up
// failed; the reason has been reported and no window is left open. The
// program's lock is held as long as the window lives.
std::unique_ptr<frmMain> Main(const MainOptions& options = {});

// Ends the program after its main window closed: marks the program's lock as
// ending, so that a second start meanwhile is told so; closes the database,
// which waits for the writes aside (together no longer than one busy wait)
// and tells the one that failed while the main window is still there to be
// told; then the main window goes, and the program's lock with it, so that
// no second Tarmigo opens the file before the last write is done.
void MainEnd(std::unique_ptr<frmMain> main);
