// Times the car-setup window's fill on generated databases of 10,000 and
// 100,000 runs: both grids of one car (its setup runs, then every other run
// with an ET at the distance), as the window loads them on opening, on a
// distance change and after every add and remove; from the window's opening
// to the window ready for input, against SQLite's own read of the
// statements it ran, timed in turn, plus the paint it made, timed within
// it.

#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/CarSetup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"
#include "ui/tuneup/frmCarSetup.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kCar = 2;

// The fills are short and the machine may be busy: the best of more.
constexpr int kFillRepeats = 7;
// Above SQLite's read and the paint, the time is the window's own.
constexpr double kGoal = 1.5;

struct Figures {
    int setupRows = 0, availableRows = 0;
    WaitedFigures fill;
    double readMs = 0;
};

Figures Measure(SqliteReader& sqlite, const QString& category, bool eighth)
{
    Figures f;
    frmCarSetup* window = frmCarSetup::Instance();
    window->resize(1200, 800);
    window->txtCarId->setText(QString::number(kCar));
    window->txtSetupType->setText(category);

    // What the user waits for: the window opened on both grids, as its
    // caller opens it.
    f.fill = MeasureWaited(sqlite,
                           {[&] {
                                window->PreShow(!eighth, false, nullptr);
                                window->show();
                            },
                            {},
                            [window]() -> QWidget* { return window; }},
                           kFillRepeats);
    f.setupRows = window->ssdbgMain->rowCount();
    f.availableRows = window->ssdbgAvailableRuns->rowCount();
    // The data layer's share: the same rows into grid tables, no widgets.
    f.readMs = BestMs([&] { SetupGridsRead(gDb, kCar, category, eighth); });
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    std::printf("\nCar setups: both grids of one car (times: best of %d, ms; fill: from the "
                "window's opening to the window ready for input; read: the data layer's share; "
                "SQLite: its own read of the statements the fill ran; paint: the fill's own "
                "paint of the window; ratio: the fill over SQLite's read and the paint)\n\n",
                kFillRepeats);
    std::printf("%-9s %-9s %7s %9s %9s %9s %9s %9s %6s\n", "runs", "list", "setup", "available",
                "fill", "read", "SQLite", "paint", "ratio");
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        SqliteReader sqlite(db.path());
        for (const auto& [category, eighth, name] :
             {std::tuple{u"DA"_s, false, "DA 1/4"}, std::tuple{u"TS"_s, true, "TS 1/8"}}) {
            const Figures f = Measure(sqlite, category, eighth);
            std::printf("%-9d %-9s %7d %9d %9.1f %9.1f %9.1f %9.1f %6.2f\n", runs, name,
                        f.setupRows, f.availableRows, f.fill.commandMs, f.readMs, f.fill.sqliteMs,
                        f.fill.paintMs, f.fill.ratio());
            RatioLine(u"car setup %1 %2 runs"_s.arg(QLatin1StringView(name)).arg(runs),
                      f.fill.ratio(), kGoal, f.fill.alsoText());
        }
        delete frmCarSetup::Instance();
    }
    std::printf("\nGoal: the fill within %.1f x SQLite's read and its paint.\n", kGoal);
    std::fflush(stdout);
    return GoalsResult();
}
