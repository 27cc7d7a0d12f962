// Times the run grid against SQLite's own read of the same statement, on
// generated logs of 1,000, 10,000 and 100,000 runs of the car shown (10,000
// and 100,000 runs over ten cars, and 100,000 runs of one car):
//
// - the load into a grid that is not shown, as GridLoad runs it on the grid
//   of the load before: one car over all events in the default view, and
//   the same through a run filter; a header sort on a number and on a date
//   column; the memory the grid holds per row;
// - the main window shown: the grid loaded again (the run list tool) and a
//   car chosen in the car list, each until the window has painted, less one
//   whole paint of the unchanged window (a car's choice is kept for the next
//   start after that paint: its write is timed alone and left out, and the
//   disk's flush of it, which a busy disk makes long, is not waited for).

#include "bench/BenchDatabase.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "data/ToolbarLists.h"
#include "ui/common/DataGrid.h"
#include "ui/main/RunGrid.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace Bench;

// The loads are short and the machine may be busy: the best of more.
constexpr int kLoadRepeats = 7;

// The statement a load runs, with its values.
QString RunStatement(const RunContext& ctx, QVariantList& params)
{
    const ResolvedView view = ViewResolve(gDb, ctx.viewId);
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    const QList<GridColumn> columns = RunGridColumns(catalogue, view.layoutIds, ctx.filter.active);
    const RunRowBuilder builder(gDb, catalogue, columns);
    return RunGridStatement(gDb, ctx, builder.selectList(), params);
}

// SQLite's own read of the statement a load runs, prepared once.
std::function<int()> SqliteRead(SqliteReader& sqlite, const RunContext& ctx)
{
    QVariantList params;
    const QString sql = RunStatement(ctx, params);
    return sqlite.prepared(sql, params);
}

struct Figures {
    int rows = 0;
    double loadMs = 0, sqliteMs = 0, sortNumberMs = 0, sortDateMs = 0;
    double bytesPerRow = 0;
};

