/*
 * Feeds the text of an answer file, as plain strings, to WeatherAnswerRead and checks the status,
 * the three values and the line it gives back. The settled flag stands beside the text because the
 * same text can be a finished answer or one still being written. A table of single texts covers
 * the layouts, and one further test lets a text grow between two calls.
 */
#include "calc/weather/WeatherAnswer.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the enum travel through a test data column, which holds its cells as QVariant.
Q_DECLARE_METATYPE(WeatherAnswerStatus)

class TestWeatherAnswer : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void lineWrittenThenFinished();
};

void TestWeatherAnswer::read_data()
{
    QTest::addColumn<QString>("file");
    // True makes the reader take what is there; false makes it wait where more text could still
    // come.
    QTest::addColumn<bool>("settled");
    QTest::addColumn<WeatherAnswerStatus>("status");
    // temperature|humidity|barometer for Weather.
    QTest::addColumn<QString>("values");

    using S = WeatherAnswerStatus;
    const QString header = u"Skyvane weather request\n"_s;
    QTest::newRow("two lines") << header + u"05/07/2007 14:31, 72, 45, 29.92\n"_s << false
                               << S::Weather << u"72|45|29.92"_s;
    QTest::newRow("CR LF") << u"head\r\nt, 72, 45, 29.92\r\n"_s << false << S::Weather
                           << u"72|45|29.92"_s;
    QTest::newRow("fifth field ignored")
        << header + u"t, 72, 45, 29.92, 5 mph\n"_s << false << S::Weather << u"72|45|29.92"_s;
    QTest::newRow("third line ignored")
        << header + u"t, 72, 45, 29.92\nt, 1, 2, 3\n"_s << false << S::Weather << u"72|45|29.92"_s;
    // With no second line to come, the first line is itself the record.
    QTest::newRow("one line, settled")
        << u"t, 72, 45, 29.92\r\n"_s << true << S::Weather << u"72|45|29.92"_s;
    // A second line may still follow a first one.
    QTest::newRow("one line, just written")
        << u"t, 72, 45, 29.92\r\n"_s << false << S::Waiting << QString();
    // The missing line end is accepted here because the text is settled.
    QTest::newRow("second line unended, settled")
        << header + u"t, 72, 45, 29.92"_s << true << S::Weather << u"72|45|29.92"_s;

    // Fields part at a comma followed by a blank, so bare commas leave this line as one field.
    QTest::newRow("no separator") << header + u"72,45,29.92\n"_s << false << S::NoWeather
                                  << QString();
    QTest::newRow("empty field") << header + u"t, 72, , 29.92\n"_s << false << S::NoWeather
                                 << QString();
    QTest::newRow("two fields only")
        << header + u"t, 72, 45\n"_s << false << S::NoWeather << QString();
    QTest::newRow("72F") << header + u"t, 72F, 45, 29.92\n"_s << false << S::NoWeather << QString();

    // Settled or not, a text without content stays Waiting and does not count as a bad answer.
    QTest::newRow("empty file") << QString() << true << S::Waiting << QString();
    QTest::newRow("empty second line") << header + u"\r\n"_s << true << S::Waiting << QString();
}

void TestWeatherAnswer::read()
{
    QFETCH(QString, file);
    QFETCH(bool, settled);
    QFETCH(WeatherAnswerStatus, status);
    QFETCH(QString, values);
    const WeatherAnswer answer = WeatherAnswerRead(file, settled);
    QCOMPARE(answer.status, status);
    // The values are compared for Weather alone, so the empty cell of the other rows says nothing
    // about them.
    if (status == WeatherAnswerStatus::Weather)
        QCOMPARE(QStringList({answer.weather.temperature, answer.weather.humidity,
                              answer.weather.barometer})
                     .join(u'|'),
                 values);
    // A refused line is handed back as well: NoWeather has a line, Waiting has none.
    QCOMPARE(answer.line.isEmpty(), status == WeatherAnswerStatus::Waiting);
}

void TestWeatherAnswer::lineWrittenThenFinished()
{
    // The program is still writing the second line: nothing is taken, not
    // even the part that looks like a short answer.
    const QString partial = u"head\r\nt, 72, 4"_s;
    // Read as finished, "t, 72, 4" would be NoWeather, as in the row with two fields.
    QCOMPARE(WeatherAnswerRead(partial, false).status, WeatherAnswerStatus::Waiting);
    const QString finished = partial + u"5, 29.92\r\n"_s;
    const WeatherAnswer answer = WeatherAnswerRead(finished, false);
    QCOMPARE(answer.status, WeatherAnswerStatus::Weather);
    QCOMPARE(answer.weather.humidity, u"45"_s);
    QCOMPARE(answer.line, u"t, 72, 45, 29.92"_s);
}

QTEST_APPLESS_MAIN(TestWeatherAnswer)
#include "tst_weatheranswer.moc"
