// Times the prediction calculators as every open prediction window runs them
// on a keystroke or a weather push, on generated databases of 10,000 and
// 100,000 runs: for every car and both distances, the density-altitude and
// throttle-stop checks, setup analyses and calculations, each with its fresh
// read of the setup runs, against SQLite's own read of the same rows with
// the same statements. Then the test-and-tune window's load: one car and one
// run read by their keys, and the tune-up window's load from a run: the run,
// then its car, by their keys; each against SQLite's read of the same two
// rows.

#include "bench/BenchDatabase.h"
#include "calc/prediction/DensityAltitude.h"
#include "calc/prediction/ThrottleStop.h"
#include "data/CarSetup.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "ui/tuneup/frmTuneUp.h"
#include "ui/weather/frmTestTune.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

// Sweeps over every car and distance per timing, so that one timing is long
// enough to measure.
constexpr int kSweeps = 20;
// The machine is shared: the best of more timings steadies the figures.
constexpr int kTimings = 7;
// Above SQLite's read, the time is the data layer's own: the rows made into
// records.
constexpr double kGoal = 1.5;
// From 10,000 to 100,000 runs.
constexpr double kGrowthGoal = 1.5;

// The panels of a window whose boxes are all filled.
DADialInBoxes FilledDAPanel(bool eighth)
{
    DADialInBoxes boxes;
    boxes.txtLastRunDA = u"2500 "_s;
    boxes.txtLastRunET = u"10.2 "_s;
    boxes.txtNewDA = u"3,300"_s;
    boxes.opt18MileDA = eighth;
    return boxes;
}

TSBoxes FilledTSPanel(bool eighth)
{
    TSBoxes boxes;
    boxes.txtTSOldTimer = u"1.30 "_s;
    boxes.txtTSOldCorr = u"1 "_s;
    boxes.txtTSOldET = u"10.2 "_s;
    boxes.txtTSNewCorr = u"1.01"_s;
    boxes.txtTSDesiredET = u"10.25"_s;
    boxes.cboTSFuel = 0;
    boxes.opt18MileTS = eighth;
    return boxes;
}

// The reads of one car and distance, in the order the window makes them:
// the check (stored order), the analysis of the panel button and the
// calculation (each by DA or correction factor).
std::vector<SetupQuery> Reads(qint64 car, bool eighth)
{
    return {DASetupQuery(car, eighth, SetupOrder::Stored),
            DASetupQuery(car, eighth, SetupOrder::Analysis),
            DASetupQuery(car, eighth, SetupOrder::Analysis),
            TSSetupQuery(car, eighth, SetupOrder::Stored),
            TSSetupQuery(car, eighth, SetupOrder::Analysis),
            TSSetupQuery(car, eighth, SetupOrder::Analysis)};
}

struct Outcome {
    int calculated = 0; // dial-ins and timers with a result, per sweep
    int rows = 0;       // setup rows read, per sweep
};

// What the six reads of one car and distance return.
struct SetupReads {
    bool eighth = false;
    std::vector<DASetupRow> daStored, daSlope, daDialIn;
    std::vector<TSSetupRow> tsStored, tsSlope, tsTimer;
};

SetupReads ReadSetups(qint64 car, bool eighth)
{
    return {eighth,
            DASetupRows(gDb, car, eighth, SetupOrder::Stored),
            DASetupRows(gDb, car, eighth, SetupOrder::Analysis),
            DASetupRows(gDb, car, eighth, SetupOrder::Analysis),
            TSSetupRows(gDb, car, eighth, SetupOrder::Stored),
            TSSetupRows(gDb, car, eighth, SetupOrder::Analysis),
            TSSetupRows(gDb, car, eighth, SetupOrder::Analysis)};
}

// The checks, analyses and calculations of one car and distance.
void Compute(const SetupReads& r, Outcome& out)
{
    DADialInBoxes da = FilledDAPanel(r.eighth);
    const DACheck daCheck = CanCalcDA(da, r.daStored, true);
    da.setup = daCheck.setup;
    const DASlope daSlope = DASetupSlope(r.daSlope, r.eighth);
    const DADialIn dialIn = CalcDADialIn(da, r.daDialIn);

    const TSBoxes ts = FilledTSPanel(r.eighth);
    const TSCheck tsCheck = CanCalcTS(ts, r.tsStored, true);
    const TSSlope tsSlope = TSSetupSlope(r.tsSlope, ts.cboTSFuel, r.eighth);
    const TSTimer timer = CalcThrottleStopTimer(ts, r.tsTimer);

    if (daCheck.ok() && daSlope.slope != 0 && !dialIn.txtDADialIn.isEmpty())
        ++out.calculated;
    if (tsCheck.ok() && tsSlope.slope != 0 && !timer.txtTSNewTimer.isEmpty())
        ++out.calculated;
    out.rows += static_cast<int>(r.daStored.size() + r.daSlope.size() + r.daDialIn.size() +
                                 r.tsStored.size() + r.tsSlope.size() + r.tsTimer.size());
}

