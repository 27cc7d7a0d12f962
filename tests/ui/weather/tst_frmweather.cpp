#include "calc/PageLeadin.h"
#include "calc/weather/Weather.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/common/PerCarWindow.h"
#include "ui/common/PresentAir.h"
#include "ui/main/frmMain.h"
#include "ui/weather/frmWeather.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

// Text of the time label until the first recalculation. The tests compare against it to tell
// whether a recalculation has taken place since the window opened or went live.
const QString kWaiting = u"( ... waiting for weather ... )"_s;
// The order matters: rangeChecks fills the first three by index with temperature, humidity and
// barometer, and the fourth is worked out from the barometer.
const QStringList kInputs{u"txtTemp"_s, u"txtHumidity"_s, u"txtBarometricPressure"_s,
                          u"txtPressureAltitude"_s};
// In the order the arithmetic gives them.
const QStringList kDerived{u"txtCorrFactor"_s,    u"txtDensityAlt"_s,   u"txtAirDensity"_s,
                           u"txtVaporPressure"_s, u"txtDryBarometer"_s, u"txtDewPoint"_s,
                           u"txtWetBulbTemp"_s};
// One zero for each name in kDerived; a box added there needs one more here.
const QStringList kSevenZeros(7, u"0"_s);

// Opening for writing empties an existing file first, and a short write counts as failure. The
// file is closed on return, so the window finds the whole content at the next tick.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives "(missing)", so a failed comparison shows an absent page apart
// from an empty one. Reading is in binary mode, which keeps the "\r\n" endings for comparison.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A per-car window as the main window keeps them: the weather push writes
// into its three new-value boxes, and it reports its label and the first box
// as its lead-in entry.
template<typename Kind> class StandIn : public QWidget, public Kind {
public:
    StandIn(QWidget* owner, QString label)
        : QWidget(owner, Qt::Window)
        , m_label(std::move(label))
    {
        frmMain* main = frmMain::Instance();
        m_carId = main->CurrentCarId();
        m_carNum = main->GetCar_num().value_or(QString());
        // The loop variable is a reference to the pointer, so the new box is stored in the array;
        // a plain copy would leave the array full of null pointers. Qt deletes the boxes with
        // their parent.
        for (QLineEdit*& box : boxes)
            box = new QLineEdit(this);
    }
    QWidget* Window() override { return this; }
    qint64 CarId() const override { return m_carId; }
    QString CarNum() const override { return m_carNum; }
    void Form_ReLoad() override {}
    // Counts the call, runs the hook if there is one, then adds the lead-in line. The hook comes
    // first, so whatever it sets off happens while the push is still unfinished and this window's
    // line is not yet added.
    void cmdCalc_Auto() override
    {
        ++recalculations;
        if (whileRecalculating)
            whileRecalculating();
        // The first box is read after the push has filled it: for car #7 with label "ET: " and
        // 1.0222 in the box, the line is "#7.....ET: 1.0222".
        frmMain::Instance()->AddPageLeadin(FormatPageLeadin(m_carNum, m_label + boxes[0]->text()));
    }
    QStringList texts() const { return {boxes[0]->text(), boxes[1]->text(), boxes[2]->text()}; }

    std::array<QLineEdit*, 3> boxes{};
    int recalculations = 0;
    std::function<void()> whileRecalculating;

private:
    QString m_label;
    qint64 m_carId = 0;
    QString m_carNum;
};

// txtNewCorr, txtTSNewCorr, txtNewDA.
class StandInET : public StandIn<ETPredictionWindow> {
public:
    explicit StandInET(QWidget* owner)
        : StandIn(owner, u"ET: "_s)
    {}
    // Hands out the boxes themselves, so the push writes straight into them. The tests expect the
    // correction factor in the first two and the density altitude in the third.
    NewValueBoxes NewValues() override { return {boxes[0], boxes[1], boxes[2]}; }
};

// txtNewADR, txtFINewADR, txtPreNewADR.
class StandInTuneUp : public StandIn<TuneUpWindow> {
public:
    explicit StandInTuneUp(QWidget* owner)
        : StandIn(owner, u"Jet: "_s)
    {}
    // The tests expect the air density in all three of these boxes.
    NewValueBoxes NewValues() override { return {boxes[0], boxes[1], boxes[2]}; }
};

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, also for each
// data row. A slot ending in _data fills the table for the slot of the same name, so the two must
// be renamed together.
class TestFrmWeather : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensLiveAndWaiting();
    void rangeChecks_data();
    void rangeChecks();
    void pressureAltitude_data();
    void pressureAltitude();
    void passingThroughTheAltitudeKeepsTheBarometer();
    void keysAndEnter();
    void manualWeatherShowsTheValues();
    void unusableInputsShowZeros_data();
    void unusableInputsShowZeros();
    void modeButtons();
    void liveFileFillsTheBoxes();
    void liveRecordsThatChangeNothing_data();
    void liveRecordsThatChangeNothing();
    void cadenceFollowsTheFile();
    void tickDuringAMessageKeepsTheReset();
    void closeReleasesTheWindow();
    void livePushReachesEveryWindowAndThePage();
    void manualPushAddsToTheLeadin();
    void leavingABoxWhileLiveSendsAPage();
    void tickInsideARecalculationWaits();

