/*
 * Checks what saving a drag-racing run from its window does to the database, the main grid, the
 * car's maintenance items and the tune-up window. Before each test init() stores two runs of car 7
 * and only then shows the main window, so its grid starts with both. A test opens a run window,
 * enters values through the m_run driver, saves by a toolbar action, the keyboard or the tune-up
 * button, and then reads the tables back with SQL rather than trusting the window. Message boxes
 * are scripted and their texts collected, so an unexpected box fails a test as surely as a wrong
 * value.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/logs/frmMaintenance.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"
#include "ui/tuneup/frmTuneUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared whole with the texts of the boxes shown, so a change of wording in the run window has
// to be made here too.
const QString kAlert = u"NOTE: Upcoming or Critical Maintenance Items exist for this car"_s;
// The two blanks after "continuing." belong to the text, since the tests compare the whole string.
const QString kHandOffQuestion = u"The Run information you've entered so far must be saved "
                                 "before continuing.  Save it now?"_s;

// Counts the runs of all cars and events. After init() it is 2, so a test that adds one run
// expects 3.
qint64 RunCount()
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong();
}

// The column name goes through SqlName into the statement, because SQL binds values and not names;
// the key is bound. The result stays a QVariant so that a caller can tell Null from an empty text.
QVariant RunValue(qint64 runId, const QString& column)
{
    return gDb.scalar(u"SELECT %1 FROM tblRuns WHERE lRun_id = ?"_s.arg(SqlName(column)), {runId});
}

// Gives the key of the new item, which RunsMade() takes. Whether a test meets the alert depends on
// the two numbers: 10 made of 100 is far from due, 8 of 10 is one run short of it.
qint64 AddItem(qint64 carId, int scheduled, int made, bool completed = false)
{
    return gDb.insert(u"INSERT INTO tblMaintenance (lCar_id, bCompleted, iScheduledRuns, "
                      "iRunsMade) VALUES (?, ?, ?, ?)"_s,
                      {carId, SqlYesNo(completed), scheduled, made});
}

// Reads the count from the table, not from an open maintenance window, whose box may hold a number
// typed but not yet saved.
qint64 RunsMade(qint64 itemId)
{
    return gDb.scalar(u"SELECT iRunsMade FROM tblMaintenance WHERE lMaintenance_id = ?"_s, {itemId})
        .toLongLong();
}

// The number is the one in the field's name, from 1. The window's arrays count from 0, so
// Caption(2) belongs to CustomCaption[1] and txtCustomName[1].
QString Caption(int i)
{
    return gDb
        .scalar(u"SELECT sColumnHeader FROM tblListViewColumns WHERE sFieldName = ?"_s,
                {u"Custom"_s + QString::number(i)})
        .toString();
}

// Looks the row up by the run's key, so the answer depends neither on the sort order nor on the
// current row. A run the grid does not list gives an empty text.
QString GridRowText(const DataGrid* grid, qint64 runId)
{
    const std::optional<int> row = grid->findRow(runId);
    return row ? grid->rowText(*row) : QString();
}

// The run window that records the carry-back to the car, or refuses it.
class CarryBackRun : public frmRun {
public:
    using frmRun::frmRun;
    // The car ids in the order of the calls; an empty list proves that the save did not ask for a
    // carry-back at all.
    QList<qint64> cars;
    // Set by the test just before the save, so that opening and filling the window are not
    // affected.
    bool refuse = false;

protected:
    // Replaces the base method without calling it, so the car's own record stays as it is and only
    // the call is observed.
    void CarryForwardSave(qint64 carId) override
    {
        // Noted before the refusal below, so a refused save still shows that the carry-back was
        // reached.
        cars << carId;
        // Inside the save: the run is written already.
        QCOMPARE(gDb.transactionDepth() > 0, true);
        // Thrown out of the save while its transaction is open; carryBack() then expects the run
        // and the maintenance count, already on their way, to be undone with it.
        if (refuse)
            throw DataError(kErrReadOnly, kEngineSource, u"attempt to write a readonly database"_s);
    }
};

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in _data fills
// the table for the test of the same name, which then runs once for each row, with init() and
// cleanup() around every row; so no row sees what another one saved.
class TestFrmRunSave : public RunWindowTest {
    Q_OBJECT
private slots:
    // Runs once, before the first init(), so the environment is ready when the fixture is built.
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void notesComeBackAsTheyWent_data();
    void notesComeBackAsTheyWent();
    void longTextsLeftAloneAreSavedWhole();
    void aNewRunTakesTheCarsTuneUpAsItIsNow();
    void aFailedSaveChangesNothingAndTheRetryAddsOnce();
    void theFocusStaysInTheForm_data();
    void theFocusStaysInTheForm();
    void theGridRowIsTheReloadedRow();
    void aStoredRunsRowIsFoundByKey();
    void anotherListLeavesTheGridAlone();
    void carryBack_data();
    void carryBack();
    void captionsAreWrittenOnlyWhileEdited();
    void aMissingCaptionRowShowsTheFieldsName();
    void longCaptionsAreKeptWhole();
    void maintenanceThreshold_data();
    void maintenanceThreshold();
    void maintenanceCountsNewRunsOfTheCarOnly();
    void aCountReachesTheOpenMaintenanceWindow_data();
    void aCountReachesTheOpenMaintenanceWindow();
    void aCountLeavesAnotherCarsMaintenanceListAlone();
    void theExampleCarAlertsAtItsFirstRun();
    void handOffOfANewRun_data();
    void handOffOfANewRun();
    void handOffDefersTheAlertToTheClose();
    void handOffOfAStoredRunKeepsItsEdits();

private:
    // A new run at Spring Nationals.
    frmRun* openNew() { return RunWindowTest::openNew(u"Spring Nationals"_s); }
    bool save(frmRun* run);
    QWidget* tuneUpWindow() const { return TestSupport::OpenWindow(u"frmTuneUp"_s); }

    // Keys of the two stored runs, set anew by init(). By date m_second is the newer one, which
    // the carry-back test relies on.
    qint64 m_first = 0, m_second = 0;
};

void TestFrmRunSave::init()
{
    kitInit();
    // Dated a day before the second run, which makes it the older one. The base jet differs from
    // what a test later writes to the car, so a save that copied the car's tune-up over a stored
    // run would show.
    m_first = m_db->addRun(7, 1,
                           {{u"lRun_num"_s, 1},
                            {u"dtRun_dt"_s, u"2026-05-02"_s},
                            {u"dtRun_tm"_s, u"09:15:00"_s},
                            {u"iDialIn_val"_s, 8.9},
                            {u"sLane_nm"_s, u"R"_s},
                            {u"lRunType_id"_s, 1},
                            {u"lOpponent_id"_s, 0},
                            {u"sBaseJet"_s, u"stored jet"_s}});
    m_second = m_db->addRun(7, 1,
                            {{u"lRun_num"_s, 2},
                             {u"dtRun_dt"_s, u"2026-05-03"_s},
                             {u"sLane_nm"_s, u"L"_s},
                             {u"lRunType_id"_s, 1},
                             {u"lOpponent_id"_s, 0}});
    // The rows have to be stored before this: the grid is filled as the main window comes up, and
    // the next line makes sure that it found both.
    QVERIFY(mainShow());
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);
}

void TestFrmRunSave::cleanup()
{
    kitCleanup();
}

// The save tool as the user clicks it; true when the window took the save.
bool TestFrmRunSave::save(frmRun* run)
{
    run->atbToolBar_ToolClick(u"ID_Save"_s);
    // A refused save leaves the window changed, or still adding, and gives false. Save and New
    // ends in adding mode as well, so tests of that tool call the handler themselves.
    return !run->DataChanged() && !run->RecordAdd();
}

// ---- The values ------------------------------------------------------------------------

void TestFrmRunSave::notesComeBackAsTheyWent_data()
{
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QString>("typed"); // added at the note's end; empty: no edit
    QTest::addColumn<QByteArray>("stored");
    // 1,048,576 characters without a break, to show that neither the size nor a single huge line
    // makes the save cut or wrap the note.
    const QByteArray line(1024 * 1024, 'x');
    // Ends in two blanks, so a trimmed note would differ from the stored one as clearly as one
    // with changed line ends.
    const QByteArray crlf("Cool air\r\nShifted at 7200\r\nNew plugs  ");
    QTest::newRow("line ends and blanks, not edited") << crlf << QString() << crlf;
    // Qt's toPlainText() gives U+00A0 back as an ordinary blank, so a save that read the unedited
    // box would change these bytes.
    const QByteArray hardBlank = u"Tyres\u00A0at 12 psi"_s.toUtf8();
    QTest::newRow("a hard blank, not edited") << hardBlank << QString() << hardBlank;
    // A file made elsewhere, in Windows-1252.
    QTest::newRow("not UTF-8, not edited")
        << QByteArray("Caf\xE9 au lait\r\n") << QString() << QByteArray("Caf\xE9 au lait\r\n");
    // The same line is used twice: left alone it must come back equal, and with one letter typed
    // it must grow by exactly that letter.
    QTest::newRow("1 MB on one line, not edited") << line << QString() << line;
    QTest::newRow("1 MB on one line, edited") << line << u"y"_s << line + 'y';
    // Once edited the note is taken from the box, where a line ends in a single line feed. The two
    // blanks before the typed mark stay, so an edit does not trim the note either.
    QTest::newRow("line ends, edited")
        << crlf << u"!"_s << QByteArray("Cool air\nShifted at 7200\nNew plugs  !");
}

// A note shown in the run window and saved with the run goes back to the
// file as it came, byte for byte whatever its size, its line ends or its
// code page, unless the user edited it; an edited one keeps the lines the
// user saw.
void TestFrmRunSave::notesComeBackAsTheyWent()
{
    QFETCH(QByteArray, note);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    // Written as raw bytes, since passing the note through a QString would already replace what is
    // not valid UTF-8.
    TestSupport::TextBytesStore(gDb, u"tblRuns"_s, u"sRunNotes_tx"_s, u"lRun_id"_s, m_first, note);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Another field is always edited, so the save has something to write even when the note is
    // left alone, and the check below proves that it really ran.
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.1"_s));
    if (!typed.isEmpty()) {
        QVERIFY(m_run->focus(u"rtbRunNotes_tx"_s));
        run->rtbRunNotes_tx->moveCursor(QTextCursor::End);
        // The blank the box shows after the note goes, as the user sees it.
        QTest::keyClick(run->rtbRunNotes_tx, Qt::Key_Backspace);
        QTest::keyClicks(run->rtbRunNotes_tx, typed);
    }
    QVERIFY(save(run));
    QCOMPARE(m_run->boxes().texts(), QStringList());
    QCOMPARE(RunValue(m_first, u"iDialIn_val"_s).toDouble(), 9.1);
    // Bytes are compared, not texts, because two notes can read alike after decoding and still
    // differ in line ends or code page.
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblRuns"_s, u"sRunNotes_tx"_s, u"lRun_id"_s, m_first),
             TestSupport::StoredTextBytes(stored));
}

// A custom field and a text field longer than a box holds are saved as they
// were stored when the racer changes another field.
void TestFrmRunSave::longTextsLeftAloneAreSavedWhole()
{
    // 13 characters times 3077 is 40,001, and the 7 at the end make 40,008. The different ending
    // would reveal a text cut near its end.
    const QString custom = u"Hoosier 33.5 "_s.repeated(3077) + u"x"_s.repeated(7);
    // 17 characters times 60,000 plus 3, so 1,020,003 characters.
    const QString slicks = u"Pressure 12 psi, "_s.repeated(60'000) + u"end"_s;
    QCOMPARE(custom.size(), 40'008);
    gDb.exec(u"UPDATE tblRuns SET Custom2 = ?, sSlicks_val = ? WHERE lRun_id = ?"_s,
             {custom, slicks, m_first});
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // The box shows only a small part of the 40,008 characters, so saving what it holds would
    // destroy the rest.
    QVERIFY(run->txtCustom2->text().size() < 1100);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.1"_s));
    QVERIFY(save(run));
    QCOMPARE(m_run->boxes().texts(), QStringList());
    QCOMPARE(RunValue(m_first, u"iDialIn_val"_s).toDouble(), 9.1);
    // The size is compared first, so a text that was cut fails with both lengths in the message.
    QCOMPARE(RunValue(m_first, u"Custom2"_s).toString().size(), custom.size());
    QVERIFY(RunValue(m_first, u"Custom2"_s).toString() == custom);
    QVERIFY(RunValue(m_first, u"sSlicks_val"_s).toString() == slicks);
}

void TestFrmRunSave::roundTrip_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed"); // "" empties the box
    QTest::addColumn<QString>("column");
    // A QVariant, so that a row can ask for Null and for an empty text as two different results.
    QTest::addColumn<QVariant>("stored");

    const auto row = [](const char* name, const QString& control, const QString& typed,
                        const QString& column, const QVariant& stored) {
        QTest::newRow(name) << control << typed << column << stored;
    };
    row("apostrophe in a text", u"txtLogFile"_s, u"O'Hara's log"_s, u"sLogFile_nm"_s,
        u"O'Hara's log"_s);
    row("apostrophe in a custom value", u"txtCustom3"_s, u"won't hook"_s, u"Custom3"_s,
        u"won't hook"_s);
    row("apostrophe in the notes", u"rtbRunNotes_tx"_s, u"Crew's note"_s, u"sRunNotes_tx"_s,
        u"Crew's note"_s);
    // The control's index counts from 0 and the column's from 1, so txtJet(2) is stored in
    // sJet3_val.
    row("text trimmed", u"txtJet(2)"_s, u"  74  "_s, u"sJet3_val"_s, u"74"_s);
    // An emptied number must become Null and not 0, which would read as a real dial-in; an emptied
    // text becomes "" as the next row shows.
    row("emptied number is Null", u"txtDialIn"_s, QString(), u"iDialIn_val"_s, QVariant());
    row("emptied text is empty", u"txtSlicks"_s, QString(), u"sSlicks_val"_s, u""_s);
    row("number", u"txtDialIn"_s, u"9.125"_s, u"iDialIn_val"_s, 9.125);
    row("empty date is Null", u"mebRun_dt"_s, QString(), u"dtRun_dt"_s, QVariant());
    row("empty time is Null", u"mebRun_tm"_s, QString(), u"dtRun_tm"_s, QVariant());
    // The box takes the month first, so 05/06/2026 is the 6th of May and is stored in
    // year-month-day order.
    row("date", u"mebRun_dt"_s, u"05/06/2026"_s, u"dtRun_dt"_s, u"2026-05-06"_s);
    row("time", u"mebRun_tm"_s, u"01:30 PM"_s, u"dtRun_tm"_s, u"13:30:00"_s);
    // The prompt that stands in an empty notes box is not a note. The next row guards the opposite
    // mistake: a real note may start with the same sign.
    row("placeholder is empty", u"rtbRunNotes_tx"_s, u"<Type notes here>"_s, u"sRunNotes_tx"_s,
        u""_s);
    row("notes starting with <", u"rtbRunNotes_tx"_s, u"<3 on new tyres"_s, u"sRunNotes_tx"_s,
        u"<3 on new tyres"_s);
    row("points grouped", u"txtPoints"_s, u"1,234"_s, u"lPoints_val"_s, 1234);
    // Leaving the field rounds it to the whole number it then shows and stores.
    row("points rounded as left, half up", u"txtPoints"_s, u"2.5"_s, u"lPoints_val"_s, 3);
    row("points rounded as left", u"txtPoints"_s, u"3.4"_s, u"lPoints_val"_s, 3);
    // The save computes this value from the air readings which roundTrip() fills in (70, 50 and
    // 29.92), so those readings and 1072 have to be changed together.
    row("density altitude grouped", u"txtDensityAlt"_s, u"1,072"_s, u"iDensityAlt_val"_s, 1072);
    // A single blank, not an empty string: what remains after trimming is nothing, and that is
    // stored as Null.
    row("interval emptied", u"txt60to330foot_et"_s, u" "_s, u"i60to330Foot_et"_s, QVariant());
    row("full run off", u"SSChkFullRun_fl"_s, u"off"_s, u"bFullRun_fl"_s, 0);
    // Yes is stored as -1, not 1.
    row("full run on", u"SSChkFullRun_fl"_s, u"on"_s, u"bFullRun_fl"_s, -1);
    row("left lane", u"ssoptLeft"_s, u"on"_s, u"sLane_nm"_s, u"L"_s);
    // The "0" is an index into the list, not a key. The Null given here is only a filler, replaced
    // in roundTrip() by the key of the entry chosen.
    row("opponent", u"cboOpponents"_s, u"0"_s, u"lOpponent_id"_s, QVariant());
}

// One test body serves every kind of control: the class of the widget found by name decides how
// the value is entered, and the value is then read back from the column.
void TestFrmRunSave::roundTrip()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);

    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QWidget* field = run->findChild<QWidget*>(control);
    QVERIFY(field);
    if (auto* check = qobject_cast<QCheckBox*>(field)) {
        // Set to the opposite first, so the second call is a real change whatever the stored run
        // had loaded; setting a box to the state it has emits no signal.
        check->setChecked(typed != u"on");
        check->setChecked(typed == u"on");
    } else if (qobject_cast<QRadioButton*>(field)) {
        QVERIFY(m_run->click(control));
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setCurrentIndex(typed.toInt());
    } else if (auto* box = qobject_cast<QLineEdit*>(field);
               box && (typed.isEmpty() || box->isReadOnly() || !box->inputMask().isEmpty())) {
        // Typing cannot enter an empty text or fill a read-only box, and an input mask would take
        // the keys position by position, so these get their text as a whole.
        box->setText(typed);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(field);
               notes && typed.startsWith(u'<')) {
        notes->setPlainText(typed);
    } else {
        QVERIFY(m_run->type(control, typed));
    }
    if (column == u"lOpponent_id") {
        // "<None>" is stored as its key.
        stored = run->cboOpponents->currentData();
    }
    if (control == u"txtDensityAlt") {
        // The save works the derived values out again: the air they come from.
        run->txtTemp->setText(u"70"_s);
        run->txtHumidity->setText(u"50"_s);
        run->txtBarometricPressure->setText(u"29.92"_s);
    }
    MsgScript boxes;
    QVERIFY(save(run));
    QCOMPARE(boxes.texts(), QStringList());
    const QVariant value = RunValue(m_first, column);
    // Null is compared by itself, because a Null turns into an empty string and would pass for an
    // empty text in the comparison below.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(value.toString(), stored.toString());
    // Saving a stored run updates its row; a third run would mean that it had been added again.
    QCOMPARE(RunCount(), 2);
}

// A window opened before the tune-up window saved the car still stores the
// car's tune-up as it is at the save; a stored run keeps its own.
void TestFrmRunSave::aNewRunTakesTheCarsTuneUpAsItIsNow()
{
    frmRun* run = openNew();
    QVERIFY(run);
    // Changed only after the window is open, so values read at the opening would be out of date.
    // The blanks around 88 must be trimmed on the way into the run.
    gDb.exec(
        u"UPDATE tblCars SET sBaseJet = ' 88 ', sHatNozzle3_val = '0.031' WHERE lCar_id = 7"_s);
    QVERIFY(save(run));
    // The key is 0 until the first save, so it can be asked for only now.
    const qint64 key = run->RecordKey();
    QCOMPARE(RunValue(key, u"sBaseJet"_s).toString(), u"88"_s);
    QCOMPARE(RunValue(key, u"sHatNozzle3_val"_s).toString(), u"0.031"_s);
    QCOMPARE(RunValue(key, u"lCar_id"_s).toLongLong(), 7);
    QCOMPARE(RunValue(key, u"lEvent_id"_s).toLongLong(), 1);

    // The car still holds 88 at this point, so the "stored jet" found after this save can only
    // have come from the run itself.
    frmRun* stored = openRun(m_first);
    QVERIFY(stored);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.95"_s));
    QVERIFY(save(stored));
    QCOMPARE(RunValue(m_first, u"sBaseJet"_s).toString(), u"stored jet"_s);
}

// ---- One transaction -------------------------------------------------------------------

void TestFrmRunSave::aFailedSaveChangesNothingAndTheRetryAddsOnce()
{
    // 10 of 100 is far from due, so the successful retry below shows no box.
    const qint64 item = AddItem(7, 100, 10);
    frmRun* run = openNew();
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.1"_s));
    // Makes the maintenance count fail in the middle of the save. SQLite's ABORT takes back only
    // the failing statement, so it is the save's own transaction that has to undo the run.
    gDb.exec(u"CREATE TRIGGER refuseCount BEFORE UPDATE ON tblMaintenance "
             "BEGIN SELECT RAISE(ABORT, 'no counting today'); END"_s);
    // Taken after the trigger was created, so the schema is the same in both dumps and only data
    // written by the save could differ.
    const QString before = TestSupport::Dump(gDb);
    const int rows = m_main->ssdbgMain->rowCount();
    {
        MsgScript boxes;
        run->atbToolBar_ToolClick(u"ID_Save"_s);
        QCOMPARE(boxes.texts().size(), 1);
        // The box leads with the plain consequence; the database's own message is kept in the
        // detail.
        QVERIFY(boxes.texts().front().startsWith(u"Nothing was saved: "_s));
        QVERIFY(boxes.shown().front().detail.contains(u"no counting today"_s));
    }
    QCOMPARE(TestSupport::Dump(gDb), before);
    // The window must still be adding, with key 0: if it believed the run was stored, the retry
    // would update a row that does not exist.
    QVERIFY(run->RecordAdd());
    QVERIFY(run->DataChanged());
    QCOMPARE(run->RecordKey(), 0);
    QCOMPARE(run->txtDialIn->text(), u"9.100"_s); // padded as it was left
    QCOMPARE(m_main->ssdbgMain->rowCount(), rows);

    gDb.exec(u"DROP TRIGGER refuseCount"_s);
    MsgScript boxes;
    QVERIFY(save(run));
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(RunCount(), 3);
    // 10 became 11, not 12: the failed attempt left no count behind.
    QCOMPARE(RunsMade(item), 11);
    QCOMPARE(m_main->ssdbgMain->rowCount(), rows + 1);
}

void TestFrmRunSave::theFocusStaysInTheForm_data()
{
    QTest::addColumn<QString>("save"); // a tool, or "Ctrl+S"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("focus"); // after the save
    QTest::newRow("Save") << u"ID_Save"_s << u"txtDialIn"_s << u"txtDialIn"_s;
    QTest::newRow("Ctrl+S") << u"Ctrl+S"_s << u"txtDialIn"_s << u"txtDialIn"_s;
    QTest::newRow("Ctrl+S on a setup tab") << u"Ctrl+S"_s << u"txtTrans(0)"_s << u"txtTrans(0)"_s;
    // The fields start over with the new run, so the focus goes to the list of events instead of
    // staying where the racer typed.
    QTest::newRow("Save and New") << u"ID_SaveandNew"_s << u"txtDialIn"_s << u"cboEvents"_s;
}

// Saved from the keyboard or the toolbar, the racer types on without a click.
void TestFrmRunSave::theFocusStaysInTheForm()
{
    QFETCH(QString, save);
    QFETCH(QString, field);
    QFETCH(QString, focus);
    frmRun* run = openNew();
    QVERIFY(run);
    // A box on a hidden page cannot take the focus, so its page is brought to the front before
    // typing.
    if (field.startsWith(u"txtTrans"))
        run->sstabSetup->setCurrentIndex(3);
    QVERIFY(m_run->type(field, u"9.1"_s));
    const qint64 runs = RunCount();
    // Sent to the widget that has the focus, as a keyboard does, so the shortcut must work from
    // inside the box and not just from the window.
    if (save == u"Ctrl+S")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    else
        QVERIFY(m_run->trigger(save));
    QCOMPARE(m_run->boxes().texts(), QStringList());
    QCOMPARE(RunCount(), runs + 1);
    // With no focus at all the name is empty, which fails the comparison with a readable message
    // instead of crashing.
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused ? focused->objectName() : QString(), focus);
    // After Save and New the focus is in a list, which has no caret to test.
    if (focus != field)
        return;
    // Back in the field, nothing of its text selected: a key acts at the caret.
    auto* box = qobject_cast<QLineEdit*>(focused);
    QVERIFY(box);
    const QString saved = box->text();
    // Lets work queued by the save run first, since a delayed selection of the text would
    // otherwise come only after the key.
    QCoreApplication::processEvents();
    TestSupport::KeyStroke(Qt::Key_Backspace);
    // One character goes, for example 9.100 to 9.10. Had the text been selected, Backspace would
    // have emptied the box.
    QCOMPARE(box->text(), saved.chopped(1));
}

// ---- The main grid ---------------------------------------------------------------------

void TestFrmRunSave::theGridRowIsTheReloadedRow()
{
    frmRun* run = openNew();
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.1"_s));
    QVERIFY(m_run->type(u"txt14Mile_et"_s, u"9.123"_s));
    run->rtbRunNotes_tx->setPlainText(u"Good launch"_s);
    // Set by hand to show that the save clears the flag, so a later save is not taken for one with
    // freshly imported weather.
    run->SetWeatherImported(true);
    QVERIFY(save(run));
    QVERIFY(!run->WeatherImported());
    const qint64 key = run->RecordKey();
    QVERIFY(key != 0);
    DataGrid* grid = m_main->ssdbgMain;
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"3 Record(s)"_s);
    QCOMPARE(m_main->rtbNotes->toPlainText().trimmed(), u"Good launch"_s);
    // Rows count from 0, so this is the third row: the new run becomes the current one and the
    // only one selected.
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(grid->selectedRowList(), QList<int>{2});
    QCOMPARE(grid->cellText(2, 0), QString::number(key));
    const QString added = grid->rowText(2);

    // A second save in the window updates the same run and row.
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.05"_s));
    QVERIFY(save(run));
    QCOMPARE(run->RecordKey(), key);
    QCOMPARE(RunCount(), 3);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(RunValue(key, u"iDialIn_val"_s).toDouble(), 9.05);
    const QString updated = grid->rowText(2);
    // Proves that the second save rewrote the row; otherwise the comparison after the reload could
    // not tell a stale row from a fresh one.
    QVERIFY(updated != added);

    {
        MsgScript boxes;
        QVERIFY(run->close());
    }
    // Fills the grid again from the database. The row that the save wrote by itself must read
    // exactly like the one a full load makes, or the list would change at the next refresh.
    m_main->Form_Load_Stuff();
    QCOMPARE(GridRowText(grid, key), updated);
}

// The row written is the run's, whichever row is current.
void TestFrmRunSave::aStoredRunsRowIsFoundByKey()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    DataGrid* grid = m_main->ssdbgMain;
    const QString secondBefore = GridRowText(grid, m_second);
    // The other run is made current on purpose: a save that wrote into the current row would
    // damage it and leave the edited run's row old.
    grid->setCurrentRow(*grid->findRow(m_second));
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.75"_s));
    QVERIFY(save(run));
    QCOMPARE(GridRowText(grid, m_second), secondBefore);
    const QString firstSaved = GridRowText(grid, m_first);
    QCOMPARE(grid->rowCount(), 2);
    {
        MsgScript boxes;
        QVERIFY(run->close());
    }
    m_main->Form_Load_Stuff();
    QCOMPARE(GridRowText(grid, m_first), firstSaved);
    QVERIFY(firstSaved.contains(u"8.75"_s));
}

void TestFrmRunSave::anotherListLeavesTheGridAlone()
{
    const qint64 item = AddItem(7, 100, 0);
    frmRun* run = openNew();
    QVERIFY(run);
    // Switched while the run window is open, so the save meets a grid that lists something else
    // than runs.
    m_main->SetCurrentView(u"ID_Elsewhere"_s);
    const QString before = m_main->ssdbgMain->rowText(0);
    QVERIFY(save(run));
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);
    QCOMPARE(m_main->ssdbgMain->rowText(0), before);
    // Only the grid depends on the view: the run is still stored and counted for maintenance.
    QCOMPARE(RunsMade(item), 1);
}

// ---- The carry-back to the car ----------------------------------------------------------

void TestFrmRunSave::carryBack_data()
{
    QTest::addColumn<QString>("run");  // "new", "first" or "second"
    QTest::addColumn<QString>("date"); // typed over the run's date; empty: as it is
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("carried");

    QTest::newRow("a new run") << u"new"_s << QString() << false << true;
    QTest::newRow("the newest run") << u"second"_s << QString() << false << true;
    QTest::newRow("an older run") << u"first"_s << QString() << false << false;
    // The other run is of the 3rd of May, so the 9th makes this one the newest. The date as typed
    // decides, not the one stored before.
    QTest::newRow("an older run made the newest") << u"first"_s << u"05/09/2026"_s << false << true;
    // The 1st of May lies before the first run, of the 2nd, so this run is no longer the newest
    // and the car is left alone.
    QTest::newRow("the newest run made older") << u"second"_s << u"05/01/2026"_s << false << false;
    // "Carried" is true for the refused rows too, as the attempt is noted before it fails.
    QTest::newRow("refused for a new run") << u"new"_s << QString() << true << true;
    QTest::newRow("refused for the newest run") << u"second"_s << QString() << true << true;
}

void TestFrmRunSave::carryBack()
{
    QFETCH(QString, run);
    QFETCH(QString, date);
    QFETCH(bool, refuse);
    QFETCH(bool, carried);

    // Lets the test see the count as well: it must rise with a new run and be undone with a
    // refused save.
    const qint64 item = AddItem(7, 100, 0);
    RunWindowRequest request;
    request.newRun = run == u"new";
    request.runId = run == u"first" ? m_first : run == u"second" ? m_second : 0;
    request.caption = u"Run"_s;
    if (!request.newRun)
        m_main->ssdbgMain->setCurrentRow(*m_main->ssdbgMain->findRow(request.runId));
    // Built here, not by openRun(), because the test needs its own class. The QPointer turns null
    // when the window deletes itself at its close.
    QPointer<CarryBackRun> window = new CarryBackRun(m_main.get(), request);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_run = std::make_unique<TestSupport::WindowDriver>(window.data());
    QVERIFY(m_run->show());
    if (request.newRun)
        QVERIFY(m_run->choose(u"cboEvents"_s, u"Spring Nationals"_s));
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.8"_s));
    if (!date.isEmpty())
        window->mebRun_dt->setText(date);
    window->refuse = refuse;

    // The edits are still only in the window, so this is the state to which a refused save must
    // return.
    const QString before = TestSupport::Dump(gDb);
    MsgScript boxes;
    window->atbToolBar_ToolClick(u"ID_Save"_s);
    QCOMPARE(window->cars, carried ? QList<qint64>{7} : QList<qint64>{});
    if (refuse) {
        // The save fails whole: nothing written, nothing counted, all kept.
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(TestSupport::Dump(gDb), before);
        QVERIFY(window->DataChanged());
        // A new run stays new and a stored one stays stored, so that the next save again chooses
        // rightly between adding and updating.
        QCOMPARE(window->RecordAdd(), request.newRun);
        QCOMPARE(window->txtDialIn->text(), u"8.8"_s);
    } else {
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!window->DataChanged());
        QCOMPARE(RunsMade(item), request.newRun ? 1 : 0);
    }
}

// ---- Custom field captions -------------------------------------------------------------

void TestFrmRunSave::captionsAreWrittenOnlyWhileEdited()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Index 1 is Custom2. The colon is added for display and is not part of the stored caption.
    QCOMPARE(run->CustomCaption[1]->text(), u"Custom2:"_s);
    run->sstabSetup->setCurrentIndex(7);
    // Shown mode: a save leaves the catalogue as another hand left it.
    gDb.exec(u"UPDATE tblListViewColumns SET sColumnHeader = 'Elsewhere' "
             "WHERE sFieldName = 'Custom1'"_s);
    QVERIFY(m_run->type(u"txtCustom1"_s, u"x"_s));
    QVERIFY(save(run));
    QCOMPARE(Caption(1), u"Elsewhere"_s);

    // Swaps the labels for edit boxes. The swap alone is no change; only typing in a box makes the
    // window ask for a save.
    QVERIFY(m_run->click(u"cmdEditCustomFieldNames"_s));
    QVERIFY(run->txtCustomName[1]->isVisible());
    QVERIFY(!run->CustomCaption[1]->isVisible());
    QVERIFY(!run->DataChanged());
    QVERIFY(m_run->type(u"txtCustomName2"_s, u"Tyre's make "_s));
    QVERIFY(run->DataChanged());
    QVERIFY(run->Tool(u"ID_Save"_s)->isEnabled());
    // Index 4 is Custom5; emptied in code, to check that an empty caption is stored as such and
    // not skipped.
    run->txtCustomName[4]->setText(QString());
    run->atbToolBar_ToolClick(u"ID_SaveandNew"_s);
    QVERIFY(run->RecordAdd());
    // Every box as it stands: the blank kept, the emptied one empty, the
    // others as they were loaded, over what another hand wrote meanwhile.
    QCOMPARE(Caption(2), u"Tyre's make "_s);
    QCOMPARE(Caption(5), u""_s);
    // Back from "Elsewhere": in edit mode all boxes are written, including those the racer did not
    // touch.
    QCOMPARE(Caption(1), u"Custom1"_s);
    QCOMPARE(Caption(3), u"Custom3"_s);
    // Save and New keeps the boxes, filled with what was just saved.
    QVERIFY(run->txtCustomName[1]->isVisible());
    QCOMPARE(run->txtCustomName[1]->text(), u"Tyre's make "_s);

    {
        MsgScript boxes;
        // A question at the close is answered No, so the run begun by Save and New is dropped.
        boxes.answer(MsgResult::No);
        QVERIFY(run->close());
    }
    frmRun* other = openRun(m_second);
    QVERIFY(other);
    // The blank typed at the end is kept, so it stands before the colon; an empty caption leaves
    // the colon alone.
    QCOMPARE(other->CustomCaption[1]->text(), u"Tyre's make :"_s);
    QCOMPARE(other->CustomCaption[4]->text(), u":"_s);
    // isVisibleTo() asks for the box's own state. isVisible() would also be false merely because
    // another page is in front.
    QVERIFY(!other->txtCustomName[1]->isVisibleTo(other));
}

// A caption longer than a box holds, and one pasted longer than a list
// shows, are saved whole while another caption is edited.
void TestFrmRunSave::longCaptionsAreKeptWhole()
{
    // 14 characters times 2858, so 40,012 in all.
    const QString stored = u"Tyre pressure "_s.repeated(2858);
    QVERIFY(stored.size() > 40'000);
    gDb.exec(u"UPDATE tblListViewColumns SET sColumnHeader = ? WHERE sFieldName = 'Custom2'"_s,
             {stored});
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QVERIFY(run->CustomCaption[1]->text().size() < 1100);
    run->sstabSetup->setCurrentIndex(7);
    QVERIFY(m_run->click(u"cmdEditCustomFieldNames"_s));
    QVERIFY(run->txtCustomName[1]->text().size() < 1100);
    // 7 characters times 215 is 1505; it ends in a blank, which the comparison below expects to be
    // kept.
    const QString pasted = u"Clutch "_s.repeated(215);
    QVERIFY(pasted.size() > 1500);
    QApplication::clipboard()->setText(pasted);
    QVERIFY(m_run->focus(u"txtCustomName1"_s));
    // Selects the old caption so that the paste replaces it. Pasting with the keys takes the box's
    // own input path, where a length limit would cut the text.
    QTest::keyClick(run->txtCustomName[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(run->txtCustomName[0], Qt::Key_V, Qt::ControlModifier);
    QVERIFY(m_run->type(u"txtCustomName4"_s, u"Clutch"_s));
    QVERIFY(save(run));
    QCOMPARE(m_run->boxes().texts(), QStringList());
    QVERIFY(Caption(1) == pasted);
    // Custom2 was only displayed, shortened, yet edit mode writes it with the others; the save
    // must use the full text it loaded and not the one in the box.
    QVERIFY(Caption(2) == stored);
    QCOMPARE(Caption(4), u"Clutch"_s);
}

void TestFrmRunSave::aMissingCaptionRowShowsTheFieldsName()
{
    gDb.exec(u"DELETE FROM tblListViewColumns WHERE sFieldName = 'Custom4'"_s);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // With no caption stored, the field's own name is shown in its place.
    QCOMPARE(run->CustomCaption[3]->text(), u"Custom4:"_s);
    run->sstabSetup->setCurrentIndex(7);
    QVERIFY(m_run->click(u"cmdEditCustomFieldNames"_s));
    QVERIFY(m_run->type(u"txtCustomName4"_s, u"Clutch"_s));
    QVERIFY(save(run));
    // The save succeeds although there is no row to update, and it does not add one.
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblListViewColumns WHERE sFieldName = 'Custom4'"_s)
                 .toInt(),
             0);
}

// ---- Maintenance -----------------------------------------------------------------------

void TestFrmRunSave::maintenanceThreshold_data()
{
    QTest::addColumn<int>("scheduled");
    QTest::addColumn<int>("made");
    QTest::addColumn<bool>("alert"); // after one more run

    // The name gives the count after the save, the column the one before. The rows fit an alert
    // once the runs left are at most a tenth of those scheduled, rounded up: for 10 that is 1
    // left, for 20 it is 2, for 100 it is 10, and for 5 the half becomes 1.
    QTest::newRow("10 at 8") << 10 << 7 << false;
    QTest::newRow("10 at 9") << 10 << 8 << true;
    QTest::newRow("20 at 17") << 20 << 16 << false;
    QTest::newRow("20 at 18") << 20 << 17 << true;
    QTest::newRow("5 at 3") << 5 << 2 << false;
    QTest::newRow("5 at 4") << 5 << 3 << true;
    QTest::newRow("100 at 89") << 100 << 88 << false;
    QTest::newRow("100 at 90") << 100 << 89 << true;
    QTest::newRow("1 at once") << 1 << 0 << true;
}

void TestFrmRunSave::maintenanceThreshold()
{
    QFETCH(int, scheduled);
    QFETCH(int, made);
    QFETCH(bool, alert);

    const qint64 item = AddItem(7, scheduled, made);
    frmRun* run = openNew();
    QVERIFY(run);
    MsgScript boxes;
    QVERIFY(save(run));
    // The count rises in both kinds of row; only the message depends on the threshold.
    QCOMPARE(RunsMade(item), made + 1);
    QCOMPARE(boxes.texts(), alert ? QStringList{kAlert} : QStringList());
    // The maintenance window comes up together with the alert, and not without it.
    QCOMPARE(TestSupport::OpenWindow(u"frmMaintenance"_s) != nullptr, alert);
    // After an ordinary save nothing is left for the close, or the racer would be warned twice.
    QVERIFY(!run->MaintenancePending());
}

void TestFrmRunSave::maintenanceCountsNewRunsOfTheCarOnly()
{
    // All three items start at 3 of 50, far from any alert, so each difference at the end comes
    // from the item's car or its completed mark.
    const qint64 open = AddItem(7, 50, 3);
    const qint64 done = AddItem(7, 50, 3, true);
    const qint64 other = AddItem(8, 50, 3);
    frmRun* stored = openRun(m_first);
    QVERIFY(stored);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.8"_s));
    QVERIFY(save(stored));
    // Saving a run that was already stored is not another run down the track.
    QCOMPARE(RunsMade(open), 3);
    {
        MsgScript boxes;
        QVERIFY(stored->close());
    }

    frmRun* run = openNew();
    QVERIFY(run);
    QVERIFY(save(run));
    QCOMPARE(RunsMade(open), 4);
    // A second save of the same run counts nothing more.
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.9"_s));
    QVERIFY(save(run));
    QCOMPARE(RunsMade(open), 4);
    // Save and New on a fresh run: counted once.
    QVERIFY(m_run->type(u"txtDialIn"_s, u"8.7"_s));
    run->atbToolBar_ToolClick(u"ID_SaveandNew"_s);
    // The changed run was saved without counting, and a new one is waiting; the next save adds it.
    QVERIFY(run->RecordAdd());
    QVERIFY(save(run));
    // 3 plus the two new runs. The item that is completed and the one of car 8 still have their 3.
    QCOMPARE(RunsMade(open), 5);
    QCOMPARE(RunsMade(done), 3);
    QCOMPARE(RunsMade(other), 3);
}

// The maintenance window open on an item of the car while a new run of the
// car is saved: it shows the new count, and saving the item afterwards (an
// edit made before the run or after it) keeps that count; a count the racer
// typed over is theirs and is written.
void TestFrmRunSave::aCountReachesTheOpenMaintenanceWindow_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("typedMade"); // empty: left alone
    QTest::addColumn<bool>("editFirst");    // the description edited before the run
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    // 17 becomes 18 of 20, which leaves two runs and raises the alert.
    QTest::newRow("17 of 20, the alert")
        << 17 << QString() << false << QStringList{kAlert} << u"18"_s << 18;
    QTest::newRow("17 of 20, edited before the run")
        << 17 << QString() << true << QStringList{kAlert} << u"18"_s << 18;
    QTest::newRow("3 of 20, no alert") << 3 << QString() << true << QStringList() << u"4"_s << 4;
    // The box keeps the racer's 0 while the table and the list already have 18; saving the item
    // then writes the 0.
    QTest::newRow("a count typed over stays")
        << 17 << u"0"_s << true << QStringList{kAlert} << u"0"_s << 0;
}

void TestFrmRunSave::aCountReachesTheOpenMaintenanceWindow()
{
    QFETCH(int, made);
    QFETCH(QString, typedMade);
    QFETCH(bool, editFirst);
    QFETCH(QStringList, boxes);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    // The database comes with example items. Without them the window can open only on the item
    // added next.
    gDb.exec(u"DELETE FROM tblMaintenance"_s);
    const qint64 item = AddItem(7, 20, made);
    QVERIFY(m_ui->trigger(u"ID_Maintenance"_s));
    auto* window = qobject_cast<frmMaintenance*>(TestSupport::OpenWindow(u"frmMaintenance"_s));
    QVERIFY(window);
    QCOMPARE(window->RecordKey(), item);
    {
        // This driver lives only for the edits; another one takes over after the run has been
        // saved.
        TestSupport::WindowDriver maintenance(window);
        QVERIFY(maintenance.show());
        if (editFirst)
            QVERIFY(maintenance.type(u"rtbMaintenanceNotes_tx"_s, u"Clutch plates"_s));
        if (!typedMade.isEmpty())
            QVERIFY(maintenance.type(u"txtRunsMade"_s, typedMade));
    }

    frmRun* run = openNew();
    QVERIFY(run);
    {
        MsgScript alert;
        QVERIFY(save(run));
        QCOMPARE(alert.texts(), boxes);
    }
    QCOMPARE(RunsMade(item), made + 1);
    QCOMPARE(window->txtRunsMade->text(), shown);
    // Bringing in the new count must neither mark an untouched item as changed nor make the window
    // forget an edit still unsaved.
    QCOMPARE(window->DataChanged(), editFirst);
    const int row = window->ssdbgMaintenances->findRow(item).value_or(-1);
    QVERIFY(row >= 0);
    // The list shows what is stored, even in the row where the box beside it holds a typed number.
    QCOMPARE(window->ssdbgMaintenances->cellText(row, 4), QString::number(made + 1));

    TestSupport::WindowDriver maintenance(window);
    QVERIFY(maintenance.show());
    // Without an edit there would be nothing to save, and the test is about a save that follows
    // the count.
    if (!editFirst)
        QVERIFY(maintenance.type(u"rtbMaintenanceNotes_tx"_s, u"Clutch plates"_s));
    QVERIFY(maintenance.trigger(u"ID_Save"_s));
    QCOMPARE(maintenance.boxes().texts(), QStringList());
    // Left alone, the box must not write back the old count, 17, over the 18; typed over, it must
    // win.
    QCOMPARE(RunsMade(item), stored);
    QCOMPARE(gDb.scalar(u"SELECT sMaintenanceNotes_tx FROM tblMaintenance "
                        "WHERE lMaintenance_id = ?"_s,
                        {item})
                 .toString(),
             u"Clutch plates"_s);
    QCOMPARE(window->txtRunsMade->text(), QString::number(stored));
}

// The maintenance window listing another car's items, sorted by the racer,
// while a new run of car 7 is saved: nothing it lists changed, so its order
// and its row stay.
void TestFrmRunSave::aCountLeavesAnotherCarsMaintenanceListAlone()
{
    gDb.exec(u"DELETE FROM tblMaintenance"_s);
    const qint64 counted = AddItem(7, 20, 3); // far from due: no alert
    // Listed by the runs remaining: the second item first.
    const qint64 first = AddItem(8, 20, 3);
    // 5 runs remain here against 17 for the item before it, so this one leads the list until it is
    // sorted by the runs made, 3 before 15.
    const qint64 second = AddItem(8, 20, 15);
    QVERIFY(m_ui->trigger(u"ID_Maintenance"_s));
    auto* window = qobject_cast<frmMaintenance*>(TestSupport::OpenWindow(u"frmMaintenance"_s));
    QVERIFY(window);
    DataGrid* grid = window->ssdbgMaintenances;
    {
        TestSupport::WindowDriver maintenance(window);
        QVERIFY(maintenance.show());
        QVERIFY(maintenance.choose(u"ID_efCar"_s, u"Altered"_s));
        QCOMPARE(grid->cellText(0, 0), QString::number(second));
        // A click on the "...Made" heading sorts the list by it.
        QHeaderView* header = grid->horizontalHeader();
        // Clicks go to the header's viewport, which receives its mouse events; 5 pixels in and at
        // half height is inside the heading and clear of its middle.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
        QCOMPARE(grid->cellText(0, 0), QString::number(first));
    }

    frmRun* run = openNew();
    QVERIFY(run);
    {
        MsgScript boxes;
        QVERIFY(save(run));
        QCOMPARE(boxes.texts(), QStringList());
    }
    QCOMPARE(RunsMade(counted), 4);
    QCOMPARE(grid->rowCount(), 2);
    // If the save had loaded the list again in its first order, the item with 15 runs would be
    // back on top.
    QCOMPARE(grid->cellText(0, 0), QString::number(first));
    QCOMPARE(grid->cellText(1, 0), QString::number(second));
}

// The template's example items of "My Car" are due already.
void TestFrmRunSave::theExampleCarAlertsAtItsFirstRun()
{
    // Chosen before the run window is opened, so that the new run belongs to this car and not to
    // the fixture's car 7.
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"My Car"_s));
    QCOMPARE(m_main->ssdbgMain->rowCount(), 0);
    frmRun* run = openNew();
    QVERIFY(run);
    QCOMPARE(run->cboCars->currentText(), u"My Car"_s);
    QVERIFY(m_run->type(u"txt14Mile_et"_s, u"10.5"_s));
    MsgScript boxes;
    QVERIFY(save(run));
    // One box, however many of the car's items are due.
    QCOMPARE(boxes.texts(), QStringList{kAlert});
    QVERIFY(TestSupport::OpenWindow(u"frmMaintenance"_s));
    QCOMPARE(m_main->ssdbgMain->rowCount(), 1);
    QCOMPARE(m_main->ssdbgMain->cellText(0, 0), QString::number(run->RecordKey()));
}

// ---- The tune-up hand-off --------------------------------------------------------------

void TestFrmRunSave::handOffOfANewRun_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("runNumber"); // empty: as proposed
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("opens");

    QTest::newRow("saved and handed over")
        << MsgResult::Ok << QString() << QStringList{kHandOffQuestion} << true;
    QTest::newRow("cancelled") << MsgResult::Cancel << QString() << QStringList{kHandOffQuestion}
                               << false;
    // The question comes first and the check follows the Ok, so both boxes appear, in this order,
    // and nothing is stored.
    QTest::newRow("failing validation")
        << MsgResult::Ok << u"0"_s << QStringList{kHandOffQuestion, u"Run Number Must Be Entered"_s}
        << false;
}

void TestFrmRunSave::handOffOfANewRun()
{
    QFETCH(MsgResult, answer);
    QFETCH(QString, runNumber);
    QFETCH(QStringList, boxes);
    QFETCH(bool, opens);

    frmRun* run = openNew();
    QVERIFY(run);
    if (!runNumber.isEmpty())
        run->txtRunNumber->setText(runNumber);
    // The main window has moved on to another car meanwhile.
    m_main->SetCurrentCarId(8);
    // Brings the page with the tune-up button to the front, so that it can be clicked.
    run->sstabSetup->setCurrentIndex(1);
    MsgScript shown;
    shown.answer(answer);
    QVERIFY(m_run->click(u"btnTuneUpSetup(0)"_s));
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(shown.shown().front().title, u"Loading Tune-Up Setup Window"_s);
    QVERIFY(shown.shown().front().icon == MsgIcon::None);
    QVERIFY(shown.shown().front().buttons == MsgButtons::OkCancel);
    // Three only when the run was saved. Cancelled or refused, it stays a new run in the window
    // and no tune-up window opens.
    QCOMPARE(RunCount(), opens ? 3 : 2);
    QCOMPARE(run->RecordAdd(), !opens);
    auto* tuneUp = qobject_cast<frmTuneUp*>(tuneUpWindow());
    QCOMPARE(tuneUp != nullptr, opens);
    if (opens) {
        // The run's own car, although the main window stands at car 8 by now.
        QCOMPARE(tuneUp->txtCarId->text(), u"7"_s);
        QCOMPARE(tuneUp->OldTuneUpSourceShown(), 1);
        QCOMPARE(tuneUp->RunId(), run->RecordKey());
        // Owned by the main window, since a child of the run window would be destroyed along with
        // it.
        QCOMPARE(tuneUp->parentWidget(), m_main.get());
    }
}

// A run saved through the hand-off counts now and alerts at the close, once,
// also when that close is cancelled.
void TestFrmRunSave::handOffDefersTheAlertToTheClose()
{
    // The run makes it 9 of 10, which is due, so an alert must follow; the test is about when.
    const qint64 item = AddItem(7, 10, 8);
    frmRun* run = openNew();
    QVERIFY(run);
    run->sstabSetup->setCurrentIndex(1);
    {
        MsgScript boxes;
        boxes.answer(MsgResult::Ok);
        QVERIFY(m_run->click(u"btnTuneUpSetup(0)"_s));
        QCOMPARE(boxes.texts(), QStringList{kHandOffQuestion});
    }
    QCOMPARE(RunsMade(item), 9);
    // The flag carries the alert from the save to the close, because a warning now would come
    // between the racer and the tune-up window.
    QVERIFY(run->MaintenancePending());
    QVERIFY(!TestSupport::OpenWindow(u"frmMaintenance"_s));
    QVERIFY(tuneUpWindow());

    // An edit after the hand-off makes the close ask its question, which gives the test a way to
    // cancel.
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.2"_s));
    {
        MsgScript boxes;
        boxes.answer(MsgResult::Cancel);
        QVERIFY(!run->close());
        // The question comes first, then the alert, even though Cancel keeps the window open.
        QCOMPARE(boxes.texts(),
                 (QStringList{u"Data Has Been Changed\r\nSave Changes ?"_s, kAlert}));
    }
    QVERIFY(TestSupport::OpenWindow(u"frmMaintenance"_s));
    QVERIFY(!run->MaintenancePending());
    MsgScript boxes;
    boxes.answer(MsgResult::No);
    // The second close asks again about the edit but does not repeat the alert, since the flag was
    // cleared with the first.
    QVERIFY(run->close());
    QCOMPARE(boxes.texts(), QStringList{u"Data Has Been Changed\r\nSave Changes ?"_s});
    QCOMPARE(RunsMade(item), 9);
}

void TestFrmRunSave::handOffOfAStoredRunKeepsItsEdits()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"7.77"_s));
    // Taken after the typing, which so far lives only in the window; the hand-off must leave the
    // database just like this.
    const QString before = TestSupport::Dump(gDb);
    run->sstabSetup->setCurrentIndex(1);
    MsgScript boxes;
    QVERIFY(m_run->click(u"btnTuneUpSetup(0)"_s));
    // A stored run has a key to hand over already, so there is nothing to ask and the edit stays
    // unsaved.
    QCOMPARE(boxes.texts(), QStringList());
    auto* tuneUp = qobject_cast<frmTuneUp*>(tuneUpWindow());
    QVERIFY(tuneUp);
    QCOMPARE(tuneUp->RunId(), m_first);
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(run->DataChanged());
    QCOMPARE(run->txtDialIn->text(), u"7.770"_s); // padded as it was left
}

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestFrmRunSave)
#include "tst_frmrunsave.moc"
