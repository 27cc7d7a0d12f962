/*
 * Checks how runs are inserted and updated, which run counts as the newest, that the indexes on
 * tblRuns serve the queries and are restored by the upgrade, and how the captions of the custom
 * columns are read and written. Values travel in a RunValues, a set of column names with their
 * values, to RunInsert or RunUpdate; the tests then read the row back through gDb.
 */
#include "data/RunWrite.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRunWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<RunFixture>(); }
    void cleanup() { m_db.reset(); }

    void insertAndUpdateBindEveryValue();
    void onlyRunColumnsAreWritten();
    void newest_data();
    void newest();
    void newestReadsThroughTheIndex();
    void theUpgradeAddsTheIndexes_data();
    void theUpgradeAddsTheIndexes();
    void nextNumberReadsThroughTheIndex();
    void captions();

private:
    std::unique_ptr<RunFixture> m_db;
};

void TestRunWrite::insertAndUpdateBindEveryValue()
{
    RunValues run;
    run.set(u"lCar_id"_s, 7);
    // Holds a quote and a statement of its own. It comes back letter for letter only if the value
    // is bound and not written into the SQL text.
    run.set(u"sRunNotes_tx"_s, u"it's'); DROP TABLE tblRuns; --"_s);
    run.set(u"iTemp_val"_s, QVariant());
    run.set(u"iTemp_val"_s, 72.5); // a second set replaces the first
    const qint64 key = RunInsert(gDb, run);
    QVERIFY(key > 0);
    // Four calls of set but three columns, since the temperature was set twice.
    QCOMPARE(run.columns.size(), 3);
    std::optional<Record> row = gDb.first(u"SELECT * FROM tblRuns WHERE lRun_id = ?"_s, {key});
    QVERIFY(row);
    QCOMPARE(row->text(u"sRunNotes_tx"_s), u"it's'); DROP TABLE tblRuns; --"_s);
    QCOMPARE(row->number(u"iTemp_val"_s), 72.5);

    RunValues change;
    change.set(u"iTemp_val"_s, QVariant());
    // Empty text and Null are stored as different things: this column must not read as Null
    // afterwards, while the temperature must.
    change.set(u"sJet1_val"_s, u""_s);
    QVERIFY(RunUpdate(gDb, key, change));
    row = gDb.first(u"SELECT * FROM tblRuns WHERE lRun_id = ?"_s, {key});
    QVERIFY(row->isNull(u"iTemp_val"_s));
    QVERIFY(!row->isNull(u"sJet1_val"_s));
    // A column the change does not name keeps its value.
    QCOMPARE(row->text(u"sRunNotes_tx"_s), u"it's'); DROP TABLE tblRuns; --"_s);
    // An update that finds no run reports false and does not throw.
    QVERIFY(!RunUpdate(gDb, key + 100, change));
}

void TestRunWrite::onlyRunColumnsAreWritten()
{
    const QString before = TestSupport::Dump(gDb);
    // The key itself, a column of the cars table and a name with SQL in it. Column names cannot be
    // bound as values can, so a name has to be checked before it enters a statement.
    for (const QString& column : {u"lRun_id"_s, u"sCar_nm"_s, u"iTemp_val = 1 --"_s}) {
        RunValues run;
        run.set(column, 1);
        QVERIFY_THROWS_EXCEPTION(DataError, RunInsert(gDb, run));
        QVERIFY_THROWS_EXCEPTION(DataError, RunUpdate(gDb, 1, run));
    }
    // The refusal comes before anything is written: the whole content is the same after six
    // attempts.
    QCOMPARE(TestSupport::Dump(gDb), before);
}

void TestRunWrite::newest_data()
{
    QTest::addColumn<QStringList>("runs"); // "date time", "-" for Null
    QTest::addColumn<int>("newest");       // index into runs, -1 for none

    QTest::newRow("no runs") << QStringList{} << -1;
    QTest::newRow("latest date") << QStringList{u"2026-05-03 08:00:00"_s, u"2026-05-04 07:00:00"_s,
                                                u"2026-05-02 09:00:00"_s}
                                 << 1;
    QTest::newRow("latest time that day")
        << QStringList{u"2026-05-03 14:00:00"_s, u"2026-05-03 09:00:00"_s} << 0;
    // With date and time equal, the run added later has the higher key and wins.
    QTest::newRow("same moment: highest key")
        << QStringList{u"2026-05-03 14:00:00"_s, u"2026-05-03 14:00:00"_s} << 1;
    QTest::newRow("a run without a date is not newer")
        << QStringList{u"2026-05-03 14:00:00"_s, u"- -"_s} << 0;
    // The date is compared first and Null ranks lowest, so a run dated 2020 beats one that has
    // only a time.
    QTest::newRow("a time without a date sorts before")
        << QStringList{u"- 08:00:00"_s, u"2020-01-01 -"_s} << 1;
}

