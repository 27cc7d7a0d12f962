/*
 * Checks how maintenance items are classified, listed, filtered, added, updated, deleted and
 * counted up by runs. Before a test function or data row runs, init() sets up a new database
 * behind gDb, empties tblMaintenance and adds car 2, so a test sees only the items it creates.
 * Listings are compared through ids(), which reduces the rows read to their keys in order. Several
 * tests check the same item both through the functions and through plain SQL, to pin down the
 * stored form as well.
 */
#include "data/MaintenanceRecord.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the level be a column of test data, whose values QtTest stores by metatype.
Q_DECLARE_METATYPE(MaintenanceLevel)

class TestMaintenanceRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void statusTable_data();
    void statusTable();
    void orderOpenFirstThenDateThenRemaining();
    void filters_data();
    void filters();
    void addUpdateRead();
    void updateOfAMissingItemIsAnError();
    void deleteRule();
    void runCountTouchesOpenItemsOfTheCarOnly();
    void anUpdateKeepsACountMadeSinceTheRead_data();
    void anUpdateKeepsACountMadeSinceTheRead();

private:
    QStringList ids(const MaintenanceFilter& filter);
    // Made in init() before gDb is first used and dropped in cleanup(), so it must outlive all use
    // of gDb in a test.
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

void TestMaintenanceRecord::init()
{
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    // The table has to start empty: later checks count its rows or read a column without a WHERE
    // clause.
    gDb.runScript(u"DELETE FROM tblMaintenance;"
                  "INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES (2, 'Altered', '22')"_s);
}

// Keeps the order of the listing, so a comparison with the result checks the sorting as well as
// the selection.
QStringList TestMaintenanceRecord::ids(const MaintenanceFilter& filter)
{
    QStringList keys;
    for (const MaintenanceRow& row : MaintenanceRowsRead(gDb, filter))
        keys << QString::number(row.id);
    return keys;
}

// Remaining runs are scheduled less made. Two left is upcoming out of 20 and out of 11 but not out
// of 5, so the limit depends on the scheduled runs and is no fixed number.
void TestMaintenanceRecord::statusTable_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("scheduled");
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MaintenanceLevel>("level");
    using L = MaintenanceLevel;
    QTest::newRow("20 with 17: plain") << false << 20 << 17 << "3" << L::Open;
    QTest::newRow("20 with 18: upcoming") << false << 20 << 18 << "2" << L::Upcoming;
    // Critical begins at exactly 0 remaining, not below it; the text marks 0 and negative counts
    // differently.
    QTest::newRow("20 with 20: due") << false << 20 << 20 << "(due NOW) 0" << L::Critical;
    QTest::newRow("20 with 22: past due") << false << 20 << 22 << "(PAST DUE) -2" << L::Critical;
    QTest::newRow("1 with 0: upcoming") << false << 1 << 0 << "1" << L::Upcoming;
    QTest::newRow("5 with 3: not upcoming") << false << 5 << 3 << "2" << L::Open;
    QTest::newRow("11 with 9: 2 left of 2.0") << false << 11 << 9 << "2" << L::Upcoming;
    // Completion wins over the count: 20 - 25 is -5, yet the item is not critical and its text is
    // a single blank.
    QTest::newRow("completed and past due") << true << 20 << 25 << " " << L::Completed;
}

// The row text, the classifier and the grid statement's status clauses
// agree on the same rows, real division included.
void TestMaintenanceRecord::statusTable()
{
    QFETCH(bool, completed);
    QFETCH(int, scheduled);
    QFETCH(int, made);
    QFETCH(QString, text);
    QFETCH(MaintenanceLevel, level);
    QCOMPARE(MaintenanceRemainingText(completed, scheduled, made), text);
    QCOMPARE(MaintenanceClassify(completed, scheduled, made), level);

    MaintenanceValues item;
    item.carId = 1;
    item.completed = completed;
    item.scheduled = scheduled;
    item.made = made;
    // Only a completed item gets a date here; an open one is stored with Null.
    item.date = completed ? QVariant(QDate(2026, 5, 2)) : NullValue();
    const qint64 id = MaintenanceAdd(gDb, item);
    const QStringList listed{QString::number(id)};
    MaintenanceFilter filter;
    // The filter as constructed sets no limit, so completed items are listed too.
    QCOMPARE(ids(filter), listed);
    filter.status = MaintenanceStatus::Upcoming;
    // The upcoming filter includes critical items. The table holds one item, so a size of 1 means
    // that it was listed.
    QCOMPARE(ids(filter).size() == 1,
             level == MaintenanceLevel::Upcoming || level == MaintenanceLevel::Critical);
    QCOMPARE(MaintenanceUpcomingExists(gDb, 1),
             level == MaintenanceLevel::Upcoming || level == MaintenanceLevel::Critical);
    filter.status = MaintenanceStatus::Critical;
    // The critical filter is the narrower one: an item that is merely upcoming must drop out.
    QCOMPARE(ids(filter).size() == 1, level == MaintenanceLevel::Critical);
}

