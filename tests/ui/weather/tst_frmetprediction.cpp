/*
 * Drives the ET/TS prediction window the way a user would: runs are seeded into a database, the
 * main window is shown, a run is picked in its grid, the prediction window is opened from the
 * menu, and its boxes, labels and messages are compared with figures that can be worked out by
 * hand. The order matters: cars and runs go into the database before start(), a row is selected
 * before open(), and a panel is clicked before its own checks can speak. New weather arrives
 * either through weatherPush() or from a real weather window, and its effect is read both in the
 * boxes and in the text collected for the pager. Message boxes are recorded by the window drivers,
 * so a test can also show that nothing was said. The fixture members are built again for each test
 * row and taken down in cleanup().
 */
#include "calc/PageLeadin.h"
#include "calc/prediction/PredictionTypes.h"
#include "data/CarSetup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/main/frmMain.h"
#include "ui/tuneup/frmCarSetup.h"
#include "ui/weather/frmETPrediction.h"
#include "ui/weather/frmWeather.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

// Compared word for word in loadFailureClosesWithOneMessage(), where one row expects this text and
// the other must show something different, so a rewording in the window has to be repeated here.
const QString kLoadFailed =
    u"You must enter 'TS Setup' and run information for this car before continuing"_s;
// The note is counted as well as compared: changeOfCarNeverEndsTheProgram() expects it once for
// each change away from the window's car, however often the window is activated in between.
const QString kCarChanged =
    u"Please note: Because you recently changed cars in the main window, some settings on this "
    "window are now locked so that they continue to refer to the previously selected car.  To "
    "change those settings, first change the main window back to the corresponding car."_s;

// The car's last run: the run the window starts from.
QVariantMap LastRun()
{
    // The timer is stored as text, which keeps its last zero: the window shows "1.30 " for it,
    // while the number 10.5 comes back as "10.5 ". With correction 1.02 and ET 10.5, a push of
    // 0.98 gives the dial-in 10.361 for gas and 10.418 for methanol that several tests expect.
    return {{u"lRun_num"_s, 9},
            {u"dtRun_dt"_s, u"2024-06-01"_s},
            {u"iCorrFactor_val"_s, 1.02},
            {u"i14Mile_et"_s, 10.5},
            {u"i18Mile_et"_s, 6.5},
            {u"iDensityAlt_val"_s, 2500},
            {u"sThrottleStop2_val"_s, u"1.30"_s}};
}

// Counts the activations a window is given: each is the moment a window that
// took it for the user's return would ask its question again.
class ActivationCount : public QObject {
public:
    // The filter sees what reaches the window from here on, so the activation that open() waited
    // for is not counted. The object must outlive the waits that read the count; its destruction
    // removes the filter.
    explicit ActivationCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    // The event is counted and then passed on: the base class returns false, so the window still
    // handles its activation as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Lays changes over values; a key present in both takes the value from changes. The first argument
// is a copy, so a shared map such as the full run of the run completer data can serve several
// rows.
QVariantMap With(QVariantMap values, const QVariantMap& changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// A file that can't be opened gives "(missing)" and not an empty array, so that a failed
// comparison tells an absent file from an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Opening for writing alone truncates, so a second call replaces the earlier content. The file is
// closed, and so flushed, by the destructor before the caller goes on; a short write counts as
// failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared there to run.
// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once for each row with init() before it and cleanup() after it.
class TestFrmETPrediction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheSelectedRun_data();
    void opensOnTheSelectedRun();
    void loadFailureClosesWithOneMessage_data();
    void loadFailureClosesWithOneMessage();
    void presentAirOnEntering_data();
    void presentAirOnEntering();
    void pushesReachThePageLeadinInSlotOrder();
    void pushWithoutResultAddsNoLine_data();
    void pushWithoutResultAddsNoLine();
    void pushTakesNegativeCorrections_data();
    void pushTakesNegativeCorrections();
    void liveWeatherFollowsIntoThePagingFile();
    void densityAltitudeDialInFollowsThePush();
    void throttleStopTimerFollowsThePush_data();
    void throttleStopTimerFollowsThePush();
    void setupRunWithoutWeatherGivesNoTimer();
    void setupMessageWhileThePanelShows_data();
    void setupMessageWhileThePanelShows();
    void setupMessageDoesNotComeBackWithTheWindow_data();
    void setupMessageDoesNotComeBackWithTheWindow();
    void loadersFillTheChosenDistance_data();
    void loadersFillTheChosenDistance();
    void runCompleterFromTheSelectedRun_data();
    void runCompleterFromTheSelectedRun();
    void carSetupWindowMovesBothPanels();
    void changeOfCarNeverEndsTheProgram();
    void clearSetup_data();
    void clearSetup();
    void editTwiceRestoresEverything_data();
    void editTwiceRestoresEverything();
    void editedSetupServesUntilTheCheck_data();
    void editedSetupServesUntilTheCheck();
    void calculateSaysWhatIsWrong();
    void calculateSaysWhyThereIsNoResult_data();
    void calculateSaysWhyThereIsNoResult();
    void zeroStopsTheCalculation_data();
    void zeroStopsTheCalculation();
    void f1OpensThePredictionsPage();

private:
    // Returns the id of the new run, which selectRun() needs to find its row in the grid.
    qint64 addRun(int carId, const QVariantMap& values);
    // A run of the car copied into its setup runs of the category and distance.
    qint64 addSetupRun(int carId, const QString& category, bool eighth, const QVariantMap& values);
    // The three DA and the two TS setup runs of car 7 at the 1/4 mile.
    void addQuarterMileSetups();
    // The main window on car 7, shown.
    void start();
    // The helpers that can fail inside a test's flow return a bool or a null pointer, because
    // QVERIFY leaves just the function it stands in. The test puts the QVERIFY round the call, and
    // so ends itself.
    bool chooseCar(const QString& name);
    // Brings the window up and waits until it is the active one, its
    // activation handled.
    static bool activate(WindowDriver& driver);
    // Clicks the run's row in the main grid.
    bool selectRun(qint64 runId);
    // "ET/TS" for the current car; the window and a driver for it.
    frmETPrediction* open();
    // Setup runs and a known run whose figures a racer checks by hand
    // (correction 1.00, ET 10.20), the window open on that run and the
    // panel's button clicked.
    bool openOnTheExample(const QString& panel);
    // What the weather window calls on each recalculation.
    void weatherPush(const QString& corrFactor, const QString& densityAlt);
    // These readers go through m_et, the driver of the window opened last; a test with two
    // prediction windows reads the earlier one through its own pointer. They must not be called
    // before open().
    QLineEdit* box(const QString& name) const;
    QString text(const QString& name) const;
    QStringList texts(const QStringList& names) const;
    bool enabled(const QString& name) const;

    // The order of these members is the order of dependence: destruction runs from the last to the
    // first, so the drivers go before the main window, and that one before its station folder and
    // the database. cleanup() keeps the same order by hand.
    std::unique_ptr<RunFixture> m_db;
    // The folder handed to the main window as its "dir=" argument; the live weather file is put
    // there and the paging file is read from there.
    std::unique_ptr<QTemporaryDir> m_station;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<WindowDriver> m_ui;
    // Belongs to the window that open() returned last. It also records the messages shown while it
    // drives, so a count of boxes starts at zero with each open().
    std::unique_ptr<WindowDriver> m_et;
    // Turns null by itself when the window is destroyed, which a plain pointer would not do for a
    // window that may close itself.
    QPointer<frmETPrediction> m_window;
};

// The database comes before any window, as the main window reads from it, and the edition is set
// before a window is built.
void TestFrmETPrediction::init()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    m_station = std::make_unique<QTemporaryDir>();
    QVERIFY(m_station->isValid());
    // The comparison yields 1 for car 7 and 0 for the others, so the minus sign stores -1 as true
    // for car 7 and 0 for the rest. That leaves exactly one default car, whatever the fixture had
    // marked.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7)"_s);
}

// Runs after a failed test too, so it must cope with a test that stopped before start() or open():
// resetting an empty pointer does nothing.
void TestFrmETPrediction::cleanup()
{
    m_et.reset();
    TestSupport::CloseWindows();
    // Windows released with deleteLater() die when the event loop delivers that request.
    // Delivering it here destroys them while the main window and the database still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_ui.reset();
    m_main.reset();
    m_station.reset();
    m_db.reset();
    // f1OpensThePredictionsPage() installs an opener that refers to a local variable of the test,
    // so it has to be gone before another test could ask for help.
    HelpSetOpener({});
}

// Passes on to the fixture, which writes the run; the values name the columns to fill.
qint64 TestFrmETPrediction::addRun(int carId, const QVariantMap& values)
{
    return m_db->addRun(carId, 1, values);
}

// Stores an ordinary run first and then enters it as a setup run of the category ("DA" or "TS")
// and distance. The default date lies a month before that of LastRun(), and a caller's own
// dtRun_dt would win over it. Since the run also stands among the car's runs, tests with setup
// runs pick the last run with selectRun().
qint64 TestFrmETPrediction::addSetupRun(int carId, const QString& category, bool eighth,
                                        const QVariantMap& values)
{
    const qint64 run = addRun(carId, With({{u"dtRun_dt"_s, u"2024-05-01"_s}}, values));
    // A setup run that is refused does not stop the test here; the warning explains the comparison
    // of setup boxes that fails later.
    if (!SetupRunAdd(gDb, run, category, eighth))
        qWarning("setup run %lld not added", run);
    return run;
}

