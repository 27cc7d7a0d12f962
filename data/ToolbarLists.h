#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

// The entries of the main toolbar's car, event, track and view lists, and the
// stored defaults a choice in them writes.

// One entry of a list: its text and the key of the row it stands for. Keys
// are as wide as the database's own.
struct ListEntry {
    QString text;
    qint64 key = 0;
};

// The key and text of every row of a table, in the order the database gives
// them (a sorted list orders its entries itself); a Null text is the empty
// text. The table and column names are the program's own, checked against
// the schema: a name the schema lacks is an item-not-found DataError.
QList<ListEntry> ListEntriesRead(Database& db, const QString& table, const QString& keyColumn,
                                 const QString& textColumn);

struct ToolbarList {
    QList<ListEntry> entries;
    int selected = -1; // the entry to select after the fill; -1 when there is none
};

// Cars by name; the last car marked as default is selected, else the first.
ToolbarList CarListRead(Database& db);
// "<All Events>" (key 0) first, then the events by name; the first is selected.
ToolbarList EventListRead(Database& db);
// "<All Tracks>" (key 0) first, then the tracks by name; the first is selected.
ToolbarList TrackListRead(Database& db);
// The read-only views first, in capitals, then the saved ones as named; the
// last view marked as default is selected, else the first.
ToolbarList ViewListRead(Database& db);

// Marks one car as the only default car (one transaction). Nothing happens in
// a file whose cars have no default flag yet.
void DefaultCarSet(Database& db, qint64 carId);
// The same as a write aside (Database::writeAside): the choice is a
// preference, so the caller does not wait for the disk; a failure goes to
// `failed` as writeAside tells it, at the latest when the database closes.
// A newer choice takes the place of one not written yet; a failed one that
// the file holds already (a choice taken back) lost nothing and is not told.
void DefaultCarKeep(Database& db, qint64 carId, QObject* context,
                    std::function<void(const DataError&)> failed);
// Marks the view with this table name as the only default view (one transaction).
void DefaultViewSet(Database& db, const QString& tableName);
// The same as a write aside, as DefaultCarKeep.
void DefaultViewKeep(Database& db, const QString& tableName, QObject* context,
                     std::function<void(const DataError&)> failed);
// The layout table of a view, or the empty text when no view has the id.
QString ViewTableName(Database& db, qint64 viewId);
