/*
 * Holds the column names of the run, car and car-setup tables and turns column kinds, or what the
 * engine reports of a column, into SQL declarations. The small groups are joined into one list per
 * table, so a name added to a group reaches each table that carries it, along with the statements
 * built from these lists. Each list is built on first use and then handed out by reference. The
 * declaration functions take the opposite path, from an existing table back to SQL text.
 */
#include "data/Schema.h"

using namespace Qt::StringLiterals;

namespace {

// Both ends count: "sJet%1_val" from 1 to 8 gives the eight names sJet1_val to sJet8_val. A start
// above the end gives an empty list.
QStringList Numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

} // namespace

QString SqlColumnType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Counter:
        // SQLite makes a key an alias of the row id only when its type is exactly INTEGER, and
        // AUTOINCREMENT keeps the keys of deleted rows from being given out again.
        return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case ColumnKind::Integer:
    case ColumnKind::Currency:
        // INTEGER is an affinity here, not a limit: SQLite stores 12.0 as 12 but keeps 12.5 as a
        // real number.
        return u"INTEGER"_s;
    case ColumnKind::Number:
        return u"REAL"_s;
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // NOCASE makes comparisons and sorting ignore the case of the letters A to Z only; other
        // letters still differ by case.
        return u"TEXT COLLATE NOCASE"_s;
    case ColumnKind::YesNo:
        // SQLite adds a NOT NULL column to an existing table only with a default that is not Null;
        // rows already there then read as 0.
        return u"INTEGER NOT NULL DEFAULT 0"_s;
    case ColumnKind::DateTime:
        return u"TEXT"_s;
    }
    return u"TEXT COLLATE NOCASE"_s;
}

// Names cannot be bound as parameters, so they are quoted into the text. Counter does not work
// here, because SQLite refuses to add a primary key column to an existing table.
void AddColumn(Database& db, const QString& table, const QString& column, ColumnKind kind)
{
    db.exec(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(SqlName(table), SqlName(column),
                                                     SqlColumnType(kind)));
}

const QStringList& SetupColumns()
{
    static const QStringList columns =
        QStringList{u"sEngine_desc"_s,    u"sValveLash_val"_s,      u"sExhaustValveLash_val"_s,
                    u"sTiming_val"_s,     u"sSparkPlugs_val"_s,     u"sPlugGap_val"_s,
                    u"sCamAdvance_val"_s, u"sBlowerOverdrive_val"_s} +
        Numbered(u"sJet%1_val"_s, 1, 8) + QStringList{u"sCarburetor_val"_s} +
        Numbered(u"sSquirters%1_val"_s, 1, 4) + Numbered(u"sPowerValves%1_val"_s, 1, 4) +
        QStringList{u"sMainBPJet_val"_s,           u"sHiSpeedBPJet_val"_s,
                    u"sHiSpeedSettingBPJet_val"_s, u"sOtherBPJet_val"_s,
                    u"sOtherSettingBPJet_val"_s,   u"sNitro_val"_s} +
        Numbered(u"sTrans%1_val"_s, 1, 5) +
        QStringList{u"sConverter_val"_s,      u"sRingPinion_val"_s,
                    u"sSpringPressure_val"_s, u"sCounterWeight_val"_s,
                    u"sFrontEndTravel_val"_s, u"sWheelieBarHeight_val"_s,
                    u"sSlicks_val"_s,         u"sSuspensionBarLocations_val"_s,
                    u"sTirePressure_val"_s,   u"sLaunchRPM_val"_s,
                    u"sShiftRPM_val"_s,       u"sDelayBox_val"_s} +
        Numbered(u"sThrottleStop%1_val"_s, 1, 4);
    return columns;
}

// The schema upgrade creates tblCarBase from this list, copies the values over by it and adds the
// same columns to other tables, so a change here also changes those steps.
const QStringList& BaseTuneColumns()
{
    static const QStringList columns{u"sBaseADR"_s,        u"sBaseJet"_s,   u"sBaseJetDiameter"_s,
                                     u"sBaseBypassPill"_s, u"sBaseBoost"_s, u"sNozzleArea"_s};
    return columns;
}

const QStringList& NozzleColumns()
{
    static const QStringList columns =
        Numbered(u"sHatNozzle%1_val"_s, 1, 8) + Numbered(u"sManifoldNozzle%1_val"_s, 1, 8) +
        Numbered(u"sBlowerNozzle%1_val"_s, 1, 8) + Numbered(u"sHeadNozzle%1_val"_s, 1, 8);
    return columns;
}

