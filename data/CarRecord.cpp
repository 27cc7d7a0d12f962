/*
 * Checks the weight box and writes car records in tblCars. CarAdd and CarUpdate bind the same five
 * values through CarParams, so the column order of both statements must match it. CarDelete asks
 * CarDeleteAllowed inside its own transaction before it removes anything.
 */
#include "data/CarRecord.h"

#include "data/RecordEdit.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QVariantList CarParams(const CarValues& car)
{
    return {car.name, car.number, car.weight, car.notes, SqlYesNo(car.carryForward)};
}

} // namespace

std::optional<QVariant> CarWeightRead(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return NullValue();
    QStringView digits = trimmed;
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        digits = digits.mid(1);
    // The cap of five digits keeps toInt far from overflow. Leading zeros count towards it:
    // "00012" passes, "000012" does not.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    // Compared with '0' to '9' rather than by QChar::isDigit, which would let the digits of other
    // scripts through.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // The sign was cut from digits, so it is put back here: "-32768" becomes -1 * 32768 and fits,
    // while "32768" is one too many.
    const int value = (trimmed.startsWith(u'-') ? -1 : 1) * digits.toInt();
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return QVariant(value);
}

qint64 CarAdd(Database& db, const CarValues& car)
{
    Transaction work(db);
    const qint64 key =
        db.insert(u"INSERT INTO tblCars (sCar_nm, sCar_num, iCarWeight_val, sCarNotes_tx, "
                  "lCarryForward_info, sCarCarb_typ, sCarFuel_typ) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  CarParams(car) + QVariantList{u"CARB"_s, u"GAS"_s});
    work.commit();
    return key;
}

void CarUpdate(Database& db, qint64 carId, const CarValues& car)
{
    RecordUpdate(db,
                 u"UPDATE tblCars SET sCar_nm = ?, sCar_num = ?, iCarWeight_val = ?, "
                 "sCarNotes_tx = ?, lCarryForward_info = ? WHERE lCar_id = ?"_s,
                 CarParams(car), u"car"_s, carId);
}

qint64 CarCount(Database& db)
{
    return db.scalar(u"SELECT COUNT(lCar_id) FROM tblCars"_s).toLongLong();
}

bool CarDeleteAllowed(Database& db, qint64 carId)
{
    return RecordDeleteAllowed(db, u"tblCars"_s, u"lCar_id"_s, carId,
                               {u"tblRuns"_s, u"tblExpenses"_s});
}

bool CarDelete(Database& db, qint64 carId)
{
    Transaction work(db);
    if (!CarDeleteAllowed(db, carId))
        return false;
    db.exec(u"DELETE FROM tblRuns WHERE lCar_id = ?"_s, {carId});
    db.exec(u"DELETE FROM tblExpenses WHERE lCar_id = ?"_s, {carId});
    db.exec(u"DELETE FROM tblCars WHERE lCar_id = ?"_s, {carId});
    work.commit();
    return true;
}
