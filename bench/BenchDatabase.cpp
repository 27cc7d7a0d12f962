/*
 * Fills databases with generated racing data, times work on them and prints each measure against
 * its goal. Fixed random seeds make the same arguments give the same generated values.
 * GeneratedDatabase opens the global gDb on its file, and it must still be open when a
 * SqliteReader or SqliteWriter is constructed, since both copy settings from it. StatementLog
 * records what gDb executes; replay() prepares those statements on a bare SQLite connection and
 * returns a callable that only binds and steps. All printed lines share one count of misses, which
 * GoalsResult() turns into an exit code.
 */
#include "bench/BenchDatabase.h"

#include "data/DataPaths.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace Bench {

namespace {

// A tune-up text as a racer types it: a number and often a unit.
QString TuneUpText(QRandomGenerator& rng, const QString& column)
{
    // Both ends are included: pick(68, 12) gives "68" to "79".
    const auto pick = [&rng](int from, int count) {
        return QString::number(from + static_cast<int>(rng.bounded(count)));
    };
    // The first match wins, so a name with both BPJet and Nozzle in it gets a jet number.
    if (column.startsWith(u"sJet") || column.contains(u"BPJet"))
        return pick(68, 12);
    // The picks 28 to 47 become "0.028" to "0.047".
    if (column.contains(u"Nozzle"))
        return u"0.0%1"_s.arg(pick(28, 20));
    if (column == u"sTiming_val")
        return pick(28, 8) + u" deg"_s;
    if (column == u"sTirePressure_val")
        return pick(7, 5) + u".5 psi"_s;
    if (column.contains(u"RPM"))
        return pick(45, 30) + u"00"_s;
    if (column == u"sEngine_desc")
        return u"540 ci big block, %1:1"_s.arg(pick(12, 4));
    // The pick has three digits throughout, 100 to 899, so the text runs from "1.100" to "1.899".
    if (column.startsWith(u"sThrottleStop"))
        return u"1.%1"_s.arg(pick(100, 800));
    return pick(1, 40);
}

// A note as a racer leaves one: a few sentences about the run.
QString NoteText(QRandomGenerator& rng)
{
    static const QStringList sentences{
        u"Shook at the top end; check the converter."_s,
        u"Good light, a little soft off the line."_s,
        u"Track was greasy in the left lane after the oil down."_s,
        u"Went up two on the jets, ran a hundredth quicker."_s,
        u"Lifted early, the win light came on anyway."_s,
        u"Wheelie bars touched at the hit; raise them an eighth."_s,
        u"Air was cooler than the last round, dialled a tenth down."_s};
    QStringList note;
    // One to four sentences, each drawn on its own, so a note may repeat one.
    const int count = 1 + static_cast<int>(rng.bounded(4));
    for (int i = 0; i < count; ++i)
        note << sentences.at(static_cast<qsizetype>(rng.bounded(sentences.size())));
    return note.join(u' ');
}

// carOfRun[r]: the car (0 for the first) of run r.
void GenerateRuns(QRandomGenerator& rng, const std::vector<int>& carOfRun, int cars)
{
    // At least kCars cars are made, even when fewer have runs. The runs name a car as 1 + car,
    // which relies on ids counting from 1 in the order of insertion.
    for (int c = 1; c <= std::max(cars, kCars); ++c)
        gDb.exec(u"INSERT INTO tblCars (sCar_nm, sCar_num) VALUES (?, ?)"_s,
                 {u"Car %1"_s.arg(c), QString::number(c)});
    for (int t = 1; t <= kTracks; ++t)
        gDb.exec(u"INSERT INTO tblTracks (sTrack_nm) VALUES (?)"_s, {u"Dragway %1"_s.arg(t)});
    QList<QDate> eventDates;
    for (int e = 1; e <= kEvents; ++e) {
        const QDate date = QDate(2015, 3, 1).addDays(e * 6);
        eventDates << date;
        // 1 + e % kTracks stays within 1 to kTracks: event 1 gets track 2, and event kTracks gets
        // track 1 again.
        gDb.exec(u"INSERT INTO tblEvents (sEvent_nm, lTrack_id, dtEventStart_dt) "
                 "VALUES (?, ?, ?)"_s,
                 {u"Event %1"_s.arg(e), 1 + e % kTracks, date});
    }
    for (int o = 1; o <= kOpponents; ++o)
        gDb.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {u"Opponent %1"_s.arg(o)});

