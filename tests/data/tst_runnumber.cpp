#include "data/RunNumber.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRunNumber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<RunFixture>(); }
    void cleanup() { m_db.reset(); }

    void next_data();
    void next();

private:
    std::unique_ptr<RunFixture> m_db;
};

void TestRunNumber::next_data()
{
    QTest::addColumn<qint64>("event");
    QTest::addColumn<qint64>("car");
    QTest::addColumn<qint64>("expected");
    // Car 7 at event 1 has runs 1, 2 and 5 (and one without a number); car 8
    // has run 9 at event 1; car 7 has run 12 at event 2.
    QTest::newRow("after the highest, gaps kept") << qint64(1) << qint64(7) << qint64(6);
    QTest::newRow("another car's numbers") << qint64(1) << qint64(8) << qint64(10);
    QTest::newRow("another event's numbers") << qint64(2) << qint64(7) << qint64(13);
    QTest::newRow("no runs yet") << qint64(3) << qint64(7) << qint64(1);
    QTest::newRow("all events") << qint64(0) << qint64(7) << qint64(1);
}

void TestRunNumber::next()
{
    QFETCH(qint64, event);
    QFETCH(qint64, car);
    QFETCH(qint64, expected);
    for (int number : {5, 1, 2})
        m_db->addRun(7, 1, {{u"lRun_num"_s, number}});
    m_db->addRun(7, 1, {{u"lRun_num"_s, QVariant()}});
    m_db->addRun(8, 1, {{u"lRun_num"_s, 9}});
    m_db->addRun(7, 2, {{u"lRun_num"_s, 12}});
    QCOMPARE(RunNumberNext(gDb, event, car), expected);
}

QTEST_MAIN(TestRunNumber)
#include "tst_runnumber.moc"
