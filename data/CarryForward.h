#pragma once

#include "data/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// The car keeps the tune-up of its latest run: its notes, setup values and
// custom fields. A new run of the car starts from them, and a saved run
// writes them back. A car column feeds the run column of the same name, but
// for the notes: the car's sCarNotes_tx is the run's sRunNotes_tx.

// The car columns a saved run writes back, in seven groups of one statement
// each: the notes; the engine; the carburetion and fuel injection; the
// drive train; the chassis; the launch with the throttle stops; the custom
// fields. Never the base tune-up, the nozzles, the codes, the car's name,
// number, weight or flags: those are the car and tune-up windows'.
const std::array<QStringList, 7>& CarryBackGroups();

// The car's setup columns that fill a new run: the setup groups without the
// throttle stops, which each run sets afresh.
const QStringList& CarryForwardSetupColumns();

// The run column fed by a car column.
QString CarryRunColumn(const QString& carColumn);

// Writes a run's tune-up back to its car: every column of the seven groups
// gets its text from carValues (by car column), without the blanks around
// it, the empty text for none, never Null. A note kept as the file held it
// (TextBytes) goes on byte for byte. A car that is gone changes nothing and
// is no failure. Throws DataError, with nothing written.
void CarryBackWrite(Database& db, qint64 carId, const QHash<QString, QVariant>& carValues);
