/*
 * Drives the run entry window with simulated keys, mouse clicks and pastes, and checks what its
 * fields, look-up lists, messages and database rows hold afterwards. Each test starts from the
 * runs that init adds, gets its window from openNew or openRun, then acts through the driver m_run
 * or sends keys to the focused widget. Results are read from the widgets, from the recorded
 * message boxes and from gDb. Answers to message boxes are queued before the key that opens them.
 * Tests with a companion _data slot run once for each of its rows, and the car test builds its own
 * window subclass to count calls.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counted in the table and not in the combo, so a test sees whether a row was really written.
qint64 Opponents()
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblOpponent"_s).toLongLong();
}

// A name of a megabyte on one line, and what a list shows of it.
QString LongName(const QString& word, int words = 100 * 1024)
{
    // The word once, then a blank and the word again, words times. "Blue" with the default count
    // gives 4 + 5 * 102,400 = 512,004 characters, about a megabyte at two bytes each. "Night" with
    // 300 gives 5 + 6 * 300 = 1,805, still longer than what Beginning keeps.
    return word + (u' ' + word).repeated(words);
}

// The first 1,000 characters and one ellipsis character, 1,001 in all. The ellipsis is added
// whatever the length, so this is the expected display only for a text of more than 1,000
// characters.
QString Beginning(const QString& text)
{
    return text.left(1000) + u'\u2026';
}

// Keys as the user types them: to whatever has the focus.
void Keys(const QString& text)
{
    // The focus is looked up once, before the first character, so the whole text goes to that one
    // widget.
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is looked up anew at each call, so repeated calls with Return follow it from field
    // to field.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Empty when nothing has the focus, so a comparison with a field's name then fails with a readable
// message.
QString FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The run window that counts how often the car's setup tabs are applied.
class TabCountingRun : public frmRun {
public:
    using frmRun::frmRun;
    int tabsSet = 0;

protected:
    // Counts without calling the base version, so the tabs are not applied here. While the base
    // constructor runs, C++ calls the base version instead, so such calls are not in the count.
    // The test compares differences, not totals.
    void CarFuelTabsSet() override { ++tabsSet; }
};

} // namespace

// QtTest calls init before and cleanup after each test and each data row. The tests count on that
// fresh start: they expect exact numbers of opponents and exact next run numbers, which rows left
// over from an earlier test would shift.
class TestFrmRunEntry : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void keys_data();
    void keys();
    void pasteKeepsWhatWasPasted_data();
    void pasteKeepsWhatWasPasted();
    void enterWalksTheEntryOrder();
    void aTabClickFocusesItsFirstStop_data();
    void aTabClickFocusesItsFirstStop();
    void focusSelectionAndEditTools();

    void choosingAnEvent();
    void typeAheadAndLeavingTheEvent();
    void anUnmatchedResultTakesTheFirst();
    void opponents_data();
    void opponents();
    void aFailedOpponentInsertIsReported();
    void aNameWiderThanItsBoxShowsItsBeginning();
    void longNamesShowTheirBeginning_data();
    void longNamesShowTheirBeginning();
    void aLongNamePastedChoosesItsEntry_data();
    void aLongNamePastedChoosesItsEntry();
    void theCarNeverChanges();

private:
    // The run's row after a reload of the grid, opened; then, as for the
    // new run, the focus on the event.
    frmRun* openRun(qint64 runId);
    // The event is the one chosen in the main window. With "<All Events>" there the new run starts
    // without an event and without a run number.
    frmRun* openNew(const QString& event);
    // The window, once its first activation put the focus on the event.
    static frmRun* EventFocused(frmRun* run);
    // Sets a field's text as a load does: nothing marked.
    static void Load(frmRun* run, QWidget* field, const QString& text);
    // Turns up the setup tab of a field, so it can take the focus.
    static void TabShow(frmRun* run, const QString& field);

    // The id of car 7's run 1 at event 1, set anew by each init. Tests that need a stored run open
    // this one.
    qint64 m_first = 0;
};

void TestFrmRunEntry::init()
{
    // Must come first, as the lines below already use m_db. The numbers have gaps on purpose of
    // the checks: the next run of car 7 at event 1 is 5 + 1 = 6, where counting its three runs
    // would give 4. At event 2 it is 4 + 1 = 5, while car 8, with run 3 there, would get 4.
    kitInit();
    // Car 7 at event 1: runs 1, 2 and 5; at event 2: run 4. Car 8 at event 2: run 3.
    m_first = m_db->addRun(7, 1, {{u"lRun_num"_s, 1}, {u"dtRun_dt"_s, u"2026-05-02"_s}});
    m_db->addRun(7, 1, {{u"lRun_num"_s, 2}});
    m_db->addRun(7, 1, {{u"lRun_num"_s, 5}});
    m_db->addRun(7, 2, {{u"lRun_num"_s, 4}});
    m_db->addRun(8, 2, {{u"lRun_num"_s, 3}});
    // Comes after the runs are added, so they are in the database when the main window is shown.
    // If it fails, QtTest does not go on to the test itself.
    QVERIFY(mainShow());
}

void TestFrmRunEntry::cleanup()
{
    kitCleanup();
}

frmRun* TestFrmRunEntry::EventFocused(frmRun* run)
{
    // The focus arrives with the window's activation, after the opening call has returned. A test
    // that went on at once could have its own choice of field overridden by it. A null window is
    // passed on and a wait that runs out gives null, so the caller's one QVERIFY(run) covers both
    // failures.
    if (run && !QTest::qWaitFor([run] { return QApplication::focusWidget() == run->cboEvents; }))
        return nullptr;
    return run;
}

frmRun* TestFrmRunEntry::openRun(qint64 runId)
{
    // Reloads the main window's data first, so a run, car or event changed by the test since init
    // is found with its new values when the run is opened.
    m_main->Form_Load_Stuff();
    return EventFocused(RunWindowTest::openRun(runId));
}

frmRun* TestFrmRunEntry::openNew(const QString& event)
{
    return EventFocused(RunWindowTest::openNew(event));
}

void TestFrmRunEntry::Load(frmRun* run, QWidget* field, const QString& text)
{
    // Show mode is on only around setText, so the text change is not taken for the user's edit. It
    // is switched off again afterwards, not restored to an earlier state. The cast is unchecked:
    // the field must be a QLineEdit.
    run->SetShowMode(true);
    static_cast<QLineEdit*>(field)->setText(text);
    run->SetShowMode(false);
}

void TestFrmRunEntry::TabShow(frmRun* run, const QString& field)
{
    // A name the catalogue does not know, or a field whose tab is below 0, leaves the tabs as they
    // are. Tests can therefore call this for any field without asking where it sits.
    if (const RunField* entry = RunFieldByName(field); entry && entry->tab >= 0)
        run->sstabSetup->setCurrentIndex(entry->tab);
}

// ---- Leaving a field ---------------------------------------------------------------------

void TestFrmRunEntry::leaving_data()
{
    QTest::addColumn<QString>("event"); // the main window's, for a new run
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start"); // as loaded, unmarked
    QTest::addColumn<QString>("typed"); // then typed, when not null
    QTest::addColumn<QString>("left");  // what the field shows once left
    QTest::addColumn<bool>("marked");

    const QString spring = u"Spring Nationals"_s;
    // These rows pass a null typed text, which makes the test only enter and leave the field. The
    // rows added directly below differ in the event or in having something typed.
    const auto row = [&](const char* name, const QString& field, const QString& start,
                         const QString& left, bool marked) {
        QTest::newRow(name) << spring << field << start << QString() << left << marked;
    };
    // A decimal field is padded only when it has too few decimals: "8.9 " loses its blank and
    // becomes "8.900", an empty dial-in becomes ".000". Once the decimals are there the text is
    // not touched, so "8.905 " keeps even its blank and stays unmarked. The vehicle reaction time
    // is filled to four decimals instead of three.
    row("dial-in 0", u"txtDialIn"_s, u"0"_s, u"0.000"_s, true);
    row("dial-in empty", u"txtDialIn"_s, QString(), u".000"_s, true);
    row("dial-in loaded 8.9", u"txtDialIn"_s, u"8.9 "_s, u"8.900"_s, true);
    row("dial-in loaded 8.905", u"txtDialIn"_s, u"8.905 "_s, u"8.905 "_s, false);
    row("reaction time 12", u"txtReactionTime"_s, u"12"_s, u"12.000"_s, true);
    row("vehicle reaction time 0", u"txtVRT"_s, u"0"_s, u"0.0000"_s, true);
    row("vehicle reaction time empty", u"txtVRT"_s, QString(), u".0000"_s, true);
    row("vehicle reaction time four decimals", u"txtVRT"_s, u"12.3456"_s, u"12.3456"_s, false);
    row("delay box", u"txtDelayBox"_s, u"1.5 "_s, u"1.500"_s, true);
    row("throttle stop empty", u"txtThrottleStop(3)"_s, QString(), u".000"_s, true);
    // Points are rounded to a whole number and grouped: 1234567.6 becomes 1,234,568. The field is
    // marked only when this changes the text, so "1,234", "0" and an empty field stay unmarked.
    row("points grouped", u"txtPoints"_s, u"1234"_s, u"1,234"_s, true);
    row("points already grouped", u"txtPoints"_s, u"1,234"_s, u"1,234"_s, false);
    row("points rounded", u"txtPoints"_s, u"1234567.6"_s, u"1,234,568"_s, true);
    row("points 0", u"txtPoints"_s, u"0"_s, u"0"_s, false);
    row("points empty", u"txtPoints"_s, QString(), QString(), false);
    row("margin of victory as typed", u"txtMarginOfVictory_ft"_s, u"12"_s, u"12"_s, false);
    // Empty, zero and negative numbers are all replaced by the next free one, 6 after run 5 at
    // this event. A positive number such as 7 stands, even though it skips one.
    row("run number empty", u"txtRunNumber"_s, QString(), u"6"_s, true);
    row("run number 0", u"txtRunNumber"_s, u"0"_s, u"6"_s, true);
    row("run number -2", u"txtRunNumber"_s, u"-2"_s, u"6"_s, true);
    row("run number 7", u"txtRunNumber"_s, u"7"_s, u"7"_s, false);
    // Without an event there are no runs to number after, so the field stays empty and nothing is
    // marked.
    QTest::newRow("run number without an event")
        << u"<All Events>"_s << u"txtRunNumber"_s << QString() << QString() << QString() << false;
    // A date with all its parts gets a four-digit year. One with a part missing is left as it is,
    // and its unfilled places show as underscores.
    row("date of a two-digit year", u"mebRun_dt"_s, u"01/05/99"_s, u"01/05/1999"_s, true);
    row("date without a month", u"mebRun_dt"_s, u"  /05/2001"_s, u"__/05/2001"_s, false);
    row("no date", u"mebRun_dt"_s, QString(), u"__/__/____"_s, false);
    row("a whole date", u"mebRun_dt"_s, u"01/05/1999"_s, u"01/05/1999"_s, false);
    // Only digits are typed, and the separators are already in place: "010599" reads 01/05/99 and
    // becomes 01/05/1999 when the field is left.
    QTest::newRow("date typed") << spring << u"mebRun_dt"_s << QString() << u"010599"_s
                                << u"01/05/1999"_s << true;
    QTest::newRow("points typed") << spring << u"txtPoints"_s << QString() << u"25000"_s
                                  << u"25,000"_s << true;
}

void TestFrmRunEntry::leaving()
{
    QFETCH(QString, event);
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(bool, marked);
    frmRun* run = openNew(event);
    QVERIFY(run);
    auto* box = run->findChild<QLineEdit*>(field);
    QVERIFY(box);
    Load(run, box, start);
    // Makes sure the loading itself marked nothing, so that a mark found at the end comes from the
    // typing or from leaving the field.
    QVERIFY(!run->DataChanged());
    TabShow(run, field);
    if (typed.isNull())
        QVERIFY(m_run->focus(field));
    else
        QVERIFY(m_run->type(field, typed));
    // Moving the focus to another field is what leaves the box and sets off its formatting.
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    // The displayed text is compared, since for the date it includes the underscores of unfilled
    // places, which text() leaves out.
    QCOMPARE(box->displayText(), left);
    QCOMPARE(run->DataChanged(), marked);
    QCOMPARE(ForeColorMarked(box), marked);
}

// ---- Keys ----------------------------------------------------------------------------------

void TestFrmRunEntry::keys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("from"); // the caret, or the selection's start
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");

    const QString dialIn = u"txtDialIn"_s;
    // The caret stands after "8.9", so the 5 goes in before the last 0 and gives "8.950". With
    // three decimals present, the next row's digit is refused and the text does not change.
    QTest::newRow("a third decimal") << dialIn << u"8.90"_s << 3 << 0 << u"5"_s << u"8.950"_s;
    QTest::newRow("a fourth decimal") << dialIn << u"8.900"_s << 5 << 0 << u"1"_s << u"8.900"_s;
    QTest::newRow("a second point") << dialIn << u"8.900"_s << 1 << 0 << u"."_s << u"8.900"_s;
    // The selection covers ".9", so the point typed replaces the only one there and "8.00"
    // remains. A selected point must not count as already present, or this key would be refused
    // like the one in the row above.
    QTest::newRow("a point over the point")
        << dialIn << u"8.900"_s << 1 << 2 << u"."_s << u"8.00"_s;
    QTest::newRow("a minus first") << dialIn << u"8.900"_s << 0 << 0 << u"-"_s << u"-8.900"_s;
    QTest::newRow("a minus among decimals")
        << dialIn << u"8.900"_s << 3 << 0 << u"-"_s << u"8.9-00"_s;
    QTest::newRow("a letter") << dialIn << u"8.9"_s << 3 << 0 << u"x"_s << u"8.9"_s;
    // Keys are judged one by one: the 4 is taken as the fourth decimal, the 5 after it is dropped.
    // The delay box stops in the same way after its third decimal, so "1.25" and "56" give
    // "1.255".
    QTest::newRow("a fourth decimal of the vehicle reaction time")
        << u"txtVRT"_s << u"0.123"_s << 5 << 0 << u"45"_s << u"0.1234"_s;
    QTest::newRow("a delay box decimal")
        << u"txtDelayBox"_s << u"1.25"_s << 4 << 0 << u"56"_s << u"1.255"_s;
    QTest::newRow("temperature") << u"txtTemp"_s << QString() << 0 << 0 << u"7a2F"_s << u"72"_s;
    QTest::newRow("run number") << u"txtRunNumber"_s << QString() << 0 << 0 << u"1x2"_s << u"12"_s;
    // Typing does not regroup: the 5 is appended to "1,234" as it stands, giving "1,2345".
    // Grouping is done when the field is left.
    QTest::newRow("grouped points take no letter")
        << u"txtPoints"_s << u"1,234"_s << 5 << 0 << u"5y"_s << u"1,2345"_s;
    QTest::newRow("margin of victory, many points")
        << u"txtMarginOfVictory_ft"_s << QString() << 0 << 0 << u"1.2.3"_s << u"1.2.3"_s;
    QTest::newRow("free text") << u"txtLogFile"_s << QString() << 0 << 0 << u"run 1.log"_s
                               << u"run 1.log"_s;
    QTest::newRow("tune-up text") << u"txtJet(0)"_s << QString() << 0 << 0 << u"72a"_s << u"72a"_s;
}

void TestFrmRunEntry::keys()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    auto* box = run->findChild<QLineEdit*>(field);
    QVERIFY(box);
    TabShow(run, field);
    QVERIFY(m_run->focus(field));
    // Text and caret are set after the field has the focus, because taking the focus selects a
    // field's text and would undo a caret placed earlier.
    box->setText(start);
    if (length > 0)
        box->setSelection(from, length);
    else
        box->setCursorPosition(from);
    Keys(keys);
    QCOMPARE(box->text(), result);
}

void TestFrmRunEntry::pasteKeepsWhatWasPasted_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");    // the text once the field is left
    QTest::addColumn<QString>("refused"); // the save's message; empty when the value stands
    // The pasted text is not cut or refused by the field. Leaving it may still pad it, so "abc"
    // becomes "abc.000", and only the save reports that it is no number.
    QTest::newRow("four decimals") << u"txtDialIn"_s << u"12.3456"_s << u"12.3456"_s << QString();
    QTest::newRow("padded on leaving") << u"txtDialIn"_s << u"8.9"_s << u"8.900"_s << QString();
    QTest::newRow("letters") << u"txtDialIn"_s << u"abc"_s << u"abc.000"_s
                             << u"Dial In Must Be A Number"_s;
    QTest::newRow("five decimals where four fit")
        << u"txtVRT"_s << u"0.12345"_s << u"0.12345"_s << QString();
    QTest::newRow("a unit after the number")
        << u"txtMarginOfVictory_ft"_s << u"12 ft"_s << u"12 ft"_s << u"MoV ft. Must Be A Number"_s;
    QTest::newRow("a delay box setting")
        << u"txtDelayBox"_s << u"1.2345"_s << u"1.2345"_s << QString();
}

// Pasted over the whole text, by the toolbar and by the keyboard: the text
// stays as pasted, nothing cut off, and the save's strict reading judges it.
void TestFrmRunEntry::pasteKeepsWhatWasPasted()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    QFETCH(QString, refused);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    auto* box = run->findChild<QLineEdit*>(field);
    QVERIFY(box);
    TabShow(run, field);
    QGuiApplication::clipboard()->setText(pasted);
    // First by keyboard, then by the toolbar. Loading "0" again before each round removes the text
    // of the round before, so the second comparison cannot pass on what the first one left.
    // Selecting all makes the paste replace the "0" instead of joining it.
    for (const bool byTool : {false, true}) {
        Load(run, box, u"0"_s);
        QVERIFY(m_run->focus(field));
        box->selectAll();
        if (byTool)
            QVERIFY(m_run->trigger(u"ID_Paste"_s));
        else
            Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), pasted);
    }
    // Typing still obeys the keys: no digit past the decimals.
    if (field == u"txtDialIn" && pasted.section(u'.', 1).size() >= 3) {
        Key(Qt::Key_End);
        Keys(u"7"_s);
        QCOMPARE(box->text(), pasted);
    }
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    QCOMPARE(box->text(), left);
    QVERIFY(m_run->trigger(u"ID_Save"_s));
    const QStringList shown = m_run->boxes().texts();
    // A value that stands may still meet some other message of the save, so only the messages
    // about numbers are ruled out. For a refused value the message must be the first one, and the
    // focus must be back on the field. value(0) gives an empty text when no box came up, so that
    // case fails the comparison without a crash.
    if (refused.isEmpty()) {
        for (const QString& text : shown)
            QVERIFY2(!text.endsWith(u"Must Be A Number"_s), qPrintable(text));
    } else {
        QCOMPARE(shown.value(0), refused);
        QCOMPARE(FocusName(), field);
    }
}

// ---- Enter, Tab and the setup tabs -----------------------------------------------------------

void TestFrmRunEntry::enterWalksTheEntryOrder()
{
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QCOMPARE(run->txtMarginOfVictory_ft->toolTip(), u"Margin of Victory in ft."_s);
    // clang-format off
    const QStringList summary{
        u"cboEvents"_s, u"cboCars"_s, u"txtRunNumber"_s, u"mebRun_dt"_s, u"mebRun_tm"_s,
        u"cboOpponents"_s, u"SSChkFullRun_fl"_s, u"cboRunTypes"_s, u"txtPoints"_s, u"txtVRT"_s,
        u"txtExhaustTemp"_s, u"txtLogFile"_s, u"GetWeather"_s, u"txtTemp"_s, u"txtHumidity"_s,
        u"txtBarometricPressure"_s, u"txtPressureAltitude"_s, u"txtDialIn"_s, u"ssoptLeft"_s,
        u"ssoptRight"_s, u"txtReactionTime"_s, u"txt60Foot_et"_s, u"txt330Foot_et"_s,
        u"txt18Mile_et"_s, u"txt18Mile_mph"_s, u"txt1000Foot_et"_s, u"txt14Mile_et"_s,
        u"txt14Mile_mph"_s, u"txtMarginOfVictory_ft"_s, u"rtbRunNotes_tx"_s};
    // Kept apart from the panels because the notes, the last stop there, take Enter as a new line.
    // Tab is the way from the one list to the other.
    const QStringList tabs{
        u"btnTuneUpSetup(0)"_s, u"txtSquirters(0)"_s, u"txtSquirters(1)"_s, u"txtSquirters(2)"_s,
        u"txtSquirters(3)"_s, u"txtJet(0)"_s, u"txtJet(1)"_s, u"txtJet(2)"_s, u"txtJet(3)"_s,
        u"txtJet(4)"_s, u"txtJet(5)"_s, u"txtJet(6)"_s, u"txtJet(7)"_s, u"txtPowerValves(0)"_s,
        u"txtPowerValves(1)"_s, u"txtPowerValves(2)"_s, u"txtPowerValves(3)"_s,
        u"txtCarburetor"_s,
        u"btnTuneUpSetup(1)"_s, u"txtMainBPJet"_s, u"txtHiSpeedBPJet"_s,
        u"txtHiSpeedSettingBPJet"_s, u"txtOtherBPJet"_s, u"txtOtherSettingBPJet"_s,
        u"txtNitro"_s,
        u"txtTrans(0)"_s, u"txtTrans(1)"_s, u"txtTrans(2)"_s, u"txtTrans(3)"_s, u"txtTrans(4)"_s,
        u"txtConverter"_s, u"txtRingPinion"_s, u"txtSpringPress"_s, u"txtCounterWeight"_s,
        u"txtFrontEndTravel"_s, u"txtWBHeight"_s, u"txtSlicks"_s, u"txtSBLocations"_s,
        u"txtEngine_desc"_s, u"txtValveLash"_s, u"txtExhaustValveLash"_s, u"txtTiming"_s,
        u"txtCamAdvance"_s, u"txtBlowerOverdrive"_s, u"txtSparkPlugs"_s, u"txtPlugGap"_s,
        u"txtLaunchRPM"_s, u"txtShiftRPM"_s, u"txtTirePressure"_s, u"txtThrottleStop(0)"_s,
        u"txtThrottleStop(1)"_s, u"txtThrottleStop(2)"_s, u"txtThrottleStop(3)"_s,
        u"txtDelayBox"_s,
        u"txtCustomName1"_s, u"txtCustom1"_s, u"txtCustomName2"_s, u"txtCustom2"_s,
        u"txtCustomName3"_s, u"txtCustom3"_s, u"txtCustomName4"_s, u"txtCustom4"_s,
        u"txtCustomName5"_s, u"txtCustom5"_s, u"txtCustomName6"_s, u"txtCustom6"_s};
    // clang-format on
    // What the window shows of them: a hidden field (the nitro share of a
    // car without nitro), a hidden tab or caption box is passed over.
    QStringList expected;
    for (const QString& name : summary + tabs) {
        const QWidget* stop = run->findChild<QWidget*>(name);
        // isHidden and not isVisible: a field on a tab page that is not in front is invisible, yet
        // it was not hidden itself and is still a stop.
        if (!stop || stop->isHidden())
            continue;
        const RunField* field = RunFieldByName(name);
        int tab = field ? field->tab : -1;
        // The two buttons get their tab from their names: (0) is on tab 1, the other on tab 2.
        if (name.startsWith(u"btnTuneUpSetup"))
            tab = name.contains(u"(0)") ? 1 : 2;
        // Hiding a tab does not hide the fields on its page one by one, so the check of the field
        // above does not catch this case.
        if (tab >= 0 && !run->sstabSetup->isTabVisible(tab))
            continue;
        expected << name;
    }
    // Shows that the filter really dropped something: the nitro field is in the list above but
    // hidden for this car.
    QVERIFY(!expected.contains(u"txtNitro"_s));
    const bool fullRun = run->SSChkFullRun_fl->isChecked();
    const bool left = run->ssoptLeft->isChecked();

    // Enter through the panels; in the notes it starts a new line.
    QStringList walked{FocusName()};
    // The limit on the length ends the walk when the focus gets stuck or goes in a circle, so a
    // fault fails the comparison below and does not hang the test. It leaves room for one name
    // more than expected, the return to the event.
    while (FocusName() != u"rtbRunNotes_tx" && walked.size() <= expected.size()) {
        Key(Qt::Key_Return);
        walked << FocusName();
    }
    Key(Qt::Key_Return);
    QCOMPARE(FocusName(), u"rtbRunNotes_tx"_s);
    QVERIFY(run->rtbRunNotes_tx->toPlainText().contains(u'\n'));
    // Tab leaves the notes for the setup tabs; Enter walks on from there.
    Key(Qt::Key_Tab);
    walked << FocusName();
    while (FocusName() != u"cboEvents" && walked.size() <= expected.size()) {
        Key(Qt::Key_Return);
        walked << FocusName();
    }
    QCOMPARE(walked.takeLast(), u"cboEvents"_s); // round to the start
    QCOMPARE(walked, expected);
    // Enter changed no check box or lane on its way.
    QCOMPARE(run->SSChkFullRun_fl->isChecked(), fullRun);
    QCOMPARE(run->ssoptLeft->isChecked(), left);
    // Back, with Shift+Tab, over a tab page.
    TabShow(run, u"txtTrans(0)"_s);
    QVERIFY(m_run->focus(u"txtTrans(0)"_s));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The stop before the first transmission field is on another page, so going back must also
    // turn up that page. The next check confirms that the focused field is on the page now in
    // front.
    QCOMPARE(FocusName(), expected.at(expected.indexOf(u"txtTrans(0)"_s) - 1));
    QVERIFY(run->sstabSetup->currentWidget()->isAncestorOf(QApplication::focusWidget()));
}

void TestFrmRunEntry::aTabClickFocusesItsFirstStop_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("first");
    // The number is the tab's index. Carburettor and fuel are tabs 1 and 2, as in the walk with
    // Enter.
    QTest::newRow("drive train") << 3 << u"txtTrans(0)"_s;
    QTest::newRow("carb setup") << 1 << u"btnTuneUpSetup(0)"_s;
    QTest::newRow("fuel setup") << 2 << u"btnTuneUpSetup(1)"_s;
    QTest::newRow("custom fields") << 7 << u"txtCustom1"_s;
    QTest::newRow("notes") << 0 << u"rtbRunNotes_tx"_s;
}

// By the mouse and by the tab's access key.
void TestFrmRunEntry::aTabClickFocusesItsFirstStop()
{
    QFETCH(int, tab);
    QFETCH(QString, first);
    // The fuel tab is offered for an injected car, the carburettor tab otherwise.
    gDb.exec(u"UPDATE tblCars SET sCarCarb_typ = ? WHERE lCar_id = 7"_s,
             {tab == 2 ? u"FI"_s : u"CARB"_s});
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QTabWidget* tabs = run->sstabSetup;
    QVERIFY(tabs->isTabVisible(tab));
    // Tab 6 is in none of the rows and the dial-in lies outside the tabs, so both the page and the
    // focus have to change for the checks to hold.
    tabs->setCurrentIndex(6);
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    QCOMPARE(tabs->currentIndex(), tab);
    // Tried repeatedly, because the focus may move only after the click has been handled.
    QTRY_COMPARE(FocusName(), first);

    const QString caption = tabs->tabText(tab);
    if (!caption.contains(u'&'))
        return; // no access key
    // Back to the same starting point, so the access key has to do the whole work again and does
    // not profit from the click.
    tabs->setCurrentIndex(6);
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    const QKeyCombination access = QKeySequence::mnemonic(caption)[0];
    QTest::keyClick(run, access.key(), access.keyboardModifiers());
    QTRY_COMPARE(FocusName(), first);
    QCOMPARE(tabs->currentIndex(), tab);
}

void TestFrmRunEntry::focusSelectionAndEditTools()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QAction* cut = run->Tool(u"ID_Cut"_s);
    QAction* copy = run->Tool(u"ID_Copy"_s);
    // A field with text is selected whole: Cut and Copy come on.
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    // This comparison would also hold for an empty field. The next one would not: Cut and Copy
    // come on only with a selection.
    QTRY_COMPARE(run->txtDialIn->selectedText(), run->txtDialIn->text());
    QTRY_VERIFY(cut->isEnabled() && copy->isEnabled());
    // An empty one leaves them off.
    Load(run, run->txtJet[0], QString());
    TabShow(run, u"txtJet(0)"_s);
    QVERIFY(m_run->focus(u"txtJet(0)"_s));
    QTRY_VERIFY(!cut->isEnabled() && !copy->isEnabled());
    // The notes are selected only while they show the placeholder.
    TabShow(run, u"rtbRunNotes_tx"_s);
    run->rtbRunNotes_tx->setPlainText(NotesPlaceholder());
    QVERIFY(m_run->focus(u"rtbRunNotes_tx"_s));
    QTRY_COMPARE(run->rtbRunNotes_tx->textCursor().selectedText(), NotesPlaceholder());
    QTRY_VERIFY(cut->isEnabled() && copy->isEnabled());
    // The notes must be left first, so that focusing them below is a new arrival, this time with
    // the racer's own text in them.
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    run->rtbRunNotes_tx->setPlainText(u"Cool air"_s);
    QVERIFY(m_run->focus(u"rtbRunNotes_tx"_s));
    // Waiting with a QTRY check would prove nothing here: "no selection" is true at once, before a
    // late selection could appear. The short wait gives such a selection time to show up.
    QTest::qWait(20);
    QVERIFY(!run->rtbRunNotes_tx->textCursor().hasSelection());
    QVERIFY(!cut->isEnabled() && !copy->isEnabled());
}

// ---- The look-up combos --------------------------------------------------------------------

// The same event again is no edit; another one is, and numbers the run for
// the run's own car, not the car the main window shows meanwhile.
void TestFrmRunEntry::choosingAnEvent()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // The main window now shows car 8. At event 2 that car would get number 3 + 1 = 4, while the
    // run's own car 7 gets 4 + 1 = 5, so the two cannot be confused.
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Altered"_s));
    QCOMPARE(m_main->CurrentCarId(), qint64(8));
    QVERIFY(m_run->focus(u"cboEvents"_s));
    QVERIFY(m_run->choose(u"cboEvents"_s, u"Spring Nationals"_s));
    QVERIFY(!run->DataChanged());
    QCOMPARE(run->txtRunNumber->text(), u"1"_s);

    QVERIFY(m_run->choose(u"cboEvents"_s, u"Summer Bracket"_s));
    QVERIFY(run->DataChanged());
    QVERIFY(ForeColorMarked(run->cboEvents));
    QCOMPARE(run->txtRunNumber->text(), u"5"_s);
    // Leaving the number empty numbers it the same way.
    QVERIFY(m_run->type(u"txtRunNumber"_s, u"0"_s));
    QVERIFY(m_run->focus(u"mebRun_dt"_s));
    QCOMPARE(run->txtRunNumber->text(), u"5"_s);
}

void TestFrmRunEntry::typeAheadAndLeavingTheEvent()
{
    frmRun* run = openNew(u"<All Events>"_s);
    QVERIFY(run);
    QVERIFY(!run->EventLocked());
    QLineEdit* edit = run->cboEvents->lineEdit();
    Keys(u"sp"_s);
    QCOMPARE(run->cboEvents->currentText(), u"Spring Nationals"_s);
    // The completed part is selected, so the next key replaces it and typing goes on after "Sp".
    // The number is filled in with the completion, before the combo is left.
    QCOMPARE(edit->selectedText(), u"ring Nationals"_s);
    QVERIFY(run->DataChanged());
    QCOMPARE(run->txtRunNumber->text(), u"6"_s);
    // Backspace takes the completion away and completes nothing again.
    Key(Qt::Key_Backspace);
    // If the deletion completed again, the text could never be made shorter.
    QCOMPARE(run->cboEvents->currentText(), u"Sp"_s);
    // Digits do not complete; the next letter does, on the whole text.
    edit->clear();
    Keys(u"2"_s);
    QCOMPARE(run->cboEvents->currentText(), u"2"_s);
    edit->clear();
    Keys(u"Su"_s);
    QCOMPARE(run->cboEvents->currentText(), u"Summer Bracket"_s);
    QCOMPARE(run->txtRunNumber->text(), u"5"_s);
    // A text no event begins with takes the first event as the combo is left.
    Keys(u"x"_s);
    // The x replaced the selected "mmer Bracket". As no event begins with "Sux", nothing was
    // completed.
    QCOMPARE(run->cboEvents->currentText(), u"Sux"_s);
    Key(Qt::Key_Return);
    QCOMPARE(FocusName(), u"cboCars"_s);
    QCOMPARE(run->cboEvents->currentText(), u"Spring Nationals"_s);
    QCOMPARE(run->cboEvents->currentData().toLongLong(), qint64(1));
    // The number follows the event that was filled in: 5 for Summer Bracket, now 6 for Spring
    // Nationals.
    QCOMPARE(run->txtRunNumber->text(), u"6"_s);
    // A name typed in full, in any case, is its own event.
    QVERIFY(m_run->focus(u"cboEvents"_s));
    // Set whole, so no completion helps. The match made on leaving ignores case and the blank at
    // the end. Car 7 has no run at this event, so its number is 1.
    run->cboEvents->setEditText(u"fall classic "_s);
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    QCOMPARE(run->cboEvents->currentText(), u"Fall Classic"_s);
    QCOMPARE(run->txtRunNumber->text(), u"1"_s);
}

void TestFrmRunEntry::anUnmatchedResultTakesTheFirst()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QVERIFY(m_run->focus(u"cboRunTypes"_s));
    QVERIFY(m_run->choose(u"cboRunTypes"_s, u"Win"_s));
    // Clears the mark left by choosing "Win", so the check below shows that the typing alone sets
    // it.
    run->SetDataChanged(false);
    QVERIFY(m_run->focus(u"cboRunTypes"_s));
    run->cboRunTypes->lineEdit()->selectAll();
    // The z leaves a text that no result begins with. On leaving, the combo takes the first entry,
    // Time Trial, and does not go back to the "Win" chosen before.
    Keys(u"Wz"_s);
    QCOMPARE(run->cboRunTypes->currentText(), u"Wz"_s);
    QVERIFY(run->DataChanged()); // a typed result counts at once
    Key(Qt::Key_Return);
    QCOMPARE(FocusName(), u"txtPoints"_s);
    QCOMPARE(run->cboRunTypes->currentText(), u"Time Trial"_s);
    QCOMPARE(run->cboRunTypes->currentData().toLongLong(), qint64(1));
}

void TestFrmRunEntry::opponents_data()
{
    QTest::addColumn<QString>("listed"); // an opponent in the table first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted"); // set whole, not key by key
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::addColumn<qint64>("rows");

    const QStringList night{u"Add Night Train"_s};
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);
    // A name in small letters is offered with each word capitalised, "night train" as "Night
    // Train". One typed in capitals is kept as typed.
    QTest::newRow("added") << QString() << u"night train"_s << false << yes << night
                           << u"Night Train"_s << qint64(1);
    QTest::newRow("not added") << QString() << u"night train"_s << false << no << night << QString()
                               << qint64(0);
    QTest::newRow("capitals as typed")
        << QString() << u"NIGHT TRAIN"_s << false << yes << QStringList{u"Add NIGHT TRAIN"_s}
        << u"NIGHT TRAIN"_s << qint64(1);
    // The answer Yes is ready, but no question may come: without its blanks and regardless of
    // case, the text is the listed name. Blanks alone are no name, so the next row asks nothing
    // either.
    QTest::newRow("listed, blanks and case aside")
        << u"Night Train"_s << u" night train "_s << true << yes << QStringList()
        << u"Night Train"_s << qint64(1);
    QTest::newRow("blanks") << QString() << u"   "_s << true << yes << QStringList() << QString()
                            << qint64(0);
    // Typed key by key, the type-ahead completes on marks and keeps blanks.
    QTest::newRow("an apostrophe completes")
        << u"O'Neil"_s << u"o'"_s << false << yes << QStringList() << u"O'Neil"_s << qint64(1);
    QTest::newRow("a listed name typed in full")
        << u"Jones"_s << u"jones"_s << false << yes << QStringList() << u"Jones"_s << qint64(1);
    // "Night" is completed on the way, but the blank and "train" go past it. The full text is a
    // new name, so the question comes and the table ends with two rows.
    QTest::newRow("two words past a listed one")
        << u"Night"_s << u"night train"_s << false << yes << night << u"Night Train"_s << qint64(2);
}

void TestFrmRunEntry::opponents()
{
    QFETCH(QString, listed);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(QString, chosen);
    QFETCH(qint64, rows);
    if (!listed.isEmpty())
        gDb.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {listed});
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtLogFile"_s, u"a.log"_s)); // an edit, so the save is on
    QVERIFY(m_run->focus(u"cboOpponents"_s));
    if (pasted) {
        run->cboOpponents->setEditText(typed);
    } else {
        run->cboOpponents->lineEdit()->selectAll();
        Keys(typed);
    }
    // Queued before the key, because the question opens while Return is being handled.
    m_run->answer(MsgResult(answer));
    Key(Qt::Key_Return);
    QCOMPARE(FocusName(), u"SSChkFullRun_fl"_s);
    QCOMPARE(m_run->boxes().texts(), asked);
    if (!asked.isEmpty()) {
        const MsgRequest& box = m_run->boxes().shown().front();
        QCOMPARE(box.icon, MsgIcon::Question);
        QCOMPARE(box.buttons, MsgButtons::YesNo);
        QCOMPARE(box.defaultButton, 0); // Yes
    }
    QCOMPARE(Opponents(), rows);
    QComboBox* combo = run->cboOpponents;
    // Refused or blank: the typed text stays in the box with no entry behind it, and the save will
    // not accept it. These rows end here, as there is no key to look up.
    if (chosen.isEmpty()) {
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), typed);
        QVERIFY(m_run->trigger(u"ID_Save"_s));
        QCOMPARE(m_run->boxes().texts().last(), u"Opponent Must Be Selected"_s);
        return;
    }
    QCOMPARE(combo->currentText(), chosen);
    const qint64 key = combo->currentData().toLongLong();
    // Reads the name back through the key the entry carries, so an entry with the right text but
    // the wrong key would be noticed.
    QCOMPARE(gDb.scalar(u"SELECT sOpponent_nm FROM tblOpponent WHERE lOpponent_id = ?"_s, {key})
                 .toString(),
             chosen);
    QVERIFY(ForeColorMarked(combo));
    QCOMPARE(combo->count(), rows + 1); // "<None>" and the opponents
}

void TestFrmRunEntry::aFailedOpponentInsertIsReported()
{
    // Makes SQLite refuse each insert into the table with the text "disk full". Nothing is
    // written, and the window has to deal with the error.
    gDb.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON tblOpponent BEGIN SELECT RAISE(ABORT, "
             "'disk full'); END"_s);
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->focus(u"cboOpponents"_s));
    run->cboOpponents->lineEdit()->selectAll();
    Keys(u"smith"_s);
    m_run->answer(MsgResult::Yes);
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    // The question first, then the report of the failure, which carries the database's text in its
    // detail.
    QCOMPARE(m_run->boxes().shown().size(), std::size_t(2));
    QCOMPARE(m_run->boxes().texts().first(), u"Add Smith"_s);
    QVERIFY(m_run->boxes().texts().last().startsWith(u"Nothing was saved: "_s));
    QVERIFY(m_run->boxes().shown().back().detail.contains(u"disk full"_s));
    QCOMPARE(Opponents(), qint64(0));
    // Only "<None>" is listed. The failed name was not added to the list, and the box still shows
    // it as typed, with a small s.
    QCOMPARE(run->cboOpponents->count(), 1);
    QCOMPARE(run->cboOpponents->currentIndex(), -1);
    QCOMPARE(run->cboOpponents->currentText(), u"smith"_s);
}

// The car shows the run's car for good; each leaving applies its setup tabs
// again and marks nothing.
// A name wider than its box shows its beginning while the box does not
// have the focus: as the run is loaded, and once the racer has left the box.
void TestFrmRunEntry::aNameWiderThanItsBoxShowsItsBeginning()
{
    gDb.exec(u"UPDATE tblEvents SET sEvent_nm = 'Spring Nationals at Home Raceway' "
             "WHERE lEvent_id = 1"_s);
    gDb.exec(u"UPDATE tblCars SET sCar_nm = 'Dragster of the Week' WHERE lCar_id = 7"_s);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QLineEdit* car = run->cboCars->lineEdit();
    QLineEdit* event = run->cboEvents->lineEdit();
    // The test means something only if the names really do not fit, so this is checked before the
    // caret is.
    QVERIFY(!TestSupport::TextShownWhole(car, car->text()));
    QVERIFY(!TestSupport::TextShownWhole(event, event->text()));
    QCOMPARE(car->cursorPosition(), 0);
    QCOMPARE(QApplication::focusWidget(), run->cboEvents);
    // Puts the caret at the end, which scrolls the box there. Without this, the caret could be at
    // 0 from the loading, and the check after the Tab would pass without the window doing
    // anything.
    event->end(false);
    TestSupport::KeyStroke(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != run->cboEvents);
    QTRY_COMPARE(event->cursorPosition(), 0);
    QCOMPARE(event->text(), u"Spring Nationals at Home Raceway"_s);
}

void TestFrmRunEntry::longNamesShowTheirBeginning_data()
{
    // The look-up, the table of its names, their column and key column (the
    // run's column too), the key of the named row and another entry to choose
    // first; the car cannot be chosen in the run window.
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("other");
    QTest::newRow("car") << u"cboCars"_s << u"tblCars"_s << u"sCar_nm"_s << u"lCar_id"_s
                         << qint64(7) << QString();
    QTest::newRow("event") << u"cboEvents"_s << u"tblEvents"_s << u"sEvent_nm"_s << u"lEvent_id"_s
                           << qint64(1) << u"Fall Classic"_s;
    QTest::newRow("opponent") << u"cboOpponents"_s << u"tblOpponent"_s << u"sOpponent_nm"_s
                              << u"lOpponent_id"_s << qint64(5) << u"<None>"_s;
    QTest::newRow("result") << u"cboRunTypes"_s << u"tblRunType"_s << u"sRunType_nm"_s
                            << u"lRunType_id"_s << qint64(2) << u"Loss"_s;
}

// A car, event, opponent or result named with a megabyte: its look-up shows
// the beginning and keeps the window's width, so the window opens and types
// at once; the entry is chosen by its key, and a save keeps the name whole.
void TestFrmRunEntry::longNamesShowTheirBeginning()
{
    QFETCH(QString, combo);
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    QFETCH(QString, keyColumn);
    QFETCH(qint64, key);
    QFETCH(QString, other);
    // Given a fixed key, so the data rows can name it. The run added next refers to this opponent,
    // result 2, car 7 and event 1, the very keys that the rows rename.
    gDb.exec(u"INSERT INTO tblOpponent (lOpponent_id, sOpponent_nm) VALUES (5, 'Night Train')"_s);
    const qint64 runId =
        m_db->addRun(7, 1, {{u"lOpponent_id"_s, 5}, {u"lRunType_id"_s, 2}, {u"lRun_num"_s, 6}});
    frmRun* run = openRun(runId);
    QVERIFY(run);
    // The width with the short names, taken first as the measure for the window opened later with
    // the long one.
    const int width = run->width();
    run->close();
    // Objects marked with deleteLater wait for the event loop. Delivering those events here lets a
    // closed window go before the run is opened a second time. The old pointer is not used again
    // until it is set anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString name = LongName(u"Blue"_s);
    // The table and column names are put into the text, since SQL cannot bind them. The long name
    // itself goes in as a bound value.
    gDb.exec(u"UPDATE %1 SET %2 = ? WHERE %3 = ?"_s.arg(table, nameColumn, keyColumn), {name, key});
    run = openRun(runId);
    QVERIFY(run);
    auto* list = m_run->control<QComboBox>(combo);
    QVERIFY(list);
    QCOMPARE(list->currentText(), Beginning(name));
    QCOMPARE(run->width(), width);

    if (!other.isEmpty()) {
        QVERIFY(m_run->focus(combo));
        // Choosing something else first makes the second choice a real change. The entry is found
        // by its shortened display text, while the save must write its key.
        QVERIFY(m_run->choose(combo, other));
        QVERIFY(m_run->choose(combo, Beginning(name)));
        QCOMPARE(list->currentText(), Beginning(name));
    }
    QVERIFY(m_run->type(u"txtLogFile"_s, u"a.log"_s));
    QVERIFY(m_run->trigger(u"ID_Save"_s));
    QVERIFY(m_run->boxes().shown().empty());
    const auto stored = [runId](const QString& runColumn) {
        return gDb.scalar(u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(runColumn), {runId});
    };
    // The key column has the same name in tblRuns as in the look-up's own table, so one name
    // serves both queries.
    QCOMPARE(stored(keyColumn).toLongLong(), key);
    QCOMPARE(stored(u"sLogFile_nm"_s).toString(), u"a.log"_s);
    QCOMPARE(
        gDb.scalar(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(nameColumn, table, keyColumn), {key})
            .toString()
            .toUtf8(),
        name.toUtf8());
}

void TestFrmRunEntry::aLongNamePastedChoosesItsEntry_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QKeySequence>("paste");
    QTest::addColumn<bool>("completes"); // at the key, not on leaving
    QTest::addColumn<QStringList>("asked");
    const QKeySequence controlV(Qt::ControlModifier | Qt::Key_V);
    const QKeySequence shiftInsert(Qt::ShiftModifier | Qt::Key_Insert);
    // 1,805 characters, long enough for the lists to shorten it.
    const QString name = LongName(u"Night"_s, 300);
    // A paste completes as typing does.
    QTest::newRow("listed, Ctrl+V") << true << controlV << true << QStringList();
    QTest::newRow("listed, Shift+Insert") << true << shiftInsert << true << QStringList();
    // The question shows a long name's beginning, as the lists do.
    QTest::newRow("new") << false << controlV << false << QStringList{u"Add "_s + Beginning(name)};
}

// A long name pasted whole into a look-up chooses the entry that has it,
// though the entry shows only its beginning: no second opponent is offered.
// A new one is added whole.
void TestFrmRunEntry::aLongNamePastedChoosesItsEntry()
{
    QFETCH(bool, listed);
    QFETCH(QKeySequence, paste);
    QFETCH(bool, completes);
    QFETCH(QStringList, asked);
    const QString name = LongName(u"Night"_s, 300);
    if (listed)
        gDb.exec(u"INSERT INTO tblOpponent (sOpponent_nm) VALUES (?)"_s, {name});
    frmRun* run = openNew(u"Spring Nationals"_s);
    QVERIFY(run);
    QVERIFY(m_run->focus(u"cboOpponents"_s));
    // The blank in front shows that the match and the adding both trim the pasted text: the name
    // stored in the end has none.
    QApplication::clipboard()->setText(u" "_s + name);
    run->cboOpponents->lineEdit()->selectAll();
    Key(paste[0].key(), paste[0].keyboardModifiers());
    // A listed name is recognised at the paste itself, and the box then shows the entry's
    // shortened text. A new name gets that form only after it has been added on leaving.
    QCOMPARE(run->cboOpponents->currentText() == Beginning(name), completes);
    m_run->answer(MsgResult::Yes);
    Key(Qt::Key_Tab);
    QCOMPARE(m_run->boxes().texts(), asked);
    // One row in both cases, for different reasons: the listed name was not added a second time,
    // the new one was added once.
    QCOMPARE(Opponents(), qint64(1));
    QCOMPARE(run->cboOpponents->currentText(), Beginning(name));
    // The box shows only the beginning, so the entry is checked by its key: the row behind it must
    // hold the whole name.
    const qint64 key = ComboChosenKey(run->cboOpponents);
    QCOMPARE(gDb.scalar(u"SELECT sOpponent_nm FROM tblOpponent WHERE lOpponent_id = ?"_s, {key})
                 .toString(),
             name);
}

void TestFrmRunEntry::theCarNeverChanges()
{
    // Built directly and not through openRun, because only the subclass counts the calls. The
    // request names the stored run m_first. The QPointer turns null by itself when the window is
    // deleted.
    QPointer<TabCountingRun> run = new TabCountingRun(m_main.get(), [this] {
        RunWindowRequest request;
        request.newRun = false;
        request.runId = m_first;
        request.caption = u"05/02/2026 - Run "_s;
        return request;
    }());
    // From here on the driver works on this window, so the focus calls below act on it.
    m_run = std::make_unique<TestSupport::WindowDriver>(run.data());
    QVERIFY(m_run->show());
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == run; }));
    QVERIFY(m_run->focus(u"cboCars"_s));
    // Taken after the window is shown and the car has the focus, so calls made while loading do
    // not count.
    const int before = run->tabsSet;
    // The text begins the name of car 8, "Altered". In a combo that could be changed, these
    // letters or the Down key would choose another car, but here "Dragster" must remain.
    Keys(u"Alt"_s);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QCOMPARE(FocusName(), u"txtRunNumber"_s);
    QCOMPARE(run->cboCars->currentText(), u"Dragster"_s);
    QCOMPARE(run->tabsSet, before + 1);
    QVERIFY(m_run->focus(u"cboCars"_s));
    QVERIFY(m_run->focus(u"txtLogFile"_s));
    // The second leaving followed no key at all and still applied the tabs once more, so it is the
    // leaving that counts and not a change of the text.
    QCOMPARE(run->tabsSet, before + 2);
    QVERIFY(!run->DataChanged());
    QVERIFY(!ForeColorMarked(run->cboCars));
    run->close();
}

// Creates the application object and runs the slots. The class with Q_OBJECT is declared in this
// source file, so the generated moc code has to be included after it, or the program would not
// link.
QTEST_MAIN(TestFrmRunEntry)
#include "tst_frmrunentry.moc"
