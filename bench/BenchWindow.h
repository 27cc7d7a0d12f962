#pragma once

// What the racer waits for: a command given in a window, from the command to
// the window ready for input, against the floor of SQLite's own read of the
// statements the command ran plus one paint of the unchanged window, all
// timed in turn in the same run.

#include "bench/BenchDatabase.h"

#include <QString>

#include <functional>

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
// The whole window painted again, every widget of it, as after being
// uncovered.
void PaintAll(QWidget& window);

struct WaitedCase {
    // As the user gives it: a tool clicked, an entry chosen.
    std::function<void()> command;
    // Untimed, ahead of each: the state the command starts from.
    std::function<void()> before;
    // The window that shows the command's result, once it has run.
    std::function<QWidget*()> shown;
    // The command makes a write aside: also time until it is in the file.
    bool keeps = false;
};

struct WaitedFigures {
    double commandMs = 0; // to the window ready for input
    double sqliteMs = 0;  // SQLite's read of the statements the command ran
    double paintMs = 0;   // one paint of the unchanged window
    double keptMs = 0;    // to the write aside in the file (keeps only)
    int statements = 0;
    int rows = 0; // the rows SQLite's read fetched
    double floorMs() const { return sqliteMs + paintMs; }
    double ratio() const { return commandMs / floorMs(); }
};

// The best of `repeats` rounds of each. SQLite reads the statements the
// command ran after those of `before`, as the program does.
WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats);

} // namespace Bench
