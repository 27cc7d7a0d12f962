#pragma once

// What the racer waits for: a command given in a window, from the command to
// the window ready for input, against the floor of SQLite's own read of the
// statements the command ran, timed in turn in the same run, plus the paint
// the command made in the windows it shows, timed within the command.

#include "bench/BenchDatabase.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace Bench {

// Leaves out the offscreen platform's notes of what it cannot do (raise a
// window), which would clutter the tables.
void QuietPlatform();

// The program's name, and so its data folder, and its locale, as it sets
// them at its start.
void ProgramSettingsApply();

// What is waiting to be done (paints, timers due at once, the window's own
// follow-ups) done as the event loop does it: the window takes input after.
void Settle();
// The program's application object, which also times the paint passes the
// event loop makes (a window's update or exposure painted and flushed), so
// that a command's own paint is timed within the command.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The paint passes of the windows made while the clock lives (one clock at
// a time, with Application).
class PaintClock {
public:
    PaintClock();
    ~PaintClock();
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;
    // Milliseconds spent painting the windows; other windows' are left out.
    double ms(const QList<QWidget*>& windows) const;

private:
    friend class Application;
    std::vector<std::pair<QPointer<QObject>, qint64>> m_passes; // receiver, ns
};

struct WaitedCase {
    // As the user gives it: a tool clicked, an entry chosen.
    std::function<void()> command;
    // Untimed, ahead of each command and of SQLite's read: the state the
    // command starts from, the same however often it runs.
    std::function<void()> before;
    // The window that shows the command's result, once it has run.
    std::function<QWidget*()> shown;
    // The command makes a write aside: also time until it is in the file.
    bool keeps = false;
    // Instead of `shown`: every window that shows the command's result.
    std::function<QList<QWidget*>()> shownAll = {};
};

struct WaitedFigures {
    double commandMs = 0; // to the window ready for input
    double sqliteMs = 0;  // SQLite's read of the statements the command ran
    double paintMs = 0;   // the command's paint in its windows
    double keptMs = 0;    // to the write aside in the file (keeps only)
    int statements = 0;
    int rows = 0; // the rows SQLite's read fetched
    double floorMs() const { return sqliteMs + paintMs; }
    double ratio() const { return commandMs / floorMs(); }
    // The command over SQLite's read alone, and the paint's share of the
    // command, for a ratio's line: a slow paint props the ratio up.
    QString alsoText() const;
};

// The best of `repeats` rounds of each. SQLite reads the statements the
// command ran after those of `before` and after any write `before` made
// aside, as the program does.
WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats);

} // namespace Bench
