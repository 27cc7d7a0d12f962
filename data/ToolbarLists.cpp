#include "data/ToolbarLists.h"

#include "data/Lookup.h"

using namespace Qt::StringLiterals;

namespace {

ToolbarList ReadList(Database& db, const QString& sql, const QString& textColumn,
                     const QString& keyColumn, const QString& allText, bool byDefault)
{
    ToolbarList list;
    if (!allText.isEmpty())
        list.entries.append({allText, 0});
    int marked = -1;
    db.forEach(sql, {}, [&](const Record& row) {
        ListEntry entry{row.value(textColumn).toString(), row.value(keyColumn).toInt()};
        if (textColumn == u"sView_desc" && ReadYesNo(row.value(u"bReadOnlyView_fl"_s)))
            entry.text = entry.text.toUpper();
        list.entries.append(entry);
        if (byDefault && ReadYesNo(row.value(u"bDefault_fl"_s)))
            marked = int(list.entries.size()) - 1;
    });
    if (!list.entries.isEmpty())
        list.selected = marked >= 0 ? marked : 0;
    return list;
}

} // namespace

ToolbarList CarListRead(Database& db)
{
    const bool hasDefault = FieldExists(db, u"tblCars"_s, u"bDefault_fl"_s);
    return ReadList(db,
                    hasDefault
                        ? u"SELECT lCar_id, sCar_nm, bDefault_fl FROM tblCars ORDER BY sCar_nm"_s
                        : u"SELECT lCar_id, sCar_nm FROM tblCars ORDER BY sCar_nm"_s,
                    u"sCar_nm"_s, u"lCar_id"_s, {}, hasDefault);
}

ToolbarList EventListRead(Database& db)
{
    return ReadList(db, u"SELECT lEvent_id, sEvent_nm FROM tblEvents ORDER BY sEvent_nm"_s,
                    u"sEvent_nm"_s, u"lEvent_id"_s, u"<All Events>"_s, false);
}

ToolbarList TrackListRead(Database& db)
{
    return ReadList(db, u"SELECT lTrack_id, sTrack_nm FROM tblTracks ORDER BY sTrack_nm"_s,
                    u"sTrack_nm"_s, u"lTrack_id"_s, u"<All Tracks>"_s, false);
}

ToolbarList ViewListRead(Database& db)
{
    // Yes is stored as -1, so the read-only views sort first.
    return ReadList(db,
                    u"SELECT lView_id, sView_desc, bReadOnlyView_fl, bDefault_fl FROM tblViews "
                    "ORDER BY bReadOnlyView_fl, sView_desc"_s,
                    u"sView_desc"_s, u"lView_id"_s, {}, true);
}

void DefaultCarSet(Database& db, qint32 carId)
{
    if (!FieldExists(db, u"tblCars"_s, u"bDefault_fl"_s))
        return;
    Transaction transaction(db);
    db.exec(u"UPDATE tblCars SET bDefault_fl = ?"_s, {SqlYesNo(false)});
    db.exec(u"UPDATE tblCars SET bDefault_fl = ? WHERE lCar_id = ?"_s, {SqlYesNo(true), carId});
    transaction.commit();
}

void DefaultViewSet(Database& db, const QString& tableName)
{
    Transaction transaction(db);
    db.exec(u"UPDATE tblViews SET bDefault_fl = ?"_s, {SqlYesNo(false)});
    db.exec(u"UPDATE tblViews SET bDefault_fl = ? WHERE sTable_nm = ?"_s,
            {SqlYesNo(true), tableName});
    transaction.commit();
}

QString ViewTableName(Database& db, qint32 viewId)
{
    return db.scalar(u"SELECT sTable_nm FROM tblViews WHERE lView_id = ?"_s, {viewId}).toString();
}