    const QStringList numbers =
        TimeSlipColumns() + WeatherColumns() + QStringList{u"iExhaustTemp_val"_s};
    const int etColumn = static_cast<int>(numbers.indexOf(u"i14Mile_et"_s));
    QStringList tuneUp;
    for (const QString& column : SetupColumns() + BaseTuneColumns() + NozzleColumns())
        if (column.startsWith(u's'))
            tuneUp << column;
    const QStringList others{u"lCar_id"_s,      u"lEvent_id"_s,   u"lRun_num"_s, u"lRunType_id"_s,
                             u"lOpponent_id"_s, u"sLane_nm"_s,    u"dtRun_dt"_s, u"dtRun_tm"_s,
                             u"bFullRun_fl"_s,  u"sRunNotes_tx"_s};
    // The values of a run are put together in this same order: others, numbers, tuneUp. A column
    // added to one part needs its value at the same place there.
    const QStringList columns = others + numbers + tuneUp;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    const QString insert =
        u"INSERT INTO tblRuns (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s));
    // Each car's tune-up: a racer changes a few things between rounds.
    std::vector<QVariantList> tuneUps(static_cast<size_t>(cars));
    for (QVariantList& values : tuneUps)
        for (const QString& column : tuneUp)
            values << TuneUpText(rng, column);
    for (int r = 0; r < static_cast<int>(carOfRun.size()); ++r) {
        const int car = carOfRun[static_cast<size_t>(r)];
        // A reference, so a change made for this run stays for the car's later runs.
        QVariantList& carTuneUp = tuneUps[static_cast<size_t>(car)];
        // About one run in eight changes one text of the tune-up, so neighbouring runs of a car
        // differ little.
        if (rng.bounded(8) == 0) {
            const auto changed = static_cast<qsizetype>(rng.bounded(tuneUp.size()));
            carTuneUp[changed] = TuneUpText(rng, tuneUp.at(changed));
        }
        const int event = 1 + static_cast<int>(rng.bounded(kEvents));
        const double et = 9.5 + rng.bounded(3.0);
        // The entries follow the order of others. A braced list is evaluated from left to right,
        // which keeps the random draws, and so the data, the same each time. Opponent 0 stands for
        // none of the inserted ones, and two runs out of three have no note.
        QVariantList v{1 + car,
                       event,
                       1 + r % 8,
                       1 + static_cast<int>(rng.bounded(10)),
                       static_cast<int>(rng.bounded(kOpponents + 1)),
                       rng.bounded(2) ? u"L"_s : u"R"_s,
                       eventDates[event - 1],
                       QTime(8, 0).addSecs(static_cast<int>(rng.bounded(12 * 3600))),
                       rng.bounded(2) ? -1 : 0,
                       r % 3 == 0 ? QVariant(NoteText(rng)) : QVariant()};
        // The quarter-mile time takes the et drawn above, from 9.5 up to 12.5; the other numbers
        // start at 0.01, so none is zero.
        for (qsizetype n = 0; n < numbers.size(); ++n)
            v << (n == etColumn ? et : 0.01 + rng.bounded(1500.0));
        // Appends the texts one by one, not the list as a single value, so that v has one value
        // for each mark.
        v << carTuneUp;
        gDb.exec(insert, v);
    }
}

