/*
 * Reads, lists and changes the setup runs in tblCarSetup, where a car, a category and a distance
 * together name one list. DASetupRows and TSSetupRows get their statement through Query and turn
 * each column into a StoredValue. SetupGridsRead fills both grids in one snapshot: it reads the
 * setup runs first, and the keys it gathers from them are what AvailableRunsQuery leaves out.
 * SetupRunAdd and SetupRunRemove each change one list in a transaction of their own.
 */
#include "data/CarSetup.h"

#include "calc/NumberText.h"
#include "data/RunGrid.h"
#include "data/Schema.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Without an order SQLite may return rows as its plan likes; the stored order
// is the order of the rows' ids.
SetupQuery Query(const QString& columns, const QString& category, const QString& analysisOrder,
                 qint64 carId, bool eighthMile, SetupOrder order)
{
    // Only column names go into the SQL text; the car, category and distance are bound. The rowid
    // after the analysis column settles ties, so rows with equal values keep their stored order.
    return {u"SELECT %1 FROM tblCarSetup WHERE lCar_id = ? AND sSetup_cat = ? "
            "AND bEighthNotQuarter = ? ORDER BY %2"_s.arg(
                columns, order == SetupOrder::Stored ? u"rowid"_s : analysisOrder + u", rowid"_s),
            {carId, category, SqlYesNo(eighthMile)}};
}

QString SelectList(const QStringList& selectList)
{
    QStringList list;
    // NULL holds the place of an empty name, so that positions in the row read still match
    // positions in the list.
    for (const QString& name : selectList)
        list << (name.isEmpty() ? u"NULL"_s : name);
    return list.join(u", "_s);
}

} // namespace

const QString kSetupCategoryDA = u"DA"_s;
const QString kSetupCategoryTS = u"TS"_s;

StoredValue StoredValueOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // An infinity or NaN gives the same empty value as Null, so no calculation is handed one
        // as a number.
        if (!std::isfinite(number))
            return {};
        return {NumberPlain(number), number};
    }
    default: {
        // A text column, or junk in a number column: the text as it stands.
        const QString text = value.toString();
        // The text is kept whether or not it reads as a number: "12.5" gets a number beside it,
        // "12 lb" stays text alone.
        return {text, NumberStrict(text)};
    }
    }
}

SetupQuery DASetupQuery(qint64 carId, bool eighthMile, SetupOrder order)
{
    // DASetupRows reads these columns by position, 0 to 2, so their order here must match the
    // order it fills the row in.
    return Query(u"iDensityAlt_val, i14Mile_et, i18Mile_et"_s, kSetupCategoryDA,
                 u"iDensityAlt_val"_s, carId, eighthMile, order);
}

SetupQuery TSSetupQuery(qint64 carId, bool eighthMile, SetupOrder order)
{
    // As for DA, the order is fixed by TSSetupRows, which reads positions 0 to 3; the throttle
    // stop comes last.
    return Query(u"iCorrFactor_val, i14Mile_et, i18Mile_et, sThrottleStop2_val"_s, kSetupCategoryTS,
                 u"iCorrFactor_val"_s, carId, eighthMile, order);
}

std::vector<DASetupRow> DASetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order)
{
    const SetupQuery q = DASetupQuery(carId, eighthMile, order);
    std::vector<DASetupRow> rows;
    db.forEach(q.sql, q.params, [&rows](const Record& r) {
        rows.push_back(
            {StoredValueOf(r.value(0)), StoredValueOf(r.value(1)), StoredValueOf(r.value(2))});
    });
    return rows;
}

std::vector<TSSetupRow> TSSetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order)
{
    const SetupQuery q = TSSetupQuery(carId, eighthMile, order);
    std::vector<TSSetupRow> rows;
    db.forEach(q.sql, q.params, [&rows](const Record& r) {
        rows.push_back({StoredValueOf(r.value(0)), StoredValueOf(r.value(1)),
                        StoredValueOf(r.value(2)), StoredValueOf(r.value(3))});
    });
    return rows;
}

int SetupRunLimit(const QString& category)
{
    return category == kSetupCategoryTS ? 2 : 3;
}

const std::vector<qint64>& SetupGridColumnIds(bool eighthMile)
{
    // Date, time, run number, event, result, the distance's ET, then the air.
    static const std::vector<qint64> quarter{67, 70, 71, 83, 84, 181, 190, 195, 196, 197};
    // The two lists differ only in their seventh id: 190 for the quarter mile, 187 for the eighth.
    // Both are static, so the reference returned stays valid.
    static const std::vector<qint64> eighth{67, 70, 71, 83, 84, 181, 187, 195, 196, 197};
    return eighthMile ? eighth : quarter;
}

QList<GridColumn> SetupGridColumns(const ColumnCatalogue& catalogue, bool eighthMile)
{
    // The distance's ids as a layout in the catalogue's order.
    const std::vector<qint64>& ids = SetupGridColumnIds(eighthMile);
    const QSet<qint64> wanted(ids.cbegin(), ids.cend());
    std::vector<qint64> layout;
    // Walking the catalogue rather than ids gives the layout the catalogue's order, and an id
    // without a row drops out by itself.
    for (const CatalogueRow& row : catalogue.rows())
        if (wanted.contains(row.id))
            layout.push_back(row.id);
    return RunGridColumns(catalogue, layout, false);
}

