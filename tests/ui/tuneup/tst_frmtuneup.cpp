#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TuneUpWindowKit.h"
#include "tests/support/WindowKit.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/common/RecordServices.h"
#include "ui/common/TuneUpDefault.h"
#include "ui/main/frmMain.h"
#include "ui/tuneup/frmTuneUp.h"
#include "ui/weather/frmWeather.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

const QColor kLightBlue(192, 224, 240);
const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 192);

const QString kLoadFailed1 = u"Error loading old tune-up (1).  Perhaps no runs on file."_s;
const QString kLoadFailed2 = u"Error loading old tune-up (2).  Contact Velmark."_s;
const QString kLoadFailed3 = u"Error loading old tune-up (3).  Contact Velmark."_s;
const QString kLoadFailed4 = u"Error loading old tune-up (4).  Contact Velmark."_s;
const QString kInitFailed =
    u"Unable to initialize Tune-Up window.  Possible Database corruption.  Contact Velmark."_s;

// The old-tune-up boxes a source locks or frees, in every frame.
const QStringList kOldBoxes{u"txtBaseADR"_s,     u"txtBaseJet"_s,   u"txtPreBaseADR"_s,
                            u"txtPreBaseJet"_s,  u"txtFIArea"_s,    u"txtFIBaseADR"_s,
                            u"txtFIBaseBoost"_s, u"txtFIBasePill"_s};
const QStringList kResultBoxes{u"txtNewJet"_s, u"txtPreNewJet"_s, u"txtFINewPill"_s};
const QStringList kManualBoxes{u"chkHolleyManual"_s, u"chkPreManual"_s, u"chkFIManual"_s};
const QStringList kRatioBoxes{u"txtNewADR"_s, u"txtPreNewADR"_s, u"txtFINewADR"_s};

// The tune-up window, with a reload that fails at will after the old
// tune-up loaded.
class FailingTuneUp : public frmTuneUp {
public:
    using frmTuneUp::frmTuneUp;
    bool fail = false;
    // What closing a message box over the window does.
    void activateAgain()
    {
        QEvent again(QEvent::WindowActivate);
        event(&again);
    }

protected:
    void ClearNewTuneUp() override
    {
        if (fail)
            throw std::runtime_error("the new tune-up could not start");
        frmTuneUp::ClearNewTuneUp();
    }
};

} // namespace

class TestFrmTuneUp : public TuneUpWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    // Where the old tune-up comes from.
    void carWindowOpensACarWithoutATuneUp();
    void fuelSystemAndFuelFromTheCar_data();
    void fuelSystemAndFuelFromTheCar();
    void tuneUpToolTwiceReloadsTheSameWindow();
    void runWindowShowsTheRunsCar();
    void whatIfFreesTheOldTuneUp();
    void selectedRunIsTheGridsRun();
    void missingRecordKeepsTheWindowUp_data();
    void missingRecordKeepsTheWindowUp();
    void failedReloadClosesAtTheNextActivation();
    void storedRatioOfZeroTakesThePresentAir_data();
    void storedRatioOfZeroTakesThePresentAir();
    void onlyTheDefaultWindowMakesANewDefault();
    void goesWithTheMainWindow();

    // Layout.
    void switchingFrames();
    void nozzleDetailGrowsAndShrinksTheWindow();
    void incompleteOldValuesTurnManualModeOn_data();
    void incompleteOldValuesTurnManualModeOn();
    void basicEdition();

    // Wiring.
    void newRatioReachesAllThreeCalculators();
    void weatherPushAddsALinePerWindow();
    void nozzleEditsMoveTheTotalsAndThePill();

private:
    void chooseCar(const QString& name);
    // The car window's "Tune-Up Setup" and the run window's tune-up button,
    // through the default window the main window's factory makes.
    frmTuneUp* openAsCarWindow(qint64 carId);
    frmTuneUp* openAsRunWindow(qint64 runId);
    // The weather window in manual mode with 70 °F, 50 % and 29.92 in: an
    // air density of 96.90.
    void presentAirSet();
    QLineEdit* box(frmTuneUp* window, const QString& name);
    QStringList texts(frmTuneUp* window, const QStringList& names);
};

void TestFrmTuneUp::init()
{
    QVERIFY(mainShow());
}

void TestFrmTuneUp::cleanup()
{
    kitCleanup();
}

void TestFrmTuneUp::chooseCar(const QString& name)
{
    QVERIFY(m_ui->choose(u"ID_CarList"_s, name));
    QCOMPARE(m_main->CurrentCarDesc(), name);
}

frmTuneUp* TestFrmTuneUp::openAsCarWindow(qint64 carId)
{
    TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
    if (!tuneUp)
        return nullptr;
    tuneUp->CarIdBox()->setText(QString::number(carId));
    tuneUp->PreShow(0, 0);
    TuneUpDefaultShow(tuneUp, nullptr);
    tuneUp->SetManualSetup();
    auto* window = dynamic_cast<frmTuneUp*>(tuneUp);
    return Activate(window) ? window : nullptr;
}

frmTuneUp* TestFrmTuneUp::openAsRunWindow(qint64 runId)
{
    TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
    if (!tuneUp)
        return nullptr;
    tuneUp->PreShow(1, runId);
    TuneUpDefaultShow(tuneUp, nullptr);
    auto* window = dynamic_cast<frmTuneUp*>(tuneUp);
    return Activate(window) ? window : nullptr;
}

