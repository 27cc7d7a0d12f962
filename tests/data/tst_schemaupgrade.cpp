/*
 * Upgrades copies of the template database and checks the schema, the rows and the settings that
 * result. SchemaUpgrade takes the open database and a path for a safety copy, where an empty path
 * asks for none, and reports in stepsActed which numbered steps found something to do. Tests bring
 * the file into some earlier, damaged or customised state, run the upgrade, and compare the schema
 * listing, a dump of the content or single rows. The steps build on each other and each is kept or
 * undone as a whole, so several tests run the upgrade again to see what is left to do.
 */
#include "data/DatabaseFile.h"
#include "data/Lookup.h"
#include "data/RecordRead.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The listing of the current schema lives beside this test, so that any
// change to the schema shows in review.
static const QString kListingFile = QString::fromUtf8(TARMIGO_SOURCE_DIR "/tests/data/schema.txt");

// Works on a database file of its own in a temporary folder instead of gDb, because the tests need
// the path for the safety copy and open that copy as a second database.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void templateBecomesCurrentSchema();
    void templateRowsAfterUpgrade();
    void secondStartChangesNothing();
    void olderFileMovesBaseTuneUp();
    void stepCutShortIsUndoneAndRedone();
    void laterStepFailureKeepsEarlierSteps();
    void repairsKeepUserSettings();
    void copyIsTakenBeforeAnyChange();
    void failedCopyChangesNothing();
    void foreignFileNeverBecomesTheCopy();
    void renumberingLeavesOtherKeysAlone();
    void renumberingSkipsClashes_data();
    void renumberingSkipsClashes();
    void runsDefinitionWithAComment();
    void nozzleDiameter_data();
    void nozzleDiameter();

private:
    // Valid once init has set the path. It lies in the temporary folder, so a copy made by one
    // test is gone before the next.
    QString backupPath() const { return m_path + u".bak"_s; }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    Database m_db;
};

void TestSchemaUpgrade::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The folder has to exist before the template is copied into it, and the copy before it is
    // opened.
    m_path = TestSupport::CopyTemplate(m_dir->path());
    m_db.open(m_path);
}

void TestSchemaUpgrade::cleanup()
{
    // Closed before the folder is removed: on Windows an open file can keep its folder from being
    // deleted.
    m_db.close();
    m_dir.reset();
}

void TestSchemaUpgrade::templateBecomesCurrentSchema()
{
    const UpgradeResult result = SchemaUpgrade(m_db, QString());
    // A step that finds nothing to do is not listed. Steps 4 and 8, which act in
    // repairsKeepUserSettings, have nothing to repair in the template.
    QCOMPARE(result.stepsActed, (QList<int>{1, 2, 3, 6, 7}));
    QVERIFY(!result.backedUp);

    const QString listing = TestSupport::SchemaListing(m_db);
    QFile expected(kListingFile);
    // Text mode turns line ends into plain newlines, so the comparison does not depend on how the
    // listing was checked out.
    QVERIFY2(expected.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(kListingFile));
    if (listing != QString::fromUtf8(expected.readAll())) {
        // Written to the system's temporary folder and not to the test's own, which cleanup
        // deletes before anybody could compare the two listings.
        QFile actual(QDir::temp().filePath(u"schema.actual.txt"_s));
        if (actual.open(QIODevice::WriteOnly | QIODevice::Text))
            actual.write(listing.toUtf8());
        QFAIL(qPrintable(
            u"The schema differs from %1; see %2"_s.arg(kListingFile, actual.fileName())));
    }

    // The copies of runs have exactly the run columns, and their own two.
    QStringList runs = m_db.columns(u"tblRuns"_s);
    runs << u"sSetup_cat"_s << u"bEighthNotQuarter"_s;
    QStringList setup = m_db.columns(u"tblCarSetup"_s);
    // Both lists are sorted because only the set of columns has to agree, not their order in the
    // tables.
    runs.sort();
    setup.sort();
    QCOMPARE(setup, runs);
    // These lists are the column names other code works with; each name has to exist in the
    // upgraded tblRuns.
    for (const QString& group : SetupColumns() + BaseTuneColumns() + NozzleColumns() +
                                    TimeSlipColumns() + WeatherColumns() + CustomColumns())
        QVERIFY2(FieldExists(m_db, u"tblRuns"_s, group), qPrintable(group));
    // A holding table for the base tune-up, present only between step 2 and step 7.
    QVERIFY(!TableExists(m_db, u"tblCarBase"_s));
}