// Round figures make the results easy to follow. From 1000 to 3000 ft the ET grows by 0.29, that
// is 0.000145 a foot; the two TS runs differ by 0.30 in the timer. Changing a value here changes
// the dial-ins and timers expected in several tests.
void TestFrmETPrediction::addQuarterMileSetups()
{
    for (const auto& [da, et] :
         {std::pair(1000, 10.00), std::pair(2000, 10.13), std::pair(3000, 10.29)})
        addSetupRun(7, u"DA"_s, false, {{u"iDensityAlt_val"_s, da}, {u"i14Mile_et"_s, et}});
    for (const auto& [corr, et, timer] :
         {std::tuple(0.98, 10.10, u"1.20"_s), std::tuple(1.02, 10.30, u"1.50"_s)})
        addSetupRun(7, u"TS"_s, false,
                    {{u"iCorrFactor_val"_s, corr},
                     {u"i14Mile_et"_s, et},
                     {u"sThrottleStop2_val"_s, timer}});
}

// Call it once the cars and runs are in place: Form_Load_Stuff() loads the main window, and what
// is written to the database later need not show in its grid.
void TestFrmETPrediction::start()
{
    m_main = std::make_unique<frmMain>(QStringList{u"dir="_s + m_station->path()});
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

// Shows the driver's window and then waits for the application to name it as the active one, since
// activation arrives through the event loop and not with the call.
bool TestFrmETPrediction::activate(WindowDriver& driver)
{
    QWidget* window = driver.window();
    // A window counts as active while a window it owns is: wait for its own turn.
    return driver.show() &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The car's name is checked in the main window afterwards, so a choice the list did not carry out
// fails here and not in some later comparison.
bool TestFrmETPrediction::chooseCar(const QString& name)
{
    // The user is in the main window to choose there.
    return activate(*m_ui) && m_ui->choose(u"ID_CarList"_s, name) &&
           m_main->CurrentCarDesc() == name;
}

// Clicks a real cell, so the grid goes through its normal selection. False means that the run is
// not in the grid or that the click ended on another row.
bool TestFrmETPrediction::selectRun(qint64 runId)
{
    DataGrid* grid = m_main->ssdbgMain;
    const std::optional<int> row = grid->findRow(runId);
    if (!row)
        return false;
    // A hidden column has no visible rectangle to click, hence the first one that is shown.
    const QModelIndex cell = grid->model()->index(*row, grid->firstShownColumn());
    // Scrolling comes before the click because visualRect() of a row outside the viewport gives a
    // point outside it, and the click would miss.
    static_cast<QAbstractItemView*>(grid)->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    return grid->currentRow() == *row;
}

// Triggers the menu, asks the main window for the slot of the current car, and casts what stands
// in it. A window that closed itself during loading gives a null pointer, which is why callers
// verify the result. Calling it again after a change of car moves m_et and m_window to the new
// window.
frmETPrediction* TestFrmETPrediction::open()
{
    // The old driver goes before the menu is triggered, since that may bring up or reload a window
    // it was driving.
    m_et.reset();
    if (!m_ui->trigger(u"ID_ETTS"_s))
        return nullptr;
    m_window = dynamic_cast<frmETPrediction*>(
        m_main->pETPrediction(m_main->FindpETPrediction(m_main->CurrentCarId())));
    if (!m_window)
        return nullptr;
    m_et = std::make_unique<WindowDriver>(m_window);
    return activate(*m_et) ? m_window.data() : nullptr;
}

bool TestFrmETPrediction::openOnTheExample(const QString& panel)
{
    addQuarterMileSetups();
    const qint64 last =
        addRun(7, With(LastRun(), {{u"iCorrFactor_val"_s, 1.00}, {u"i14Mile_et"_s, 10.20}}));
    start();
    return selectRun(last) && open() && m_et->click(panel);
}

// Reaches the open prediction windows without a weather window. The arguments are the texts as the
// weather window's boxes would hold them, correction factor first.
void TestFrmETPrediction::weatherPush(const QString& corrFactor, const QString& densityAlt)
{
    m_main->CalcAllETPrediction(corrFactor, densityAlt);
}

QLineEdit* TestFrmETPrediction::box(const QString& name) const
{
    return m_et->control<QLineEdit>(name);
}

// A name that matches no box gives "(no box)", so a misspelt name fails as such and can't pass for
// an empty box.
QString TestFrmETPrediction::text(const QString& name) const
{
    const QLineEdit* found = box(name);
    return found ? found->text() : u"(no box)"_s;
}

QStringList TestFrmETPrediction::texts(const QStringList& names) const
{
    QStringList all;
    for (const QString& name : names)
        all << text(name);
    return all;
}

// An unknown name counts as not enabled, so a test that expects a button to be off also depends on
// its name being right.
bool TestFrmETPrediction::enabled(const QString& name) const
{
    const QWidget* control = m_et->control(name);
    return control && control->isEnabled();
}

// --- loading -----------------------------------------------------------------------

void TestFrmETPrediction::opensOnTheSelectedRun_data()
{
    QTest::addColumn<QVariant>("fuel");
    QTest::addColumn<QVariant>("et14");
    QTest::addColumn<QString>("oldET");
    QTest::addColumn<bool>("methanol");
    QTest::newRow("methanol") << QVariant(u"METHANOL"_s) << QVariant(10.5) << u"10.5 "_s << true;
    // A 1/4-mile ET of 0 counts as none, just like an empty one in the next row, and the box then
    // takes the 1/8-mile ET of 6.5. NITRO is not METHANOL, so the gas option is set.
    QTest::newRow("nitro, no 1/4-mile ET")
        << QVariant(u"NITRO"_s) << QVariant(0) << u"6.5 "_s << false;
    QTest::newRow("no fuel, empty 1/4-mile ET") << NullValue() << NullValue() << u"6.5 "_s << false;
}

// Covers the first load, the figures taken from the run, and a second request for a car whose
// window is already open.
void TestFrmETPrediction::opensOnTheSelectedRun()
{
    QFETCH(QVariant, fuel);
    QFETCH(QVariant, et14);
    QFETCH(QString, oldET);
    QFETCH(bool, methanol);
    // The fuel must be stored before the window loads, because the radio buttons and the
    // throttle-stop fuel list are filled from the car's record.
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = ? WHERE lCar_id = 7"_s, {fuel});
    addRun(7, With(LastRun(), {{u"i14Mile_et"_s, et14}}));
    start();
    frmETPrediction* window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Car #7 (Dragster) Prediction"_s);
    QCOMPARE(window->parentWidget(), m_main.get());
    QCOMPARE(window->CarNum(), u"7"_s);
    QCOMPARE(window->CarName(), u"Dragster"_s);
    // Slots count from 1 here; a car without a window is answered with 0, as
    // loadFailureClosesWithOneMessage() expects.
    QCOMPARE(m_main->FindpETPrediction(7), 1);
    // With the weather window closed the present air reads "0": the load
    // puts it into the standard panel, the activation into the other two.
    QCOMPARE(texts({u"txtOldCorr"_s, u"txtOldET"_s, u"txtNewCorr"_s, u"txtDialIn"_s}),
             QStringList({u"1.02 "_s, oldET, u"0"_s, QString()}));
    // The two values come with the activation, which may still be on its way, so this comparison
    // is repeated until it holds or times out.
    QTRY_COMPARE(texts({u"txtNewDA"_s, u"txtTSNewCorr"_s}), QStringList({u"0"_s, u"0"_s}));
    QCOMPARE(m_et->control<QRadioButton>(u"optMethanol"_s)->isChecked(), methanol);
    QCOMPARE(m_et->control<QRadioButton>(u"optGas"_s)->isChecked(), !methanol);
    QCOMPARE(m_et->control<QComboBox>(u"cboTSFuel"_s)->currentText(),
             methanol ? u"Methanol"_s : u"Gas"_s);
    QVERIFY(m_et->control(u"ssfraStdDialIn"_s)->isVisible());
    QVERIFY(!m_et->control(u"ssfraDADialIn"_s)->isVisible());
    QVERIFY(!m_et->control(u"sscmdSetup"_s)->isVisible());
    // The new correction reads "0", and the check wants a nonzero one, so Calculate is off and the
    // label beside it gives the reason.
    QVERIFY(!enabled(u"cmdCalc(0)"_s));
    QCOMPARE(m_et->control<QLabel>(u"lblWhyNoSTDCalculate"_s)->text(),
             u"Oops! Please provide nonzero new correction factor"_s);
    QVERIFY(m_et->boxes().shown().empty());

    // Asked for again, the car's window comes back reloaded, not doubled.
    QVERIFY(m_et->type(u"txtOldCorr"_s, u"2"_s));
    // A typed value and another panel leave two traces behind; the reload must undo both.
    QVERIFY(m_et->click(u"cmdTS"_s));
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    QCOMPARE(m_main->FindpETPrediction(7), 1);
    QVERIFY(!m_main->ValidpETPrediction(2));
    QCOMPARE(text(u"txtOldCorr"_s), u"1.02 "_s);
    QVERIFY(m_et->control(u"ssfraStdDialIn"_s)->isVisible());
    QVERIFY(!m_et->control(u"sscmdSetup"_s)->isVisible());
}

// The two rows reach the same end, a closed window and one message, by different causes: no run
// for the car, or a query that fails although the run is there.
void TestFrmETPrediction::loadFailureClosesWithOneMessage_data()
{
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("brokenDatabase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("no run selected") << false << false << kLoadFailed << QString();
    // A failing database is reported as such, never as missing run data.
    QTest::newRow("database error") << true << true << QString() << u"Form_ReLoad()"_s;
}

// The window reports and closes while it loads, so the test can't use open(), which would expect a
// usable window.
void TestFrmETPrediction::loadFailureClosesWithOneMessage()
{
    QFETCH(bool, run);
    QFETCH(bool, brokenDatabase);
    QFETCH(QString, text);
    QFETCH(QString, title);
    if (run)
        addRun(7, LastRun());
    start();
    // The table is dropped after start(), so the main window has loaded normally and the failure
    // falls to the prediction window alone.
    if (brokenDatabase)
        gDb.exec(u"DROP TABLE tblCarSetup"_s);
    QVERIFY(m_ui->trigger(u"ID_ETTS"_s));
    // May already be null if the window has gone by now; the wait below then ends at once.
    // Otherwise the guarded pointer turns null when the window is destroyed.
    const QPointer<QWidget> window = TestSupport::OpenWindow(u"frmETPrediction"_s);
    // Its message comes before it closes, and what it left to do goes with it.
    QTRY_VERIFY(!window);
    const std::vector<MsgRequest>& shown = m_ui->boxes().shown();
    // Exactly one: a load that fails must not be followed by a second message from a check or an
    // activation still queued.
    QCOMPARE(shown.size(), size_t(1));
    if (!text.isEmpty())
        QCOMPARE(shown[0].text, text);
    else
        QVERIFY(shown[0].text != kLoadFailed);
    QCOMPARE(shown[0].title.value_or(QString()), title);
    QCOMPARE(m_main->FindpETPrediction(7), 0);
    QVERIFY(m_main->isVisible());
}

// The present air replaces the box's content when that is exactly "0" or empty. The row with "0"
// and a blank marks the border: it is still zero as a number, yet the text is kept.
void TestFrmETPrediction::presentAirOnEntering_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("weatherBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("takesWeather");
    QTest::newRow("0") << u"cmdStd"_s << u"txtNewCorr"_s << u"txtCorrFactor"_s << u"0"_s << true;
    QTest::newRow("0 and a blank")
        << u"cmdStd"_s << u"txtNewCorr"_s << u"txtCorrFactor"_s << u"0 "_s << false;
    QTest::newRow("empty") << u"cmdStd"_s << u"txtNewCorr"_s << u"txtCorrFactor"_s << QString()
                           << true;
    QTest::newRow("a value") << u"cmdStd"_s << u"txtNewCorr"_s << u"txtCorrFactor"_s << u"1.1"_s
                             << false;
    QTest::newRow("new DA 0") << u"cmdDA"_s << u"txtNewDA"_s << u"txtDensityAlt"_s << u"0"_s
                              << true;
    QTest::newRow("new TS correction empty")
        << u"cmdTS"_s << u"txtTSNewCorr"_s << u"txtCorrFactor"_s << QString() << true;
}

// Gets real figures from a weather window in manual mode, leaves the box under test and enters it
// again, and sees whether the figure was taken over.
void TestFrmETPrediction::presentAirOnEntering()
{
    QFETCH(QString, panel);
    QFETCH(QString, name);
    QFETCH(QString, weatherBox);
    QFETCH(QString, typed);
    QFETCH(bool, takesWeather);
    addRun(7, LastRun());
    start();
    QVERIFY(open());
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    WindowDriver weather(TestSupport::OpenWindow(u"frmWeather"_s));
    QVERIFY(activate(weather));
    QVERIFY(weather.click(u"cmdManualWeather"_s));
    for (const auto& [input, value] :
         {std::pair(u"txtTemp"_s, u"75"_s), std::pair(u"txtHumidity"_s, u"40"_s),
          std::pair(u"txtBarometricPressure"_s, u"29.5"_s)}) {
        QVERIFY(weather.type(input, value));
        // Tab leaves the box as a user would, so the weather window takes in each value before the
        // next one is typed.
        QTest::keyClick(weather.control(input), Qt::Key_Tab);
    }
    const QString present = weather.control<QLineEdit>(weatherBox)->text();
    // If the weather window still showed "0", a box that took the weather and one that kept its
    // "0" would look the same.
    QVERIFY(present != u"0");

    QVERIFY(activate(*m_et));
    QVERIFY(m_et->click(panel));
    // The text is typed after the window is active, because activation can itself put the present
    // air into boxes of the window.
    QVERIFY(m_et->type(name, typed));
    // An empty text presses no key, so one Backspace removes the old content, which is selected;
    // the comparison below confirms that the box is empty.
    if (typed.isEmpty())
        QTest::keyClick(box(name), Qt::Key_Backspace);
    QCOMPARE(text(name), typed);
    // Focus must go elsewhere first, since entering a box that already has it is no entry. The
    // other box belongs to the same panel as the one tested.
    QVERIFY(m_et->focus(name == u"txtNewCorr" ? u"txtOldET"_s
                        : name == u"txtNewDA" ? u"txtLastRunDA"_s
                                              : u"txtTSOldET"_s));
    QVERIFY(m_et->focus(name));
    QCOMPARE(text(name), takesWeather ? present : typed);
    // Entering selects all, so typing replaces what was taken.
    QTRY_COMPARE(box(name)->selectedText(), text(name));
}

// --- the weather push ------------------------------------------------------------------

void TestFrmETPrediction::pushesReachThePageLeadinInSlotOrder()
{
    // Car 8 burns methanol and car 7 does not, so the same air and the same run give two different
    // dial-ins, and a line filed under the wrong car would show.
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = 'METHANOL' WHERE lCar_id = 8"_s);
    addRun(7, LastRun());
    addRun(8, LastRun());
    start();
    frmETPrediction* first = open();
    QVERIFY(first);
    QVERIFY(chooseCar(u"Altered"_s));
    // From here m_et drives the second window; the first is read through its own pointer.
    frmETPrediction* second = open();
    QVERIFY(second);
    QCOMPARE(m_main->FindpETPrediction(8), 2);

    // Text collected while the windows were opening would stand before the two lines expected
    // here.
    m_main->ClearPageLeadin();
    weatherPush(u"0.98"_s, u"2500"_s);
    QCOMPARE(first->txtDialIn->text(), u"10.361"_s);
    QCOMPARE(second->txtDialIn->text(), u"10.418"_s);
    // One push gives one line for each window, in the order of their slots, joined by a line feed
    // without one at the end.
    QCOMPARE(m_main->GetPageLeadin(), u"#7.....ET: 10.361\n#8.....ET: 10.418"_s);

    // The panel's button reports too, whatever the weather mode.
    m_main->ClearPageLeadin();
    QVERIFY(m_et->click(u"cmdStd"_s));
    // Only car 8 is named, because the button clicked belongs to its window and a click reports
    // for that window alone.
    QCOMPARE(m_main->GetPageLeadin(), u"#8.....ET: 10.418"_s);
}

// Each row lacks something its panel needs. In the last one the new correction 0.98 is set against
// -1.02, whose ratio is negative and can't be turned into an ET.
void TestFrmETPrediction::pushWithoutResultAddsNoLine_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QVariantMap>("run");
    QTest::newRow("DA panel, last run without DA")
        << u"cmdDA"_s << QVariantMap{{u"iDensityAlt_val"_s, NullValue()}};
    QTest::newRow("run completer") << u"cmdRC"_s << QVariantMap();
    QTest::newRow("TS panel without desired ET") << u"cmdTS"_s << QVariantMap();
    QTest::newRow("negative old correction")
        << u"cmdStd"_s << QVariantMap{{u"iCorrFactor_val"_s, -1.02}};
}

// A panel without a result must add nothing to the pager's text, and must not leave the trace of a
// failed calculation in a box either.
void TestFrmETPrediction::pushWithoutResultAddsNoLine()
{
    QFETCH(QString, panel);
    QFETCH(QVariantMap, run);
    addQuarterMileSetups();
    const qint64 last = addRun(7, With(LastRun(), run));
    start();
    QVERIFY(selectRun(last));
    frmETPrediction* window = open();
    QVERIFY(window);
    QVERIFY(m_et->click(panel));
    // Clicking a panel's button may report by itself, so the text is cleared after the click and
    // just before the push.
    m_main->ClearPageLeadin();
    weatherPush(u"0.98"_s, u"3300"_s);
    QCOMPARE(m_main->GetPageLeadin(), QString());
    // Looks at the line edits of the hidden panels too, as a push also changes values there. Text
    // such as "nan" or "inf" would mean that a result was written without a test for a finite
    // number.
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        QVERIFY2(!edit->text().contains(u"nan", Qt::CaseInsensitive),
                 qPrintable(edit->objectName()));
        QVERIFY2(!edit->text().contains(u"inf", Qt::CaseInsensitive),
                 qPrintable(edit->objectName()));
    }
}

void TestFrmETPrediction::pushTakesNegativeCorrections_data()
{
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<QString>("dialIn");
    QTest::newRow("gas") << u"GAS"_s << u"10.361"_s;
    QTest::newRow("methanol") << u"METHANOL"_s << u"10.418"_s;
}

// Only a zero stops the pushed dial-in: the button stays off, as its check
// says, yet the weather's recalculation gives the dial-in and its line.
void TestFrmETPrediction::pushTakesNegativeCorrections()
{
    // The two minus signs cancel: -0.98 / -1.02 is the same ratio as 0.98 / 1.02, so the dial-ins
    // are those of the positive values. Methanol reacts less to the air: 10.5 falls by 0.082 to
    // 10.418, where gas falls by 0.139 to 10.361.
    QFETCH(QString, fuel);
    QFETCH(QString, dialIn);
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = ? WHERE lCar_id = 7"_s, {fuel});
    addRun(7, With(LastRun(), {{u"iCorrFactor_val"_s, -1.02}}));
    start();
    QVERIFY(open());
    m_main->ClearPageLeadin();
    weatherPush(u"-0.98"_s, u"2500"_s);
    QCOMPARE(text(u"txtDialIn"_s), dialIn);
    QCOMPARE(m_main->GetPageLeadin(), FormatPageLeadin(u"7"_s, u"ET: "_s + dialIn));
    // The button's check is stricter than the push and takes -1.02 for a missing factor, so the
    // dial-in stands in its box while the button is off.
    QVERIFY(!enabled(u"cmdCalc(0)"_s));
    QCOMPARE(m_et->control<QLabel>(u"lblWhyNoSTDCalculate"_s)->text(),
             u"Oops! Old correction factor is missing"_s);
    QVERIFY(m_et->boxes().shown().empty());
}

// Follows one weather record the whole way: from the file in the station folder through the
// weather window and the prediction window to the paging file.
void TestFrmETPrediction::liveWeatherFollowsIntoThePagingFile()
{
    addRun(7, LastRun());
    start();
    frmETPrediction* window = open();
    QVERIFY(window);
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    auto* weather = qobject_cast<frmWeather*>(TestSupport::OpenWindow(u"frmWeather"_s));
    QVERIFY(weather && weather->liveMode());
    const QString live = m_station->filePath(u"Skyvane_Weather.txt"_s);
    const QString paging = m_station->filePath(u"Skyvane_Page.txt"_s);

    QStringList dialIns;
    for (const QByteArray& record :
         {QByteArray("t, 75.2, 41, 29.92\r\n"), QByteArray("t, 95.0, 60, 29.50\r\n")}) {
        // The whole file is written again with its header line and one record, so the second pass
        // leaves just the hotter air to be read.
        QVERIFY(WriteFile(live, "Skyvane 3.1\r\n" + record));
        // The timer's handler is called directly, which reads the file at once and makes the test
        // independent of the timer's interval.
        weather->BrokerTimer_Timer();
        QCOMPARE(window->txtNewCorr->text(), weather->txtCorrFactor->text());
        const QString dialIn = window->txtDialIn->text();
        QVERIFY(!dialIn.isEmpty());
        // The paging file must hold just this line, ended by carriage return and line feed. In the
        // second pass this also shows that the new line replaced the old one and was not added to
        // it.
        QCOMPARE(QString::fromUtf8(ReadFile(paging)),
                 u"PREFIX_REGULAR_SKYVANE_PAGING "_s +
                     FormatPageLeadin(u"7"_s, u"ET: "_s + dialIn) + u"\r\n"_s);
        dialIns << dialIn;
    }
    // Hotter, damper, thinner air: the car runs slower.
    QVERIFY(dialIns[1].toDouble() > dialIns[0].toDouble());
}

// Three setup runs give the change of ET with density altitude, and the last run gives the
// starting point, DA 2500 with ET 10.20.
void TestFrmETPrediction::densityAltitudeDialInFollowsThePush()
{
    addQuarterMileSetups();
    const qint64 last = addRun(7, With(LastRun(), {{u"i14Mile_et"_s, 10.20}}));
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(u"cmdDA"_s));
    QVERIFY(m_et->control(u"sscmdSetup"_s)->isVisible());
    QCOMPARE(texts({u"txtDA1"_s, u"txtET1"_s, u"txtDA2"_s, u"txtET2"_s, u"txtDA3"_s, u"txtET3"_s}),
             QStringList({u"1000"_s, u"10"_s, u"2000"_s, u"10.13"_s, u"3000"_s, u"10.29"_s}));
    // With no weather the new DA is "0", so the setup alone is not enough for the button.
    QVERIFY(!enabled(u"cmdCalc(1)"_s));

    // The setup runs rise by 0.29 in 2000 ft. At 3300 ft the air is 800 ft above the last run's
    // 2500, which adds 0.116 to 10.20 and gives 10.316. At 2500 ft nothing is added, and the
    // result falls back to 10.2, so a push starts from the last run and not from the previous
    // dial-in.
    for (const auto& [newDA, dialIn] :
         {std::pair(u"3300"_s, u"10.316"_s), std::pair(u"2500"_s, u"10.2"_s)}) {
        m_main->ClearPageLeadin();
        weatherPush(u"1.0"_s, newDA);
        QCOMPARE(text(u"txtDADialIn"_s), dialIn);
        QCOMPARE(m_main->GetPageLeadin(), FormatPageLeadin(u"7"_s, u"ET: "_s + dialIn));
        // A hundredth of a second divided by 0.000145 a foot is 68.97 ft, shown without its
        // fraction. It depends on the setup runs alone and so stays the same for both pushes.
        QCOMPARE(m_et->control<QLabel>(u"lbInfo"_s)->text(), u".01 sec = 68Ft."_s);
    }
    QVERIFY(enabled(u"cmdCalc(1)"_s));
    QVERIFY(m_et->boxes().shown().empty());
}