// Setup runs are whole copies of runs, as the car-setup window makes them,
// with the values the predictions read set to what such runs hold.
void GenerateSetupRuns(QRandomGenerator& rng, int cars)
{
    const QString columns = gDb.columns(u"tblRuns"_s).join(u", "_s);
    // Both places of %1 get the same list, so each column is copied into the one of its own name.
    const QString copy = u"INSERT INTO tblCarSetup (%1, sSetup_cat, bEighthNotQuarter) "
                         "SELECT %1, ?, ? FROM tblRuns WHERE lRun_id = ?"_s.arg(columns);
    const QString values =
        u"UPDATE tblCarSetup SET iDensityAlt_val = ?, iCorrFactor_val = ?, i14Mile_et = ?, "
        "i18Mile_et = ?, sThrottleStop2_val = ? WHERE rowid = ?"_s;
    // Doubled because each category is made once for the quarter mile and once for the eighth.
    constexpr int kSetupRuns = 2 * (kDASetupRuns + kTSSetupRuns);
    for (int car = 1; car <= cars; ++car) {
        // The first runs of the car.
        std::vector<qint64> runs;
        gDb.forEachRow(u"SELECT lRun_id FROM tblRuns WHERE lCar_id = ? ORDER BY lRun_id LIMIT ?"_s,
                       {car, kSetupRuns},
                       [&runs](const RowView& r) { runs.push_back(r.integer(0)); });
        // The loops below use up exactly kSetupRuns runs, so a car with fewer gets no setup runs
        // at all rather than reading past the end.
        if (runs.size() < static_cast<size_t>(kSetupRuns))
            continue;
        auto run = runs.cbegin();
        for (const bool eighth : {false, true}) {
            for (const auto& [category, count] :
                 {std::pair{u"DA"_s, kDASetupRuns}, std::pair{u"TS"_s, kTSSetupRuns}}) {
                // run goes on across categories and distances, so no run of the car is copied
                // twice.
                for (int i = 0; i < count; ++i, ++run) {
                    const qint64 row = gDb.insert(copy, {category, eighth ? -1 : 0, *run});
                    // Steps of 1000 with up to 100 of scatter: i = 0 gives 500 to 600, i = 3 gives
                    // 3500 to 3600.
                    const double da = 500.0 + 1000.0 * i + rng.bounded(100.0);
                    const double corr = 0.96 + 0.04 * i + rng.bounded(0.01);
                    // The time grows with the density altitude: 1500 gives 9.8 + 0.21, so 10.01 to
                    // 10.03, and the eighth-mile time is 0.64 of that, about 6.41.
                    const double quarter = 9.8 + 0.00014 * da + rng.bounded(0.02);
                    gDb.exec(values,
                             {da, corr, quarter, quarter * 0.64,
                              u"%1"_s.arg(1.2 + 0.3 * i + rng.bounded(0.05), 0, 'f', 3), row});
                }
            }
        }
    }
}

// Ends the whole program with code 1, so that a failed step is not taken for a fast one. db may be
// null when SQLite could not even allocate the connection.
[[noreturn]] void Stop(const char* step, sqlite3* db)
{
    std::fprintf(stderr, "SQLite %s failed: %s\n", step, db ? sqlite3_errmsg(db) : "out of memory");
    std::exit(1);
}