void TestSchemaUpgrade::templateRowsAfterUpgrade()
{
    SchemaUpgrade(m_db, QString());
    // Returns the first value of the first row as an integer, so it also serves to read a single
    // order value.
    auto count = [this](const QString& sql) { return m_db.scalar(sql).toInt(); };
    // Eleven keys: four for the intervals (201 to 204), six for the custom columns (211 to 216)
    // and one for the type column of the car-setup list.
    QCOMPARE(count(u"SELECT count(*) FROM tblListViewColumns WHERE lLVC_id IN "
                   "(201,202,203,204,211,212,213,214,215,216,8675309)"_s),
             11);
    // The rows as stored: a Null display format stays apart from an empty one.
    QStringList added;
    for (const Record& row : m_db.query(
             u"SELECT lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, "
             "quote(sDisplayFormat), sDataType, sAlignment, lColumnWidth, bVisible_fl, "
             "bLookup_fl, quote(sLookupTable_nm), quote(sLookupField_nm) "
             "FROM tblListViewColumns WHERE lLVC_id IN (204, 216, 8675309) ORDER BY lLVC_id"_s)) {
        // The query wraps the nullable texts in quote(), which gives the word NULL for Null and
        // two apostrophes for empty text. Read directly, both would turn into the same empty
        // string here.
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << row.value(i).toString();
        added << cells.join(u'|');
    }
    QCOMPARE(
        added,
        (QStringList{u"204|1249|ID_Runs|i1000to1320Foot_et|1000-1320' et|'###,##0.000'|"
                     "Number|R|700|-1|0|NULL|NULL"_s,
                     u"216|1306|ID_Runs|Custom6|Custom6|''|Text|L|1500|-1|0|NULL|NULL"_s,
                     u"8675309|0|ID_CarSetup|sSetup_cat|Type|NULL|Text|L|500|-1|0|NULL|NULL"_s}));
    // Every catalogue row of the run list names a column of tblRuns.
    const QStringList runColumns = m_db.columns(u"tblRuns"_s);
    for (const Record& row :
         m_db.query(u"SELECT sFieldName FROM tblListViewColumns WHERE sView_id = 'ID_Runs'"_s))
        QVERIFY2(runColumns.contains(row.value(0).toString()), qPrintable(row.value(0).toString()));
    // Every layout row shows a catalogue column of the run list.
    for (const QString& layout :
         {u"tbl14MileView"_s, u"tbl18MileView"_s, u"tblProView"_s, u"tblThrottleStopView"_s})
        QCOMPARE(count(u"SELECT count(*) FROM %1 WHERE lLVC_id NOT IN "
                       "(SELECT lLVC_id FROM tblListViewColumns WHERE sView_id = 'ID_Runs')"_s.arg(
                           layout)),
                 0);
    // The throttle-stop layout carries the renumbered keys, and its timer
    // settings stand beside the slip.
    QCOMPARE(m_db.scalar(u"SELECT group_concat(lLVC_id) FROM (SELECT lLVC_id FROM "
                         "tblThrottleStopView WHERE lLVC_id IN (181,192,193,194,195,196,197,198) "
                         "ORDER BY lLVC_id)"_s)
                 .toString(),
             u"181,195,196,197,198"_s);
    // The underscore in LIKE stands for exactly one character, so the four numbered headers match.
    // The inner query sorts them, which gives the orders from Throttle Stop 1 to 4.
    QCOMPARE(m_db.scalar(u"SELECT group_concat(lOrder) FROM (SELECT lOrder FROM "
                         "tblThrottleStopView WHERE sColumnHeader LIKE 'Throttle Stop _' "
                         "ORDER BY sColumnHeader)"_s)
                 .toString(),
             u"42,44,46,48"_s);
    // Key 73 has a separate order in each table. In the pro layout it is 300 until step 7 has run,
    // as laterStepFailureKeepsEarlierSteps checks.
    QCOMPARE(count(u"SELECT lOrder FROM tblProView WHERE lLVC_id = 73"_s), 35);
    QCOMPARE(count(u"SELECT lOrder FROM tblListViewColumns WHERE lLVC_id = 73"_s), 65);
    // Keys 203 and 204 are the intervals beyond the eighth mile, so this layout does not receive
    // them.
    QCOMPARE(count(u"SELECT count(*) FROM tbl18MileView WHERE lLVC_id IN (203, 204)"_s), 0);
    // The example maintenance items of car 1, the completed one dated.
    QCOMPARE(count(u"SELECT count(*) FROM tblMaintenance WHERE lCar_id = 1"_s), 5);
    QCOMPARE(m_db.scalar(u"SELECT dtMaintenance_dt FROM tblMaintenance WHERE bCompleted = -1"_s)
                 .toString(),
             u"2003-07-04"_s);
    // The starter car: carried forward, weight 0, empty base tune-up.
    const auto car = CarRead(m_db, 1);
    QVERIFY(car);
    QVERIFY(ReadYesNo(car->value(u"lCarryForward_info"_s)));
    QCOMPARE(car->value(u"iCarWeight_val"_s).toInt(), 0);
    QVERIFY(!ReadYesNo(car->value(u"bDefault_fl"_s)));
    // Empty text and not Null: olderFileMovesBaseTuneUp shows the same for a car that had a row in
    // the holding table, whereas a car without one keeps Null.
    QCOMPARE(car->value(u"sBaseJet"_s), QVariant(u""_s));
    QVERIFY(car->isNull(u"sBlowerNozzle1_val"_s));
}

