/*
 * Checks how typed values, whole rows and column lists are read back from a real SQLite database.
 * A new database is made for each test call, so rows added by one test cannot reach the next. The
 * tests hold that database in a member but send their SQL through the shared gDb. The first pair
 * of functions feeds single values through the getters, the second holds the column lists against
 * the schema, and the last two look up rows by key.
 */
#include "data/RecordRead.h"
#include "data/Schema.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRecordRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    // Qt Test calls this before each data row as well as before each plain test, so the 11 rows of
    // typedGetters get 11 databases.
    void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
    void cleanup() { m_db.reset(); }

    void typedGetters_data();
    void typedGetters();
    void columnListsAreTheTables_data();
    void columnListsAreTheTables();
    void wholeRowsByKey();
    void carSetupByRunCategoryAndDistance();

private:
    // Owns the database between init() and cleanup(). It is not queried itself, but gDb needs it
    // alive while a test runs.
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

void TestRecordRead::typedGetters_data()
{
    // One stored value, and what each getter makes of it ("-" for none).
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    // Numbers are compared in their QString::number form, so "-" can stand for an empty result
    // without clashing with a real value.
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // The key getter has no empty result: 0 covers NULL, plain text and fractions alike.
    QTest::addColumn<qint64>("key");
    QTest::newRow("null") << "NULL"
                          << ""
                          << "-" << false << "-"
                          << "-" << qint64(0);
    QTest::newRow("empty text") << "''"
                                << ""
                                << "-" << false << "-"
                                << "-" << qint64(0);
    QTest::newRow("whole number") << "12"
                                  << "12"
                                  << "12" << true << "-"
                                  << "-" << qint64(12);
    // A fraction is a number but no key: the key is 0, not 10 cut down from 10.5.
    QTest::newRow("fraction") << "10.5"
                              << "10.5"
                              << "10.5" << true << "-"
                              << "-" << qint64(0);
    QTest::newRow("yes") << "-1"
                         << "-1"
                         << "-1" << true << "-"
                         << "-" << qint64(-1);
    // The text getter hands back the blanks, while number and key skip them: ' 7 ' gives " 7 ", 7
    // and 7.
    QTest::newRow("number as text, blanks around") << "' 7 '"
                                                   << " 7 "
                                                   << "7" << true << "-"
                                                   << "-" << qint64(7);
    QTest::newRow("text") << "'Lane L'"
                          << "Lane L"
                          << "-" << false << "-"
                          << "-" << qint64(0);
    QTest::newRow("stored date") << "'2003-07-04'"
                                 << "2003-07-04"
                                 << "-" << false << "2003-07-04"
                                 << "-" << qint64(0);
    QTest::newRow("stored time") << "'13:05:09'"
                                 << "13:05:09"
                                 << "-" << false << "-"
                                 << "13:05:09" << qint64(0);
    // One stored text answers both getters: the date part gives 1899-12-30 and the time part
    // 14:05:00.
    QTest::newRow("date and time of older files") << "'1899-12-30 14:05:00'"
                                                  << "1899-12-30 14:05:00"
                                                  << "-" << false << "1899-12-30"
                                                  << "14:05:00" << qint64(0);
    // February has no 30th, so the date getter finds nothing, yet the text getter still returns
    // what is stored.
    QTest::newRow("no such date") << "'2003-02-30'"
                                  << "2003-02-30"
                                  << "-" << false << "-"
                                  << "-" << qint64(0);
}

void TestRecordRead::typedGetters()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(bool, yesNo);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(qint64, key);
    // The value is written into the SELECT as an SQL literal, which is why texts in the data rows
    // carry their own quotes. Binding it as a string would turn 12 and NULL into text and lose the
    // types under test.
    const auto row = gDb.first(u"SELECT %1 AS v"_s.arg(stored));
    QVERIFY(row);
    QCOMPARE(row->text(u"v"_s), text);
    // The capital V is deliberate here: the column is named v, so this also shows that column
    // names are matched without regard to case.
    const auto n = row->number(u"V"_s);
    QCOMPARE(n ? QString::number(*n) : u"-"_s, number);
    QCOMPARE(row->yesNo(u"v"_s), yesNo);
    const auto d = row->date(u"v"_s);
    QCOMPARE(d ? d->toString(Qt::ISODate) : u"-"_s, date);
    const auto t = row->time(u"v"_s);
    QCOMPARE(t ? t->toString(u"HH:mm:ss"_s) : u"-"_s, time);
    QCOMPARE(row->key(u"v"_s), key);
    // A column the row lacks is a fault of the program, whichever getter asks.
    QVERIFY_THROWS_EXCEPTION(DataError, row->text(u"w"_s));
    QVERIFY_THROWS_EXCEPTION(DataError, row->key(u"w"_s));
}

