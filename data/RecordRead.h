#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>

// Whole rows of the record tables read by their key. Each names every column
// of its table's list in data/Schema.h (RunColumns(), CarColumns(),
// CarSetupColumns()), so the record holds exactly those, by name; read them
// with Record's typed getters (text, number, yesNo, date, time, key). None
// when no row has the key.

std::optional<Record> RunRead(Database& db, qint64 runId);
std::optional<Record> CarRead(Database& db, qint64 carId);

// A car setup has no key of its own: it is the copy of a run kept for one
// category ("DA" or "TS") at one distance (the 1/8 mile or the 1/4 mile).
std::optional<Record> CarSetupRead(Database& db, qint64 runId, const QString& category,
                                   bool eighthMile);