// What the windows do: every car and distance read afresh and computed.
Outcome Predict()
{
    Outcome out;
    for (qint64 car = 1; car <= kCars; ++car)
        for (const bool eighth : {false, true})
            Compute(ReadSetups(car, eighth), out);
    return out;
}

// The arithmetic alone, on rows read beforehand.
void ArithmeticOnly(const std::vector<SetupReads>& all)
{
    Outcome out;
    for (const SetupReads& r : all)
        Compute(r, out);
}

// The same reads through the data layer alone, without the arithmetic.
void ReadOnly()
{
    for (qint64 car = 1; car <= kCars; ++car)
        for (const bool eighth : {false, true})
            for (const SetupQuery& q : Reads(car, eighth))
                gDb.forEach(q.sql, q.params, [](const Record&) {});
}

int SqliteRead(SqliteReader& sqlite)
{
    int rows = 0;
    for (qint64 car = 1; car <= kCars; ++car)
        for (const bool eighth : {false, true})
            for (const SetupQuery& q : Reads(car, eighth))
                rows += sqlite.read(q.sql, q.params);
    return rows;
}

struct Figures {
    Outcome outcome;
    double predictMs = 0, sqliteMs = 0, readMs = 0, arithmeticMs = 0;
};

Figures Measure(const QString& path)
{
    Figures f;
    SqliteReader sqlite(path);
    int sqliteRows = 0;
    const auto sweeps = [](const std::function<void()>& one) {
        return [one] {
            for (int i = 0; i < kSweeps; ++i)
                one();
        };
    };
    std::vector<SetupReads> all;
    for (qint64 car = 1; car <= kCars; ++car)
        for (const bool eighth : {false, true})
            all.push_back(ReadSetups(car, eighth));
    // One untimed round first: the first touch of pages and caches is no
    // keystroke's cost.
    Predict();
    SqliteRead(sqlite);
    f.predictMs = BestMs(sweeps([&] { f.outcome = Predict(); }), {}, kTimings) / kSweeps;
    f.sqliteMs = BestMs(sweeps([&] { sqliteRows = SqliteRead(sqlite); }), {}, kTimings) / kSweeps;
    f.readMs = BestMs(sweeps(ReadOnly), {}, kTimings) / kSweeps;
    f.arithmeticMs = BestMs(sweeps([&] { ArithmeticOnly(all); }), {}, kTimings) / kSweeps;
    if (sqliteRows != f.outcome.rows)
        std::printf("  (SQLite read %d rows, the calculators %d)\n", sqliteRows, f.outcome.rows);
    return f;
}

// Test and tune: loads per timing, each of another car and run, and more
// timings than above: one timing is short.
constexpr int kLoads = 200;
constexpr int kLoadTimings = 15;

struct LoadKey {
    qint64 car = 0;
    qint64 run = 0;
};

// Runs all over the table, each with a car that has runs.
std::vector<LoadKey> LoadKeys(int runs)
{
    std::vector<LoadKey> keys;
    for (int i = 0; i < kLoads; ++i)
        keys.push_back({1 + i % kCars, 1 + (static_cast<qint64>(i) * 7919) % runs});
    return keys;
}

struct LoadFigures {
    int loaded = 0;
    double loadMs = 0, sqliteMs = 0;
};

// The window's load as it reads the database, against SQLite's read of the
// statements of the car and the run by key (data/RecordRead), each prepared
// once, as the program keeps them.
LoadFigures MeasureLoads(const QString& path, int runs)
{
    LoadFigures f;
    SqliteReader sqlite(path);
    const std::vector<LoadKey> keys = LoadKeys(runs);
    const QString carSql =
        u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(SqlColumnList(CarColumns()));
    const QString runSql =
        u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlColumnList(RunColumns()));
    const auto load = [&] {
        int loaded = 0;
        for (const LoadKey& key : keys)
            loaded += TestTuneFillRead(gDb, key.car, key.run) ? 1 : 0;
        return loaded;
    };
    const auto sqliteRead = [&] {
        int rows = 0;
        for (const LoadKey& key : keys)
            rows += sqlite.read(carSql, {key.car}) + sqlite.read(runSql, {key.run});
        return rows;
    };
    load();
    sqliteRead();
    int rows = 0;
    f.loadMs = BestMs([&] { f.loaded = load(); }, {}, kLoadTimings);
    f.sqliteMs = BestMs([&] { rows = sqliteRead(); }, {}, kLoadTimings);
    if (rows != 2 * f.loaded)
        std::printf("  (SQLite read %d rows for %d loads)\n", rows, f.loaded);
    return f;
}

