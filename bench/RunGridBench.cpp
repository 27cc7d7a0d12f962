// Times the run grid as the racer waits for it.
//
// - The main window shown, on a racer's file of twenty cars of 5,000 runs
//   and one of 100,000, and on one of ten cars of 10,000 runs: the grid
//   loaded again (the run list tool) and a car chosen in the car list, each
//   from the command to the window ready for input (its paint included, and
//   the write that keeps the car for the next start, where it holds the
//   window). The floor is SQLite's own read of every statement the command
//   ran (prepared once, every value fetched), timed in turn with it, plus
//   the command's own paint of the window, timed within it; the ratio is
//   the one over the other.
//   "kept": until the car's choice is in the file, which happens beside the
//   window.
// - The data layer alone, for where the time goes: the load into a grid not
//   shown against SQLite's read of the run statement, a header sort on a
//   number and on a date column, and the heap the grid holds per row.

#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"
#include "ui/main/RunGrid.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace Bench;

// The loads are short and the machine may be busy: the best of more.
constexpr int kLoadRepeats = 7;
constexpr double kGoal = 1.5;

// The racer's file: the first car with 100,000 runs, twenty with 5,000.
constexpr qint64 kBigCar = 1;
// The other file: ten cars of 10,000 runs.
constexpr int kMidCars = 10;
constexpr int kMidCarRuns = 10000;

// SQLite's own read of the statement a load runs, prepared once.
std::function<int()> SqliteRead(SqliteReader& sqlite, const RunContext& ctx)
{
    const ResolvedView view = ViewResolve(gDb, ctx.viewId);
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    const QList<GridColumn> columns = RunGridColumns(catalogue, view.layoutIds, ctx.filter.active);
    const RunRowBuilder builder(gDb, catalogue, columns);
    QVariantList params;
    const QString sql = RunGridStatement(gDb, ctx, builder.selectList(), params);
    return sqlite.prepared(sql, params);
}

// ---- The data layer alone ----------------------------------------------------

struct LayerFigures {
    int rows = 0;
    double loadMs = 0, sqliteMs = 0, sortNumberMs = 0, sortDateMs = 0;
    double bytesPerRow = 0;
};

LayerFigures MeasureLayer(SqliteReader& sqlite, const RunContext& ctx)
{
    LayerFigures f;
    DataGrid grid;
    grid.resize(1200, 800);
    ReportedOnce reported;
    RunGridLoad(gDb, grid, ctx, reported);
    int sqliteRows = 0;
    const std::function<int()> read = SqliteRead(sqlite, ctx);
    const std::vector<double> best = BestInTurnMs(
        {{[&] { RunGridLoad(gDb, grid, ctx, reported); }, {}}, {[&] { sqliteRows = read(); }, {}}},
        kLoadRepeats);
    f.loadMs = best[0];
    f.sqliteMs = best[1];
    f.rows = grid.rowCount();
    if (sqliteRows != f.rows)
        std::printf("  (SQLite read %d rows, the grid %d)\n", sqliteRows, f.rows);

    const int number = grid.columnIndex(u"i14Mile_et"_s);
    const int date = grid.columnIndex(u"dtRun_dt"_s);
    const int other = grid.columnIndex(u"iTemp_val"_s);
    f.sortNumberMs = BestMs([&] { grid.sortRowsBy(number); }, [&] { grid.sortRowsBy(other); });
    f.sortDateMs = BestMs([&] { grid.sortRowsBy(date); }, [&] { grid.sortRowsBy(number); });

    grid.clearGrid();
    const size_t before = HeapInUse();
    RunGridLoad(gDb, grid, ctx, reported);
    const size_t after = HeapInUse();
    f.bytesPerRow = f.rows ? static_cast<double>(after - before) / f.rows : 0;
    return f;
}

struct LayerCase {
    const char* file;
    const char* what;
    LayerFigures figures;
};

// The cases of the data layer alone on one car of a file.
std::vector<LayerCase> LayerCases(SqliteReader& sqlite, const char* file, qint64 carId)
{
    RunContext ctx;
    ctx.listKey = kRunListKey;
    ctx.viewId = 1;
    ctx.carId = carId;
    const LayerFigures one = MeasureLayer(sqlite, ctx);
    // A filter on a shown number: every run of the car at or above it.
    ctx.filter.active = true;
    FilterCondition quick;
    quick.field = u"i14Mile_et"_s;
    quick.kind = FilterKind::Number;
    quick.op = FilterOp::GreaterEqual;
    quick.value1 = 0.0;
    quick.decimals = 3;
    ctx.filter.conditions = {quick};
    const LayerFigures filtered = MeasureLayer(sqlite, ctx);
    return {{file, "one car", one}, {file, "filter", filtered}};
}

// ---- The main window shown -----------------------------------------------------

void CarChoose(frmMain& main, qint64 carId)
{
    // As the user's choice from the list: the list tells the window.
    auto* cars = main.findChild<QComboBox*>(u"ID_CarList"_s);
    const int at = cars->findData(carId);
    cars->setCurrentIndex(at);
    emit cars->activated(at);
}

