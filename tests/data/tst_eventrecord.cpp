/*
 * Checks how an event's purse goes from typed text to a stored amount and back, and that updating
 * an event whose key is not there fails. A table of texts feeds one test, which formats each text,
 * reads it, inserts the result and reads it back from tblEvents. Every run, and so every row of
 * the table, gets its own fresh database through init and cleanup, so nothing one row inserts
 * reaches the next.
 */
#include "data/EventRecord.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEventRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
    void cleanup() { m_db.reset(); }

    void purse_data();
    void purse();
    void updateOfAMissingEventIsAnError();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

void TestEventRecord::purse_data()
{
    // What the box holds, what it shows once left, and the whole units
    // stored ("null" for Null, "-" for a purse refused).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << ""
                           << ""
                           << "null";
    // Blanks stay in the box as typed, yet they read as Null, just as an empty box does.
    QTest::newRow("blanks") << "  "
                            << "  "
                            << "null";
    QTest::newRow("whole") << "2500"
                           << "2,500"
                           << "2500";
    QTest::newRow("fraction up") << "150.6"
                                 << "151"
                                 << "151";
    QTest::newRow("half away from zero") << "150.5"
                                         << "151"
                                         << "151";
    QTest::newRow("fraction down") << "150.4"
                                   << "150"
                                   << "150";
    QTest::newRow("negative") << "-250"
                              << "-250"
                              << "-250";
    QTest::newRow("grouped, as shown") << "1,234"
                                       << "1,234"
                                       << "1234";
    QTest::newRow("millions") << "1234567.5"
                              << "1,234,568"
                              << "1234568";
    QTest::newRow("zero") << "0"
                          << "0"
                          << "0";
    QTest::newRow("two points") << "1.2.3"
                                << "1.2.3"
                                << "-";
    QTest::newRow("minus inside") << "1-2"
                                  << "1-2"
                                  << "-";
    QTest::newRow("letters") << "lots"
                             << "lots"
                             << "-";
    // In ten-thousandths 1e16 would be 1e20, past the 64-bit limit of about 9.22e18, so it is
    // refused although the box can still format it.
    QTest::newRow("beyond the column") << "1e16"
                                       << "10,000,000,000,000,000"
                                       << "-";
}

// The purse is read in the program's one number format and stored in whole
// units as the box shows it, whether or not the box was left.
void TestEventRecord::purse()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QCOMPARE(PurseFormat(typed), shown);
    // Two kinds of nothing: no value at all means the text was refused, a value holding Null means
    // the box was empty or blank.
    const std::optional<QVariant> value = PurseRead(typed);
    if (stored == u"-") {
        QVERIFY(!value);
        return;
    }
    QVERIFY(value);
    QCOMPARE(PurseRead(shown).has_value(), true);
    if (stored == u"null") {
        QVERIFY(value->isNull());
        QCOMPARE(PurseText(*value), QString());
        return;
    }
    // The column counts ten-thousandths: 150.6 is rounded to 151 first and then stored as 1510000.
    QCOMPARE(value->toLongLong(), stored.toLongLong() * 10000);
    // The formatted text gives the same amount as the typed one: 1234567.5 and 1,234,568 both read
    // as 12345680000.
    QCOMPARE(PurseRead(shown)->toLongLong(), value->toLongLong());
    // Stored and read back, the column shows what the box showed.
    const qint64 id = gDb.insert(u"INSERT INTO tblEvents (cPurse_amt) VALUES (?)"_s, {*value});
    QCOMPARE(PurseText(gDb.scalar(u"SELECT cPurse_amt FROM tblEvents WHERE lEvent_id = ?"_s, {id})),
             shown.trimmed());
}

void TestEventRecord::updateOfAMissingEventIsAnError()
{
    EventValues values;
    values.name = u"Gone"_s;
    try {
        // A missing key has to throw; an update that returns quietly runs into QFAIL.
        EventUpdate(gDb, 99, values);
        QFAIL("no error");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrItemNotFound);
    }
}

QTEST_MAIN(TestEventRecord)
#include "tst_eventrecord.moc"
