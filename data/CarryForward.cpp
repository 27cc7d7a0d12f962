#include "data/CarryForward.h"

#include "data/Schema.h"

using namespace Qt::StringLiterals;

const std::array<QStringList, 7>& CarryBackGroups()
{
    // The setup columns are stored in the groups' order.
    static const std::array<QStringList, 7> groups = [] {
        const QStringList& setup = SetupColumns();
        Q_ASSERT(setup.size() == 52 && setup.at(44) == u"sTirePressure_val");
        return std::array<QStringList, 7>{
            QStringList{u"sCarNotes_tx"_s},
            setup.mid(0, 8),  // engine
            setup.mid(8, 23), // jets, carburettor, squirters, power valves, bypass jets, nitro
            setup.mid(31, 9), // transmission, converter, rear end, clutch
            setup.mid(40, 4), // front end, wheelie bars, slicks, suspension bars
            setup.mid(44, 8), // tyres, launch, shift, delay box, throttle stops
            CustomColumns(),
        };
    }();
    return groups;
}

const QStringList& CarryForwardSetupColumns()
{
    static const QStringList columns = [] {
        QStringList setup = SetupColumns();
        setup.removeIf([](const QString& column) { return column.startsWith(u"sThrottleStop"); });
        return setup;
    }();
    return columns;
}

QString CarryRunColumn(const QString& carColumn)
{
    return carColumn == u"sCarNotes_tx" ? u"sRunNotes_tx"_s : carColumn;
}

void CarryBackWrite(Database& db, qint64 carId, const QHash<QString, QVariant>& carValues)
{
    Transaction work(db);
    for (const QStringList& group : CarryBackGroups()) {
        QStringList sets;
        QVariantList params;
        for (const QString& column : group) {
            sets << SqlName(column) + u" = ?"_s;
            const QVariant value = carValues.value(column);
            if (value.metaType() == QMetaType::fromType<TextBytes>()) {
                params << QVariant::fromValue(TextBytes{value.value<TextBytes>().bytes.trimmed()});
                continue;
            }
            // A null text would be bound as Null.
            const QString text = value.toString().trimmed();
            params << (text.isNull() ? u""_s : text);
        }
        params << carId;
        db.exec(u"UPDATE tblCars SET %1 WHERE lCar_id = ?"_s.arg(sets.join(u", "_s)), params);
    }
    work.commit();
}
