// Times the data work of the run window on generated databases of 10,000
// and 100,000 runs: the next run number of a new run, and the save of a new
// and of a stored run (the write, the newest-run test, the maintenance
// count and the grid row text), each in its own transaction. None of it may
// grow with the log: the goal is less than 2 x from 10,000 to 100,000 runs.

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

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace Bench;

constexpr int kSaveRepeats = 20;
// From 10,000 to 100,000 runs.
constexpr double kGrowthGoal = 2;

struct Figures {
    double nextMs = 0, newMs = 0, storedMs = 0;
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

Figures Measure()
{
    Figures f;
    const qint64 carId = 2;
    const ResolvedView view = ViewResolve(gDb, 1);
    const QList<GridColumn> columns =
        RunGridColumns(ColumnCatalogue::Read(gDb), view.layoutIds, false);
    const qint64 stored =
        gDb.scalar(u"SELECT MIN(lRun_id) FROM tblRuns WHERE lCar_id = ?"_s, {carId}).toLongLong();
    f.nextMs = BestMs([&] { RunNumberNext(gDb, 1, carId); }, {}, kSaveRepeats);
    int number = 1000;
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
    f.newMs = BestMs([&] { save(0); }, {}, kSaveRepeats);
    f.storedMs = BestMs([&] { save(stored); }, {}, kSaveRepeats);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    MsgScript quiet;

    std::printf("Run save, data work (best of %d, ms)\n\n", kSaveRepeats);
    std::printf("%-9s %12s %12s %12s\n", "runs", "next number", "save new", "save stored");
    Figures small;
    Figures large;
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        const Figures f = Measure();
        std::printf("%-9d %12.2f %12.2f %12.2f\n", runs, f.nextMs, f.newMs, f.storedMs);
        (runs == 10000 ? small : large) = f;
    }
    std::printf("\n");
    const auto growth = [](const char* what, double at10k, double at100k) {
        RatioLine(u"%1 100,000 against 10,000 runs"_s.arg(QLatin1StringView(what)), at100k / at10k,
                  kGrowthGoal);
    };
    growth("next run number", small.nextMs, large.nextMs);
    growth("run save new", small.newMs, large.newMs);
    growth("run save stored", small.storedMs, large.storedMs);
    std::fflush(stdout);
    return GoalsResult();
}
