/*
 * Drives the event window, opened from a main window, against a database made anew for every test,
 * and checks both what the widgets show and what the rows then hold. init() fills the database and
 * shows the main window, open() brings up the event window through its tool, and cleanup() takes
 * all of it down again. Between them a test types, chooses and presses tools through events(),
 * reads the widgets through window() and the rows through gDb. The window does much of its work
 * when a field loses the focus, so many tests call leave() before they look. An answer to a
 * message box has to be queued before the step that raises the box.
 */
#include "data/Message.h"
#include "tests/support/RecordWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/records/frmEvent.h"
#include "ui/records/frmTrack.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rows of every test: tracks "Maple Grove" (1) and "Beaver Springs" (2);
// classes "Bracket" (1) and "Super Pro" (2); events "Spring Meet" (1, with a
// run), "Fall Classic" (2) and "Winter Bash" (3). The window lists the
// events Fall Classic, Spring Meet, Winter Bash and opens on Fall Classic.
constexpr qint64 kSpring = 1;
// The event the window opens on, being first by name. Tests that save without choosing another
// event therefore read their results back from this row.
constexpr qint64 kFall = 2;

// What displayText() gives for a date box without digits: the mask's slashes with a filler for
// each missing digit. The tests compare displayText() because text() drops the fillers.
const QString kEmptyDate = u"__/__/____"_s;

// Reads one column of one event straight from the database, past the window. The column name is
// pasted into the SQL, since a placeholder can stand for a value but not for a name; the id is
// bound. Without such a row the result is an invalid QVariant, which the test of deleting relies
// on, while a stored Null comes back as a null value.
QVariant Stored(const QString& column, qint64 eventId)
{
    return gDb.scalar(u"SELECT %1 FROM tblEvents WHERE lEvent_id = ?"_s.arg(column), {eventId});
}

// A name of a megabyte on one line, and what a list shows of it.
QString LongName(const QString& word)
{
    // The word once, then 102,400 times more with a blank before it. "Fall" gives 4 + 102,400 x 5
    // = 512,004 characters, about a megabyte in a QString's two-byte units.
    return word + (u' ' + word).repeated(100 * 1024);
}

// Adds the ellipsis whatever the length, so it tells what a list shows only for names longer than
// 1000 characters. Given just the first 1000 characters of such a name, it returns the same text
// as for the whole name.
QString Beginning(const QString& text)
{
    return text.left(1000) + u'\u2026';
}

// Counts the rows of a whole table, so an expected number includes the rows init() put there:
// three events and two classes.
qint64 Count(const QString& table)
{
    return gDb.scalar(u"SELECT COUNT(*) FROM %1"_s.arg(table)).toLongLong();
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, apart from the special
// names. init() and cleanup() surround every run, and a slot ending in _data supplies the rows for
// the slot of the same name without that ending. With data, the pair init() and cleanup() runs
// once per row, so no row sees what another one stored.
class TestFrmEvent : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void aNewUsersFirstEvent();
    void showsTheFirstEventByName();
    void leavingTheDates_data();
    void leavingTheDates();
    void purse_data();
    void purse();
    void storedNotesGoBackAsTheyCame();
    void longNamesShowTheirBeginning();
    void datesShowWholeInTheProgramsFont_data();
    void datesShowWholeInTheProgramsFont();
    void validation_data();
    void validation();
    void addingAClass_data();
    void addingAClass();
    void aFailedClassInsertIsReported();
    void lookAlikeNamesTypedInFull_data();
    void lookAlikeNamesTypedInFull();
    void aPastedDocumentIsAddedWhole();
    void leavingTheTrack_data();
    void leavingTheTrack();
    void tracksAddedElsewhereAreOfferedOnReturn();
    void deleteRule_data();
    void deleteRule();
    void mainWindowAfterSaveAndDelete_data();
    void mainWindowAfterSaveAndDelete();

private:
    // Opens the event window and its driver. window() and events() may be used only after this has
    // succeeded, which is why the tests wrap it in QVERIFY. Rows that a test wants in the window
    // at the start have to be written before the call.
    frmEvent* open();
    frmEvent* window() const { return m_event; }
    TestSupport::WindowDriver& events() { return *m_events; }
    // Leaves the field for the description box, as a click there does.
    bool leave() { return events().focus(u"txtEvent_nm"_s); }

    // The database is declared first, so even without cleanup() the members would be destroyed
    // with the windows and drivers going before it.
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<TestSupport::WindowDriver> m_events;
    // A QPointer turns null by itself when the window is deleted, so the pointer does not dangle
    // after cleanup() has closed the windows.
    QPointer<frmEvent> m_event;
};

void TestFrmEvent::init()
{
    // The order matters: the database comes first, then its rows, then the main window, whose
    // event list is loaded from them. A test may choose an event in that list without any reload.
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    // The test of a new user needs empty tables, so it alone gets no rows. Runs 10 and 11 belong
    // to events 1 and 2, which leaves Winter Bash (3) as the one event that can be deleted. The
    // purse is stored in ten-thousandths: 50000000 is 5,000 and 12345000 is 1,234.5. Fall Classic
    // and Winter Bash have Null notes, and Winter Bash a Null purse as well.
    if (QByteArray(QTest::currentTestFunction()) != "aNewUsersFirstEvent")
        gDb.runScript(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm, sTrackAddress_tx) VALUES "
                      "(1, 'Maple Grove', 'Box 1'), (2, 'Beaver Springs', 'Rt 2');"
                      "INSERT INTO tblEventClass (lEventClass_id, sEventClass_nm) VALUES "
                      "(1, 'Bracket'), (2, 'Super Pro');"
                      "INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id, dtEventStart_dt, "
                      "dtEventEnd_dt, lEventClass_id, cPurse_amt, sEventNotes_tx) VALUES "
                      "(1, 'Spring Meet', 1, '2026-04-10', '2026-04-12', 1, 50000000, 'Rain date'),"
                      "(2, 'Fall Classic', 2, '2026-10-02', '2026-10-03', 2, 12345000, NULL),"
                      "(3, 'Winter Bash', 1, '2026-12-01', '2026-12-01', 1, NULL, NULL);"
                      "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
                      "(10, 1, 1, '2026-04-10'), (11, 1, 2, '2026-10-02')"_s);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