void TestFrmTuneUp::presentAirSet()
{
    QVERIFY(m_ui->trigger(u"ID_Weather"_s));
    WindowDriver weather(TestSupport::OpenWindow(u"frmWeather"_s));
    QVERIFY(weather.show());
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == weather.window(); }));
    QVERIFY(weather.click(u"cmdManualWeather"_s));
    for (const auto& [name, value] : {std::pair{u"txtTemp"_s, u"70"_s},
                                      {u"txtHumidity"_s, u"50"_s},
                                      {u"txtBarometricPressure"_s, u"29.92"_s}}) {
        QVERIFY(weather.type(name, value));
        QTest::keyClick(weather.window()->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(weather.control<QLineEdit>(u"txtAirDensity"_s)->text(), u"96.90"_s);
}

QLineEdit* TestFrmTuneUp::box(frmTuneUp* window, const QString& name)
{
    return window->findChild<QLineEdit*>(name);
}

QStringList TestFrmTuneUp::texts(frmTuneUp* window, const QStringList& names)
{
    QStringList all;
    for (const QString& name : names) {
        const QLineEdit* found = box(window, name);
        all << (found ? found->text() : u"(none)"_s);
    }
    return all;
}

// ---- Sources ----------------------------------------------------------------------

// The car window opens a car with no stored tune-up in manual-setup mode; the
// new ratios come from the present air once the window shows.
void TestFrmTuneUp::carWindowOpensACarWithoutATuneUp()
{
    carSet(7, {{u"sCarCarb_typ"_s, u"PRECCARB"_s}, {u"sCarFuel_typ"_s, u"METHANOL"_s}});
    chooseCar(u"Altered"_s);
    presentAirSet();

    MsgScript boxes;
    frmTuneUp* window = openAsCarWindow(7);
    QVERIFY(window);
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(window->windowTitle(), u"Car #7 (Dragster) Tune-Up"_s);
    QCOMPARE(window->CarId(), 7);
    QCOMPARE(m_main->GridLockCount(), 1);
    QCOMPARE(HelpFile(HelpContext(window)),
             HelpFile(HelpContext(window)).section(u'/', 0, -2) + u"/tune-up.html"_s);

    // Without nozzles the total area is none.
    QCOMPARE(window->txtFIArea->text(), u"0"_s);
    for (const QString& name : kOldBoxes) {
        if (name != u"txtFIArea")
            QVERIFY2(box(window, name)->text().isEmpty(), qPrintable(name));
        QVERIFY2(box(window, name)->isReadOnly(), qPrintable(name));
        QCOMPARE(box(window, name)->palette().color(QPalette::Base), kLightBlue);
    }
    QVERIFY(window->ssoptCarbPrecisionJet->isChecked());
    QVERIFY(window->ssoptMethanol->isChecked());
    QVERIFY(window->ssfraPrecision->isVisible());
    QVERIFY(!window->ssfraHolley->isVisible());
    for (const QString& name : kManualBoxes) {
        auto* check = window->findChild<QCheckBox*>(name);
        QVERIFY2(check->isChecked(), qPrintable(name));
        QCOMPARE(check->palette().color(check->foregroundRole()), QColor(255, 0, 0));
    }
    for (const QString& name : kResultBoxes) {
        QVERIFY2(!box(window, name)->isReadOnly(), qPrintable(name));
        QCOMPARE(box(window, name)->palette().color(QPalette::Base), kWhite);
    }
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, u"96.90"_s));
    // Manual setup puts the user in the new ratio.
    QCOMPARE(QApplication::focusWidget(), window->txtPreNewADR);
    // A ratio of 0 takes the present air again when the user comes back to it.
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtPreNewADR"_s, u"0"_s));
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, u"0"_s));
    QVERIFY(tuneUp.focus(u"txtPreBaseADR"_s));
    QVERIFY(tuneUp.focus(u"txtPreNewADR"_s));
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, u"96.90"_s));

    window->close();
    QCOMPARE(m_main->GridLockCount(), 0);
}

void TestFrmTuneUp::fuelSystemAndFuelFromTheCar_data()
{
    QTest::addColumn<QVariant>("carb");
    QTest::addColumn<QVariant>("fuel");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("fuelOption");
    QTest::newRow("Holley, gas") << QVariant(u"CARB"_s) << QVariant(u"GAS"_s)
                                 << u"ssoptCarbHolleyJet"_s << u"ssoptGas"_s;
    QTest::newRow("precision, methanol") << QVariant(u"PRECCARB"_s) << QVariant(u"METHANOL"_s)
                                         << u"ssoptCarbPrecisionJet"_s << u"ssoptMethanol"_s;
    QTest::newRow("injection, nitro")
        << QVariant(u"FI"_s) << QVariant(u"NITRO"_s) << u"ssoptFuelInjection"_s << u"ssoptNitro"_s;
    // The codes are compared exactly.
    QTest::newRow("lower case") << QVariant(u"fi"_s) << QVariant(u"nitro"_s)
                                << u"ssoptCarbHolleyJet"_s << u"ssoptGas"_s;
    QTest::newRow("Null") << QVariant() << QVariant() << u"ssoptCarbHolleyJet"_s << u"ssoptGas"_s;
    QTest::newRow("unknown") << QVariant(u"TURBO"_s) << QVariant(u"DIESEL"_s)
                             << u"ssoptCarbHolleyJet"_s << u"ssoptGas"_s;
}

