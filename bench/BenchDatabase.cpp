#include "bench/BenchDatabase.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace Bench {

namespace {

void GenerateRuns(QRandomGenerator& rng, int runs)
{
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
        const int event = 1 + static_cast<int>(rng.bounded(kEvents));
        const double et = 9.5 + rng.bounded(3.0);
        QVariantList v{1 + r % kCars,
                       event,
                       1 + r % 8,
                       1 + static_cast<int>(rng.bounded(10)),
                       static_cast<int>(rng.bounded(kOpponents + 1)),
                       rng.bounded(2) ? u"L"_s : u"R"_s,
                       eventDates[event - 1],
                       QTime(8, 0).addSecs(static_cast<int>(rng.bounded(12 * 3600))),
                       rng.bounded(2) ? -1 : 0,
                       u"%1"_s.arg(70 + rng.bounded(8)),
                       u"%1 deg"_s.arg(30 + rng.bounded(6)),
                       u"%1 psi"_s.arg(8 + rng.bounded(4)),
                       r % 50 == 0 ? QVariant(u"Shook at the top end; "
                                              "check the converter."_s)
                                   : QVariant()};
        for (qsizetype n = 0; n < numbers.size(); ++n)
            v << (n == etColumn ? et : 0.01 + rng.bounded(1500.0));
        gDb.exec(insert, v);
    }
}

// Setup runs are whole copies of runs, as the car-setup window makes them,
// with the values the predictions read set to what such runs hold.
void GenerateSetupRuns(QRandomGenerator& rng)
{
    const QString columns = gDb.columns(u"tblRuns"_s).join(u", "_s);
    const QString copy = u"INSERT INTO tblCarSetup (%1, sSetup_cat, bEighthNotQuarter) "
                         "SELECT %1, ?, ? FROM tblRuns WHERE lRun_id = ?"_s.arg(columns);
    const QString values =
        u"UPDATE tblCarSetup SET iDensityAlt_val = ?, iCorrFactor_val = ?, i14Mile_et = ?, "
        "i18Mile_et = ?, sThrottleStop2_val = ? WHERE rowid = ?"_s;
    for (int car = 1; car <= kCars; ++car) {
        // The first runs of the car: the runs go round the cars in turn.
        int run = car;
        for (const bool eighth : {false, true}) {
            for (const auto& [category, count] :
                 {std::pair{u"DA"_s, kDASetupRuns}, std::pair{u"TS"_s, kTSSetupRuns}}) {
                for (int i = 0; i < count; ++i, run += kCars) {
                    const qint64 row = gDb.insert(copy, {category, eighth ? -1 : 0, run});
                    const double da = 500.0 + 1000.0 * i + rng.bounded(100.0);
                    const double corr = 0.96 + 0.04 * i + rng.bounded(0.01);
                    const double quarter = 9.8 + 0.00014 * da + rng.bounded(0.02);
                    gDb.exec(values,
                             {da, corr, quarter, quarter * 0.64,
                              u"%1"_s.arg(1.2 + 0.3 * i + rng.bounded(0.05), 0, 'f', 3), row});
                }
            }
        }
    }
}

[[noreturn]] void Stop(const char* step, sqlite3* db)
{
    std::fprintf(stderr, "SQLite %s failed: %s\n", step, db ? sqlite3_errmsg(db) : "out of memory");
    std::exit(1);
}

void Bind(sqlite3* db, sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params[i];
        int rc = SQLITE_OK;
        switch (p.metaType().id()) {
        case QMetaType::QString: {
            const QByteArray text = p.toString().toUtf8();
            rc = sqlite3_bind_text(st, i + 1, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, i + 1, p.toDouble());
            break;
        default:
            rc = sqlite3_bind_int64(st, i + 1, p.toLongLong());
            break;
        }
        if (rc != SQLITE_OK)
            Stop("bind", db);
    }
}

// Steps through every row and fetches every value; returns the rows.
int StepAll(sqlite3_stmt* st)
{
    int rows = 0;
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
    return rows;
}

} // namespace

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

GeneratedDatabase::GeneratedDatabase(int runs)
    : m_path(m_dir.filePath(u"Tarmigo.mdb"_s))
{
    QFile::copy(QString::fromUtf8(TARMIGO_TEMPLATE_FILE), m_path);
    QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    gDb.open(m_path);
    SchemaUpgrade(gDb, QString());
    QElapsedTimer t;
    t.start();
    QRandomGenerator rng(20240501);
    {
        Transaction tx(gDb);
        GenerateRuns(rng, runs);
        GenerateSetupRuns(rng);
        tx.commit();
    }
    gDb.exec(u"ANALYZE"_s);
    m_seconds = static_cast<double>(t.elapsed()) / 1000.0;
}

GeneratedDatabase::~GeneratedDatabase()
{
    gDb.close();
}

SqliteReader::SqliteReader(const QString& path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        Stop("open", m_db);
}

SqliteReader::~SqliteReader()
{
    sqlite3_close(m_db);
}

int SqliteReader::read(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        Stop("prepare", m_db);
    Bind(m_db, st, params);
    const int rows = StepAll(st);
    sqlite3_finalize(st);
    return rows;
}

double SqliteReader::preparedReadMs(const QString& sql, const QVariantList& params, int& rows)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        Stop("prepare", m_db);
    const double ms = BestMs([&] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        Bind(m_db, st, params);
        rows = StepAll(st);
    });
    sqlite3_finalize(st);
    return ms;
}

} // namespace Bench
