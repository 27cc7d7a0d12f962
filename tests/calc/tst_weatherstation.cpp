/*
 * Checks four functions around live weather and paging with plain values, without files or timers.
 * A weather file's text is tested for being whole and, separately, for holding a record of three
 * numbers; the parser does not ask for a finished last line by itself in these tests. The cadence
 * rows pin how the next interval follows from the last one, and the paging test pins the exact
 * line, with its prefix and line end.
 */
#include "calc/weather/WeatherStation.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWeatherStation : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void complete_data();
    void complete();
    void cadence_data();
    void cadence();
    void pagingLine();
};

void TestWeatherStation::parse_data()
{
    QTest::addColumn<QString>("file");
    // "none", or temperature|humidity|barometer.
    QTest::addColumn<QString>("record");

    const QString header = u"Skyvane 3.1 live weather\r\n"_s;
    QTest::newRow("good record") << header + u"05/07/2007 14:31:05, 75.2, 41, 29.92\r\n"_s
                                 << u"75.2|41|29.92"_s;
    QTest::newRow("LF line ends") << u"header\n05/07/2007, 75.2, 41, 29.92\n"_s
                                  << u"75.2|41|29.92"_s;
    QTest::newRow("fifth field ignored")
        << header + u"time, 75.2, 41, 29.92, 12.5 mph\r\n"_s << u"75.2|41|29.92"_s;
    // The comma and blank part the fields, but a comma alone also ends a value: "29.92,x" gives
    // 29.92.
    QTest::newRow("field ends at a bare comma")
        << header + u"time, 75.2, 41, 29.92,x\r\n"_s << u"75.2|41|29.92"_s;
    // The separator takes one blank; the one left over must not reach the value.
    QTest::newRow("second blank stays out of the box")
        << header + u"time,  75.2, 41, 29.92\r\n"_s << u"75.2|41|29.92"_s;
    QTest::newRow("one-line file is the record")
        << u"time, 61, 100, 30.1\r\n"_s << u"61|100|30.1"_s;
    QTest::newRow("lines after the record ignored")
        << header + u"time, 61, 0, 30.1\r\nnext, 1, 2, 3\r\n"_s << u"61|0|30.1"_s;
    // The values come back as text in the form they had, so "29." keeps its point and ".5" gets no
    // zero.
    QTest::newRow("negative and point-first numbers")
        << header + u"t, -5, .5, 29.\r\n"_s << u"-5|.5|29."_s;

    // Faults of the old import: each record is ignored whole.
    QTest::newRow("one value is not three") << header + u"time, 75.2\r\n"_s << u"none"_s;
    QTest::newRow("two values") << header + u"time, 75.2, 41\r\n"_s << u"none"_s;
    QTest::newRow("end after the temperature") << header + u"time, 75.2, \r\n"_s << u"none"_s;
    QTest::newRow("empty humidity") << header + u"time, 75.2, , 29.92\r\n"_s << u"none"_s;
    QTest::newRow("empty barometer") << header + u"time, 75.2, 41, \r\n"_s << u"none"_s;
    // A unit within the third value spoils the record, while the same kind of text in a fifth
    // field does no harm.
    QTest::newRow("unit after the barometer")
        << header + u"time, 75.2, 41, 29.92 inHg\r\n"_s << u"none"_s;
    QTest::newRow("word for a number") << header + u"time, warm, 41, 29.92\r\n"_s << u"none"_s;
    QTest::newRow("exponent") << header + u"time, 7e1, 41, 29.92\r\n"_s << u"none"_s;
    QTest::newRow("two points") << header + u"time, 75.2.1, 41, 29.92\r\n"_s << u"none"_s;
    QTest::newRow("sign alone") << header + u"time, -, 41, 29.92\r\n"_s << u"none"_s;
    QTest::newRow("no separator") << header + u"75.2,41,29.92\r\n"_s << u"none"_s;
    QTest::newRow("empty line 2") << header + u"\r\n"_s << u"none"_s;
    // The header is then the one line and is tried as the record, but it has no fields.
    QTest::newRow("header only is no record") << header << u"none"_s;
    QTest::newRow("empty file") << QString() << u"none"_s;
}

void TestWeatherStation::parse()
{
    QFETCH(QString, file);
    QFETCH(QString, record);
    const std::optional<LiveWeather> parsed = LiveWeatherParse(file);
    // Turning a missing record into "none" lets one comparison cover both outcomes.
    const QString got =
        parsed ? QStringList{parsed->temperature, parsed->humidity, parsed->barometer}.join(u'|')
               : u"none"_s;
    QCOMPARE(got, record);
}

void TestWeatherStation::complete_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("complete");
    QTest::newRow("CR LF") << u"h\r\nt, 1, 2, 3\r\n"_s << true;
    QTest::newRow("LF") << u"h\nt, 1, 2, 3\n"_s << true;
    QTest::newRow("one line ended") << u"t, 1, 2, 3\n"_s << true;
    QTest::newRow("last line unended") << u"h\r\nt, 1, 2, 3"_s << false;
    // The line feed is what ends a line; a carriage return alone means the rest is still to come.
    QTest::newRow("cut between CR and LF") << u"h\r\nt, 1, 2, 3\r"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestWeatherStation::complete()
{
    QFETCH(QString, file);
    QFETCH(bool, complete);
    QCOMPARE(LiveWeatherComplete(file), complete);
}

void TestWeatherStation::cadence_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("fileRead");
    QTest::addColumn<int>("next");
    // From 1000 the next interval is 15000 whether or not a file was read. The short interval
    // follows in one case: live, no file, and 15000 before. Without a file the steps thus
    // alternate, 15000, 1000, 15000.
    QTest::newRow("first tick, file read") << 1000 << true << true << 15000;
    QTest::newRow("first tick, no file") << 1000 << true << false << 15000;
    QTest::newRow("after 15 s, no file") << 15000 << true << false << 1000;
    QTest::newRow("after 1 s, no file") << 1000 << true << false << 15000;
    QTest::newRow("after 15 s, file read") << 15000 << true << true << 15000;
    // With live off, the interval is 15000 after either previous value.
    QTest::newRow("manual after 15 s") << 15000 << false << false << 15000;
    QTest::newRow("manual after 1 s") << 1000 << false << false << 15000;
}

void TestWeatherStation::cadence()
{
    QFETCH(int, previous);
    QFETCH(bool, live);
    QFETCH(bool, fileRead);
    QFETCH(int, next);
    QCOMPARE(BrokerNextInterval(previous, live, fileRead), next);
}

void TestWeatherStation::pagingLine()
{
    // Without a text the blank after the prefix remains, followed by CR LF.
    QCOMPARE(PagingLine(QString()), u"PREFIX_REGULAR_SKYVANE_PAGING \r\n"_s);
    // The line feed between two entries is passed on as it is; CR LF comes once, at the very end.
    QCOMPARE(PagingLine(u"#12.......ET: 7.5\n#7......Jet: 72"_s),
             u"PREFIX_REGULAR_SKYVANE_PAGING #12.......ET: 7.5\n#7......Jet: 72\r\n"_s);
}

QTEST_APPLESS_MAIN(TestWeatherStation)
#include "tst_weatherstation.moc"