void TestFrmTuneUp::fuelSystemAndFuelFromTheCar()
{
    QFETCH(QVariant, carb);
    QFETCH(QVariant, fuel);
    QFETCH(QString, system);
    QFETCH(QString, fuelOption);
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, carb);
    values.insert(u"sCarFuel_typ"_s, fuel);
    carSet(8, values);
    frmTuneUp* window = openPerCar(u"Altered"_s, 8);
    QVERIFY(window);
    QVERIFY(window->findChild<QRadioButton*>(system)->isChecked());
    QVERIFY(window->findChild<QRadioButton*>(fuelOption)->isChecked());
    const QList<QGroupBox*> frames{window->ssfraHolley, window->ssfraPrecision,
                                   window->ssfraFuelInjection};
    const QStringList options{u"ssoptCarbHolleyJet"_s, u"ssoptCarbPrecisionJet"_s,
                              u"ssoptFuelInjection"_s};
    const auto shown = static_cast<int>(options.indexOf(system));
    for (int i = 0; i < frames.size(); ++i)
        QCOMPARE(frames[i]->isVisible(), i == shown);
    QCOMPARE(static_cast<int>(window->MarkedFuelSystem()), shown);
}

// The same car's tool again brings its window back and reloads it; the
// source, the mode and the user's fuel stay.
void TestFrmTuneUp::tuneUpToolTwiceReloadsTheSameWindow()
{
    carSet(7, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Car #7 (Dragster) Tune-Up"_s);
    QCOMPARE(window->cboOldTuneUp[0]->currentText(), u"CAR as saved"_s);
    QVERIFY(!window->ManualSetup());
    QVERIFY(box(window, u"txtNewJet"_s)->isReadOnly());
    QCOMPARE(box(window, u"txtNewJet"_s)->palette().color(QPalette::Base), kLightYellow);
    QCOMPARE(QApplication::focusWidget(), window->txtTuneAdjust);

    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtTuneAdjust"_s, u"3"_s));
    QVERIFY(tuneUp.click(u"ssoptNitro"_s));
    QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    QCOMPARE(m_main->FindpTuneUp(7), 1);
    QVERIFY(!m_main->ValidpTuneUp(2));
    QCOMPARE(window->txtTuneAdjust->text(), u"0"_s); // reloaded
    QVERIFY(window->ssoptNitro->isChecked());

    QVERIFY(tuneUp.choose(u"cboOldTuneUp(1)"_s, u"What if?"_s));
    QVERIFY(tuneUp.click(u"chkHolleyManual"_s));
    QVERIFY(window->ManualSetup());
    QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    QCOMPARE(m_main->FindpTuneUp(7), 1);
    for (QComboBox* source : window->cboOldTuneUp)
        QCOMPARE(source->currentText(), u"What if?"_s);
    QVERIFY(window->ManualSetup());
    QVERIFY(window->chkFIManual->isChecked());
    QCOMPARE(m_main->GridLockCount(), 1);
}

// The run window's button: the run's tune-up, the run's car's caption, fuel
// system and fuel, whichever car the main window has chosen.
void TestFrmTuneUp::runWindowShowsTheRunsCar()
{
    carSet(7, FullTuneUp());
    QVariantMap altered = FullTuneUp();
    altered.insert(u"sBaseJetDiameter"_s, u"0.047"_s);
    altered.insert(u"sCarCarb_typ"_s, u"PRECCARB"_s);
    altered.insert(u"sCarFuel_typ"_s, u"NITRO"_s);
    carSet(8, altered);
    const qint64 run =
        m_db->addRun(8, 1, {{u"sBaseADR"_s, u"98.5"_s}, {u"sBaseJetDiameter"_s, u"0.049"_s}});
    chooseCar(u"Dragster"_s);

    frmTuneUp* window = openAsRunWindow(run);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Car #8 (Altered) Tune-Up"_s);
    QCOMPARE(window->CarNum(), u"8"_s);
    QCOMPARE(window->CarName(), u"Altered"_s);
    QCOMPARE(window->CarId(), 8);
    QCOMPARE(window->RunId(), run);
    QCOMPARE(window->cboOldTuneUp[2]->currentText(), u"selected RUN"_s);
    QVERIFY(window->ssoptCarbPrecisionJet->isChecked());
    QVERIFY(window->ssoptNitro->isChecked());
    QCOMPARE(texts(window, {u"txtPreBaseADR"_s, u"txtPreBaseJet"_s, u"txtPreNewADR"_s}),
             QStringList({u"98.5"_s, u"0.049"_s, u"98.5"_s}));
    QVERIFY(box(window, u"txtPreBaseJet"_s)->isReadOnly());

    // The window stays on the run's car: "CAR as saved" is car 8 as stored.
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.choose(u"cboOldTuneUp(1)"_s, u"CAR as saved"_s));
    QCOMPARE(window->windowTitle(), u"Car #8 (Altered) Tune-Up"_s);
    QCOMPARE(box(window, u"txtPreBaseJet"_s)->text(), u"0.047"_s);
}