void TestFrmETPrediction::throttleStopTimerFollowsThePush_data()
{
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("timer");
    QTest::newRow("gas") << u"GAS"_s << u".01 ET= 0.0469"_s << u"1.377"_s;
    QTest::newRow("methanol") << u"METHANOL"_s << u".01 ET= 0.0248"_s << u"1.376"_s;
}

void TestFrmETPrediction::throttleStopTimerFollowsThePush()
{
    QFETCH(QString, fuel);
    QFETCH(QString, info);
    QFETCH(QString, timer);
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = ? WHERE lCar_id = 7"_s, {fuel});
    QVERIFY(openOnTheExample(u"cmdTS"_s));
    QCOMPARE(texts({u"txtTSOldTimer"_s, u"txtTSOldCorr"_s, u"txtTSOldET"_s}),
             QStringList({u"1.30 "_s, u"1 "_s, u"10.2 "_s}));
    // The old values come from the run; what is still missing is the new correction, which reads
    // "0" until the push.
    QCOMPARE(m_et->control<QLabel>(u"lblWhyNoTSCalculate"_s)->text(),
             u"Oops! New correction factor is missing or 0"_s);
    QVERIFY(m_et->type(u"txtTSDesiredET"_s, u"10.25"_s));

    m_main->ClearPageLeadin();
    weatherPush(u"1.01"_s, u"0"_s);
    QCOMPARE(text(u"txtTSNewTimer"_s), timer);
    QCOMPARE(m_et->control<QLabel>(u"lbTSInfo"_s)->text(), info);
    // The label for a timer is padded with more dots than the one for an ET, so the line is
    // written out here in full.
    QCOMPARE(m_main->GetPageLeadin(), u"#7......TS: "_s + timer);
    QVERIFY(enabled(u"cmdCalc(2)"_s));
}

