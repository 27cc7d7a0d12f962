/*
 * Exercises the table helpers for delete checks, value lookups, adding names, schema probes and
 * the engine version against a real SQLite file. Before a test function or data row runs, init()
 * copies the template database into a new temporary directory, opens gDb on the copy and seeds a
 * few cars and an opponent; cleanup() undoes this, so rows written by one run never reach the
 * next. Where a message box may be raised, a MsgScript created before the call collects the
 * requests, and the test reads them back through shown().
 */
#include "data/Lookup.h"
#include "data/Message.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, with init() and cleanup() around every row.
    void delCheckParameterError_data();
    void delCheckParameterError();
    void delCheckFollowsTheRows();
    void lookupParameterErrors_data();
    void lookupParameterErrors();
    void lookupFindsValues_data();
    void lookupFindsValues();
    void lookupTellsNoRowFromNull();
    void addName();
    void schemaProbes();
    void worksOnTheDatabaseItIsGiven();

private:
    // Owns the directory that holds the database copies; replacing or resetting it deletes the
    // directory with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLookup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    gDb.open(TestSupport::CopyTemplate(m_dir->path()));
    // Cars 7 and 8 have numbers that are equal as numbers but differ as text, and car 9 has none;
    // the lookup tests depend on these differences.
    gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES "
             "(7, 'Dragster', '007'), (8, 'Altered', '7'), (9, 'Vega', NULL)"_s);
    // The doubled apostrophe is SQL quoting, so the stored name is O'Hara.
    gDb.exec(u"INSERT INTO tblOpponent (lOpponent_id, sOpponent_nm) VALUES (3, 'O''Hara')"_s);
}

void TestLookup::cleanup()
{
    // The database is closed before its directory goes, because an open file cannot be deleted on
    // every platform. worksOnTheDatabaseItIsGiven() has already closed gDb by now, so a second
    // close must be harmless.
    gDb.close();
    m_dir.reset();
}

// Each row spoils one argument and leaves the others usable, so the refusal can only come from
// that one.
void TestLookup::delCheckParameterError_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("key");
    QTest::newRow("no table") << ""
                              << "lCar_id" << QVariant(7);
    QTest::newRow("no column") << "tblRuns"
                               << "" << QVariant(7);
    QTest::newRow("key never assigned") << "tblRuns"
                                        << "lCar_id" << QVariant();
    // Unlike the row before, this is a valid QVariant that holds a null string, so a test of
    // isValid() alone would let it through.
    QTest::newRow("empty key") << "tblRuns"
                               << "lCar_id" << QVariant(QString());
}

void TestLookup::delCheckParameterError()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, key);
    MsgScript script;
    QVERIFY(!TableDelCheck(gDb, table, column, key));
    // A failed QVERIFY or QCOMPARE returns from the function, so front() is not reached on an
    // empty list.
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"TableDelCheck() Parameter Error"_s);
    QCOMPARE(box.title, std::optional<QString>(u"TableDelCheck()"_s));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(box.buttons, MsgButtons::Ok);
}

void TestLookup::delCheckFollowsTheRows()
{
    MsgScript script;
    QVERIFY(TableDelCheck(gDb, u"tblRuns"_s, u"lCar_id"_s, 7));
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id) VALUES (1, 7), (2, 7), (3, 8)"_s);
    // Runs 1 and 2 belong to car 7 and block the delete; the names are given in another case to
    // show that they match regardless.
    QVERIFY(!TableDelCheck(gDb, u"TBLRUNS"_s, u"LCAR_ID"_s, 7));
    gDb.exec(u"DELETE FROM tblRuns WHERE lCar_id = 7"_s);
    // Run 3 is still there but belongs to car 8, so it does not hold back car 7.
    QVERIFY(TableDelCheck(gDb, u"tblRuns"_s, u"lCar_id"_s, 7));
    // A refusal because rows exist is silent: the box is kept for parameter errors, and the caller
    // has to tell the user.
    QVERIFY(script.shown().empty());
    // A name that is no part of the schema never reaches the statement.
    QVERIFY_THROWS_EXCEPTION(DataError,
                             TableDelCheck(gDb, u"tblRuns; DROP TABLE tblCars"_s, u"lCar_id"_s, 7));
}

