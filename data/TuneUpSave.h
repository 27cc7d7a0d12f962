#pragma once

#include "calc/tuneup/Nozzles.h"
#include "data/Database.h"

#include <QString>
#include <QVariant>

// The writes of a car's tune-up: the tune-up window's two saves (its new
// tune-up into the car or into one run) and the base tune-up editor's.
// Each is one transaction with every value bound; a failure of the database
// throws DataError with nothing changed.

// The new tune-up as the tune-up window holds it, box by box.
struct TuneUpTexts {
    QString baseADR;         // sBaseADR: txtNewADR
    QString baseJet;         // sBaseJet: txtNewJet
    QString baseJetDiameter; // sBaseJetDiameter: txtPreNewJet
    QString bypassPill;      // sBaseBypassPill: txtFINewPill
    QString boost;           // sBaseBoost: txtFINewBoost
    QString nozzleArea;      // sNozzleArea: txtNewFIArea
    // Every size of the four groups, not just the group shown.
    TuneUp::NozzleSizes nozzles;
};

// Writes the tune-up, the carburetion ("CARB", "PRECCARB", "FI") and the
// fuel ("GAS", "METHANOL", "NITRO") into the car. Every text is stored
// without the blanks around it, an empty one as the empty text, never Null;
// nothing is checked. False, with nothing written, when no car has the id.
bool TuneUpCarSave(Database& db, qint64 carId, const QString& carbType, const QString& fuelType,
                   const TuneUpTexts& tuneUp);

// The same tune-up into one run; a run keeps no carburetion or fuel of its
// own. False, with nothing written, when no run has the id.
bool TuneUpRunSave(Database& db, qint64 runId, const TuneUpTexts& tuneUp);

// The six base values of a car as the base tune-up editor stores them:
// each a text without blanks around it, or Null (TextOrNull).
struct BaseTuneUpValues {
    QVariant baseADR;         // sBaseADR
    QVariant baseJet;         // sBaseJet
    QVariant baseJetDiameter; // sBaseJetDiameter
    QVariant bypassPill;      // sBaseBypassPill
    QVariant boost;           // sBaseBoost
    QVariant nozzleArea;      // sNozzleArea
};

// Writes the six base values into the car, never adding one. False, with
// nothing written, when no car has the id.
bool BaseTuneUpSave(Database& db, qint64 carId, const BaseTuneUpValues& values);