// A run saved without its weather holds a correction factor of 0: as a setup
// run it gives no timer, even for methanol, and the panel says why.
void TestFrmETPrediction::setupRunWithoutWeatherGivesNoTimer()
{
    // Methanol is used because it must not get round the test for zero: its figures are worked out
    // differently from those of gas.
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = 'METHANOL' WHERE lCar_id = 7"_s);
    for (const auto& [corr, et, timer] :
         {std::tuple(0.0, 6.30, u"1.20"_s), std::tuple(1.02, 6.40, u"1.50"_s)})
        addSetupRun(7, u"TS"_s, true,
                    {{u"iCorrFactor_val"_s, corr},
                     {u"i14Mile_et"_s, NullValue()},
                     {u"i18Mile_et"_s, et},
                     {u"sThrottleStop2_val"_s, timer}});
    const qint64 last =
        addRun(7, With(LastRun(), {{u"iCorrFactor_val"_s, 1.00}, {u"i18Mile_et"_s, 6.35}}));
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(u"cmdTS"_s));
    QVERIFY(m_et->click(u"opt18MileTS"_s));
    // The zero is shown as it is stored, so the racer can see which setup run causes the reason
    // given below.
    QCOMPARE(texts({u"txtTSR1Corr"_s, u"txtTSR2Corr"_s}), QStringList({u"0 "_s, u"1.02 "_s}));
    QVERIFY(m_et->type(u"txtTSDesiredET"_s, u"6.38"_s));

    m_main->ClearPageLeadin();
    weatherPush(u"1.01"_s, u"0"_s);
    QCOMPARE(text(u"txtTSNewTimer"_s), QString());
    QCOMPARE(m_et->control<QLabel>(u"lbTSInfo"_s)->text(), u".01 ET= "_s);
    QCOMPARE(m_et->control<QLabel>(u"lblWhyNoTSCalculate"_s)->text(),
             u"Oops! Two setup runs with nonzero correction factor required"_s);
    QVERIFY(!enabled(u"cmdCalc(2)"_s));
    QCOMPARE(m_main->GetPageLeadin(), QString());
}

// --- the setup messages ------------------------------------------------------------------

void TestFrmETPrediction::setupMessageWhileThePanelShows_data()
{
    // The typed column lists the boxes in the order they are filled, and the checks column how
    // many messages that causes. For DA these are three boxes but four checks, because leaving the
    // ET box rewrites it; for TS it is five and five.
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("typed"); // one key into each, in this order
    QTest::addColumn<int>("checks");        // the checks the typing makes
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("eighthOption");
    QTest::addColumn<QString>("quarterOption");
    // Leaving the last run's ET writes it to thousandths, a change of its own.
    QTest::newRow("density altitude, two runs")
        << u"DA"_s << 2 << u"cmdDA"_s
        << QStringList{u"txtLastRunDA"_s, u"txtLastRunET"_s, u"txtNewDA"_s} << 4
        << u"lblWhyNoDACalculate"_s << u"Oops! Three setup runs with nonzero DA required"_s
        << u"opt18MileDA"_s << u"opt14MileDA"_s;
    QTest::newRow("throttle stop, one run")
        << u"TS"_s << 1 << u"cmdTS"_s
        << QStringList{u"txtTSOldTimer"_s, u"txtTSOldCorr"_s, u"txtTSOldET"_s, u"txtTSNewCorr"_s,
                       u"txtTSDesiredET"_s}
        << 5 << u"lblWhyNoTSCalculate"_s << u"Oops! Two setup runs with nonzero ET required"_s
        << u"opt18MileTS"_s << u"opt14MileTS"_s;
}

