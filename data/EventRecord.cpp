/*
 * Moves an event between the event window and tblEvents, and converts the purse between box text,
 * whole units and the stored currency value. Typed text passes through PurseFormat before
 * CurrencyRead, so the stored amount is the one the box shows. Adding and updating bind the same
 * list of values. The functions that open a Transaction reach commit only after their work has
 * succeeded.
 */
#include "data/EventRecord.h"

#include "calc/Currency.h"
#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "data/Lookup.h"
#include "data/RecordEdit.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPursePattern = u"###,###,##0"_s;

// The values bind by position, so this order has to match the column lists in both EventAdd and
// EventUpdate. The update has one more mark, for the key, which goes to RecordUpdate separately.
QVariantList EventParams(const EventValues& event)
{
    return {event.name,    event.trackId, event.start, event.end,
            event.classId, event.purse,   event.notes};
}

} // namespace

std::optional<QVariant> PurseRead(QStringView text)
{
    // Tested before formatting, because an empty box is a value to store, while a none result
    // means the text was refused.
    if (text.trimmed().isEmpty())
        return NullValue();
    // The whole units the box shows for the text, rounded as it rounds them.
    const std::optional<qint64> amount = CurrencyRead(PurseFormat(text));
    // PurseFormat hands back text that is no number unchanged, so the refusal comes from
    // CurrencyRead.
    if (!amount)
        return std::nullopt;
    return QVariant(*amount);
}

QString PurseFormat(QStringView text)
{
    const std::optional<double> number = NumberStrict(text);
    if (!number)
        return text.toString();
    return FormatNumber(*number, kPursePattern);
}

QString PurseText(const QVariant& stored)
{
    const std::optional<qint64> amount = ReadKey(stored);
    // Null shows as an empty box and not as 0, which keeps "no purse" apart from a purse of zero.
    if (!amount)
        return QString();
    return CurrencyWholeText(*amount);
}

std::optional<Record> EventRead(Database& db, qint64 eventId)
{
    return db.first(u"SELECT lEvent_id, sEvent_nm, lTrack_id, dtEventStart_dt, dtEventEnd_dt, "
                    "lEventClass_id, cPurse_amt, sEventNotes_tx FROM tblEvents "
                    "WHERE lEvent_id = ?"_s,
                    {eventId});
}

qint64 EventAdd(Database& db, const EventValues& event)
{
    Transaction work(db);
    const qint64 key =
        db.insert(u"INSERT INTO tblEvents (sEvent_nm, lTrack_id, dtEventStart_dt, dtEventEnd_dt, "
                  "lEventClass_id, cPurse_amt, sEventNotes_tx) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  EventParams(event));
    work.commit();
    return key;
}

void EventUpdate(Database& db, qint64 eventId, const EventValues& event)
{
    RecordUpdate(db,
                 u"UPDATE tblEvents SET sEvent_nm = ?, lTrack_id = ?, dtEventStart_dt = ?, "
                 "dtEventEnd_dt = ?, lEventClass_id = ?, cPurse_amt = ?, sEventNotes_tx = ? "
                 "WHERE lEvent_id = ?"_s,
                 EventParams(event), u"event"_s, eventId);
}

bool EventDeleteAllowed(Database& db, qint64 eventId)
{
    return RecordDeleteAllowed(db, u"tblEvents"_s, u"lEvent_id"_s, eventId,
                               {u"tblRuns"_s, u"tblExpenses"_s});
}

bool EventDelete(Database& db, qint64 eventId)
{
    Transaction work(db);
    if (!EventDeleteAllowed(db, eventId))
        return false;
    db.exec(u"DELETE FROM tblEvents WHERE lEvent_id = ?"_s, {eventId});
    work.commit();
    return true;
}

qint64 EventClassAdd(Database& db, const QString& name)
{
    Transaction work(db);
    const qint64 key = RecordAddName(db, name, u"tblEventClass"_s);
    work.commit();
    return key;
}
