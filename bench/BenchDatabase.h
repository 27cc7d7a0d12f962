#pragma once

// What every benchmark case shares: a realistic generated database, timing,
// memory figures and SQLite's own read of a statement through its C API,
// the floor a read through the program's data layer is measured against.

#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Bench {

constexpr int kCars = 10;
constexpr int kTracks = 30;
constexpr int kEvents = 600;
constexpr int kOpponents = 50;
constexpr int kRepeats = 3;
// Setup runs of every car at each distance: density altitude and throttle stop.
constexpr int kDASetupRuns = 4;
constexpr int kTSSetupRuns = 2;

// The lines that hold a figure to its goal, one form for all: "<kind>:
// <case> <value> (goal <goal>[; <also>])", and "  PAST THE GOAL" at the end
// of one past it, which make bench sums up. `also` says more of the figure.
// A ratio to a floor, or of one size to another:
void RatioLine(const QString& name, double value, double goal, const QString& also = {});
// A time, in milliseconds, where no floor measured in the run fits:
void TimeLine(const QString& name, double ms, double goalMs, const QString& also = {});
// The process's peak resident set, in MB:
void PeakLine(const QString& name, double mb, double goalMb);
// A result that must be right: "check: <case> right", or "check: <case>
// wrong: <why>  PAST THE GOAL".
void CheckLine(const QString& name, bool right, const QString& why = {});
// What a benchmark returns: 1 when a line so far was past its goal.
int GoalsResult();

// The best of `repeats` timings of `work`, in milliseconds; `before` runs
// untimed ahead of each.
double BestMs(const std::function<void()>& work, const std::function<void()>& before = {},
              int repeats = kRepeats);

// Pieces of work timed in turn, `repeats` rounds: the best time of each, in
// milliseconds. A busy machine slows them alike, so their ratio holds.
struct TimedWork {
    std::function<void()> work;
    std::function<void()> before; // untimed, ahead of each run
};
std::vector<double> BestInTurnMs(const std::vector<TimedWork>& works, int repeats = kRepeats);

// The heap in use, bytes, and the process's peak resident set, kB.
size_t HeapInUse();
long PeakRssKb();
// Starts the peak resident set afresh from what the process holds now.
void PeakRssReset();

// A copy of the template in a temporary folder, upgraded and filled with
// `runs` runs over the first `cars` of kCars + 1 cars (the last has none),
// kEvents events at kTracks tracks, kOpponents opponents, and for every car
// with runs and both distances kDASetupRuns "DA" and kTSSetupRuns "TS" setup
// runs copied from its runs. The runs are as wide as a racer's: every
// tune-up text filled (changing now and then), notes on every third run. No
// statistics are gathered (the program gathers none). It is the open
// database gDb while the object lives.
class GeneratedDatabase {
public:
    explicit GeneratedDatabase(int runs, int cars = kCars);
    // A fleet: car i + 1 has runsPerCar[i] runs, the runs of all cars mixed
    // over the events as a racer's years of racing mix them; as many cars
    // as the list names, at least kCars.
    explicit GeneratedDatabase(const std::vector<int>& runsPerCar);
    ~GeneratedDatabase();
    GeneratedDatabase(const GeneratedDatabase&) = delete;
    GeneratedDatabase& operator=(const GeneratedDatabase&) = delete;

    const QString& path() const { return m_path; }
    double generatedSeconds() const { return m_seconds; }

private:
    void generate(const std::vector<int>& carOfRun, int cars);

    QTemporaryDir m_dir;
    QString m_path;
    double m_seconds = 0;
};

// The racer's file as the program finds it at its start: the racer's car
// (car 1, the default) with kRacerCarRuns runs and kFleetCars cars of
// kFleetCarRuns mixed with them, and `expenses` expenses, in the program's
// data folder, which lies in a temporary folder while the object lives.
// No database is open afterwards.
constexpr int kRacerCarRuns = 100000;
constexpr int kFleetCars = 20;
constexpr int kFleetCarRuns = 5000;
class InstalledRacersFile {
public:
    explicit InstalledRacersFile(int expenses = 0);
    double generatedSeconds() const { return m_seconds; }

private:
    QTemporaryDir m_home;
    double m_seconds = 0;
};

// The expense ledger of gDb made afresh: `expenses` expenses over five
// years in a dozen categories, every car and event, a few of a car or an
// event gone since, every fourth with a description.
void ExpensesGenerate(int expenses);

// The statements the open database gDb runs while the log lives, each with
// its values, in order.
class StatementLog {
public:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const std::vector<Statement>& statements() const { return m_statements; }

private:
    std::vector<Statement> m_statements;
};

// SQLite's own reads of the database file, on a connection of its own,
// done as a program does its best: read-only, for one thread, with the
// page cache of the program's connection (gDb, open when the reader is
// made), every statement prepared once and kept. Every value of every row
// is fetched as the C API hands it out.
class SqliteReader {
public:
    explicit SqliteReader(const QString& path);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    // One statement, prepared at its first read and kept: bind, step
    // through, reset. Returns the rows.
    int read(const QString& sql, const QVariantList& params);
    // A statement prepared once: each call binds and steps through it again
    // and returns the rows. Valid while the reader lives.
    std::function<int()> prepared(const QString& sql, const QVariantList& params);
    // The reads of a log, each statement prepared once: each call runs them
    // again in order, the program's read transactions too, and returns the
    // rows. Writes, and the transactions that held them, are left out.
    std::function<int()> replay(const std::vector<StatementLog::Statement>& statements);

private:
    sqlite3_stmt* statement(const QString& sql);

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_prepared;
    QHash<QString, sqlite3_stmt*> m_byText;
};

// SQLite's own run of the statements a command ran, its writes and their
// transactions too, on a connection of its own, set as the program's is
// (page cache, journal, syncing to the disk), every statement prepared once
// and kept: the floor of a save. The program's connection and this one each
// find the other's last write, and read again what it changed.
class SqliteWriter {
public:
    explicit SqliteWriter(const QString& path);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Each call runs the statements again in order; returns the rows read.
    std::function<int()> replay(const std::vector<StatementLog::Statement>& statements);

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_prepared;
    QHash<QString, sqlite3_stmt*> m_byText;
};

} // namespace Bench
