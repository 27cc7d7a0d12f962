/*
 * Reads the rows behind the car, event, track and view lists and stores which car or view is the
 * default. The four list reads differ only in the ListSource they hand to ReadList, which turns
 * rows into entries and picks the selection. The default is a flag on the rows themselves: a Set
 * function clears it and marks the chosen row, and the next read of that list selects it. The Keep
 * functions pass the matching Set function to writeAside, with a test of whether a file holds the
 * choice already.
 */
#include "data/ToolbarLists.h"

#include "data/Lookup.h"

using namespace Qt::StringLiterals;

namespace {

// How one list is read: its columns, a leading entry for "all" and the flags
// it honours.
struct ListSource {
    // The query must return textColumn, keyColumn and the flag column of each switch that is on,
    // since ReadList fetches them by name. Its ORDER BY is the order of the list.
    QString sql;
    QString textColumn;
    QString keyColumn;
    QString allText;                 // empty: no leading entry
    bool byDefault = false;          // select the row marked bDefault_fl
    bool readOnlyInCapitals = false; // write rows marked bReadOnlyView_fl in capitals
};

ToolbarList ReadList(Database& db, const ListSource& source)
{
    ToolbarList list;
    if (!source.allText.isEmpty())
        list.entries.append({source.allText, 0});
    int marked = -1;
    db.forEach(source.sql, {}, [&](const Record& row) {
        ListEntry entry{row.text(source.textColumn), row.key(source.keyColumn)};
        if (source.readOnlyInCapitals && row.yesNo(u"bReadOnlyView_fl"_s))
            entry.text = entry.text.toUpper();
        list.entries.append(entry);
        // The size after the append, less one, is this entry's position, a leading entry included:
        // for the third entry, 3 - 1 = 2. A later marked row overwrites an earlier one.
        if (source.byDefault && row.yesNo(u"bDefault_fl"_s))
            marked = int(list.entries.size()) - 1;
    });
    // Without a marked row the first entry is taken, which is the "all" entry where there is one.
    // An empty list keeps -1.
    if (!list.entries.isEmpty())
        list.selected = marked >= 0 ? marked : 0;
    return list;
}

} // namespace

QList<ListEntry> ListEntriesRead(Database& db, const QString& table, const QString& keyColumn,
                                 const QString& textColumn)
{
    // Table and column names cannot be bound as parameters, so the checked names are put into the
    // statement through SqlName. The same names then fetch the values from each row.
    const QString t = db.requireTable(table);
    const QString key = db.requireColumn(t, keyColumn);
    const QString text = db.requireColumn(t, textColumn);
    QList<ListEntry> entries;
    db.forEach(u"SELECT %1, %2 FROM %3"_s.arg(SqlName(key), SqlName(text), SqlName(t)), {},
               [&](const Record& row) {
                   entries.append({row.text(text), row.key(key)});
               });
    return entries;
}

ToolbarList CarListRead(Database& db)
{
    // A query that names a missing column fails, so a file without the flag gets the shorter one.
    // byDefault goes off with it, and ReadList then never asks a row for the flag.
    const bool hasDefault = FieldExists(db, u"tblCars"_s, u"bDefault_fl"_s);
    return ReadList(
        db,
        {.sql = hasDefault ? u"SELECT lCar_id, sCar_nm, bDefault_fl FROM tblCars ORDER BY sCar_nm"_s
                           : u"SELECT lCar_id, sCar_nm FROM tblCars ORDER BY sCar_nm"_s,
         .textColumn = u"sCar_nm"_s,
         .keyColumn = u"lCar_id"_s,
         .allText = {},
         .byDefault = hasDefault});
}

ToolbarList EventListRead(Database& db)
{
    return ReadList(db, {.sql = u"SELECT lEvent_id, sEvent_nm FROM tblEvents ORDER BY sEvent_nm"_s,
                         .textColumn = u"sEvent_nm"_s,
                         .keyColumn = u"lEvent_id"_s,
                         .allText = u"<All Events>"_s});
}

