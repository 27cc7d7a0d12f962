#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A record window's save and delete, each on one row of its table, the row
// named by its key.

// Saves one record with an UPDATE of its row (the key bound last), in a
// transaction of its own. Saving into nothing must not pass for a save: when
// no row changed, it throws kErrItemNotFound, "The <what> <key> is no longer
// in the database."
void RecordUpdate(Database& db, const QString& sql, const QVariantList& params, const QString& what,
                  qint64 key);

// Whether the record of the key may be deleted: it is there, no row of the
// referring tables names it in the key's column, and it is not the last of
// its table (a window always has a record to show).
bool RecordDeleteAllowed(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                         const QStringList& referringTables);