void Print(const char* what, int rows, const WaitedFigures& f)
{
    std::printf("%-22s %7d %9.1f %9.1f %9.1f %6.2f %6.2f %6d", what, rows, f.commandMs, f.sqliteMs,
                f.paintMs, f.ratio(), f.commandMs / f.sqliteMs, f.statements);
    if (f.keptMs > 0)
        std::printf(" %9.1f", f.keptMs);
    std::printf("   peak %ld MB\n", PeakRssKb() / 1024);
    std::fflush(stdout);
}

// shownCar: the car whose runs are shown; otherCar: the car chosen before.
void ShownCases(SqliteReader& sqlite, const QString& file, qint64 shownCar, qint64 otherCar)
{
    frmMain main;
    main.resize(1200, 800);
    main.Form_Load_Stuff();
    main.show();
    Settle();
    CarChoose(main, shownCar);
    Settle();
    gDb.asideWait();
    const int rows = main.ssdbgMain->rowCount();
    QAction* runs = main.Tool(u"ID_Runs"_s);
    const auto shown = [&main]() -> QWidget* { return &main; };

    PeakRssReset();
    const WaitedFigures reload =
        MeasureWaited(sqlite, {[runs] { runs->trigger(); }, {}, shown, false}, kLoadRepeats);
    Print(qPrintable(file + u" reload"_s), rows, reload);
    RatioLine(u"grid reload %1 runs"_s.arg(rows), reload.ratio(), kGoal, reload.alsoText());

    const WaitedFigures choose =
        MeasureWaited(sqlite,
                      {[&main, shownCar] { CarChoose(main, shownCar); },
                       [&main, otherCar] { CarChoose(main, otherCar); }, shown, true},
                      kLoadRepeats);
    Print(qPrintable(file + u" car switch"_s), rows, choose);
    RatioLine(u"car switch %1 runs"_s.arg(rows), choose.ratio(), kGoal, choose.alsoText());
    main.close();
}

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    std::printf(
        "Run grid, main window shown, default view (times: best of %d, ms, from the "
        "command to the window ready for input; SQLite: its own read of the statements "
        "the command ran; paint: the command's own paint of the window; ratio: the "
        "command over SQLite's read and the paint; x SQLite: over SQLite's read alone; kept: "
        "until the car's choice is in the file; peak: the process's resident set since "
        "the window's first load)\n\n",
        kLoadRepeats);
    std::printf("%-22s %7s %9s %9s %9s %6s %6s %6s %9s\n", "case", "rows", "command", "SQLite",
                "paint", "ratio", "x SQL", "stmts", "kept");
    std::vector<LayerCase> layer;
    {
        std::vector<int> fleet{kRacerCarRuns};
        fleet.insert(fleet.end(), kFleetCars, kFleetCarRuns);
        const GeneratedDatabase db(fleet);
        std::printf("(the racer's file: %d runs, generated in %.1f s)\n",
                    kRacerCarRuns + kFleetCars * kFleetCarRuns, db.generatedSeconds());
        SqliteReader sqlite(db.path());
        ShownCases(sqlite, u"racer"_s, kBigCar, kBigCar + 1);
        ShownCases(sqlite, u"racer"_s, kBigCar + 1, kBigCar + 2);
        for (const qint64 car : {kBigCar, kBigCar + 1})
            for (const LayerCase& c : LayerCases(sqlite, "racer", car))
                layer.push_back(c);
    }
    {
        const GeneratedDatabase db(std::vector<int>(kMidCars, kMidCarRuns));
        std::printf("(ten cars: %d runs, generated in %.1f s)\n", kMidCars * kMidCarRuns,
                    db.generatedSeconds());
        SqliteReader sqlite(db.path());
        ShownCases(sqlite, u"ten cars"_s, 1, 2);
        for (const LayerCase& c : LayerCases(sqlite, "ten cars", 1))
            layer.push_back(c);
    }

    std::printf("\nThe data layer alone (times: best of %d, ms; load: the grid of a window not "
                "shown; SQLite: the run statement, prepared once; sorts: a header click on a "
                "number and on a date column; B/row: heap held per row)\n\n",
                kLoadRepeats);
    std::printf("%-8s %-8s %7s %9s %9s %6s %9s %9s %8s\n", "file", "load", "rows", "GridLoad",
                "SQLite", "ratio", "sort num", "sort date", "B/row");
    for (const LayerCase& c : layer) {
        const LayerFigures& f = c.figures;
        std::printf("%-8s %-8s %7d %9.1f %9.1f %6.2f %9.1f %9.1f %8.0f\n", c.file, c.what, f.rows,
                    f.loadMs, f.sqliteMs, f.loadMs / f.sqliteMs, f.sortNumberMs, f.sortDateMs,
                    f.bytesPerRow);
    }
    std::printf("\n");
    for (const LayerCase& c : layer) {
        const LayerFigures& f = c.figures;
        const QString name =
            u"%1 %2 %3 runs"_s.arg(QLatin1StringView(c.file), QLatin1StringView(c.what))
                .arg(f.rows);
        RatioLine(u"grid load alone, "_s + name, f.loadMs / f.sqliteMs, kGoal);
        RatioLine(u"sort by number over the load, "_s + name, f.sortNumberMs / f.loadMs, 1);
        RatioLine(u"sort by date over the load, "_s + name, f.sortDateMs / f.loadMs, 1);
    }

    std::printf("\nGoals: each ratio within 1.5 (the command within 1.5 x SQLite's read, plus "
                "its paint); sorts faster than the load.\n");
    std::fflush(stdout);
    return GoalsResult();
}