void TestFrmTuneUp::whatIfFreesTheOldTuneUp()
{
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, u"FI"_s);
    carSet(7, values);
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.click(u"cmdNozzleDetail"_s));
    QVERIFY(window->NozzleDetailShown());
    const QStringList before = texts(window, kOldBoxes);
    QVERIFY(tuneUp.click(u"ssoptMethanol"_s));
    QVERIFY(tuneUp.type(u"txtFINewBoost"_s, u"12"_s));
    QVERIFY(tuneUp.click(u"chkFIManual"_s));
    QVERIFY(window->ManualSetup());

    QVERIFY(tuneUp.choose(u"cboOldTuneUp(2)"_s, u"What if?"_s));
    QVERIFY(!window->ManualSetup());
    QCOMPARE(texts(window, kOldBoxes), before);
    for (const QString& name : kOldBoxes + QStringList{u"txtNewFIArea"_s}) {
        QVERIFY2(!box(window, name)->isReadOnly(), qPrintable(name));
        QCOMPARE(box(window, name)->palette().color(QPalette::Base), kWhite);
    }
    QVERIFY(!window->cmdNozzleDetail->isEnabled());
    QVERIFY(!window->NozzleDetailShown());
    // A new source starts from the car again: its fuel, a new tune-up.
    QVERIFY(window->ssoptGas->isChecked());
    QCOMPARE(window->txtFINewBoost->text(), u"10"_s);
    QCOMPARE(window->Nozzles().NewNozzles, window->Nozzles().OldNozzles);
    QCOMPARE(QApplication::focusWidget(), window->txtFINewBoost);

    // What the user types is the old tune-up now.
    QVERIFY(tuneUp.type(u"txtFIBaseBoost"_s, u"12"_s));
    QCOMPARE(window->txtFINewPill->text(), u"0.107"_s);
    QVERIFY(tuneUp.type(u"txtFINewBoost"_s, u"12"_s));
    QVERIFY(tuneUp.type(u"txtFIBasePill"_s, u"0.2"_s));
    QCOMPARE(window->txtFINewPill->text(), u"0.2"_s);
    // An area of 0 is emptied for typing.
    QVERIFY(tuneUp.type(u"txtFIArea"_s, u"0"_s));
    QCOMPARE(window->txtFINewPill->text(), QString());
    QVERIFY(tuneUp.focus(u"txtFIBaseADR"_s));
    QVERIFY(tuneUp.focus(u"txtFIArea"_s));
    QCOMPARE(window->txtFIArea->text(), QString());
}

// "selected RUN" takes the main grid's current run and keeps it; an empty
// grid leaves the old tune-up as it was.
void TestFrmTuneUp::selectedRunIsTheGridsRun()
{
    carSet(7, FullTuneUp());
    carSet(8, FullTuneUp());
    QVariantMap runTuneUp = FullTuneUp();
    runTuneUp.insert(u"sBaseJet"_s, u"76"_s);
    const qint64 run = m_db->addRun(7, 1, runTuneUp);
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    {
        WindowDriver tuneUp(window);
        QVERIFY(tuneUp.choose(u"cboOldTuneUp(0)"_s, u"selected RUN"_s));
        QVERIFY(tuneUp.boxes().texts().isEmpty());
    }
    QCOMPARE(window->RunId(), run);
    QCOMPARE(window->txtBaseJet->text(), u"76"_s);
    QCOMPARE(window->txtNewJet->text(), u"76"_s);

    frmTuneUp* empty = openPerCar(u"Altered"_s, 8);
    QVERIFY(empty);
    QCOMPARE(m_main->ssdbgMain->rowCount(), 0);
    WindowDriver tuneUp(empty);
    QVERIFY(tuneUp.choose(u"cboOldTuneUp(0)"_s, u"selected RUN"_s));
    QCOMPARE(tuneUp.boxes().texts(), QStringList{kLoadFailed1});
    QCOMPARE(tuneUp.boxes().shown().front().buttons, MsgButtons::Ok);
    QVERIFY(!tuneUp.boxes().shown().front().title);
    QCOMPARE(empty->RunId(), 0);
    QCOMPARE(empty->txtBaseJet->text(), u"72"_s);
    QCOMPARE(empty->windowTitle(), u"Car #8 (Altered) Tune-Up"_s);
    QVERIFY(!empty->TuneUpLoading());
    QVERIFY(empty->isVisible());
}

void TestFrmTuneUp::missingRecordKeepsTheWindowUp_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("no current car") << u"car 0"_s << kLoadFailed2;
    QTest::newRow("car deleted before a reload") << u"car deleted"_s << kLoadFailed2;
    QTest::newRow("run gone") << u"run gone"_s << kLoadFailed3;
    QTest::newRow("run's car gone") << u"orphan run"_s << kLoadFailed4;
}

