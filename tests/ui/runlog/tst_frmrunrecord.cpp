/*
 * Drives the run window through Qt Test and checks what its boxes show, what it marks as edited
 * and what reaches tblRuns. Each data row starts in init, which stores three runs and shows the
 * main window; a test then opens a stored run or a new one, edits it by control name and compares
 * the boxes, the scripted message boxes and the database. Stored values are changed through gDb
 * before a run is opened, and m_first names the run most of those tests change. The tables of
 * expected texts tell a blank " " from an empty text, so the trailing blanks in them matter.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTime>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a control shows: a box's text, a combo's text, "on" or "off".
QString Shown(QWidget* control)
{
    // displayText keeps the blanks of an input mask, so an empty date reads "__/__/____"; text()
    // would strip them and the mask rows could not match.
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->displayText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
        return notes->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? u"on"_s : u"off"_s;
    // No row expects a question mark, so a control of some other kind fails the comparison instead
    // of passing unnoticed.
    return u"?"_s;
}

} // namespace

class TestFrmRunRecord : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    // Qt Test calls init and cleanup around every data row, not just around every test function,
    // so the runs are added and m_first is set afresh for each row.
    void init();
    void cleanup();

    void load_data();
    void load();
    void loadWritesNothingAndMarksNothing();
    void newRunDefaults_data();
    void newRunDefaults();
    void newRunContext_data();
    void newRunContext();
    void validation_data();
    void validation();
    void runNumberProposal_data();
    void runNumberProposal();
    void runNumberTypedAtTheSave_data();
    void runNumberTypedAtTheSave();
    void intervals_data();
    void intervals();
    void whichBoxesEachFieldDrives_data();
    void whichBoxesEachFieldDrives();
    void timeSlipEntry();

private:
    // The run's row after a reload of the grid, opened.
    frmRun* openRun(qint64 runId);
    // "name=text" edits: combos take an index, masked and empty boxes their
    // text as it stands, other boxes are typed into.
    bool edit(frmRun* run, const QStringList& edits);

    // Key of run number 1, taken from addRun in init. Tests use it to change the row in SQL and to
    // open that same run.
    qint64 m_first = 0;
};

void TestFrmRunRecord::init()
{
    // Must come first: the lines after it use m_db and the main window.
    kitInit();
    // Car 7 at event 1: runs 1, 2 and 5.
    m_first = m_db->addRun(7, 1, {{u"lRun_num"_s, 1}, {u"dtRun_dt"_s, u"2026-05-02"_s}});
    // The numbers leave a gap on purpose of the expected values: three runs with 5 as the highest
    // make the next number 6, while counting the rows would give 4.
    m_db->addRun(7, 1, {{u"lRun_num"_s, 2}, {u"dtRun_dt"_s, u"2026-05-03"_s}});
    m_db->addRun(7, 1, {{u"lRun_num"_s, 5}, {u"dtRun_dt"_s, u"2026-05-04"_s}});
    // The window is shown after the runs are stored. A failure here makes Qt Test skip the test
    // function for this row.
    QVERIFY(mainShow());
}

void TestFrmRunRecord::cleanup()
{
    kitCleanup();
}

frmRun* TestFrmRunRecord::openRun(qint64 runId)
{
    // Tests change tblRuns directly, behind the main window's back, so its grid is loaded again
    // before the run is looked up. The call below needs the base class name in front, since this
    // method hides the base one and would otherwise call itself.
    m_main->Form_Load_Stuff();
    return RunWindowTest::openRun(runId);
}

// Applies the edits in the order given, which matters because leaving one field can change it or
// others. Returns false at the first control that is not found or cannot be typed into; edits made
// before that stay in the window.
bool TestFrmRunRecord::edit(frmRun* run, const QStringList& edits)
{
    for (const QString& edit : edits) {
        const QString name = edit.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so the text may hold further ones.
        // "txtRunNumber=" gives an empty text, which empties the box.
        const QString text = edit.section(u'=', 1);
        QWidget* control = run->findChild<QWidget*>(name);
        if (!control)
            return false;
        // The text is read as an index: "cboCars=-1" clears the choice. Text that is not a number
        // becomes 0 and would pick the first entry, so rows must give a number.
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(text.toInt());
        } else if (auto* box = qobject_cast<QLineEdit*>(control);
                   box && (text.isEmpty() || !box->inputMask().isEmpty())) {
            // setText puts the whole text in at once without key events, which lets a half filled
            // mask such as "05/__/2007" be set as written. It does not move the focus either, so a
            // box that had the focus keeps it.
            box->setText(text);
        } else if (!m_run->type(name, text)) {
            return false;
        }
    }
    return true;
}

// ---- A stored run ----------------------------------------------------------------------

void TestFrmRunRecord::load_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    // Each row stores one or more columns and looks at one control, so a failing row names the
    // exact format that broke.
    const auto row = [](const char* name, const QVariantMap& stored, const QString& control,
                        const QString& shown) {
        QTest::newRow(name) << stored << control << shown;
    };
    row("60 ft with its blank", {{u"i60Foot_et"_s, 1.25}}, u"txt60Foot_et"_s, u"1.25 "_s);
    row("1/4 mile unpadded", {{u"i14Mile_et"_s, 10}}, u"txt14Mile_et"_s, u"10 "_s);
    row("run number plain", {{u"lRun_num"_s, 1}}, u"txtRunNumber"_s, u"1"_s);
    // A fraction in the number column is shown as it is, not rounded; the save is where whole
    // numbers are demanded.
    row("run number of an older build", {{u"lRun_num"_s, 6.5}}, u"txtRunNumber"_s, u"6.5"_s);
    row("vehicle reaction time plain", {{u"iVehicleReactionTime_val"_s, 0.0123}}, u"txtVRT"_s,
        u"0.0123"_s);
    row("exhaust temperature plain", {{u"iExhaustTemp_val"_s, 1350}}, u"txtExhaustTemp"_s,
        u"1350"_s);
    // Computed weather values are rounded for display: 0.98761 shows four decimals as 0.9876, and
    // below 55.27 shows one as 55.3.
    row("correction factor", {{u"iCorrFactor_val"_s, 0.98761}}, u"txtCorrFactor"_s, u"0.9876"_s);
    row("wet bulb", {{u"iWetBulbTemp_val"_s, 55.27}}, u"txtWetBulbTemp"_s, u"55.3"_s);
    row("points grouped", {{u"lPoints_val"_s, 12345}}, u"txtPoints"_s, u"12,345"_s);
    // Rounding and grouping together: 1072.4 loses its fraction and gains a comma, giving 1,072.
    row("density altitude whole feet", {{u"iDensityAlt_val"_s, 1072.4}}, u"txtDensityAlt"_s,
        u"1,072"_s);
    row("air density", {{u"iAirDensity_val"_s, 101.456}}, u"txtAirDensity"_s, u"101.46"_s);
    row("vapour pressure", {{u"iVaporPressure_val"_s, 0.5}}, u"txtVaporPressure"_s, u"0.500"_s);
    row("dew point", {{u"iDewPoint_val"_s, 48.6}}, u"txtDewPoint"_s, u"49"_s);
    row("dry barometer with its blank", {{u"iDryBarometer_val"_s, 29.1}}, u"txtDryBarometer"_s,
        u"29.1 "_s);
    row("temperature with its blank", {{u"iTemp_val"_s, 72}}, u"txtTemp"_s, u"72 "_s);
    // Null does not look the same everywhere: the temperature shows a single blank, while the
    // points in the next row show an empty text.
    row("null temperature", {{u"iTemp_val"_s, QVariant()}}, u"txtTemp"_s, u" "_s);
    row("null points", {{u"lPoints_val"_s, QVariant()}}, u"txtPoints"_s, QString());
    row("null log file", {{u"sLogFile_nm"_s, QVariant()}}, u"txtLogFile"_s, u" "_s);
    // Control indexes count from 0 and the columns from 1, so sJet8_val belongs to txtJet(7), and
    // sThrottleStop4_val below to txtThrottleStop(3).
    row("setup text", {{u"sJet8_val"_s, u"72"_s}}, u"txtJet(7)"_s, u"72 "_s);
    row("throttle stop", {{u"sThrottleStop4_val"_s, u"1.5"_s}}, u"txtThrottleStop(3)"_s, u"1.5 "_s);
    row("custom field", {{u"Custom6"_s, u"soft"_s}}, u"txtCustom6"_s, u"soft "_s);
    row("date", {{u"dtRun_dt"_s, u"2026-05-02"_s}}, u"mebRun_dt"_s, u"05/02/2026"_s);
    row("no date", {{u"dtRun_dt"_s, QVariant()}}, u"mebRun_dt"_s, u"__/__/____"_s);
    // Stored on the 24 hour clock and shown on the 12 hour one: 21:05 becomes 09:05 PM, with the
    // leading zero the mask needs.
    row("afternoon", {{u"dtRun_tm"_s, u"21:05:00"_s}}, u"mebRun_tm"_s, u"09:05 PM"_s);
    row("no time", {{u"dtRun_tm"_s, QVariant()}}, u"mebRun_tm"_s, u"__:__ __"_s);
    // True is stored as -1 in this column, and 0 is off.
    row("full run", {{u"bFullRun_fl"_s, -1}}, u"SSChkFullRun_fl"_s, u"on"_s);
    row("not a full run", {{u"bFullRun_fl"_s, 0}}, u"SSChkFullRun_fl"_s, u"off"_s);
    // Each lane is checked against both buttons. L turns on the left one, R the right one, and a
    // stored X must leave both off rather than fall back to a side.
    for (const char* lane : {"R", "L", "X"}) {
        const QVariantMap stored{{u"sLane_nm"_s, QString::fromLatin1(lane)}};
        const bool left = qstrcmp(lane, "L") == 0;
        const bool right = qstrcmp(lane, "R") == 0;
        QTest::addRow("lane %s, left", lane)
            << stored << u"ssoptLeft"_s << (left ? u"on"_s : u"off"_s);
        QTest::addRow("lane %s, right", lane)
            << stored << u"ssoptRight"_s << (right ? u"on"_s : u"off"_s);
    }
    // Null and empty notes both show the prompt text, while real notes show themselves with a
    // blank added.
    row("null notes", {{u"sRunNotes_tx"_s, QVariant()}}, u"rtbRunNotes_tx"_s,
        u"<Type notes here>"_s);
    row("empty notes", {{u"sRunNotes_tx"_s, u""_s}}, u"rtbRunNotes_tx"_s, u"<Type notes here>"_s);
    row("notes", {{u"sRunNotes_tx"_s, u"abc"_s}}, u"rtbRunNotes_tx"_s, u"abc "_s);
    row("car by key", {{u"lCar_id"_s, 7}}, u"cboCars"_s, u"Dragster"_s);
    // Key 0 is an entry of its own, "<None>". A key with no entry, such as 999 in the next row,
    // leaves the combo without a text, so the two cases stay apart.
    row("opponent 0", {{u"lOpponent_id"_s, 0}}, u"cboOpponents"_s, u"<None>"_s);
    row("deleted opponent", {{u"lOpponent_id"_s, 999}}, u"cboOpponents"_s, QString());
    row("no run type", {{u"lRunType_id"_s, QVariant()}}, u"cboRunTypes"_s, QString());
    row("deleted run type", {{u"lRunType_id"_s, 999}}, u"cboRunTypes"_s, QString());
    // The interval comes from the two marks, 3.456 - 1.234 = 2.222; the stored 9.9 differs from it
    // so that showing the column would fail.
    row("interval from the time slip",
        {{u"i60Foot_et"_s, 1.234}, {u"i330Foot_et"_s, 3.456}, {u"i60to330Foot_et"_s, 9.9}},
        u"txt60to330foot_et"_s, u"2.222 "_s);
    // 0 - 1.2 is below zero, so the box holds a blank, neither the negative value nor the stored
    // 1.5.
    row("negative interval",
        {{u"i60Foot_et"_s, 1.2}, {u"i330Foot_et"_s, 0}, {u"i60to330Foot_et"_s, 1.5}},
        u"txt60to330foot_et"_s, u" "_s);
    // With no 1000 foot mark there is nothing to subtract, and the stored 2.5 must not stand in
    // for the missing result.
    row("stored interval never shown",
        {{u"i1000Foot_et"_s, QVariant()}, {u"i1000to1320Foot_et"_s, 2.5}},
        u"txt1000to1320foot_et"_s, u" "_s);
}

void TestFrmRunRecord::load()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    // A column name cannot be bound as a parameter, so it is joined into the statement; the value
    // and the key are bound, and an invalid QVariant stands for null. The rows must therefore use
    // real column names of tblRuns.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        gDb.exec(u"UPDATE tblRuns SET "_s + it.key() + u" = ? WHERE lRun_id = ?"_s,
                 {it.value(), m_first});
    // Created before the run is opened, so that a message raised while loading is caught and fails
    // the test.
    MsgScript boxes;
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QVERIFY(boxes.texts().isEmpty());
    QWidget* field = run->findChild<QWidget*>(control);
    QVERIFY(field);
    QCOMPARE(Shown(field), shown);
    // Filling the boxes changes their texts, which must not count as an edit by the user. Both
    // flags have to be down once the run is open.
    QVERIFY(!run->DataChanged());
    QVERIFY(!run->ShowMode());
}

void TestFrmRunRecord::loadWritesNothingAndMarksNothing()
{
    // These values are ones the window shows differently from how they are stored: 7 against a
    // computed 2.2, a null shown as a prompt, 0.98761 cut to four decimals, a lane with no button.
    // If loading or closing wrote the shown values back, the dumps would differ.
    gDb.exec(u"UPDATE tblRuns SET i60Foot_et = 1.2, i330Foot_et = 3.4, i60to330Foot_et = 7, "
             "iTemp_val = 72, lPoints_val = 1234, sLane_nm = 'X', sRunNotes_tx = NULL, "
             "iCorrFactor_val = 0.98761 WHERE lRun_id = ?"_s,
             {m_first});
    // Taken after the update and before the window opens, so the comparison at the end covers
    // loading, showing and closing.
    const QString before = TestSupport::Dump(gDb);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QCOMPARE(run->txt60to330foot_et->text(), u"2.2 "_s);
    QVERIFY(!run->DataChanged());
    QVERIFY(!run->Tool(u"ID_Save"_s)->isEnabled());
    MsgScript boxes;
    QVERIFY(m_run->trigger(u"ID_Close"_s));
    // An unedited run closes without asking whether to save.
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

// ---- A new run -------------------------------------------------------------------------

void TestFrmRunRecord::newRunDefaults_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    const auto row = [](const QString& control, const QString& shown) {
        // The control's name serves as the row's name too, so each control may appear once in the
        // table and a failure points straight at it.
        QTest::newRow(qPrintable(control)) << control << shown;
    };
    row(u"cboEvents"_s, u"Spring Nationals"_s);
    row(u"cboCars"_s, u"Dragster"_s);
    // One above the highest number among the stored runs, 5 + 1, for the event and car set up in
    // init.
    row(u"txtRunNumber"_s, u"6"_s);
    row(u"mebRun_dt"_s, DateToMaskText(QDate::currentDate()));
    row(u"cboOpponents"_s, u"<None>"_s);
    row(u"SSChkFullRun_fl"_s, u"on"_s);
    // A new run shows a bare "0" in these boxes, without the trailing blank that a loaded number
    // gets. The log file below is the other way round and holds a single blank.
    for (const QString& zero : {u"txtPoints"_s,
                                u"txtVRT"_s,
                                u"txtExhaustTemp"_s,
                                u"txtTemp"_s,
                                u"txtHumidity"_s,
                                u"txtBarometricPressure"_s,
                                u"txtPressureAltitude"_s,
                                u"txtCorrFactor"_s,
                                u"txtDensityAlt"_s,
                                u"txtAirDensity"_s,
                                u"txtVaporPressure"_s,
                                u"txtDewPoint"_s,
                                u"txtDryBarometer"_s,
                                u"txtWetBulbTemp"_s,
                                u"txtDialIn"_s,
                                u"txtReactionTime"_s,
                                u"txt60Foot_et"_s,
                                u"txt14Mile_mph"_s,
                                u"txtMarginOfVictory_ft"_s,
                                u"txtTirePressure"_s,
                                u"txtLaunchRPM"_s,
                                u"txtShiftRPM"_s,
                                u"txtDelayBox"_s,
                                u"txtThrottleStop(0)"_s,
                                u"txtThrottleStop(3)"_s})
        row(zero, u"0"_s);
    row(u"txtLogFile"_s, u" "_s);
    // The interval boxes start empty, not at 0, because nothing has been computed yet; the setup
    // and custom texts are empty as well.
    for (const QString& empty :
         {u"txt60to330foot_et"_s, u"txt330to660foot_et"_s, u"txt660to1000foot_et"_s,
          u"txt1000to1320foot_et"_s, u"txtJet(0)"_s, u"txtJet(7)"_s, u"txtTrans(4)"_s,
          u"txtSquirters(3)"_s, u"txtPowerValves(3)"_s, u"txtNitro"_s, u"txtEngine_desc"_s,
          u"txtSBLocations"_s, u"txtCustom1"_s, u"txtCustom6"_s})
        row(empty, QString());
    row(u"ssoptLeft"_s, u"on"_s);
    row(u"ssoptRight"_s, u"off"_s);
    row(u"rtbRunNotes_tx"_s, u"<Type notes here>"_s);
}

// Opens and edits a stored run first, discards it and then asks for a new one, so that texts left
// over from the earlier run would show up in the boxes.
void TestFrmRunRecord::newRunDefaults()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    // Whatever a run shown before held is gone in the new one.
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // 80 is typed into a box that must be empty in a new run, and the typing marks the run as
    // edited, which is why closing it asks a question.
    QVERIFY(m_run->type(u"txtJet(7)"_s, u"80"_s));
    // The stored row gets values that differ from the defaults as well, such as 1.2 where a new
    // run shows 0, so a new run filled from an existing row would be noticed.
    gDb.exec(u"UPDATE tblRuns SET sJet1_val = '72', i60Foot_et = 1.2, i330Foot_et = 3, "
             "sRunNotes_tx = 'x', Custom1 = 'y' WHERE lRun_id = ?"_s,
             {m_first});
    {
        MsgScript boxes;
        // The answer is set before the close is triggered because the question comes up during
        // that call. No drops the edit, so 80 does not reach the row.
        boxes.answer(MsgResult::No);
        QVERIFY(m_run->trigger(u"ID_Close"_s));
    }
    QVERIFY(m_ui->choose(u"ID_EventList"_s, u"Spring Nationals"_s));
    run = open(u"ID_NewRun"_s);
    QVERIFY(run);
    // RecordAdd tells a new run from a stored one; without this check a reopened old run could
    // pass for some of the controls.
    QVERIFY(run->RecordAdd());
    QWidget* field = run->findChild<QWidget*>(control);
    QVERIFY(field);
    QCOMPARE(Shown(field), shown);
    QVERIFY(!run->DataChanged());
}

void TestFrmRunRecord::newRunContext_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("shown");
    // Whether the event is fixed by the main window's choice. Under all events nothing is chosen,
    // the combo stays free and the number starts at 1.
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("number");
    QTest::newRow("an event") << u"Spring Nationals"_s << u"Spring Nationals"_s << true << u"6"_s;
    QTest::newRow("an event without runs")
        << u"Fall Classic"_s << u"Fall Classic"_s << true << u"1"_s;
    QTest::newRow("all events") << u"<All Events>"_s << QString() << false << u"1"_s;
}

void TestFrmRunRecord::newRunContext()
{
    QFETCH(QString, event);
    QFETCH(QString, shown);
    QFETCH(bool, locked);
    QFETCH(QString, number);
    // The box shows minutes, and the minute may turn while the window opens. The time is therefore
    // taken before and after, and either text is accepted.
    const QTime before = QTime::currentTime();
    frmRun* run = openNew(event);
    QVERIFY(run);
    QCOMPARE(run->cboEvents->currentText(), shown);
    // An event is chosen exactly when it is locked, so the same column serves for both checks.
    QCOMPARE(run->cboEvents->currentIndex() >= 0, locked);
    QCOMPARE(run->EventLocked(), locked);
    QCOMPARE(run->txtRunNumber->text(), number);
    const QString time = run->mebRun_tm->displayText();
    QVERIFY2(time == TimeToMaskText(before) || time == TimeToMaskText(QTime::currentTime()),
             qPrintable(time));
    // A new run inside the window starts the same way.
    run->atbToolBar_ToolClick(u"ID_New"_s);
    // Nothing was saved in between, so the second new run gets the same number and not the one
    // after it.
    QCOMPARE(run->txtRunNumber->text(), number);
    QCOMPARE(run->EventLocked(), locked);
    // A locked event takes no other entry from the keys.
    const int index = run->cboEvents->currentIndex();
    // The combo needs the focus for the key presses to reach it.
    run->cboEvents->setFocus();
    QTest::keyClick(run->cboEvents, Qt::Key_Down);
    QTest::keyClick(run->cboEvents, Qt::Key_Down);
    // Works in both directions: a locked combo must keep its index, and a free one must leave it,
    // so the test also shows that the keys have an effect.
    QCOMPARE(run->cboEvents->currentIndex() == index, locked);
    // Choosing an event in the window by keys does not lock it; the lock comes from how the run
    // was opened.
    QCOMPARE(run->EventLocked(), locked);
}

// ---- The checks before a save ------------------------------------------------------------

void TestFrmRunRecord::validation_data()
{
    QTest::addColumn<QString>("event"); // the main window's event
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message"); // empty: the checks pass
    QTest::addColumn<QString>("focus");

    const QString spring = u"Spring Nationals"_s;
    // Both helpers use the event that has runs, so the event is chosen and the number proposed,
    // and an edit alone decides the outcome. Rows under another event are written out in full.
    const auto pass = [&](const char* name, const QStringList& edits) {
        QTest::newRow(name) << spring << edits << QString() << QString();
    };
    const auto fail = [&](const char* name, const QStringList& edits, const QString& message,
                          const QString& focus) {
        QTest::newRow(name) << spring << edits << message << focus;
    };
    pass("the defaults", {});
    fail("run number empty", {u"txtRunNumber="_s}, u"Run Number Must Be Entered"_s,
         u"txtRunNumber"_s);
    // Without an event, leaving the number puts no number in its place.
    QTest::newRow("run number -3") << u"<All Events>"_s << QStringList{u"txtRunNumber=-3"_s}
                                   << u"Run Number Must Be Entered"_s << u"txtRunNumber"_s;
    QTest::newRow("run number 0") << u"<All Events>"_s << QStringList{u"txtRunNumber=0"_s}
                                  << u"Run Number Must Be Entered"_s << u"txtRunNumber"_s;
    // Number 2 exists already for this car and event, and the checks let it through: run numbers
    // need not be unique.
    pass("run number taken", {u"txtRunNumber=2"_s});
    // The number is 1 by default here, so the run number check passes and the missing event is the
    // first thing to fail.
    QTest::newRow("no event") << u"<All Events>"_s << QStringList() << u"Event Must Be Selected"_s
                              << u"cboEvents"_s;
    fail("no car", {u"cboCars=-1"_s}, u"Car Must Be Selected"_s, u"cboCars"_s);
    fail("half a date", {u"mebRun_dt=05/__/2007"_s}, u"Invalid Date, Use MM/DD/YYYY Format"_s,
         u"mebRun_dt"_s);
    // The mask is filled completely, but February has no 30th day, so the check has to look at the
    // date itself. Emptying the mask altogether, as two rows below, is allowed.
    fail("no such date", {u"mebRun_dt=02/30/2007"_s}, u"Invalid Date, Use MM/DD/YYYY Format"_s,
         u"mebRun_dt"_s);
    pass("no date", {u"mebRun_dt="_s});
    fail("no such time", {u"mebRun_tm=13:75 PM"_s}, u"Invalid Time, Use HH:MM am/pm Format"_s,
         u"mebRun_tm"_s);
    fail("half a time", {u"mebRun_tm=10:__ AM"_s}, u"Invalid Time, Use HH:MM am/pm Format"_s,
         u"mebRun_tm"_s);
    pass("no time", {u"mebRun_tm="_s});
    fail("no result", {u"cboRunTypes=-1"_s}, u"Run Type Must Be Selected"_s, u"cboRunTypes"_s);
    fail("no opponent", {u"cboOpponents=-1"_s}, u"Opponent Must Be Selected"_s, u"cboOpponents"_s);
    const QString temp = u"Valid Temperature Range 32-120"_s;
    // The ends belong to the range: 31.9 fails and 32 passes, 120 passes and 120.1 fails. 0 lies
    // outside it but passes, as it must, being the value a new run starts with.
    fail("temperature 31.9", {u"txtTemp=31.9"_s}, temp, u"txtTemp"_s);
    pass("temperature 32", {u"txtTemp=32"_s});
    pass("temperature 120", {u"txtTemp=120"_s});
    fail("temperature 120.1", {u"txtTemp=120.1"_s}, temp, u"txtTemp"_s);
    pass("temperature 0", {u"txtTemp=0"_s});
    const QString humidity = u"Valid Humidity Range 0-100"_s;
    fail("humidity -5", {u"txtHumidity=-5"_s}, humidity, u"txtHumidity"_s);
    pass("humidity 100", {u"txtHumidity=100"_s});
    fail("humidity 100.5", {u"txtHumidity=100.5"_s}, humidity, u"txtHumidity"_s);
    const QString air = u"Valid Air Pressure Range 20-31.5"_s;
    // The upper end is allowed as well, 31.5 passing and 31.51 failing.
    fail("barometer 19.99", {u"txtBarometricPressure=19.99"_s}, air, u"txtBarometricPressure"_s);
    pass("barometer 31.5", {u"txtBarometricPressure=31.5"_s});
    fail("barometer 31.51", {u"txtBarometricPressure=31.51"_s}, air, u"txtBarometricPressure"_s);
    // A weather field left out of range is reset at once: only the field
    // typed last, which the save leaves, reaches the checks as typed.
    fail("the first failure wins", {u"cboOpponents=-1"_s, u"txtTemp=20"_s},
         u"Opponent Must Be Selected"_s, u"cboOpponents"_s);
    // The dial-in is edited first and is no number, yet the temperature is reported: the range
    // checks run ahead of the number checks, whatever the order of the edits.
    fail("a range before a number", {u"txtDialIn=1-2"_s, u"txtTemp=200"_s}, temp, u"txtTemp"_s);
    // Gets the number message and not the range one, so the range check has to let such a text go
    // by.
    fail("temperature 72-", {u"txtTemp=72-"_s}, u"Temp Must Be A Number"_s, u"txtTemp"_s);
    fail("dial-in 1-2", {u"txtDialIn=1-2"_s}, u"Dial In Must Be A Number"_s, u"txtDialIn"_s);
    fail("reaction time 1-2", {u"txtReactionTime=1-2"_s}, u"R/T Must Be A Number"_s,
         u"txtReactionTime"_s);
    fail("margin 29.9.2", {u"txtMarginOfVictory_ft=29.9.2"_s}, u"MoV ft. Must Be A Number"_s,
         u"txtMarginOfVictory_ft"_s);
    // A text such as 1-2 counts as entered but not as a number, so it gets a different message
    // from an empty box, 0 or -3.
    fail("run number 1-2", {u"txtRunNumber=1-2"_s}, u"Run # Must Be A Number"_s, u"txtRunNumber"_s);
    // Forms that must count as numbers: a grouping comma, a point with no digits after it, a point
    // with none before it and, unlike for the run number, an empty box.
    pass("points 1,234", {u"txtPoints=1,234"_s});
    pass("60 ft 12.", {u"txt60Foot_et=12."_s});
    pass("1/4 mph .000", {u"txt14Mile_mph=.000"_s});
    pass("empty numbers", {u"txtDialIn="_s, u"txtPressureAltitude="_s});
}

void TestFrmRunRecord::validation()
{
    QFETCH(QString, event);
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    frmRun* run = openNew(event);
    QVERIFY(run);
    QVERIFY(edit(run, edits));
    // Taken after the edits and before the save, so a refused save can be shown to have written
    // nothing at all, in any table the dump covers.
    const QString before = TestSupport::Dump(gDb);
    const qint64 runs = gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong();
    // Created after the edits, so the list below holds just what the save itself brings up.
    MsgScript boxes;
    run->atbToolBar_ToolClick(u"ID_Save"_s);
    if (message.isEmpty()) {
        // Through the checks: saved without a word.
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!run->RecordAdd());
        // Exactly one row more: the run was inserted once, and no existing row was replaced.
        QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong(), runs + 1);
        return;
    }
    // Comparing the whole list shows that the checks stop at the first failure instead of listing
    // every one.
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().front().title, u"Data Entry Error"_s);
    QVERIFY(boxes.shown().front().icon == MsgIcon::Critical);
    QWidget* field = run->findChild<QWidget*>(focus);
    QVERIFY(field);
    QWidget* focused = QApplication::focusWidget();
    // The focus may sit in a child of the named control, such as the edit box inside a combo, so a
    // descendant counts too. With no focus at all the comparison fails and prints "none".
    QVERIFY2(focused == field || field->isAncestorOf(focused),
             qPrintable(focused ? focused->objectName() : u"none"_s));
    QVERIFY(run->RecordAdd());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

void TestFrmRunRecord::runNumberProposal_data()
{
    QTest::addColumn<QString>("event");     // the main window's, when the window opens
    QTest::addColumn<QString>("mainLater"); // the main window's, at the save
    QTest::addColumn<QString>("window");    // the window's own, chosen at the save
    QTest::addColumn<QString>("proposed");
    QTest::newRow("the run's own event and car")
        << u"Spring Nationals"_s << u"Spring Nationals"_s << QString() << u"6"_s;
    // The main window's event once decided, giving 1 under all events.
    QTest::newRow("the main window moved on")
        << u"Spring Nationals"_s << u"<All Events>"_s << QString() << u"6"_s;
    // The window opens without an event and gets one later, so the number must follow the window's
    // own event: 6, not the 1 given under all events.
    QTest::newRow("an event chosen in the window")
        << u"<All Events>"_s << u"<All Events>"_s << u"Spring Nationals"_s << u"6"_s;
    // Without any event there is nothing to number by, so the box stays empty after the refused
    // save.
    QTest::newRow("no event chosen")
        << u"<All Events>"_s << u"<All Events>"_s << QString() << QString();
}

void TestFrmRunRecord::runNumberProposal()
{
    QFETCH(QString, event);
    QFETCH(QString, mainLater);
    QFETCH(QString, window);
    QFETCH(QString, proposed);
    frmRun* run = openNew(event);
    QVERIFY(run);
    // Chosen first: choosing an event numbers the run.
    if (!window.isEmpty())
        QVERIFY(m_run->choose(u"cboEvents"_s, window));
    // Emptied after the event is chosen, since choosing one fills the number in again.
    QVERIFY(edit(run, {u"txtRunNumber="_s}));
    // Changes the main window's choice while the run is open, to show that the proposal goes by
    // the run's own event.
    QVERIFY(m_ui->choose(u"ID_EventList"_s, mainLater));
    MsgScript boxes;
    run->atbToolBar_ToolClick(u"ID_Save"_s);
    QCOMPARE(boxes.texts(), QStringList{u"Run Number Must Be Entered"_s});
    // The refused save puts the proposal into the box: the user is told of the missing number and
    // finds 6 there to accept.
    QCOMPARE(run->txtRunNumber->text(), proposed);
    // The proposal lets a second save through the checks.
    run->atbToolBar_ToolClick(u"ID_Save"_s);
    // The list gathers both saves. With a proposal the second one is silent and the count stays at
    // 1; without one the same message comes again and makes 2.
    QCOMPARE(boxes.texts().size(), proposed.isEmpty() ? 2 : 1);
    QCOMPARE(run->RecordAdd(), proposed.isEmpty());
}

void TestFrmRunRecord::runNumberTypedAtTheSave_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("older");      // a run numbered 6.5 by an older build
    QTest::addColumn<QString>("message"); // empty: stored at the first save
    QTest::addColumn<QString>("shown");   // the box after the first save
    // A null variant means that the second save is refused too, which holds for the fraction 6.5,
    // as no proposal replaces it.
    QTest::addColumn<QVariant>("stored"); // after a second save; Null: none

    const QString entered = u"Run Number Must Be Entered"_s;
    const QString whole = u"Run Number Must Be A Whole Number"_s;
    // Pasting reaches the box by another way than key presses, so each value is tried both ways
    // and must end the same.
    for (const bool pasted : {false, true}) {
        const auto row = [pasted](const char* name) {
            // Returns the address because a plain auto return type would drop the reference and
            // try to copy the QTestData, which cannot be copied.
            return &QTest::addRow("%s, %s", name, pasted ? "pasted" : "typed");
        };
        *row("6.5") << u"6.5"_s << pasted << false << whole << u"6.5"_s << QVariant();
        *row("-3") << u"-3"_s << pasted << false << entered << u"6"_s << QVariant(6);
        *row("0") << u"0"_s << pasted << false << entered << u"6"_s << QVariant(6);
        *row("7") << u"7"_s << pasted << false << QString() << u"7"_s << QVariant(7);
    }
    QTest::newRow("empty") << QString() << false << false << entered << u"6"_s << QVariant(6);
    // The highest stored number is 6.5, and the proposal is the whole number 7, not 7.5; a
    // fraction here would be refused at the next save.
    QTest::newRow("empty after a stored 6.5")
        << QString() << false << true << entered << u"7"_s << QVariant(7);
    QTest::newRow("a whole number after a stored 6.5")
        << u"12"_s << false << true << QString() << u"12"_s << QVariant(12);
}

// Typed or pasted, the focus still in the box when the save is asked for.
void TestFrmRunRecord::runNumberTypedAtTheSave()
{
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(bool, older);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    // Stored before the new run is opened, so that the numbering already takes it into account.
    if (older)
        m_db->addRun(7, 1, {{u"lRun_num"_s, 6.5}});
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->focus(u"txtRunNumber"_s));
    // The default 6 is selected so that the paste or the Delete key replaces it; otherwise a
    // pasted 7 would join it.
    run->txtRunNumber->selectAll();
    if (pasted) {
        QGuiApplication::clipboard()->setText(entered);
        QVERIFY(m_run->trigger(u"ID_Paste"_s));
    } else if (entered.isEmpty()) {
        QTest::keyClick(run->txtRunNumber, Qt::Key_Delete);
    } else {
        QVERIFY(m_run->type(u"txtRunNumber"_s, entered));
    }
    QCOMPARE(run->txtRunNumber->text(), entered);
    // The point of the test: the box has not been left, so whatever leaving it does has not
    // happened yet and the save has to deal with the raw text.
    QCOMPARE(QApplication::focusWidget(), run->txtRunNumber);
    const qint64 runs = gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong();
    // Reads the key when called, not when defined, because the run gets its row at the save.
    const auto storedNumber = [run] {
        return gDb.scalar(u"SELECT lRun_num FROM tblRuns WHERE lRun_id = ?"_s, {run->RecordKey()});
    };

    QVERIFY(m_run->trigger(u"ID_Save"_s));
    QCOMPARE(run->txtRunNumber->text(), shown);
    if (message.isEmpty()) {
        QCOMPARE(m_run->boxes().texts(), QStringList());
        QVERIFY(!run->RecordAdd());
        // A whole number, as the column's kind is.
        QCOMPARE(gDb.scalar(u"SELECT typeof(lRun_num) FROM tblRuns WHERE lRun_id = ?"_s,
                            {run->RecordKey()}),
                 QVariant(u"integer"_s));
        // The number is compared after the check of its SQLite storage type, which alone tells an
        // integer 7 from a stored 7.0 or a text.
        QCOMPARE(storedNumber().toLongLong(), stored.toLongLong());
        return;
    }
    QCOMPARE(m_run->boxes().texts(), QStringList{message});
    QCOMPARE(m_run->boxes().shown().front().title, u"Data Entry Error"_s);
    QVERIFY(m_run->boxes().shown().front().icon == MsgIcon::Critical);
    // The focus is still in the box after the message, so the user can correct the number at once.
    QCOMPARE(QApplication::focusWidget(), run->txtRunNumber);
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong(), runs);

    // A second save takes the proposal; a fraction is refused again.
    QVERIFY(m_run->trigger(u"ID_Save"_s));
    // A fraction stays in the box as typed, so saving again gives the same message a second time
    // and the run remains new.
    if (stored.isNull()) {
        QCOMPARE(m_run->boxes().texts(), (QStringList{message, message}));
        QVERIFY(run->RecordAdd());
        return;
    }
    // Still the one message from the first save: the second went through silently with the
    // proposed number.
    QCOMPARE(m_run->boxes().texts(), QStringList{message});
    QVERIFY(!run->RecordAdd());
    QCOMPARE(storedNumber().toLongLong(), stored.toLongLong());
}

// ---- The time slip -----------------------------------------------------------------------

void TestFrmRunRecord::intervals_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("shown"); // 60-330, 330-660, 660-1000, 1000-1320
    // 3.456 - 1.234 = 2.222. Typing the 330 foot mark also computes the next interval, 0 - 3.456,
    // which is negative and shows a blank; the last two were never computed and stay empty.
    QTest::newRow("a difference") << QStringList{u"txt60Foot_et=1.234"_s, u"txt330Foot_et=3.456"_s}
                                  << QStringList{u"2.222 "_s, u" "_s, u""_s, u""_s};
    QTest::newRow("negative") << QStringList{u"txt60Foot_et=1.2"_s}
                              << QStringList{u" "_s, u""_s, u""_s, u""_s};
    // 0 - 0 gives "0 ", so zero is a result to show, and only below zero does the box turn blank.
    QTest::newRow("equal marks") << QStringList{u"txt60Foot_et=0.000"_s}
                                 << QStringList{u"0 "_s, u""_s, u""_s, u""_s};
    // 7.000 - 6.991 in binary floating point is not exactly 0.009, so the result must be rounded
    // before it is shown. The third box counts from an 1/8 mile of 0 and so shows the whole 6.991.
    QTest::newRow("no binary remainder")
        << QStringList{u"txt1000Foot_et=6.991"_s, u"txt14Mile_et=7.000"_s}
        << QStringList{u""_s, u""_s, u"6.991 "_s, u"0.009 "_s};
    // Each interval ends where the next begins: 3.2 - 1.1, 5 - 3.2, 6.5 - 5 and 8 - 6.5.
    QTest::newRow("a whole slip") << QStringList{u"txt60Foot_et=1.1"_s, u"txt330Foot_et=3.2"_s,
                                                 u"txt18Mile_et=5"_s, u"txt1000Foot_et=6.5"_s,
                                                 u"txt14Mile_et=8"_s}
                                  << QStringList{u"2.1 "_s, u"1.8 "_s, u"1.5 "_s, u"1.5 "_s};
    // An emptied mark is not the same as 0: the third interval turns blank, where 6.5 - 0 would
    // give 6.5. The first keeps 3.2, its marks being untouched.
    QTest::newRow("an emptied 1/8 mile") << QStringList{u"txt330Foot_et=3.2"_s, u"txt18Mile_et=5"_s,
                                                        u"txt1000Foot_et=6.5"_s, u"txt18Mile_et="_s}
                                         << QStringList{u"3.2 "_s, u" "_s, u" "_s, u" "_s};
}

void TestFrmRunRecord::intervals()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, shown);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(edit(run, edits));
    // Same order as the shown column, from the start of the track to its end.
    const QStringList boxes{run->txt60to330foot_et->text(), run->txt330to660foot_et->text(),
                            run->txt660to1000foot_et->text(), run->txt1000to1320foot_et->text()};
    QCOMPARE(boxes, shown);
}

void TestFrmRunRecord::whichBoxesEachFieldDrives_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("driven"); // 1 for a box recomputed, in box order
    // The digits stand for the four interval boxes in order. The 60 foot mark begins the first
    // one, and the 330 foot mark ends the first and begins the second, hence 1100 below. Speeds
    // and the dial-in drive none.
    QTest::newRow("60 ft") << u"txt60Foot_et"_s << u"1000"_s;
    QTest::newRow("330 ft") << u"txt330Foot_et"_s << u"1100"_s;
    QTest::newRow("1/8 mile") << u"txt18Mile_et"_s << u"0110"_s;
    QTest::newRow("1/8 mph") << u"txt18Mile_mph"_s << u"0000"_s;
    QTest::newRow("1000 ft") << u"txt1000Foot_et"_s << u"0011"_s;
    QTest::newRow("1/4 mile") << u"txt14Mile_et"_s << u"0001"_s;
    QTest::newRow("1/4 mph") << u"txt14Mile_mph"_s << u"0000"_s;
    QTest::newRow("dial-in") << u"txtDialIn"_s << u"0000"_s;
}

void TestFrmRunRecord::whichBoxesEachFieldDrives()
{
    QFETCH(QString, field);
    QFETCH(QString, driven);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QLineEdit* const boxes[] = {run->txt60to330foot_et, run->txt330to660foot_et,
                                run->txt660to1000foot_et, run->txt1000to1320foot_et};
    // The marker x is no text an interval can produce, so a box still holding it was not
    // recomputed, while one recomputed to a blank or an empty text counts as changed.
    for (QLineEdit* box : boxes)
        box->setText(u"x"_s);
    QVERIFY(m_run->type(field, u"5"_s));
    QString changed;
    for (QLineEdit* box : boxes)
        changed += box->text() == u"x" ? u'0' : u'1';
    QCOMPARE(changed, driven);
}

void TestFrmRunRecord::timeSlipEntry()
{
    // One mark has three decimals and the other has one, so leaving the first box needs no padding
    // and leaving the second does.
    gDb.exec(u"UPDATE tblRuns SET i60Foot_et = 1.2, i330Foot_et = 3.456 WHERE lRun_id = ?"_s,
             {m_first});
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Three decimals already: leaving changes nothing, the run stays unedited.
    QVERIFY(m_run->focus(u"txt330Foot_et"_s));
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    // The trailing blank from loading is still there, which shows that the box was not rewritten.
    QCOMPARE(run->txt330Foot_et->text(), u"3.456 "_s);
    QVERIFY(!run->DataChanged());
    // Padding is an edit, and the intervals follow it.
    QVERIFY(m_run->focus(u"txt60Foot_et"_s));
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    // Padding rewrites 1.2 as 1.200 and drops the blank that loading added.
    QCOMPARE(run->txt60Foot_et->text(), u"1.200"_s);
    QVERIFY(run->DataChanged());
    // 3.456 - 1.2 = 2.256, computed on leaving the box although no key was pressed.
    QCOMPARE(run->txt60to330foot_et->text(), u"2.256 "_s);
    // Keys: a fourth decimal, a second point and a letter are dropped.
    QVERIFY(m_run->type(u"txt18Mile_et"_s, u"5.1234.x"_s));
    // 5.123 is all that remains of 5.1234.x, each refused key leaving the text before it as it
    // was.
    QCOMPARE(run->txt18Mile_et->text(), u"5.123"_s);
    // Enter moves to the next field and pads the one left.
    QVERIFY(m_run->type(u"txt1000Foot_et"_s, u"7"_s));
    // The key goes to the box that typing left focused; both effects, the move and the padding to
    // 7.000, come from this one press.
    QTest::keyClick(run->txt1000Foot_et, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), run->txt14Mile_et);
    QCOMPARE(run->txt1000Foot_et->text(), u"7.000"_s);
    // Leaving an emptied field gives a point and three zeros.
    QVERIFY(edit(run, {u"txt14Mile_et="_s}));
    // Enter had put the focus in the 1/4 mile box and emptying it by setText kept it there, so
    // this step is what leaves the box and triggers the padding.
    QVERIFY(m_run->focus(u"txt14Mile_mph"_s));
    QCOMPARE(run->txt14Mile_et->text(), u".000"_s);
}

// The class is declared in a source file and has Q_OBJECT, so the moc output must be included
// below it for the slots to be found and the program to link.
QTEST_MAIN(TestFrmRunRecord)
#include "tst_frmrunrecord.moc"
