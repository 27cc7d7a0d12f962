#include "calc/weather/Weather.h"

#include <QTest>

namespace {

// The seven texts of a row, written as one text with blanks between them.
QStringList Texts(const char* texts)
{
    return QString::fromLatin1(texts).split(u' ');
}

} // namespace

class TestWeather : public QObject {
    Q_OBJECT
private slots:
    void derivedValues_data();
    void derivedValues();
    void faults_data();
    void faults();
    void pressureFromAltitude_data();
    void pressureFromAltitude();
    void altitudeFromPressure_data();
    void altitudeFromPressure();
};

void TestWeather::derivedValues_data()
{
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("barometer");
    // Correction factor, density altitude, air density, vapour pressure,
    // dry barometer, dew point, wet bulb.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("70 F 50 % 29.92") << "70"
                                     << "50"
                                     << "29.92" << Texts("1.0222 1,072 96.90 0.370 29.55 51 58.5");
    // Humidity 0 counts as 0.000001 %; the dew point is the curve's constant.
    QTest::newRow("standard day, dry") << "60"
                                       << "0"
                                       << "29.92" << Texts("1.0000 0 100.00 0.000 29.92 4 38.5");
    // Just above -1,800 is rounded down; the first step at 32 does not qualify.
    QTest::newRow("32 F") << "32"
                          << "50"
                          << "29.92" << Texts("0.9756 -1,800 105.40 0.090 29.83 20 0.0");
    QTest::newRow("below freezing: no search")
        << "31"
        << "50"
        << "29.92" << Texts("0.9745 -1,875 105.60 0.087 29.83 19 0.0");
    // At 100 % the first step gives equal pressures, which does not qualify.
    QTest::newRow("saturated") << "70"
                               << "100"
                               << "29.92" << Texts("1.0352 1,499 95.70 0.739 29.18 70 69.5");
    QTest::newRow("hot, high, dry") << "90"
                                    << "30"
                                    << "28.5" << Texts("1.0961 4,014 88.70 0.426 28.07 55 67.0");
    // The search keeps the fraction: 58.75 shows as 58.8.
    QTest::newRow("quarter degree") << "70.25"
                                    << "50"
                                    << "29.92" << Texts("1.0226 1,092 96.90 0.373 29.55 51 58.8");
    // 53.25 lies exactly on the half of one decimal and goes away from zero.
    QTest::newRow("wet bulb on the half")
        << "70.75"
        << "30"
        << "29.92" << Texts("1.0180 958 97.30 0.228 29.69 38 53.3");
    // Texts as a window holds them: blanks around the numbers.
    QTest::newRow("loaded texts") << "70 "
                                  << " 50 "
                                  << "29.92 " << Texts("1.0222 1,072 96.90 0.370 29.55 51 58.5");
    // Values far apart in size keep their own rounding.
    QTest::newRow("high altitude") << "100"
                                   << "10"
                                   << "24" << Texts("1.3042 9,934 73.90 0.193 23.81 34 60.5");
}

void TestWeather::derivedValues()
{
    QFETCH(QString, temperature);
    QFETCH(QString, humidity);
    QFETCH(QString, barometer);
    QFETCH(QStringList, expected);

    const WeatherValues values = CalcWeatherValues(temperature, humidity, barometer);
    QVERIFY(values.ok());
    QCOMPARE(QStringList(values.texts.begin(), values.texts.end()), expected);
}

void TestWeather::faults_data()
{
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("barometer");
    QTest::addColumn<WeatherFault>("fault");

    QTest::newRow("empty humidity") << "70"
                                    << ""
                                    << "29.92" << WeatherFault::Humidity;
    QTest::newRow("junk temperature") << "70F"
                                      << "50"
                                      << "29.92" << WeatherFault::Temperature;
    QTest::newRow("empty barometer") << "70"
                                     << "50"
                                     << " " << WeatherFault::Barometer;
    // The conversions come in order: the temperature is named first.
    QTest::newRow("all junk") << "x"
                              << "y"
                              << "z" << WeatherFault::Temperature;
    // Absolute zero divides by zero; below it the square root has no value.
    QTest::newRow("absolute zero") << "-459.7"
                                   << "50"
                                   << "29.92" << WeatherFault::Range;
    QTest::newRow("below absolute zero") << "-600"
                                         << "50"
                                         << "29.92" << WeatherFault::Range;
    // A barometer typed in millibars puts the pressure curve far outside the air.
    QTest::newRow("millibars") << "70"
                               << "50"
                               << "1013" << WeatherFault::Range;
    // More water vapour than air: no dry pressure left.
    QTest::newRow("vapour above the barometer") << "180"
                                                << "100"
                                                << "5" << WeatherFault::Range;
    QTest::newRow("vapour above 29.92") << "250"
                                        << "100"
                                        << "29.92" << WeatherFault::Range;
    QTest::newRow("overflow") << "1e100"
                              << "50"
                              << "29.92" << WeatherFault::Range;
    // A negative humidity drives the dew point curve past the double's range.
    QTest::newRow("negative humidity") << "1e15"
                                       << "-50"
                                       << "29.92" << WeatherFault::Range;
    // Every value stays finite, but half a degree is lost below the
    // temperature's precision: the search would step down for ever.
    QTest::newRow("endless search") << "1e16"
                                    << "1e-300"
                                    << "29.92" << WeatherFault::Range;
}

void TestWeather::faults()
{
    QFETCH(QString, temperature);
    QFETCH(QString, humidity);
    QFETCH(QString, barometer);
    QFETCH(WeatherFault, fault);

    const WeatherValues values = CalcWeatherValues(temperature, humidity, barometer);
    QCOMPARE(values.fault, fault);
    QVERIFY(!values.ok());
    for (const QString& text : values.texts)
        QVERIFY(text.isEmpty());
}

void TestWeather::pressureFromAltitude_data()
{
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<double>("pressure");
    QTest::newRow("sea level") << "0" << 29.92;
    QTest::newRow("1000 ft") << "1000" << 28.86;
    QTest::newRow("below sea level") << "-500" << 30.47;
    QTest::newRow("grouped, trailing blank") << "1,000 " << 28.86;
}

void TestWeather::pressureFromAltitude()
{
    QFETCH(QString, altitude);
    QFETCH(double, pressure);
    const auto result = PressureFromAltitude(altitude);
    QVERIFY(result);
    QCOMPARE(*result, pressure);
}

void TestWeather::altitudeFromPressure_data()
{
    QTest::addColumn<QString>("barometer");
    QTest::addColumn<double>("altitude");
    QTest::newRow("29.92") << "29.92" << 1.0;
    QTest::newRow("28.86") << "28.86" << 996.0;
    QTest::newRow("high pressure") << "31.5" << -1429.0;
    QTest::newRow("25") << "25" << 4888.0;
    // Past a thousand feet the group separator is read back.
    QTest::newRow("20") << "20" << 10731.0;
}

void TestWeather::altitudeFromPressure()
{
    QFETCH(QString, barometer);
    QFETCH(double, altitude);
    const auto result = AltitudeFromPressure(barometer);
    QVERIFY(result);
    QCOMPARE(*result, altitude);
}

QTEST_APPLESS_MAIN(TestWeather)
#include "tst_weather.moc"