private:
    // Opens the weather window, and opens it and switches to manual mode.
    bool OpenWeather();
    bool OpenManual();
    QLineEdit* Box(const QString& name) const;
    QStringList Texts(const QStringList& names) const;
    // Types into a box and leaves it for the next, as Tab does.
    bool TypeAndLeave(const QString& name, const QString& text);
    frmWeather* Window() const;
    // A tick of the window's timer, with a live file put in place first.
    void Tick(const QByteArray& file = QByteArray());

    // Opens per-car windows from the toolbar, as the user does: prediction
    // windows for Dragster (#7) and Altered (#8), then a tune-up for Dragster.
    void OpenPerCarWindows();

    // Declared before the main window and reset after it, so the database outlives the windows
    // that may use it.
    std::unique_ptr<RunFixture> m_db;
    // Plain pointers, added by the factories in the order the windows open: index 0 is Dragster
    // (#7), index 1 is Altered (#8). The lists own nothing; the widgets belong to their Qt parent.
    QList<StandInET*> m_predictions;
    QList<StandInTuneUp*> m_tuneUps;
    std::unique_ptr<QTemporaryDir> m_station;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<WindowDriver> m_ui;
    std::unique_ptr<WindowDriver> m_weather;
    // Path of the file the station would write. The window deletes it once it has taken it, so its
    // absence is how the tests see that a reading was consumed.
    QString m_live;
    // Path of the page written for the station. Several tests remove it after a first reading, so
    // that its return proves a new page.
    QString m_paging;
};

void TestFrmWeather::initTestCase()
{
    TestSupport::InitEnvironment();
}

void TestFrmWeather::init()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    m_predictions.clear();
    m_tuneUps.clear();
    // The folder has to exist before the main window is made, because its path is handed over in
    // the "dir=" argument; m_live and m_paging point into the same folder.
    m_station = std::make_unique<QTemporaryDir>();
    QVERIFY(m_station->isValid());
    m_live = m_station->filePath(u"Skyvane_Weather.txt"_s);
    m_paging = m_station->filePath(u"Skyvane_Page.txt"_s);
    m_main = std::make_unique<frmMain>(QStringList{u"dir="_s + m_station->path()});
    // The factory keeps the pointer in the list and returns that same one, so the test can look
    // into the very window the main window works with.
    m_main->SetETPredictionFactory([this](QWidget* owner) {
        m_predictions << new StandInET(owner);
        return m_predictions.back();
    });
    m_main->SetTuneUpFactory([this](QWidget* owner) {
        m_tuneUps << new StandInTuneUp(owner);
        return m_tuneUps.back();
    });
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

void TestFrmWeather::cleanup()
{
    // The order matters here. The drivers go before the objects they drive, the windows are closed
    // and deleted while their owner still exists, and the folder and database go after the main
    // window.
    m_weather.reset();
    TestSupport::CloseWindows();
    // Deletions asked for with deleteLater wait for an event loop that doesn't run between tests.
    // Sending them here keeps a window of one test from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_ui.reset();
    m_main.reset();
    m_station.reset();
    m_db.reset();
}

void TestFrmWeather::OpenPerCarWindows()
{
    for (const auto& [car, tool] :
         {std::pair(u"Dragster"_s, u"ID_ETTS"_s), std::pair(u"Altered"_s, u"ID_ETTS"_s),
          std::pair(u"Dragster"_s, u"ID_TuneUp"_s)}) {
        QVERIFY(m_ui->choose(u"ID_CarList"_s, car));
        QVERIFY(m_ui->trigger(tool));
    }
    // A failed check in here ends this helper but not the test that called it; the test is still
    // reported as failed.
    QCOMPARE(m_predictions.size(), 2);
    QCOMPARE(m_tuneUps.size(), 1);
}

