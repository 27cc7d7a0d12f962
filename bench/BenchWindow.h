#pragma once

// What the racer waits for: a command given in a window, from the command to
// the window ready for input, against the floor of SQLite's own read of the
// statements the command ran plus the paint the command made in the window
// it shows, made again on the unchanged window, all timed in turn in the
// same run.

#include "bench/BenchDatabase.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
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
// A widget a command painted, by its place from its window down (the index
// among its parent's children at each step, so that it is found again in a
// window made afresh the same way), and the region it painted.
struct PaintedWidget {
    QList<int> path;
    QRegion region;
};

// The paints made in a window while the log lives, one for each widget,
// each with every region the widget painted.
class PaintLog : public QObject {
public:
    PaintLog();
    ~PaintLog() override;
    // What was painted in `window`; paints of other windows are left out.
    std::vector<PaintedWidget> paints(const QWidget& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QPointer<QWidget>, QRegion>> m_paints;
};

// The same widgets of `window` and regions painted again, in one paint as
// the event loop makes it.
void PaintReplay(QWidget& window, const std::vector<PaintedWidget>& paints);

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
    double paintMs = 0;   // the command's paint in its window, made again
    double keptMs = 0;    // to the write aside in the file (keeps only)
    int statements = 0;
    int rows = 0;    // the rows SQLite's read fetched
    int painted = 0; // the widgets the command painted in its window
    double floorMs() const { return sqliteMs + paintMs; }
    double ratio() const { return commandMs / floorMs(); }
    // The command over SQLite's read alone, and the paint's share of the
    // command, for a ratio's line: a slow paint props the ratio up.
    QString alsoText() const;
};

// The best of `repeats` rounds of each. SQLite reads the statements the
// command ran after those of `before`, as the program does.
WaitedFigures MeasureWaited(SqliteReader& sqlite, const WaitedCase& c, int repeats);

} // namespace Bench