void TestLookup::lookupParameterErrors_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("line");
    // Only the first failing check is reported.
    QTest::newRow("table") << "tblNoSuch"
                           << "nope"
                           << "nope" << QVariant(1) << "    strTable: tblNoSuch";
    // This line ends in a line break of its own, which the others lack; the text is compared
    // exactly, so it must stay.
    QTest::newRow("look column") << "tblViews"
                                 << "lViewId"
                                 << "nope" << QVariant(1) << "     strLook: lViewId\r\n";
    QTest::newRow("find column") << "tblViews"
                                 << "lView_id"
                                 << "sTableName" << QVariant(1) << "     strFind: sTableName";
    // The label is followed by nothing, since a QVariant that was never assigned has no text to
    // show.
    QTest::newRow("value never assigned") << "tblViews"
                                          << "lView_id"
                                          << "sTable_nm" << QVariant() << "vntSearchVal: ";
    // The whole string is taken as one table name, found unknown and echoed unchanged, quote
    // included.
    QTest::newRow("quoted name") << "tblViews\" WHERE 1=1 --"
                                 << "lView_id"
                                 << "sTable_nm" << QVariant(1)
                                 << "    strTable: tblViews\" WHERE 1=1 --";
}

void TestLookup::lookupParameterErrors()
{
    QFETCH(QString, table);
    QFETCH(QString, look);
    QFETCH(QString, find);
    QFETCH(QVariant, value);
    QFETCH(QString, line);
    MsgScript script;
    const QVariant result = TableLookup(gDb, table, look, find, value);
    // A rejected lookup gives an empty string, not an invalid QVariant; the two do not compare
    // equal.
    QCOMPARE(result, QVariant(u""_s));
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"The following parameters are in error\r\n"_s + line);
    QCOMPARE(box.title, std::optional<QString>(u"TableLookup()"_s));
    QCOMPARE(box.icon, MsgIcon::Critical);
}

void TestLookup::lookupFindsValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("names without case") << "TBLVIEWS"
                                        << "LVIEW_ID"
                                        << "stable_nm" << QVariant(4) << "tblThrottleStopView";
    // The key column holds integers, yet the text 2 has to find the same row as the number 2.
    QTest::newRow("key as text") << "tblViews"
                                 << "lView_id"
                                 << "sTable_nm" << QVariant(u"2"_s) << "tbl18MileView";
    QTest::newRow("key as whole double") << "tblViews"
                                         << "lView_id"
                                         << "sTable_nm" << QVariant(3.0) << "tblProView";
    QTest::newRow("apostrophe") << "tblOpponent"
                                << "sOpponent_nm"
                                << "lOpponent_id" << QVariant(u"O'Hara"_s) << "3";
    QTest::newRow("text without case") << "tblOpponent"
                                       << "sOpponent_nm"
                                       << "lOpponent_id" << QVariant(u"o'hara"_s) << "3";
    // Text is compared as text: 007 finds car 7 and not car 8, whose number is 7.
    QTest::newRow("numeric-looking text") << "tblCars"
                                          << "sCar_num"
                                          << "sCar_nm" << QVariant(u"007"_s) << "Dragster";
    // The number 7 is compared by its text form, so it finds 7 and passes over 007. A numeric
    // comparison would match both cars.
    QTest::newRow("number against text") << "tblCars"
                                         << "sCar_num"
                                         << "sCar_nm" << QVariant(7) << "Altered";
    QTest::newRow("no row") << "tblViews"
                            << "lView_id"
                            << "sTable_nm" << QVariant(99) << "";
    // Car 9 has a Null number, but Null equals nothing in SQL, so even that row is not found.
    QTest::newRow("Null value finds nothing") << "tblCars"
                                              << "sCar_num"
                                              << "sCar_nm" << NullValue() << "";
}

void TestLookup::lookupFindsValues()
{
    QFETCH(QString, table);
    QFETCH(QString, look);
    QFETCH(QString, find);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    MsgScript script;
    const QVariant result = TableLookup(gDb, table, look, find, value);
    // Holds for the rows without a match too: they give an empty string that is not null.
    QVERIFY(!result.isNull());
    // Comparing as text lets one column of expected values serve both names and integer keys, such
    // as opponent 3.
    QCOMPARE(result.toString(), expected);
    QVERIFY(script.shown().empty());
}