Figures Measure(SqliteReader& sqlite, const RunContext& ctx)
{
    Figures f;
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

void Print(const char* what, int runs, const Figures& f)
{
    char ratio[16] = "-";
    if (f.rows > 0)
        std::snprintf(ratio, sizeof ratio, "%.2f", f.loadMs / f.sqliteMs);
    std::printf("%-9d %-18s %7d %9.1f %9.1f %6s %9.1f %9.1f %8.0f %8ld\n", runs, what, f.rows,
                f.loadMs, f.sqliteMs, ratio, f.sortNumberMs, f.sortDateMs, f.bytesPerRow,
                PeakRssKb() / 1024);
}

// The main window shown, as the racer has it.
struct ShownFigures {
    int rows = 0;
    double paintMs = 0, reloadMs = 0, switchMs = 0, writeMs = 0, sqliteMs = 0;
    double sqliteSwitchMs = 0;
};

// What is waiting to be painted, painted, as the event loop does it.
void PaintPending()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Every widget of the window painted again, as after being covered.
void PaintAll(frmMain& main)
{
    for (QWidget* widget : main.findChildren<QWidget*>())
        widget->update();
    main.update();
    PaintPending();
}

void CarChoose(frmMain& main, qint64 carId)
{
    auto* cars = main.findChild<QComboBox*>(u"ID_CarList"_s);
    cars->setCurrentIndex(cars->findData(carId));
    main.atbMain_CtlClick(u"ID_CarList"_s);
}

// otherCarId: the car chosen before, the racer's other car. SQLite reads
// the car's runs right after the other car's, as the choice does, with the
// other car's pages in its cache.
ShownFigures MeasureShown(SqliteReader& sqlite, qint64 carId, qint64 otherCarId)
{
    ShownFigures f;
    gDb.scalar(u"PRAGMA synchronous = OFF"_s);
    frmMain main;
    main.resize(1200, 800);
    main.Form_Load_Stuff();
    main.show();
    QApplication::processEvents();
    CarChoose(main, carId);
    main.repaint();
    RunContext ctx;
    ctx.listKey = kRunListKey;
    ctx.viewId = 1;
    ctx.carId = carId;
    const std::function<int()> read = SqliteRead(sqlite, ctx);
    ctx.carId = otherCarId;
    const std::function<int()> readOther = SqliteRead(sqlite, ctx);
    const std::vector<double> best = BestInTurnMs({{[&] { PaintAll(main); }, {}},
                                                   {[&] {
                                                        main.atbMain_ToolClick(u"ID_Runs"_s);
                                                        PaintPending();
                                                    },
                                                    {}},
                                                   {[&] {
                                                        CarChoose(main, carId);
                                                        PaintPending();
                                                    },
                                                    [&] {
                                                        CarChoose(main, otherCarId);
                                                        PaintPending();
                                                    }},
                                                   {[&] { DefaultCarSet(gDb, carId); }, {}},
                                                   {[&] { read(); }, {}},
                                                   {[&] { read(); }, [&] { readOther(); }}},
                                                  kLoadRepeats);
    f.paintMs = best[0];
    f.reloadMs = best[1];
    f.writeMs = best[3];
    f.switchMs = best[2] - f.writeMs;
    f.sqliteMs = best[4];
    f.sqliteSwitchMs = best[5];
    f.rows = main.ssdbgMain->rowCount();
    main.close();
    gDb.scalar(u"PRAGMA synchronous = FULL"_s);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No box may wait for an answer here.
    MsgScript quiet;

    struct Size {
        int runs;
        int cars;
    };
    const Size sizes[] = {{10000, kCars}, {100000, kCars}, {100000, 1}};

    std::printf("Run grid, default view (times: best of %d, ms; SQLite: the same statement, "
                "prepared once; grid memory: heap held per row, bytes; peak: process RSS, MB)\n\n",
                kLoadRepeats);
    std::printf("%-9s %-18s %7s %9s %9s %6s %9s %9s %8s %8s\n", "runs", "load", "rows", "GridLoad",
                "SQLite", "ratio", "sort num", "sort date", "B/row", "peak MB");
    std::vector<ShownFigures> shown;
    for (const Size& size : sizes) {
        const GeneratedDatabase db(size.runs, size.cars);
        SqliteReader sqlite(db.path());
        // The car shown: the one with runs in a log of one car.
        const qint64 car = size.cars == 1 ? 1 : 2;
        RunContext ctx;
        ctx.listKey = kRunListKey;
        ctx.viewId = 1;
        ctx.carId = kCars + 1; // a car without runs: the load's fixed cost
        Print("no runs", size.runs, Measure(sqlite, ctx));
        ctx.carId = car;
        const Figures one = Measure(sqlite, ctx);
        Print("one car", size.runs, one);
        // A filter on a shown number: every run of the car at or above it.
        ctx.filter.active = true;
        FilterCondition quick;
        quick.field = u"i14Mile_et"_s;
        quick.kind = FilterKind::Number;
        quick.op = FilterOp::GreaterEqual;
        quick.value1 = 0.0;
        quick.decimals = 3;
        ctx.filter.conditions = {quick};
        const Figures filtered = Measure(sqlite, ctx);
        Print("one car (filter)", size.runs, filtered);
        std::printf("          (database generated in %.1f s)\n", db.generatedSeconds());
        RatioLine(u"run grid %1 rows"_s.arg(one.rows), one.loadMs / one.sqliteMs);
        RatioLine(u"run grid %1 rows filter"_s.arg(filtered.rows),
                  filtered.loadMs / filtered.sqliteMs);
        std::fflush(stdout);
        // The other car: one with runs of its own where the log has one.
        shown.push_back(MeasureShown(sqlite, car, size.cars == 1 ? kCars + 1 : car + 1));
    }

    std::printf("\nThe main window shown (times: best of %d, ms, until the window has painted; "
                "paint: one whole paint of the unchanged window; ratio: less one paint, against "
                "SQLite's read, for the car after the other car's; kept: the write of the car's "
                "choice, after the paint)\n\n",
                kLoadRepeats);
    std::printf("%7s %9s %9s %6s %9s %6s %9s %9s\n", "rows", "reload", "ratio", "", "car", "ratio",
                "paint", "kept");
    for (const ShownFigures& f : shown) {
        const double reload = (f.reloadMs - f.paintMs) / f.sqliteMs;
        const double change = (f.switchMs - f.paintMs) / f.sqliteSwitchMs;
        std::printf("%7d %9.1f %9.2f %6s %9.1f %6.2f %9.1f %9.1f\n", f.rows, f.reloadMs, reload, "",
                    f.switchMs, change, f.paintMs, f.writeMs);
        RatioLine(u"grid reload %1 rows shown"_s.arg(f.rows), reload);
        RatioLine(u"car switch %1 rows shown"_s.arg(f.rows), change);
    }
    std::printf("\nGoals: GridLoad within 1.5 x SQLite's read; shown, within 1.5 x plus one "
                "paint; sorts faster than the load.\n");
    std::fflush(stdout);
    return 0;
}