// The tune-up window's load from a run: the run, then its car; SQLite reads
// the same run and the car the run names.
LoadFigures MeasureTuneUpLoads(const QString& path, int runs)
{
    LoadFigures f;
    SqliteReader sqlite(path);
    std::vector<LoadKey> keys = LoadKeys(runs);
    for (LoadKey& key : keys)
        key.car =
            gDb.scalar(u"SELECT lCar_id FROM tblRuns WHERE lRun_id = ?"_s, {key.run}).toLongLong();
    const QString carSql =
        u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(SqlColumnList(CarColumns()));
    const QString runSql =
        u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlColumnList(RunColumns()));
    const auto load = [&] {
        int loaded = 0;
        for (const LoadKey& key : keys) {
            const RunTuneUp read = RunTuneUpRead(gDb, key.run);
            loaded += read.run && read.car ? 1 : 0;
        }
        return loaded;
    };
    const auto sqliteRead = [&] {
        int rows = 0;
        for (const LoadKey& key : keys)
            rows += sqlite.read(runSql, {key.run}) + sqlite.read(carSql, {key.car});
        return rows;
    };
    load();
    sqliteRead();
    int rows = 0;
    f.loadMs = BestMs([&] { f.loaded = load(); }, {}, kLoadTimings);
    f.sqliteMs = BestMs([&] { rows = sqliteRead(); }, {}, kLoadTimings);
    if (rows != 2 * f.loaded)
        std::printf("  (SQLite read %d rows for %d loads)\n", rows, f.loaded);
    return f;
}

// One table of loads by key.
void LoadTablePrint(const char* title, const char* name, const std::array<int, 2>& sizes,
                    const std::vector<LoadFigures>& loads)
{
    std::printf("\n%s, %d loads of other cars and runs (times: best of %d, ms for all; SQLite: "
                "the same two statements per load, each prepared once)\n\n",
                title, kLoads, kLoadTimings);
    std::printf("%-9s %7s %9s %9s %6s %12s\n", "runs", "loaded", "load", "SQLite", "ratio",
                "us per load");
    for (size_t i = 0; i < sizes.size(); ++i) {
        const LoadFigures& f = loads[i];
        std::printf("%-9d %7d %9.3f %9.3f %6.2f %12.1f\n", sizes[i], f.loaded, f.loadMs, f.sqliteMs,
                    f.loadMs / f.sqliteMs, 1000.0 * f.loadMs / kLoads);
        RatioLine(u"%1 %2 runs"_s.arg(QLatin1StringView(name)).arg(sizes[i]), f.loadMs / f.sqliteMs,
                  kGoal);
    }
    RatioLine(u"%1 100,000 against 10,000 runs"_s.arg(QLatin1StringView(name)),
              loads[1].loadMs / loads[0].loadMs, kGrowthGoal);
    std::printf("\nGoals: within %.1f x SQLite's read; flat between the sizes (within %.1f x).\n",
                kGoal, kGrowthGoal);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    std::printf("\nPredictions: for each of %d cars and both distances, the DA and TS checks, "
                "setup analyses and calculations with their reads (times: best of %d, ms per "
                "sweep; SQLite: the same %d statements, each prepared once)\n\n",
                kCars, kTimings, kCars * 2 * 6);
    std::printf("%-9s %7s %10s %9s %9s %6s %9s %11s\n", "runs", "rows", "results", "predict",
                "SQLite", "ratio", "reads", "arithmetic");
    // Each size is generated once for both cases.
    const std::array<int, 2> sizes{10000, 100000};
    std::vector<LoadFigures> loads;
    std::vector<LoadFigures> tuneUpLoads;
    std::vector<double> predictMs;
    for (const int runs : sizes) {
        const GeneratedDatabase db(runs);
        const Figures f = Measure(db.path());
        std::printf("%-9d %7d %10d %9.3f %9.3f %6.2f %9.3f %11.3f\n", runs, f.outcome.rows,
                    f.outcome.calculated, f.predictMs, f.sqliteMs, f.predictMs / f.sqliteMs,
                    f.readMs, f.arithmeticMs);
        std::fflush(stdout);
        RatioLine(u"predictions %1 runs"_s.arg(runs), f.predictMs / f.sqliteMs, kGoal);
        predictMs.push_back(f.predictMs);
        loads.push_back(MeasureLoads(db.path(), runs));
        tuneUpLoads.push_back(MeasureTuneUpLoads(db.path(), runs));
    }
    RatioLine(u"predictions 100,000 against 10,000 runs"_s, predictMs[1] / predictMs[0],
              kGrowthGoal);
    std::printf("\nGoals: within %.1f x SQLite's read; the 100,000-run figure within %.1f x the "
                "10,000-run one.\n",
                kGoal, kGrowthGoal);

    LoadTablePrint("Test and tune: the window's load, one car and one run by key",
                   "test and tune load", sizes, loads);
    LoadTablePrint("Tune-up from a run: the window's load, the run and then its car by key",
                   "tune-up load", sizes, tuneUpLoads);
    std::fflush(stdout);
    return GoalsResult();
}