ToolbarList TrackListRead(Database& db)
{
    return ReadList(db, {.sql = u"SELECT lTrack_id, sTrack_nm FROM tblTracks ORDER BY sTrack_nm"_s,
                         .textColumn = u"sTrack_nm"_s,
                         .keyColumn = u"lTrack_id"_s,
                         .allText = u"<All Tracks>"_s});
}

ToolbarList ViewListRead(Database& db)
{
    // Yes is stored as -1, so the read-only views sort first.
    return ReadList(db, {.sql = u"SELECT lView_id, sView_desc, bReadOnlyView_fl, bDefault_fl "
                                "FROM tblViews ORDER BY bReadOnlyView_fl, sView_desc"_s,
                         .textColumn = u"sView_desc"_s,
                         .keyColumn = u"lView_id"_s,
                         .allText = {},
                         .byDefault = true,
                         .readOnlyInCapitals = true});
}

void DefaultCarSet(Database& db, qint64 carId)
{
    if (!FieldExists(db, u"tblCars"_s, u"bDefault_fl"_s))
        return;
    Transaction transaction(db);
    // The clear must come before the mark, or it would wipe the new default. Both share the
    // transaction, so a failure between them cannot leave the file without its old default.
    db.exec(u"UPDATE tblCars SET bDefault_fl = ?"_s, {SqlYesNo(false)});
    db.exec(u"UPDATE tblCars SET bDefault_fl = ? WHERE lCar_id = ?"_s, {SqlYesNo(true), carId});
    transaction.commit();
}

void DefaultCarKeep(Database& db, qint64 carId, QObject* context,
                    std::function<void(const DataError&)> failed)
{
    // carId is captured by value because the write may run after this call has returned.
    db.writeAside({u"tblCars"_s}, [carId](Database& aside) { DefaultCarSet(aside, carId); },
                  context, std::move(failed),
                  {u"default car"_s, [carId](Database& file) {
                       // Holds only when exactly one car is marked and it is this one: with cars 3
                       // and 5 marked and carId 5, the count is 2 and the test is false. The
                       // column is checked first, so the query is not run where the flag is
                       // missing.
                       return FieldExists(file, u"tblCars"_s, u"bDefault_fl"_s) &&
                              file.scalar(
                                      u"SELECT count(*) = 1 AND sum(lCar_id = ?) = 1 FROM tblCars "
                                      "WHERE bDefault_fl <> 0"_s,
                                      {carId})
                                  .toBool();
                   }});
}

void DefaultViewSet(Database& db, const QString& tableName)
{
    Transaction transaction(db);
    // Clear, then mark, as in DefaultCarSet, but the row is found by its table name and not by its
    // key.
    db.exec(u"UPDATE tblViews SET bDefault_fl = ?"_s, {SqlYesNo(false)});
    db.exec(u"UPDATE tblViews SET bDefault_fl = ? WHERE sTable_nm = ?"_s,
            {SqlYesNo(true), tableName});
    transaction.commit();
}

void DefaultViewKeep(Database& db, const QString& tableName, QObject* context,
                     std::function<void(const DataError&)> failed)
{
    db.writeAside({u"tblViews"_s},
                  [tableName](Database& aside) { DefaultViewSet(aside, tableName); }, context,
                  std::move(failed), {u"default view"_s, [tableName](Database& file) {
                                          return file
                                              .scalar(u"SELECT count(*) = 1 AND sum(sTable_nm = ?) "
                                                      "= 1 FROM tblViews WHERE bDefault_fl <> 0"_s,
                                                      {tableName})
                                              .toBool();
                                      }});
}

QString ViewTableName(Database& db, qint64 viewId)
{
    return db.scalar(u"SELECT sTable_nm FROM tblViews WHERE lView_id = ?"_s, {viewId}).toString();
}
