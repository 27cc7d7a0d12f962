#include "calc/NumberText.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TuneUpWindowKit.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/tuneup/frmTuneUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

const QString kCarMissing = u"Fatal error saving setup; can't find car.  Contact Velmark."_s;
const QString kSaveFailed = u"Fatal error saving tune-up.  Contact Velmark."_s;
const QString kRunMissing = u"Unable to find this run"_s;

// The base columns of a row as stored, "NULL" for Null.
QStringList BaseColumns(const Record& row)
{
    QStringList values;
    for (const QString& column : {u"sBaseADR"_s, u"sBaseJet"_s, u"sBaseJetDiameter"_s,
                                  u"sBaseBypassPill"_s, u"sBaseBoost"_s, u"sNozzleArea"_s})
        values << (row.isNull(column) ? u"NULL"_s : row.text(column));
    return values;
}

} // namespace

class TestFrmTuneUpSave : public TuneUpWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void saveToCarWritesEveryFrameAndReloads();
    void saveToCarReachesTheShownCarOnly();
    void saveToCarFailures_data();
    void saveToCarFailures();
    void saveToRunWithWhatIf();
    void saveToRunWithoutARun_data();
    void saveToRunWithoutARun();
    void basicEditionStaysManual();

private:
    frmTuneUp* openAsRunWindow(qint64 runId);
};

void TestFrmTuneUpSave::init()
{
    QVERIFY(mainShow());
}

void TestFrmTuneUpSave::cleanup()
{
    kitCleanup();
}

frmTuneUp* TestFrmTuneUpSave::openAsRunWindow(qint64 runId)
{
    frmTuneUp* window = frmTuneUp::Instance();
    window->PreShow(1, runId);
    WindowBringUp(window);
    return Activate(window) ? window : nullptr;
}

// Typed by hand in every frame, saved with "Precision Jet" and "Methanol":
// all of it reaches the car, trimmed, and becomes the old tune-up.
void TestFrmTuneUpSave::saveToCarWritesEveryFrameAndReloads()
{
    carSet(7, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.click(u"chkHolleyManual"_s));
    QVERIFY(tuneUp.type(u"txtNewJet"_s, u" 78 "_s));
    QVERIFY(tuneUp.click(u"ssoptFuelInjection"_s));
    QVERIFY(tuneUp.type(u"txtFINewPill"_s, u"Bob's"_s));
    QVERIFY(tuneUp.type(u"txtFINewBoost"_s, QString()));
    QTest::keyClick(window->txtFINewBoost, Qt::Key_Backspace);
    QCOMPARE(window->txtFINewBoost->text(), QString());
    // Sizes in groups that will not be shown when the save comes.
    QVERIFY(tuneUp.choose(u"cboNozzle"_s, u"Blower Nozzles"_s));
    QVERIFY(tuneUp.type(u"txtNewNozzle(0)"_s, u"0.030"_s));
    QVERIFY(tuneUp.choose(u"cboNozzle"_s, u"Manifold Nozzles"_s));
    QVERIFY(tuneUp.type(u"txtNewNozzle(7)"_s, u"0.050 "_s));
    QVERIFY(tuneUp.click(u"ssoptCarbPrecisionJet"_s));
    QVERIFY(tuneUp.type(u"txtPreNewJet"_s, u"0.049"_s));
    QVERIFY(tuneUp.click(u"ssoptMethanol"_s));
    QVERIFY(window->ManualSetup());
    QVERIFY(tuneUp.type(u"txtPreTuneAdjust"_s, u"3"_s));

    QVERIFY(tuneUp.click(u"cmdSaveAll"_s));
    QVERIFY(tuneUp.boxes().texts().isEmpty());
    const std::optional<Record> car = CarRead(gDb, 7);
    QCOMPARE(car->text(u"sCarCarb_typ"_s), u"PRECCARB"_s);
    QCOMPARE(car->text(u"sCarFuel_typ"_s), u"METHANOL"_s);
    // Every frame's new values, the area the sizes give; the empty boost is
    // the empty text.
    QCOMPARE(BaseColumns(*car), QStringList({u"100"_s, u"78"_s, u"0.049"_s, u"Bob's"_s, u""_s,
                                             window->txtNewFIArea->text().trimmed()}));
    QVERIFY(!car->text(u"sNozzleArea"_s).isEmpty());
    QCOMPARE(car->text(u"sBlowerNozzle1_val"_s), u"0.030"_s);
    QCOMPARE(car->text(u"sManifoldNozzle8_val"_s), u"0.050"_s);
    QCOMPARE(car->text(u"sHatNozzle4_val"_s), u"0.040"_s);
    QVERIFY(!car->isNull(u"sHeadNozzle1_val"_s));
    QCOMPARE(car->text(u"sHeadNozzle1_val"_s), QString());
    QCOMPARE(car->text(u"sCar_nm"_s), u"Dragster"_s);

    // The saved tune-up is the old one now; automatic again, recomputed.
    QCOMPARE(window->txtBaseJet->text(), u"78"_s);
    QCOMPARE(window->txtPreBaseJet->text(), u"0.049"_s);
    QCOMPARE(window->txtFIBasePill->text(), u"Bob's"_s);
    QVERIFY(!window->ManualSetup());
    for (QCheckBox* check : {window->chkHolleyManual, window->chkPreManual, window->chkFIManual})
        QVERIFY2(!check->isChecked(), qPrintable(check->objectName()));
    for (QLineEdit* adjust :
         {window->txtTuneAdjust, window->txtPreTuneAdjust, window->txtFITuneAdjust})
        QCOMPARE(adjust->text(), u"0"_s);
    QVERIFY(window->txtPreNewJet->isReadOnly());
    QCOMPARE(NumberStrict(window->txtPreNewJet->text()), std::optional<double>(0.049));
    QVERIFY(window->ssoptCarbPrecisionJet->isChecked());

    // The next opening of the car shows it as saved.
    window->close();
    frmTuneUp* again = openPerCar(u"Dragster"_s, 7);
    QVERIFY(again);
    QVERIFY(again->ssoptCarbPrecisionJet->isChecked());
    QVERIFY(again->ssoptMethanol->isChecked());
    QCOMPARE(again->txtPreBaseJet->text(), u"0.049"_s);
}