void TestFrmEvent::cleanup()
{
    {
        // The answers are queued before the windows close, because a question nobody answers would
        // hold up the run. The block ends this script as soon as the closing is done.
        MsgScript boxes; // a window left with edits closes without saving
        boxes.answer(MsgResult::No);
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    // The drivers go before the main window they may point to, and the database goes last, so that
    // nothing which might still read it outlives it.
    m_events.reset();
    m_ui.reset();
    m_main.reset();
    // A deleteLater() waits for an event loop, and none need run between two tests. Sending the
    // deferred deletes here destroys the closed windows now, while the database is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

frmEvent* TestFrmEvent::open()
{
    // A failure is returned as null, since QVERIFY leaves with a plain return and so does not fit
    // a method with a result. The caller's QVERIFY(open()) then reports it.
    if (!m_ui->trigger(u"ID_Events"_s))
        return nullptr;
    m_event = qobject_cast<frmEvent*>(TestSupport::OpenWindow(u"frmEvent"_s));
    if (!m_event)
        return nullptr;
    m_events = std::make_unique<TestSupport::WindowDriver>(m_event);
    // Key presses and focus changes mean something only in the active window, and activation
    // arrives as an event some time after showing. Without this wait the first typing of a test
    // could go astray.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_event; }))
        return nullptr;
    return m_event;
}

// A fresh database has no track and no event: the event window opens on a
// new event; a track added meanwhile is offered on return, a new class is
// added on the spot, and the saved event can be chosen in the main window.
void TestFrmEvent::aNewUsersFirstEvent()
{
    QVERIFY(open());
    // True while the window holds a record not yet stored. With no event to show, the window
    // starts in this state without the New tool being pressed.
    QVERIFY(window()->RecordAdd());
    QCOMPARE(window()->windowTitle(), u"New - Event"_s);
    // A new event starts with a purse of 0, unlike a stored event with a Null purse, whose box
    // stays empty.
    QCOMPARE(window()->txtPurse_amt->text(), u"0"_s);
    QCOMPARE(window()->mebEventStart_dt->displayText(), kEmptyDate);
    QCOMPARE(window()->cboTracks->count(), 0);
    QVERIFY(events().boxes().shown().empty());
    QVERIFY(events().type(u"txtEvent_nm"_s, u"spring meet"_s));

    QVERIFY(m_ui->trigger(u"ID_Tracks"_s));
    auto* track = qobject_cast<frmTrack*>(TestSupport::OpenWindow(u"frmTrack"_s));
    QVERIFY(track);
    {
        // The block ends the track window's driver before the event window is driven again. The
        // track window itself closes with the Save and Close tool.
        TestSupport::WindowDriver tracks(track);
        QVERIFY(QTest::qWaitFor([track] { return QApplication::activeWindow() == track; }));
        QVERIFY(tracks.type(u"txtTrack_nm"_s, u"Maple Grove"_s));
        QVERIFY(tracks.type(u"txtTrackAddress_tx"_s, u"Box 1"_s));
        QVERIFY(tracks.trigger(u"ID_SaveandClose"_s));
        QVERIFY(tracks.boxes().shown().empty());
    }
    window()->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window(); }));
    QCOMPARE(ComboTexts(window()->cboTracks), QStringList{u"Maple Grove"_s});
    // The description typed before the visit to the track window has survived it, and leaving the
    // box has put it in proper case.
    QCOMPARE(window()->txtEvent_nm->text(), u"Spring Meet"_s);

    QVERIFY(events().choose(u"cboTracks"_s, u"Maple Grove"_s));
    // Six digits fill the mask as 04/10/26. Moving on to the class completes the year to 2026 and
    // copies the date to the empty end box, so both dates are stored as 2026-04-10 below.
    QVERIFY(events().type(u"mebEventStart_dt"_s, u"041026"_s));
    // Queued ahead of the typing, because the question comes up when the next type() takes the
    // focus out of the class combo.
    events().answer(MsgResult::Yes);
    QVERIFY(events().type(u"cboEventClass"_s, u"drag radial"_s));
    QVERIFY(events().type(u"txtPurse_amt"_s, u"2500"_s));
    QCOMPARE(events().boxes().texts(), QStringList{u"Add Drag Radial"_s});
    QVERIFY(events().trigger(u"ID_Save"_s));
    // The list of boxes grows over the life of the driver. Still one entry, the class question,
    // means that the save itself showed nothing.
    QCOMPARE(events().boxes().shown().size(), std::size_t(1));

    const qint64 id = gDb.scalar(u"SELECT lEvent_id FROM tblEvents"_s).toLongLong();
    QCOMPARE(Stored(u"sEvent_nm"_s, id).toString(), u"Spring Meet"_s);
    QCOMPARE(Stored(u"dtEventStart_dt"_s, id).toString(), u"2026-04-10"_s);
    QCOMPARE(Stored(u"dtEventEnd_dt"_s, id).toString(), u"2026-04-10"_s);
    // 2,500 whole units times 10,000.
    QCOMPARE(Stored(u"cPurse_amt"_s, id).toLongLong(), qint64(25000000));
    QCOMPARE(gDb.scalar(u"SELECT sEventClass_nm FROM tblEventClass WHERE lEventClass_id = ?"_s,
                        {Stored(u"lEventClass_id"_s, id)})
                 .toString(),
             u"Drag Radial"_s);
    QCOMPARE(window()->windowTitle(), u"Spring Meet - Event"_s);
    QCOMPARE(window()->txtPurse_amt->text(), u"2,500"_s);
    QComboBox* list = m_main->ToolList(u"ID_EventList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"<All Events>"_s, u"Spring Meet"_s}));
    // The saved event is added to the main window's list but not chosen there: the main window
    // stays on all events until the user picks one.
    QCOMPARE(m_main->CurrentEventDesc(), u"<All Events>"_s);
    QVERIFY(m_ui->choose(u"ID_EventList"_s, u"Spring Meet"_s));
    QCOMPARE(m_main->CurrentEventId(), id);
}

