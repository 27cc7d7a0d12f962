#pragma once

#include "calc/prediction/PredictionTypes.h"
#include "data/Database.h"
#include "data/GridTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class ColumnCatalogue;

// The setup runs of a car: copies of chosen runs in tblCarSetup, each with
// its category sSetup_cat ("DA" for the density-altitude dial-in, "TS" for
// the throttle-stop timer) and its distance bEighthNotQuarter (-1 for the
// 1/8 mile, 0 for the 1/4 mile). The prediction window reads them afresh on
// every check and calculation; the car-setup window adds and removes them.

// The order in which setup runs are read.
enum class SetupOrder {
    Stored,   // as they were stored: the checks and the panels' setup boxes
    Analysis, // by DA ("DA") or by correction factor ("TS"): the analyses
};

// A read: the statement and its bound values.
struct SetupQuery {
    QString sql;
    QVariantList params;
};

SetupQuery DASetupQuery(qint64 carId, bool eighthMile, SetupOrder order);
SetupQuery TSSetupQuery(qint64 carId, bool eighthMile, SetupOrder order);

// The car's DA or TS setup runs of one distance, each value as its box shows
// it (Null as the empty text) with its number. Errors are thrown as
// DataError.
std::vector<DASetupRow> DASetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order);
std::vector<TSSetupRow> TSSetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order);

// The value of a column as a box shows it: a number in its plain form, a
// text as stored, Null as the empty text; with its number when the value is
// one or its text reads wholly as one.
StoredValue StoredValueOf(const QVariant& value);

// --- The car-setup window's lists ---------------------------------------------

// The categories a setup run is kept for.
extern const QString kSetupCategoryDA;
extern const QString kSetupCategoryTS;

// How many runs a list holds: 2 for "TS", 3 for any other category. The
// window stops offering runs once its list is full.
int SetupRunLimit(const QString& category);

// The catalogue ids of the columns both grids of the car-setup window show at
// a distance; the grids take them in the catalogue's lOrder.
const std::vector<qint64>& SetupGridColumnIds(bool eighthMile);

// The columns of both grids: the hidden key column lRun_id, then the
// catalogue rows of the distance's ids in ascending lOrder. An id the
// catalogue lacks gives no column.
QList<GridColumn> SetupGridColumns(const ColumnCatalogue& catalogue, bool eighthMile);

// The statements of the two grids, for a select list of RunRowBuilder.
// The car's setup runs of one category and distance, by run date and time.
SetupQuery SetupRunsQuery(const QStringList& selectList, qint64 carId, const QString& category,
                          bool eighthMile);
// The car's runs with a positive ET at the distance (a missing one does not
// count), except the setup runs given, oldest first. An empty list of setup
// runs excludes none.
SetupQuery AvailableRunsQuery(const QStringList& selectList, qint64 carId, bool eighthMile,
                              const QList<qint64>& setupRunIds);

// Both grids of one fill, read in one snapshot: the catalogue and each
// look-up table once for the two.
struct SetupGrids {
    QList<GridColumn> columns;
    GridTable setupRuns;
    GridTable availableRuns;
    // The keys of the setup grid's rows, in their order.
    QList<qint64> setupRunIds;
    // What the catalogue gets wrong, as RunRowBuilder says it; those cells
    // stay empty.
    QStringList lookupProblems;
    QStringList missingFields;
};
SetupGrids SetupGridsRead(Database& db, qint64 carId, const QString& category, bool eighthMile);

// Copies the run, every column of it by name, into the list of its car for
// the category and distance, in one transaction. False when nothing was
// copied: no run has the key, or the run is in that list already.
bool SetupRunAdd(Database& db, qint64 runId, const QString& category, bool eighthMile);

// Takes the run out of the car's list for the category and distance, in one
// transaction; its copies in other lists stay. Returns the rows removed.
int SetupRunRemove(Database& db, qint64 carId, qint64 runId, const QString& category,
                   bool eighthMile);
