// Times the ET prediction windows on generated databases of 10,000 and
// 100,000 runs: what a window reads as it loads (the car, the selected run and
// its DA and TS setup runs, by key), for one window per car, against SQLite's
// own read of the same rows by the same statements; the whole load of the
// ten windows; and one weather push to the ten open windows, some on each
// panel, as every live weather update (each 15 s) makes it.

#include "bench/BenchDatabase.h"
#include "data/CarSetup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/Schema.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/main/frmMain.h"
#include "ui/weather/frmETPrediction.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

// The machine is shared: the best of more timings steadies the figures.
constexpr int kTimings = 7;
constexpr double kGoal = 3;
// From 10,000 to 100,000 runs.
constexpr double kGrowthGoal = 1.5;
constexpr double kPushGoalMs = 50;
// Loads of all cars per timing, so that one timing is long enough to measure.
constexpr int kSweeps = 20;

struct Window {
    qint64 carId = 0;
    qint64 runId = 0;
};

// The run each car's window starts from: the car's latest.
std::vector<Window> Windows()
{
    std::vector<Window> windows;
    for (qint64 car = 1; car <= kCars; ++car)
        windows.push_back({car, gDb.scalar(u"SELECT lRun_id FROM tblRuns WHERE lCar_id = ? "
                                           "ORDER BY dtRun_dt DESC, dtRun_tm DESC LIMIT 1"_s,
                                           {car})
                                    .toLongLong()});
    return windows;
}

// The reads of a load, through the data layer, as the window makes them.
int LoadReads(const std::vector<Window>& windows)
{
    int rows = 0;
    for (const Window& w : windows) {
        const ReadSnapshot snapshot(gDb);
        rows += CarRead(gDb, w.carId) ? 1 : 0;
        rows += RunRead(gDb, w.runId) ? 1 : 0;
        rows += static_cast<int>(DASetupRows(gDb, w.carId, false, SetupOrder::Stored).size());
        rows += static_cast<int>(TSSetupRows(gDb, w.carId, false, SetupOrder::Stored).size());
    }
    return rows;
}

// The same statements, read by SQLite itself.
int SqliteLoadReads(SqliteReader& sqlite, const std::vector<Window>& windows)
{
    const QString car =
        u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(SqlColumnList(CarColumns()));
    const QString run =
        u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlColumnList(RunColumns()));
    int rows = 0;
    for (const Window& w : windows) {
        rows += sqlite.read(car, {w.carId});
        rows += sqlite.read(run, {w.runId});
        const SetupQuery da = DASetupQuery(w.carId, false, SetupOrder::Stored);
        const SetupQuery ts = TSSetupQuery(w.carId, false, SetupOrder::Stored);
        rows += sqlite.read(da.sql, da.params);
        rows += sqlite.read(ts.sql, ts.params);
    }
    return rows;
}

struct Figures {
    int rows = 0;
    double readMs = 0, sqliteMs = 0, windowLoadMs = 0, pushMs = 0;
    int lines = 0;
};

// A third of the windows on each of the panels that follow the weather.
void PanelsInTurn(const std::vector<frmETPrediction*>& open)
{
    for (size_t i = 0; i < open.size(); ++i) {
        if (i % 3 == 1) {
            open[i]->cmdDA->click();
        } else if (i % 3 == 2) {
            open[i]->cmdTS->click();
            // The generated runs carry no timer setting.
            open[i]->txtTSOldTimer->setText(u"1.3"_s);
            open[i]->txtTSDesiredET->setText(u"10.25"_s);
        }
    }
}

// The car chosen in the main window and its run selected in the grid.
void ChooseRun(frmMain& main, const Window& w)
{
    QComboBox* cars = main.ToolList(u"ID_CarList"_s);
    const int index = cars->findData(w.carId);
    cars->setCurrentIndex(index);
    emit cars->activated(index);
    if (const auto row = main.ssdbgMain->findRow(w.runId))
        main.ssdbgMain->setCurrentRow(*row);
}