// The event is shown as stored: the description without a trailing blank,
// the combos in the database's key order, the dates month first, the purse
// grouped in whole units.
void TestFrmEvent::showsTheFirstEventByName()
{
    QVERIFY(open());
    QCOMPARE(ListTexts(window()->lstEvents),
             (QStringList{u"Fall Classic"_s, u"Spring Meet"_s, u"Winter Bash"_s}));
    QCOMPARE(window()->EventId(), kFall);
    QCOMPARE(window()->windowTitle(), u"Fall Classic - Event"_s);
    QCOMPARE(window()->txtEvent_nm->text(), u"Fall Classic"_s);
    // Key order puts Maple Grove (1) before Beaver Springs (2), although the list of events above
    // goes by name.
    QCOMPARE(ComboTexts(window()->cboTracks), (QStringList{u"Maple Grove"_s, u"Beaver Springs"_s}));
    QCOMPARE(window()->cboTracks->currentText(), u"Beaver Springs"_s);
    QCOMPARE(ComboChosenKey(window()->cboTracks), qint64(2));
    QCOMPARE(window()->cboEventClass->currentText(), u"Super Pro"_s);
    QCOMPARE(window()->mebEventStart_dt->displayText(), u"10/02/2026"_s);
    QCOMPARE(window()->mebEventEnd_dt->displayText(), u"10/03/2026"_s);
    // The stored 12345000 is 1,234.5 and is shown rounded up. The rounding happens in the display
    // and is no edit, as DataChanged() shows below.
    QCOMPARE(window()->txtPurse_amt->text(), u"1,235"_s);
    // The notes are Null, so the box holds this prompt as real text. It must not count as an edit
    // either.
    QCOMPARE(window()->rtbEventNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QVERIFY(!window()->DataChanged());
    QVERIFY(!events().tool(u"ID_Delete"_s)->isEnabled()); // a run of it
    ListClick(window()->lstEvents, u"Winter Bash"_s);
    QCOMPARE(window()->txtPurse_amt->text(), QString());
    QCOMPARE(window()->rtbEventNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QVERIFY(events().tool(u"ID_Delete"_s)->isEnabled());
    QVERIFY(!window()->DataChanged());
    // The same choice again is no edit; another is, and marks the combo.
    QVERIFY(events().focus(u"cboTracks"_s));
    QVERIFY(events().choose(u"cboTracks"_s, u"Maple Grove"_s));
    QVERIFY(!window()->DataChanged());
    QVERIFY(events().choose(u"cboTracks"_s, u"Beaver Springs"_s));
    QVERIFY(window()->DataChanged());
    QVERIFY(ForeColorMarked(window()->cboTracks));
}

// An event, a track and a class named with a megabyte each: the list, the
// description box and the combos show the beginning, so the window opens
// at once; the track and class are chosen by their key, and a save keeps
// every name whole.
void TestFrmEvent::longNamesShowTheirBeginning()
{
    const QString event = LongName(u"Fall"_s);
    const QString track = LongName(u"Maple"_s);
    const QString eventClass = LongName(u"Bracket"_s);
    // The names go in before the window opens, as they have to be there when the list and the
    // combos are first filled.
    gDb.exec(u"UPDATE tblEvents SET sEvent_nm = ? WHERE lEvent_id = 2"_s, {event});
    gDb.exec(u"UPDATE tblTracks SET sTrack_nm = ? WHERE lTrack_id = 1"_s, {track});
    gDb.exec(u"UPDATE tblEventClass SET sEventClass_nm = ? WHERE lEventClass_id = 1"_s,
             {eventClass});
    QVERIFY(open());
    QCOMPARE(ListTexts(window()->lstEvents),
             (QStringList{Beginning(event), u"Spring Meet"_s, u"Winter Bash"_s}));
    QCOMPARE(window()->EventId(), kFall);
    QCOMPARE(window()->txtEvent_nm->text(), Beginning(event));
    QCOMPARE(ComboTexts(window()->cboTracks), (QStringList{Beginning(track), u"Beaver Springs"_s}));
    QCOMPARE(ComboTexts(window()->cboEventClass),
             (QStringList{Beginning(eventClass), u"Super Pro"_s}));

    QVERIFY(events().focus(u"cboTracks"_s));
    // Fall Classic starts on track 2 and class 2, so choosing the long entries is a real change,
    // and the save has to turn each shortened text into key 1.
    QVERIFY(events().choose(u"cboTracks"_s, Beginning(track)));
    QVERIFY(events().focus(u"cboEventClass"_s));
    QVERIFY(events().choose(u"cboEventClass"_s, Beginning(eventClass)));
    QVERIFY(leave());
    QVERIFY(events().trigger(u"ID_Save"_s));
    QVERIFY(events().boxes().shown().empty());
    QCOMPARE(Stored(u"lTrack_id"_s, kFall).toLongLong(), 1);
    QCOMPARE(Stored(u"lEventClass_id"_s, kFall).toLongLong(), 1);
    // The description box holds just 1001 characters and was not edited. A save that wrote the
    // box's text back would cut the stored name short.
    QCOMPARE(Stored(u"sEvent_nm"_s, kFall).toString().toUtf8(), event.toUtf8());
    QCOMPARE(gDb.scalar(u"SELECT sTrack_nm FROM tblTracks WHERE lTrack_id = 1"_s).toString(),
             track);
    QCOMPARE(gDb.scalar(u"SELECT sEventClass_nm FROM tblEventClass WHERE lEventClass_id = 1"_s)
                 .toString(),
             eventClass);
    QCOMPARE(window()->lstEvents->currentItem()->text(), Beginning(event));
}

void TestFrmEvent::leavingTheDates_data()
{
    // Typed into the start box (digits only, the mask adds the slashes;
    // "-" empties it), the end box before, then both boxes once left.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("endBefore");
    QTest::addColumn<QString>("startAfter");
    QTest::addColumn<QString>("endAfter");
    QTest::newRow("two-digit year, end empty") << "030507"
                                               << "-"
                                               << "03/05/2007"
                                               << "03/05/2007";
    // Month 13, day 45 fills the mask completely but is no date, so the end box counts as holding
    // none and takes the start date.
    QTest::newRow("two-digit year, end no date") << "030507"
                                                 << "13452007"
                                                 << "03/05/2007"
                                                 << "03/05/2007";
    // The end box already holds a date, so leaving the start completes the start's year and leaves
    // the end alone.
    QTest::newRow("two-digit year, end a date") << "030507"
                                                << "04012007"
                                                << "03/05/2007"
                                                << "04/01/2007";
    QTest::newRow("year 1999") << "123199"
                               << "-"
                               << "12/31/1999"
                               << "12/31/1999";
    QTest::newRow("start empty, end empty") << "-"
                                            << "-" << kEmptyDate << kEmptyDate;
    // February 30 is copied to the end box all the same: leaving the box does not judge the start
    // date. The refusal comes with the save, as the validation test shows.
    QTest::newRow("start no date") << "02302007"
                                   << "-"
                                   << "02/30/2007"
                                   << "02/30/2007";
}

// Leaving the start date completes it; an end date box holding no date takes
// it. Leaving the end date never changes the start.
void TestFrmEvent::leavingTheDates()
{
    QFETCH(QString, start);
    QFETCH(QString, endBefore);
    QFETCH(QString, startAfter);
    QFETCH(QString, endAfter);
    QVERIFY(open());
    QVERIFY(events().trigger(u"ID_New"_s));
    // The end box is filled and left first, so that it already has its content when the start box
    // is left. In the other order the copy would have happened before there was anything to keep.
    if (endBefore != u"-") {
        QVERIFY(events().type(u"mebEventEnd_dt"_s, endBefore));
        QVERIFY(leave());
    }
    if (start == u"-") {
        QVERIFY(events().focus(u"mebEventStart_dt"_s));
        QTest::keyClick(window()->mebEventStart_dt, Qt::Key_Delete);
    } else {
        QVERIFY(events().type(u"mebEventStart_dt"_s, start));
    }
    QVERIFY(leave());
    QCOMPARE(window()->mebEventStart_dt->displayText(), startAfter);
    QCOMPARE(window()->mebEventEnd_dt->displayText(), endAfter);
    // A change in the end box, followed by leaving it, shows that the copying runs in one
    // direction.
    QVERIFY(events().type(u"mebEventEnd_dt"_s, u"01"_s));
    QVERIFY(leave());
    QCOMPARE(window()->mebEventStart_dt->displayText(), startAfter);
}

void TestFrmEvent::purse_data()
{
    // What is typed, whether the box is left before saving, what it shows
    // then, and what is stored in whole units ("null" for Null); an empty
    // "stored" is a purse refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("fraction, left") << "150.6" << true << "151"
                                    << "151";
    // The tool is pressed with the focus still in the box, so the save has to do the rounding that
    // leaving the box does in the row above.
    QTest::newRow("fraction, saved in the box") << "150.6" << false << "151"
                                                << "151";
    QTest::newRow("negative") << "-250" << true << "-250"
                              << "-250";
    QTest::newRow("thousands") << "1234" << true << "1,234"
                               << "1234";
    QTest::newRow("letters are not typed") << "1a2b" << true << "12"
                                           << "12";
    QTest::newRow("empty") << "" << true << ""
                           << "null";
    // Each character is allowed by itself, so the box accepts the text and leaves it as typed when
    // the focus goes. Only the save finds that it is no number.
    QTest::newRow("two points") << "1.2.3" << true << "1.2.3"
                                << "";
    QTest::newRow("minus inside") << "1-2" << false << "1-2"
                                  << "";
}

void TestFrmEvent::purse()
{
    QFETCH(QString, typed);
    QFETCH(bool, left);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QVERIFY(open());
    // There are no keys to type for an empty purse, so the stored amount is selected and erased as
    // a user would do it.
    if (typed.isEmpty()) {
        QVERIFY(events().focus(u"txtPurse_amt"_s));
        window()->txtPurse_amt->selectAll();
        QTest::keyClick(window()->txtPurse_amt, Qt::Key_Backspace);
    } else {
        QVERIFY(events().type(u"txtPurse_amt"_s, typed));
    }
    if (left)
        QVERIFY(leave());
    QVERIFY(events().trigger(u"ID_Save"_s));
    QCOMPARE(window()->txtPurse_amt->text(), shown);
    // A refused purse shows one box, puts the focus back in the field, leaves the row at its old
    // 12345000 and keeps the edit pending, so the user can correct it and save again.
    if (stored.isEmpty()) {
        QCOMPARE(events().boxes().texts(), QStringList{u"Invalid Purse Amount"_s});
        const MsgRequest& box = events().boxes().shown().front();
        QCOMPARE(box.title.value_or(QString()), u"Data Entry Error"_s);
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), window()->txtPurse_amt);
        QCOMPARE(Stored(u"cPurse_amt"_s, kFall).toLongLong(), qint64(12345000));
        QVERIFY(window()->DataChanged());
        return;
    }
    QVERIFY(events().boxes().shown().empty());
    const QVariant value = Stored(u"cPurse_amt"_s, kFall);
    QCOMPARE(value.isNull() ? u"null"_s : QString::number(value.toLongLong() / 10000), stored);
    // The division above drops a remainder: 1514000 / 10000 would also give 151. Requiring a
    // remainder of 0 proves that the amount was rounded to whole units before it was stored.
    if (!value.isNull())
        QCOMPARE(value.toLongLong() % 10000, qint64(0));
}

