/*
 * Keeps the cars' maintenance items in tblMaintenance: lists, reads, writes, counts and deletes
 * them, and tells how near to due an item is. The nearness rule is written twice, as SQL in
 * StatusClause and as C++ in MaintenanceClassify, and the two must change together. Both reads
 * join tblCars and pass through ItemOf, while add and update bind their values in the one order
 * that MaintenanceParams fixes. No rows are kept between calls.
 */
#include "data/MaintenanceRecord.h"

#include "data/RecordEdit.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Counts left empty by another program read as 0, in the statements as in
// the classifier, so both always agree.
const QString kScheduled = u"COALESCE(tblMaintenance.iScheduledRuns, 0)"_s;
const QString kMade = u"COALESCE(tblMaintenance.iRunsMade, 0)"_s;

QString StatusClause(MaintenanceStatus status)
{
    switch (status) {
    // The test of MaintenanceClassify solved for the runs made. With 20 scheduled the margin is 29
    // / 10 = 2.9, so the clause asks for at least 17.1: 18 made passes, 17 does not. There is no
    // upper end, so due and past due items pass too.
    case MaintenanceStatus::Upcoming:
        return u"(tblMaintenance.bCompleted = 0) AND (%1 >= %2 - ((%2 + 9) / 10.0))"_s.arg(
            kMade, kScheduled);
    case MaintenanceStatus::Critical:
        return u"(tblMaintenance.bCompleted = 0) AND (%1 >= %2)"_s.arg(kMade, kScheduled);
    // An empty clause stands for no condition; the caller has to leave it out of the WHERE.
    case MaintenanceStatus::All:
        break;
    }
    return QString();
}

// Reads by column name, so the order of a SELECT is free, but each statement passed through here
// has to yield all these names. A NULL count becomes 0, as with the COALESCE above.
MaintenanceRow ItemOf(const Record& r)
{
    MaintenanceRow row;
    row.id = r.key(u"lMaintenance_id"_s);
    row.carId = r.key(u"lCar_id"_s);
    row.carName = r.text(u"sCar_nm"_s);
    row.completed = r.yesNo(u"bCompleted"_s);
    row.scheduled = std::llround(r.number(u"iScheduledRuns"_s).value_or(0));
    row.made = std::llround(r.number(u"iRunsMade"_s).value_or(0));
    row.date = r.date(u"dtMaintenance_dt"_s);
    row.notes = r.text(u"sMaintenanceNotes_tx"_s);
    row.storedNotes = r.stored(u"sMaintenanceNotes_tx"_s);
    return row;
}

// The outer join keeps an item whose car has no row any more.
const QString kSelectItems =
    u"SELECT tblMaintenance.lMaintenance_id, tblMaintenance.lCar_id, tblCars.sCar_nm, "
    u"tblMaintenance.bCompleted, "
    "tblMaintenance.iScheduledRuns, tblMaintenance.iRunsMade, tblMaintenance.dtMaintenance_dt, "
    "tblMaintenance.sMaintenanceNotes_tx FROM tblMaintenance LEFT OUTER JOIN tblCars "
    "ON tblCars.lCar_id = tblMaintenance.lCar_id"_s;

// The order is shared by the INSERT's column list, the UPDATE's SET list and the index 3 used in
// MaintenanceUpdate.
QVariantList MaintenanceParams(const MaintenanceValues& item)
{
    return {item.carId, SqlYesNo(item.completed), item.scheduled, item.made, item.date, item.notes};
}

} // namespace

MaintenanceLevel MaintenanceClassify(bool completed, qint64 scheduled, qint64 made)
{
    if (completed)
        return MaintenanceLevel::Completed;
    const qint64 remaining = scheduled - made;
    if (remaining <= 0)
        return MaintenanceLevel::Critical;
    // With 20 scheduled the limit is 2.9: 17 made leaves 3 and stays Open, 18 made leaves 2 and is
    // Upcoming. With 1 scheduled the limit is 1.0, so the item is Upcoming from the start.
    if (static_cast<double>(remaining) <= (static_cast<double>(scheduled) + 9.0) / 10.0)
        return MaintenanceLevel::Upcoming;
    return MaintenanceLevel::Open;
}

QString MaintenanceRemainingText(bool completed, qint64 scheduled, qint64 made)
{
    if (completed)
        return u" "_s;
    const qint64 remaining = scheduled - made;
    if (remaining == 0)
        return u"(due NOW) 0"_s;
    if (remaining < 0)
        return u"(PAST DUE) "_s + QString::number(remaining);
    return QString::number(remaining);
}