// Opened on a run of car 8 while the hidden car box names car 7: the save
// goes to the car whose tune-up the window shows.
void TestFrmTuneUpSave::saveToCarReachesTheShownCarOnly()
{
    carSet(7, FullTuneUp());
    carSet(8, FullTuneUp());
    QVariantMap runTuneUp = FullTuneUp();
    runTuneUp.insert(u"sBaseJet"_s, u"74"_s);
    const qint64 run = m_db->addRun(8, 1, runTuneUp);
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Dragster"_s));
    frmTuneUp* window = openAsRunWindow(run);
    QVERIFY(window);
    window->txtCarId->setText(u"7"_s);
    const std::optional<Record> before = CarRead(gDb, 7);

    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.click(u"ssoptNitro"_s));
    QVERIFY(tuneUp.type(u"txtTuneAdjust"_s, u"5"_s));
    const QString newJet = window->txtNewJet->text().trimmed();
    QVERIFY(!newJet.isEmpty());
    QVERIFY(newJet != u"74");
    QVERIFY(tuneUp.click(u"cmdSaveAll"_s));
    QVERIFY(tuneUp.boxes().texts().isEmpty());
    QCOMPARE(CarRead(gDb, 8)->text(u"sBaseJet"_s), newJet);
    QCOMPARE(CarRead(gDb, 8)->text(u"sCarFuel_typ"_s), u"NITRO"_s);
    QCOMPARE(BaseColumns(*CarRead(gDb, 7)), BaseColumns(*before));
    QCOMPARE(CarRead(gDb, 7)->text(u"sCarFuel_typ"_s), before->text(u"sCarFuel_typ"_s));
    // The run keeps its own tune-up, and still shows as the old one.
    QCOMPARE(RunRead(gDb, run)->text(u"sBaseJet"_s), u"74"_s);
    QCOMPARE(window->txtBaseJet->text(), u"74"_s);
}

void TestFrmTuneUpSave::saveToCarFailures_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("car gone") << u"car gone"_s << kCarMissing;
    QTest::newRow("statement refused") << u"refused"_s << kSaveFailed;
}