// A note another program wrote in its own code page (Windows-1252) goes
// back to the file byte for byte when only another field was edited.
void TestFrmEvent::storedNotesGoBackAsTheyCame()
{
    // The byte E9 followed by a blank is not valid UTF-8. The window therefore shows U+FFFD in its
    // place, and that character can no longer be turned back into the byte.
    const QByteArray note("Caf\xE9 at the gate\r\n");
    TestSupport::TextBytesStore(gDb, u"tblEvents"_s, u"sEventNotes_tx"_s, u"lEvent_id"_s, kFall,
                                note);
    QVERIFY(open());
    QCOMPARE(window()->rtbEventNotes_tx->toPlainText(), u"Caf\uFFFD at the gate\n "_s);
    QVERIFY(events().type(u"txtPurse_amt"_s, u"500"_s));
    QVERIFY(events().trigger(u"ID_Save"_s));
    QVERIFY(events().boxes().shown().empty());
    QCOMPARE(Stored(u"cPurse_amt"_s, kFall).toLongLong(), qint64(5000000));
    // Compares raw bytes, as a comparison of decoded text would hide the loss. Had the save
    // written the text from the box, the file would hold EF BF BD, the UTF-8 form of U+FFFD, where
    // E9 was.
    QCOMPARE(
        TestSupport::StoredBytes(gDb, u"tblEvents"_s, u"sEventNotes_tx"_s, u"lEvent_id"_s, kFall),
        TestSupport::StoredTextBytes(note));
}