// Open items first (yes is -1), then the latest date, the fewest runs
// remaining, the highest key.
void TestMaintenanceRecord::orderOpenFirstThenDateThenRemaining()
{
    gDb.runScript(
        u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, iScheduledRuns, "
        "iRunsMade, dtMaintenance_dt) VALUES "
        "(1, 1, -1, 20, 3, '2026-01-05'), (2, 1, 0, 20, 3, NULL), (3, 1, 0, 20, 22, NULL),"
        "(4, 1, -1, 20, 3, '2026-03-01'), (5, 1, 0, 20, 3, NULL), (6, 2, 0, 10, 10, NULL)"_s);
    // Item 3 has -2 runs left and item 6 has 0. Items 5 and 2 tie at 17, so the higher key goes
    // first. The completed items follow, March before January.
    QCOMPARE(ids({}), (QStringList{u"3"_s, u"6"_s, u"5"_s, u"2"_s, u"4"_s, u"1"_s}));
    const std::vector<MaintenanceRow> rows = MaintenanceRowsRead(gDb, {});
    // Index 1 is item 6, the only one of car 2, and index 4 is item 4, the first of the completed
    // ones.
    QCOMPARE(rows[1].carName, u"Altered"_s);
    QCOMPARE(rows[4].date, std::optional(QDate(2026, 3, 1)));
}

void TestMaintenanceRecord::filters_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("car");
    // Passed as a plain int so that a row can also give a value that is no known status.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("none") << QDate() << QDate() << qint64(0) << 0
                          << QStringList{u"3"_s, u"2"_s, u"4"_s, u"1"_s};
    // Only dated items have a date to compare.
    QTest::newRow("from") << QDate(2026, 2, 1) << QDate() << qint64(0) << 0 << QStringList{u"4"_s};
    // The limit is the very date of item 4, which must still be listed; items 2 and 3 have no date
    // and drop out.
    QTest::newRow("to, inclusive")
        << QDate() << QDate(2026, 3, 1) << qint64(0) << 0 << QStringList{u"4"_s, u"1"_s};
    QTest::newRow("car") << QDate() << QDate() << qint64(2) << 0 << QStringList{u"3"_s, u"4"_s};
    // Item 3 has 1 run of 20 left; item 4 belongs to the same car but is completed.
    QTest::newRow("car and upcoming")
        << QDate() << QDate() << qint64(2) << 1 << QStringList{u"3"_s};
    QTest::newRow("unknown status filters nothing")
        << QDate() << QDate() << qint64(0) << 3 << QStringList{u"3"_s, u"2"_s, u"4"_s, u"1"_s};
}

void TestMaintenanceRecord::filters()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, car);
    QFETCH(int, status);
    QFETCH(QStringList, listed);
    gDb.runScript(
        u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, iScheduledRuns, "
        "iRunsMade, dtMaintenance_dt) VALUES "
        "(1, 1, -1, 20, 3, '2026-01-05'), (2, 1, 0, 20, 3, NULL), (3, 2, 0, 20, 19, NULL),"
        "(4, 2, -1, 20, 3, '2026-03-01')"_s);
    MaintenanceFilter filter;
    // An invalid QDate in the data means no limit, so the filter's field is left unset and not
    // given an invalid date.
    if (from.isValid())
        filter.from = from;
    if (to.isValid())
        filter.to = to;
    filter.carId = car;
    filter.status = MaintenanceStatus(status);
    QCOMPARE(ids(filter), listed);
}

void TestMaintenanceRecord::addUpdateRead()
{
    MaintenanceValues item;
    item.carId = 2;
    item.scheduled = 40;
    item.made = 0;
    item.date = NullValue();
    item.notes = u"Valve springs 'n' lash"_s;
    const qint64 id = MaintenanceAdd(gDb, item);
    // The same values are changed and written back. No count is given as read, so the 41 is stored
    // as it stands.
    item.completed = true;
    item.made = 41;
    item.date = QDate(2026, 5, 2);
    MaintenanceUpdate(gDb, id, item);
    // Dates are stored as ISO text, which sorts and compares in date order.
    QCOMPARE(gDb.scalar(u"SELECT dtMaintenance_dt FROM tblMaintenance"_s).toString(),
             u"2026-05-02"_s);
    // Yes is stored as -1 and not 1; the listing order, open items first, depends on how this
    // value sorts.
    QCOMPARE(gDb.scalar(u"SELECT bCompleted FROM tblMaintenance"_s).toInt(), -1);
    const std::optional<MaintenanceRow> row = MaintenanceRead(gDb, id);
    // Must come before the row is dereferenced: a key that does not exist gives an empty optional,
    // as the last check shows.
    QVERIFY(row);
    QCOMPARE(row->carName, u"Altered"_s);
    QCOMPARE(row->made, qint64(41));
    QCOMPARE(row->notes, u"Valve springs 'n' lash"_s);
    QVERIFY(!MaintenanceRead(gDb, id + 1));
}

