/*
 * Checks the number proposed for a car's next run at an event, and the test that tells whether a
 * number is whole and within the range of a Long. Each data row of next stores the same seven runs
 * and then asks for one pair of event and car.
 */
#include "data/RunNumber.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestRunNumber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<RunFixture>(); }
    void cleanup() { m_db.reset(); }

    void next_data();
    void next();
    void whole_data();
    void whole();

private:
    std::unique_ptr<RunFixture> m_db;
};

void TestRunNumber::next_data()
{
    QTest::addColumn<qint64>("event");
    QTest::addColumn<qint64>("car");
    QTest::addColumn<qint64>("expected");
    // Car 7 at event 1 has runs 1, 2 and 5 (and one without a number); car 8
    // has run 9 at event 1; car 7 has run 12 at event 2; car 8 has run 6.5 at
    // event 2, as an older build stored it.
    QTest::newRow("after the highest, gaps kept") << qint64(1) << qint64(7) << qint64(6);
    QTest::newRow("another car's numbers") << qint64(1) << qint64(8) << qint64(10);
    QTest::newRow("another event's numbers") << qint64(2) << qint64(7) << qint64(13);
    // The highest number, 6.5, loses its fraction before one is added: 7, not 7.5.
    QTest::newRow("a fraction is dropped") << qint64(2) << qint64(8) << qint64(7);
    QTest::newRow("no runs yet") << qint64(3) << qint64(7) << qint64(1);
    // Event 0 gives 1 although car 7 has runs at two events; numbers are not counted across
    // events.
    QTest::newRow("all events") << qint64(0) << qint64(7) << qint64(1);
}

void TestRunNumber::next()
{
    QFETCH(qint64, event);
    QFETCH(qint64, car);
    QFETCH(qint64, expected);
    // Stored out of order, so that 6 can only come from the highest number and not from the last
    // one added.
    for (int number : {5, 1, 2})
        m_db->addRun(7, 1, {{u"lRun_num"_s, number}});
    // A run without a number must not disturb the maximum.
    m_db->addRun(7, 1, {{u"lRun_num"_s, QVariant()}});
    m_db->addRun(8, 1, {{u"lRun_num"_s, 9}});
    m_db->addRun(7, 2, {{u"lRun_num"_s, 12}});
    m_db->addRun(8, 2, {{u"lRun_num"_s, 6.5}});
    QCOMPARE(RunNumberNext(gDb, event, car), expected);
}

void TestRunNumber::whole_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("whole");
    QTest::newRow("7") << 7.0 << true;
    QTest::newRow("6.5") << 6.5 << false;
    // The limit is 2^31 - 1 and is itself still accepted.
    QTest::newRow("the highest Long") << 2147483647.0 << true;
    QTest::newRow("past the highest Long") << 2147483648.0 << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
}

void TestRunNumber::whole()
{
    QFETCH(double, number);
    QFETCH(bool, whole);
    QCOMPARE(RunNumberWhole(number), whole);
}

QTEST_MAIN(TestRunNumber)
#include "tst_runnumber.moc"
