#pragma once

#include "calc/prediction/PredictionTypes.h"
#include "data/Database.h"

#include <QString>
#include <QVariantList>

#include <vector>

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