void TestFrmEvent::datesShowWholeInTheProgramsFont_data()
{
    QTest::addColumn<int>("points");
    // 0 stands for no change: the test then keeps the font the application already has.
    QTest::newRow("the font the tests start with") << 0;
    QTest::newRow("a desktop's 11 point font") << 11;
    QTest::newRow("14 point") << 14;
}

// Both date boxes show their whole dates, whatever font the program runs with.
void TestFrmEvent::datesShowWholeInTheProgramsFont()
{
    QFETCH(int, points);
    const QFont font = QApplication::font();
    // The font belongs to the whole application. The guard puts it back even when a QVERIFY
    // returns early, so later tests do not run with this one.
    const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
    // Set before open(), so that the window is built and laid out with the font under test.
    if (points != 0)
        QApplication::setFont(QFont(u"DejaVu Sans"_s, points));
    QVERIFY(open());
    QCOMPARE(window()->mebEventEnd_dt->displayText(), u"10/03/2026"_s);
    for (QLineEdit* date : {window()->mebEventStart_dt, window()->mebEventEnd_dt})
        QVERIFY2(TestSupport::TextShownWhole(date, date->displayText()),
                 qPrintable(date->objectName()));
}

void TestFrmEvent::validation_data()
{
    // A new event typed in full, then one field spoilt.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("focus");
    QTest::newRow("description of blanks") << "txtEvent_nm"
                                           << "   "
                                           << "Event Description Must Be Filled In"
                                           << "txtEvent_nm";
    QTest::newRow("no track") << "cboTracks"
                              << ""
                              << "Track Must Be Selected"
                              << "cboTracks";
    QTest::newRow("start no date") << "mebEventStart_dt"
                                   << "02302026"
                                   << "Invalid Start Date, Use MM/DD/YYYY Format"
                                   << "mebEventStart_dt";
    QTest::newRow("end no date") << "mebEventEnd_dt"
                                 << "13012026"
                                 << "Invalid End Date, Use MM/DD/YYYY Format"
                                 << "mebEventEnd_dt";
    QTest::newRow("no class") << "cboEventClass"
                              << ""
                              << "Event Class Must Be Selected"
                              << "cboEventClass";
    // The save does not compare the two dates: an end of January 1 is stored with a start of June
    // 15. An empty message marks this row as one that succeeds.
    QTest::newRow("end before start") << "mebEventEnd_dt"
                                      << "01012026"
                                      << ""
                                      << "";
}

void TestFrmEvent::validation()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(open());
    QVERIFY(events().trigger(u"ID_New"_s));
    QVERIFY(events().type(u"txtEvent_nm"_s, u"Summer Nationals"_s));
    // A row about a combo spoils it by leaving it unchosen. Typing would not do for the track,
    // because leaving that combo with an unlisted name chooses the first track.
    if (field != u"cboTracks")
        QVERIFY(events().choose(u"cboTracks"_s, u"Beaver Springs"_s));
    QVERIFY(events().type(u"mebEventStart_dt"_s, u"06152026"_s));
    if (field != u"cboEventClass")
        QVERIFY(events().choose(u"cboEventClass"_s, u"Bracket"_s));
    // The spoilt value is typed last, over a good one. For the bad start date this means the end
    // box has already taken 06/15/2026 and keeps it, so the start is the one field at fault.
    if (field != u"cboTracks" && field != u"cboEventClass")
        QVERIFY(events().type(field, typed));
    QVERIFY(events().trigger(u"ID_Save"_s));
    if (message.isEmpty()) {
        QVERIFY(events().boxes().shown().empty());
        // The three events from init() and the new one.
        QCOMPARE(Count(u"tblEvents"_s), qint64(4));
        QCOMPARE(Stored(u"dtEventEnd_dt"_s, window()->EventId()).toString(), u"2026-01-01"_s);
        return;
    }
    QCOMPARE(events().boxes().texts(), QStringList{message});
    const MsgRequest& box = events().boxes().shown().front();
    QCOMPARE(box.title.value_or(QString()), u"Data Entry Error"_s);
    QCOMPARE(box.icon, MsgIcon::Critical);
    // The focus lands in the field the message is about, so the user can go on typing there. The
    // count below shows that no part of the event was stored.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(Count(u"tblEvents"_s), qint64(3));
}