// Binds values in the forms the program stores them in (see Database).
void Bind(sqlite3* db, sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params[i];
        const auto text = [&](const QString& value) {
            const QByteArray utf8 = value.toUtf8();
            // SQLite counts parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy the
            // bytes, which is needed because utf8 ends with this lambda.
            return sqlite3_bind_text(st, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                     SQLITE_TRANSIENT);
        };
        int rc = SQLITE_OK;
        if (!p.isValid() || p.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (p.metaType().id()) {
            case QMetaType::QString:
                rc = text(p.toString());
                break;
            case QMetaType::Bool:
                // True is stored as -1, the same form the generated rows use for their flags.
                rc = sqlite3_bind_int64(st, i + 1, p.toBool() ? -1 : 0);
                break;
            case QMetaType::QDate:
                rc = text(p.toDate().toString(Qt::ISODate));
                break;
            case QMetaType::QTime:
                rc = text(p.toTime().toString(u"HH:mm:ss"_s));
                break;
            case QMetaType::Double:
            case QMetaType::Float: {
                const double d = p.toDouble();
                // A whole number is bound as an integer: 12.0 as 12, but 12.5 as a double. The
                // limit lies just under 2^53, up to which doubles hold whole numbers exactly, and
                // it keeps infinity away from the cast.
                rc = d == std::trunc(d) && std::fabs(d) < 9.0e15
                         ? sqlite3_bind_int64(st, i + 1, static_cast<qint64>(d))
                         : sqlite3_bind_double(st, i + 1, d);
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(st, i + 1, p.toLongLong());
                break;
            default:
                rc = text(p.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            Stop("bind", db);
    }
}

// Volatile, so the compiler must carry out the final store and the reads that feed it.
volatile double gSink = 0;

// Steps through every row and fetches every value by its kind, one look at
// each column (as the program's bulk reads do); returns the rows.
int StepAll(sqlite3_stmt* st)
{
    int rows = 0;
    double sink = 0;
    const int n = sqlite3_column_count(st);
    // An error ends this loop just as the last row does. SqliteWriter::replay() tells the two
    // apart by the result of its reset; a write without result rows returns 0 here.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < n; ++c) {
            sqlite3_value* value = sqlite3_column_value(st, c);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                sink += static_cast<double>(sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                sink += sqlite3_value_double(value);
                break;
            case SQLITE_TEXT:
                // Even an empty text has its closing zero byte, so the first byte can be read.
                sink += *sqlite3_value_text(value) + sqlite3_value_bytes(value);
                break;
            // Nulls and blobs add nothing to the sum, though their row is counted.
            default:
                break;
            }
        }
    }
    // Kept, so that the reads are not left out as unused.
    gSink = gSink + sink;
    return rows;
}

} // namespace

namespace {

// Lines that missed their goal or check since the program started; nothing sets it back.
int gPastLines = 0;

void GoalLine(const char* kind, const QString& name, const QString& value, const QString& goal,
              bool past, const QString& also)
{
    if (past)
        ++gPastLines;
    std::printf("%s: %s %s (goal %s%s)%s\n", kind, qPrintable(name), qPrintable(value),
                qPrintable(goal), also.isEmpty() ? "" : qPrintable(u"; "_s + also),
                past ? "  PAST THE GOAL" : "");
    // Written out at once, so the lines so far are kept if a later measure crashes.
    std::fflush(stdout);
}

} // namespace

// Meeting the goal exactly is enough. The negated test also counts a value that is not a number as
// past the goal, which value > goal would let through. The full value is compared, not the printed
// one: 1.004 against 1.00 prints as 1.00 and is still past.
void RatioLine(const QString& name, double value, double goal, const QString& also)
{
    GoalLine("ratio", name, QString::number(value, 'f', 2), QString::number(goal, 'f', 2),
             !(value <= goal), also);
}

void TimeLine(const QString& name, double ms, double goalMs, const QString& also)
{
    GoalLine("time", name, QString::number(ms, 'f', 1) + u" ms"_s,
             QString::number(goalMs, 'f', 1) + u" ms"_s, !(ms <= goalMs), also);
}

void PeakLine(const QString& name, double mb, double goalMb)
{
    GoalLine("peak", name, QString::number(mb, 'f', 0) + u" MB"_s,
             QString::number(goalMb, 'f', 0) + u" MB"_s, !(mb <= goalMb), {});
}

// A wrong result counts in the same total as a missed goal, so it too makes GoalsResult() return
// 1.
void CheckLine(const QString& name, bool right, const QString& why)
{
    if (!right)
        ++gPastLines;
    std::printf("check: %s %s%s\n", qPrintable(name),
                right ? "right" : qPrintable(u"wrong: "_s + why), right ? "" : "  PAST THE GOAL");
    std::fflush(stdout);
}

int GoalsResult()
{
    return gPastLines > 0 ? 1 : 0;
}

