#include "data/SchemaUpgrade.h"

#include "calc/NumberText.h"
#include "data/ColumnCatalogue.h"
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

// A catalogue row a step adds: shown, and no look-up.
CatalogueRow Shown(qint64 id, qint32 order, const QString& view, const QString& field,
                   const QString& header, const QString& format, const QString& type,
                   const QString& alignment, int width)
{
    CatalogueRow row;
    row.id = id;
    row.order = order;
    row.viewId = view;
    row.fieldName = field;
    row.header = header;
    row.displayFormat = format;
    row.dataType = type;
    row.alignment = alignment;
    row.width = width;
    row.visible = true;
    return row;
}

CatalogueRow CarSetupRow()
{
    // No display format: Null.
    return Shown(8675309, 0, u"ID_CarSetup"_s, u"sSetup_cat"_s, u"Type"_s, QString(), u"Text"_s,
                 u"L"_s, 500);
}

const std::vector<CatalogueRow>& IntervalRows()
{
    static const std::vector<CatalogueRow> rows{
        Shown(201, 1246, u"ID_Runs"_s, u"i60to330Foot_et"_s, u"60-330' et"_s, u"###,##0.000"_s,
              u"Number"_s, u"R"_s, 500),
        Shown(202, 1247, u"ID_Runs"_s, u"i330to660Foot_et"_s, u"330-660' et"_s, u"###,##0.000"_s,
              u"Number"_s, u"R"_s, 575),
        Shown(203, 1248, u"ID_Runs"_s, u"i660to1000Foot_et"_s, u"660-1000' et"_s, u"###,##0.000"_s,
              u"Number"_s, u"R"_s, 650),
        Shown(204, 1249, u"ID_Runs"_s, u"i1000to1320Foot_et"_s, u"1000-1320' et"_s,
              u"###,##0.000"_s, u"Number"_s, u"R"_s, 700),
    };
    return rows;
}

const std::vector<CatalogueRow>& CustomRows()
{
    static const std::vector<CatalogueRow> rows = [] {
        std::vector<CatalogueRow> list;
        // The empty display format is stored as such, not as Null.
        for (int i = 1; i <= 6; ++i)
            list.push_back(Shown(210 + i, 1300 + i, u"ID_Runs"_s, u"Custom%1"_s.arg(i),
                                 u"Custom%1"_s.arg(i), u""_s, u"Text"_s, u"L"_s, 1500));
        return list;
    }();
    return rows;
}

void InsertLayoutRow(Database& db, const QString& table, const CatalogueRow& row, int order)
{
    db.exec(u"INSERT OR IGNORE INTO %1 (lLVC_id, lOrder, sView_id, sColumnHeader, "
            "bVisible_fl) VALUES (?, ?, 'ID_Runs', ?, -1)"_s.arg(SqlName(table)),
            {row.id, order, row.header});
}

// ---- Step 6: car-setup category column in the catalogue

bool Step6Needed(Database& db)
{
    return Count(db, u"SELECT COUNT(lLVC_Id) AS Records FROM tblListViewColumns "
                     "WHERE sView_Id = 'ID_CarSetup'"_s) == 0;
}

void Step6(Database& db)
{
    CatalogueRowAdd(db, CarSetupRow());
}

// ---- Step 7: interval times, custom fields, maintenance, base tune-up

bool Step7Needed(Database& db)
{
    return IntervalRows(db) == 0;
}

void MoveBaseTuneUp(Database& db)
{
    // All cars, with the nozzle sizes they have, as they were before any of
    // them changes.
    const QStringList carColumns = db.columns(kCars);
    QStringList read{u"lCar_id"_s};
    for (const QString& column : NozzleColumns())
        if (carColumns.contains(column, Qt::CaseInsensitive))
            read << column;
    const RecordSet cars =
        db.query(u"SELECT %1 FROM tblCars ORDER BY sCar_nm"_s.arg(SqlColumnList(read)));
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
        const auto base = db.first(
            u"SELECT %1 FROM tblCarBase WHERE lCar_id = ?"_s.arg(SqlColumnList(BaseTuneColumns())),
            {carId});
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
    for (const CatalogueRow& row : IntervalRows())
        CatalogueRowAdd(db, row);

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
                InsertLayoutRow(db, QString::fromLatin1(layout.table),
                                IntervalRows()[static_cast<size_t>(i)], layout.orders[i]);

    for (const CatalogueRow& row : CustomRows())
        CatalogueRowAdd(db, row);
    for (const QString& table : {kRuns, kCarSetup, kCars})
        for (const QString& column : CustomColumns())
            AddColumn(db, table, column, ColumnKind::Text);
    auto customLayout = [&db](const char* table) {
        for (int i = 0; i < 6; ++i)
            InsertLayoutRow(db, QString::fromLatin1(table), CustomRows()[static_cast<size_t>(i)],
                            911 + i);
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
