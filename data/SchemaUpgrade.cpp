#include "data/SchemaUpgrade.h"

#include "calc/NumberText.h"
#include "data/ColumnCatalogue.h"
#include "data/DatabaseFile.h"
#include "data/Lookup.h"
#include "data/Schema.h"

#include <QDir>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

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

// ---- Car-setup table and car columns (step 1)

bool CarSetupTableMissing(Database& db)
{
    return !TableExists(db, kCarSetup);
}

void CarSetupTableAdd(Database& db)
{
    AddColumn(db, kRunsTable, u"sBlowerNozzle7_val"_s, ColumnKind::Text);
    AddColumn(db, kRunsTable, u"sBlowerNozzle8_val"_s, ColumnKind::Text);

    // An empty copy of tblRuns' columns, as the engine reports them; the
    // copies of runs have no key of their own, since one run may be copied
    // once per category and distance.
    QStringList columns;
    for (const ColumnInfo& column : db.columnInfo(kRunsTable))
        columns << (SqlName(column.name) + u' ' + ColumnDeclaration(column, false)).trimmed();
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

// ---- Holding table for the base tune-up (step 2)

bool BaseTuneHoldingMissing(Database& db)
{
    return !TableExists(db, kCarBase) && IntervalRows(db) == 0;
}

void BaseTuneHoldingAdd(Database& db)
{
    QStringList columns{u"lCar_id INTEGER"_s};
    for (const QString& column : BaseTuneColumns())
        columns << SqlName(column) + QLatin1Char(' ') + SqlColumnType(ColumnKind::Text);
    db.exec(u"CREATE TABLE tblCarBase (%1)"_s.arg(columns.join(u", "_s)));
    db.exec(u"INSERT INTO tblCarBase (lCar_id) SELECT lCar_id FROM tblCars"_s);
}

// ---- Throttle-stop layout renumbering (step 3)

bool ThrottleStopLayoutOld(Database& db)
{
    return Count(db, u"SELECT COUNT(*) AS Records FROM tblThrottleStopView "
                     "WHERE lLVC_id = 181"_s) == 0;
}

// The renumbering: 192 becomes 181, 193 195, 194 196, 195 197, 196 198.
constexpr int kRenumbering[][2] = {{192, 181}, {193, 195}, {194, 196}, {195, 197}, {196, 198}};

bool LayoutKeyTaken(Database& db, int key)
{
    return db.scalar(u"SELECT COUNT(*) FROM tblThrottleStopView WHERE lLVC_id = ?"_s, {key})
               .toInt() > 0;
}

bool ThrottleStopLayoutRenumberPending(Database& db)
{
    if (!ThrottleStopLayoutOld(db))
        return false;
    for (const auto& move : kRenumbering)
        if (LayoutKeyTaken(db, move[0]))
            return true;
    return false;
}

void ThrottleStopLayoutRenumber(Database& db)
{
    // A row moves once its new key is free; 195 and 196 move on before 193
    // and 194 take their places. A row whose new key holds a row that stays
    // (one the user's layout already had there) keeps its own key, and so
    // does every row waiting for that one's key: the clash is skipped, the
    // start goes on, and no row is left on a key of passage.
    std::vector<std::pair<int, int>> pending;
    for (const auto& move : kRenumbering)
        pending.emplace_back(move[0], move[1]);
    for (bool moved = true; moved;) {
        moved = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (!LayoutKeyTaken(db, it->first)) {
                it = pending.erase(it);
            } else if (LayoutKeyTaken(db, it->second)) {
                ++it;
            } else {
                db.exec(u"UPDATE tblThrottleStopView SET lLVC_id = ? WHERE lLVC_id = ?"_s,
                        {it->second, it->first});
                it = pending.erase(it);
                moved = true;
            }
        }
    }
}

// ---- Display-format repair, at every start (step 4)

// The three repairs: the new format and the rows that take it.
const struct {
    const char* format;
    const char* where;
} kFormatRepairs[] = {
    {"###,##0.000", "lLVC_id IN (76,185,187,189,190) AND (sDisplayFormat IS NULL OR "
                    "Trim(sDisplayFormat) = '')"},
    {"###,##0.00", "lLVC_id IN (181,195,196,197,182) AND (sDisplayFormat IS NULL OR "
                   "Trim(sDisplayFormat) = '')"},
    {"###,##0.000", "lLVC_id IN (180,184,186,188,191) AND (sDisplayFormat IS NULL OR "
                    "Trim(sDisplayFormat) = '' OR sDisplayFormat = '###,##0.00')"},
};