void TestRecordRead::columnListsAreTheTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("runs") << u"tblRuns"_s << RunColumns();
    QTest::newRow("cars") << u"tblCars"_s << CarColumns();
    QTest::newRow("car setups") << u"tblCarSetup"_s << CarSetupColumns();
}

void TestRecordRead::columnListsAreTheTables()
{
    // Each list names every column of its table once, spelt as the schema does.
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // Sorting both copies leaves order out of the comparison. A missing, extra, repeated or
    // differently spelt name still makes the lists differ.
    QStringList listed = columns;
    QStringList stored = gDb.columns(table);
    listed.sort();
    stored.sort();
    QCOMPARE(listed, stored);
}

void TestRecordRead::wholeRowsByKey()
{
    // Ten columns are given, one of them an explicit NULL. The jet is stored as text to show below
    // that it still reads as the number 74.
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lRun_num, dtRun_dt, dtRun_tm, bFullRun_fl, "
             "i14Mile_et, sJet1_val, Custom6, sNozzleArea) VALUES "
             "(41, 1, 3, '2024-05-01', '14:30:00', -1, 9.912, '74', 'dry', NULL)"_s);
    const auto run = RunRead(gDb, 41);
    QVERIFY(run);
    // The row must hold all columns of the list, not just the ten that were filled.
    QCOMPARE(run->count(), RunColumns().size());
    QCOMPARE(run->key(u"lCar_id"_s), 1);
    QCOMPARE(run->date(u"dtRun_dt"_s), QDate(2024, 5, 1));
    QCOMPARE(run->time(u"dtRun_tm"_s), QTime(14, 30));
    QVERIFY(run->yesNo(u"bFullRun_fl"_s));
    QCOMPARE(run->number(u"i14Mile_et"_s), 9.912);
    QCOMPARE(run->number(u"sJet1_val"_s), 74.0);
    QCOMPARE(run->text(u"Custom6"_s), u"dry"_s);
    QVERIFY(run->isNull(u"sNozzleArea"_s));
    // An unknown key gives an empty result and not an exception, unlike an unknown column.
    QVERIFY(!RunRead(gDb, 42));

    // Car 1 is updated and not inserted, because a new database already holds it under the name
    // "My Car".
    gDb.exec(u"UPDATE tblCars SET sBaseJet = '82', iCarWeight_val = 2450 WHERE lCar_id = 1"_s);
    const auto car = CarRead(gDb, 1);
    QVERIFY(car);
    QCOMPARE(car->count(), CarColumns().size());
    QCOMPARE(car->text(u"sCar_nm"_s), u"My Car"_s);
    QCOMPARE(car->text(u"sBaseJet"_s), u"82"_s);
    QCOMPARE(car->number(u"iCarWeight_val"_s), 2450.0);
    QVERIFY(!CarRead(gDb, 2));
}

// The run alone does not pick a setup: run, category and distance must all match.
void TestRecordRead::carSetupByRunCategoryAndDistance()
{
    // One run kept three times: as a DA setup at both distances and as a TS setup.
    const QString copy = u"INSERT INTO tblCarSetup (lRun_id, lCar_id, i14Mile_et, sSetup_cat, "
                         "bEighthNotQuarter) VALUES (5, 1, ?, ?, ?)"_s;
    // The three ETs differ (10.1, 6.4 and 10.3), so the value read back tells which row was
    // chosen.
    gDb.exec(copy, {10.1, u"DA"_s, SqlYesNo(false)});
    gDb.exec(copy, {6.4, u"DA"_s, SqlYesNo(true)});
    gDb.exec(copy, {10.3, u"TS"_s, SqlYesNo(false)});
    const auto eighth = CarSetupRead(gDb, 5, u"DA"_s, true);
    QVERIFY(eighth);
    QCOMPARE(eighth->count(), CarSetupColumns().size());
    QCOMPARE(eighth->number(u"i14Mile_et"_s), 6.4);
    QCOMPARE(CarSetupRead(gDb, 5, u"TS"_s, false)->number(u"i14Mile_et"_s), 10.3);
    QCOMPARE(CarSetupRead(gDb, 5, u"DA"_s, false)->number(u"i14Mile_et"_s), 10.1);
    // Run 5 has a TS row and an eighth-mile row, but no row that is both, so a match on only one
    // of the two would show here.
    QVERIFY(!CarSetupRead(gDb, 5, u"TS"_s, true));
    QVERIFY(!CarSetupRead(gDb, 6, u"DA"_s, false));
}

// Makes a main() with a QCoreApplication, so the test needs no display. The moc file is included
// after it because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecordRead)
#include "tst_recordread.moc"
