/*
 * Checks the reading of typed and stored dates and times, where a text that doesn't fit gives an
 * empty optional. Dates come as month/day/year or as year-month-day, times on a 24-hour clock or
 * with an AM/PM marker. The tables use an invalid QDate or QTime to expect no result, and the test
 * functions compare that validity with the optional before they look at the value.
 */
#include "calc/DateText.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
    void times_data();
    void times();
};

void TestDateText::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: no date
    // A default-constructed QDate is invalid.
    const QDate none;
    QTest::newRow("typed") << "01/02/2003" << QDate(2003, 1, 2);
    QTest::newRow("short parts, blanks around") << " 1/2/03 " << QDate(2003, 1, 2);
    // One- and two-digit years are windowed: 29 becomes 2029 and 30 becomes 1930.
    QTest::newRow("last windowed 20xx") << "12/31/29" << QDate(2029, 12, 31);
    QTest::newRow("first windowed 19xx") << "1/1/30" << QDate(1930, 1, 1);
    QTest::newRow("one-digit year") << "1/1/5" << QDate(2005, 1, 1);
    // Three digits are taken as the year itself, so 203 stays the year 203.
    QTest::newRow("three-digit year stands") << "1/2/203" << QDate(203, 1, 2);
    QTest::newRow("first year kept") << "1/1/0100" << QDate(100, 1, 1);
    QTest::newRow("stored") << "2003-01-02" << QDate(2003, 1, 2);
    QTest::newRow("stored, short parts") << "2003-1-2" << QDate(2003, 1, 2);
    QTest::newRow("leap day") << "2/29/2004" << QDate(2004, 2, 29);
    QTest::newRow("no leap day") << "2/29/2003" << none;
    QTest::newRow("no such day") << "2/30/2003" << none;
    QTest::newRow("month 13") << "13/1/2003" << none;
    // The window goes by the number of digits typed, not by the value: 0099 is not turned into
    // 1999 and, being below 100, is refused.
    QTest::newRow("year below 100") << "1/2/0099" << none;
    QTest::newRow("three digits below 100") << "1/2/050" << none;
    QTest::newRow("stored year below 100") << "0050-01-02" << none;
    QTest::newRow("five-digit year") << "1/2/20030" << none;
    QTest::newRow("three-digit month") << "001/2/2003" << none;
    // The dashed form has no window, so a two-digit year is refused there.
    QTest::newRow("stored, two-digit year") << "03-01-02" << none;
    QTest::newRow("two parts") << "1/2" << none;
    QTest::newRow("time after") << "1/2/2003 10:00" << none;
    QTest::newRow("mask prompts") << "01/__/____" << none;
    QTest::newRow("empty") << "" << none;
}

void TestDateText::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const auto read = DateRead(text);
    // A mismatch ends the function here, so below this line a value is present only when the row
    // expects a date.
    QCOMPARE(read.has_value(), date.isValid());
    if (read)
        QCOMPARE(*read, date);
}

void TestDateText::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time"); // invalid: no time
    // A default-constructed QTime is invalid and differs from midnight, QTime(0, 0), which is a
    // valid time.
    const QTime none;
    QTest::newRow("24-hour") << "13:05" << QTime(13, 5);
    QTest::newRow("stored with seconds") << "08:00:09" << QTime(8, 0, 9);
    QTest::newRow("afternoon") << "1:05 PM" << QTime(13, 5);
    QTest::newRow("no blank, small letters") << "1:05pm" << QTime(13, 5);
    // A leading blank and a lone P are accepted, so a time can be read before the M is typed.
    QTest::newRow("mask half typed") << " 01:05 P" << QTime(13, 5);
    QTest::newRow("a alone") << "1:05 a" << QTime(1, 5);
    QTest::newRow("seconds and marker") << "12:00:01 AM" << QTime(0, 0, 1);
    // On the 12-hour clock 12 PM stays 12 and 12 AM becomes 0, unlike 1 PM, where 12 is added.
    QTest::newRow("noon") << "12:30 PM" << QTime(12, 30);
    QTest::newRow("midnight") << "12:30 AM" << QTime(0, 30);
    // Hour 0 on the 12-hour clock is 12, as a mask box lets it be typed.
    QTest::newRow("hour 0 AM") << "0:30 AM" << QTime(0, 30);
    QTest::newRow("hour 0 PM") << "00:30 PM" << QTime(12, 30);
    // With a marker the hour may not pass 12, though 13:05 without one is valid.
    QTest::newRow("13 PM") << "13:00 PM" << none;
    QTest::newRow("hour 24") << "24:00" << none;
    QTest::newRow("minute 60") << "10:60 AM" << none;
    QTest::newRow("one-digit minute") << "10:3" << none;
    QTest::newRow("three-digit hour") << "010:30" << none;
    QTest::newRow("M alone") << "10:30 M" << none;
    QTest::newRow("marker twice") << "10:30 AM PM" << none;
    QTest::newRow("no minutes") << "10" << none;
    QTest::newRow("four parts") << "1:02:03:04" << none;
    QTest::newRow("mask empty") << "__:__ __" << none;
    QTest::newRow("empty") << "" << none;
}

void TestDateText::times()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto read = TimeRead(text);
    QCOMPARE(read.has_value(), time.isValid());
    if (read)
        QCOMPARE(*read, time);
}

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
