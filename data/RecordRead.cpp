#include "data/RecordRead.h"

#include "data/Schema.h"

using namespace Qt::StringLiterals;

// Each statement's text is made once: quoting a hundred and fifty column
// names for every read cost as much as SQLite's read of the row.

std::optional<Record> RunRead(Database& db, qint64 runId)
{
    static const QString sql =
        u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlColumnList(RunColumns()));
    return db.first(sql, {runId});
}

std::optional<Record> CarRead(Database& db, qint64 carId)
{
    static const QString sql =
        u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(SqlColumnList(CarColumns()));
    return db.first(sql, {carId});
}

std::optional<Record> CarSetupRead(Database& db, qint64 runId, const QString& category,
                                   bool eighthMile)
{
    static const QString sql =
        u"SELECT %1 FROM tblCarSetup WHERE lRun_id = ? AND "
        "sSetup_cat = ? AND bEighthNotQuarter = ?"_s.arg(SqlColumnList(CarSetupColumns()));
    return db.first(sql, {runId, category, SqlYesNo(eighthMile)});
}