// The message is said, the window stays up with what it showed, and closing
// it gives the grid back: no window hides itself holding the lock.
void TestFrmTuneUp::missingRecordKeepsTheWindowUp()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    carSet(8, FullTuneUp());
    QPointer<frmTuneUp> window;
    MsgScript boxes;
    if (how == u"car 0") {
        m_main->SetCurrentCarId(0);
        window = openAsCarWindow(0);
        QCOMPARE(window->windowTitle(), u"Tune-Up Programs - Velmark"_s);
        QVERIFY(window->txtBaseJet->text().isEmpty());

    } else if (how == u"car deleted") {
        window = openPerCar(u"Altered"_s, 8);
        QVERIFY(window);
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id = 8"_s);
        WindowDriver tuneUp(window);
        QVERIFY(tuneUp.choose(u"cboOldTuneUp(0)"_s, u"CAR as saved"_s));
        QCOMPARE(tuneUp.boxes().texts(), QStringList{message});
        QCOMPARE(window->windowTitle(), u"Car #8 (Altered) Tune-Up"_s);
        QCOMPARE(window->txtBaseJet->text(), u"72"_s);
    } else {
        const qint64 run = how == u"run gone" ? 9999 : m_db->addRun(99, 1);
        chooseCar(u"Altered"_s);
        window = openAsRunWindow(run);
        QCOMPARE(window->windowTitle(), u"Tune-Up Programs - Velmark"_s);
    }
    QVERIFY(window);
    if (how != u"car deleted")
        QCOMPARE(boxes.texts(), QStringList{message});
    QVERIFY(window->isVisible());
    QVERIFY(!window->TuneUpLoading());
    QVERIFY(Activate(window));
    QVERIFY(window->isVisible());
    QCOMPARE(m_main->GridLockCount(), 1);

    window->close();
    QCOMPARE(m_main->GridLockCount(), 0);
    QVERIFY(m_main->ssdbgMain->isEnabled());
    QCOMPARE(m_main->FindpTuneUp(8), 0);
    QTRY_VERIFY(!window);
}

// A reload that fails beyond the old tune-up leaves the window marked: it
// says so once, at its next activation, and closes.
void TestFrmTuneUp::failedReloadClosesAtTheNextActivation()
{
    carSet(7, FullTuneUp());
    m_main->SetTuneUpFactory([](QWidget* owner) { return new FailingTuneUp(owner); });
    auto* window = dynamic_cast<FailingTuneUp*>(openPerCar(u"Dragster"_s, 7));
    QVERIFY(window);
    QPointer<FailingTuneUp> alive = window;
    MsgScript boxes;
    window->fail = true;
    QVERIFY(m_ui->trigger(u"ID_TuneUp"_s));
    QVERIFY(window->TuneUpLoading());
    QVERIFY(boxes.texts().isEmpty());

    // The user comes back to the window; closing the message brings the
    // window up once more before it goes.
    window->activateAgain();
    QCOMPARE(boxes.texts(), QStringList{kInitFailed});
    QVERIFY(!window->isVisible());
    QCOMPARE(m_main->GridLockCount(), 0);
    window->activateAgain();
    QCOMPARE(boxes.texts().size(), 1);
    QCOMPARE(m_main->GridLockCount(), 0);
    QTRY_VERIFY(!alive);
    QCOMPARE(m_main->FindpTuneUp(7), 0);
}

void TestFrmTuneUp::storedRatioOfZeroTakesThePresentAir_data()
{
    QTest::addColumn<bool>("weather");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("weather window open") << true << u"96.90"_s;
    QTest::newRow("no weather window") << false << u"0"_s;
}

// A first setup stores a ratio of 0: the window takes the present air when
// it comes up, and reading it never makes a weather window.
void TestFrmTuneUp::storedRatioOfZeroTakesThePresentAir()
{
    QFETCH(bool, weather);
    QFETCH(QString, ratio);
    QVariantMap values = FullTuneUp();
    values.insert(u"sBaseADR"_s, u"0"_s);
    carSet(7, values);
    if (weather)
        presentAirSet();
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QVERIFY(!window->ManualSetup());
    QCOMPARE(QApplication::focusWidget(), window->txtTuneAdjust);
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, ratio));
    QCOMPARE(frmWeather::Instance() != nullptr, weather);
}

// Closing a per-car window leaves the default window in use; only closing
// the default window makes the next one new.
void TestFrmTuneUp::onlyTheDefaultWindowMakesANewDefault()
{
    carSet(7, FullTuneUp());
    QPointer<frmTuneUp> byCar = openAsCarWindow(7);
    QVERIFY(byCar);
    QPointer<frmTuneUp> perCar = openPerCar(u"Dragster"_s, 7);
    QVERIFY(perCar);
    QVERIFY(perCar != byCar);
    QCOMPARE(m_main->GridLockCount(), 2);

    perCar->close();
    QTRY_VERIFY(!perCar);
    QVERIFY(TuneUpDefaultInstance()->Window() == byCar.data());
    QVERIFY(byCar->isVisible());
    QCOMPARE(m_main->GridLockCount(), 1);

    byCar->close();
    QCOMPARE(m_main->GridLockCount(), 0);
    auto* next = dynamic_cast<frmTuneUp*>(TuneUpDefaultInstance());
    QVERIFY(next && next != byCar.data());
    QCOMPARE(m_main->GridLockCount(), 1);
    next->close();
}

// Windows still open when the main window is deleted go with it, and leave
// its half-gone grid alone.
void TestFrmTuneUp::goesWithTheMainWindow()
{
    carSet(7, FullTuneUp());
    QPointer<frmTuneUp> perCar = openPerCar(u"Dragster"_s, 7);
    QPointer<frmTuneUp> byCar = openAsCarWindow(7);
    QVERIFY(perCar && byCar);
    m_ui.reset();
    m_main.reset();
    QVERIFY(!perCar);
    QVERIFY(!byCar);
}