void TestFrmEvent::addingAClass_data()
{
    // Typed into the class combo, the answer to "Add ...", the questions
    // asked, the class chosen after ("" for none) and the classes stored.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("classes");
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);
    QTest::newRow("new, Yes") << "drag radial" << yes << QStringList{u"Add Drag Radial"_s}
                              << "Drag Radial" << 3;
    // After a No the typed text stays in the combo without a key, and the table keeps its two
    // classes.
    QTest::newRow("new, No") << "drag radial" << no << QStringList{u"Add Drag Radial"_s} << "" << 2;
    QTest::newRow("listed, other case and blanks")
        << " BRACKET " << yes << QStringList() << "Bracket" << 2;
    // "super pro" is by then a listed class. If the combo dropped the blank typed after it, the
    // next letters would join on and the name would end in "Prostock".
    QTest::newRow("a blank after a listed class stays")
        << "super pro stock" << yes << QStringList{u"Add Super Pro Stock"_s} << "Super Pro Stock"
        << 3;
    // The space bar completes as a letter does: blanks alone choose the first.
    QTest::newRow("blanks") << "   " << yes << QStringList() << "Bracket" << 2;
}

// A typed class that is not listed is offered for adding, proper-cased; one
// that is listed is chosen; blanks are never offered. A class added stays
// even when the event is not saved.
void TestFrmEvent::addingAClass()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(QString, chosen);
    QFETCH(int, classes);
    QVERIFY(open());
    QVERIFY(events().type(u"txtPurse_amt"_s, u"900"_s));
    // Queued for every row, also for those that expect no question. The list of questions asked is
    // compared separately, so an answer left over hides nothing.
    events().answer(MsgResult(answer));
    QVERIFY(events().type(u"cboEventClass"_s, typed));
    QVERIFY(leave());
    QCOMPARE(events().boxes().texts(), asked);
    if (!asked.isEmpty()) {
        const MsgRequest& box = events().boxes().shown().front();
        QCOMPARE(box.icon, MsgIcon::Question);
        QCOMPARE(box.buttons, MsgButtons::YesNo);
    }
    QCOMPARE(Count(u"tblEventClass"_s), qint64(classes));
    const qint64 key = ComboChosenKey(window()->cboEventClass);
    // The text alone does not prove a choice, as a refused name stays in the box. The text counts
    // as chosen only when the combo has a key, and 0 means none.
    QCOMPARE(key != 0 ? window()->cboEventClass->currentText() : QString(), chosen);
    if (chosen.isEmpty()) {
        QCOMPARE(window()->cboEventClass->currentText(), typed);
        // Text without a key does not pass for a class: the save stops with its own message, the
        // last in the list after the question.
        QVERIFY(events().trigger(u"ID_Save"_s));
        QCOMPARE(events().boxes().texts().last(), u"Event Class Must Be Selected"_s);
        return;
    }
    QCOMPARE(
        gDb.scalar(u"SELECT sEventClass_nm FROM tblEventClass WHERE lEventClass_id = ?"_s, {key})
            .toString(),
        chosen);
    QVERIFY(window()->DataChanged());
    // Typed again later, the class is chosen, not added twice.
    QVERIFY(events().type(u"cboEventClass"_s, u" "_s + chosen.toUpper()));
    QVERIFY(leave());
    QCOMPARE(ComboChosenKey(window()->cboEventClass), key);
    QCOMPARE(Count(u"tblEventClass"_s), qint64(classes));
    QCOMPARE(events().boxes().texts(), asked);
}

void TestFrmEvent::aFailedClassInsertIsReported()
{
    // RAISE(ABORT) makes SQLite refuse the insert with this text as its error, a failure that can
    // be repeated at will. The trigger goes away with this test's database.
    gDb.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON tblEventClass BEGIN SELECT RAISE(ABORT, "
             "'disk full'); END"_s);
    QVERIFY(open());
    events().answer(MsgResult::Yes);
    QVERIFY(events().type(u"cboEventClass"_s, u"Pro Mod"_s));
    QVERIFY(leave());
    // The question comes first, then the report of the failure. The report's text says that
    // nothing was saved, and the database's own words are in its detail.
    QCOMPARE(events().boxes().shown().size(), std::size_t(2));
    QVERIFY(events().boxes().texts().last().startsWith(u"Nothing was saved: "_s));
    QVERIFY(events().boxes().shown().back().detail.contains(u"disk full"_s));
    QCOMPARE(Count(u"tblEventClass"_s), qint64(2));
    QCOMPARE(ComboChosenKey(window()->cboEventClass), qint64(0));
    // The combo has gained no entry for the class that could not be stored, so the user cannot
    // choose a class without a row.
    QCOMPARE(window()->cboEventClass->count(), 2);
}

// Two names that share their first thousand characters, all an entry
// shows: the one typed in full, key by key, is chosen and saved.
void TestFrmEvent::lookAlikeNamesTypedInFull_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("chosen");
    // Each "Maple " takes 6 characters and 1000 = 166 x 6 + 4, so the common part ends in "Mapl"
    // and the names differ from the next character on. Both names are tried for the track: taking
    // the first or the last look-alike every time would fail one of the two rows.
    const QString common = LongName(u"Maple"_s).left(1000);
    QTest::newRow("the second track") << "cboTracks"
                                      << "lTrack_id" << common + u"Bravo"_s << qint64(4);
    QTest::newRow("the first track") << "cboTracks"
                                     << "lTrack_id" << common + u"Alpha"_s << qint64(3);
    QTest::newRow("the second class, its case aside")
        << "cboEventClass"
        << "lEventClass_id" << (common + u"Bravo"_s).toLower() << qint64(4);
}