void TestSchemaUpgrade::secondStartChangesNothing()
{
    SchemaUpgrade(m_db, QString());
    const QString before = TestSupport::Dump(m_db);
    // A path for the copy is given this time, and still no copy is made: it is taken only when
    // there is something to change.
    const UpgradeResult again = SchemaUpgrade(m_db, backupPath());
    QVERIFY(again.stepsActed.isEmpty());
    QVERIFY(!again.backedUp);
    QVERIFY(!QFile::exists(backupPath()));
    QCOMPARE(TestSupport::Dump(m_db), before);
}

void TestSchemaUpgrade::olderFileMovesBaseTuneUp()
{
    // An older release kept the base tune-up in its own table.
    m_db.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (2, 'Area 0.785'), "
              "(3, 'Area 0.05'), (4, 'Area 0'), (5, 'Area negative'), (6, 'Apostrophe'), "
              "(7, 'Has nozzles'), (8, 'No holding row'), (9, 'Blank nozzles')"_s);
    // Car 7 has nozzles that add up to 0.040, the word counting nothing. As that is more than 0,
    // its area of 0.785 must not produce another nozzle.
    m_db.exec(u"UPDATE tblCars SET sHatNozzle3_val = '0.040', sHeadNozzle8_val = 'n/a' "
              "WHERE lCar_id = 7"_s);
    // Car 9 has a blank, a word and a zero, which add up to 0. It is treated as having no nozzles
    // and gets one worked out from its area.
    m_db.exec(u"UPDATE tblCars SET sHatNozzle1_val = '  ', sManifoldNozzle2_val = 'big', "
              "sHeadNozzle1_val = '0' WHERE lCar_id = 9"_s);
    m_db.exec(u"CREATE TABLE tblCarBase (lCar_id INTEGER, sBaseADR TEXT, sBaseJet TEXT, "
              "sBaseJetDiameter TEXT, sBaseBypassPill TEXT, sBaseBoost TEXT, sNozzleArea TEXT)"_s);
    // Car 8 gets no row on purpose, and car 6 has apostrophes in its values to see that they
    // survive the move to tblCars.
    m_db.exec(
        u"INSERT INTO tblCarBase VALUES (2, '1.02', '72', NULL, NULL, NULL, '0.785'), "
        "(3, NULL, NULL, NULL, NULL, NULL, '0.05'), (4, NULL, NULL, NULL, NULL, NULL, '0'), "
        "(5, NULL, NULL, NULL, NULL, NULL, '-0.5'), "
        "(6, 'O''Neil''s', '6''2', NULL, NULL, NULL, NULL), "
        "(7, NULL, NULL, NULL, NULL, NULL, '0.785'), (9, NULL, NULL, NULL, NULL, NULL, '0.05')"_s);

    const UpgradeResult result = SchemaUpgrade(m_db, backupPath());
    QCOMPARE(result.stepsActed, (QList<int>{1, 3, 6, 7})); // the holding table was there already
    QVERIFY(result.backedUp);
    QVERIFY(!TableExists(m_db, u"tblCarBase"_s));

    // The column name is written into the statement because a name cannot be bound; the id is
    // bound.
    auto car = [this](int id, const QString& column) {
        return m_db.scalar(u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(column), {id});
    };
    const QString nozzle = u"sBlowerNozzle1_val"_s;
    QCOMPARE(car(2, nozzle).toString(), u"1"_s);
    QCOMPARE(car(3, nozzle).toString(), u"0.252"_s);
    QVERIFY(car(4, nozzle).isNull());
    QVERIFY(car(5, nozzle).isNull());
    QVERIFY(car(7, nozzle).isNull());                // its own nozzles add up to more than 0
    QCOMPARE(car(9, nozzle).toString(), u"0.252"_s); // blanks and words count nothing
    QCOMPARE(car(2, u"sBaseADR"_s).toString(), u"1.02"_s);
    // Null in the holding table arrives in tblCars as empty text. Car 8 below, without a holding
    // row, stays Null.
    QCOMPARE(car(2, u"sBaseJetDiameter"_s), QVariant(u""_s));
    QCOMPARE(car(6, u"sBaseADR"_s).toString(), u"O'Neil's"_s);
    QCOMPARE(car(6, u"sBaseJet"_s).toString(), u"6'2"_s);
    QVERIFY(car(8, u"sBaseADR"_s).isNull());
    // The area itself is carried over even where no nozzle could be worked out from it.
    QCOMPARE(car(4, u"sNozzleArea"_s).toString(), u"0"_s);

    // The copy kept before the first change is the older file.
    Database old;
    old.open(backupPath());
    QVERIFY(TableExists(old, u"tblCarBase"_s));
    // The upgrade creates tblCarSetup, so its absence shows that the copy was taken before any
    // step ran.
    QVERIFY(!TableExists(old, u"tblCarSetup"_s));
    old.close();
}