// Gives false when the tool can't be triggered, when no window appears, or when the window doesn't
// become active in time. On success the window is in live mode, and m_weather drives it until the
// next call or cleanup.
bool TestFrmWeather::OpenWeather()
{
    if (!m_ui->trigger(u"ID_Weather"_s))
        return false;
    QWidget* window = TestSupport::OpenWindow(u"frmWeather"_s);
    m_weather = std::make_unique<WindowDriver>(window);
    // An owned window counts as active while its owner is: wait until it has
    // the focus itself, so that leaving a box is seen.
    return window && m_weather->show() &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool TestFrmWeather::OpenManual()
{
    return OpenWeather() && m_weather->click(u"cmdManualWeather"_s);
}

QLineEdit* TestFrmWeather::Box(const QString& name) const
{
    return m_weather->control<QLineEdit>(name);
}

// A box that isn't found gives "(none)" in its place, so the comparison fails with a readable list
// instead of a crash on a null pointer.
QStringList TestFrmWeather::Texts(const QStringList& names) const
{
    QStringList texts;
    for (const QString& name : names)
        texts << (Box(name) ? Box(name)->text() : u"(none)"_s);
    return texts;
}

// Leaving the box is what makes the window check and calculate, so typing alone would test
// nothing. The result says that the keys were sent, not that the window accepted the value; a
// refused value still gives true.
bool TestFrmWeather::TypeAndLeave(const QString& name, const QString& text)
{
    if (!m_weather->type(name, text))
        return false;
    // Typing nothing over the selection leaves it: clear it as the user does.
    if (text.isEmpty())
        QTest::keyClick(Box(name), Qt::Key_Backspace);
    QTest::keyClick(Box(name), Qt::Key_Tab);
    return true;
}

// The cast is unchecked: it holds because OpenWeather puts the frmWeather window, and nothing
// else, into m_weather.
frmWeather* TestFrmWeather::Window() const
{
    return static_cast<frmWeather*>(m_weather->window());
}

// Calls the handler directly, so no test has to wait for the interval. A null array leaves the
// folder as it is, while an empty one that isn't null, such as QByteArray(""), writes an empty
// file.
void TestFrmWeather::Tick(const QByteArray& file)
{
    if (!file.isNull())
        QVERIFY(WriteFile(m_live, file));
    Window()->BrokerTimer_Timer();
}

void TestFrmWeather::opensLiveAndWaiting()
{
    QVERIFY(OpenWeather());
    QWidget* window = m_weather->window();
    QCOMPARE(window->windowTitle(), u"Weather Calculator - Velmark"_s);
    QCOMPARE(window->parentWidget(), m_main.get());
    QCOMPARE(m_weather->control<QLabel>(u"WeatherType"_s)->text(), u"Live Weather as of"_s);
    QCOMPARE(m_weather->control<QLabel>(u"WeatherTime"_s)->text(), kWaiting);
    // Eleven boxes: the four inputs and the seven derived values.
    QCOMPARE(Texts(kInputs + kDerived), QStringList(11, u"0"_s));
    const QColor tipColour = QApplication::palette().color(QPalette::ToolTipBase);
    for (const QString& name : kInputs) {
        QVERIFY2(Box(name)->isReadOnly(), qPrintable(name));
        // Live boxes can be clicked into but are passed over by Tab;
        // leavingABoxWhileLiveSendsAPage relies on that click.
        QCOMPARE(Box(name)->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(Box(name)->palette().color(QPalette::Base), tipColour);
    }
    for (const QString& name : kDerived)
        QVERIFY2(Box(name)->isReadOnly(), qPrintable(name));
    // The focus arrives through the event loop, so the check is repeated until it is there or time
    // runs out.
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(m_weather->control(u"cmdLiveWeather"_s)));
    auto* timer = window->findChild<QTimer*>(u"BrokerTimer"_s);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Opening again brings the same window forward, also from the task bar.
    window->showMinimized();
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    QCOMPARE(TestSupport::OpenWindow(u"frmWeather"_s), window);
    QVERIFY(!window->isMinimized());
    // Bringing the window forward counts as neither a reading nor a recalculation: the label still
    // waits, and no page has been written.
    QCOMPARE(m_weather->control<QLabel>(u"WeatherTime"_s)->text(), kWaiting);
    QVERIFY(!QFile::exists(m_paging));

    // F1 opens the weather page.
    QList<QUrl> opened;
    HelpSetOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // A failed check returns from the test at once. The guard still removes the opener then, which
    // would otherwise keep a reference to the local list.
    const auto restore = qScopeGuard([] { HelpSetOpener({}); });
    QTest::keyClick(Box(u"txtTemp"_s), Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QVERIFY2(opened[0].path().endsWith(u"/help/weather.html"), qPrintable(opened[0].toString()));
}

void TestFrmWeather::rangeChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    // Empty when the value is taken.
    QTest::addColumn<QString>("message");
    // True when leaving the box should calculate. It is false for refused values and also for
    // those silently left alone, which have no message either.
    QTest::addColumn<bool>("recalculated");

    const QString temperature = u"Valid Temperature Range 32-120"_s;
    const QString humidity = u"Valid Humidity Range 0-100"_s;
    const QString barometer = u"Valid Air Pressure Range 20-31.5"_s;
    // Both ends of a range belong to it: 32 and 120 are taken, while 31.9 and 120.1 are refused.
    QTest::newRow("temperature 32") << "txtTemp"
                                    << "32" << QString() << true;
    QTest::newRow("temperature 120") << "txtTemp"
                                     << "120" << QString() << true;
    QTest::newRow("temperature 31.9") << "txtTemp"
                                      << "31.9" << temperature << false;
    QTest::newRow("temperature 120.1") << "txtTemp"
                                       << "120.1" << temperature << false;
    QTest::newRow("temperature -40") << "txtTemp"
                                     << "-40" << temperature << false;
    QTest::newRow("humidity 100") << "txtHumidity"
                                  << "100" << QString() << true;
    QTest::newRow("humidity -1") << "txtHumidity"
                                 << "-1" << humidity << false;
    QTest::newRow("humidity 100.5") << "txtHumidity"
                                    << "100.5" << humidity << false;
    QTest::newRow("barometer 20") << "txtBarometricPressure"
                                  << "20" << QString() << true;
    QTest::newRow("barometer 31.5") << "txtBarometricPressure"
                                    << "31.5" << QString() << true;
    QTest::newRow("barometer 31.6") << "txtBarometricPressure"
                                    << "31.6" << barometer << false;
    QTest::newRow("barometer 19.99") << "txtBarometricPressure"
                                     << "19.99" << barometer << false;
    // A box at 0 or empty is left alone: no check, no recalculation.
    QTest::newRow("humidity 0") << "txtHumidity"
                                << "0" << QString() << false;
    QTest::newRow("temperature emptied") << "txtTemp"
                                         << "" << QString() << false;
    // The number decides, not the text: "0.0" is 0 and is left alone, though it differs from "0".
    // The altitude box works the other way, see its "00" row.
    QTest::newRow("barometer 0.0") << "txtBarometricPressure"
                                   << "0.0" << QString() << false;
}

void TestFrmWeather::rangeChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, recalculated);
    QVERIFY(OpenManual());
    auto* time = m_weather->control<QLabel>(u"WeatherTime"_s);
    // Usable air in every box, so that any recalculation would show; the
    // focus is in the box already, so no other box is left on the way.
    QVERIFY(m_weather->focus(box));
    const QStringList air{u"70"_s, u"50"_s, u"29.92"_s};
    for (int i = 0; i < air.size(); ++i)
        Box(kInputs[i])->setText(air[i]);
    QVERIFY(TypeAndLeave(box, typed));
    // The whole list is compared, so a second message fails the test too, for instance one set off
    // by the focus going back to the refused box.
    QCOMPARE(m_weather->boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(m_weather->boxes().shown().front().title, std::nullopt);
        QCOMPARE(m_weather->boxes().shown().front().buttons, MsgButtons::Ok);
        // A refused value is replaced by "0". Leaving the box again is then harmless, because 0
        // isn't checked.
        QCOMPARE(Box(box)->text(), u"0"_s);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(box)));
    } else {
        QCOMPARE(Box(box)->text(), typed);
    }
    QCOMPARE(time->text() != kWaiting, recalculated);
    if (recalculated)
        QVERIFY2(
            QRegularExpression(
                u"^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) \\d\\d/\\d\\d/\\d{4} at \\d\\d:\\d\\d:\\d\\d (AM|PM)$"_s)
                .match(time->text())
                .hasMatch(),
            qPrintable(time->text()));
    // No other input is touched, nor left when the focus goes back.
    for (int i = 0; i < air.size(); ++i)
        if (kInputs[i] != box)
            QCOMPARE(Box(kInputs[i])->text(), air[i]);
}