void TestFrmEvent::lookAlikeNamesTypedInFull()
{
    QFETCH(QString, combo);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(qint64, chosen);
    const QString common = LongName(u"Maple"_s).left(1000);
    // Both tables get their pair in every row, with the first name as key 3 and the second as key
    // 4. These are the keys the data rows expect.
    for (const QString& table : {u"tblTracks"_s, u"tblEventClass"_s}) {
        const QString key = table == u"tblTracks" ? u"lTrack_id"_s : u"lEventClass_id"_s;
        const QString name = table == u"tblTracks" ? u"sTrack_nm"_s : u"sEventClass_nm"_s;
        gDb.exec(u"INSERT INTO %1 (%2, %3) VALUES (3, ?), (4, ?)"_s.arg(table, key, name),
                 {common + u"Alpha"_s, common + u"Bravo"_s});
    }
    QVERIFY(open());
    QVERIFY(events().type(combo, typed));
    QVERIFY(leave());
    QVERIFY(events().boxes().shown().empty());
    auto* box = events().control<QComboBox>(combo);
    QCOMPARE(ComboChosenKey(box), chosen);
    // This text would be the same for either name, so the key above and the stored column below
    // are what tell them apart.
    QCOMPARE(box->currentText(), Beginning(common));
    QVERIFY(events().trigger(u"ID_Save"_s));
    QVERIFY(events().boxes().shown().empty());
    QCOMPARE(Stored(column, kFall).toLongLong(), chosen);
}

// A document pasted into the class box is offered by its beginning and
// added whole.
void TestFrmEvent::aPastedDocumentIsAddedWhole()
{
    const QString document = LongName(u"Drag"_s);
    QGuiApplication::clipboard()->setText(document);
    QVERIFY(open());
    QVERIFY(events().focus(u"cboEventClass"_s));
    // The combo shows Super Pro, the class of Fall Classic. With its text selected, the paste
    // replaces it instead of adding to it.
    window()->cboEventClass->lineEdit()->selectAll();
    QTest::keyClick(window()->cboEventClass, Qt::Key_V, Qt::ControlModifier);
    // Typed behind the paste, these keys must be added to the whole text and not to its shown
    // beginning. The name stored below has 512,004 + 3 characters, and its capitals in "II" have
    // to survive the proper-casing.
    QTest::keyClicks(window()->cboEventClass, u" II"_s);
    events().answer(MsgResult::Yes);
    QVERIFY(leave());
    QCOMPARE(events().boxes().texts(), QStringList{u"Add "_s + Beginning(document)});
    const qint64 key = ComboChosenKey(window()->cboEventClass);
    QVERIFY(key != 0);
    QVERIFY(
        gDb.scalar(u"SELECT sEventClass_nm FROM tblEventClass WHERE lEventClass_id = ?"_s, {key})
            .toString() == document + u" II"_s);
    QCOMPARE(window()->cboEventClass->currentText(), Beginning(document));
    QVERIFY(events().trigger(u"ID_Save"_s));
    QCOMPARE(Stored(u"lEventClass_id"_s, kFall).toLongLong(), key);
}

void TestFrmEvent::leavingTheTrack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("chosen");
    // An unlisted track is not offered for adding as a class is: the combo falls back to the first
    // track by key, Maple Grove, without a word. An empty box stays without a choice.
    QTest::newRow("no such track: the first") << "Nowhere" << qint64(1);
    QTest::newRow("a listed track, other case") << "beaver springs" << qint64(2);
    QTest::newRow("nothing typed: none") << "" << qint64(0);
}

void TestFrmEvent::leavingTheTrack()
{
    QFETCH(QString, typed);
    QFETCH(qint64, chosen);
    QVERIFY(open());
    QVERIFY(events().trigger(u"ID_New"_s));
    QVERIFY(events().type(u"cboTracks"_s, typed));
    QVERIFY(leave());
    QCOMPARE(ComboChosenKey(window()->cboTracks), chosen);
    QVERIFY(events().boxes().shown().empty());
}

// Coming back from the track window, the event window offers the tracks
// added there; the track chosen, a typed class and the edits stay.
void TestFrmEvent::tracksAddedElsewhereAreOfferedOnReturn()
{
    QVERIFY(open());
    QVERIFY(events().type(u"txtEvent_nm"_s, u"Fall Classic II"_s));
    // "pro" is no listed class, and the focus stays in the combo. Leaving the field would bring up
    // the question about adding it, which switching windows must not do.
    QVERIFY(events().type(u"cboEventClass"_s, u"pro"_s));
    // Written straight to the database, in place of the track window. One track is new, and the
    // track this event is on gets another name.
    gDb.runScript(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (3, 'Route 66');"
                  "UPDATE tblTracks SET sTrack_nm = 'Beaver Park' WHERE lTrack_id = 2"_s);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_main.get(); }));
    window()->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window(); }));
    // A visit elsewhere is no leaving of the class: nothing was asked.
    QVERIFY(events().boxes().shown().empty());
    QCOMPARE(ComboTexts(window()->cboTracks),
             (QStringList{u"Maple Grove"_s, u"Beaver Park"_s, u"Route 66"_s}));
    // The choice is kept by key, not by text: track 2 is still chosen although it now has a new
    // name. Going by the old text would have lost it.
    QCOMPARE(ComboChosenKey(window()->cboTracks), qint64(2));
    QCOMPARE(window()->cboTracks->currentText(), u"Beaver Park"_s);
    QCOMPARE(window()->cboEventClass->currentText(), u"pro"_s);
    QCOMPARE(window()->txtEvent_nm->text(), u"Fall Classic II"_s);
    QVERIFY(window()->DataChanged());
    // The new name came from the database and not from the user, so the refilled combo must not be
    // marked as edited.
    QVERIFY(!ForeColorMarked(window()->cboTracks));
}

void TestFrmEvent::deleteRule_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shownAfter");
    // The fourth event makes three remain after the delete: Fall Classic, Spring Meet and Zoo Cup,
    // of which the first is shown. Without it two remain, and the next row expects the last,
    // Spring Meet.
    QTest::newRow("free, three left")
        << "INSERT INTO tblEvents (sEvent_nm) VALUES ('Zoo Cup')" << true << "Fall Classic";
    QTest::newRow("free, two left") << "SELECT 1" << true << "Spring Meet";
    QTest::newRow("a run") << "INSERT INTO tblRuns (lCar_id, lEvent_id) VALUES (1, 3)" << false
                           << "";
    QTest::newRow("an expense") << "INSERT INTO tblExpenses (lEvent_id) VALUES (3)" << false << "";
    // Winter Bash has no runs or expenses of its own, so being the last event is the one thing
    // that keeps the tool off here.
    QTest::newRow("the only event")
        << "DELETE FROM tblRuns; DELETE FROM tblEvents WHERE lEvent_id < 3" << false << "";
}