const QStringList& TimeSlipColumns()
{
    // The last four are the times between two marks of the track; the schema upgrade adds them to
    // files that lack them.
    static const QStringList columns{
        u"iDialIn_val"_s,      u"iReactionTime_val"_s,   u"iVehicleReactionTime_val"_s,
        u"i60Foot_et"_s,       u"i330Foot_et"_s,         u"i18Mile_et"_s,
        u"i18Mile_mph"_s,      u"i1000Foot_et"_s,        u"i14Mile_et"_s,
        u"i14Mile_mph"_s,      u"iMarginOfVictory_ft"_s, u"i60to330Foot_et"_s,
        u"i330to660Foot_et"_s, u"i660to1000Foot_et"_s,   u"i1000to1320Foot_et"_s};
    return columns;
}

const QStringList& WeatherColumns()
{
    static const QStringList columns{u"iTemp_val"_s,
                                     u"iHumidity_val"_s,
                                     u"iBarometricPressure_val"_s,
                                     u"iPressureAltitude_val"_s,
                                     u"iCorrFactor_val"_s,
                                     u"iDensityAlt_val"_s,
                                     u"iAirDensity_val"_s,
                                     u"iVaporPressure_val"_s,
                                     u"iDewPoint_val"_s,
                                     u"iDryBarometer_val"_s,
                                     u"iWetBulbTemp_val"_s};
    return columns;
}

const QStringList& CustomColumns()
{
    // The same names serve as sFieldName in the catalogue, where the captions of these fields are
    // found.
    static const QStringList columns = Numbered(u"Custom%1"_s, 1, 6);
    return columns;
}

const QStringList& RunColumns()
{
    // The own columns and the groups make 14 + 15 + 11 + 52 + 6 + 32 + 6 = 136 names. RunInsert
    // and RunUpdate reject a name that is not among them.
    static const QStringList columns =
        QStringList{u"lRun_id"_s,      u"lRun_num"_s,    u"lEvent_id"_s,   u"lCar_id"_s,
                    u"lOpponent_id"_s, u"lRunType_id"_s, u"dtRun_dt"_s,    u"dtRun_tm"_s,
                    u"bFullRun_fl"_s,  u"lPoints_val"_s, u"sLogFile_nm"_s, u"iExhaustTemp_val"_s,
                    u"sLane_nm"_s,     u"sRunNotes_tx"_s} +
        TimeSlipColumns() + WeatherColumns() + SetupColumns() + BaseTuneColumns() +
        NozzleColumns() + CustomColumns();
    return columns;
}

const QStringList& CarColumns()
{
    static const QStringList columns =
        QStringList{
            u"lCar_id"_s,      u"sCar_nm"_s,      u"sCar_num"_s,       u"sCarFuel_typ"_s,
            u"sCarCarb_typ"_s, u"sCarNotes_tx"_s, u"iCarWeight_val"_s, u"lCarryForward_info"_s,
            u"bDefault_fl"_s} +
        SetupColumns() + BaseTuneColumns() + NozzleColumns() + CustomColumns();
    return columns;
}

const QStringList& CarSetupColumns()
{
    // The run's lRun_id comes along as an ordinary value, since one run may be copied several
    // times.
    static const QStringList columns =
        RunColumns() + QStringList{u"sSetup_cat"_s, u"bEighthNotQuarter"_s};
    return columns;
}

QString ColumnDeclaration(const ColumnInfo& column, bool withKey)
{
    QStringList words;
    if (!column.type.isEmpty())
        words << column.type;
    // AUTOINCREMENT is valid only straight after PRIMARY KEY, so the two are added together.
    // Without the key, a copied table can hold the same value in several rows.
    if (withKey && column.primaryKey) {
        words << u"PRIMARY KEY"_s;
        if (column.autoIncrement)
            words << u"AUTOINCREMENT"_s;
    }
    // BINARY is SQLite's own default, so naming it would add nothing.
    if (column.collation.compare(u"BINARY"_s, Qt::CaseInsensitive) != 0)
        words << u"COLLATE "_s + column.collation;
    if (column.notNull)
        words << u"NOT NULL"_s;
    // The default goes in unchanged as SQL text, so a text default must already carry its quotes.
    // Only a null string means that there is none.
    if (!column.defaultValue.isNull())
        words << u"DEFAULT "_s + column.defaultValue;
    return words.join(u' ');
}

std::vector<ColumnDef> TableColumnDefs(Database& db, const QString& table)
{
    const QString name = db.requireTable(table);
    std::vector<ColumnDef> defs;
    for (const ColumnInfo& column : db.columnInfo(name))
        defs.push_back({column.name, ColumnDeclaration(column, true)});
    return defs;
}
