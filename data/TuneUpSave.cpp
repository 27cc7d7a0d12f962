/*
 * Writes a tune-up into a car's row or a run's row. TuneUpColumns maps the box texts to columns,
 * the car save adds its two types, and RowUpdate builds one UPDATE from the map it is given.
 * BaseTuneUpSave passes its values on untrimmed and leaves the single nozzle columns as they are.
 */
#include "data/TuneUpSave.h"

#include "data/Schema.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using ColumnValues = QHash<QString, QVariant>;

// A box's text without the blanks around it. The data layer binds a null text
// as Null: an empty box must store the empty text.
QVariant TrimmedText(const QString& box)
{
    const QString trimmed = box.trimmed();
    return trimmed.isNull() ? QVariant(u""_s) : QVariant(trimmed);
}

// The tune-up's columns and their trimmed texts.
ColumnValues TuneUpColumns(const TuneUpTexts& tuneUp)
{
    const auto text = TrimmedText;
    ColumnValues values{{u"sBaseADR"_s, text(tuneUp.baseADR)},
                        {u"sBaseJet"_s, text(tuneUp.baseJet)},
                        {u"sBaseJetDiameter"_s, text(tuneUp.baseJetDiameter)},
                        {u"sBaseBypassPill"_s, text(tuneUp.bypassPill)},
                        {u"sBaseBoost"_s, text(tuneUp.boost)},
                        {u"sNozzleArea"_s, text(tuneUp.nozzleArea)}};
    // Groups and places count from 1, and each pair names one column, added to the six above.
    for (int group = 1; group <= TuneUp::kNozzleGroups; ++group)
        for (int place = 1; place <= TuneUp::kNozzlePlaces; ++place)
            values.insert(TuneUp::NozzleColumn(group, place),
                          text(tuneUp.nozzles.size(group, place)));
    return values;
}

// One update of the row with that key, the columns set in the table's
// order; false, rolled back, when no row has the key.
bool RowUpdate(Database& db, const QString& table, const QStringList& tableColumns,
               const QString& keyColumn, qint64 key, const ColumnValues& values)
{
    QStringList sets;
    QVariantList params;
    // A QHash has no fixed order, so the table's column list sets it. Text and value are appended
    // together, which keeps them in step: columns A and B give "A = ?, B = ?" with the values of A
    // and B, then the key for the WHERE.
    for (const QString& column : tableColumns) {
        const auto found = values.constFind(column);
        if (found == values.cend())
            continue;
        sets << SqlName(column) + u" = ?"_s;
        params << *found;
    }
    // The loop passes over a name that the table's list lacks, so its value would go unsaved;
    // unequal counts reveal that where assertions are on.
    Q_ASSERT(sets.size() == values.size());
    params << key;
    Transaction work(db);
    const int changed = db.exec(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(
                                    SqlName(table), sets.join(u", "_s), SqlName(keyColumn)),
                                params);
    // SQLite counts a matched row even when its new values equal the old ones, so 0 means a
    // missing key, not an unchanged tune-up.
    if (changed == 0)
        return false;
    work.commit();
    return true;
}

} // namespace

bool TuneUpCarSave(Database& db, qint64 carId, const QString& carbType, const QString& fuelType,
                   const TuneUpTexts& tuneUp)
{
    ColumnValues values = TuneUpColumns(tuneUp);
    // The two types are stored as passed, without the trimming that the box texts get.
    values.insert(u"sCarCarb_typ"_s, carbType);
    values.insert(u"sCarFuel_typ"_s, fuelType);
    return RowUpdate(db, u"tblCars"_s, CarColumns(), u"lCar_id"_s, carId, values);
}

bool TuneUpRunSave(Database& db, qint64 runId, const TuneUpTexts& tuneUp)
{
    return RowUpdate(db, u"tblRuns"_s, RunColumns(), u"lRun_id"_s, runId, TuneUpColumns(tuneUp));
}

bool BaseTuneUpSave(Database& db, qint64 carId, const BaseTuneUpValues& values)
{
    return RowUpdate(db, u"tblCars"_s, CarColumns(), u"lCar_id"_s, carId,
                     {{u"sBaseADR"_s, values.baseADR},
                      {u"sBaseJet"_s, values.baseJet},
                      {u"sBaseJetDiameter"_s, values.baseJetDiameter},
                      {u"sBaseBypassPill"_s, values.bypassPill},
                      {u"sBaseBoost"_s, values.boost},
                      {u"sNozzleArea"_s, values.nozzleArea}});
}
