/*
 * Checks that a window's weather boxes are filled from temperature, humidity and barometer texts
 * either all together or not at all. Each test builds a window whose boxes hold "old", runs a
 * calculation on it and compares the box texts, so an untouched box is easy to tell from a written
 * one. CalcWeatherValues is tested for its results, its faults and a missing box.
 * WeatherBoxesUpdate is tested for the zeros it shows when temperature or barometer gives no
 * usable number.
 */
#include "ui/common/WeatherBoxes.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window with the seven boxes, each starting with the text "old".
std::unique_ptr<QWidget> WeatherWindow(const QString& leaveOut = QString())
{
    auto window = std::make_unique<QWidget>();
    for (const QString& name : WeatherBoxNames()) {
        if (name == leaveOut)
            continue;
        auto* box = new QLineEdit(u"old"_s, window.get());
        box->setObjectName(name);
    }
    return window;
}

QStringList BoxTexts(QWidget* window)
{
    QStringList texts;
    for (const QString& name : WeatherBoxNames()) {
        auto* box = window->findChild<QLineEdit*>(name);
        // A missing box still takes its place in the list, so texts taken before and after a call
        // line up even for an incomplete window.
        texts << (box ? box->text() : u"(none)"_s);
    }
    return texts;
}

} // namespace

class TestWeatherBoxes : public QObject {
    Q_OBJECT
private slots:
    void writesInOrder();
    void nothingWritten_data();
    void nothingWritten();
    void zerosNeedEveryBox();
    void zerosWithoutTemperatureOrBarometer_data();
    void zerosWithoutTemperatureOrBarometer();
};

void TestWeatherBoxes::writesInOrder()
{
    auto window = WeatherWindow();
    QStringList written;
    // The boxes got "old" before this connection, so only later writes are recorded. textChanged
    // fires only when the text differs, and no expected result is "old", so each box written once
    // adds its name once.
    for (auto* box : window->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this,
                [&written, box] { written << box->objectName(); });

    // The blanks after the numbers are deliberate: they must not make a reading invalid.
    const WeatherBoxesResult result = CalcWeatherValues(u"70 ", u"50 ", u"29.92 ", window.get());
    QVERIFY(result.ok());
    QCOMPARE(BoxTexts(window.get()), QStringList({u"1.0222"_s, u"1,072"_s, u"96.90"_s, u"0.370"_s,
                                                  u"29.55"_s, u"51"_s, u"58.5"_s}));
    QCOMPARE(written, QStringList(WeatherBoxNames().begin(), WeatherBoxNames().end()));
}

void TestWeatherBoxes::nothingWritten_data()
{
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("missingBox");
    QTest::addColumn<WeatherFault>("fault");
    QTest::newRow("empty humidity") << ""
                                    << "" << WeatherFault::Humidity;
    // The humidity reads as a number, so the fault is Range and not Humidity.
    QTest::newRow("impossible air") << "1e300"
                                    << "" << WeatherFault::Range;
    // The last box missing: the six before it stay as they were, and the
    // caller hears of it.
    QTest::newRow("window without wet bulb") << "50"
                                             << "txtWetBulbTemp" << WeatherFault::None;
}

void TestWeatherBoxes::nothingWritten()
{
    QFETCH(QString, humidity);
    QFETCH(QString, missingBox);
    QFETCH(WeatherFault, fault);

    auto window = WeatherWindow(missingBox);
    const QStringList before = BoxTexts(window.get());
    const WeatherBoxesResult result = CalcWeatherValues(u"70", humidity, u"29.92", window.get());
    // In the row with the missing box the values themselves are good: fault is None, and only
    // missingBox makes ok() false.
    QCOMPARE(result.values.fault, fault);
    QCOMPARE(result.missingBox, !missingBox.isEmpty());
    QVERIFY(!result.ok());
    QCOMPARE(BoxTexts(window.get()), before);
    // Writing directly is refused too, for the faulty values when every box is there and for the
    // missing box when the values are good.
    QVERIFY(!WeatherBoxesWrite(window.get(), result.values));
}

void TestWeatherBoxes::zerosNeedEveryBox()
{
    auto window = WeatherWindow(u"txtWetBulbTemp"_s);
    const QStringList before = BoxTexts(window.get());
    // An empty temperature would put "0" in a complete window. With one box missing, the other six
    // must keep "old".
    const WeatherBoxesResult result = WeatherBoxesUpdate(window.get(), u"", u"50", u"29.92");
    QVERIFY(result.missingBox);
    QVERIFY(!result.ok());
    QCOMPARE(BoxTexts(window.get()), before);
}

void TestWeatherBoxes::zerosWithoutTemperatureOrBarometer_data()
{
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("barometer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no temperature") << ""
                                    << "29.92"
                                    << "0";
    // "0.00" counts as no barometer, so the test is on the number and not on the text being empty.
    QTest::newRow("zero barometer") << "70"
                                    << "0.00"
                                    << "0";
    QTest::newRow("negative temperature") << "-5"
                                          << "29.92"
                                          << "0";
    // The strict reading still rejects what the leading number accepted.
    QTest::newRow("junk after the number") << "70abc"
                                           << "29.92"
                                           << "old";
}

void TestWeatherBoxes::zerosWithoutTemperatureOrBarometer()
{
    QFETCH(QString, temperature);
    QFETCH(QString, barometer);
    QFETCH(QString, shown);

    auto window = WeatherWindow();
    WeatherBoxesUpdate(window.get(), temperature, u"50", barometer);
    // Expects the same text in every box: "0" where zeros are shown, "old" for "70abc", whose
    // leading 70 avoids the zeros but which then fails as a whole.
    QCOMPARE(BoxTexts(window.get()), QStringList(kWeatherBoxCount, shown));
}

QTEST_MAIN(TestWeatherBoxes)
#include "tst_weatherboxes.moc"