// ---- Layout --------------------------------------------------------------------------

void TestFrmTuneUp::switchingFrames()
{
    carSet(7, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    WindowDriver tuneUp(window);
    const auto bottomOf = [window](QWidget* widget) {
        return widget->mapTo(window, QPoint(0, widget->height())).y();
    };
    const auto topOf = [window](QWidget* widget) { return widget->mapTo(window, QPoint()).y(); };
    const int holleyHeight = window->height();
    const int frameTop = topOf(window->ssfraHolley);
    QVERIFY(topOf(window->cmdSaveAll) > bottomOf(window->ssfraHolley));

    QVERIFY(tuneUp.click(u"ssoptFuelInjection"_s));
    QVERIFY(!window->ssfraHolley->isVisible());
    QVERIFY(window->ssfraFuelInjection->isVisible());
    QCOMPARE(window->MarkedFuelSystem(), frmTuneUp::FuelSystem::FuelInjection);
    QVERIFY(window->cmdNozzleDetail->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window->txtFINewBoost);
    // The frame takes the Holley frame's place, the commands follow it and
    // the window grows.
    QVERIFY(topOf(window->cmdSaveAll) > bottomOf(window->ssfraFuelInjection));
    QVERIFY(window->height() > holleyHeight);
    QCOMPARE(topOf(window->ssfraFuelInjection), frameTop);

    QVERIFY(tuneUp.click(u"ssoptCarbPrecisionJet"_s));
    QVERIFY(window->ssfraPrecision->isVisible());
    QVERIFY(!window->ssfraFuelInjection->isVisible());
    QCOMPARE(window->MarkedFuelSystem(), frmTuneUp::FuelSystem::Precision);
    QCOMPARE(QApplication::focusWidget(), window->txtPreTuneAdjust);
    QCOMPARE(window->height(), holleyHeight);
    // The weather push reports the frame shown.
    m_main->ClearPageLeadin();
    m_main->CalcAllTuneUp(u"97"_s);
    QCOMPARE(m_main->GetPageLeadin(), u"#7.....Jet: 0.051"_s);
}

void TestFrmTuneUp::nozzleDetailGrowsAndShrinksTheWindow()
{
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, u"FI"_s);
    carSet(7, values);
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QVERIFY(!window->ManualSetup());
    QCOMPARE(window->cmdNozzleDetail->text(), u"Show Nozzle Detail >>"_s);
    QVERIFY(!window->cboNozzle->isVisible());
    const auto topOf = [window](QWidget* widget) { return widget->mapTo(window, QPoint()).y(); };
    const QList<QWidget*> below{window->txtFIBaseADR,    window->txtFIBaseBoost,
                                window->txtFITuneAdjust, window->chkFIManual,
                                window->txtFINewPill,    window->cmdSaveToRun};
    QList<int> tops;
    for (QWidget* widget : below)
        tops << topOf(widget);
    const int areaTop = topOf(window->txtFIArea);
    const int height = window->height();

    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.click(u"cmdNozzleDetail"_s));
    QCOMPARE(window->cmdNozzleDetail->text(), u"<< Hide Nozzle Detail"_s);
    for (QWidget* shown :
         QList<QWidget*>{window->cboNozzle, window->graphic4, window->txtNozzle[0],
                         window->txtNewNozzle[7], window->txtTypeArea, window->txtNewDiameter})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    const int grown = window->height() - height;
    QVERIFY(grown > 0);
    QCOMPARE(topOf(window->txtFIArea), areaTop);
    for (int i = 0; i < below.size(); ++i)
        QCOMPARE(topOf(below[i]), tops[i] + grown);
    // The panel lies between the area row and the ratio row.
    QVERIFY(topOf(window->cboNozzle) > areaTop);
    QVERIFY(topOf(window->txtNewDiameter) < topOf(window->txtFIBaseADR));
    // A window the user sees is centred again.
    const QPoint centre = window->screen()->geometry().center();
    QVERIFY(qAbs(window->frameGeometry().center().y() - centre.y()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().x() - centre.x()) <= 1);

    QVERIFY(tuneUp.click(u"cmdNozzleDetail"_s));
    QCOMPARE(window->cmdNozzleDetail->text(), u"Show Nozzle Detail >>"_s);
    QVERIFY(!window->cboNozzle->isVisible());
    QCOMPARE(window->height(), height);
    for (int i = 0; i < below.size(); ++i)
        QCOMPARE(topOf(below[i]), tops[i]);
}