std::vector<MaintenanceRow> MaintenanceRowsRead(Database& db, const MaintenanceFilter& filter)
{
    // A clause with a ? and its parameter are appended together, since binding goes by position.
    QStringList clauses;
    QVariantList params;
    if (filter.from) {
        clauses << u"tblMaintenance.dtMaintenance_dt >= ?"_s;
        params << *filter.from;
    }
    if (filter.to) {
        clauses << u"tblMaintenance.dtMaintenance_dt <= ?"_s;
        params << *filter.to;
    }
    if (filter.carId != 0) {
        clauses << u"tblMaintenance.lCar_id = ?"_s;
        params << filter.carId;
    }
    // Holds no ?, so it adds no parameter.
    if (const QString status = StatusClause(filter.status); !status.isEmpty())
        clauses << status;
    QString sql = kSelectItems;
    if (!clauses.isEmpty())
        sql += u" WHERE "_s + clauses.join(u" AND "_s);
    // Yes is stored as -1, so DESC puts the open items, at 0, first. The key comes last to settle
    // ties.
    sql += u" ORDER BY tblMaintenance.bCompleted DESC, tblMaintenance.dtMaintenance_dt DESC, "
           "(%1 - %2), tblMaintenance.lMaintenance_id DESC"_s.arg(kScheduled, kMade);
    std::vector<MaintenanceRow> rows;
    db.forEach(sql, params, [&](const Record& r) { rows.push_back(ItemOf(r)); });
    return rows;
}

std::optional<MaintenanceRow> MaintenanceRead(Database& db, qint64 id)
{
    const std::optional<Record> r = db.first(
        u"SELECT tblMaintenance.*, tblCars.sCar_nm FROM tblMaintenance LEFT OUTER JOIN tblCars "
        "ON tblCars.lCar_id = tblMaintenance.lCar_id WHERE tblMaintenance.lMaintenance_id = ?"_s,
        {id});
    if (!r)
        return std::nullopt;
    return ItemOf(*r);
}

qint64 MaintenanceAdd(Database& db, const MaintenanceValues& item)
{
    Transaction work(db);
    const qint64 key =
        db.insert(u"INSERT INTO tblMaintenance (lCar_id, bCompleted, iScheduledRuns, iRunsMade, "
                  "dtMaintenance_dt, sMaintenanceNotes_tx) VALUES (?, ?, ?, ?, ?, ?)"_s,
                  MaintenanceParams(item));
    work.commit();
    return key;
}

void MaintenanceUpdate(Database& db, qint64 id, const MaintenanceValues& item)
{
    QVariantList params = MaintenanceParams(item);
    // Example: the window read 4, a run counted since made it 5, and the user left 4 alone. Null
    // is bound and 5 stays; a typed 6 would be written.
    if (item.madeShown && *item.madeShown == item.made)
        params[3] = NullValue(); // COALESCE keeps the stored count
    RecordUpdate(db,
                 u"UPDATE tblMaintenance SET lCar_id = ?, bCompleted = ?, iScheduledRuns = ?, "
                 "iRunsMade = COALESCE(?, iRunsMade), dtMaintenance_dt = ?, "
                 "sMaintenanceNotes_tx = ? WHERE lMaintenance_id = ?"_s,
                 params, u"maintenance item"_s, id);
}

qint64 MaintenanceCount(Database& db)
{
    return db.scalar(u"SELECT COUNT(lMaintenance_id) FROM tblMaintenance"_s).toLongLong();
}

bool MaintenanceDeleteAllowed(Database& db)
{
    // Counts the items of all cars together, not those of one car.
    return MaintenanceCount(db) != 1;
}

bool MaintenanceDelete(Database& db, qint64 id)
{
    Transaction work(db);
    // Asked inside the transaction, so the count and the delete belong to one unit of work; a
    // refusal leaves before the commit.
    if (!MaintenanceDeleteAllowed(db))
        return false;
    db.exec(u"DELETE FROM tblMaintenance WHERE lMaintenance_id = ?"_s, {id});
    work.commit();
    return true;
}

void MaintenanceRunCount(Database& db, qint64 carId)
{
    Transaction work(db);
    // Without COALESCE an empty count would stay NULL, since NULL + 1 is NULL.
    db.exec(u"UPDATE tblMaintenance SET iRunsMade = (COALESCE(iRunsMade, 0) + 1) "
            "WHERE bCompleted = 0 AND lCar_id = ?"_s,
            {carId});
    work.commit();
}

bool MaintenanceUpcomingExists(Database& db, qint64 carId)
{
    // Selects the constant 1, so a valid result means a row was found, whatever its columns hold.
    return db
        .scalar(u"SELECT 1 FROM tblMaintenance WHERE tblMaintenance.lCar_id = ? AND "_s +
                    StatusClause(MaintenanceStatus::Upcoming),
                {carId})
        .isValid();
}
