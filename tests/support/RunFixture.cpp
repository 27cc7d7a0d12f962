/*
 * Fills a newly opened gDb with parent rows and lets a test add runs and user views on top. The
 * member database is constructed before the constructor body runs, so gDb is already open when the
 * tracks, events and cars go in under fixed keys. Later calls write to the same global connection.
 * Both view methods use view key 9, so a test picks one of them.
 */
#include "tests/support/RunFixture.h"

#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QStringList>

using namespace Qt::StringLiterals;

RunFixture::RunFixture()
{
    gDb.runScript(
        u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (1, 'Home Raceway'), (2, 'Far "
        "Dragway');"
        "INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id) VALUES (1, 'Spring Nationals', 1),"
        " (2, 'Summer Bracket', 1), (3, 'Fall Classic', 2);"
        "INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES (7, 'Dragster', '7'),"
        " (8, 'Altered', '8')"_s);
}

RunFixture::~RunFixture() = default;

qint64 RunFixture::addRun(int carId, int eventId, const QVariantMap& values)
{
    QVariantMap all = values;
    all.insert(u"lCar_id"_s, carId);
    // The event argument is only a default: values with lEvent_id 3 and eventId 1 give a run of
    // event 3. The car has no such exception, since carId has just replaced any lCar_id.
    if (!all.contains(u"lEvent_id"_s))
        all.insert(u"lEvent_id"_s, eventId);
    QStringList names;
    QVariantList params;
    // One pass fills names and params together, so the nth question mark binds the value of the
    // nth column.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        names << SqlName(gDb.requireColumn(u"tblRuns"_s, it.key()));
        params << it.value();
    }
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << u"?"_s;
    return gDb.insert(
        u"INSERT INTO tblRuns (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)),
        params);
}

void RunFixture::addView(const QString& layoutRows)
{
    gDb.runScript(u"CREATE TABLE tblCustomView1 (lLVC_id INTEGER, lOrder INTEGER, "
                  "sView_id TEXT, sColumnHeader TEXT, bVisible_fl INTEGER NOT NULL "
                  "DEFAULT 0);"
                  "INSERT INTO tblCustomView1 VALUES %1;"
                  "INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES (9, 'Mine', "
                  "'tblCustomView1')"_s.arg(layoutRows));
}

void RunFixture::addUnreadableView()
{
    // The fts5 table takes its column values from tblGone, which is not created here. The column
    // names can be listed and the insert only writes the index, but selecting the row's columns
    // fails.
    gDb.runScript(
        u"CREATE VIRTUAL TABLE tblCustomView2 USING fts5(lLVC_id, lOrder, bVisible_fl, "
        "content='tblGone');"
        "INSERT INTO tblCustomView2 (rowid, lLVC_id, lOrder, bVisible_fl) VALUES (1, 67, 10, -1);"
        "INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES (9, 'Mine', "
        "'tblCustomView2')"_s);
}