void TestFrmTuneUp::incompleteOldValuesTurnManualModeOn_data()
{
    QTest::addColumn<QString>("carb");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("focus");
    QTest::newRow("injection, no nozzles")
        << u"FI"_s << u"sHatNozzle%1_val"_s << QVariant() << true << u"txtNewNozzle(0)"_s;
    QTest::newRow("injection, zero nozzles")
        << u"FI"_s << u"sHatNozzle%1_val"_s << QVariant(u"0"_s) << true << u"txtNewNozzle(0)"_s;
    QTest::newRow("injection, boost no number")
        << u"FI"_s << u"sBaseBoost"_s << QVariant(u"high"_s) << true << u"txtNewNozzle(0)"_s;
    QTest::newRow("injection, complete")
        << u"FI"_s << u"sBaseBoost"_s << QVariant(u"10"_s) << false << u"txtFINewBoost"_s;
    QTest::newRow("Holley, empty base jet")
        << u"CARB"_s << u"sBaseJet"_s << QVariant(u""_s) << true << u"txtNewADR"_s;
    QTest::newRow("Holley, complete")
        << u"CARB"_s << u"sBaseJet"_s << QVariant(u"72"_s) << false << u"txtTuneAdjust"_s;
    QTest::newRow("precision, no base ratio")
        << u"PRECCARB"_s << u"sBaseADR"_s << QVariant() << true << u"txtPreNewADR"_s;
}

// A frame without its old values is set up by hand: the user is put where
// the typing starts, and for injection the nozzle detail opens and stays.
void TestFrmTuneUp::incompleteOldValuesTurnManualModeOn()
{
    QFETCH(QString, carb);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, manual);
    QFETCH(QString, focus);
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, carb);
    if (column.contains(u"%1"))
        for (int place = 1; place <= 8; ++place)
            values.insert(column.arg(place), value);
    else
        values.insert(column, value);
    carSet(7, values);
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QCOMPARE(window->ManualSetup(), manual);
    QCOMPARE(window->chkHolleyManual->isChecked(), manual);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (carb == u"FI") {
        QCOMPARE(window->NozzleDetailShown(), manual);
        QCOMPARE(window->cmdNozzleDetail->isEnabled(), !manual);
    }
}

// The basic edition: always manual, the new values start as the old, the
// total area is typed, and its list of details is hidden.
void TestFrmTuneUp::basicEdition()
{
    m_ui.reset();
    m_main.reset();
    SetProEdition(false);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    QVERIFY(!m_main->Tool(u"ID_TuneUp"_s)->isVisible());
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, u"FI"_s);
    carSet(7, values);
    chooseCar(u"Dragster"_s);

    frmTuneUp* window = openAsCarWindow(7);
    QVERIFY(window);
    QVERIFY(window->ManualSetup());
    QCOMPARE(window->txtFIArea->text(), u"0.4"_s);
    QCOMPARE(texts(window, {u"txtNewFIArea"_s, u"txtFINewPill"_s, u"txtNewJet"_s, u"txtPreNewJet"_s,
                            u"txtFINewBoost"_s, u"txtFINewADR"_s}),
             QStringList({u"0.4"_s, u"0.1"_s, u"72"_s, u"0.052"_s, u"10"_s, u"100"_s}));
    QVERIFY(!window->txtNewFIArea->isReadOnly());
    QCOMPARE(window->txtNewFIArea->palette().color(QPalette::Base), kWhite);
    for (const QString& name :
         {u"chkHolleyManual"_s, u"chkPreManual"_s,      u"chkFIManual"_s,
          u"lblDiameter"_s,     u"lblTypeArea"_s,       u"lblTypeDiameter"_s,
          u"txtDiameter"_s,     u"txtNewDiameter"_s,    u"txtTypeArea"_s,
          u"txtNewTypeArea"_s,  u"txtTypeDiameter"_s,   u"txtNewTypeDiameter"_s,
          u"lblTuneAdjust"_s,   u"txtFITuneAdjust"_s,   u"lblTuneAdjustHolley"_s,
          u"txtTuneAdjust"_s,   u"lblTuneAdjustPrec"_s, u"txtPreTuneAdjust"_s,
          u"cmdNozzleDetail"_s, u"graphic2"_s,          u"graphic3"_s})
        QVERIFY2(!window->findChild<QWidget*>(name)->isVisibleTo(window), qPrintable(name));
    // Injection by hand: the sizes are shown to be typed, without totals.
    QVERIFY(window->NozzleDetailShown());
    for (QWidget* shown : QList<QWidget*>{window->cboNozzle, window->graphic4, window->lblNozzle[0],
                                          window->txtNozzle[0], window->txtNewNozzle[0]})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QCOMPARE(QApplication::focusWidget(), window->txtNewNozzle[0]);
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtNewNozzle(0)"_s, u"0.050"_s));
    QCOMPARE(window->Nozzles().NewNozzles.size(TuneUp::kHat, 1), u"0.050"_s);
    QCOMPARE(window->txtNewFIArea->text(), u"0.4"_s);
    QVERIFY(tuneUp.type(u"txtNewFIArea"_s, u"0.44"_s));
    QCOMPARE(window->txtFINewPill->text(), u"0.1"_s);
    // Nothing is computed or reported.
    m_main->ClearPageLeadin();
    window->cmdCalc_Auto();
    QCOMPARE(m_main->GetPageLeadin(), QString());
}

// ---- Wiring ----------------------------------------------------------------------------