// Too few setup runs are said by each check of a panel the racer sees: a
// change typed or pushed, a return to the window, a distance; the setup
// boxes then stay empty. A window not shown loads the runs there are, silently.
void TestFrmETPrediction::setupMessageWhileThePanelShows()
{
    // Keeps a running total of the messages and compares the complete list after each action, so
    // one too many is caught as surely as one too few. For DA the total goes from 1 for the panel
    // to 5 after typing, then 6 for the push, 7 for the return, and 8 and 9 for the two distances.
    QFETCH(QString, category);
    QFETCH(int, rows);
    QFETCH(QString, panel);
    QFETCH(QStringList, typed);
    QFETCH(int, checks);
    QFETCH(QString, label);
    QFETCH(QString, reason);
    QFETCH(QString, eighthOption);
    QFETCH(QString, quarterOption);
    // The values are nonzero and differ from run to run, for example DA 1000 and 2000, so it is
    // the number of runs that falls short and not their content.
    for (int i = 0; i < rows; ++i)
        addSetupRun(7, category, false,
                    {{u"iDensityAlt_val"_s, 1000 * (i + 1)},
                     {u"iCorrFactor_val"_s, 1.0 + i / 100.0},
                     {u"i14Mile_et"_s, 10.1 + i / 10.0},
                     {u"sThrottleStop2_val"_s, 1.2 + i / 10.0}});
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    const QStringList setup =
        category == u"DA" ? QStringList{u"txtDA1"_s, u"txtET1"_s, u"txtDA2"_s,
                                        u"txtET2"_s, u"txtDA3"_s, u"txtET3"_s}
                          : QStringList{u"txtTSR1Corr"_s, u"txtTSR1ET"_s, u"txtTSR1Timer"_s,
                                        u"txtTSR2Corr"_s, u"txtTSR2ET"_s, u"txtTSR2Timer"_s};
    const QStringList empty(setup.size(), QString());
    // Behind the standard panel the checks keep quiet.
    QVERIFY(m_et->type(typed.front(), u"9"_s));
    QVERIFY(m_et->boxes().texts().isEmpty());

    QVERIFY(m_et->click(panel));
    qsizetype said = 1;
    QCOMPARE(m_et->boxes().texts(), QStringList(said, kMsgSetupMissing));
    for (const QString& name : typed) {
        QVERIFY(m_et->type(name, u"9"_s));
        QCOMPARE(texts(setup), empty);
    }
    said += checks;
    QCOMPARE(m_et->boxes().texts(), QStringList(said, kMsgSetupMissing));
    QCOMPARE(m_et->control<QLabel>(label)->text(), reason);

    // The weather's push is a change of the panel's own box.
    weatherPush(u"1.01"_s, u"3300"_s);
    QCOMPARE(m_et->boxes().texts(), QStringList(++said, kMsgSetupMissing));
    // Coming back to the window checks once.
    QVERIFY(activate(*m_ui));
    QVERIFY(activate(*m_et));
    QCOMPARE(m_et->boxes().texts(), QStringList(++said, kMsgSetupMissing));
    QCOMPARE(texts(setup), empty);
    // Each distance the user picks reloads the panel once, and says it once.
    QVERIFY(m_et->click(eighthOption));
    QCOMPARE(m_et->boxes().texts(), QStringList(++said, kMsgSetupMissing));
    QVERIFY(m_et->click(quarterOption));
    QCOMPARE(m_et->boxes().texts(), QStringList(++said, kMsgSetupMissing));

    // Out of sight, a change loads the runs there are and says nothing.
    m_window->hide();
    for (const QString& name : typed)
        box(name)->setText(u"8"_s);
    QCOMPARE(m_et->boxes().texts().size(), said);
    QCOMPARE(m_et->control<QLabel>(label)->text(), reason);
    const QStringList loaded = texts(setup);
    // Too few runs fill the frame from the front: with two DA runs the first box has a value and
    // the last, the third run's ET, has none. The same holds for one TS run out of two.
    QVERIFY2(!loaded.front().isEmpty() && loaded.back().isEmpty(), qPrintable(loaded.join(u'|')));
}

// The box is answered as the racer answers it; the window turning active
// again as it closes is no return of the racer, and asks nothing again.
void TestFrmETPrediction::setupMessageDoesNotComeBackWithTheWindow_data()
{
    // One run too few in both rows, three being needed for DA and two for TS, so the panel's check
    // has to speak.
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("typed");
    QTest::newRow("density altitude") << u"DA"_s << 2 << u"cmdDA"_s << u"txtNewDA"_s;
    QTest::newRow("throttle stop") << u"TS"_s << 1 << u"cmdTS"_s << u"txtTSDesiredET"_s;
}

// Uses boxes that are really shown and take the activation away from the window, since the
// question is what happens when it comes back.
void TestFrmETPrediction::setupMessageDoesNotComeBackWithTheWindow()
{
    QFETCH(QString, category);
    QFETCH(int, rows);
    QFETCH(QString, panel);
    QFETCH(QString, typed);
    for (int i = 0; i < rows; ++i)
        addSetupRun(7, category, false,
                    {{u"iDensityAlt_val"_s, 1000 * (i + 1)},
                     {u"iCorrFactor_val"_s, 1.0},
                     {u"i14Mile_et"_s, 10.1},
                     {u"sThrottleStop2_val"_s, u"1.2"_s}});
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    // The recorded answers of the other tests would not disturb the active window, so there would
    // be no activation to misread.
    m_et->showBoxes();
    // The window is given its activation as the box closes; what that sets
    // off, now or queued for later, has run once the events queued after it
    // have.
    const ActivationCount activations(m_window.data());
    const auto settled = [] {
        bool run = false;
        QTimer::singleShot(0, [&run] { run = true; });
        return QTest::qWaitFor([&run] { return run; });
    };
    QVERIFY(m_et->click(panel));
    // First wait until the window has been activated again, then let the queue run dry; checking
    // the messages earlier could miss a second one still on its way.
    QTRY_VERIFY(activations.count >= 1);
    QVERIFY(settled());
    QCOMPARE(QApplication::activeWindow(), m_window.data());
    QCOMPARE(m_et->boxes().texts(), QStringList{kMsgSetupMissing});

    QVERIFY(m_et->type(typed, u"9"_s));
    QTRY_VERIFY(activations.count >= 2);
    QVERIFY(settled());
    QCOMPARE(QApplication::activeWindow(), m_window.data());
    QCOMPARE(m_et->boxes().texts(), QStringList(2, kMsgSetupMissing));
    // The racer must be able to go on typing: the box that set off the message has the focus again
    // once it is closed.
    QCOMPARE(QApplication::focusWidget(), box(typed));
}

// --- loaders -----------------------------------------------------------------------------

void TestFrmETPrediction::loadersFillTheChosenDistance_data()
{
    // The expected texts are in the order run by run, and are made from values that differ between
    // the two distances, so a mix-up shows in the first box.
    QTest::addColumn<bool>("eighth");
    QTest::addColumn<QStringList>("daSetup");
    QTest::addColumn<QStringList>("tsSetup");
    QTest::addColumn<QString>("lastET");
    // Of four stored DA runs the first three are shown; a 1/4-mile ET without
    // a blank, a 1/8-mile one with one.
    QTest::newRow("1/4 mile") << false << QStringList{u"1000"_s,  u"10"_s,   u"2000"_s,
                                                      u"10.13"_s, u"3000"_s, u"10.29"_s}
                              << QStringList{u"0.98 "_s, u"10.1 "_s, u"1.2 "_s,
                                             u"1.02 "_s, u"10.3 "_s, u"1.5 "_s}
                              << u"10.5 "_s;
    QTest::newRow("1/8 mile") << true << QStringList{u"500"_s,   u"6.3 "_s, u"1500"_s,
                                                     u"6.35 "_s, u"2500"_s, u"6.42 "_s}
                              << QStringList{u"0.97 "_s, u"6.41 "_s, u"1.1 "_s,
                                             u"1.03 "_s, u"6.52 "_s, u"1.4 "_s}
                              << u"6.5 "_s;
}

