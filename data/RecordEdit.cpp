/*
 * Guards the save and the delete of a single row: an update that touches no row becomes an error,
 * and a delete is checked before it is made.
 */
#include "data/RecordEdit.h"

#include "data/Lookup.h"

using namespace Qt::StringLiterals;

void RecordUpdate(Database& db, const QString& sql, const QVariantList& params, const QString& what,
                  qint64 key)
{
    Transaction work(db);
    // Throwing here skips the commit.
    if (db.exec(sql, params + QVariantList{key}) == 0)
        throw DataError(kErrItemNotFound, kDataSource,
                        u"The %1 %2 is no longer in the database."_s.arg(what).arg(key));
    work.commit();
}

bool RecordDeleteAllowed(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                         const QStringList& referringTables)
{
    const QString t = SqlName(table);
    const QString k = SqlName(keyColumn);
    if (!db.scalar(u"SELECT 1 FROM %1 WHERE %2 = ?"_s.arg(t, k), {key}).isValid())
        return false;
    // The referring tables are searched by the same column name as the record's own key.
    for (const QString& referring : referringTables)
        if (!TableDelCheck(db, referring, keyColumn, key))
            return false;
    // Counts the record itself, so 1 means it is the last.
    return db.scalar(u"SELECT COUNT(%2) FROM %1"_s.arg(t, k)).toLongLong() > 1;
}
