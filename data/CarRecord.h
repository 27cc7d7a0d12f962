#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// The car record as the car window keeps it. Reading a whole car is CarRead
// (data/RecordRead.h); these write it. Each write is one transaction and
// throws DataError when the database refuses, with nothing changed.

// What the car window writes: each value as it is stored, Null for an empty
// box. The car's tune-up columns, its carburetion and fuel (but on adding),
// and its default flag are other windows' to write.
struct CarValues {
    QVariant name;             // sCar_nm
    QVariant number;           // sCar_num
    QVariant weight;           // iCarWeight_val: Null or a whole number (CarWeightRead)
    QVariant notes;            // sCarNotes_tx
    bool carryForward = false; // lCarryForward_info
};

// The weight to store from what the weight box holds: Null for an empty box
// (blanks alone included), the number for a whole number from -32768 to
// 32767 (blanks around allowed), none for anything else.
std::optional<QVariant> CarWeightRead(QStringView text);

// Adds a car with carburetion "CARB" and fuel "GAS"; returns its key.
qint64 CarAdd(Database& db, const CarValues& car);

// Writes the values into the car; a car that is no longer there is an
// item-not-found error.
void CarUpdate(Database& db, qint64 carId, const CarValues& car);

qint64 CarCount(Database& db);

// The delete rule: a car may go only while no run and no expense refers to
// it and it is not the last car.
bool CarDeleteAllowed(Database& db, qint64 carId);

// Deletes the car with its runs and expenses; its maintenance items and car
// setups stay. The rule is asked again inside the same transaction: false,
// and nothing deleted, when it no longer allows the delete.
bool CarDelete(Database& db, qint64 carId);
