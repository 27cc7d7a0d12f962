#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>

// The car number (sCar_num) of a car, as stored; the empty text for a Null
// number; none when no car has the key.
std::optional<QString> CarNumberRead(Database& db, qint64 carId);
