#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// The event record as the event window keeps it. Each write is one
// transaction and throws DataError when the database refuses, with nothing
// changed.

// What the event window writes: each value as it is stored, Null for an
// empty box.
struct EventValues {
    QVariant name;    // sEvent_nm
    QVariant trackId; // lTrack_id
    QVariant start;   // dtEventStart_dt: a QDate or Null
    QVariant end;     // dtEventEnd_dt
    QVariant classId; // lEventClass_id
    QVariant purse;   // cPurse_amt: ten-thousandths of a unit (PurseRead), or Null
    QVariant notes;   // sEventNotes_tx
};

// The purse to store from what the purse box holds: Null for an empty box
// (blanks alone included); for a number ("1,234", "150.6", "-250") the
// whole units the box shows for it, in the currency column's ten-thousandths;
// none for anything else ("1.2.3", "1-2", a number beyond the column).
std::optional<QVariant> PurseRead(QStringView text);
// What the purse box shows: a number as "###,###,##0"; the text unchanged
// when it is no number.
QString PurseFormat(QStringView text);
// What the purse box shows for a stored purse: "###,###,##0", or the empty
// text for Null.
QString PurseText(const QVariant& stored);

// The event's row (key, then the columns of EventValues); none when no row has the key.
std::optional<Record> EventRead(Database& db, qint64 eventId);

qint64 EventAdd(Database& db, const EventValues& event);
// An event that is no longer there is an item-not-found error.
void EventUpdate(Database& db, qint64 eventId, const EventValues& event);

// The delete rule: an event may go only while no run and no expense refers
// to it and it is not the only event.
bool EventDeleteAllowed(Database& db, qint64 eventId);

// Deletes the event's row, nothing else. The rule is asked again inside the
// same transaction: false, and nothing deleted, when it no longer allows it.
bool EventDelete(Database& db, qint64 eventId);

// Adds an event class; returns its key.
qint64 EventClassAdd(Database& db, const QString& name);