void TestSchemaUpgrade::stepCutShortIsUndoneAndRedone()
{
    // A column the first step adds is there already, so the step fails
    // after several of its changes.
    m_db.exec(u"ALTER TABLE tblCars ADD COLUMN iCarWeight_val INTEGER"_s);
    // Taken after the obstacle is in place, so it is the state a failed start has to return to.
    const QString before = TestSupport::Dump(m_db);
    QVERIFY_THROWS_EXCEPTION(DataError, SchemaUpgrade(m_db, backupPath()));
    QCOMPARE(TestSupport::Dump(m_db), before);
    // A transaction left open would take in whatever is written next, and closing the file would
    // then lose it.
    QCOMPARE(m_db.transactionDepth(), 0);
    // Every later start meets the same obstacle and still leaves the file whole.
    QVERIFY_THROWS_EXCEPTION(DataError, SchemaUpgrade(m_db, backupPath()));
    QCOMPARE(TestSupport::Dump(m_db), before);

    m_db.exec(u"ALTER TABLE tblCars DROP COLUMN iCarWeight_val"_s);
    // Nothing of the failed attempts counts as done: once the obstacle is gone, the upgrade acts
    // from step 1 and ends at the same schema as an undisturbed one.
    QCOMPARE(SchemaUpgrade(m_db, backupPath()).stepsActed, (QList<int>{1, 2, 3, 6, 7}));
    QFile expected(kListingFile);
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(TestSupport::SchemaListing(m_db), QString::fromUtf8(expected.readAll()));
}

