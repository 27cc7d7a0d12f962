#include "data/SchemaUpgrade.h"

#include "calc/NumberText.h"
#include "data/Lookup.h"
#include "data/Schema.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kRuns = u"tblRuns"_s;
const QString kCars = u"tblCars"_s;
const QString kCarSetup = u"tblCarSetup"_s;
const QString kCarBase = u"tblCarBase"_s;
const QString kCatalogue = u"tblListViewColumns"_s;
const QString kThrottleStopView = u"tblThrottleStopView"_s;

int Count(Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

int IntervalRows(Database& db)
{
    return Count(db, u"SELECT COUNT(lLVC_Id) AS Records FROM tblListViewColumns "
                     "WHERE sFieldName = 'i60to330Foot_et'"_s);
}

// ---- Step 1: car-setup table and car columns

bool Step1Needed(Database& db)
{
    return !TableExists(db, kCarSetup);
}

void Step1(Database& db)
{
    AddColumn(db, kRuns, u"sBlowerNozzle7_val"_s, ColumnKind::Text);
    AddColumn(db, kRuns, u"sBlowerNozzle8_val"_s, ColumnKind::Text);

    // An empty copy of tblRuns' columns; the copies of runs have no key of
    // their own, since one run may be copied once per category and distance.
    QStringList columns;
    for (const ColumnDef& def : TableColumnDefs(db, kRuns)) {
        QString declaration = def.declaration;
        declaration.remove(QRegularExpression(u"\\b(PRIMARY\\s+KEY|AUTOINCREMENT|UNIQUE)\\b"_s,
                                              QRegularExpression::CaseInsensitiveOption));
        columns << SqlName(def.name) + QLatin1Char(' ') + declaration.simplified();
    }
    db.exec(u"CREATE TABLE tblCarSetup (%1)"_s.arg(columns.join(u", "_s)));
    AddColumn(db, kCarSetup, u"sSetup_cat"_s, ColumnKind::Text);

    AddColumn(db, kCars, u"lCarryForward_info"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCars SET lCarryForward_info = -1"_s);
    AddColumn(db, kCars, u"sBlowerNozzle7_val"_s, ColumnKind::Text);
    AddColumn(db, kCars, u"sBlowerNozzle8_val"_s, ColumnKind::Text);
    AddColumn(db, kCars, u"iCarWeight_val"_s, ColumnKind::Integer);
    db.exec(u"UPDATE tblCars SET iCarWeight_val = 0"_s);
    AddColumn(db, kCars, u"bDefault_fl"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCars SET bDefault_fl = 0"_s);
    // Every text column already takes the empty text here.
}

// ---- Step 2: holding table for the base tune-up

bool Step2Needed(Database& db)
{
    return !TableExists(db, kCarBase) && IntervalRows(db) == 0;
}

void Step2(Database& db)
{
    QStringList columns{u"lCar_id INTEGER"_s};
    for (const QString& column : BaseTuneColumns())
        columns << SqlName(column) + QLatin1Char(' ') + SqlColumnType(ColumnKind::Text);
    db.exec(u"CREATE TABLE tblCarBase (%1)"_s.arg(columns.join(u", "_s)));
    db.exec(u"INSERT INTO tblCarBase (lCar_id) SELECT lCar_id FROM tblCars"_s);
}

// ---- Step 3: throttle-stop layout renumbering

bool Step3Needed(Database& db)
{
    return Count(db, u"SELECT COUNT(*) AS Records FROM tblThrottleStopView "
                     "WHERE lLVC_id = 181"_s) == 0;
}

void Step3(Database& db)
{
    // The rows wait on negative keys, which no catalogue row has, so that no
    // two rows share a key on the way and no real row is caught up.
    static const int moves[][2] = {{192, -1}, {193, -2}, {194, -3}, {195, -4}, {196, 198},
                                   {-1, 181}, {-2, 195}, {-3, 196}, {-4, 197}};
    for (const auto& move : moves)
        db.exec(u"UPDATE tblThrottleStopView SET lLVC_id = ? WHERE lLVC_id = ?"_s,
                {move[1], move[0]});
}

// ---- Step 4: display-format repair, at every start

int Step4(Database& db)
{
    const QString blank = u"(sDisplayFormat IS NULL OR Trim(sDisplayFormat) = '')"_s;
    int changed = 0;
    changed += db.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = '###,##0.000' "
                       "WHERE lLVC_id IN (76,185,187,189,190) AND "_s +
                       blank);
    changed += db.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = '###,##0.00' "
                       "WHERE lLVC_id IN (181,195,196,197,182) AND "_s +
                       blank);
    changed += db.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = '###,##0.000' "
                       "WHERE lLVC_id IN (180,184,186,188,191) AND (sDisplayFormat IS NULL "
                       "OR Trim(sDisplayFormat) = '' OR sDisplayFormat = '###,##0.00')"_s);
    return changed;
}