// Each setup run carries both ETs, one of them a decoy: 6.9 in the 1/4-mile runs and 9.9 in the
// 1/8-mile ones. Neither figure is expected anywhere, so reading the wrong column fails. The third
// TS run, with correction 1.05, must stay out as well, since that frame has room for two.
void TestFrmETPrediction::loadersFillTheChosenDistance()
{
    QFETCH(bool, eighth);
    QFETCH(QStringList, daSetup);
    QFETCH(QStringList, tsSetup);
    QFETCH(QString, lastET);
    for (const auto& [da, et] : {std::pair(1000, 10.00), std::pair(2000, 10.13),
                                 std::pair(3000, 10.29), std::pair(4000, 10.4)})
        addSetupRun(7, u"DA"_s, false,
                    {{u"iDensityAlt_val"_s, da}, {u"i14Mile_et"_s, et}, {u"i18Mile_et"_s, 6.9}});
    for (const auto& [da, et] : {std::pair(500, 6.3), std::pair(1500, 6.35), std::pair(2500, 6.42)})
        addSetupRun(7, u"DA"_s, true,
                    {{u"iDensityAlt_val"_s, da}, {u"i14Mile_et"_s, 9.9}, {u"i18Mile_et"_s, et}});
    for (const auto& [corr, et14, et18, timer] :
         {std::tuple(0.98, 10.1, 6.9, u"1.2"_s), std::tuple(1.02, 10.3, 6.9, u"1.5"_s),
          std::tuple(1.05, 10.4, 6.9, u"1.7"_s)})
        addSetupRun(7, u"TS"_s, false,
                    {{u"iCorrFactor_val"_s, corr},
                     {u"i14Mile_et"_s, et14},
                     {u"i18Mile_et"_s, et18},
                     {u"sThrottleStop2_val"_s, timer}});
    for (const auto& [corr, et, timer] :
         {std::tuple(0.97, 6.41, u"1.1"_s), std::tuple(1.03, 6.52, u"1.4"_s)})
        addSetupRun(7, u"TS"_s, true,
                    {{u"iCorrFactor_val"_s, corr},
                     {u"i14Mile_et"_s, 9.9},
                     {u"i18Mile_et"_s, et},
                     {u"sThrottleStop2_val"_s, timer}});
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(u"cmdDA"_s));
    if (eighth)
        QVERIFY(m_et->click(u"opt18MileDA"_s));
    // The distance was chosen on the DA panel; the TS panel has to follow although it is not
    // shown.
    QCOMPARE(m_et->control<QRadioButton>(u"opt18MileTS"_s)->isChecked(), eighth);
    QCOMPARE(texts({u"txtDA1"_s, u"txtET1"_s, u"txtDA2"_s, u"txtET2"_s, u"txtDA3"_s, u"txtET3"_s}),
             daSetup);
    QCOMPARE(texts({u"txtTSR1Corr"_s, u"txtTSR1ET"_s, u"txtTSR1Timer"_s, u"txtTSR2Corr"_s,
                    u"txtTSR2ET"_s, u"txtTSR2Timer"_s}),
             tsSetup);
    QCOMPARE(texts({u"txtLastRunDA"_s, u"txtLastRunET"_s, u"txtTSOldET"_s}),
             QStringList({u"2500 "_s, lastET, lastET}));
    QVERIFY(m_et->boxes().shown().empty());
    // Leaving the last run's ET writes it to thousandths.
    QVERIFY(m_et->focus(u"txtLastRunET"_s));
    QVERIFY(m_et->focus(u"txtNewDA"_s));
    QCOMPARE(text(u"txtLastRunET"_s), eighth ? u"06.500"_s : u"10.500"_s);
}

void TestFrmETPrediction::runCompleterFromTheSelectedRun_data()
{
    QTest::addColumn<QVariantMap>("run");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("newInterim");
    QTest::addColumn<QStringList>("estimate");
    const QVariantMap full{{u"i1000Foot_et"_s, 6.5}, {u"i14Mile_et"_s, 10.2},
                           {u"i14Mile_mph"_s, 130},  {u"i330Foot_et"_s, 4.0},
                           {u"i18Mile_et"_s, 6.4},   {u"i18Mile_mph"_s, 105.25}};
    QTest::newRow("1/4 mile") << full << QStringList{u"6.5 "_s, u"10.2 "_s, u"130 "_s} << u"6.45"_s
                              << QStringList{u"10.122"_s, u"131."_s};
    QTest::newRow("no 1/4-mile speed") << With(full, {{u"i14Mile_mph"_s, NullValue()}})
                                       << QStringList{u"4"_s, u"6.4 "_s, u"105.25 "_s} << u"4.1"_s
                                       << QStringList{u"6.56"_s, u"102.68"_s};
    QTest::newRow("no 1/4-mile ET")
        << With(full, {{u"i14Mile_et"_s, 0}}) << QStringList{u"4"_s, u"6.4 "_s, u"105.25 "_s}
        << u"4.1"_s << QStringList{u"6.56"_s, u"102.68"_s};
}

// Works on the three old values loaded from the run and one typed value, the new interim ET,
// without which the button stays off.
void TestFrmETPrediction::runCompleterFromTheSelectedRun()
{
    QFETCH(QVariantMap, run);
    QFETCH(QStringList, loaded);
    QFETCH(QString, newInterim);
    QFETCH(QStringList, estimate);
    addRun(7, run);
    start();
    QVERIFY(open());
    QVERIFY(m_et->click(u"cmdRC"_s));
    QCOMPARE(texts({u"txtOldInterimET"_s, u"txtOldRCET"_s, u"txtRCOldFullMPH"_s}), loaded);
    QVERIFY(!enabled(u"cmdCalc(3)"_s));
    QVERIFY(m_et->type(u"txtRCNewInterimET"_s, newInterim));
    QVERIFY(m_et->click(u"cmdCalc(3)"_s));
    QCOMPARE(texts({u"txtRCEstET"_s, u"txtRCEstMPH"_s}), estimate);
    // A changed input outdates both estimates.
    QVERIFY(m_et->type(u"txtOldRCET"_s, QString()));
    // Clearing the old ET must take the two results with it; otherwise they would stand beside
    // inputs they do not belong to.
    QTest::keyClick(box(u"txtOldRCET"_s), Qt::Key_Backspace);
    QCOMPARE(texts({u"txtRCEstET"_s, u"txtRCEstMPH"_s}), QStringList({QString(), QString()}));
    QCOMPARE(m_et->control<QLabel>(u"lblWhyNoRCCalculate"_s)->text(),
             u"Oops! Old full ET is missing"_s);
    QVERIFY(!enabled(u"cmdCalc(3)"_s));
}

// --- distance and the car-setup window ---------------------------------------------------

void TestFrmETPrediction::carSetupWindowMovesBothPanels()
{
    // TS runs exist at both distances and DA runs just at the 1/4 mile, so after the change one
    // frame is filled anew and the other has to be emptied.
    addQuarterMileSetups();
    for (const auto& [corr, et] : {std::pair(0.97, 6.41), std::pair(1.03, 6.52)})
        addSetupRun(7, u"TS"_s, true,
                    {{u"iCorrFactor_val"_s, corr},
                     {u"i18Mile_et"_s, et},
                     {u"sThrottleStop2_val"_s, u"1.1"_s}});
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(u"cmdTS"_s));
    QVERIFY(m_et->click(u"sscmdSetup"_s));
    frmCarSetup* setup = frmCarSetup::Instance();
    QVERIFY(setup->isVisible());
    // The button was clicked on the TS panel, so the setup window opens for that category, for
    // this window's car and distance, and lists the two runs stored for them.
    QCOMPARE(setup->windowTitle(), u"Throttle Stop Setup"_s);
    QCOMPARE(setup->parentWidget(), m_window.data());
    QCOMPARE(setup->txtCarId->text(), u"7"_s);
    QVERIFY(setup->rdo14MileSetup->isChecked());
    QCOMPARE(setup->ssdbgMain->rowCount(), 2);

    // The user's distance there is the window's distance here.
    WindowDriver setupUi(setup);
    // The click is made in the setup window, and the prediction window must have moved when it
    // returns: options, setup runs and last-run ETs of both panels.
    QVERIFY(setupUi.click(u"rdo18MileSetup"_s));
    QVERIFY(m_window->opt18MileTS->isChecked());
    QVERIFY(m_window->opt18MileDA->isChecked());
    QCOMPARE(texts({u"txtTSR1Corr"_s, u"txtTSR1ET"_s, u"txtTSOldET"_s, u"txtLastRunET"_s}),
             QStringList({u"0.97 "_s, u"6.41 "_s, u"6.5 "_s, u"6.5 "_s}));
    // No DA runs at the 1/8 mile; the panel shown says nothing of them.
    QCOMPARE(texts({u"txtDA1"_s, u"txtET1"_s}), QStringList({QString(), QString()}));
    QVERIFY(setupUi.boxes().shown().empty());

    QVERIFY(activate(*m_et));
    QVERIFY(m_et->click(u"opt14MileTS"_s));
    QVERIFY(m_window->opt14MileDA->isChecked());
    // Going back by this window's own option refills the DA frame that the other distance had
    // emptied.
    QCOMPARE(texts({u"txtTSR1ET"_s, u"txtET1"_s}), QStringList({u"10.1 "_s, u"10"_s}));
}