void TestFrmWeather::pressureAltitude_data()
{
    // The second column is what the barometer box should hold after the altitude box is left, not
    // something typed.
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("barometer");
    QTest::newRow("1000 ft") << "1000"
                             << "28.86";
    // "00" is the number 0 but not the text "0", so it is converted, to 29.92. A plain "0" is what
    // an untouched box shows and is ignored.
    QTest::newRow("sea level") << "00"
                               << "29.92";
    // Far beyond the barometer's range, yet no message: it is no typed barometer.
    QTest::newRow("20000 ft") << "20000"
                              << "13.75";
    QTest::newRow("below sea level") << "-500"
                                     << "30.47";
    // Exactly "0", an emptied box or a text that is no number changes nothing.
    QTest::newRow("exactly 0") << "0"
                               << "29.5";
    QTest::newRow("emptied") << ""
                             << "29.5";
    // The key filter lets "1-2" through, as it has only digits and "-", but it can't be read as a
    // number.
    QTest::newRow("no number") << "1-2"
                               << "29.5";
}

void TestFrmWeather::pressureAltitude()
{
    QFETCH(QString, altitude);
    QFETCH(QString, barometer);
    QVERIFY(OpenManual());
    // 29.5 is the result of none of the converting rows, so finding it afterwards means that the
    // barometer was left untouched.
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.5"_s));
    QVERIFY(TypeAndLeave(u"txtPressureAltitude"_s, altitude));
    QCOMPARE(Box(u"txtBarometricPressure"_s)->text(), barometer);
    QCOMPARE(m_weather->boxes().texts(), QStringList());
}

void TestFrmWeather::passingThroughTheAltitudeKeepsTheBarometer()
{
    QVERIFY(OpenManual());
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.875"_s));
    // The altitude is rounded to whole feet, so the way back is not exact: 29.875 gives 43, and 43
    // gives 29.87. Converting whenever the box is left would spoil a barometer that was typed more
    // precisely.
    QCOMPARE(Box(u"txtPressureAltitude"_s)->text(), u"43"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(u"txtPressureAltitude"_s)));
    // The box is left twice without an edit, once with Tab and once with Enter, since either key
    // could set off the conversion.
    QTest::keyClick(Box(u"txtPressureAltitude"_s), Qt::Key_Tab);
    QVERIFY(m_weather->focus(u"txtPressureAltitude"_s));
    QTest::keyClick(Box(u"txtPressureAltitude"_s), Qt::Key_Return);
    QCOMPARE(Box(u"txtBarometricPressure"_s)->text(), u"29.875"_s);

    // Typed into, then put back as it was: that is an edit, and it counts.
    QVERIFY(TypeAndLeave(u"txtPressureAltitude"_s, u"43"_s));
    // The text is the same 43 as before, so the lost last digit is the proof that the conversion
    // ran this time.
    QCOMPARE(Box(u"txtBarometricPressure"_s)->text(), u"29.87"_s);
}

