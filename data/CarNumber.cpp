/*
 * Looks up one car's number by key, keeping a missing car apart from a Null number.
 */
#include "data/CarNumber.h"

using namespace Qt::StringLiterals;

std::optional<QString> CarNumberRead(Database& db, qint64 carId)
{
    const auto row = db.first(u"SELECT sCar_num FROM tblCars WHERE lCar_id = ?"_s, {carId});
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}