// The window stays tied to the car it was opened for. While the main window shows another car its
// distance can't be changed, and the user is told so once for each change of car.
void TestFrmETPrediction::changeOfCarNeverEndsTheProgram()
{
    addQuarterMileSetups();
    for (const auto& [da, et] : {std::pair(500, 6.3), std::pair(1500, 6.35), std::pair(2500, 6.42)})
        addSetupRun(7, u"DA"_s, true, {{u"iDensityAlt_val"_s, da}, {u"i18Mile_et"_s, et}});
    const qint64 last = addRun(7, LastRun());
    addRun(8, LastRun());
    start();
    QVERIFY(selectRun(last));
    frmETPrediction* window = open();
    QVERIFY(window);
    QVERIFY(m_et->click(u"cmdDA"_s));
    QVERIFY(m_et->click(u"sscmdSetup"_s));
    frmCarSetup* setup = frmCarSetup::Instance();
    const QStringList setupBoxes{u"txtDA1"_s, u"txtET1"_s, u"txtLastRunET"_s};
    const QStringList before = texts(setupBoxes);
    // Declared for the whole test because the messages may be set off from the car-setup window,
    // the main window or the prediction window, and their total is what counts.
    MsgScript boxes;

    // The car-setup window's distance while the main window shows another car.
    QVERIFY(chooseCar(u"Altered"_s));
    // The click marks the option in the setup window, but the prediction window refuses to follow:
    // its boxes and its own option must be as they were.
    QTest::mouseClick(setup->rdo18MileSetup, Qt::LeftButton);
    QVERIFY(setup->rdo18MileSetup->isChecked());
    QCOMPARE(boxes.texts(), QStringList{kCarChanged});
    QCOMPARE(texts(setupBoxes), before);
    QVERIFY(window->opt14MileDA->isChecked());

    // Coming back to the window: the options are locked, the note is not repeated.
    QVERIFY(activate(*m_et));
    // Leaving and returning once more proves that it is the change of car that is noted, and not
    // the activation.
    QVERIFY(activate(*m_ui));
    QVERIFY(activate(*m_et));
    QCOMPARE(boxes.texts(), QStringList{kCarChanged});
    for (QRadioButton* option :
         {window->opt14MileDA, window->opt18MileDA, window->opt14MileTS, window->opt18MileTS})
        QVERIFY(!option->isEnabled());
    QVERIFY(window->isVisible());
    QVERIFY(m_main->isVisible());

    // Back on the window's car the options open again; the next change of
    // car is noted again.
    QVERIFY(chooseCar(u"Dragster"_s));
    QVERIFY(activate(*m_et));
    QVERIFY(window->opt18MileDA->isEnabled());
    // The options must work again and not just look enabled: the first 1/8-mile DA run, at 500 ft,
    // has to appear.
    QVERIFY(m_et->click(u"opt18MileDA"_s));
    QCOMPARE(text(u"txtDA1"_s), u"500"_s);
    // The second departure from the car brings the second note, so being noted once does not
    // silence it for good.
    QVERIFY(chooseCar(u"Altered"_s));
    QVERIFY(activate(*m_et));
    QCOMPARE(boxes.texts(), QStringList(2, kCarChanged));
    QVERIFY(!window->opt18MileDA->isEnabled());
}

// --- setup frames ----------------------------------------------------------------------

void TestFrmETPrediction::clearSetup_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("setupBoxes");
    QTest::addColumn<QString>("calc");
    QTest::addColumn<bool>("yes");
    const QStringList da{u"txtDA1"_s, u"txtET1"_s, u"txtDA2"_s,
                         u"txtET2"_s, u"txtDA3"_s, u"txtET3"_s};
    const QStringList ts{u"txtTSR1Corr"_s, u"txtTSR1ET"_s, u"txtTSR1Timer"_s,
                         u"txtTSR2Corr"_s, u"txtTSR2ET"_s, u"txtTSR2Timer"_s};
    // Both answers are tried on both panels, which makes four rows; the row's name carries panel
    // and answer.
    for (const bool yes : {false, true}) {
        QTest::addRow("DA, %s", yes ? "yes" : "no")
            << u"cmdDA"_s << u"sscmdClearSetup"_s << u"Clear DA Setup Information?"_s << da
            << u"cmdCalc(1)"_s << yes;
        QTest::addRow("TS, %s", yes ? "yes" : "no")
            << u"cmdTS"_s << u"sscmdTSClearSetup"_s << u"Clear Throttle Stop Setup Information?"_s
            << ts << u"cmdCalc(2)"_s << yes;
    }
}

// Clearing concerns the boxes of the frame and nothing else: not the stored runs, not the fuel,
// and with the answer No not even the boxes.
void TestFrmETPrediction::clearSetup()
{
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QStringList, setupBoxes);
    QFETCH(QString, calc);
    QFETCH(bool, yes);
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = 'METHANOL' WHERE lCar_id = 7"_s);
    addQuarterMileSetups();
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(panel));
    // The desired ET is needed for the TS button alone, so on the DA panel the outcome of this
    // typing does not matter.
    QVERIFY(m_et->type(u"txtTSDesiredET"_s, u"10.25"_s) || panel == u"cmdDA");
    weatherPush(u"1.01"_s, u"3300"_s);
    QVERIFY(enabled(calc));
    const QStringList before = texts(setupBoxes);
    // A dump of the whole database, compared after the answer, shows that no stored run was
    // removed or altered.
    const QString stored = TestSupport::Dump(gDb);

    // The answer is laid ready before the click, because the question is asked and answered within
    // it.
    m_et->answer(yes ? MsgResult::Yes : MsgResult::No);
    QVERIFY(m_et->click(button));
    QCOMPARE(m_et->boxes().shown().size(), size_t(1));
    const MsgRequest& asked = m_et->boxes().shown().back();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title.value_or(QString()), u"Confirm"_s);
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(texts(setupBoxes), yes ? QStringList(6, QString()) : before);
    QCOMPARE(enabled(calc), !yes);
    // The car's fuel stays: a methanol car's timer keeps its factor.
    QCOMPARE(m_window->cboTSFuel->currentText(), u"Methanol"_s);
    QCOMPARE(TestSupport::Dump(gDb), stored);

    // The stored runs come back with the next check.
    weatherPush(u"1.02"_s, u"3400"_s);
    QCOMPARE(texts(setupBoxes), before);
    QVERIFY(enabled(calc));
}

// The input column names the box that has the focus after saving, and that is closed while the
// setup is edited.
void TestFrmETPrediction::editTwiceRestoresEverything_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("calc");
    QTest::addColumn<QString>("firstSetupBox");
    QTest::addColumn<QString>("input");
    QTest::newRow("DA") << u"cmdDA"_s << u"sscmdEditSetup"_s << u"cmdCalc(1)"_s << u"txtDA1"_s
                        << u"txtLastRunDA"_s;
    QTest::newRow("TS") << u"cmdTS"_s << u"sscmdTSEditSetup"_s << u"cmdCalc(2)"_s << u"cboTSFuel"_s
                        << u"txtTSOldTimer"_s;
}

// Two clicks on the same button must leave the window as it was, which is tested on all its boxes,
// lists and buttons and not just on those of the panel.
void TestFrmETPrediction::editTwiceRestoresEverything()
{
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QFETCH(QString, calc);
    QFETCH(QString, firstSetupBox);
    QFETCH(QString, input);
    addQuarterMileSetups();
    const qint64 last = addRun(7, LastRun());
    start();
    QVERIFY(selectRun(last));
    QVERIFY(open());
    QVERIFY(m_et->click(panel));
    // With the weather window closed the new values read "0": no calculation.
    QVERIFY(!enabled(calc));
    // Makes one line for each control, such as "sscmdEditSetup=|on": the name, the text if it is a
    // line edit, and whether it is enabled. Captions of buttons and choices of lists are not part
    // of it, which is why the button's caption is compared separately.
    const auto state = [this] {
        QStringList all;
        for (const QWidget* control : m_window->findChildren<QWidget*>())
            if (qobject_cast<const QLineEdit*>(control) ||
                qobject_cast<const QComboBox*>(control) ||
                qobject_cast<const QPushButton*>(control))
                all << control->objectName() + u'=' +
                           (qobject_cast<const QLineEdit*>(control)
                                ? static_cast<const QLineEdit*>(control)->text()
                                : QString()) +
                           (control->isEnabled() ? u"|on"_s : u"|off"_s);
        return all;
    };
    const QStringList before = state();
    auto* edit = m_et->control<QPushButton>(button);

    QVERIFY(m_et->click(button));
    QCOMPARE(edit->text(), u"Save Setup"_s);
    // The click reverses the button's state: Calculate was off before and is on now.
    // editedSetupServesUntilTheCheck() starts with it on and sees it go off.
    QVERIFY(enabled(calc));
    QVERIFY(enabled(firstSetupBox));
    QVERIFY(!enabled(input));
    // The focus may be set through the event loop, so it is waited for; the first box of the frame
    // lets the user type at once.
    QTRY_COMPARE(QApplication::focusWidget(), m_et->control(firstSetupBox));

    QVERIFY(m_et->click(button));
    QCOMPARE(edit->text(), u"Edit Setup"_s);
    QCOMPARE(state(), before);
    QTRY_COMPARE(QApplication::focusWidget(), m_et->control(input));
    QVERIFY(m_et->boxes().shown().empty());
}

// The stored and edited results show which runs a calculation reads. They differ for DA and are
// equal for TS.
void TestFrmETPrediction::editedSetupServesUntilTheCheck_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("calc");
    QTest::addColumn<QString>("setupBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("storedResult");
    QTest::addColumn<QString>("editedResult");
    QTest::addColumn<QString>("infoLabel");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("editFocus");
    QTest::addColumn<QString>("savedFocus");
    // The dial-in reads the frame's runs; the setup line reads the stored ones.
    QTest::newRow("density altitude")
        << u"cmdDA"_s << u"sscmdEditSetup"_s << u"cmdCalc(1)"_s << u"txtET3"_s << u"10.40"_s
        << u"10.29"_s << u"txtDADialIn"_s << u"10.316"_s << u"10.36"_s << u"lbInfo"_s
        << u".01 sec = 68Ft."_s << u"txtDA1"_s << u"txtLastRunDA"_s;
    // The timer and its line read the stored runs alone.
    QTest::newRow("throttle stop")
        << u"cmdTS"_s << u"sscmdTSEditSetup"_s << u"cmdCalc(2)"_s << u"txtTSR2Timer"_s << u"1.60"_s
        << u"1.50 "_s << u"txtTSNewTimer"_s << u"1.377"_s << u"1.377"_s << u"lbTSInfo"_s
        << u".01 ET= 0.0469"_s << u"cboTSFuel"_s << u"txtTSOldTimer"_s;
}