// Car 9 exists with a Null number and gives a valid but null QVariant; car 10 does not exist and
// gives an empty string. Callers can tell the two apart only by isNull().
void TestLookup::lookupTellsNoRowFromNull()
{
    const QVariant nullColumn = TableLookup(gDb, u"tblCars"_s, u"lCar_id"_s, u"sCar_num"_s, 9);
    QVERIFY(nullColumn.isValid());
    QVERIFY(nullColumn.isNull());
    const QVariant noRow = TableLookup(gDb, u"tblCars"_s, u"lCar_id"_s, u"sCar_num"_s, 10);
    QVERIFY(!noRow.isNull());
    QCOMPARE(noRow.toString(), QString());
}

void TestLookup::addName()
{
    const qint64 first = RecordAddName(gDb, u"Super Pro"_s, u"tblEventClass"_s);
    const qint64 second = RecordAddName(gDb, u"O'Reilly's Class"_s, u"TBLEVENTCLASS"_s);
    QVERIFY(first > 0);
    QCOMPARE(second, first + 1);
    QCOMPARE(
        gDb.scalar(u"SELECT sEventClass_nm FROM tblEventClass WHERE lEventClass_id = ?"_s, {second})
            .toString(),
        u"O'Reilly's Class"_s);
    // Keys are never reused, even after the last row goes.
    gDb.exec(u"DELETE FROM tblEventClass WHERE lEventClass_id = ?"_s, {second});
    // If first were 1, second would be 2, and this name gets 3 although 2 is free again.
    QCOMPARE(RecordAddName(gDb, u"Pro ET"_s, u"tblEventClass"_s), second + 1);
    // A name the table holds, case and blanks aside, is its row: never a second one.
    QCOMPARE(RecordAddName(gDb, u" super PRO "_s, u"tblEventClass"_s), first);
    // Super Pro and Pro ET remain: the third class was deleted and the repeated name added no row.
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblEventClass"_s).toInt(), 2);
    QVERIFY_THROWS_EXCEPTION(DataError, RecordAddName(gDb, u"x"_s, u"tblNoSuch"_s));
}

void TestLookup::schemaProbes()
{
    QVERIFY(!TableExists(gDb, u"tblNew"_s));
    gDb.exec(u"CREATE TABLE tblNew (lNew_id INTEGER)"_s);
    QVERIFY(TableExists(gDb, u"TBLNEW"_s));
    // SQLite's own bookkeeping tables are not reported as tables of the schema.
    QVERIFY(!TableExists(gDb, u"sqlite_sequence"_s));
    QVERIFY(!TableExists(gDb, QString()));
    QVERIFY(FieldExists(gDb, u"tblCars"_s, u"LCAR_ID"_s));
    QVERIFY(!FieldExists(gDb, u"tblCars"_s, u"bDefault_fl"_s));
    try {
        FieldExists(gDb, u"tblNoSuch"_s, u"lCar_id"_s);
        // Without this the test would pass when nothing is thrown. A missing table must be an
        // error, not a plain false, which would read as a missing field.
        QFAIL("a missing table was probed");
    } catch (const DataError& e) {
        QCOMPARE(e.number(), kErrItemNotFound);
    }
}

// No data function reaches for the program's database behind the caller's back.
void TestLookup::worksOnTheDatabaseItIsGiven()
{
    // With gDb closed, a helper that used it instead of its argument could not do its work here.
    gDb.close();
    Database other;
    // The second copy needs its own file name because it shares the directory with the one init()
    // made.
    other.open(TestSupport::CopyTemplate(m_dir->path(), u"other.mdb"_s));
    QVERIFY(TableDelCheck(other, u"tblRuns"_s, u"lCar_id"_s, 7));
    QVERIFY(RecordAddName(other, u"Super Pro"_s, u"tblEventClass"_s) > 0);
    // The count is read through the same object, which proves that the new row landed in this
    // database.
    QCOMPARE(other.scalar(u"SELECT count(*) FROM tblEventClass"_s).toInt(), 1);
    const QString version = SqliteVersion(other);
    QVERIFY2(QRegularExpression(u"^3\\.\\d+\\.\\d+$"_s).match(version).hasMatch(),
             qPrintable(version));
    other.close();
    // Closed, it asks the engine itself.
    QCOMPARE(SqliteVersion(other), version);
}

// Runs under a QCoreApplication, without a GUI. The .moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLookup)
#include "tst_lookup.moc"