void TestSchemaUpgrade::laterStepFailureKeepsEarlierSteps()
{
    // Step 7 adds this column to tblCars, so it fails there, after the earlier steps have been
    // completed.
    m_db.exec(u"ALTER TABLE tblCars ADD COLUMN Custom1 TEXT"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, SchemaUpgrade(m_db, QString()));
    // Steps 1 to 6 are done ...
    QVERIFY(TableExists(m_db, u"tblCarSetup"_s));
    // The holding table goes only with step 7, so the base tune-up in it survives an upgrade that
    // stops here.
    QVERIFY(TableExists(m_db, u"tblCarBase"_s));
    QCOMPARE(
        m_db.scalar(u"SELECT count(*) FROM tblListViewColumns WHERE lLVC_id = 8675309"_s).toInt(),
        1);
    // ... and nothing of step 7 is.
    QVERIFY(!TableExists(m_db, u"tblMaintenance"_s));
    QVERIFY(!FieldExists(m_db, u"tblRuns"_s, u"i60to330Foot_et"_s));
    QVERIFY(!FieldExists(m_db, u"tblRuns"_s, u"Custom1"_s));
    QCOMPARE(
        m_db.scalar(u"SELECT count(*) FROM tblListViewColumns WHERE lLVC_id BETWEEN 201 AND 216"_s)
            .toInt(),
        0);
    QCOMPARE(m_db.scalar(u"SELECT lOrder FROM tblProView WHERE lLVC_id = 73"_s).toInt(), 300);

    m_db.exec(u"ALTER TABLE tblCars DROP COLUMN Custom1"_s);
    // The earlier steps are not repeated: the next start goes on with the one that failed.
    QCOMPARE(SchemaUpgrade(m_db, QString()).stepsActed, (QList<int>{7}));
    QVERIFY(TableExists(m_db, u"tblMaintenance"_s));
    QVERIFY(!TableExists(m_db, u"tblCarBase"_s));
}

void TestSchemaUpgrade::repairsKeepUserSettings()
{
    // Brings the file up to date first, so that the second upgrade has nothing left but the
    // repairs of the settings changed below.
    SchemaUpgrade(m_db, QString());
    const QString set = u"UPDATE tblListViewColumns SET sDisplayFormat = ? WHERE lLVC_id = ?"_s;
    m_db.exec(set, {u"0.0"_s, 76});         // the user's own: kept
    m_db.exec(set, {NullValue(), 185});     // empty: filled
    m_db.exec(set, {u"  "_s, 181});         // blank: filled
    m_db.exec(set, {u"###,##0.00"_s, 180}); // the older two decimals: three
    // The same pattern as for key 180 but another outcome: the repair goes by the column's key as
    // well as by the format found.
    m_db.exec(set, {u"###,##0.00"_s, 190}); // two decimals set on purpose: kept
    m_db.exec(set, {u"0"_s, 184});          // the user's own: kept
    // Key 100 is the engine column. Its being hidden is what sets off the repair of the visible
    // flags; key 84 is just another hidden column that gets shown along with it.
    m_db.exec(u"UPDATE tblListViewColumns SET bVisible_fl = 0 WHERE lLVC_id IN (84, 100)"_s);

    // Step 4 repairs the display formats and step 8 the visible flags.
    QCOMPARE(SchemaUpgrade(m_db, QString()).stepsActed, (QList<int>{4, 8}));
    auto format = [this](int key) {
        return m_db
            .scalar(u"SELECT sDisplayFormat FROM tblListViewColumns WHERE lLVC_id = ?"_s, {key})
            .toString();
    };
    QCOMPARE(format(76), u"0.0"_s);
    QCOMPARE(format(185), u"###,##0.000"_s);
    // The format filled in depends on the column: two decimals here, three for key 185.
    QCOMPARE(format(181), u"###,##0.00"_s);
    QCOMPARE(format(180), u"###,##0.000"_s);
    QCOMPARE(format(190), u"###,##0.00"_s);
    QCOMPARE(format(184), u"0"_s);
    // The hidden engine column made every column but the key visible.
    QCOMPARE(m_db.scalar(u"SELECT group_concat(sFieldName) FROM tblListViewColumns "
                         "WHERE bVisible_fl = 0"_s)
                 .toString(),
             u"lRun_id"_s);

    // Once the engine column is visible, a column the user hides stays hidden.
    m_db.exec(u"UPDATE tblListViewColumns SET bVisible_fl = 0 WHERE lLVC_id = 84"_s);
    // Key 84 is hidden again but the engine column is not, so step 8 leaves the user's choice
    // alone.
    QVERIFY(SchemaUpgrade(m_db, QString()).stepsActed.isEmpty());
    QCOMPARE(
        m_db.scalar(u"SELECT bVisible_fl FROM tblListViewColumns WHERE lLVC_id = 84"_s).toInt(), 0);
}