// Edit Setup closes Calculate while the runs are typed and Save Setup opens
// it again; the typed runs stay in the frame, unsaved, until the panel's
// check shows the stored ones.
void TestFrmETPrediction::editedSetupServesUntilTheCheck()
{
    // Goes once round the cycle of a calculated result, edit, save, calculate with the typed runs,
    // and back to the stored runs through the panel's button.
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QFETCH(QString, calc);
    QFETCH(QString, setupBox);
    QFETCH(QString, typed);
    QFETCH(QString, storedText);
    QFETCH(QString, result);
    QFETCH(QString, storedResult);
    QFETCH(QString, editedResult);
    QFETCH(QString, infoLabel);
    QFETCH(QString, info);
    QFETCH(QString, editFocus);
    QFETCH(QString, savedFocus);
    QVERIFY(openOnTheExample(panel));
    if (panel == u"cmdTS")
        QVERIFY(m_et->type(u"txtTSDesiredET"_s, u"10.25"_s));
    weatherPush(u"1.01"_s, u"3300"_s);
    QCOMPARE(text(result), storedResult);
    QVERIFY(enabled(calc));
    // Save Setup leaves the database as it is; this copy is compared after the edited setup has
    // been calculated.
    const QString stored = TestSupport::Dump(gDb);
    auto* edit = m_et->control<QPushButton>(button);

    QVERIFY(m_et->click(button));
    QCOMPARE(edit->text(), u"Save Setup"_s);
    QVERIFY(!enabled(calc));
    QTRY_COMPARE(QApplication::focusWidget(), m_et->control(editFocus));
    QVERIFY(m_et->type(setupBox, typed));

    QVERIFY(m_et->click(button));
    QCOMPARE(edit->text(), u"Edit Setup"_s);
    QVERIFY(enabled(calc));
    QTRY_COMPARE(QApplication::focusWidget(), m_et->control(savedFocus));
    QCOMPARE(text(setupBox), typed);
    QVERIFY(m_et->click(calc));
    // For DA the third run's ET of 10.40 makes the rise 0.40 in 2000 ft, so 800 ft add 0.16 and
    // the dial-in becomes 10.36. The line below it still says 68 ft, the figure of the stored
    // runs.
    QCOMPARE(text(result), editedResult);
    QCOMPARE(m_et->control<QLabel>(infoLabel)->text(), info);
    QCOMPARE(TestSupport::Dump(gDb), stored);

    // The panel's check shows the stored runs again, and they count.
    QVERIFY(m_et->click(panel));
    QCOMPARE(text(setupBox), storedText);
    QCOMPARE(text(result), storedResult);
    QCOMPARE(m_et->control<QLabel>(infoLabel)->text(), info);
    QVERIFY(m_et->boxes().shown().empty());
}

// Bad input is caught in two stages: the check that opens the button is lenient, the calculation
// strict, and the user learns from the second which box is at fault.
void TestFrmETPrediction::calculateSaysWhatIsWrong()
{
    addRun(7, LastRun());
    start();
    QVERIFY(open());
    QVERIFY(m_et->type(u"txtNewCorr"_s, u"0.98"_s));
    QVERIFY(m_et->type(u"txtOldET"_s, u"10.5x"_s));
    // The check reads the leading number; the calculation the whole text.
    QVERIFY(enabled(u"cmdCalc(0)"_s));
    QVERIFY(m_et->click(u"cmdCalc(0)"_s));
    QCOMPARE(m_et->boxes().texts(), QStringList{u"\"Old ET\" does not hold a number."_s});
    // The failed calculation must leave the result empty, and the focus goes to the box named in
    // the message.
    QCOMPARE(text(u"txtDialIn"_s), QString());
    QTRY_COMPARE(QApplication::focusWidget(), m_et->control(u"txtOldET"_s));
    QVERIFY(m_et->type(u"txtOldET"_s, u"10.5"_s));
    QVERIFY(m_et->click(u"cmdCalc(0)"_s));
    QCOMPARE(text(u"txtDialIn"_s), u"10.361"_s);
    // The fuel makes another dial-in: the old one goes.
    QVERIFY(m_et->click(u"optMethanol"_s));
    QCOMPARE(text(u"txtDialIn"_s), QString());
    QVERIFY(m_et->click(u"cmdCalc(0)"_s));
    QCOMPARE(text(u"txtDialIn"_s), u"10.418"_s);
    // The single message is the one about the old ET; the two calculations that worked added none.
    QCOMPARE(m_et->boxes().shown().size(), size_t(1));
    // Calculating by the button reports nothing to the pager.
    QCOMPARE(m_main->GetPageLeadin(), QString());
}

// The inputs are numbers and nonzero, so they pass the check and the button is on. It is the
// result that can't be used, as for the run completer, where 0.1 * 1 / 1000 is 0.0001 and rounds
// to zero.
void TestFrmETPrediction::calculateSaysWhyThereIsNoResult_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("calc");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("message");
    // An ET too short to give a power.
    QTest::newRow("standard dial-in")
        << u"cmdStd"_s << QStringList{u"txtNewCorr"_s, u"txtOldET"_s}
        << QStringList{u"0.98"_s, u"1e-200"_s} << u"cmdCalc(0)"_s << QStringList{u"txtDialIn"_s}
        << u"These values give no dial-in."_s;
    // An estimated ET that rounds to 0 leaves no speed.
    QTest::newRow("run completer")
        << u"cmdRC"_s
        << QStringList{u"txtOldInterimET"_s, u"txtOldRCET"_s, u"txtRCOldFullMPH"_s,
                       u"txtRCNewInterimET"_s}
        << QStringList{u"1000"_s, u"0.1"_s, u"130"_s, u"1"_s} << u"cmdCalc(3)"_s
        << QStringList{u"txtRCEstET"_s, u"txtRCEstMPH"_s} << u"These values give no estimate."_s;
}

// The result boxes must stay empty and one message must give the reason, with no half result: the
// run completer shows no ET when there is no speed.
void TestFrmETPrediction::calculateSaysWhyThereIsNoResult()
{
    QFETCH(QString, panel);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, typed);
    QFETCH(QString, calc);
    QFETCH(QStringList, results);
    QFETCH(QString, message);
    addRun(7, LastRun());
    start();
    QVERIFY(open());
    QVERIFY(m_et->click(panel));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QVERIFY(m_et->type(boxes[i], typed[i]));
    QVERIFY(enabled(calc));
    QVERIFY(m_et->click(calc));
    QCOMPARE(texts(results), QStringList(results.size(), QString()));
    QCOMPARE(m_et->boxes().texts(), QStringList{message});
    QCOMPARE(m_et->boxes().shown().front().title.value_or(QString()), u"Error"_s);
}

// A "0" in these boxes leaves the button on, so the calculation itself has to refuse it.
void TestFrmETPrediction::zeroStopsTheCalculation_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("zeroBox");
    QTest::addColumn<QString>("calc");
    QTest::addColumn<QString>("result");
    // Each passes its check, which asks only for something in the box.
    QTest::newRow("last run DA") << u"cmdDA"_s << u"txtLastRunDA"_s << u"cmdCalc(1)"_s
                                 << u"txtDADialIn"_s;
    QTest::newRow("old timer") << u"cmdTS"_s << u"txtTSOldTimer"_s << u"cmdCalc(2)"_s
                               << u"txtTSNewTimer"_s;
}

// The push has already put a result in the box, such as 10.316 for DA, so the empty box at the end
// shows that an old result does not outlive a refused calculation.
void TestFrmETPrediction::zeroStopsTheCalculation()
{
    QFETCH(QString, panel);
    QFETCH(QString, zeroBox);
    QFETCH(QString, calc);
    QFETCH(QString, result);
    QVERIFY(openOnTheExample(panel));
    QVERIFY(m_et->type(u"txtTSDesiredET"_s, u"10.25"_s));
    weatherPush(u"1.01"_s, u"3300"_s);
    QVERIFY(m_et->type(zeroBox, u"0"_s));
    QVERIFY(enabled(calc));
    QVERIFY(m_et->click(calc));
    QCOMPARE(m_et->boxes().texts(), QStringList{kMsgEnterAllValues});
    // A reference into the recorded list, read before anything else could be added to it.
    const MsgRequest& shown = m_et->boxes().shown().front();
    QCOMPARE(shown.title.value_or(QString()), u"Error"_s);
    QCOMPARE(shown.icon, MsgIcon::Exclamation);
    QCOMPARE(text(result), QString());
}

// The opener takes the place of the system's browser or viewer and keeps the address it is given;
// returning true reports it as opened.
void TestFrmETPrediction::f1OpensThePredictionsPage()
{
    addRun(7, LastRun());
    start();
    QUrl opened;
    HelpSetOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    QVERIFY(open());
    // The key is pressed in a box and not in the window itself, so the help request has to work
    // from where the user is typing.
    QVERIFY(m_et->focus(u"txtOldCorr"_s));
    QTest::keyClick(m_et->control(u"txtOldCorr"_s), Qt::Key_F1);
    // Just the end of the path is compared, since the folder in front of it depends on where the
    // program lies.
    QVERIFY2(opened.toLocalFile().endsWith(u"/help/predictions.html"),
             qPrintable(opened.toString()));
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code, which a Q_OBJECT class defined in a source file requires.
QTEST_MAIN(TestFrmETPrediction)
#include "tst_frmetprediction.moc"
