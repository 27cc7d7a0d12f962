/*
 * Checks the text for the time between two marks, which are themselves texts: the later minus the
 * earlier, in shortest form with a trailing blank. A single blank stands for no interval, be it a
 * negative one or a mark that is no number.
 */
#include "calc/IntervalTime.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestIntervalTime : public QObject {
    Q_OBJECT
private slots:
    void interval_data();
    void interval();
};

void TestIntervalTime::interval_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("shown");
    QTest::newRow("difference") << u"1.234"_s << u"3.456"_s << u"2.222 "_s;
    // In doubles 7.000 - 6.991 is not exactly 0.009, so the result is rounded to the decimals of
    // the marks.
    QTest::newRow("no binary remainder") << u"6.991"_s << u"7.000"_s << u"0.009 "_s;
    QTest::newRow("shortest form") << u"1.200"_s << u"3.400"_s << u"2.2 "_s;
    QTest::newRow("loaded texts with their blank") << u"1.25 "_s << u"10 "_s << u"8.75 "_s;
    // The mark with more decimals sets the precision: two places here, giving 5.73.
    QTest::newRow("more precise mark decides") << u"4.1"_s << u"9.83"_s << u"5.73 "_s;
    QTest::newRow("equal marks") << u"0"_s << u"0"_s << u"0 "_s;
    QTest::newRow("negative") << u"1.2"_s << u"0"_s << u" "_s;
    QTest::newRow("just negative") << u"4.001"_s << u"4"_s << u" "_s;
    QTest::newRow("negative marks") << u"-2.5"_s << u"-1"_s << u"1.5 "_s;
    QTest::newRow("empty later") << u"4.1"_s << QString() << u" "_s;
    QTest::newRow("empty earlier") << u""_s << u"4.1"_s << u" "_s;
    QTest::newRow("lone minus") << u"-"_s << u"4.1"_s << u" "_s;
    QTest::newRow("lone point") << u"1"_s << u"."_s << u" "_s;
    QTest::newRow("two numbers") << u"1"_s << u"1-2"_s << u" "_s;
    // The difference, 2.7e308, exceeds the largest double, about 1.8e308.
    QTest::newRow("overflow") << u"-1e308"_s << u"1.7e308"_s << u" "_s;
    QTest::newRow("no number") << u"NaN"_s << u"3"_s << u" "_s;
}

void TestIntervalTime::interval()
{
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(QString, shown);
    QCOMPARE(IntervalText(earlier, later), shown);
}

QTEST_GUILESS_MAIN(TestIntervalTime)
#include "tst_intervaltime.moc"