void TestFrmWeather::keysAndEnter()
{
    QVERIFY(OpenManual());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(u"txtTemp"_s)));
    // Enter goes round the four inputs and selects what each holds.
    for (const QString& next :
         {u"txtHumidity"_s, u"txtBarometricPressure"_s, u"txtPressureAltitude"_s, u"txtTemp"_s}) {
        // The key goes to whichever box has the focus now, so each step starts from where the one
        // before it ended. The fourth step closes the circle at the temperature.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QTRY_VERIFY(Box(next)->hasSelectedText());
        QCOMPARE(Box(next)->selectedText(), u"0"_s);
    }
    QCOMPARE(m_weather->boxes().texts(), QStringList());

    // Only digits, "." and "-" are taken, typed or pasted.
    QVERIFY(m_weather->type(u"txtTemp"_s, u"7a5,.5"_s));
    // Typed characters are judged one at a time: the "a" and the "," are dropped, and the rest
    // stays as 75.5.
    QCOMPARE(Box(u"txtTemp"_s)->text(), u"75.5"_s);
    QGuiApplication::clipboard()->setText(u"12abc"_s);
    // With everything selected, an accepted paste would replace the 0. The pasted "12abc" is
    // refused as a whole, so the box doesn't end up with 12 either.
    Box(u"txtBarometricPressure"_s)->selectAll();
    Box(u"txtBarometricPressure"_s)->paste();
    QCOMPARE(Box(u"txtBarometricPressure"_s)->text(), u"0"_s);
}

void TestFrmWeather::manualWeatherShowsTheValues()
{
    QVERIFY(OpenManual());
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.92"_s));
    // 70 degrees, 50 percent and 29.92 give these seven texts, in the order of kDerived. Other
    // tests reuse 1.0222, 1,072 and 96.90 for the same air.
    QCOMPARE(Texts(kDerived), QStringList({u"1.0222"_s, u"1,072"_s, u"96.90"_s, u"0.370"_s,
                                           u"29.55"_s, u"51"_s, u"58.5"_s}));
    // Worked out from the barometer: 29.92 comes to 1 foot, not 0.
    QCOMPARE(Box(u"txtPressureAltitude"_s)->text(), u"1"_s);
    // Other code gets the present air this way: the same three texts the boxes show, thousands
    // comma included, not numbers.
    const PresentAir air = PresentAirRead();
    QCOMPARE(QStringList({air.corrFactor, air.densityAlt, air.airDensity}),
             QStringList({u"1.0222"_s, u"1,072"_s, u"96.90"_s}));
    // Manual weather sends no page to the station.
    QVERIFY(!QFile::exists(m_paging));

    // An emptied humidity is dry air.
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, QString()));
    // Leaving an empty humidity calculates nothing by itself. The temperature is typed again,
    // unchanged, because leaving that box is what brings the dry air into the results.
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QCOMPARE(Box(u"txtVaporPressure"_s)->text(), u"0.000"_s);
    QCOMPARE(m_weather->boxes().texts(), QStringList());
}

void TestFrmWeather::unusableInputsShowZeros_data()
{
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("barometer");
    QTest::newRow("barometer 0") << "75"
                                 << "0";
    QTest::newRow("temperature emptied") << ""
                                         << "29.92";
    // Passes the range test by its leading number, yet is no number.
    QTest::newRow("barometer no number") << "75"
                                         << "29.9-";
    // The leading 75 lies within 32 to 120, so no message appears, but the whole text is no number
    // and the calculation can't use it.
    QTest::newRow("temperature no number") << "75-1"
                                           << "29.92";
}

void TestFrmWeather::unusableInputsShowZeros()
{
    QFETCH(QString, temperature);
    QFETCH(QString, barometer);
    OpenPerCarWindows();
    QVERIFY(OpenManual());
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.92"_s));
    // Good values must be on show first. Otherwise the zeros checked later could simply be those
    // the window opened with.
    QCOMPARE(Box(u"txtCorrFactor"_s)->text(), u"1.0222"_s);

    QVERIFY(TypeAndLeave(u"txtTemp"_s, temperature));
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, barometer));
    // Taken after both bad values are in, so that pushes from the steps before don't count. What
    // is measured is the one leaving of the humidity box below.
    const QString leadin = m_main->GetPageLeadin();
    const int pushed = m_predictions[0]->recalculations + m_tuneUps[0]->recalculations;
    // Marker text shows any write into the boxes, even one that would put back the same value.
    for (StandInET* prediction : m_predictions)
        for (QLineEdit* box : prediction->boxes)
            box->setText(u"(before)"_s);
    // Leaving the humidity recalculates whatever the other two hold.
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    // Old results don't stay on show beside inputs that can't be used: the seven values go to 0
    // without a message.
    QCOMPARE(Texts(kDerived), kSevenZeros);
    QCOMPARE(m_weather->boxes().texts(), QStringList());
    // Nothing reaches the per-car windows.
    QCOMPARE(m_predictions[0]->recalculations + m_tuneUps[0]->recalculations, pushed);
    QCOMPARE(m_predictions[0]->texts(), QStringList(3, u"(before)"_s));
    QCOMPARE(m_main->GetPageLeadin(), leadin);
}