bool DisplayFormatsRepairPending(Database& db)
{
    for (const auto& repair : kFormatRepairs)
        if (Count(db, u"SELECT COUNT(*) FROM tblListViewColumns WHERE "_s +
                          QString::fromLatin1(repair.where)) > 0)
            return true;
    return false;
}

int DisplayFormatsRepair(Database& db)
{
    int changed = 0;
    for (const auto& repair : kFormatRepairs)
        changed += db.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = ? WHERE "_s +
                               QString::fromLatin1(repair.where),
                           {QString::fromLatin1(repair.format)});
    return changed;
}

// ---- Default-car flag (step 5)

bool DefaultCarFlagMissing(Database& db)
{
    return !FieldExists(db, kCars, u"bDefault_fl"_s);
}

void DefaultCarFlagAdd(Database& db)
{
    AddColumn(db, kCars, u"bDefault_fl"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCars SET bDefault_fl = 0"_s);
}

// Whether one of the named indexes is missing.
bool IndexesMissing(Database& db, const QStringList& names)
{
    for (const QString& name : names)
        if (!db.scalar(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"_s, {name})
                 .isValid())
            return true;
    return false;
}

// ---- Indexes of the run window's save (step 9)

// The newest run of all, and the next run number of an event and car, each
// read as one row through its index, however long the log.
bool RunSaveIndexesMissing(Database& db)
{
    return IndexesMissing(db, {u"idxRunsDateTime"_s, u"idxRunsEventCar"_s});
}

void RunSaveIndexesAdd(Database& db)
{
    db.exec(u"CREATE INDEX IF NOT EXISTS idxRunsDateTime ON tblRuns (dtRun_dt, dtRun_tm)"_s);
    db.exec(u"CREATE INDEX IF NOT EXISTS idxRunsEventCar ON tblRuns "
            "(lEvent_id, lCar_id, lRun_num)"_s);
}

// ---- Indexes of the expense ledger's order (step 10)

// The ledger lists the expenses by date (the key after it, which every index
// holds), all of them or one car's, read in that order through an index,
// however long the ledger.
bool ExpenseIndexesMissing(Database& db)
{
    return IndexesMissing(db, {u"idxExpensesDate"_s, u"idxExpensesCarDate"_s});
}

void ExpenseIndexesAdd(Database& db)
{
    db.exec(u"CREATE INDEX IF NOT EXISTS idxExpensesDate ON tblExpenses (dtExpense_dt)"_s);
    db.exec(u"CREATE INDEX IF NOT EXISTS idxExpensesCarDate ON tblExpenses "
            "(lCar_id, dtExpense_dt)"_s);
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

// ---- Car-setup category column in the catalogue (step 6)

bool CarSetupCatalogueRowMissing(Database& db)
{
    return Count(db, u"SELECT COUNT(lLVC_Id) AS Records FROM tblListViewColumns "
                     "WHERE sView_Id = 'ID_CarSetup'"_s) == 0;
}

void CarSetupCatalogueRowAdd(Database& db)
{
    CatalogueRowAdd(db, CarSetupRow());
}

// ---- Interval times, custom fields, maintenance, base tune-up (step 7)

bool IntervalsCustomFieldsMaintenanceMissing(Database& db)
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

void IntervalsCustomFieldsMaintenanceAdd(Database& db)
{
    for (const CatalogueRow& row : IntervalRows())
        CatalogueRowAdd(db, row);

    const QStringList intervals{u"i60to330Foot_et"_s, u"i330to660Foot_et"_s, u"i660to1000Foot_et"_s,
                                u"i1000to1320Foot_et"_s};
    for (const QString& table : {kRunsTable, kCarSetup})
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
    for (const QString& table : {kRunsTable, kCarSetup, kCars})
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
    for (const QString& table : {kRunsTable, kCarSetup})
        for (const QString& column : BaseTuneColumns())
            AddColumn(db, table, column, ColumnKind::Text);
    AddColumn(db, kCarSetup, u"bEighthNotQuarter"_s, ColumnKind::YesNo);
    db.exec(u"UPDATE tblCarSetup SET bEighthNotQuarter = 0"_s);
}

// ---- Column-visibility repair, at every start (step 8)

bool ColumnVisibilityRepairPending(Database& db)
{
    const auto row = db.first(u"SELECT bVisible_fl FROM tblListViewColumns "
                              "WHERE sFieldName = 'sEngine_desc' ORDER BY lLVC_id"_s);
    if (!row)
        return false;
    const QVariant visible = row->value(0);
    return !visible.isNull() && !ReadYesNo(visible);
}

int ColumnVisibilityRepair(Database& db)
{
    if (!ColumnVisibilityRepairPending(db))
        return 0;
    return db.exec(
        u"UPDATE tblListViewColumns SET bVisible_fl = -1 WHERE sFieldName <> 'lRun_id'"_s);
}

// ---- Progress of an upgrade, kept in the file

// PRAGMA user_version while an upgrade is under way: set after the copy is
// kept and before the first change, cleared when the last step is done. A
// start that finds it set resumes an upgrade cut short, and the copy it kept
// then is the file as it was before any change: it is not replaced.
constexpr int kUpgradeUnderway = 1;

int UpgradeMark(Database& db)
{
    return db.scalar(u"PRAGMA user_version"_s).toInt();
}

void UpgradeMarkSet(Database& db, int mark)
{
    db.exec(u"PRAGMA user_version = "_s + QString::number(mark));
}

// Whether any step would change the file, asked before the first change.
bool ChangesPending(Database& db)
{
    return CarSetupTableMissing(db) || BaseTuneHoldingMissing(db) ||
           ThrottleStopLayoutRenumberPending(db) || DisplayFormatsRepairPending(db) ||
           DefaultCarFlagMissing(db) || CarSetupCatalogueRowMissing(db) ||
           IntervalsCustomFieldsMaintenanceMissing(db) || ColumnVisibilityRepairPending(db) ||
           RunSaveIndexesMissing(db) || ExpenseIndexesMissing(db);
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
    try {
        DatabaseCopyTo(db, path);
    } catch (const DataError& error) {
        QString text = u"Before changing the database '%1', Tarmigo keeps a copy of it in '%2', "
                       "and that copy could not be made. The database was not changed."_s.arg(
                           QDir::toNativeSeparators(db.path()), QDir::toNativeSeparators(path));
        if (const QString words = EngineProblemWords(error.number()); !words.isEmpty())
            text += u" The reason: "_s + words + u'.';
        throw DataError(error.number(), error.source(), text,
                        error.detail().isEmpty() ? error.description() : error.detail());
    }
}

UpgradeResult SchemaUpgrade(Database& db, const QString& backupPath)
{
    UpgradeResult result;
    result.resumed = UpgradeMark(db) == kUpgradeUnderway;
    // Whether anything will change is known before the first change, so the
    // copy is of the file as it was.
    if (ChangesPending(db)) {
        if (!backupPath.isEmpty() && !result.resumed) {
            // Only a Tarmigo database may take the place of the kept copy.
            TarmigoFileRequire(db.path());
            DatabaseBackup(db, backupPath);
            result.backedUp = true;
        }
        UpgradeMarkSet(db, kUpgradeUnderway);
    }

    auto step = [&](int number, const std::function<bool(Database&)>& needed,
                    const std::function<void(Database&)>& run) {
        if (!needed(db))
            return;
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

    step(1, CarSetupTableMissing, CarSetupTableAdd);
    step(2, BaseTuneHoldingMissing, BaseTuneHoldingAdd);
    step(3, ThrottleStopLayoutRenumberPending, ThrottleStopLayoutRenumber);
    repair(4, DisplayFormatsRepair);
    step(5, DefaultCarFlagMissing, DefaultCarFlagAdd);
    step(6, CarSetupCatalogueRowMissing, CarSetupCatalogueRowAdd);
    step(7, IntervalsCustomFieldsMaintenanceMissing, IntervalsCustomFieldsMaintenanceAdd);
    repair(8, ColumnVisibilityRepair);
    step(9, RunSaveIndexesMissing, RunSaveIndexesAdd);
    step(10, ExpenseIndexesMissing, ExpenseIndexesAdd);
    if (UpgradeMark(db) != 0)
        UpgradeMarkSet(db, 0);
    return result;
}