void TestRunWrite::newest()
{
    QFETCH(QStringList, runs);
    QFETCH(int, newest);
    QList<qint64> keys;
    for (const QString& run : runs) {
        // Splits "2026-05-03 14:00:00" at the blank into date and time; "- -" gives two dashes and
        // so two Nulls.
        const QString date = run.section(u' ', 0, 0);
        const QString time = run.section(u' ', 1, 1);
        keys << m_db->addRun(7, 1,
                             {{u"dtRun_dt"_s, date == u"-" ? QVariant() : QVariant(date)},
                              {u"dtRun_tm"_s, time == u"-" ? QVariant() : QVariant(time)}});
    }
    // No run at all gives 0 and not an error. The list of keys is indexed only when a run is
    // expected.
    QCOMPARE(RunNewestId(gDb), newest < 0 ? 0 : keys.at(newest));
}

void TestRunWrite::newestReadsThroughTheIndex()
{
    const QString plan =
        TestSupport::QueryPlan(gDb, u"SELECT lRun_id FROM tblRuns ORDER BY dtRun_dt DESC, "
                                    "dtRun_tm DESC, lRun_id DESC LIMIT 1"_s);
    QVERIFY2(plan.contains(u"idxRunsDateTime"_s), qPrintable(plan));
    // SQLite names a temporary B-tree in the plan when it has to sort. Without one, the index
    // delivers the rows in order and the limit stops after the first.
    QVERIFY2(!plan.contains(u"TEMP B-TREE"_s), qPrintable(plan));
}

void TestRunWrite::theUpgradeAddsTheIndexes_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("date and time") << QStringList{u"idxRunsDateTime"_s};
    QTest::newRow("event and car") << QStringList{u"idxRunsEventCar"_s};
    QTest::newRow("both") << QStringList{u"idxRunsDateTime"_s, u"idxRunsEventCar"_s};
}

void TestRunWrite::theUpgradeAddsTheIndexes()
{
    QFETCH(QStringList, dropped);
    // Taken before the indexes are dropped, so the later comparison shows that they return with
    // the same definition and nothing else has changed.
    const QString listing = TestSupport::SchemaListing(gDb);
    for (const QString& index : dropped)
        gDb.exec(u"DROP INDEX "_s + index);
    // Step 9 acts alone, and once, whether one index is missing or both.
    QCOMPARE(SchemaUpgrade(gDb, QString()).stepsActed, QList<int>{9});
    QCOMPARE(TestSupport::SchemaListing(gDb), listing);
    QVERIFY(SchemaUpgrade(gDb, QString()).stepsActed.isEmpty());
}

void TestRunWrite::nextNumberReadsThroughTheIndex()
{
    const QString plan = TestSupport::QueryPlan(
        gDb, u"SELECT MAX(lRun_num) FROM tblRuns WHERE lEvent_id = 1 AND lCar_id = 7"_s);
    QVERIFY2(plan.contains(u"idxRunsEventCar"_s), qPrintable(plan));
}

void TestRunWrite::captions()
{
    auto read = CustomCaptionsRead(gDb);
    for (std::size_t i = 0; i < read.size(); ++i)
        QCOMPARE(read[i], std::optional<QString>(u"Custom"_s + QString::number(i + 1)));

    // One catalogue row is removed and another loses its header, to tell a missing row from an
    // empty caption.
    gDb.exec(u"DELETE FROM tblListViewColumns WHERE sFieldName = 'Custom4'"_s);
    gDb.exec(u"UPDATE tblListViewColumns SET sColumnHeader = NULL WHERE sFieldName = 'Custom6'"_s);
    const qint64 rows = gDb.scalar(u"SELECT COUNT(*) FROM tblListViewColumns"_s).toLongLong();
    CustomCaptionsWrite(gDb, {u" Tyre's "_s, u""_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    // The write only updates: the row of Custom4 is not created again, and its caption "d" goes
    // nowhere.
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblListViewColumns"_s).toLongLong(), rows);
    read = CustomCaptionsRead(gDb);
    QCOMPARE(read[0], std::optional<QString>(u" Tyre's "_s));
    QCOMPARE(read[1], std::optional<QString>(u""_s));
    // No value means there is no catalogue row; an emptied caption, as in the second place, is a
    // value of its own.
    QCOMPARE(read[3], std::nullopt);
    QCOMPARE(read[5], std::optional<QString>(u"f"_s));
    // Other catalogue rows keep their headers.
    QCOMPARE(
        gDb.scalar(u"SELECT COUNT(*) FROM tblListViewColumns WHERE sColumnHeader = 'c'"_s).toInt(),
        1);
}

QTEST_MAIN(TestRunWrite)
#include "tst_runwrite.moc"