void TestFrmWeather::modeButtons()
{
    QVERIFY(OpenManual());
    auto* type = m_weather->control<QLabel>(u"WeatherType"_s);
    auto* time = m_weather->control<QLabel>(u"WeatherTime"_s);
    QCOMPARE(type->text(), u"MANUAL WEATHER as of"_s);
    // Switching to manual is no recalculation, so the label still waits.
    QCOMPARE(time->text(), kWaiting);
    for (const QString& name : kInputs) {
        QVERIFY(!Box(name)->isReadOnly());
        QCOMPARE(Box(name)->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(Box(name)->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(u"txtTemp"_s)));
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.92"_s));
    // Makes sure there is a time stamp and typed values to lose before the switch back to live.
    QVERIFY(time->text() != kWaiting);

    // Live from manual: the typed values give way to the station's.
    QVERIFY(m_weather->click(u"cmdLiveWeather"_s));
    QCOMPARE(type->text(), u"Live Weather as of"_s);
    QCOMPARE(time->text(), kWaiting);
    QCOMPARE(Texts(kInputs + kDerived), QStringList(11, u"0"_s));
    QVERIFY(Box(u"txtTemp"_s)->isReadOnly());
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(m_weather->control(u"cmdLiveWeather"_s)));

    // Live while live keeps the values and the time stamp.
    Tick("h\r\nt, 70, 50, 29.92\r\n");
    const QStringList live = Texts(kInputs + kDerived);
    // The station sends three of the four; the altitude of 1 is worked out from 29.92.
    QCOMPARE(live.first(4), QStringList({u"70"_s, u"50"_s, u"29.92"_s, u"1"_s}));
    // A recalculation would stamp the time over this.
    const QString stamp = u"(stamp)"_s;
    time->setText(stamp);
    QVERIFY(m_weather->click(u"cmdLiveWeather"_s));
    QCOMPARE(Texts(kInputs + kDerived), live);
    QCOMPARE(time->text(), stamp);

    // Manual keeps what live showed, time stamp and all, and recalculates nothing.
    QVERIFY(m_weather->click(u"cmdManualWeather"_s));
    QCOMPARE(type->text(), u"MANUAL WEATHER as of"_s);
    QCOMPARE(time->text(), stamp);
    QCOMPARE(Texts(kInputs + kDerived), live);
}

void TestFrmWeather::liveFileFillsTheBoxes()
{
    QVERIFY(OpenWeather());
    Tick("Skyvane 3.1\r\n05/07/2007 14:31:05, 75.2, 41, 29.92\r\n");
    // The first line of the file is a header, and the first field of the second is a time. Neither
    // ends up in an input box, and other tests put "h" and "t" in their place and are read just
    // the same.
    QCOMPARE(Texts(kInputs), QStringList({u"75.2"_s, u"41"_s, u"29.92"_s, u"1"_s}));
    // The expected texts come from the calculation itself, given the same strings, so this checks
    // that the window passes them on in order. Fixed numbers are checked in the manual test.
    const WeatherValues expected = CalcWeatherValues(u"75.2", u"41", u"29.92");
    QCOMPARE(Texts(kDerived), QStringList(expected.texts.begin(), expected.texts.end()));
    QVERIFY(m_weather->control<QLabel>(u"WeatherTime"_s)->text() != kWaiting);
    QVERIFY(!QFile::exists(m_live));
    // No per-car window: the keyword and a blank.
    QCOMPARE(ReadFile(m_paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING \r\n"));
}

void TestFrmWeather::liveRecordsThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("manual");
    // Whether the file is taken (and deleted) although it changes nothing.
    QTest::addColumn<bool>("taken");
    const QByteArray header = "Skyvane 3.1\r\n";
    QTest::newRow("one value") << header + "time, 75.2\r\n" << false << true;
    QTest::newRow("ends after the temperature") << header + "time, 75.2, \r\n" << false << true;
    QTest::newRow("empty humidity") << header + "time, 75.2, , 29.92\r\n" << false << true;
    // A live value has to be a number as a whole. "29.92 inHg" starts with a good one, yet the
    // record is dropped, temperature and humidity included.
    QTest::newRow("unit after the barometer") << header + "time, 75.2, 41, 29.92 inHg\r\n"
                                              << false << true;
    // Without a line end the record may be incomplete: 29.9 could be the start of 29.92. The file
    // is left in place for a later tick.
    QTest::newRow("being written") << header + "time, 75.2, 41, 29.9" << false << false;
    QTest::newRow("empty, being written") << QByteArray("") << false << false;
    // The record is complete, but manual mode doesn't take it, so the file stays and the typed
    // values are kept.
    QTest::newRow("manual mode") << header + "time, 75.2, 41, 29.92\r\n" << true << false;
}

void TestFrmWeather::liveRecordsThatChangeNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, manual);
    QFETCH(bool, taken);
    QVERIFY(OpenWeather());
    Tick("h\r\nt, 70, 50, 29.92\r\n");
    // The first reading has written a page. It is removed so that the last check sees only what
    // the second tick does.
    QVERIFY(QFile::remove(m_paging));
    // The switch comes after the first reading, because in manual mode that one would not have
    // been taken.
    if (manual)
        QVERIFY(m_weather->click(u"cmdManualWeather"_s));
    const QStringList before = Texts(kInputs + kDerived);
    // A recalculation would stamp the time over this.
    Window()->WeatherTime->setText(u"(stamp)"_s);

    Tick(file);
    QCOMPARE(Texts(kInputs + kDerived), before);
    QCOMPARE(Window()->WeatherTime->text(), u"(stamp)"_s);
    QCOMPARE(QFile::exists(m_live), !taken);
    QVERIFY(!QFile::exists(m_paging));
}