void TestSchemaUpgrade::renumberingLeavesOtherKeysAlone()
{
    // Rows on the low keys that the renumbering once passed through.
    m_db.exec(
        u"INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, "
        "bVisible_fl) VALUES (2, 5, 'ID_Runs', 'Low key', -1), (4, 6, 'ID_Runs', 'Other', 0)"_s);
    SchemaUpgrade(m_db, QString());
    // Each row must still carry its own header under its own key; the inner query sorts by key, so
    // "Low key" comes first.
    QCOMPARE(m_db.scalar(u"SELECT group_concat(sColumnHeader) FROM (SELECT sColumnHeader FROM "
                         "tblThrottleStopView WHERE lLVC_id IN (2, 4) ORDER BY lLVC_id)"_s)
                 .toString(),
             u"Low key,Other"_s);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblThrottleStopView WHERE lLVC_id < 0"_s).toInt(),
             0);
}

void TestSchemaUpgrade::copyIsTakenBeforeAnyChange()
{
    // A current file whose only change is a repair: the copy shows the file
    // as it was before it.
    SchemaUpgrade(m_db, QString());
    m_db.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = NULL WHERE lLVC_id = 185"_s);
    const UpgradeResult result = SchemaUpgrade(m_db, backupPath());
    // The Null format of key 185 is the only thing to change, and one repair is enough to have a
    // copy made.
    QCOMPARE(result.stepsActed, (QList<int>{4}));
    QVERIFY(result.backedUp);
    // Read from the copy, the format is still Null, although step 4 has filled it in the database
    // by now.
    Database copy;
    copy.open(backupPath());
    QVERIFY(copy.scalar(u"SELECT sDisplayFormat FROM tblListViewColumns WHERE lLVC_id = 185"_s)
                .isNull());
    copy.close();
}

// The folder standing in the way has a subfolder, so it is not empty and cannot simply be removed
// to make room. Without a copy the upgrade must not start at all.
void TestSchemaUpgrade::failedCopyChangesNothing()
{
    // The copy cannot take its name: a folder stands there.
    QVERIFY(QDir().mkpath(backupPath() + u"/kept"_s));
    const QString before = TestSupport::Dump(m_db);
    // Caught by hand because the text of the error is examined: it has to say that nothing was
    // changed and name the path as the platform writes it.
    try {
        SchemaUpgrade(m_db, backupPath());
        QFAIL("the upgrade went on without its copy");
    } catch (const DataError& e) {
        QVERIFY2(e.description().contains(u"The database was not changed."_s),
                 qPrintable(e.description()));
        QVERIFY(e.description().contains(QDir::toNativeSeparators(backupPath())));
        QVERIFY(!e.detail().isEmpty());
    }
    QCOMPARE(TestSupport::Dump(m_db), before);
    QCOMPARE(m_db.scalar(u"PRAGMA user_version"_s).toInt(), 0);
    // Lists files but not folders, so the obstacle is left out. Only the database may remain, with
    // no partly written copy beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"Tarmigo.mdb"_s});
}