// ---- Step 5: default-car flag

bool Step5Needed(Database& db)
{
    return !FieldExists(db, kCars, u"bDefault_fl"_s);
}

void Step5(Database& db)
{
    AddColumn(db, kCars, u"bDefault_fl"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCars SET bDefault_fl = 0"_s);
}

// ---- Catalogue and layout rows that the steps add

struct CatalogueRow {
    int key;
    int order;
    const char* view;
    const char* field;
    const char* header;
    const char* format; // nullptr: not set
    const char* type;
    const char* alignment;
    int width;
};

const QString kInsertCatalogue =
    u"INSERT OR IGNORE INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, "
    "sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, -1)"_s;

void InsertCatalogueRow(Database& db, const CatalogueRow& row)
{
    db.exec(kInsertCatalogue,
            {row.key, row.order, QString::fromLatin1(row.view), QString::fromLatin1(row.field),
             QString::fromLatin1(row.header),
             row.format ? QVariant(QString::fromLatin1(row.format)) : NullValue(),
             QString::fromLatin1(row.type), QString::fromLatin1(row.alignment), row.width});
}

const CatalogueRow kCarSetupRow{8675309, 0,      "ID_CarSetup", "sSetup_cat", "Type",
                                nullptr, "Text", "L",           500};

const CatalogueRow kIntervalRows[] = {
    {201, 1246, "ID_Runs", "i60to330Foot_et", "60-330' et", "###,##0.000", "Number", "R", 500},
    {202, 1247, "ID_Runs", "i330to660Foot_et", "330-660' et", "###,##0.000", "Number", "R", 575},
    {203, 1248, "ID_Runs", "i660to1000Foot_et", "660-1000' et", "###,##0.000", "Number", "R", 650},
    {204, 1249, "ID_Runs", "i1000to1320Foot_et", "1000-1320' et", "###,##0.000", "Number", "R",
     700},
};

const CatalogueRow kCustomRows[] = {
    {211, 1301, "ID_Runs", "Custom1", "Custom1", "", "Text", "L", 1500},
    {212, 1302, "ID_Runs", "Custom2", "Custom2", "", "Text", "L", 1500},
    {213, 1303, "ID_Runs", "Custom3", "Custom3", "", "Text", "L", 1500},
    {214, 1304, "ID_Runs", "Custom4", "Custom4", "", "Text", "L", 1500},
    {215, 1305, "ID_Runs", "Custom5", "Custom5", "", "Text", "L", 1500},
    {216, 1306, "ID_Runs", "Custom6", "Custom6", "", "Text", "L", 1500},
};

void InsertLayoutRow(Database& db, const QString& table, const CatalogueRow& row, int order)
{
    db.exec(u"INSERT OR IGNORE INTO %1 (lLVC_id, lOrder, sView_id, sColumnHeader, "
            "bVisible_fl) VALUES (?, ?, 'ID_Runs', ?, -1)"_s.arg(SqlName(table)),
            {row.key, order, QString::fromLatin1(row.header)});
}

// ---- Step 6: car-setup category column in the catalogue

bool Step6Needed(Database& db)
{
    return Count(db, u"SELECT COUNT(lLVC_Id) AS Records FROM tblListViewColumns "
                     "WHERE sView_Id = 'ID_CarSetup'"_s) == 0;
}

void Step6(Database& db)
{
    InsertCatalogueRow(db, kCarSetupRow);
}

// ---- Step 7: interval times, custom fields, maintenance, base tune-up

bool Step7Needed(Database& db)
{
    return IntervalRows(db) == 0;
}

void MoveBaseTuneUp(Database& db)
{
    // All cars as they were before any of them changes.
    const RecordSet cars = db.query(u"SELECT * FROM tblCars ORDER BY sCar_nm"_s);
    QStringList nozzleOrder;
    for (const QString& place : {u"Blower"_s, u"Hat"_s, u"Head"_s, u"Manifold"_s})
        for (int i = 1; i <= 8; ++i)
            nozzleOrder << u"s%1Nozzle%2_val"_s.arg(place).arg(i);

    QStringList assignments;
    for (const QString& column : BaseTuneColumns())
        assignments << SqlName(column) + u" = ?"_s;
    const QString update =
        u"UPDATE tblCars SET %1 WHERE lCar_id = ?"_s.arg(assignments.join(u", "_s));

    for (const Record& car : cars) {
        const QVariant carId = car.value(u"lCar_id"_s);
        const auto base = db.first(u"SELECT * FROM tblCarBase WHERE lCar_id = ?"_s, {carId});
        if (!base)
            continue;
        QVariantList values;
        for (const QString& column : BaseTuneColumns()) {
            const QVariant v = base->value(column);
            values << (v.isNull() ? u""_s : v.toString());
        }
        values << carId;
        db.exec(update, values);

        double sum = 0.0;
        for (const QString& column : nozzleOrder) {
            const QVariant v = car.has(column) ? car.value(column) : QVariant();
            if (const auto n =
                    NumberStrict((v.isNull() ? QString() : v.toString()) + QLatin1Char(' ')))
                sum += *n;
        }
        if (sum != 0.0)
            continue;
        const QVariant areaText = base->value(u"sNozzleArea"_s);
        const auto area = NumberStrict(areaText.isNull() ? QString() : areaText.toString());
        if (!area)
            continue;
        if (const auto diameter = NozzleDiameter(*area))
            db.exec(u"UPDATE tblCars SET sBlowerNozzle1_val = ? WHERE lCar_id = ?"_s,
                    {NumberPlain(*diameter), carId});
    }
}

void Step7(Database& db)
{
    for (const CatalogueRow& row : kIntervalRows)
        InsertCatalogueRow(db, row);

    const QStringList intervals{u"i60to330Foot_et"_s, u"i330to660Foot_et"_s, u"i660to1000Foot_et"_s,
                                u"i1000to1320Foot_et"_s};
    for (const QString& table : {kRuns, kCarSetup})
        for (const QString& column : intervals)
            AddColumn(db, table, column, ColumnKind::Number);

    for (int i = 1; i <= 4; ++i)
        db.exec(u"UPDATE tblThrottleStopView SET lOrder = ? WHERE sColumnHeader = ?"_s,
                {40 + 2 * i, u"Throttle Stop %1"_s.arg(i)});

    // Interval rows per layout; 0 means the view does not show that interval.
    const struct {
        const char* table;
        int orders[4];
    } intervalLayouts[] = {{"tblThrottleStopView", {152, 154, 156, 158}},
                           {"tblProView", {142, 144, 146, 148}},
                           {"tbl18MileView", {122, 124, 0, 0}},
                           {"tbl14MileView", {152, 154, 156, 158}}};
    for (const auto& layout : intervalLayouts)
        for (int i = 0; i < 4; ++i)
            if (layout.orders[i] > 0)
                InsertLayoutRow(db, QString::fromLatin1(layout.table), kIntervalRows[i],
                                layout.orders[i]);

    for (const CatalogueRow& row : kCustomRows)
        InsertCatalogueRow(db, row);
    for (const QString& table : {kRuns, kCarSetup, kCars})
        for (const QString& column : CustomColumns())
            AddColumn(db, table, column, ColumnKind::Text);
    auto customLayout = [&db](const char* table) {
        for (int i = 0; i < 6; ++i)
            InsertLayoutRow(db, QString::fromLatin1(table), kCustomRows[i], 911 + i);
    };
    customLayout("tbl14MileView");
    customLayout("tbl18MileView");
    customLayout("tblProView");

    db.exec(
        u"UPDATE tblProView SET lOrder = 35 WHERE sColumnHeader = 'Full Run' AND lLVC_id = 73"_s);
    db.exec(u"UPDATE tblListViewColumns SET lOrder = 65, bVisible_fl = -1 "
            "WHERE sColumnHeader = 'Full Run' AND lLVC_id = 73"_s);
    customLayout("tblThrottleStopView");

    db.exec(u"CREATE TABLE tblMaintenance (lMaintenance_id %1)"_s.arg(
        SqlColumnType(ColumnKind::Counter)));
    const QString maintenance = u"tblMaintenance"_s;
    AddColumn(db, maintenance, u"lCar_id"_s, ColumnKind::Number);
    AddColumn(db, maintenance, u"bCompleted"_s, ColumnKind::YesNo);
    AddColumn(db, maintenance, u"iScheduledRuns"_s, ColumnKind::Number);
    AddColumn(db, maintenance, u"iRunsMade"_s, ColumnKind::Number);
    AddColumn(db, maintenance, u"dtMaintenance_dt"_s, ColumnKind::DateTime);
    AddColumn(db, maintenance, u"sMaintenanceNotes_tx"_s, ColumnKind::Memo);
    const struct {
        int key;
        bool completed;
        int runsMade;
        const char* date;
        const char* notes;
    } examples[] = {{1, false, 21, nullptr, "Example Upcoming or Due Maintenance A"},
                    {2, false, 20, nullptr, "Example Upcoming or Due Maintenance B"},
                    {3, false, 18, nullptr, "Example Upcoming or Due Maintenance C"},
                    {4, false, 0, nullptr, "Example Future Maintenance"},
                    {5, true, 19, "2003-07-04", "Example Completed Maintenance"}};
    for (const auto& item : examples)
        db.exec(u"INSERT OR IGNORE INTO tblMaintenance (lMaintenance_id, lCar_id, "
                "bCompleted, iScheduledRuns, iRunsMade, dtMaintenance_dt, "
                "sMaintenanceNotes_tx) VALUES (?, 1, ?, 20, ?, ?, ?)"_s,
                {item.key, SqlYesNo(item.completed), item.runsMade,
                 item.date ? QVariant(QString::fromLatin1(item.date)) : NullValue(),
                 QString::fromLatin1(item.notes)});

    for (const QString& column : BaseTuneColumns())
        AddColumn(db, kCars, column, ColumnKind::Text);
    MoveBaseTuneUp(db);
    db.exec(u"DROP TABLE tblCarBase"_s);
    for (const QString& table : {kRuns, kCarSetup})
        for (const QString& column : BaseTuneColumns())
            AddColumn(db, table, column, ColumnKind::Text);
    AddColumn(db, kCarSetup, u"bEighthNotQuarter"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCarSetup SET bEighthNotQuarter = 0"_s);
}

// ---- Step 8: column-visibility repair, at every start

int Step8(Database& db)
{
    const auto row = db.first(u"SELECT bVisible_fl FROM tblListViewColumns "
                              "WHERE sFieldName = 'sEngine_desc' ORDER BY lLVC_id"_s);
    if (!row)
        return 0;
    const QVariant visible = row->value(0);
    if (visible.isNull() || ReadYesNo(visible))
        return 0;
    return db.exec(
        u"UPDATE tblListViewColumns SET bVisible_fl = -1 WHERE sFieldName <> 'lRun_id'"_s);
}

} // namespace

std::optional<double> NozzleDiameter(double area)
{
    // Only a real area can have a diameter; the square root of a negative
    // one is no number.
    if (!std::isfinite(area) || area <= 0.0)
        return std::nullopt;
    const double d = 2.0 * std::sqrt(area / 3.14159265358979);
    return std::floor(d * 1000.0 + 0.5) / 1000.0;
}

void DatabaseBackup(Database& db, const QString& path)
{
    const QString part = path + u".part"_s;
    QFile::remove(part);
    db.exec(u"VACUUM INTO ?"_s, {part});
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        QFile::remove(part);
        throw DataError(kErrCantOpen, kDataSource,
                        u"The copy '%1' could not be kept: %2"_s.arg(
                            path, QString::fromStdString(error.message())));
    }
}

UpgradeResult SchemaUpgrade(Database& db, const QString& backupPath)
{
    UpgradeResult result;
    auto step = [&](int number, const std::function<bool(Database&)>& needed,
                    const std::function<void(Database&)>& run) {
        if (!needed(db))
            return;
        if (!backupPath.isEmpty() && !result.backedUp) {
            DatabaseBackup(db, backupPath);
            result.backedUp = true;
        }
        Transaction tx(db);
        run(db);
        tx.commit();
        result.stepsActed << number;
    };
    auto repair = [&](int number, const std::function<int(Database&)>& run) {
        Transaction tx(db);
        const int changed = run(db);
        tx.commit();
        if (changed > 0)
            result.stepsActed << number;
    };

    step(1, Step1Needed, Step1);
    step(2, Step2Needed, Step2);
    step(3, Step3Needed, Step3);
    repair(4, Step4);
    step(5, Step5Needed, Step5);
    step(6, Step6Needed, Step6);
    step(7, Step7Needed, Step7);
    repair(8, Step8);
    return result;
}