void TestFrmWeather::cadenceFollowsTheFile()
{
    QVERIFY(OpenWeather());
    QTimer* timer = Window()->BrokerTimer;
    QCOMPARE(timer->interval(), 1000);
    QList<int> intervals;
    for (const QByteArray& file :
         {QByteArray(), QByteArray(), QByteArray(), QByteArray("h\r\nt, 70, 50, 29.92\r\n")}) {
        Tick(file);
        intervals << timer->interval();
    }
    // Without a file the interval swaps between 1 and 15 seconds: 1000 becomes 15000, then 1000,
    // then 15000. A swap at the fourth tick would give 1000; it stays at 15000 because a file was
    // taken.
    QCOMPARE(intervals, (QList<int>{15000, 1000, 15000, 15000}));
    QVERIFY(timer->isActive());
    QVERIFY(!QFile::exists(m_live));

    // The timer itself reads the file one second after the window opens.
    Window()->close();
    QVERIFY(WriteFile(m_live, "h\r\nt, 71, 50, 29.92\r\n"));
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    // Window() would still give the closed window, as m_weather isn't renewed here, so the new one
    // is fetched through Instance.
    frmWeather* reopened = frmWeather::Instance();
    // The timer does the work this time, after 1000 ms; the 5000 ms are just the limit for a slow
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(m_live), 5000);
    QCOMPARE(reopened->txtTemp->text(), u"71"_s);
    QCOMPARE(reopened->BrokerTimer->interval(), 15000);
}

void TestFrmWeather::tickDuringAMessageKeepsTheReset()
{
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    frmWeather* window = frmWeather::Instance();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
    // The station sends a temperature out of the typed range; the user
    // clicks into the box and leaves it while a newer file waits.
    QVERIFY(WriteFile(m_live, "h\r\nt, 125, 50, 29.92\r\n"));
    window->BrokerTimer_Timer();
    // The typed range of 32 to 120 doesn't apply to live readings, so 125 gets into the box. It is
    // checked when the user leaves that box.
    QCOMPARE(window->txtTemp->text(), u"125"_s);
    QVERIFY(WriteFile(m_live, "h\r\nt, 70, 50, 29.92\r\n"));

    // The real box's own event loop lets the timer tick under it.
    m_ui.reset();
    QStringList shown;
    // Stands in for the message box and calls the timer handler before it answers, so the tick
    // falls between the message and the end of the check that raised it.
    MsgSetPresenter([&](const MsgRequest& request) {
        shown << request.text;
        window->BrokerTimer_Timer();
        return MsgResult::Ok;
    });
    const auto restore = qScopeGuard([] { MsgSetPresenter({}); });
    window->txtTemp->setFocus(Qt::MouseFocusReason);
    window->txtHumidity->setFocus(Qt::MouseFocusReason);
    QCOMPARE(shown, QStringList{u"Valid Temperature Range 32-120"_s});
    // Had the tick taken the new file, 70 would stand here or be wiped out by the reset, and the
    // reading would be lost.
    QCOMPARE(window->txtTemp->text(), u"0"_s);
    QVERIFY(QFile::exists(m_live));
    // The first file had set 15000. The tick that had to hold back sets 1000, so the waiting file
    // is looked at a second later.
    QCOMPARE(window->BrokerTimer->interval(), 1000);

    // The next tick takes the file.
    window->BrokerTimer_Timer();
    QCOMPARE(window->txtTemp->text(), u"70"_s);
    QVERIFY(!QFile::exists(m_live));
}

void TestFrmWeather::closeReleasesTheWindow()
{
    QCOMPARE(PresentAirRead().corrFactor, u"0"_s);
    QVERIFY(!frmWeather::Instance());
    QVERIFY(OpenManual());
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.92"_s));
    QCOMPARE(PresentAirRead().densityAlt, u"1,072"_s);
    // Turns null when the window is destroyed, which lets the last line tell a deleted window from
    // one that is merely closed.
    QPointer<QWidget> first = m_weather->window();
    QTimer* timer = Window()->BrokerTimer;
    // Closing is no leaving of the box being typed in.
    QVERIFY(m_weather->type(u"txtTemp"_s, u"10"_s));
    QVERIFY(first->close());
    QCOMPARE(m_weather->boxes().texts(), QStringList());
    QVERIFY(!timer->isActive());
    // The instance is given up at the close itself, without waiting for the object to be deleted.
    // The present air falls back to zeros from that moment.
    QVERIFY(!frmWeather::Instance());
    const PresentAir air = PresentAirRead();
    QCOMPARE(QStringList({air.corrFactor, air.densityAlt, air.airDensity}), QStringList(3, u"0"_s));
    // Reading made no window.
    QVERIFY(!frmWeather::Instance());
    QVERIFY(!TestSupport::OpenWindow(u"frmWeather"_s));

    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    frmWeather* second = frmWeather::Instance();
    QVERIFY(second != first);
    QVERIFY(second->liveMode());
    QCOMPARE(second->txtTemp->text(), u"0"_s);
    QCOMPARE(second->WeatherTime->text(), kWaiting);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
}