void TestSchemaUpgrade::foreignFileNeverBecomesTheCopy()
{
    // Another program's database, opened by mistake: the copy of the user's
    // records stays as it is.
    QFile kept(backupPath());
    // Stands for the copy kept from an earlier upgrade; plain text is enough, since only its bytes
    // are compared afterwards.
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("the records of last season");
    kept.close();
    // Without these two tables the file no longer counts as a Tarmigo database.
    m_db.runScript(u"DROP TABLE tblRuns; DROP TABLE tblCars"_s);
    try {
        SchemaUpgrade(m_db, backupPath());
        QFAIL("another program's file was copied");
    } catch (const DataError& e) {
        // Refused as the start-up's open refuses it, and said as it is: the
        // start-up's report passes it on unchanged.
        QCOMPARE(e.number(), kErrNotTarmigoFile);
        // Passes the error through the same wording as a failed start would, to see that the
        // reason and the path of the copy both reach the user.
        const QString text = DatabaseFailure(e, m_path, DatabaseWork::Upgrade).description();
        QVERIFY2(text.contains(u"The file '%1' cannot serve as your Tarmigo database. It is not "
                               "a Tarmigo database: it lacks the tables tblRuns, tblCars."_s.arg(
                                   QDir::toNativeSeparators(m_path))),
                 qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(backupPath())), qPrintable(text));
    }
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Byte for byte what was written before the attempt: the refusal comes before the copy's place
    // is touched.
    QCOMPARE(kept.readAll(), QByteArray("the records of last season"));
}

void TestSchemaUpgrade::renumberingSkipsClashes_data()
{
    // Rows of the user's own layout already on keys the renumbering moves to.
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QString>("keys"); // the five renumbered rows afterwards
    // Four of the rows move up by two: Humidity 193 to 195, Baro 194 to 196, Air Density 195 to
    // 197 and Corr Factor 196 to 198. Temp ends on 181, outside this chain.
    QTest::newRow("none") << QList<int>{}
                          << "181 Temp,195 Humidity,196 Baro,197 Air Density,198 Corr Factor";
    // Air Density cannot leave 195 for the taken 197, and so Humidity cannot leave 193 for 195.
    // Baro and Corr Factor form the other chain and move as usual.
    QTest::newRow("197") << QList<int>{197}
                         << "181 Temp,193 Humidity,195 Air Density,196 Baro,198 Corr Factor";
    // The other chain is blocked: Corr Factor stays on 196, which keeps Baro on 194, while Air
    // Density and Humidity move.
    QTest::newRow("198") << QList<int>{198}
                         << "181 Temp,194 Baro,195 Humidity,196 Corr Factor,197 Air Density";
    // Both chains are blocked, so the four rows stay where they were and only Temp has the key it
    // gets in every case.
    QTest::newRow("197 and 198")
        << QList<int>{197, 198} << "181 Temp,193 Humidity,194 Baro,195 Air Density,196 Corr Factor";
}

void TestSchemaUpgrade::renumberingSkipsClashes()
{
    QFETCH(QList<int>, taken);
    QFETCH(QString, keys);
    // The user's rows go in before the upgrade, so the renumbering finds their keys taken.
    for (int key : taken)
        m_db.exec(u"INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, "
                  "bVisible_fl) VALUES (?, 999, 'ID_Runs', 'Mine', -1)"_s,
                  {key});
    // Counted with the user's rows in place and before the upgrade, to compare with the total
    // afterwards.
    const int rows = m_db.scalar(u"SELECT count(*) FROM tblThrottleStopView"_s).toInt();
    const UpgradeResult result = SchemaUpgrade(m_db, QString());
    // The step reports that it acted even when both chains are blocked. The last check wants it
    // not to act again, so a blocked row is not tried anew at each start.
    QVERIFY(result.stepsActed.contains(3));
    QCOMPARE(
        m_db.scalar(u"SELECT group_concat(lLVC_id || ' ' || sColumnHeader) FROM (SELECT * "
                    "FROM tblThrottleStopView WHERE sColumnHeader IN ('Temp', 'Humidity', 'Baro', "
                    "'Air Density', 'Corr Factor') ORDER BY lLVC_id)"_s)
            .toString(),
        keys);
    // The user's rows stay where they were; nothing is lost or left on the way.
    for (int key : taken)
        QCOMPARE(
            m_db.scalar(u"SELECT sColumnHeader FROM tblThrottleStopView WHERE lLVC_id = ?"_s, {key})
                .toString(),
            u"Mine"_s);
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblThrottleStopView"_s).toInt(),
             rows + 10); // the interval and custom rows of step 7
    QCOMPARE(m_db.scalar(u"SELECT count(*) FROM tblThrottleStopView WHERE lLVC_id < 1"_s).toInt(),
             0);
    // The next start finds the step done.
    QVERIFY(!SchemaUpgrade(m_db, QString()).stepsActed.contains(3));
}

