#include "data/CarSetup.h"

#include "calc/NumberText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kDA = u"DA"_s;
const QString kTS = u"TS"_s;

// Without an order SQLite may return rows as its plan likes; the stored order
// is the order of the rows' ids.
SetupQuery Query(const QString& columns, const QString& category, const QString& analysisOrder,
                 qint64 carId, bool eighthMile, SetupOrder order)
{
    return {u"SELECT %1 FROM tblCarSetup WHERE lCar_id = ? AND sSetup_cat = ? "
            "AND bEighthNotQuarter = ? ORDER BY %2"_s.arg(
                columns, order == SetupOrder::Stored ? u"rowid"_s : analysisOrder + u", rowid"_s),
            {carId, category, SqlYesNo(eighthMile)}};
}

} // namespace

StoredValue StoredValueOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        return {NumberPlain(number), number};
    }
    default: {
        // A text column, or junk in a number column: the text as it stands.
        const QString text = value.toString();
        return {text, NumberStrict(text)};
    }
    }
}

SetupQuery DASetupQuery(qint64 carId, bool eighthMile, SetupOrder order)
{
    return Query(u"iDensityAlt_val, i14Mile_et, i18Mile_et"_s, kDA, u"iDensityAlt_val"_s, carId,
                 eighthMile, order);
}

SetupQuery TSSetupQuery(qint64 carId, bool eighthMile, SetupOrder order)
{
    return Query(u"iCorrFactor_val, i14Mile_et, i18Mile_et, sThrottleStop2_val"_s, kTS,
                 u"iCorrFactor_val"_s, carId, eighthMile, order);
}

std::vector<DASetupRow> DASetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order)
{
    const SetupQuery q = DASetupQuery(carId, eighthMile, order);
    std::vector<DASetupRow> rows;
    db.forEach(q.sql, q.params, [&rows](const Record& r) {
        rows.push_back(
            {StoredValueOf(r.value(0)), StoredValueOf(r.value(1)), StoredValueOf(r.value(2))});
    });
    return rows;
}

std::vector<TSSetupRow> TSSetupRows(Database& db, qint64 carId, bool eighthMile, SetupOrder order)
{
    const SetupQuery q = TSSetupQuery(carId, eighthMile, order);
    std::vector<TSSetupRow> rows;
    db.forEach(q.sql, q.params, [&rows](const Record& r) {
        rows.push_back({StoredValueOf(r.value(0)), StoredValueOf(r.value(1)),
                        StoredValueOf(r.value(2)), StoredValueOf(r.value(3))});
    });
    return rows;
}