// The delete tool follows the rule for the event shown; the delete asks,
// removes the row only, then shows the first entry with three or more
// left, else the last.
void TestFrmEvent::deleteRule()
{
    QFETCH(QString, setup);
    QFETCH(bool, enabled);
    QFETCH(QString, shownAfter);
    gDb.runScript(setup);
    QVERIFY(open());
    ListClick(window()->lstEvents, u"Winter Bash"_s);
    QCOMPARE(events().tool(u"ID_Delete"_s)->isEnabled(), enabled);
    if (!enabled)
        return;
    const qint64 before = Count(u"tblEvents"_s);
    // A No comes first and must leave the row in place. The question names the window's title,
    // "Winter Bash - Event", and then the description in brackets.
    events().answer(MsgResult::No);
    QVERIFY(events().trigger(u"ID_Delete"_s));
    QCOMPARE(Count(u"tblEvents"_s), before);
    QCOMPARE(events().boxes().texts(),
             QStringList{u"Delete The Winter Bash - Event Record For (Winter Bash)"_s});
    QCOMPARE(events().boxes().shown().front().title.value_or(QString()), u"Delete"_s);
    events().answer(MsgResult::Yes);
    // Calls the window's method directly, so the delete works the same without the tool. The two
    // classes remain although an event that used one of them is gone.
    window()->EventRecordDelete();
    QCOMPARE(Count(u"tblEvents"_s), before - 1);
    QCOMPARE(Count(u"tblEventClass"_s), qint64(2));
    QCOMPARE(window()->txtEvent_nm->text(), shownAfter);
    QCOMPARE(window()->lstEvents->currentItem()->text(), shownAfter);
}

void TestFrmEvent::mainWindowAfterSaveAndDelete_data()
{
    // The main window's event, the event renamed "Aardvark Cup" and then
    // deleted, and the main window's event and description after each.
    QTest::addColumn<QString>("mainEvent");
    QTest::addColumn<qint64>("idAfterSave");
    QTest::addColumn<QString>("descAfterSave");
    QTest::addColumn<qint64>("idAfterDelete");
    QTest::addColumn<QString>("descAfterDelete");
    QTest::newRow("all events") << "<All Events>" << qint64(0) << "<All Events>" << qint64(0)
                                << "<All Events>";
    QTest::newRow("another event")
        << "Fall Classic" << kFall << "Fall Classic" << kFall << "Fall Classic";
    // The case where both windows are on the same event: the main window follows the new name
    // after the save, then has to give the event up when it is deleted.
    QTest::newRow("the main window's event")
        << "Winter Bash" << qint64(3) << "Aardvark Cup" << qint64(0) << "<All Events>";
}

// A save keeps the main window's event with its description, also under a
// new name, and leaves the grid; a delete of that event leaves the main
// window on all events, of another keeps it; either way the grid is reloaded.
void TestFrmEvent::mainWindowAfterSaveAndDelete()
{
    QFETCH(QString, mainEvent);
    QFETCH(qint64, idAfterSave);
    QFETCH(QString, descAfterSave);
    QFETCH(qint64, idAfterDelete);
    QFETCH(QString, descAfterDelete);
    QVERIFY(m_ui->choose(u"ID_EventList"_s, mainEvent));
    // Taken before the edit, to show later that a save leaves the grid's rows and their order as
    // they were.
    const QStringList grid = GridKeys(m_main->ssdbgMain);
    QVERIFY(open());
    // Winter Bash is the one event from init() without a run, so its delete tool is enabled. Its
    // new name moves it from the last place in the list to the first.
    ListClick(window()->lstEvents, u"Winter Bash"_s);
    QVERIFY(events().type(u"txtEvent_nm"_s, u"aardvark cup"_s));
    QVERIFY(events().trigger(u"ID_Save"_s));
    QVERIFY(events().boxes().shown().empty());
    QComboBox* list = m_main->ToolList(u"ID_EventList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"<All Events>"_s, u"Aardvark Cup"_s, u"Fall Classic"_s,
                                            u"Spring Meet"_s}));
    QCOMPARE(m_main->CurrentEventId(), idAfterSave);
    // The main window's own event and the entry chosen in its list are checked separately, since
    // refilling the list could leave the two apart.
    QCOMPARE(list->currentData().toLongLong(), idAfterSave);
    QCOMPARE(m_main->CurrentEventDesc(), descAfterSave);
    QCOMPARE(list->currentText(), descAfterSave);
    QCOMPARE(GridKeys(m_main->ssdbgMain), grid);
    QCOMPARE(window()->lstEvents->currentItem()->text(), u"Aardvark Cup"_s);

    // A run of Fall Classic logged meanwhile: the reload shows it.
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
             "(12, 1, 2, '2026-10-03')"_s);
    events().answer(MsgResult::Yes);
    QVERIFY(events().trigger(u"ID_Delete"_s));
    // No row is left, so the value is invalid and not merely Null.
    QVERIFY(!Stored(u"lEvent_id"_s, 3).isValid());
    QCOMPARE(ComboTexts(list),
             (QStringList{u"<All Events>"_s, u"Fall Classic"_s, u"Spring Meet"_s}));
    QCOMPARE(m_main->CurrentEventId(), idAfterDelete);
    QCOMPARE(list->currentData().toLongLong(), idAfterDelete);
    QCOMPARE(m_main->CurrentEventDesc(), descAfterDelete);
    QVERIFY(GridKeys(m_main->ssdbgMain).contains(u"12"_s));
    // Two events left: the last one is shown.
    QCOMPARE(window()->txtEvent_nm->text(), u"Spring Meet"_s);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because a class with Q_OBJECT in a .cpp file has no header through which its meta-object code
// could be built separately.
QTEST_MAIN(TestFrmEvent)
#include "tst_frmevent.moc"
