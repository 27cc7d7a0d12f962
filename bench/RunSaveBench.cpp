// Times the data work of the run window on generated databases of 10,000
// and 100,000 runs: the next run number of a new run, and the save of a new
// and of a stored run (the write, the newest-run test, the maintenance
// count and the grid row text), each in its own transaction. Each against
// SQLite's own run of the statements it ran (the number's read; the save's
// writes, transaction and reads), timed in turn. None of it may grow with
// the log: less than 2 x from 10,000 to 100,000 runs.

#include "bench/BenchDatabase.h"
#include "data/ColumnCatalogue.h"
#include "data/Database.h"
#include "data/MaintenanceRecord.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/RunGrid.h"
#include "data/RunNumber.h"
#include "data/RunWrite.h"
#include "data/Schema.h"

#include <QCoreApplication>

#include <cstdio>
#include <string_view>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using namespace Bench;

constexpr int kSaveRepeats = 20;
constexpr double kNextGoal = 1.5;
// A next number takes microseconds: each timing holds as many.
constexpr int kNextCalls = 200;
// The grid row text of a save reads each look-up table whole (every event,
// opponent and result) and makes its names, for the one row: that stays
// above SQLite's read of the same rows.
constexpr double kSaveGoal = 2;
// From 10,000 to 100,000 runs.
constexpr double kGrowthGoal = 2;

struct Figures {
    double nextMs = 0, newMs = 0, storedMs = 0;
    double nextSqliteMs = 0, newSqliteMs = 0, storedSqliteMs = 0;
};

// A run as the window saves it: every column but the key.
RunValues RunOf(qint64 carId, int number)
{
    RunValues run;
    for (const QString& column : RunColumns()) {
        if (column == u"lRun_id")
            continue;
        run.set(column, column.startsWith(u's') || column.startsWith(u"Custom") ? QVariant(u"x"_s)
                                                                                : QVariant(1.0));
    }
    run.set(u"lCar_id"_s, carId);
    run.set(u"lEvent_id"_s, 1);
    run.set(u"lRun_num"_s, number);
    run.set(u"dtRun_dt"_s, u"2030-01-01"_s);
    run.set(u"dtRun_tm"_s, u"12:00:00"_s);
    run.set(u"sLane_nm"_s, u"L"_s);
    return run;
}

Figures Measure(const QString& path)
{
    Figures f;
    const qint64 carId = 2;
    const ResolvedView view = ViewResolve(gDb, 1);
    const QList<GridColumn> columns =
        RunGridColumns(ColumnCatalogue::Read(gDb), view.layoutIds, false);
    const qint64 stored =
        gDb.scalar(u"SELECT MIN(lRun_id) FROM tblRuns WHERE lCar_id = ?"_s, {carId}).toLongLong();
    int number = 1000;
    const auto next = [carId] { RunNumberNext(gDb, 1, carId); };
    const auto calls = [](const std::function<void()>& one) {
        for (int i = 0; i < kNextCalls; ++i)
            one();
    };
    const auto save = [&](qint64 key) {
        const RunValues run = RunOf(carId, ++number);
        Transaction work(gDb);
        const bool adding = key == 0;
        if (adding)
            key = RunInsert(gDb, run);
        else
            RunUpdate(gDb, key, run);
        RunNewestId(gDb);
        if (adding)
            MaintenanceRunCount(gDb, carId);
        work.commit();
        GridRowTextBuild(gDb, columns, *RunRead(gDb, key));
    };
    // What each ran, once untimed, for SQLite to run again.
    const auto logged = [](const std::function<void()>& work) {
        const StatementLog log;
        work();
        return log.statements();
    };
    SqliteReader reader(path);
    SqliteWriter writer(path);
    const std::function<int()> nextFloor = reader.replay(logged(next));
    const std::function<int()> newFloor = writer.replay(logged([&] { save(0); }));
    const std::function<int()> storedFloor = writer.replay(logged([&] { save(stored); }));
    const std::vector<double> best = BestInTurnMs({{[&] { calls(next); }, {}},
                                                   {[&] { calls([&] { nextFloor(); }); }, {}},
                                                   {[&] { save(0); }, {}},
                                                   {[&] { newFloor(); }, {}},
                                                   {[&] { save(stored); }, {}},
                                                   {[&] { storedFloor(); }, {}}},
                                                  kSaveRepeats);
    f.nextMs = best[0];
    f.nextSqliteMs = best[1];
    f.newMs = best[2];
    f.newSqliteMs = best[3];
    f.storedMs = best[4];
    f.storedSqliteMs = best[5];
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    MsgScript quiet;

    std::printf("Run save, data work (best of %d, ms; next number: %d of them; SQLite: its own "
                "run of the statements each ran, timed in turn)\n\n",
                kSaveRepeats, kNextCalls);
    std::printf("%-9s %-12s %9s %9s %6s\n", "runs", "case", "program", "SQLite", "ratio");
    Figures small;
    Figures large;
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        const Figures f = Measure(db.path());
        for (const auto& [what, ms, sqliteMs] :
             {std::tuple{"next number", f.nextMs, f.nextSqliteMs},
              std::tuple{"save new", f.newMs, f.newSqliteMs},
              std::tuple{"save stored", f.storedMs, f.storedSqliteMs}}) {
            std::printf("%-9d %-12s %9.2f %9.2f %6.2f\n", runs, what, ms, sqliteMs, ms / sqliteMs);
            const bool saving = std::string_view(what) != "next number";
            RatioLine(u"run %1 %2 runs"_s.arg(QLatin1StringView(what)).arg(runs), ms / sqliteMs,
                      saving ? kSaveGoal : kNextGoal,
                      saving ? u"the row's text makes the names of whole look-up tables"_s
                             : QString());
        }
        (runs == 10000 ? small : large) = f;
    }
    std::printf("\n");
    const auto growth = [](const char* what, double at10k, double at100k) {
        RatioLine(u"%1 100,000 against 10,000 runs"_s.arg(QLatin1StringView(what)), at100k / at10k,
                  kGrowthGoal);
    };
    growth("run next number", small.nextMs, large.nextMs);
    growth("run save new", small.newMs, large.newMs);
    growth("run save stored", small.storedMs, large.storedMs);
    std::fflush(stdout);
    return GoalsResult();
}
