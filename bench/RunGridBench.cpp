// Times the run grid on generated databases of 10,000 and 100,000 runs: the
// grid load of one car over all events in the default view (also through a
// run filter), a header sort on a number and on a date column, the
// memory the grid holds, and SQLite's own read of the same statement.

#include "bench/BenchDatabase.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"
#include "ui/main/RunGrid.h"

#include <QApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace Bench;

// The same read through Qt's driver, which the program uses.
double DriverReadMs(const QString& sql, const QVariantList& params)
{
    return BestMs([&] {
        int rows = 0;
        gDb.forEach(sql, params, [&rows](const Record&) { ++rows; });
    });
}

struct Figures {
    int rows = 0;
    double loadMs = 0, sqliteMs = 0, driverMs = 0, sortNumberMs = 0, sortDateMs = 0;
    double bytesPerRow = 0;
};

Figures Measure(SqliteReader& sqlite, const RunContext& ctx)
{
    Figures f;
    DataGrid grid;
    grid.resize(1200, 800);

    // The statement the load runs, for SQLite's own read of it.
    const ResolvedView view = ViewResolve(gDb, ctx.viewId);
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    const QList<GridColumn> columns = RunGridColumns(catalogue, view.layoutIds, ctx.filter.active);
    RunRowBuilder builder(gDb, catalogue, columns);
    QVariantList params;
    const QString sql = RunGridStatement(gDb, ctx, builder.selectList(), params);

    ReportedOnce reported;
    f.loadMs = BestMs([&] { RunGridLoad(gDb, grid, ctx, reported); }, [&] { grid.clearGrid(); });
    f.rows = grid.rowCount();
    int sqliteRows = 0;
    f.sqliteMs = sqlite.preparedReadMs(sql, params, sqliteRows);
    if (sqliteRows != f.rows)
        std::printf("  (SQLite read %d rows, the grid %d)\n", sqliteRows, f.rows);
    f.driverMs = DriverReadMs(sql, params);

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
    std::printf("%-9d %-18s %7d %9.1f %9.1f %6s %9.1f %9.1f %9.1f %8.0f %8ld\n", runs, what, f.rows,
                f.loadMs, f.sqliteMs, ratio, f.driverMs, f.sortNumberMs, f.sortDateMs,
                f.bytesPerRow, PeakRssKb() / 1024);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No box may wait for an answer here.
    MsgScript quiet;

    std::printf("Run grid, default view (times: best of %d, ms; grid memory: heap held per "
                "shown row, bytes; peak: process RSS, MB)\n\n",
                kRepeats);
    std::printf("%-9s %-18s %7s %9s %9s %6s %9s %9s %9s %8s %8s\n", "runs", "load", "rows",
                "GridLoad", "SQLite", "ratio", "Qt read", "sort num", "sort date", "B/row",
                "peak MB");
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        SqliteReader sqlite(db.path());
        RunContext ctx;
        ctx.listKey = kRunListKey;
        ctx.viewId = 1;
        ctx.carId = kCars + 1; // a car without runs: the load's fixed cost
        Print("no runs", runs, Measure(sqlite, ctx));
        ctx.carId = 2;
        Print("one car", runs, Measure(sqlite, ctx));
        // A filter on a shown number: every run of the car at or above it.
        ctx.filter.active = true;
        FilterCondition quick;
        quick.field = u"i14Mile_et"_s;
        quick.kind = FilterKind::Number;
        quick.op = FilterOp::GreaterEqual;
        quick.value1 = 0.0;
        quick.decimals = 3;
        ctx.filter.conditions = {quick};
        Print("one car (filter)", runs, Measure(sqlite, ctx));
        std::printf("          (database generated in %.1f s)\n", db.generatedSeconds());
    }
    std::printf("\nGoals: GridLoad within 3 x SQLite's read, sorts faster than the load, "
                "well under 1 KB per shown row.\n");
    std::fflush(stdout);
    return 0;
}