void TestSchemaUpgrade::runsDefinitionWithAComment()
{
    // tblRuns as a user's tool may have written it: comments, one with an
    // apostrophe, inside the stored definition.
    QString create =
        m_db.scalar(u"SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'tblRuns'"_s)
            .toString();
    // The first parenthesis opens the column list; the comment goes right behind it, ahead of the
    // first column.
    const qsizetype open = create.indexOf(u'(');
    // The newline at the end is needed: a comment begun with two dashes runs to the end of its
    // line and would swallow the first column.
    create.insert(open + 1, u"\n  -- the racer's own notes, don't lose them\n"_s);
    create.replace(u"sRunNotes_tx TEXT COLLATE NOCASE,"_s,
                   u"sRunNotes_tx TEXT COLLATE NOCASE, /* it's free text */"_s);
    // QString::replace changes nothing, and says nothing, when its text is not found. This makes
    // sure that the second comment is really in the definition.
    QVERIFY(create.contains(u"it's free text"_s));
    QStringList indexes;
    // Dropping a table drops its indexes too, so their statements are saved first and run again
    // afterwards. Indexes that SQLite makes by itself have no statement and are left out.
    for (const Record& r : m_db.query(u"SELECT sql FROM sqlite_schema WHERE type = 'index' AND "
                                      "tbl_name = 'tblRuns' AND sql IS NOT NULL"_s))
        indexes << r.value(0).toString();
    m_db.exec(u"DROP TABLE tblRuns"_s);
    m_db.exec(create);
    for (const QString& index : indexes)
        m_db.exec(index);

    // An apostrophe inside a comment opens no string. If the upgrade took it for one while reading
    // the definition, the schema would not come out equal to the listing.
    SchemaUpgrade(m_db, QString());
    QFile expected(kListingFile);
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(TestSupport::SchemaListing(m_db), QString::fromUtf8(expected.readAll()));
}

void TestSchemaUpgrade::nozzleDiameter_data()
{
    // The expected figures fit the diameter of a circle of the given area, 2 * sqrt(area / pi),
    // rounded to three decimals: 0.785 gives 0.99975 and so 1.0, and 0.05 gives 0.2523 and so
    // 0.252.
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("diameter"); // negative: none
    QTest::newRow("0.785") << 0.785 << 1.0;
    QTest::newRow("0.05") << 0.05 << 0.252;
    QTest::newRow("one square inch") << 1.0 << 1.128;
    QTest::newRow("zero") << 0.0 << -1.0;
    QTest::newRow("negative") << -0.5 << -1.0;
    // An area that is not finite gives no diameter, just like zero or a negative one.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << -1.0;
    QTest::newRow("nan") << std::nan("") << -1.0;
}

void TestSchemaUpgrade::nozzleDiameter()
{
    QFETCH(double, area);
    QFETCH(double, diameter);
    const auto d = NozzleDiameter(area);
    // A negative expectation stands for no result. The value is compared only if there is one, as
    // reading an empty optional is undefined.
    QCOMPARE(d.has_value(), diameter >= 0);
    if (d)
        QCOMPARE(*d, diameter);
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