// A save that cannot be done says so, changes no row and leaves the window
// as the user had it.
void TestFrmTuneUpSave::saveToCarFailures()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    carSet(7, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtTuneAdjust"_s, u"3"_s));
    const QString newJet = window->txtNewJet->text();
    if (how == u"car gone") {
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id = 7"_s);
    } else {
        // The database refuses the last column of the update.
        gDb.exec(u"CREATE TRIGGER refuse AFTER UPDATE OF sHeadNozzle8_val ON tblCars "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(tuneUp.click(u"cmdSaveAll"_s));
    // The window's own words, and for a refused statement why.
    QCOMPARE(tuneUp.boxes().texts().size(), 1);
    QVERIFY(tuneUp.boxes().texts().front().startsWith(message));
    QCOMPARE(tuneUp.boxes().texts().front().contains(u"Nothing was saved: "_s),
             how == u"refused"_s);
    QCOMPARE(tuneUp.boxes().shown().front().buttons, MsgButtons::Ok);
    QVERIFY(!tuneUp.boxes().shown().front().title);
    QCOMPARE(TestSupport::Dump(gDb), before);
    QCOMPARE(gDb.transactionDepth(), 0);
    QCOMPARE(window->txtTuneAdjust->text(), u"3"_s);
    QCOMPARE(window->txtNewJet->text(), newJet);
    QVERIFY(window->isVisible());
}

// "What if?" saved to the grid's run: the run changes, the old boxes keep
// what the user typed, and the car is left alone.
void TestFrmTuneUpSave::saveToRunWithWhatIf()
{
    carSet(7, FullTuneUp());
    const qint64 run = m_db->addRun(7, 1, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Dragster"_s, 7);
    QVERIFY(window);
    QCOMPARE(m_main->ssdbgMain->rowCount(), 1);
    const QString carBefore = BaseColumns(*CarRead(gDb, 7)).join(u'|');
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.choose(u"cboOldTuneUp(0)"_s, u"What if?"_s));
    QVERIFY(tuneUp.type(u"txtBaseJet"_s, u"70"_s));
    QVERIFY(tuneUp.type(u"txtNewADR"_s, u"95"_s));
    QVERIFY(tuneUp.type(u"txtTuneAdjust"_s, u"2"_s));
    const QString newJet = window->txtNewJet->text();
    QVERIFY(!newJet.isEmpty());

    QVERIFY(tuneUp.click(u"cmdSaveToRun"_s));
    QVERIFY(tuneUp.boxes().texts().isEmpty());
    const std::optional<Record> saved = RunRead(gDb, run);
    QCOMPARE(saved->text(u"sBaseADR"_s), u"95"_s);
    QCOMPARE(saved->text(u"sBaseJet"_s), newJet.trimmed());
    QCOMPARE(saved->text(u"sHatNozzle1_val"_s), u"0.040"_s);
    QCOMPARE(BaseColumns(*CarRead(gDb, 7)).join(u'|'), carBefore);
    QCOMPARE(window->txtBaseJet->text(), u"70"_s);
    QVERIFY(!window->txtBaseJet->isReadOnly());
    QCOMPARE(window->txtNewADR->text(), u"95"_s);
    QCOMPARE(window->txtTuneAdjust->text(), u"0"_s);
}

void TestFrmTuneUpSave::saveToRunWithoutARun_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no key column") << u"no key column"_s;
    QTest::newRow("empty grid") << u"empty grid"_s;
    QTest::newRow("run deleted") << u"run deleted"_s;
}

// Nothing to save into: the message, no row changed, the window as it was.
void TestFrmTuneUpSave::saveToRunWithoutARun()
{
    QFETCH(QString, how);
    carSet(8, FullTuneUp());
    if (how != u"empty grid")
        m_db->addRun(8, 1, FullTuneUp());
    frmTuneUp* window = openPerCar(u"Altered"_s, 8);
    QVERIFY(window);
    QCOMPARE(m_main->ssdbgMain->rowCount(), how == u"empty grid" ? 0 : 1);
    if (how == u"no key column") {
        GridColumn date;
        date.name = u"dtRun_dt"_s;
        m_main->ssdbgMain->setColumns({date});
        m_main->ssdbgMain->addRow(u"1"_s);
        m_main->ssdbgMain->setCurrentRow(0);
    } else if (how == u"run deleted") {
        gDb.exec(u"DELETE FROM tblRuns"_s);
    }
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtTuneAdjust"_s, u"3"_s));
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(tuneUp.click(u"cmdSaveToRun"_s));
    QCOMPARE(tuneUp.boxes().texts(), QStringList{kRunMissing});
    QCOMPARE(TestSupport::Dump(gDb), before);
    QCOMPARE(window->txtTuneAdjust->text(), u"3"_s);
    QVERIFY(window->isVisible());
}

// The basic edition saves what was typed and stays in manual setup: nothing
// is recomputed over the user's values.
void TestFrmTuneUpSave::basicEditionStaysManual()
{
    m_ui.reset();
    m_main.reset();
    SetProEdition(false);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    carSet(7, FullTuneUp());
    const qint64 run = m_db->addRun(7, 1, FullTuneUp());
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Dragster"_s));
    frmTuneUp* window = openAsRunWindow(run);
    QVERIFY(window);
    QVERIFY(window->ManualSetup());
    WindowDriver tuneUp(window);
    QVERIFY(tuneUp.type(u"txtNewADR"_s, u"90"_s));
    QVERIFY(tuneUp.type(u"txtNewJet"_s, u"75"_s));
    QVERIFY(tuneUp.click(u"cmdSaveToRun"_s));
    QVERIFY(tuneUp.boxes().texts().isEmpty());
    QCOMPARE(RunRead(gDb, run)->text(u"sBaseJet"_s), u"75"_s);
    QCOMPARE(RunRead(gDb, run)->text(u"sBaseADR"_s), u"90"_s);
    // "selected RUN": the saved run is the old tune-up; the typed values stay.
    QCOMPARE(window->txtBaseJet->text(), u"75"_s);
    QCOMPARE(window->txtBaseADR->text(), u"90"_s);
    QVERIFY(window->ManualSetup());
    QCOMPARE(window->txtNewJet->text(), u"75"_s);
    QVERIFY(!window->txtNewJet->isReadOnly());
}

QTEST_MAIN(TestFrmTuneUpSave)
#include "tst_frmtuneupsave.moc"