// Opens one window per car on its latest run.
std::vector<frmETPrediction*> OpenWindows(frmMain& main, const std::vector<Window>& windows)
{
    std::vector<frmETPrediction*> open;
    for (const Window& w : windows) {
        ChooseRun(main, w);
        main.ETPredictionShow();
        auto* window =
            dynamic_cast<frmETPrediction*>(main.pETPrediction(main.FindpETPrediction(w.carId)));
        if (window)
            open.push_back(window);
    }
    return open;
}

Figures Measure(const QString& path)
{
    Figures f;
    SqliteReader sqlite(path);
    const std::vector<Window> windows = Windows();
    int sqliteRows = 0;
    LoadReads(windows);
    SqliteLoadReads(sqlite, windows);
    const auto sweeps = [](const std::function<void()>& one) {
        return [one] {
            for (int i = 0; i < kSweeps; ++i)
                one();
        };
    };
    f.readMs = BestMs(sweeps([&] { f.rows = LoadReads(windows); }), {}, kTimings) / kSweeps;
    f.sqliteMs =
        BestMs(sweeps([&] { sqliteRows = SqliteLoadReads(sqlite, windows); }), {}, kTimings) /
        kSweeps;
    if (sqliteRows != f.rows)
        std::printf("  (SQLite read %d rows, the data layer %d)\n", sqliteRows, f.rows);

    frmMain main;
    main.Form_Load_Stuff();
    main.show();
    const std::vector<frmETPrediction*> open = OpenWindows(main, windows);
    // A window reloads for its own car, chosen in the main window.
    for (size_t i = 0; i < open.size(); ++i) {
        ChooseRun(main, windows[i]);
        f.windowLoadMs += BestMs([&] { open[i]->Form_ReLoad(); });
    }
    // A load shows the standard panel.
    PanelsInTurn(open);
    // Each update brings other air: every window's new-value boxes change.
    int update = 0;
    f.pushMs = BestMs(
        [&] {
            main.CalcAllETPrediction(update % 2 ? u"1.0123"_s : u"0.9876"_s,
                                     update % 2 ? u"3,300"_s : u"2,950"_s);
        },
        [&] {
            ++update;
            main.ClearPageLeadin();
        },
        kTimings);
    const QString leadin = main.GetPageLeadin();
    f.lines = leadin.isEmpty() ? 0 : static_cast<int>(leadin.count(u'\n')) + 1;
    main.close();
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetProEdition(true);
    // No box may wait for an answer here.
    MsgScript quiet;

    std::printf("\nET prediction windows: one per car (%d cars). Reads: the car, its latest run "
                "and its DA and TS setup runs by key, ms for all windows (best of %d); SQLite: "
                "the same statements, each prepared once; load: the windows' whole "
                "reload; push: one weather update to every open window\n\n",
                kCars, kTimings);
    std::printf("%-9s %6s %9s %9s %6s %9s %9s %6s\n", "runs", "rows", "reads", "SQLite", "ratio",
                "load", "push", "lines");
    std::vector<double> readMs;
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        const Figures f = Measure(db.path());
        std::printf("%-9d %6d %9.3f %9.3f %6.2f %9.2f %9.2f %6d\n", runs, f.rows, f.readMs,
                    f.sqliteMs, f.readMs / f.sqliteMs, f.windowLoadMs, f.pushMs, f.lines);
        RatioLine(u"ET prediction reads %1 runs"_s.arg(runs), f.readMs / f.sqliteMs, kGoal);
        TimeLine(u"weather push to ten windows %1 runs"_s.arg(runs), f.pushMs, kPushGoalMs);
        readMs.push_back(f.readMs);
    }
    RatioLine(u"ET prediction reads 100,000 against 10,000 runs"_s, readMs[1] / readMs[0],
              kGrowthGoal);
    std::printf("\nGoals: the reads within %.0f x SQLite's and flat between the sizes (within "
                "%.1f x); a push to ten windows under %.0f ms.\n",
                kGoal, kGrowthGoal, kPushGoalMs);
    std::fflush(stdout);
    return GoalsResult();
}
