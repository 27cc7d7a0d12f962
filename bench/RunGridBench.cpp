// Times the run grid on generated databases of 10,000 and 100,000 runs: the
// grid load of one car over all events in the default view (and of every run
// through a run filter), a header sort on a number and on a date column, the
// memory the grid holds, and SQLite's own read of the same statement.

#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "ui/common/DataGrid.h"
#include "ui/main/RunGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCars = 10;
constexpr int kTracks = 30;
constexpr int kEvents = 600;
constexpr int kOpponents = 50;
constexpr int kRepeats = 3;

double BestMs(const std::function<void()>& work, const std::function<void()>& before = {})
{
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

size_t HeapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long PeakRssKb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void Generate(int runs)
{
    QRandomGenerator generator(20240501);
    auto* rng = &generator;
    Transaction tx(gDb);
    for (int c = 1; c <= kCars; ++c)
        gDb.exec(u"INSERT INTO tblCars (sCar_nm, sCar_num) VALUES (?, ?)"_s,
                 {u"Car %1"_s.arg(c), QString::number(c)});
    for (int t = 1; t <= kTracks; ++t)
        gDb.exec(u"INSERT INTO tblTracks (sTrack_nm) VALUES (?)"_s, {u"Dragway %1"_s.arg(t)});
    QList<QDate> eventDates;
    for (int e = 1; e <= kEvents; ++e) {
        const QDate date = QDate(2015, 3, 1).addDays(e * 6);
        eventDates << date;
        gDb.exec(u"INSERT INTO tblEvents (sEvent_nm, lTrack_id, dtEventStart_dt) "
                 "VALUES (?, ?, ?)"_s,
                 {u"Event %1"_s.arg(e), 1 + e % kTracks, date});
    }
    for (int o = 1; o <= kOpponents; ++o)
        gDb.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {u"Opponent %1"_s.arg(o)});

    const QStringList numbers =
        TimeSlipColumns() + WeatherColumns() + QStringList{u"iExhaustTemp_val"_s};
    const int etColumn = static_cast<int>(numbers.indexOf(u"i14Mile_et"_s));
    const QStringList others{u"lCar_id"_s,     u"lEvent_id"_s,    u"lRun_num"_s,
                             u"lRunType_id"_s, u"lOpponent_id"_s, u"sLane_nm"_s,
                             u"dtRun_dt"_s,    u"dtRun_tm"_s,     u"bFullRun_fl"_s,
                             u"sJet1_val"_s,   u"sTiming_val"_s,  u"sTirePressure_val"_s,
                             u"sRunNotes_tx"_s};
    const QStringList columns = others + numbers;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    const QString insert =
        u"INSERT INTO tblRuns (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s));
    for (int r = 0; r < runs; ++r) {
        const int event = 1 + static_cast<int>(rng->bounded(kEvents));
        const double et = 9.5 + rng->bounded(3.0);
        QVariantList v{1 + r % kCars,
                       event,
                       1 + r % 8,
                       1 + static_cast<int>(rng->bounded(10)),
                       static_cast<int>(rng->bounded(kOpponents + 1)),
                       rng->bounded(2) ? u"L"_s : u"R"_s,
                       eventDates[event - 1],
                       QTime(8, 0).addSecs(static_cast<int>(rng->bounded(12 * 3600))),
                       rng->bounded(2) ? -1 : 0,
                       u"%1"_s.arg(70 + rng->bounded(8)),
                       u"%1 deg"_s.arg(30 + rng->bounded(6)),
                       u"%1 psi"_s.arg(8 + rng->bounded(4)),
                       r % 50 == 0 ? QVariant(u"Shook at the top end; "
                                              "check the converter."_s)
                                   : QVariant()};
        for (qsizetype n = 0; n < numbers.size(); ++n)
            v << (n == etColumn ? et : 0.01 + rng->bounded(1500.0));
        gDb.exec(insert, v);
    }
    tx.commit();
    gDb.exec(u"ANALYZE"_s);
}

[[noreturn]] void Stop(const char* step, sqlite3* db)
{
    std::fprintf(stderr, "SQLite %s failed: %s\n", step, db ? sqlite3_errmsg(db) : "out of memory");
    std::exit(1);
}

// SQLite's own read of a statement: every value of every row, as its C API
// hands them out.
double SqliteReadMs(const QString& path, const QString& sql, const QVariantList& params, int& rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        Stop("open", db);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        Stop("prepare", db);
    const double ms = BestMs([&] {
        sqlite3_reset(st);
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_int64(st, i + 1, params[i].toLongLong());
        rows = 0;
        double sink = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    sink += sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    sink += sqlite3_column_bytes(st, c);
                    break;
                default:
                    break;
                }
            }
        }
        if (sink < 0)
            std::puts("");
    });
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

// The same read through Qt's driver, which the program uses.
double DriverReadMs(const QString& sql, const QVariantList& params)
{
    return BestMs([&] {
        int rows = 0;
        gDb.forEach(sql, params, [&rows](const Record&) { ++rows; });
    });
}

int ColumnOf(const DataGrid& grid, const QString& name)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c).name == name)
            return c;
    return -1;
}

struct Figures {
    int rows = 0;
    double loadMs = 0, sqliteMs = 0, driverMs = 0, sortNumberMs = 0, sortDateMs = 0;
    double bytesPerRow = 0;
};

Figures Measure(const QString& path, const RunContext& ctx)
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
    const QString sql = RunGridStatement(ctx, builder.selectList(), params);

    ReportedOnce reported;
    f.loadMs = BestMs([&] { RunGridLoad(gDb, grid, ctx, reported); }, [&] { grid.clearGrid(); });
    f.rows = grid.rowCount();
    int sqliteRows = 0;
    f.sqliteMs = SqliteReadMs(path, sql, params, sqliteRows);
    if (sqliteRows != f.rows)
        std::printf("  (SQLite read %d rows, the grid %d)\n", sqliteRows, f.rows);
    f.driverMs = DriverReadMs(sql, params);

    const int number = ColumnOf(grid, u"i14Mile_et"_s);
    const int date = ColumnOf(grid, u"dtRun_dt"_s);
    const int other = ColumnOf(grid, u"iTemp_val"_s);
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
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Tarmigo.mdb"_s);
        QFile::copy(QString::fromUtf8(TARMIGO_TEMPLATE_FILE), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        gDb.open(path);
        SchemaUpgrade(gDb, QString());
        QElapsedTimer t;
        t.start();
        Generate(runs);
        const double generated = static_cast<double>(t.elapsed()) / 1000.0;

        RunContext ctx;
        ctx.listKey = kRunListKey;
        ctx.viewId = 1;
        ctx.carId = kCars + 1; // a car without runs: the load's fixed cost
        Print("no runs", runs, Measure(path, ctx));
        ctx.carId = 2;
        Print("one car", runs, Measure(path, ctx));
        ctx.filter.active = true;
        ctx.filter.sql = u"SELECT * FROM tblRuns"_s;
        Print("every run (filter)", runs, Measure(path, ctx));
        std::printf("          (database generated in %.1f s)\n", generated);
        gDb.close();
    }
    std::printf("\nGoals: GridLoad within 3 x SQLite's read, sorts faster than the load, "
                "well under 1 KB per shown row.\n");
    std::fflush(stdout);
    return 0;
}