void TestMaintenanceRecord::updateOfAMissingItemIsAnError()
{
    try {
        // The table is empty, so key 77 cannot exist. The update has to throw and not quietly
        // change no row.
        MaintenanceUpdate(gDb, 77, {});
        QFAIL("no error");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrItemNotFound);
    }
}

// The only item left cannot be deleted; with two, one goes.
void TestMaintenanceRecord::deleteRule()
{
    gDb.runScript(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id) VALUES (1, 1), (2, 1)"_s);
    QVERIFY(MaintenanceDeleteAllowed(gDb));
    QVERIFY(MaintenanceDelete(gDb, 1));
    QVERIFY(!MaintenanceDeleteAllowed(gDb));
    // The delete applies the rule itself and returns false, even when the caller has not asked
    // MaintenanceDeleteAllowed() first.
    QVERIFY(!MaintenanceDelete(gDb, 2));
    QCOMPARE(MaintenanceCount(gDb), qint64(1));
}

void TestMaintenanceRecord::runCountTouchesOpenItemsOfTheCarOnly()
{
    gDb.runScript(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, "
                  "iScheduledRuns, iRunsMade) VALUES (1, 1, 0, 20, 17), (2, 1, -1, 20, 3), "
                  "(3, 2, 0, 20, 3)"_s);
    // Item 1 has 20 - 17 = 3 runs left, one too many to be upcoming; the run counted next brings
    // it to 2 and over the limit.
    QVERIFY(!MaintenanceUpcomingExists(gDb, 1));
    MaintenanceRunCount(gDb, 1);
    // The inner query sorts by key so that the joined text has a fixed order. Only item 1 goes up:
    // item 2 is completed and item 3 belongs to another car. The column gives real numbers, hence
    // the .0.
    QCOMPARE(gDb.scalar(u"SELECT group_concat(iRunsMade) FROM (SELECT iRunsMade FROM "
                        "tblMaintenance ORDER BY lMaintenance_id)"_s)
                 .toString(),
             u"18.0,3.0,3.0"_s);
    QVERIFY(MaintenanceUpcomingExists(gDb, 1));
    QVERIFY(!MaintenanceUpcomingExists(gDb, 2));
}

// An item read at 17, a run counted since (18): writing the count as read
// keeps the 18; a count typed over it, or none read (a new item's values),
// is written.
void TestMaintenanceRecord::anUpdateKeepsACountMadeSinceTheRead_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<std::optional<qint64>>("madeShown");
    QTest::addColumn<int>("stored");
    QTest::newRow("as read") << 17 << std::optional<qint64>(17) << 18;
    QTest::newRow("typed over") << 5 << std::optional<qint64>(17) << 5;
    // The typed 18 differs from the 17 read, so it is written as typed; the run already counted
    // must not be added again to make 19.
    QTest::newRow("typed as counted") << 18 << std::optional<qint64>(17) << 18;
    // Without a count as read there is nothing to compare with, so 17 replaces the 18.
    QTest::newRow("none read") << 17 << std::optional<qint64>() << 17;
}

void TestMaintenanceRecord::anUpdateKeepsACountMadeSinceTheRead()
{
    QFETCH(int, made);
    QFETCH(std::optional<qint64>, madeShown);
    QFETCH(int, stored);
    gDb.runScript(
        u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, "
        "iScheduledRuns, iRunsMade, sMaintenanceNotes_tx) VALUES (1, 1, 0, 20, 17, 'Oil')"_s);
    // Stands for a run made while the item is open for editing: the stored count goes from 17 to
    // 18 behind the values filled in below.
    MaintenanceRunCount(gDb, 1);
    MaintenanceValues item;
    item.carId = 1;
    item.scheduled = 20;
    item.made = made;
    item.madeShown = madeShown;
    item.date = NullValue();
    item.notes = u"Oil and filter"_s;
    MaintenanceUpdate(gDb, 1, item);
    const std::optional<MaintenanceRow> row = MaintenanceRead(gDb, 1);
    QCOMPARE(row->made, qint64(stored));
    // The notes are written in every case, so keeping the newer count does not mean skipping the
    // update.
    QCOMPARE(row->notes, u"Oil and filter"_s);
}

QTEST_GUILESS_MAIN(TestMaintenanceRecord)
#include "tst_maintenancerecord.moc"