SetupQuery SetupRunsQuery(const QStringList& selectList, qint64 carId, const QString& category,
                          bool eighthMile)
{
    // The WHERE clause fixes sSetup_cat to one value, so the date, the time and then the rowid
    // decide the order.
    return {u"SELECT %1 FROM tblCarSetup WHERE lCar_id = ? AND sSetup_cat = ? "
            "AND bEighthNotQuarter = ? ORDER BY sSetup_cat, dtRun_dt, dtRun_tm, rowid"_s.arg(
                SelectList(selectList)),
            {carId, category, SqlYesNo(eighthMile)}};
}

SetupQuery AvailableRunsQuery(const QStringList& selectList, qint64 carId, bool eighthMile,
                              const QList<qint64>& setupRunIds)
{
    SetupQuery q;
    q.sql =
        u"SELECT %1 FROM tblRuns WHERE lCar_id = ? AND lRun_id <> 0"_s.arg(SelectList(selectList));
    q.params << carId;
    if (!setupRunIds.isEmpty()) {
        QStringList marks;
        // Each id adds one placeholder and one value, in step, after the car's: ids 5 and 9 give
        // "NOT IN (?, ?)" with the values carId, 5, 9.
        for (const qint64 id : setupRunIds) {
            marks << u"?"_s;
            q.params << id;
        }
        q.sql += u" AND lRun_id NOT IN (%1)"_s.arg(marks.join(u", "_s));
    }
    // A Null ET makes the comparison Null, which WHERE does not accept, so a run without a time
    // drops out as one with 0 does.
    q.sql += eighthMile ? u" AND i18Mile_et > 0"_s : u" AND i14Mile_et > 0"_s;
    q.sql += u" ORDER BY dtRun_dt, dtRun_tm, lRun_id"_s;
    return q;
}

SetupGrids SetupGridsRead(Database& db, qint64 carId, const QString& category, bool eighthMile)
{
    SetupGrids grids;
    // Held until the function returns, so the catalogue and both lists show one state of the
    // database. Without it, a run added or removed between the two reads could appear in both
    // grids or in neither.
    const ReadSnapshot snapshot(db);
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(db);
    grids.columns = SetupGridColumns(catalogue, eighthMile);
    const RunRowBuilder builder(db, catalogue, grids.columns);
    builder.shape(grids.columns);
    grids.lookupProblems = builder.problems();
    grids.missingFields = builder.missingFields();
    // One select list serves both statements, because tblCarSetup holds the run columns under the
    // same names as tblRuns.
    const QStringList selectList = builder.selectList();
    const auto columnCount = static_cast<int>(grids.columns.size());

    // The setup runs first: the other grid leaves them out.
    grids.setupRuns = GridTable(columnCount);
    const SetupQuery setup = SetupRunsQuery(selectList, carId, category, eighthMile);
    db.forEachRow(setup.sql, setup.params, [&](const RowView& r) {
        // Position 0 is the hidden key column lRun_id. A key that cannot be read goes in as 0, so
        // that the ids stay in step with the grid's rows.
        grids.setupRunIds << ReadKey(r.value(0)).value_or(0);
        builder.append(grids.setupRuns, r);
    });

    grids.availableRuns = GridTable(columnCount);
    const SetupQuery available =
        AvailableRunsQuery(selectList, carId, eighthMile, grids.setupRunIds);
    db.forEachRow(available.sql, available.params,
                  [&](const RowView& r) { builder.append(grids.availableRuns, r); });
    return grids;
}

// The values are bound in the order of the placeholders: the first two become the copy's category
// and distance, the third picks the run, and the last three look for a copy already in that list.
// Testing and copying in one statement leaves no gap between them for a second copy to slip in.
bool SetupRunAdd(Database& db, qint64 runId, const QString& category, bool eighthMile)
{
    Transaction tx(db);
    // Every column by name: SQLite would match the two tables by position.
    const QString columns = SqlColumnList(RunColumns());
    // The copy takes its category and distance in the same statement, so no
    // row is ever without them.
    const int added =
        db.exec(u"INSERT INTO tblCarSetup (%1, sSetup_cat, bEighthNotQuarter) "
                "SELECT %1, ?, ? FROM tblRuns WHERE lRun_id = ? AND NOT EXISTS "
                "(SELECT 1 FROM tblCarSetup WHERE lRun_id = ? AND sSetup_cat = ? "
                "AND bEighthNotQuarter = ?)"_s.arg(columns),
                {category, SqlYesNo(eighthMile), runId, runId, category, SqlYesNo(eighthMile)});
    tx.commit();
    return added > 0;
}

int SetupRunRemove(Database& db, qint64 carId, qint64 runId, const QString& category,
                   bool eighthMile)
{
    Transaction tx(db);
    const int removed = db.exec(u"DELETE FROM tblCarSetup WHERE lCar_id = ? AND lRun_id = ? "
                                "AND sSetup_cat = ? AND bEighthNotQuarter = ?"_s,
                                {carId, runId, category, SqlYesNo(eighthMile)});
    tx.commit();
    // 0 when the run was not in the list, which is no error.
    return removed;
}
