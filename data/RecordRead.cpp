#include "data/RecordRead.h"

#include "data/Schema.h"

using namespace Qt::StringLiterals;

std::optional<Record> RunRead(Database& db, qint64 runId)
{
    return db.first(u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlColumnList(RunColumns())),
                    {runId});
}

std::optional<Record> CarRead(Database& db, qint64 carId)
{
    return db.first(u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(SqlColumnList(CarColumns())),
                    {carId});
}

std::optional<Record> CarSetupRead(Database& db, qint64 runId, const QString& category,
                                   bool eighthMile)
{
    return db.first(u"SELECT %1 FROM tblCarSetup WHERE lRun_id = ? AND sSetup_cat = ? AND "
                    "bEighthNotQuarter = ?"_s.arg(SqlColumnList(CarSetupColumns())),
                    {runId, category, SqlYesNo(eighthMile)});
}
