#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// Maintenance items: tasks of one car that fall due after a number of runs.
// Each write is one transaction and throws DataError when the database
// refuses, with nothing changed.

// The status filter of the maintenance window, and the status the run
// window asks for after counting a run.
enum class MaintenanceStatus { All = 0, Upcoming = 1, Critical = 2 };

// Where an item stands. Remaining runs = scheduled - made; an open item is
// upcoming when remaining <= (scheduled + 9) / 10 in real division, and
// critical (due or past due, also upcoming) when remaining <= 0.
enum class MaintenanceLevel { Completed, Open, Upcoming, Critical };

MaintenanceLevel MaintenanceClassify(bool completed, qint64 scheduled, qint64 made);

// The remaining-runs cell: one blank for a completed item, else the
// remaining runs, "(due NOW) 0" or "(PAST DUE) -2".
QString MaintenanceRemainingText(bool completed, qint64 scheduled, qint64 made);

// The filters of the window's grid; an absent date, a car 0 and the status
// All filter nothing.
struct MaintenanceFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    qint64 carId = 0;
    MaintenanceStatus status = MaintenanceStatus::All;
};

// One item as the grid lists it.
struct MaintenanceRow {
    qint64 id = 0;
    qint64 carId = 0;
    QString carName; // empty when the car is gone
    bool completed = false;
    qint64 scheduled = 0;
    qint64 made = 0;
    std::optional<QDate> date;
    QString notes;
    QVariant storedNotes; // as the file holds them (Record::stored), to write back
};

// The items the filter lets through, in the window's order: open items
// first, then the latest completion date, the fewest runs remaining and the
// highest key. A date filter compares with the completion date, so it
// lists only items that have one.
std::vector<MaintenanceRow> MaintenanceRowsRead(Database& db, const MaintenanceFilter& filter);

// The stored item; none when it is not there.
std::optional<MaintenanceRow> MaintenanceRead(Database& db, qint64 id);

// What the maintenance window writes: each value as it is stored.
struct MaintenanceValues {
    qint64 carId = 0;
    bool completed = false;
    qint32 scheduled = 0;
    qint32 made = 0;
    QVariant date;  // a QDate or Null
    QVariant notes; // Null for none
    // The stored count the window read with the item. While `made` still
    // equals it the update keeps the count the database has now: a run the
    // run window counted since is not lost. A count the user typed is written.
    std::optional<qint64> madeShown;
};

qint64 MaintenanceAdd(Database& db, const MaintenanceValues& item);
// An item no longer there is an item-not-found error.
void MaintenanceUpdate(Database& db, qint64 id, const MaintenanceValues& item);

qint64 MaintenanceCount(Database& db);
// The delete rule: the only item left stays.
bool MaintenanceDeleteAllowed(Database& db);
// Deletes the item, asking the rule again in the same transaction: false,
// nothing deleted, when it no longer allows the delete.
bool MaintenanceDelete(Database& db, qint64 id);

// What the run window does after saving a new run: one more run made for
// each open item of the car.
void MaintenanceRunCount(Database& db, qint64 carId);
// Whether an open item of the car is upcoming (due and past due included):
// then the run window shows the maintenance window with its alert.
bool MaintenanceUpcomingExists(Database& db, qint64 carId);