void TestFrmTuneUp::newRatioReachesAllThreeCalculators()
{
    carSet(7, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QCOMPARE(texts(window, kResultBoxes), QStringList({u"72"_s, u"0.052"_s, u"0.1"_s}));
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtNewADR"_s, u"97"_s));
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, u"97"_s));
    QCOMPARE(texts(window, kResultBoxes), QStringList({u"71.4"_s, u"0.051"_s, u"0.103"_s}));

    // Any of the three reaches the other two.
    QVERIFY(tuneUp.click(u"ssoptCarbPrecisionJet"_s));
    QVERIFY(tuneUp.type(u"txtPreNewADR"_s, u"100"_s));
    QCOMPARE(texts(window, kRatioBoxes), QStringList(3, u"100"_s));
    QCOMPARE(texts(window, kResultBoxes), QStringList({u"72"_s, u"0.052"_s, u"0.1"_s}));
    // A message instead of a result; the next good value clears it.
    QVERIFY(tuneUp.type(u"txtPreTuneAdjust"_s, u"11"_s));
    QCOMPARE(window->lblPreTuneAdjust->text(), u"Too Much Change: No More Than 10%"_s);
    QCOMPARE(window->txtPreNewJet->text(), QString());
    QVERIFY(tuneUp.type(u"txtPreTuneAdjust"_s, u"0"_s));
    QCOMPARE(window->lblPreTuneAdjust->text(), QString());
}

// Each recalculation of the weather window reaches every per-car window in
// slot order, and each reports its new jet or pill to the page.
void TestFrmTuneUp::weatherPushAddsALinePerWindow()
{
    QVariantMap holley = FullTuneUp();
    holley.insert(u"sBaseADR"_s, u"102"_s);
    holley.insert(u"sCar_num"_s, u"12"_s);
    carSet(7, holley);
    QVariantMap precision = FullTuneUp();
    precision.insert(u"sBaseADR"_s, u"96.90"_s);
    precision.insert(u"sCarCarb_typ"_s, u"PRECCARB"_s);
    carSet(8, precision);
    const qint64 third = gDb.insert(
        u"INSERT INTO tblCars (sCar_nm, sCar_num, sBaseADR, sBaseJet) VALUES ('Gasser', '3', "
        "'100', '72')"_s);
    m_main->CarsLoad();

    QVERIFY(openPerCar(u"Altered"_s, 8));
    QVERIFY(openPerCar(u"Dragster"_s, 7));
    frmTuneUp* manual = openPerCar(u"Gasser"_s, third);
    QVERIFY(manual);
    WindowDriver byHand(manual);
    QVERIFY(byHand.click(u"chkHolleyManual"_s));
    QVERIFY(byHand.type(u"txtNewJet"_s, u"70"_s));

    m_main->ClearPageLeadin();
    presentAirSet();
    QCOMPARE(m_main->GetPageLeadin(), u"#8.....Jet: 0.052\n#12.......Jet: 71"_s);
    QCOMPARE(texts(manual, kRatioBoxes), QStringList(3, u"96.90"_s));
    QCOMPARE(manual->txtNewJet->text(), u"70"_s);
}

void TestFrmTuneUp::nozzleEditsMoveTheTotalsAndThePill()
{
    QVariantMap values = FullTuneUp();
    values.insert(u"sCarCarb_typ"_s, u"FI"_s);
    values.insert(u"sHeadNozzle1_val"_s, u"0.035"_s);
    carSet(7, values);
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.click(u"cmdNozzleDetail"_s));
    QCOMPARE(window->cboNozzle->currentText(), u"Hat Nozzles"_s);
    // Sizes are shown as stored, with one blank after.
    QCOMPARE(window->txtNozzle[0]->text(), u"0.040 "_s);
    QCOMPARE(texts(window, {u"txtTypeArea"_s, u"txtFIArea"_s, u"txtDiameter"_s}),
             QStringList({u"0.0100531"_s, u"0.0110152"_s, u"0.118"_s}));
    QCOMPARE(window->txtFINewPill->text(), u"0.1"_s);

    // The groups not shown count as well.
    QVERIFY(tuneUp.choose(u"cboNozzle"_s, u"Head Nozzles"_s));
    QCOMPARE(window->txtNozzle[0]->text(), u"0.035 "_s);
    QCOMPARE(window->txtNewNozzle[0]->text(), u"0.035 "_s);
    QCOMPARE(window->txtTypeArea->text(), u"0.0009621"_s);
    QVERIFY(tuneUp.type(u"txtNewNozzle(1)"_s, u"0.035"_s));
    QCOMPARE(window->Nozzles().NewNozzles.size(TuneUp::kHead, 2), u"0.035"_s);
    QCOMPARE(window->Nozzles().OldNozzles.size(TuneUp::kHead, 2), u" "_s);
    QCOMPARE(texts(window, {u"txtNewTypeArea"_s, u"txtNewFIArea"_s, u"txtNewDiameter"_s}),
             QStringList({u"0.0019242"_s, u"0.0119773"_s, u"0.123"_s}));
    QCOMPARE(window->txtFIArea->text(), u"0.0110152"_s);
    QCOMPARE(window->txtFINewPill->text(), u"0.104"_s);

    // Back to the hat group: its sizes as they were, the total kept.
    QVERIFY(tuneUp.choose(u"cboNozzle"_s, u"Hat Nozzles"_s));
    QCOMPARE(window->txtNewNozzle[1]->text(), u"0.040 "_s);
    QCOMPARE(window->txtNewFIArea->text(), u"0.0119773"_s);
}

QTEST_MAIN(TestFrmTuneUp)
#include "tst_frmtuneup.moc"