// Takes the fastest of the repeats, the one least disturbed by other load. before runs ahead of
// each repeat, outside the timed part, and may be empty. With no repeats the result is the start
// value, 1e300.
double BestMs(const std::function<void()>& work, const std::function<void()>& before, int repeats)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Runs the works in rounds, A B A B rather than A A B B, so a slow spell of the machine falls on
// all of them and their ratios stay comparable.
std::vector<double> BestInTurnMs(const std::vector<TimedWork>& works, int repeats)
{
    std::vector<double> best(works.size(), 1e300);
    for (int round = 0; round < repeats; ++round) {
        for (size_t i = 0; i < works.size(); ++i) {
            if (works[i].before)
                works[i].before();
            QElapsedTimer t;
            t.start();
            works[i].work();
            best[i] = std::min(best[i], static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
    }
    return best;
}

size_t HeapInUse()
{
    // malloc gives large blocks a mapping of their own, which uordblks leaves out; hblkhd adds
    // them.
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Reads the kernel's high-water mark: "VmHWM:   2048 kB" gives 2048. The result is 0 when the file
// or the line is not there.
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

void PeakRssReset()
{
    // "5" to clear_refs: the peak starts again from the present size.
    QFile f(u"/proc/self/clear_refs"_s);
    // If the file cannot be opened, the old peak stays and the next reading still covers earlier
    // work.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Deals the runs out to the cars in turn: 5 runs and 2 cars give 0, 1, 0, 1, 0. cars must be above
// 0, as it is the divisor.
GeneratedDatabase::GeneratedDatabase(int runs, int cars)
    : m_path(m_dir.filePath(u"Tarmigo.mdb"_s))
{
    std::vector<int> carOfRun(static_cast<size_t>(runs));
    for (int r = 0; r < runs; ++r)
        carOfRun[static_cast<size_t>(r)] = r % cars;
    generate(carOfRun, cars);
}

GeneratedDatabase::GeneratedDatabase(const std::vector<int>& runsPerCar)
    : m_path(m_dir.filePath(u"Tarmigo.mdb"_s))
{
    // One entry for each run, grouped by car at first: {2, 1} gives 0, 0, 1.
    std::vector<int> carOfRun;
    for (size_t car = 0; car < runsPerCar.size(); ++car)
        carOfRun.insert(carOfRun.end(), static_cast<size_t>(runsPerCar[car]),
                        static_cast<int>(car));
    QRandomGenerator mix(19990704);
    // Shuffles from the back; each place swaps with itself or an earlier one. This spreads a car's
    // runs over the table instead of leaving them side by side.
    for (size_t i = carOfRun.size(); i > 1; --i)
        std::swap(carOfRun[i - 1], carOfRun[mix.bounded(static_cast<quint32>(i))]);
    generate(carOfRun, static_cast<int>(runsPerCar.size()));
}

void GeneratedDatabase::generate(const std::vector<int>& carOfRun, int cars)
{
    QFile::copy(QString::fromUtf8(TARMIGO_TEMPLATE_FILE), m_path);
    // The copy takes over the template's permissions, so one made from a read-only template could
    // not be written without this.
    QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    gDb.open(m_path);
    SchemaUpgrade(gDb, QString());
    // Started after the upgrade, so the seconds cover only making and committing the rows.
    QElapsedTimer t;
    t.start();
    QRandomGenerator rng(20240501);
    {
        // One transaction for all rows, as a commit for each insert would be far slower. The setup
        // runs are copied from tblRuns and so must come second.
        Transaction tx(gDb);
        GenerateRuns(rng, carOfRun, cars);
        GenerateSetupRuns(rng, cars);
        tx.commit();
    }
    m_seconds = static_cast<double>(t.elapsed()) / 1000.0;
}

InstalledRacersFile::InstalledRacersFile(int expenses)
{
    // Set first, so that a path worked out from XDG_DATA_HOME from here on leads into m_home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    // Car 1 has kRacerCarRuns runs; kFleetCars further cars have kFleetCarRuns each.
    std::vector<int> fleet{kRacerCarRuns};
    fleet.insert(fleet.end(), kFleetCars, kFleetCarRuns);
    const GeneratedDatabase db(fleet);
    m_seconds = db.generatedSeconds();
    if (expenses > 0)
        ExpensesGenerate(expenses);
    // The comparison gives 1 or 0, and the minus turns it into the stored form, -1 or 0: car 1
    // alone becomes the default.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
    // Closed before the copy, so that gDb is not writing to the file while it is read.
    gDb.close();
    QDir().mkpath(DataFolder());
    QFile::copy(db.path(), DatabasePath());
}

// Replaces the expenses and categories in gDb with generated ones. The values follow from the
// counter i alone: i = 1 gives 2021-01-08, category 2 and 7919 - 20000 + 1 = -12080
// ten-thousandths, which is -1.208. Car numbers run from 0 to kCars + 1, and each fourth expense
// has a note.
void ExpensesGenerate(int expenses)
{
    constexpr int kCategories = 12;
    Transaction work(gDb);
    gDb.exec(u"DELETE FROM tblExpenses"_s);
    gDb.exec(u"DELETE FROM tblExpenseCategory"_s);
    for (int i = 1; i <= kCategories; ++i)
        gDb.exec(u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES (?)"_s,
                 {u"Category %1"_s.arg(i)});
    // Amounts from -2.00 to 49.99 with odd cents (some of the
    // ten-thousandths too).
    gDb.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, lCar_id, "
             "lEvent_id, sExpenseNotes_tx) SELECT date('2021-01-01', '+' || (i * 7 % 1826) || "
             "' days'), 1 + i % ?, (i * 7919) % 520000 - 20000 + i % 3, i % ?, "
             "(i * 13) % (? + 3), CASE WHEN i % 4 = 0 THEN 'Parts order ' || i END FROM n"_s,
             {expenses, kCategories, kCars + 2, kEvents});
    work.commit();
}

StatementLog::StatementLog()
{
    // The watch holds a pointer to this log, so the log must stay in place until its destructor
    // takes the watch away.
    gDb.setStatementWatch([this](const QString& sql, const QVariantList& params) {
        m_statements.push_back({sql, params});
    });
}

StatementLog::~StatementLog()
{
    gDb.setStatementWatch({});
}

GeneratedDatabase::~GeneratedDatabase()
{
    // Closes the global gDb, so whatever still needs it must be done before this object goes.
    gDb.close();
}

SqliteReader::SqliteReader(const QString& path)
{
    // Read-only, so nothing run here can change the file. Without SQLite's mutex the connection
    // must not be used by two threads at once.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        Stop("open", m_db);
    // As the program's: a write of its own may hold the file a moment.
    sqlite3_busy_timeout(m_db, 5000);
    // The program's page cache, as its connection has it; no mapped reads.
    const QByteArray cache = "PRAGMA cache_size = " +
                             QByteArray::number(gDb.scalar(u"PRAGMA cache_size"_s).toLongLong());
    for (const char* pragma : {cache.constData(), "PRAGMA mmap_size = 0"})
        if (sqlite3_exec(m_db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            Stop("pragma", m_db);
}

// Prepares each SQL text once. Callers with the same text share one handle, which is why each of
// them resets and clears it before binding.
sqlite3_stmt* SqliteReader::statement(const QString& sql)
{
    if (sqlite3_stmt* kept = m_byText.value(sql))
        return kept;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        Stop("prepare", m_db);
    m_prepared.push_back(st);
    m_byText.insert(sql, st);
    return st;
}

// Keeps only the reads that stand outside write transactions: from SELECT, BEGIN IMMEDIATE,
// SELECT, UPDATE, COMMIT just the first SELECT is left. Preparing happens here, so that the
// returned callable does not spend time on it.
std::function<int()> SqliteReader::replay(const std::vector<StatementLog::Statement>& statements)
{
    struct Step {
        sqlite3_stmt* statement;
        QVariantList params;
    };
    std::vector<Step> steps;
    // A write transaction is left out whole: its BEGIN and what closes it.
    bool inWrite = false;
    for (const StatementLog::Statement& s : statements) {
        const QString word = s.sql.trimmed().section(u' ', 0, 0).toUpper();
        const bool closes = word == u"COMMIT" || word == u"ROLLBACK" || word == u"END";
        if (s.sql.trimmed().compare(u"BEGIN IMMEDIATE"_s, Qt::CaseInsensitive) == 0)
            inWrite = true;
        // The closing statement is skipped as well. SQLite counts COMMIT as read-only, so the test
        // further down would keep it, and it would fail without its BEGIN.
        if (inWrite) {
            if (closes)
                inWrite = false;
            continue;
        }
        if (word == u"SAVEPOINT" || word == u"RELEASE")
            continue;
        sqlite3_stmt* st = statement(s.sql);
        // Drops single writes. A plain BEGIN and its COMMIT pass as read-only, so a read
        // transaction is replayed with its bounds.
        if (!sqlite3_stmt_readonly(st))
            continue;
        steps.push_back({st, s.params});
    }
    // The callable has its own copy of the steps but uses this reader's connection and handles, so
    // it must not be called once the reader is gone.
    return [this, steps] {
        int rows = 0;
        for (const Step& step : steps) {
            // SQLite refuses to bind to a statement that has been stepped and not reset. Clearing
            // leaves a parameter without a new value as null.
            sqlite3_reset(step.statement);
            sqlite3_clear_bindings(step.statement);
            Bind(m_db, step.statement, step.params);
            rows += StepAll(step.statement);
        }
        return rows;
    };
}

SqliteReader::~SqliteReader()
{
    // Every statement must be finalized first, or sqlite3_close refuses to close. m_byText holds
    // the same handles and must not be finalized again.
    for (sqlite3_stmt* st : m_prepared)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

std::function<int()> SqliteReader::prepared(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = statement(sql);
    return [this, st, params] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        Bind(m_db, st, params);
        return StepAll(st);
    };
}

SqliteWriter::SqliteWriter(const QString& path)
{
    // Without the create flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        Stop("open", m_db);
    sqlite3_busy_timeout(m_db, 5000);
    // As the program's connection has them.
    const QByteArray settings[] = {
        "PRAGMA cache_size = " +
            QByteArray::number(gDb.scalar(u"PRAGMA cache_size"_s).toLongLong()),
        "PRAGMA synchronous = " +
            QByteArray::number(gDb.scalar(u"PRAGMA synchronous"_s).toLongLong()),
        "PRAGMA journal_mode = " + gDb.scalar(u"PRAGMA journal_mode"_s).toString().toLatin1(),
        "PRAGMA mmap_size = 0"};
    for (const QByteArray& pragma : settings)
        if (sqlite3_exec(m_db, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Stop("pragma", m_db);
}

SqliteWriter::~SqliteWriter()
{
    for (sqlite3_stmt* st : m_prepared)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

// Unlike the reader's replay, this leaves nothing out: BEGIN, writes and COMMIT run in their
// logged order, so the log should hold whole transactions. Each call of the result writes to the
// file again.
std::function<int()> SqliteWriter::replay(const std::vector<StatementLog::Statement>& statements)
{
    struct Step {
        sqlite3_stmt* statement;
        QVariantList params;
    };
    std::vector<Step> steps;
    for (const StatementLog::Statement& s : statements) {
        // A text already prepared is used again, so a statement logged a thousand times has one
        // handle and a thousand sets of values.
        sqlite3_stmt* st = m_byText.value(s.sql);
        if (!st) {
            const QByteArray text = s.sql.toUtf8();
            if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &st,
                                   nullptr) != SQLITE_OK)
                Stop("prepare", m_db);
            m_prepared.push_back(st);
            m_byText.insert(s.sql, st);
        }
        steps.push_back({st, s.params});
    }
    return [this, steps] {
        int rows = 0;
        for (const Step& step : steps) {
            sqlite3_reset(step.statement);
            sqlite3_clear_bindings(step.statement);
            Bind(m_db, step.statement, step.params);
            rows += StepAll(step.statement);
            // A write that failed would time less than the program's.
            if (sqlite3_reset(step.statement) != SQLITE_OK)
                Stop("step", m_db);
        }
        return rows;
    };
}

int SqliteReader::read(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = statement(sql);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    Bind(m_db, st, params);
    const int rows = StepAll(st);
    // Ends the read even if stepping stopped early, so the kept statement holds no lock on the
    // file.
    sqlite3_reset(st);
    return rows;
}

} // namespace Bench
