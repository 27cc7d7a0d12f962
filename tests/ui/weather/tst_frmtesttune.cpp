/*
 * Drives the test and tune window as a user would, by toolbar actions, clicks and keys, and
 * compares what its boxes, buttons and message boxes then show. Before a test function or data row
 * runs, init() builds a database with two runs of car 7 and loads the main window from it. open()
 * then triggers the toolbar action, waits until the new child window is active and gives it a
 * driver of its own, so m_ui must be ready before m_tt exists. Tests pick a run, change the
 * database behind the windows or type values, then read the boxes back as one joined text.
 * cleanup() takes the layers down again, drivers before windows and the database last.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/main/frmMain.h"
#include "ui/weather/frmTestTune.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole with the recorded message list, so both the wording and the number of times
// it appears count.
const QString kMsgNoRun = u"You must enter run information for this car before continuing"_s;

// The fifteen boxes the user types into, with the button of their panel.
const QList<std::pair<QString, QStringList>>& InputsByPanel()
{
    // The button comes first in the pair because inputsSelectAllOnEntry() must bring up a panel
    // before it can put the focus into that panel's boxes. The list is built on the first call and
    // handed out by reference.
    static const QList<std::pair<QString, QStringList>> inputs{
        {u"cmdStdDay"_s, {u"txtStdCorr"_s, u"txtStdET"_s, u"txtStdMPH"_s}},
        {u"cmdIntTime"_s,
         {u"txtITCorr"_s, u"txtIT60"_s, u"txtIT330"_s, u"txtIT660"_s, u"txtIT1000"_s,
          u"txtIT1320"_s}},
        {u"cmdEstHP"_s, {u"txtEHPCorr"_s, u"txtEHPET"_s, u"txtEHP14MPH"_s, u"txtEHPWeight"_s}},
        {u"cmdEstET"_s, {u"txtEETEstHP"_s, u"txtEETEstWeight"_s}},
    };
    return inputs;
}

// The result boxes of each calculator, by the index of its Calculate button.
QStringList ResultsOf(int calc)
{
    // The order must match the cmdCalc indexes, 0 to 3, because the index is not checked here. The
    // number of names also decides what an emptied panel looks like in texts(): five boxes without
    // text read as "||||".
    static const QList<QStringList> results{
        {u"txtStdStdET"_s, u"txtStdStdMPH"_s},
        {u"txtIT60Result"_s, u"txtIT330Result"_s, u"txtIT660Result"_s, u"txtIT1000Result"_s,
         u"txtIT1320Result"_s},
        {u"txtEHPEstimatedHP"_s, u"txtEHPCorrectedHP"_s, u"txtEHPMPHHP"_s},
        {u"txtEET14MileEt"_s, u"txtEET18MileEt"_s, u"txtEET14MileMPH"_s, u"txtEET18MileMPH"_s},
    };
    return results[calc];
}

// In the same order as the Calculate buttons, so kPanelButtons[c] brings up the panel on which
// Calc(c) can be clicked.
const QStringList kPanelButtons{u"cmdStdDay"_s, u"cmdIntTime"_s, u"cmdEstHP"_s, u"cmdEstET"_s};

// Waits until the window is the active one: a window owned by the active
// one counts as active to Qt's own wait.
bool IsActive(QWidget* window)
{
    // Keeps handling events until the very same pointer is the active window, and returns false
    // when Qt's default waiting time runs out.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QString Calc(int index)
{
    // Builds the object name by which the driver finds a button, for example "cmdCalc(2)" for 2.
    // Checks of the enabled state go through the window's cmdCalc array with the same index
    // instead.
    return u"cmdCalc("_s + QString::number(index) + u')';
}

} // namespace

// Qt Test calls init() and cleanup() around each data row as well, so a row may delete runs or
// cars without touching the next one. A function with a _data() partner runs once per row and
// fetches its columns by the names given there, so names and types must agree on both sides.
class TestFrmTestTune : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheSelectedRun_data();
    void opensOnTheSelectedRun();
    void fuelComesFromTheCar_data();
    void fuelComesFromTheCar();
    void emptyColumnsLeaveCalculateOff();
    void calculates_data();
    void calculates();
    void checksGateCalculate_data();
    void checksGateCalculate();
    void typingEmptiesOnlyItsPanel_data();
    void typingEmptiesOnlyItsPanel();
    void inputsSelectAllOnEntry();
    void fuelFramesFollowEachOther();
    void distanceReloadsOnlyHorsepower();
    void withoutARunItSaysSoOnceAndCloses_data();
    void withoutARunItSaysSoOnceAndCloses();
    void distanceWithoutARunKeepsTheWindow_data();
    void distanceWithoutARunKeepsTheWindow();
    void openingAgainBringsItUp();
    void basicEditionHasNoTestTune();
    void helpOpensItsPage();

private:
    // Opens the window from the main toolbar, as the user does; its driver
    // then gets the message boxes.
    frmTestTune* open();
    // Clicks the run's row in the main grid.
    void selectRun(qint64 runId);
    // The texts of the window's boxes, joined by "|".
    QString texts(const QStringList& names) const;
    QLineEdit* box(const QString& name) const;
    void activate(QWidget* window);
    frmTestTune* window() const;

    // The members are declared in the order in which they need each other. Destruction runs
    // backwards, so even without cleanup() the drivers go before the main window, and that goes
    // before the database.
    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<TestSupport::WindowDriver> m_tt;
    // Becomes null by itself once the window is deleted, which lets box() and the tests ask
    // whether the window is still there.
    QPointer<frmTestTune> m_window;
    // Car 7's runs, in grid order.
    qint64 m_runA = 0, m_runB = 0;
};

void TestFrmTestTune::init()
{
    // Set before the main window is built, and set again for each test because
    // basicEditionHasNoTestTune() leaves it off.
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    // The comparison counts as 1 for car 7, so its default flag is stored as -1. Weight 2350 and
    // fuel GAS are the values that later expectations rely on.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7), iCarWeight_val = 2350, "
             "sCarFuel_typ = 'GAS' WHERE lCar_id = 7"_s);
    // The times rise from 1.236 to 8.258, as the intermediate panel demands before it turns
    // Calculate on.
    m_runA = m_db->addRun(7, 1,
                          {{u"lRun_num"_s, 1},
                           {u"dtRun_dt"_s, u"2024-05-01"_s},
                           {u"dtRun_tm"_s, u"09:00:00"_s},
                           {u"iCorrFactor_val"_s, 1.0432},
                           {u"i60Foot_et"_s, 1.236},
                           {u"i330Foot_et"_s, 3.469},
                           {u"i18Mile_et"_s, 5.339},
                           {u"i1000Foot_et"_s, 6.959},
                           {u"i14Mile_et"_s, 8.258},
                           {u"i14Mile_mph"_s, 160.42}});
    // Also rising times, but every measured value differs from the first run's, so a window that
    // took the wrong row shows up in any box.
    m_runB = m_db->addRun(7, 1,
                          {{u"lRun_num"_s, 2},
                           {u"dtRun_dt"_s, u"2024-05-02"_s},
                           {u"dtRun_tm"_s, u"10:00:00"_s},
                           {u"iCorrFactor_val"_s, 1.0567},
                           {u"i60Foot_et"_s, 1.3},
                           {u"i330Foot_et"_s, 3.6},
                           {u"i18Mile_et"_s, 5.12},
                           {u"i1000Foot_et"_s, 7.9},
                           {u"i14Mile_et"_s, 9.58},
                           {u"i14Mile_mph"_s, 211}});
    m_main = std::make_unique<frmMain>();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    // Loads the grid, and the count confirms that both runs of car 7 are in it before a test tries
    // to click one.
    m_main->Form_Load_Stuff();
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);
}

void TestFrmTestTune::cleanup()
{
    // The driver goes first because it works on a window that the next line closes.
    m_tt.reset();
    TestSupport::CloseWindows();
    // A window that deletes itself on closing does so through a posted event. Sending these events
    // now makes the deletion happen while the main window and the database still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_ui.reset();
    m_main.reset();
    m_db.reset();
    // The opener installed by helpOpensItsPage() refers to a local variable of that test, so it
    // must not stay in place for the next one.
    HelpSetOpener({});
}

frmTestTune* TestFrmTestTune::open()
{
    // Returns null as soon as a step fails, so callers wrap the call in QVERIFY. On success
    // m_window and m_tt are both set, and the other helpers can be used.
    if (!m_ui->trigger(u"ID_TestTune"_s))
        return nullptr;
    m_window = window();
    // Being active matters: without it the focus and selection checks would have no focus widget
    // to look at.
    if (!m_window || !IsActive(m_window))
        return nullptr;
    m_tt = std::make_unique<TestSupport::WindowDriver>(m_window);
    return m_window;
}

frmTestTune* TestFrmTestTune::window() const
{
    // None and more than one both give null, so each use also proves that there is a single
    // window. A closed window counts until it is deleted, which is why tests wait for their
    // pointer to become null before they open another.
    const QList<frmTestTune*> open = m_main->findChildren<frmTestTune*>();
    return open.size() == 1 ? open.front() : nullptr;
}

void TestFrmTestTune::selectRun(qint64 runId)
{
    DataGrid* grid = m_main->ssdbgMain;
    // The row is looked up by run id, so the tests do not depend on where the grid sorts a run. A
    // failed check leaves this helper alone: the test is marked as failed but its caller
    // continues.
    const std::optional<int> row = grid->findRow(runId);
    QVERIFY(row);
    // Uses the first shown column because a hidden one has no visible rectangle to click. The
    // rectangle is in viewport coordinates, hence the click goes to the viewport and not to the
    // grid itself.
    const QModelIndex cell = grid->model()->index(*row, grid->firstShownColumn());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(grid->currentRow(), *row);
}

QLineEdit* TestFrmTestTune::box(const QString& name) const
{
    // Gives null both when the window is gone and when no box has this name; texts() turns that
    // into a visible marker.
    return m_window ? m_window->findChild<QLineEdit*>(name) : nullptr;
}

QString TestFrmTestTune::texts(const QStringList& names) const
{
    QStringList shown;
    for (const QString& name : names) {
        const QLineEdit* field = box(name);
        // The marker keeps a misspelt name or a closed window apart from a box that is merely
        // empty. Boxes holding "8.5" and "1.0432 " come out as "8.5|1.0432 ", with trailing blanks
        // kept.
        shown << (field ? field->text() : u"<no box>"_s);
    }
    return shown.join(u'|');
}

void TestFrmTestTune::activate(QWidget* target)
{
    // Activation may arrive later than the request, so the wait must follow before anything is
    // clicked or typed.
    target->activateWindow();
    QVERIFY(IsActive(target));
}

void TestFrmTestTune::opensOnTheSelectedRun_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("horsepowerBoxes"); // ET, MPH, weight, corr
    QTest::addColumn<bool>("speedCounts");

    QTest::newRow("1/4 mile") << u"opt14Mile"_s << u"9.58 |211 |2350 |1.0567 "_s << true;
    // The ET now comes from the 1/8-mile column. The speed box is truly empty, without even the
    // blank that follows a loaded value, hence the two bars side by side.
    QTest::newRow("1/8 mile") << u"opt18Mile"_s << u"5.12 ||2350 |1.0567 "_s << false;
}

// Every box from the run selected in the grid (not the first) and the car,
// one blank after each value; the results empty and every Calculate on.
void TestFrmTestTune::opensOnTheSelectedRun()
{
    QFETCH(QString, distance);
    QFETCH(QString, horsepowerBoxes);
    QFETCH(bool, speedCounts);

    // The second run is chosen so that simply taking the first row of the grid would fail.
    selectRun(m_runB);
    QVERIFY(open());
    QCOMPARE(m_window->windowTitle(), u"Test & Tune Programs - Velmark"_s);
    QCOMPARE(m_window->parentWidget(), m_main.get());
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->ssfraStdDay->isVisible());
    QVERIFY(!m_window->ssfraIntTimeAnalysis->isVisible());
    QVERIFY(!m_window->ssfraEstHP->isVisible());
    QVERIFY(!m_window->ssfraEstET->isVisible());
    QVERIFY(m_window->opt14Mile->isChecked());

    QCOMPARE(texts({u"txtStdCorr"_s, u"txtStdET"_s, u"txtStdMPH"_s}), u"1.0567 |9.58 |211 "_s);
    QCOMPARE(texts({u"txtITCorr"_s, u"txtIT60"_s, u"txtIT330"_s, u"txtIT660"_s, u"txtIT1000"_s,
                    u"txtIT1320"_s}),
             u"1.0567 |1.3 |3.6 |5.12 |7.9 |9.58 "_s);
    // The 725 has no blank after it, unlike the values loaded from the run and the car.
    QCOMPARE(texts({u"txtEETEstHP"_s, u"txtEETEstWeight"_s}), u"725|2350 "_s);

    // The distance buttons sit on this panel, so it is brought up first. The 1/4 mile is already
    // checked and needs no click.
    QVERIFY(m_tt->click(u"cmdEstHP"_s));
    if (distance != u"opt14Mile")
        QVERIFY(m_tt->click(distance));
    QCOMPARE(texts({u"txtEHPET"_s, u"txtEHP14MPH"_s, u"txtEHPWeight"_s, u"txtEHPCorr"_s}),
             horsepowerBoxes);
    // The speed and its horsepower belong to the 1/4 mile alone.
    for (QWidget* control : {static_cast<QWidget*>(m_window->txtEHP14MPH),
                             static_cast<QWidget*>(m_window->txtEHPMPHHP),
                             static_cast<QWidget*>(m_window->lbLabel[22]),
                             static_cast<QWidget*>(m_window->lbLabel[23])})
        QCOMPARE(control->isEnabled(), speedCounts);
    // Ties the array index to the control's name, so that the enabled checks above are known to
    // have looked at the intended labels.
    QCOMPARE(m_window->lbLabel[22]->objectName(), u"lbLabel(22)"_s);
    QCOMPARE(m_window->lbLabel[22]->text(), u"1/4 mi. MPH"_s);
    QCOMPARE(m_window->lbLabel[23]->text(), u"(1/4) MPH HP"_s);

    // Nothing has been calculated yet. Bold text on a pale yellow ground and the read-only state
    // set results apart from the inputs, which must all accept typing.
    for (int calc = 0; calc < 4; ++calc) {
        QVERIFY2(m_window->cmdCalc[static_cast<size_t>(calc)]->isEnabled(), qPrintable(Calc(calc)));
        for (const QString& name : ResultsOf(calc)) {
            QLineEdit* result = box(name);
            QVERIFY2(result && result->text().isEmpty(), qPrintable(name));
            QVERIFY(result->isReadOnly());
            QCOMPARE(result->palette().color(QPalette::Base), QColor(255, 255, 192));
            QVERIFY(result->font().bold());
        }
    }
    for (const auto& [panel, inputs] : InputsByPanel())
        for (const QString& name : inputs)
            QVERIFY2(!box(name)->isReadOnly(), qPrintable(name));
    QVERIFY(m_tt->boxes().texts().isEmpty());
}

void TestFrmTestTune::fuelComesFromTheCar_data()
{
    QTest::addColumn<QVariant>("fuel");
    QTest::addColumn<bool>("methanol");

    // The fuel has two buttons but the column can hold anything: the exact code METHANOL picks
    // one, and the rest, Null included, falls to gas.
    QTest::newRow("METHANOL") << QVariant(u"METHANOL"_s) << true;
    QTest::newRow("GAS") << QVariant(u"GAS"_s) << false;
    QTest::newRow("NITRO") << QVariant(u"NITRO"_s) << false;
    // Only the stored code counts, exactly as written.
    QTest::newRow("methanol, small letters") << QVariant(u"methanol"_s) << false;
    QTest::newRow("Null") << NullValue() << false;
}

void TestFrmTestTune::fuelComesFromTheCar()
{
    QFETCH(QVariant, fuel);
    QFETCH(bool, methanol);

    // Changed before the window opens, since that is when it reads the car. No run is clicked, as
    // the row the grid starts on is enough. Both fuel frames are then checked, and both buttons in
    // each.
    gDb.exec(u"UPDATE tblCars SET sCarFuel_typ = ? WHERE lCar_id = 7"_s, {fuel});
    QVERIFY(open());
    QCOMPARE(m_window->optMethanol->isChecked(), methanol);
    QCOMPARE(m_window->optMethanol2->isChecked(), methanol);
    QCOMPARE(m_window->optGas->isChecked(), !methanol);
    QCOMPARE(m_window->optGas2->isChecked(), !methanol);
}

// A run without a 1/4-mile ET, of a car without a weight: a lone blank in
// each such box, and the calculators that need them stay off.
void TestFrmTestTune::emptyColumnsLeaveCalculateOff()
{
    // Both columns are emptied after the grid was loaded but before the window opens. The missing
    // ET stops calculators 0, 1 and 2, and the missing weight stops 2 and 3, so all four are off.
    gDb.exec(u"UPDATE tblCars SET iCarWeight_val = NULL WHERE lCar_id = 7"_s);
    gDb.exec(u"UPDATE tblRuns SET i14Mile_et = NULL WHERE lRun_id = ?"_s, {m_runB});
    selectRun(m_runB);
    QVERIFY(open());
    // The first five boxes hold a lone blank, the one written after a value that is not there. The
    // speed, which the run still has, shows that the rest was loaded as usual.
    QCOMPARE(texts({u"txtStdET"_s, u"txtIT1320"_s, u"txtEHPET"_s, u"txtEHPWeight"_s,
                    u"txtEETEstWeight"_s, u"txtStdMPH"_s}),
             u" | | | | |211 "_s);
    for (int calc = 0; calc < 4; ++calc)
        QVERIFY2(!m_window->cmdCalc[static_cast<size_t>(calc)]->isEnabled(),
                 qPrintable(Calc(calc)));
    QVERIFY(m_tt->boxes().texts().isEmpty());

    // Typing the missing values brings them back.
    QVERIFY(m_tt->type(u"txtStdET"_s, u"9.6"_s));
    QVERIFY(m_window->cmdCalc[0]->isEnabled());
    QVERIFY(m_tt->click(u"cmdEstET"_s));
    QVERIFY(m_tt->type(u"txtEETEstWeight"_s, u"2400"_s));
    QVERIFY(m_window->cmdCalc[3]->isEnabled());
}

void TestFrmTestTune::calculates_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("option"); // clicked before typing; empty for none
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("calc");
    QTest::addColumn<QString>("results"); // as texts() joins them
    QTest::addColumn<QString>("message"); // why there is no result; empty for none
    QTest::addColumn<QString>("focus");   // the box that is not a number

    // typed[i] goes into boxes[i], so a row's two lists must have the same length and order. The
    // order within a list is also the order of typing.
    const QStringList std{u"txtStdCorr"_s, u"txtStdET"_s, u"txtStdMPH"_s};
    const QStringList it{u"txtITCorr"_s, u"txtIT60"_s,   u"txtIT330"_s,
                         u"txtIT660"_s,  u"txtIT1000"_s, u"txtIT1320"_s};
    const QStringList hp{u"txtEHPET"_s, u"txtEHPWeight"_s, u"txtEHPCorr"_s, u"txtEHP14MPH"_s};
    // Leaves out the speed, whose box is disabled for the 1/8 mile and could not be typed into.
    const QStringList hp18{u"txtEHPET"_s, u"txtEHPWeight"_s, u"txtEHPCorr"_s};
    const QStringList et{u"txtEETEstHP"_s, u"txtEETEstWeight"_s};
    const QString std0 = u"cmdStdDay"_s, it1 = u"cmdIntTime"_s, hp2 = u"cmdEstHP"_s,
                  et3 = u"cmdEstET"_s;
    // The five times without the factor, which each row puts in front to fill the six boxes of the
    // intermediate panel.
    const QStringList times{u"1.236"_s, u"3.469"_s, u"5.339"_s, u"6.959"_s, u"8.33"_s};
    const QString noStdET = u"These values give no standard-day ET."_s;
    const QString noTimes = u"These values give no standard-day times."_s;
    const QString noHP = u"These values give no horsepower."_s;
    const QString noET = u"These values give no ET."_s;
    const QString none;

    // For gas the numbers fit a cube root of the factor: that of 1.0432 is about 1.0142, and 8.258
    // / 1.0142 gives 8.142 while 160.42 * 1.0142 gives 162.7. The next row goes the other way,
    // since a factor below 1 makes the standard-day run slower.
    QTest::newRow("standard day") << std0 << u"optGas2"_s << std
                                  << QStringList{u"1.0432"_s, u"8.258"_s, u"160.42"_s} << 0
                                  << u"8.142|162.7"_s << none << none;
    QTest::newRow("standard day, slow")
        << std0 << none << std << QStringList{u"0.95"_s, u"12.5"_s, u"105.3"_s} << 0
        << u"12.716|103.5"_s << none << none;
    QTest::newRow("intermediate, gas")
        << it1 << u"optGas"_s << it << (QStringList{u"1.0262"_s} + times) << 1
        << u"1.225|3.439|5.293|6.899|8.258"_s << none << none;
    // The expected times fit a factor of which 0.42 stays fixed: 0.42 + 0.58 * 1.0262 is about
    // 1.0152, its cube root about 1.005, and 8.33 / 1.005 gives 8.288. The first result reads 1.23
    // and not 1.230 because closing zeros are dropped.
    QTest::newRow("intermediate, methanol")
        << it1 << u"optMethanol"_s << it << (QStringList{u"1.0262"_s} + times) << 1
        << u"1.23|3.452|5.312|6.924|8.288"_s << none << none;
    QTest::newRow("horsepower, 1/4 mile")
        << hp2 << none << hp << QStringList{u"9.58"_s, u"2350"_s, u"1.0567"_s, u"211"_s} << 2
        << u"528|557|1723"_s << none << none;
    // The corrected figure is the estimate times the factor, 886 * 1.0567 being about 936. The
    // third result stays empty because it needs the speed.
    QTest::newRow("horsepower, 1/8 mile")
        << hp2 << u"opt18Mile"_s << hp18 << QStringList{u"5.12"_s, u"2350"_s, u"1.0567"_s} << 2
        << u"886|936|"_s << none << none;
    // Below one horsepower the whole-number pattern writes nothing.
    QTest::newRow("horsepower below 1")
        << hp2 << none << hp << QStringList{u"60"_s, u"100"_s, u"1"_s, u"211"_s} << 2 << u"||73"_s
        << none << none;
    QTest::newRow("estimated ET") << et3 << none << et << QStringList{u"725"_s, u"2350"_s} << 3
                                  << u"8.62|5.47|158.11|129.65"_s << none << none;
    // The weight per horsepower is 3200 / 400 = 8, whose cube root is exactly 2. For the row above
    // it is about 1.48, and the ETs 11.65 and 8.62 stand in the same proportion, as do the speeds
    // the other way round.
    QTest::newRow("estimated ET, heavy") << et3 << none << et << QStringList{u"400"_s, u"3200"_s}
                                         << 3 << u"11.65|7.4|117|95.94"_s << none << none;

    // A correction factor of 0 is a number: each result the relation gives
    // at 0 is shown, and a panel without one says so.
    QTest::newRow("horsepower, corr 0")
        << hp2 << none << hp << QStringList{u"10.2"_s, u"2350"_s, u"0"_s, u"130"_s} << 2
        << u"437||403"_s << none << none;
    // With methanol the fixed 0.42 remains at factor 0. Its cube root is about 0.749, so 8.258 /
    // 0.749 gives 11.027 and 160.42 * 0.749 gives 120.1.
    QTest::newRow("standard day, corr 0, methanol")
        << std0 << u"optMethanol2"_s << std << QStringList{u"0"_s, u"8.258"_s, u"160.42"_s} << 0
        << u"11.027|120.1"_s << none << none;
    QTest::newRow("intermediate, corr 0, methanol")
        << it1 << u"optMethanol"_s << it << (QStringList{u"0"_s} + times) << 1
        << u"1.65|4.632|7.129|9.292|11.123"_s << none << none;
    // With gas nothing is left at factor 0, and an ET cannot be divided by it, so the panel stays
    // empty and says why.
    QTest::newRow("standard day, corr 0, gas")
        << std0 << none << std << QStringList{u"0"_s, u"8.258"_s, u"160.42"_s} << 0 << u"|"_s
        << noStdET << none;
    QTest::newRow("intermediate, corr 0, gas")
        << it1 << none << it << (QStringList{u"0"_s} + times) << 1 << u"||||"_s << noTimes << none;
    // Methanol's share still leaves the power below 0 here.
    QTest::newRow("negative corr, methanol")
        << std0 << u"optMethanol2"_s << std << QStringList{u"-1"_s, u"8.258"_s, u"160.42"_s} << 0
        << u"|"_s << noStdET << none;

    // What the relation cannot take gives no result, and says so.
    QTest::newRow("ET 0") << std0 << none << std << QStringList{u"1.0432"_s, u"0"_s, u"160.42"_s}
                          << 0 << u"|"_s << noStdET << none;
    QTest::newRow("weight 0") << hp2 << none << hp
                              << QStringList{u"9.58"_s, u"0"_s, u"1.0567"_s, u"211"_s} << 2
                              << u"||"_s << noHP << none;
    QTest::newRow("negative ET") << hp2 << none << hp
                                 << QStringList{u"-9.58"_s, u"2350"_s, u"1.0567"_s, u"211"_s} << 2
                                 << u"||"_s << noHP << none;
    QTest::newRow("horsepower 0") << et3 << none << et << QStringList{u"0"_s, u"2350"_s} << 3
                                  << u"|||"_s << noET << none;
    QTest::newRow("negative weight")
        << et3 << none << et << QStringList{u"725"_s, u"-2350"_s} << 3 << u"|||"_s << noET << none;

    // A box that is not a number is named by its caption and takes the cursor.
    QTest::newRow("speed not a number")
        << std0 << none << std << QStringList{u"1.0432"_s, u"8.258"_s, u"160mph"_s} << 0 << u"|"_s
        << u"\"MPH\" does not hold a number."_s << u"txtStdMPH"_s;
    QTest::newRow("corr not a number")
        << it1 << none << it << (QStringList{u"1,02x"_s} + times) << 1 << u"||||"_s
        << u"\"Corr\" does not hold a number."_s << u"txtITCorr"_s;
    QTest::newRow("ET not a number")
        << hp2 << none << hp << QStringList{u"10.2x"_s, u"2350"_s, u"1.0567"_s, u"130"_s} << 2
        << u"||"_s << u"\"E.T.\" does not hold a number."_s << u"txtEHPET"_s;
    QTest::newRow("weight not a number")
        << et3 << none << et << QStringList{u"725"_s, u"2350 lb"_s} << 3 << u"|||"_s
        << u"\"Est. Weight\" does not hold a number."_s << u"txtEETEstWeight"_s;
}

// Each calculator as the user runs it: the panel, the option, the boxes
// typed over, Calculate.
void TestFrmTestTune::calculates()
{
    QFETCH(QString, panel);
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, typed);
    QFETCH(int, calc);
    QFETCH(QString, results);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    QVERIFY(open());
    QVERIFY(m_tt->click(panel));
    // The option must come before the typing: a click on a distance loads the horsepower panel
    // again and would overwrite what was typed.
    if (!option.isEmpty())
        QVERIFY(m_tt->click(option));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QVERIFY(m_tt->type(boxes[i], typed[i]));
    QVERIFY(m_tt->click(Calc(calc)));
    QCOMPARE(texts(ResultsOf(calc)), results);
    // The whole list is compared, so a row without a message also proves that no box appeared, and
    // a row with one that it appeared once.
    QCOMPARE(m_tt->boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // Taking the first entry needs a list that is not empty, which the comparison above has
        // just ensured.
        const MsgRequest& shown = m_tt->boxes().shown().front();
        QCOMPARE(shown.title.value_or(QString()), u"Error"_s);
        QCOMPARE(shown.icon, MsgIcon::Exclamation);
    }
    if (!focus.isEmpty()) {
        // The faulty text must be focused and wholly selected, so that the next key typed replaces
        // it.
        QCOMPARE(QApplication::focusWidget(), box(focus));
        QCOMPARE(box(focus)->selectedText(), box(focus)->text());
    }
    QVERIFY(m_window->isVisible());
}

void TestFrmTestTune::checksGateCalculate_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("calc");
    QTest::addColumn<bool>("enabled");

    const QStringList times{u"txtIT60"_s, u"txtIT330"_s, u"txtIT660"_s, u"txtIT1000"_s,
                            u"txtIT1320"_s};
    // Fixes the column order in one place and lets rows pass {} for an option that is not clicked.
    // An empty typed text stands for pressing Delete, while a text of blanks is really typed.
    const auto row = [](const char* name, const QString& panel, const QString& option,
                        const QStringList& boxes, const QStringList& typed, int calc,
                        bool enabled) {
        QTest::newRow(name) << panel << option << boxes << typed << calc << enabled;
    };
    row("corr blank", u"cmdStdDay"_s, {}, {u"txtStdCorr"_s}, {QString()}, 0, false);
    row("ET of blanks", u"cmdStdDay"_s, {}, {u"txtStdET"_s}, {u"   "_s}, 0, false);
    row("speed typed back", u"cmdStdDay"_s, {}, {u"txtStdMPH"_s}, {u"150"_s}, 0, true);
    // 10.25 follows 8.30 as a number, not as a text.
    row("times increase", u"cmdIntTime"_s, {}, times,
        {u"1.45"_s, u"4.05"_s, u"6.40"_s, u"8.30"_s, u"10.25"_s}, 1, true);
    row("a time falls back", u"cmdIntTime"_s, {}, times,
        {u"1.45"_s, u"4.05"_s, u"6.40"_s, u"6.20"_s, u"10.25"_s}, 1, false);
    row("two times equal", u"cmdIntTime"_s, {}, times,
        {u"1.45"_s, u"4.05"_s, u"6.40"_s, u"6.40"_s, u"10.25"_s}, 1, false);
    // The third time ends in the letter O, not a zero. The five would rise if it were a number, so
    // that alone is what turns the button off.
    row("a time not a number", u"cmdIntTime"_s, {}, times,
        {u"1.45"_s, u"4.05"_s, u"6.4O"_s, u"8.30"_s, u"10.25"_s}, 1, false);
    row("a time blank", u"cmdIntTime"_s, {}, {u"txtIT1000"_s}, {QString()}, 1, false);
    // An empty factor leaves this Calculate on, whereas the standard-day panel is turned off by
    // it. The loaded times, which the row does not touch, are what counts.
    row("corr has no part in it", u"cmdIntTime"_s, {}, {u"txtITCorr"_s}, {QString()}, 1, true);
    row("1/4 mile needs its speed", u"cmdEstHP"_s, {}, {u"txtEHP14MPH"_s}, {QString()}, 2, false);
    // The click on the 1/8 mile has emptied and disabled the speed box, so Calculate must be on
    // with that box blank.
    row("1/8 mile needs none", u"cmdEstHP"_s, u"opt18Mile"_s, {u"txtEHPET"_s}, {u"5.3"_s}, 2, true);
    row("weight blank", u"cmdEstHP"_s, u"opt18Mile"_s, {u"txtEHPWeight"_s}, {QString()}, 2, false);
    row("horsepower blank", u"cmdEstET"_s, {}, {u"txtEETEstHP"_s}, {QString()}, 3, false);
    row("estimated weight blank", u"cmdEstET"_s, {}, {u"txtEETEstWeight"_s}, {u" "_s}, 3, false);
}

void TestFrmTestTune::checksGateCalculate()
{
    QFETCH(QString, panel);
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, typed);
    QFETCH(int, calc);
    QFETCH(bool, enabled);

    // No run is selected first: either run passes the checks on its own, so the boxes a row does
    // not mention cannot turn the button off.
    QVERIFY(open());
    QVERIFY(m_tt->click(panel));
    if (!option.isEmpty())
        QVERIFY(m_tt->click(option));
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // Typing nothing over a box empties it, as Delete does.
        if (typed[i].isEmpty()) {
            // Entering a box selects its whole text, so a single Delete is enough to empty it.
            QVERIFY(m_tt->focus(boxes[i]));
            QTest::keyClick(box(boxes[i]), Qt::Key_Delete);
        } else {
            QVERIFY(m_tt->type(boxes[i], typed[i]));
        }
    }
    QCOMPARE(m_window->cmdCalc[static_cast<size_t>(calc)]->isEnabled(), enabled);
}

void TestFrmTestTune::typingEmptiesOnlyItsPanel_data()
{
    QTest::addColumn<int>("calc");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");

    QTest::newRow("standard day") << 0 << u"txtStdCorr"_s << u"1.1"_s;
    QTest::newRow("intermediate corr") << 1 << u"txtITCorr"_s << u"1.1"_s;
    // 5.4 still lies between the run's 3.469 and 6.959. The times keep rising, and Calculate stays
    // on as the test expects at its end.
    QTest::newRow("intermediate 660 ft") << 1 << u"txtIT660"_s << u"5.4"_s;
    QTest::newRow("horsepower weight") << 2 << u"txtEHPWeight"_s << u"2400"_s;
    QTest::newRow("estimated horsepower") << 3 << u"txtEETEstHP"_s << u"800"_s;
}

// Every panel computed; a key in one box empties its own panel's results
// and no other's.
void TestFrmTestTune::typingEmptiesOnlyItsPanel()
{
    QFETCH(int, calc);
    QFETCH(QString, input);
    QFETCH(QString, typed);

    selectRun(m_runA);
    QVERIFY(open());
    QStringList before;
    for (int c = 0; c < 4; ++c) {
        QVERIFY(m_tt->click(kPanelButtons[c]));
        QVERIFY(m_tt->click(Calc(c)));
        before << texts(ResultsOf(c));
        // Each calculator has at least two results, so a joined text that starts with a bar means
        // the first one is empty. Without this check a panel that calculated nothing would seem to
        // have kept its results.
        QVERIFY2(!texts(ResultsOf(c)).startsWith(u'|'), qPrintable(before.back()));
    }
    QVERIFY(m_tt->click(kPanelButtons[calc]));
    QVERIFY(m_tt->type(input, typed));
    for (int c = 0; c < 4; ++c) {
        // Boxes without text leave just the separators, one fewer than there are boxes: "|" for
        // the standard day and "||||" for the intermediate times.
        const QString empty = QString(ResultsOf(c).size() - 1, u'|');
        QCOMPARE(texts(ResultsOf(c)), c == calc ? empty : before[c]);
    }
    QVERIFY(m_window->cmdCalc[static_cast<size_t>(calc)]->isEnabled());
}

void TestFrmTestTune::inputsSelectAllOnEntry()
{
    QVERIFY(open());
    for (const auto& [panel, inputs] : InputsByPanel()) {
        QVERIFY(m_tt->click(panel));
        for (const QString& name : inputs) {
            // A disabled box cannot take the focus, so there is nothing to test on it.
            if (!box(name)->isEnabled())
                continue;
            QVERIFY(m_tt->focus(name));
            // In an empty box the selection and the text would be equal without anything being
            // selected, so the comparison needs some text to mean something.
            QVERIFY2(!box(name)->text().isEmpty(), qPrintable(name));
            QCOMPARE(box(name)->selectedText(), box(name)->text());
        }
    }
}

// A fuel chosen in either panel shows in both and empties both panels'
// results; the other panels keep theirs.
void TestFrmTestTune::fuelFramesFollowEachOther()
{
    QVERIFY(open());
    // Fills all four panels, bringing each one up before its button is clicked, and makes sure the
    // first result is there. It can be repeated because the inputs stay as they are.
    const auto computeAll = [&] {
        for (int c = 0; c < 4; ++c) {
            QVERIFY(m_tt->click(kPanelButtons[c]));
            QVERIFY(m_tt->click(Calc(c)));
            QVERIFY(!texts(ResultsOf(c)).startsWith(u'|'));
        }
    };
    computeAll();
    // Kept so that the two panels without a fuel choice can be shown to hold the same results
    // after the click.
    const QString horsepower = texts(ResultsOf(2));
    const QString estimated = texts(ResultsOf(3));

    QVERIFY(m_tt->click(u"cmdStdDay"_s));
    QVERIFY(m_tt->click(u"optMethanol2"_s));
    QVERIFY(m_window->optMethanol->isChecked());
    QVERIFY(!m_window->optGas->isChecked());
    QCOMPARE(texts(ResultsOf(0)), u"|"_s);
    QCOMPARE(texts(ResultsOf(1)), u"||||"_s);
    QCOMPARE(texts(ResultsOf(2)), horsepower);
    QCOMPARE(texts(ResultsOf(3)), estimated);
    QVERIFY(m_window->cmdCalc[0]->isEnabled());
    QVERIFY(m_window->cmdCalc[1]->isEnabled());

    // The first fuel click emptied two panels. They must be filled again, or the second half would
    // find them empty whatever the click did.
    computeAll();
    QVERIFY(m_tt->click(u"cmdIntTime"_s));
    QVERIFY(m_tt->click(u"optGas"_s));
    QVERIFY(m_window->optGas2->isChecked());
    QVERIFY(!m_window->optMethanol2->isChecked());
    QCOMPARE(texts(ResultsOf(0)), u"|"_s);
    QCOMPARE(texts(ResultsOf(1)), u"||||"_s);
}

// Another run selected in the main window, then the distance switched: the
// horsepower panel takes that run and the car's weight as it is now; the
// other panels keep the first run and what the user typed.
void TestFrmTestTune::distanceReloadsOnlyHorsepower()
{
    selectRun(m_runA);
    QVERIFY(open());
    // A typed value has no blank after it, so "161" can be told apart from anything loaded from a
    // run.
    QVERIFY(m_tt->type(u"txtStdMPH"_s, u"161"_s));
    const QStringList others{u"txtStdCorr"_s, u"txtStdET"_s, u"txtStdMPH"_s,
                             u"txtIT60"_s,    u"txtIT660"_s, u"txtEETEstWeight"_s};
    QCOMPARE(texts(others), u"1.0432 |8.258 |161|1.236 |5.339 |2350 "_s);

    activate(m_main.get());
    selectRun(m_runB);
    // Changed in the database while the window is open, so the weight shows when the window reads
    // the car again.
    gDb.exec(u"UPDATE tblCars SET iCarWeight_val = 2400 WHERE lCar_id = 7"_s);
    activate(m_window);
    QVERIFY(m_tt->click(u"cmdEstHP"_s));
    const QStringList horsepower{u"txtEHPET"_s, u"txtEHP14MPH"_s, u"txtEHPWeight"_s,
                                 u"txtEHPCorr"_s};
    // Selecting another run, activating the window and bringing up the panel load nothing by
    // themselves: the first run and the old weight are still shown.
    QCOMPARE(texts(horsepower), u"8.258 |160.42 |2350 |1.0432 "_s);
    QVERIFY(m_tt->click(u"opt18Mile"_s));
    // The click takes the ET and factor of the run selected now and the new weight 2400. Going
    // back to the 1/4 mile below reads again and brings the speed 211 with it.
    QCOMPARE(texts(horsepower), u"5.12 ||2400 |1.0567 "_s);
    QVERIFY(m_tt->click(u"opt14Mile"_s));
    QCOMPARE(texts(horsepower), u"9.58 |211 |2400 |1.0567 "_s);
    QCOMPARE(texts(others), u"1.0432 |8.258 |161|1.236 |5.339 |2350 "_s);
    QVERIFY(m_tt->boxes().texts().isEmpty());
}

void TestFrmTestTune::withoutARunItSaysSoOnceAndCloses_data()
{
    QTest::addColumn<QString>("what");

    QTest::newRow("no run in the grid") << u"no run"_s;
    QTest::newRow("run deleted meanwhile") << u"run deleted"_s;
    QTest::newRow("car deleted meanwhile") << u"car deleted"_s;
}

// The window hides, tells the user once and closes, however often it is
// activated before; later it opens again on a run.
void TestFrmTestTune::withoutARunItSaysSoOnceAndCloses()
{
    QFETCH(QString, what);

    selectRun(m_runB);
    // Each case takes the run away after it was selected but before the window opens. The other
    // car chosen here has no runs, so the grid is left without a row.
    if (what == u"no run")
        QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Altered"_s));
    else if (what == u"run deleted")
        gDb.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {m_runB});
    else
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id = 7"_s);

    // Triggered directly and not through open(), which would wait for the window to become active.
    // The window must still exist right after this, as it closes only later.
    QVERIFY(m_ui->trigger(u"ID_TestTune"_s));
    QPointer<frmTestTune> failed = window();
    QVERIFY(failed);
    // Each activation, as after a box closes, asks once more.
    for (int i = 0; i < 3; ++i) {
        // Sent straight to the window while its closing is still pending, so a message tied to
        // activation would have three more chances to appear.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(failed, &activate);
    }
    QTRY_VERIFY(!failed);
    // Lets anything still queued run before the messages are counted, so a late second one would
    // be seen. They arrive at the main window's driver, since this window was not given one.
    QCoreApplication::processEvents();
    QCOMPARE(m_ui->boxes().texts(), QStringList{kMsgNoRun});
    QVERIFY(!m_ui->boxes().shown().front().title);

    // Without the car there is no run to open on, so the second half cannot be tried.
    if (what == u"car deleted")
        return;
    // Brings car 7's runs back into the grid. After a deleted run they are still there, and the
    // first run can be clicked at once.
    if (what == u"no run")
        QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Dragster"_s));
    selectRun(m_runA);
    QVERIFY(open());
    QCoreApplication::processEvents();
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    QCOMPARE(texts({u"txtStdET"_s}), u"8.258 "_s);
    // The list keeps growing during a test, so a count of 1 means that the second opening added no
    // message.
    QCOMPARE(m_ui->boxes().texts().size(), 1);
    QVERIFY(m_tt->boxes().texts().isEmpty());
}

void TestFrmTestTune::distanceWithoutARunKeepsTheWindow_data()
{
    QTest::addColumn<bool>("deleteRun"); // else another car, without runs

    QTest::newRow("no run selected") << false;
    QTest::newRow("run deleted meanwhile") << true;
}

// What the user typed in all four panels survives a distance click that
// finds no run, and so does the window, however often it is activated.
void TestFrmTestTune::distanceWithoutARunKeepsTheWindow()
{
    QFETCH(bool, deleteRun);

    selectRun(m_runB);
    QVERIFY(open());
    // Typed on two panels, all without a closing blank, so a reload of either would show in the
    // comparison below.
    QVERIFY(m_tt->type(u"txtStdET"_s, u"8.5"_s));
    QVERIFY(m_tt->click(u"cmdEstHP"_s));
    QVERIFY(m_tt->type(u"txtEHPET"_s, u"9.9"_s));
    QVERIFY(m_tt->type(u"txtEHPWeight"_s, u"2400"_s));
    QVERIFY(m_tt->type(u"txtEHP14MPH"_s, u"200"_s));

    activate(m_main.get());
    if (deleteRun)
        gDb.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {m_runB});
    else
        QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Altered"_s));
    activate(m_window);
    // The click that finds no run. Going to the main window and back afterwards gives the window a
    // further chance to complain or close.
    QVERIFY(m_tt->click(u"opt18Mile"_s));
    activate(m_main.get());
    activate(m_window);
    QCoreApplication::processEvents();

    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    // The factor was not typed and still has the blank of the loaded run. The speed 200 stays in
    // its box although the distance has just disabled it.
    QCOMPARE(
        texts({u"txtStdET"_s, u"txtEHPET"_s, u"txtEHP14MPH"_s, u"txtEHPWeight"_s, u"txtEHPCorr"_s}),
        u"8.5|9.9|200|2400|1.0567 "_s);
    QVERIFY(!m_window->txtEHP14MPH->isEnabled());
    // The 1/8 mile needs no speed: the typed values can be used at once.
    QVERIFY(m_tt->click(u"cmdCalc(2)"_s));
    QVERIFY(!m_window->txtEHPEstimatedHP->text().isEmpty());
    QVERIFY(m_tt->boxes().texts().isEmpty());
}

// The one window comes to the front with what it holds; once closed, it
// opens afresh.
void TestFrmTestTune::openingAgainBringsItUp()
{
    selectRun(m_runA);
    QPointer<frmTestTune> first = open();
    QVERIFY(first);
    QVERIFY(m_tt->type(u"txtStdET"_s, u"8.5"_s));
    activate(m_main.get());
    selectRun(m_runB);
    QVERIFY(m_ui->trigger(u"ID_TestTune"_s));
    // window() gives null for two windows, so this shows both that no second one was made and that
    // the first is still the one in use.
    QCOMPARE(window(), first.data());
    QTRY_VERIFY(first->isActiveWindow());
    // The second run is selected by now, yet the typed 8.5 and the first run's factor are still
    // there: bringing the window up loads nothing.
    QCOMPARE(texts({u"txtStdET"_s, u"txtStdCorr"_s}), u"8.5|1.0432 "_s);

    // The driver is dropped before its window closes. The wait for deletion must come before
    // open(), because window() would otherwise still count the old one.
    m_tt.reset();
    first->close();
    QTRY_VERIFY(!first);
    QVERIFY(open());
    QCOMPARE(texts({u"txtStdET"_s, u"txtStdCorr"_s}), u"9.58 |1.0567 "_s);
}

void TestFrmTestTune::basicEditionHasNoTestTune()
{
    // The edition is switched while no main window exists and a new one is then built, since
    // init() had already made one for the other edition.
    m_ui.reset();
    m_main.reset();
    SetProEdition(false);
    m_main = std::make_unique<frmMain>();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    m_main->Form_Load_Stuff();
    QVERIFY(!m_main->Tool(u"ID_TestTune"_s)->isVisible());
    // Calls the handler directly, which a hidden tool cannot do for the user, to show that it
    // opens no window even when it is reached another way.
    m_main->atbMain_ToolClick(u"ID_TestTune"_s);
    QCoreApplication::processEvents();
    QVERIFY(m_main->findChildren<frmTestTune*>().isEmpty());
}

void TestFrmTestTune::helpOpensItsPage()
{
    QUrl opened;
    // Records the requested address in a local variable, which the comparison at the end then
    // reads.
    HelpSetOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    QVERIFY(open());
    QVERIFY(m_tt->focus(u"txtStdET"_s));
    // The key goes to an input box, so the test also covers its way from there up to whatever
    // handles help for the window. Just the file name is compared, leaving the folder open.
    QTest::keyClick(box(u"txtStdET"_s), Qt::Key_F1);
    QCOMPARE(opened.fileName(), u"predictions.html"_s);
}

// Supplies main() with the application object and runs the private slots. The moc include after it
// is needed because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFrmTestTune)
#include "tst_frmtesttune.moc"