void TestFrmWeather::livePushReachesEveryWindowAndThePage()
{
    OpenPerCarWindows();
    // A leftover line that a live reading has to clear before the windows add theirs.
    m_main->AddPageLeadin(u"#9.......ET: 9.99"_s);
    QVERIFY(OpenWeather());
    Tick("Skyvane 3.1\r\n05/07/2007 14:31:05, 75.2, 41, 29.92\r\n");
    const QStringList air = Texts({u"txtCorrFactor"_s, u"txtDensityAlt"_s, u"txtAirDensity"_s});
    QCOMPARE(air, QStringList({u"1.0269"_s, u"1,394"_s, u"96.00"_s}));
    for (StandInET* prediction : m_predictions)
        QCOMPARE(prediction->texts(), QStringList({air[0], air[0], air[1]}));
    QCOMPARE(m_tuneUps[0]->texts(), QStringList(3, air[2]));
    // The old lead-in is gone: predictions in slot order, then the tune-up.
    QCOMPARE(ReadFile(m_paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING #7.....ET: 1.0269\n"
                                            "#8.....ET: 1.0269\n"
                                            "#7.....Jet: 96.00\r\n"));

    // A closed window is passed over.
    m_predictions[0]->close();
    Tick("h\r\nt, 75.2, 41, 29.92\r\n");
    // The reading is the same as before, yet it is pushed and a new page written: live pushes
    // don't depend on a change.
    QCOMPARE(ReadFile(m_paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING #8.....ET: 1.0269\n"
                                            "#7.....Jet: 96.00\r\n"));
}

void TestFrmWeather::manualPushAddsToTheLeadin()
{
    OpenPerCarWindows();
    m_main->AddPageLeadin(u"#9.......ET: 9.99"_s);
    QVERIFY(OpenManual());
    QVERIFY(TypeAndLeave(u"txtTemp"_s, u"70"_s));
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    // With the barometer still 0 there is no usable air, so leaving the first two boxes pushes
    // nothing.
    QCOMPARE(m_predictions[0]->recalculations, 0);
    QVERIFY(TypeAndLeave(u"txtBarometricPressure"_s, u"29.92"_s));
    QCOMPARE(m_predictions[0]->texts(), QStringList({u"1.0222"_s, u"1.0222"_s, u"1,072"_s}));
    QCOMPARE(m_predictions[1]->texts(), QStringList({u"1.0222"_s, u"1.0222"_s, u"1,072"_s}));
    QCOMPARE(m_tuneUps[0]->texts(), QStringList(3, u"96.90"_s));
    const QString entries = u"#7.....ET: 1.0222\n#8.....ET: 1.0222\n#7.....Jet: 96.90"_s;
    // Unlike a live reading, a manual push keeps the older line and adds its own after it.
    QCOMPARE(m_main->GetPageLeadin(), u"#9.......ET: 9.99\n"_s + entries);

    // Each manual recalculation adds its lines; no page goes to the station.
    QVERIFY(TypeAndLeave(u"txtHumidity"_s, u"50"_s));
    // The same humidity is typed again; leaving the box is enough for another push, so the three
    // lines stand there twice.
    QCOMPARE(m_main->GetPageLeadin(), u"#9.......ET: 9.99\n"_s + entries + u'\n' + entries);
    QVERIFY(!QFile::exists(m_paging));
}

void TestFrmWeather::leavingABoxWhileLiveSendsAPage()
{
    OpenPerCarWindows();
    QVERIFY(OpenWeather());
    Tick("h\r\nt, 70, 50, 29.92\r\n");
    QVERIFY(QFile::remove(m_paging));
    m_main->AddPageLeadin(u"#9.......ET: 9.99"_s);
    const int before = m_predictions[0]->recalculations;

    // A click into a live box and out again.
    QVERIFY(m_weather->focus(u"txtHumidity"_s));
    QVERIFY(m_weather->focus(u"txtTemp"_s));
    // Exactly one more: leaving the humidity box calculates, while the temperature box still has
    // the focus and hasn't been left.
    QCOMPARE(m_predictions[0]->recalculations, before + 1);
    // The #9 line is gone: in live mode leaving a box clears the lead-in and sends a page, as a
    // reading does.
    QCOMPARE(ReadFile(m_paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING #7.....ET: 1.0222\n"
                                            "#8.....ET: 1.0222\n"
                                            "#7.....Jet: 96.90\r\n"));
}

void TestFrmWeather::tickInsideARecalculationWaits()
{
    OpenPerCarWindows();
    QVERIFY(OpenWeather());
    // A per-car window's own message lets the timer tick while the push is
    // under way; the station has written its next reading meanwhile.
    m_predictions[0]->whileRecalculating = [this] {
        m_predictions[0]->whileRecalculating = nullptr;
        Tick("h\r\nt, 80, 50, 29.92\r\n");
    };
    Tick("h\r\nt, 70, 50, 29.92\r\n");
    // The nested tick must not change the inputs, or windows later in the same push would get air
    // from another reading than the first.
    QCOMPARE(Box(u"txtTemp"_s)->text(), u"70"_s);
    // The tune-up window comes last in the push and still gets 96.90, the density that belongs to
    // 70 degrees.
    QCOMPARE(m_tuneUps[0]->texts(), QStringList(3, u"96.90"_s));
    QCOMPARE(ReadFile(m_live), QByteArray("h\r\nt, 80, 50, 29.92\r\n"));
    // No new file is written here; the one left by the nested tick is picked up, so its reading is
    // late but not lost.
    Tick();
    QCOMPARE(Box(u"txtTemp"_s)->text(), u"80"_s);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmWeather)
#include "tst_frmweather.moc"
