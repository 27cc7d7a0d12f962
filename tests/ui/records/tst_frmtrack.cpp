/*
 * Drives the track window through the main window and compares what the controls show, what
 * messages appear and what stands in tblTracks. init() gives a test, and each of its data rows, a
 * database, a shown main window and a driver for it. The test then calls open(), which brings up
 * the track window and a second driver; track() and tracks() are of use only after that. Special
 * rows are written through gDb before open(), because the window fills its list and boxes from the
 * table as it opens. cleanup() closes what is left and takes everything down in the reverse order.
 */
#include "data/Message.h"
#include "tests/support/RecordWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/records/frmTrack.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The tracks of every test: "Maple Grove" (1) holds the event "Spring Meet",
// "Beaver Springs" (2) and "Route 66" (3) hold none. The window lists them
// Beaver Springs, Maple Grove, Route 66 and opens on Beaver Springs.
constexpr qint64 kMaple = 1;
// First by name, so a test that clicks no list entry works on this row and reads it back with
// Stored(..., kBeaver). Its phone is Null.
constexpr qint64 kBeaver = 2;
// Its phone is an empty string where Beaver Springs has Null; phoneRoundTrip() needs both to show
// that they end up alike.
constexpr qint64 kRoute = 3;

// The phone box with none of its ten digits typed. It is a stored value as well: saving a track
// with no phone writes this text and not Null.
const QString kEmptyPhone = u"(___) ___-____"_s;

// Reads one column of one track past the window. The column name is put into the SQL text, since a
// name can't be bound as a parameter; the id is bound. A missing row gives an invalid QVariant and
// a Null column a null one, and deleteRule() and notesRoundTrip() rely on that difference.
QVariant Stored(const QString& column, qint64 trackId)
{
    return gDb.scalar(u"SELECT %1 FROM tblTracks WHERE lTrack_id = ?"_s.arg(column), {trackId});
}

// A name of a megabyte on one line, and what a list shows of it.
QString LongName(const QString& word)
{
    // The length follows from the word: "Maple" gives 5 + 6 * 102,400 = 614,405 characters, "pat"
    // 409,603 and "x" 204,801. A test that needs an exact length cuts the result with left().
    return word + (u' ' + word).repeated(100 * 1024);
}

// The first 1000 characters and an ellipsis, 1001 in all. The ellipsis is added whatever the
// length, so pass only texts of more than 1000 characters. The limit must agree with the one the
// window applies to its list, boxes and title.
QString Beginning(const QString& text)
{
    return text.left(1000) + u'\u2026';
}

// Counts past the window, so a refused save or delete can be shown to have left the table alone: 3
// after init(), 4 once a new track is saved.
qint64 TrackCount()
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblTracks"_s).toLongLong();
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data supplies the rows of the test it
// is named after, so the two must be renamed together.
class TestFrmTrack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void aFreshDatabaseOpensOnANewTrack();
    void showsTheFirstTrackByName();
    void fieldEntry();
    void phoneRoundTrip_data();
    void phoneRoundTrip();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void storedNotesGoBackAsTheyCame_data();
    void storedNotesGoBackAsTheyCame();
    void aLongNameShowsItsBeginning();
    void longTextsLeftAloneAreSavedWhole();
    void validation_data();
    void validation();
    void saveKeepsTheMainWindowsTrack_data();
    void saveKeepsTheMainWindowsTrack();
    void deleteRule_data();
    void deleteRule();
    void deleteUpdatesTheMainWindow_data();
    void deleteUpdatesTheMainWindow();

private:
    frmTrack* open();
    // Null until open() has found the window, and null again once the window is destroyed.
    frmTrack* track() const { return m_track; }
    // Dereferences a pointer that open() fills, so a test must check the result of open() before
    // it uses this.
    TestSupport::WindowDriver& tracks() { return *m_tracks; }

    // Declared in order of dependence: the main window works on the database and the drivers work
    // on the windows. cleanup() resets them from the last to the first.
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<TestSupport::WindowDriver> m_tracks;
    // Not owned here. The QPointer turns null when the window is destroyed, so a stale address is
    // never compared or used.
    QPointer<frmTrack> m_track;
};

// Runs before each data row too, so no row sees the edits or deletions of the one before.
void TestFrmTrack::init()
{
    // Has to exist before the script below and before the main window loads, as both work on it.
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    // The one test that wants an empty table is told apart by its name, so renaming that slot
    // means changing this string too. The phones cover three starting points: stored, Null and
    // empty. Run 10 belongs to the event at Maple Grove, run 11 to event 0, which has no row.
    if (QByteArray(QTest::currentTestFunction()) != "aFreshDatabaseOpensOnANewTrack")
        gDb.runScript(
            u"INSERT INTO tblTracks (lTrack_id, sTrack_nm, sTrackAddress_tx, sTrackPhone) VALUES "
            "(1, 'Maple Grove', 'Box 1', '(610) 555-0101'), (2, 'Beaver Springs', 'Rt 2', NULL),"
            "(3, 'Route 66', 'Joliet', '');"
            "INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id) VALUES (1, 'Spring Meet', 1);"
            "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
            "(10, 1, 1, '2026-05-02'), (11, 1, 0, '2026-05-03')"_s);
    m_main = std::make_unique<frmMain>();
    // Loading is a call of its own, made after the rows are in place and before the window is
    // shown, so the lists and the grid start with the seeded data.
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

void TestFrmTrack::cleanup()
{
    {
        MsgScript boxes; // a window left with edits closes without saving
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    // The drivers go before the windows they point to, and the main window before the database it
    // works on.
    m_tracks.reset();
    m_ui.reset();
    m_main.reset();
    // No event loop runs here, so windows that were closed with deleteLater() would still be
    // waiting. This deletes them now, while the database still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

// Opens the window with the main window's own tool, so that the two are connected as in the
// program. A failing step returns null, which the caller's QVERIFY(open()) turns into a failure at
// that point.
frmTrack* TestFrmTrack::open()
{
    if (!m_ui->trigger(u"ID_Tracks"_s))
        return nullptr;
    // The cast gives null both when no such window is open and when the one found is of another
    // class.
    m_track = qobject_cast<frmTrack*>(TestSupport::OpenWindow(u"frmTrack"_s));
    if (!m_track)
        return nullptr;
    m_tracks = std::make_unique<TestSupport::WindowDriver>(m_track);
    // The window system activates a window some time after it is shown. The focus checks that
    // follow open() need the active window, since QApplication::focusWidget() reports the focus
    // there, so this polls until it is this one.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_track; }))
        return nullptr;
    return m_track;
}

// A fresh database has no track: the window starts a new one, ready to type,
// and the saved track reaches the main window's list, which stays on all tracks.
void TestFrmTrack::aFreshDatabaseOpensOnANewTrack()
{
    // Confirms that init() skipped its script for this test.
    QCOMPARE(TrackCount(), qint64(0));
    QVERIFY(open());
    // RecordAdd() tells a record that is not stored yet from one that was loaded.
    QVERIFY(track()->RecordAdd());
    QCOMPARE(track()->windowTitle(), u"New - Track"_s);
    QCOMPARE(track()->mebTrackPhone->displayText(), kEmptyPhone);
    QCOMPARE(track()->rtbTrackDirections_tx->toPlainText(), u"<Type directions here>"_s);
    QCOMPARE(track()->rtbTrackNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QCOMPARE(QApplication::focusWidget(), track()->txtTrack_nm);
    QVERIFY(!tracks().tool(u"ID_Delete"_s)->isEnabled());
    QVERIFY(tracks().boxes().shown().empty());

    // Typed in lower case on purpose: the stored name below must be "Maple Grove", which shows
    // that the casing happens on the way to the table.
    QVERIFY(tracks().type(u"txtTrack_nm"_s, u"maple grove"_s));
    QVERIFY(tracks().type(u"txtTrackAddress_tx"_s, u"box 1"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    // Needs no WHERE, as the table holds just the one row that was saved. The window must have
    // taken over the id of that row.
    const qint64 id = gDb.scalar(u"SELECT lTrack_id FROM tblTracks"_s).toLongLong();
    QCOMPARE(track()->TrackId(), id);
    QCOMPARE(Stored(u"sTrack_nm"_s, id).toString(), u"Maple Grove"_s);
    // The two blanks are right: a stored name is shown with one blank after it, and " - Track"
    // follows.
    QCOMPARE(track()->windowTitle(), u"Maple Grove  - Track"_s);
    QComboBox* list = m_main->ToolList(u"ID_TrackList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"<All Tracks>"_s, u"Maple Grove"_s}));
    // Id 0 stands for all tracks. The new entry joins the list, but the main window is not moved
    // to it.
    QCOMPARE(m_main->CurrentTrackId(), qint64(0));
    QCOMPARE(m_main->CurrentTrackDesc(), u"<All Tracks>"_s);
    QVERIFY(!tracks().tool(u"ID_Delete"_s)->isEnabled()); // the only track
}

void TestFrmTrack::showsTheFirstTrackByName()
{
    QVERIFY(open());
    QCOMPARE(ListTexts(track()->lstTracks),
             (QStringList{u"Beaver Springs"_s, u"Maple Grove"_s, u"Route 66"_s}));
    QCOMPARE(track()->TrackId(), kBeaver);
    // Loaded texts carry a trailing blank in the boxes but not in the list. A contact that was
    // never set shows as that blank alone.
    QCOMPARE(track()->txtTrack_nm->text(), u"Beaver Springs "_s);
    QCOMPARE(track()->txtTrackAddress_tx->toPlainText(), u"Rt 2 "_s);
    QCOMPARE(track()->txtTrackContact_nm->text(), u" "_s);
    QCOMPARE(track()->windowTitle(), u"Beaver Springs  - Track"_s);
    QCOMPARE(track()->objectName(), u"frmTrack"_s);
    QCOMPARE(QApplication::focusWidget(), track()->lstTracks);
    QVERIFY(tracks().tool(u"ID_Delete"_s)->isEnabled());
    // Filling the boxes from the row must not count as an edit.
    QVERIFY(!track()->DataChanged() && !track()->RecordAdd());
}

// A track named with a megabyte: its list entry and name box show the
// beginning, so the window opens at once; chosen and saved, the track keeps
// its whole name.
void TestFrmTrack::aLongNameShowsItsBeginning()
{
    const QString name = LongName(u"Maple"_s);
    // Written straight to the table before open(), since the window reads the names when it opens.
    gDb.exec(u"UPDATE tblTracks SET sTrack_nm = ? WHERE lTrack_id = 1"_s, {name});
    QVERIFY(open());
    QCOMPARE(ListTexts(track()->lstTracks),
             (QStringList{u"Beaver Springs"_s, Beginning(name), u"Route 66"_s}));
    ListClick(track()->lstTracks, Beginning(name));
    QCOMPARE(track()->TrackId(), kMaple);
    // The box holds 1001 characters of 614,405. A save that took the name from the box would cut
    // the stored one to that length.
    QCOMPARE(track()->txtTrack_nm->text(), Beginning(name));
    QCOMPARE(track()->windowTitle(), Beginning(name) + u" - Track"_s);

    // Editing the contact alone gives the save something to write while the name box stays
    // untouched, so the name must survive from the stored value.
    QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Pat"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    QCOMPARE(Stored(u"sTrackContact_nm"_s, kMaple).toString(), u"Pat"_s);
    QCOMPARE(Stored(u"sTrack_nm"_s, kMaple).toString().toUtf8(), name.toUtf8());
    QCOMPARE(track()->lstTracks->currentItem()->text(), Beginning(name));
}

// A contact and an address longer than a box holds are saved as they were
// stored when the racer changes another field.
void TestFrmTrack::longTextsLeftAloneAreSavedWhole()
{
    // The cut falls after a whole "pat", so the text ends in "pats" and has 40,008 characters; the
    // address has 18 + 39,989 = 40,007. Neither ends in a blank, so trimming can't blur the
    // comparison, and the lower-case contact would also reveal proper-casing of a box that nobody
    // edited.
    const QString contact = LongName(u"pat"_s).left(40'007) + u's';
    const QString url = u"www.maple.example/"_s + LongName(u"x"_s).left(39'989);
    gDb.exec(u"UPDATE tblTracks SET sTrackContact_nm = ?, sTrackInternet_url = ? "
             "WHERE lTrack_id = 1"_s,
             {contact, url});
    QVERIFY(open());
    ListClick(track()->lstTracks, u"Maple Grove"_s);
    QCOMPARE(track()->txtTrackContact_nm->text(), Beginning(contact));
    // The notes are the one field edited; contact and address are shown cut and must not be
    // written back from their boxes.
    QVERIFY(tracks().type(u"rtbTrackNotes_tx"_s, u"Good air"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    QCOMPARE(Stored(u"sTrackNotes_tx"_s, kMaple).toString(), u"Good air"_s);
    // The length comes first, so a cut text is reported by its size. The checks after it use
    // QVERIFY, which on failure prints the expression and not 40,000 characters.
    QCOMPARE(Stored(u"sTrackContact_nm"_s, kMaple).toString().size(), contact.size());
    QVERIFY(Stored(u"sTrackContact_nm"_s, kMaple).toString() == contact);
    QVERIFY(Stored(u"sTrackInternet_url"_s, kMaple).toString() == url);
}

// Name, address and contact are proper-cased when left; the address keeps
// its lines (Enter is a line break there) and is stored with CR LF between
// them; an edited address turns red like any text box.
void TestFrmTrack::fieldEntry()
{
    QVERIFY(open());
    QVERIFY(tracks().type(u"txtTrackAddress_tx"_s, u"12 mill road"_s));
    // Sent to the box directly, as type() has left the focus there; the second line is then typed
    // behind the line break.
    QTest::keyClick(track()->txtTrackAddress_tx, Qt::Key_Return);
    QTest::keyClicks(track()->txtTrackAddress_tx, u"beaver springs, pa"_s);
    QVERIFY(track()->DataChanged());
    QVERIFY(ForeColorMarked(track()->txtTrackAddress_tx));
    QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"joe mcdonald"_s));
    // Checked only now, because casing happens when a box is left and typing the contact has moved
    // the focus away. The contact in its turn is checked after the internet address was typed.
    QCOMPARE(track()->txtTrackAddress_tx->toPlainText(), u"12 Mill Road\nBeaver Springs, Pa"_s);
    QVERIFY(tracks().type(u"txtTrackInternet_url"_s, u"www.beaver.example"_s));
    // More than a capital per word: "mcdonald" becomes "McDonald".
    QCOMPARE(track()->txtTrackContact_nm->text(), u"Joe McDonald"_s);
    // Enter in a one-line box moves on.
    QTest::keyClick(track()->txtTrackInternet_url, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), track()->rtbTrackDirections_tx);
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    // The box gives its lines with a bare line feed, the table must hold CR LF.
    QCOMPARE(Stored(u"sTrackAddress_tx"_s, kBeaver).toString(),
             u"12 Mill Road\r\nBeaver Springs, Pa"_s);
    QCOMPARE(Stored(u"sTrackContact_nm"_s, kBeaver).toString(), u"Joe McDonald"_s);
    QCOMPARE(Stored(u"sTrackInternet_url"_s, kBeaver).toString(), u"www.beaver.example"_s);
    // A save clears the red mark and shows the record again, now with the trailing blank that the
    // stored text above does not have.
    QVERIFY(!ForeColorMarked(track()->txtTrackAddress_tx));
    QCOMPARE(track()->txtTrackAddress_tx->toPlainText(), u"12 Mill Road\nBeaver Springs, Pa "_s);
}

void TestFrmTrack::phoneRoundTrip_data()
{
    // What is typed into the phone box ("-" for nothing), what is stored,
    // and what the box shows when the track is shown again.
    QTest::addColumn<qint64>("trackId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Null and empty both turn into the empty mask on a save, even though the phone box itself was
    // not touched.
    QTest::newRow("untouched, Null before") << kBeaver << "-" << kEmptyPhone;
    QTest::newRow("untouched, empty before") << kRoute << "-" << kEmptyPhone;
    QTest::newRow("untouched, stored before") << kMaple << "-"
                                              << "(610) 555-0101";
    // The digits fill the mask from the left: 815 goes into the brackets, 55 into the next group.
    // The places left open are stored as underscores.
    QTest::newRow("partly typed") << kBeaver << "81555"
                                  << "(815) 55_-____";
    QTest::newRow("full") << kBeaver << "8155550199"
                          << "(815) 555-0199";
}

void TestFrmTrack::phoneRoundTrip()
{
    QFETCH(qint64, trackId);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVERIFY(open());
    // Picked by the name in the table, so one body serves all three ids.
    ListClick(track()->lstTracks, Stored(u"sTrack_nm"_s, trackId).toString());
    if (trackId != kMaple)
        QCOMPARE(track()->mebTrackPhone->displayText(), kEmptyPhone);
    // With nothing typed for the phone, the contact is edited instead, so that there is a change
    // to save.
    if (typed != u"-")
        QVERIFY(tracks().type(u"mebTrackPhone"_s, typed));
    else
        QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Sam"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    QCOMPARE(Stored(u"sTrackPhone"_s, trackId).toString(), stored);
    // Leaves the track and comes back, so the box is filled from the row and does not just keep
    // what was typed. Route 66 goes by way of Beaver Springs, the others by way of Route 66.
    ListClick(track()->lstTracks, u"Route 66"_s == Stored(u"sTrack_nm"_s, trackId).toString()
                                      ? u"Beaver Springs"_s
                                      : u"Route 66"_s);
    ListClick(track()->lstTracks, Stored(u"sTrack_nm"_s, trackId).toString());
    QCOMPARE(track()->mebTrackPhone->displayText(), stored);
    // Filling the masked box from a stored value, even a partly filled one, is no edit.
    QVERIFY(!track()->DataChanged());
}

void TestFrmTrack::notesRoundTrip_data()
{
    // The box, what is typed ("-" for nothing), what is stored ("null"
    // for Null) and what the box shows again.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("directions placeholder") << "rtbTrackDirections_tx"
                                            << "-"
                                            << "null"
                                            << "<Type directions here>";
    QTest::newRow("notes placeholder") << "rtbTrackNotes_tx"
                                       << "-"
                                       << "null"
                                       << "<Type notes here>";
    // Blanks at both ends are dropped on the way to the table; the one at the end of the shown
    // text is added by the display.
    QTest::newRow("directions with an apostrophe") << "rtbTrackDirections_tx"
                                                   << "  Take exit 12, it's on the left "
                                                   << "Take exit 12, it's on the left"
                                                   << "Take exit 12, it's on the left ";
    QTest::newRow("notes with an apostrophe") << "rtbTrackNotes_tx"
                                              << "Bob's track; 'quoted'"
                                              << "Bob's track; 'quoted'"
                                              << "Bob's track; 'quoted' ";
    // Three blanks trim to nothing, so Null is stored and the placeholder comes back.
    QTest::newRow("blanks only") << "rtbTrackNotes_tx"
                                 << "   "
                                 << "null"
                                 << "<Type notes here>";
}

// Saved twice, a text comes back the same; placeholders and blanks store Null.
void TestFrmTrack::notesRoundTrip()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(open());
    if (typed != u"-")
        QVERIFY(tracks().type(box, typed));
    // Gives the rows with nothing typed an edit to save, and moves the focus out of the notes box
    // in the others.
    QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Sam"_s));
    const QString column =
        box == u"rtbTrackNotes_tx" ? u"sTrackNotes_tx"_s : u"sTrackDirections_tx"_s;
    // The second round saves what the first one left in the box, trailing blank included. If that
    // blank were stored, or a placeholder taken for text, the second comparison would fail.
    for (int save = 0; save < 2; ++save) {
        QVERIFY(tracks().trigger(u"ID_Save"_s));
        QVERIFY(tracks().boxes().shown().empty());
        const QVariant value = Stored(column, kBeaver);
        // Null is turned into the word "null", so an empty string in its place fails the
        // comparison.
        QCOMPARE(value.isNull() ? u"null"_s : value.toString(), stored);
        QCOMPARE(tracks().control<QPlainTextEdit>(box)->toPlainText(), shown);
        // Supplies the edit for the second save. After the last round it stays unsaved, and
        // cleanup() answers No to the question about it.
        QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Ann"_s));
    }
}

void TestFrmTrack::storedNotesGoBackAsTheyCame_data()
{
    QTest::addColumn<QString>("column");
    QTest::newRow("directions") << u"sTrackDirections_tx"_s;
    QTest::newRow("notes") << u"sTrackNotes_tx"_s;
}

// A text another program wrote in its own code page (Windows-1252) goes back
// to the file byte for byte when only another field was edited.
void TestFrmTrack::storedNotesGoBackAsTheyCame()
{
    QFETCH(QString, column);
    // Byte E9 is an accented e in Windows-1252 and not valid UTF-8 on its own, so decoding and
    // encoding the text again could change it. The line end at the close would be lost to
    // trimming.
    const QByteArray note("Exit 12, caf\xE9 on the left\r\n");
    TestSupport::TextBytesStore(gDb, u"tblTracks"_s, column, u"lTrack_id"_s, kBeaver, note);
    QVERIFY(open());
    QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Sam"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());
    QCOMPARE(Stored(u"sTrackContact_nm"_s, kBeaver).toString(), u"Sam"_s);
    // Compared as bytes, since two strings could look equal after decoding while the stored bytes
    // differ.
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblTracks"_s, column, u"lTrack_id"_s, kBeaver),
             TestSupport::StoredTextBytes(note));
}

void TestFrmTrack::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("focus");
    // With both missing, one message about the name is expected and none about the address.
    QTest::newRow("both empty") << ""
                                << ""
                                << "Track Name Must Be Filled In"
                                << "txtTrack_nm";
    // Blanks count as not filled in, here for the name and in the next row for the address.
    QTest::newRow("name blanks") << "   "
                                 << "Main St"
                                 << "Track Name Must Be Filled In"
                                 << "txtTrack_nm";
    QTest::newRow("address empty") << "Rail City"
                                   << "  "
                                   << "Track Address Must Be Filled In"
                                   << "txtTrackAddress_tx";
    QTest::newRow("both filled") << "Rail City"
                                 << "Main St"
                                 << ""
                                 << "";
}

// A new track needs a name and an address; the first one missing is named,
// its field takes the focus, and nothing is written.
void TestFrmTrack::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(open());
    QVERIFY(tracks().trigger(u"ID_New"_s));
    // An empty value leaves the field untouched instead of typing nothing into it.
    if (!name.isEmpty())
        QVERIFY(tracks().type(u"txtTrack_nm"_s, name));
    if (!address.isEmpty())
        QVERIFY(tracks().type(u"txtTrackAddress_tx"_s, address));
    // Makes the record an edited one in each row, including the one where name and address are
    // both left alone.
    QVERIFY(tracks().type(u"txtTrackContact_nm"_s, u"Sam"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    if (message.isEmpty()) {
        QVERIFY(tracks().boxes().shown().empty());
        // The three seeded tracks and the new one.
        QCOMPARE(TrackCount(), qint64(4));
        return;
    }
    QCOMPARE(tracks().boxes().texts(), QStringList{message});
    const MsgRequest& box = tracks().boxes().shown().front();
    QCOMPARE(box.title.value_or(QString()), u"Data Entry Error"_s);
    QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(TrackCount(), qint64(3));
    // After a refusal the window is still on the new record with its edits, so the user can fill
    // in the field and save again.
    QVERIFY(track()->RecordAdd() && track()->DataChanged());
}

void TestFrmTrack::saveKeepsTheMainWindowsTrack_data()
{
    QTest::addColumn<QString>("mainTrack");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("descAfter");
    QTest::newRow("all tracks") << "<All Tracks>"
                                << "Route 66"
                                << "<All Tracks>";
    QTest::newRow("another track renamed") << "Maple Grove"
                                           << "Route 66"
                                           << "Maple Grove";
    // The one row in which the description has to change: the id stays the same while its name
    // becomes "Aardvark".
    QTest::newRow("the main window's track renamed") << "Route 66"
                                                     << "Route 66"
                                                     << "Aardvark";
}

// After a save the main window's list is read again; its track and the
// description stay together, also under a new name, and the grid stays.
void TestFrmTrack::saveKeepsTheMainWindowsTrack()
{
    QFETCH(QString, mainTrack);
    QFETCH(QString, renamed);
    QFETCH(QString, descAfter);
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, mainTrack));
    // The id is what must last: 0, 1 or 3 by row. Names and positions may change with the save.
    const qint64 mainId = m_main->CurrentTrackId();
    const QStringList grid = GridKeys(m_main->ssdbgMain);
    QVERIFY(open());
    ListClick(track()->lstTracks, renamed);
    // "Aardvark" sorts to the front, so the entries behind it move. Maple Grove was at index 2,
    // and after the save that index holds Beaver Springs; a list restored by position would end on
    // the wrong track.
    QVERIFY(tracks().type(u"txtTrack_nm"_s, u"aardvark"_s));
    QVERIFY(tracks().trigger(u"ID_Save"_s));
    QVERIFY(tracks().boxes().shown().empty());

    QComboBox* list = m_main->ToolList(u"ID_TrackList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"<All Tracks>"_s, u"Aardvark"_s, u"Beaver Springs"_s,
                                            u"Maple Grove"_s}));
    QCOMPARE(m_main->CurrentTrackId(), mainId);
    // The list's data, its text and the main window's own id and description are checked apart,
    // since they could drift from one another when the list is refilled.
    QCOMPARE(list->currentData().toLongLong(), mainId);
    QCOMPARE(list->currentText(), descAfter);
    QCOMPARE(m_main->CurrentTrackDesc(), descAfter);
    QCOMPARE(GridKeys(m_main->ssdbgMain), grid);
    QCOMPARE(track()->lstTracks->currentItem()->text(), u"Aardvark"_s);
}

void TestFrmTrack::deleteRule_data()
{
    QTest::addColumn<int>("stored"); // tracks before the delete
    QTest::addColumn<bool>("event"); // an event is held at Beaver Springs
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shownAfter");
    // Worked out by name order. Of four, Maple Grove, Route 66 and Zion remain, and the first is
    // shown. Of three, Maple Grove and Route 66 remain, and the last is shown.
    QTest::newRow("free, three left") << 4 << false << true << "Maple Grove";
    QTest::newRow("free, two left") << 3 << false << true << "Route 66";
    QTest::newRow("free, one left") << 2 << false << true << "Maple Grove";
    QTest::newRow("an event at it") << 3 << true << false << "";
    QTest::newRow("the only track") << 1 << false << false << "";
}

// The delete tool follows the rule for the track shown, and the main
// window's tool can be set the same way; the delete asks, then removes the
// row only, and shows the first entry with three or more left, else the last.
void TestFrmTrack::deleteRule()
{
    QFETCH(int, stored);
    QFETCH(bool, event);
    QFETCH(bool, enabled);
    QFETCH(QString, shownAfter);
    if (stored > 3)
        gDb.exec(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (4, 'Zion')"_s);
    if (stored < 3)
        gDb.exec(u"DELETE FROM tblTracks WHERE lTrack_id = 3"_s);
    // Builds on the step before: for one track, Route 66 is already gone, and now Maple Grove goes
    // together with its event, which leaves Beaver Springs alone.
    if (stored < 2)
        gDb.runScript(u"DELETE FROM tblEvents; DELETE FROM tblTracks WHERE lTrack_id = 1"_s);
    if (event)
        gDb.exec(u"INSERT INTO tblEvents (sEvent_nm, lTrack_id) VALUES ('Fall', 2)"_s);
    QVERIFY(open());
    QCOMPARE(track()->TrackId(), kBeaver);
    QCOMPARE(tracks().tool(u"ID_Delete"_s)->isEnabled(), enabled);
    QAction* mainDelete = m_main->Tool(u"ID_Delete"_s);
    // The rule is applied to whatever tool and track id are passed in, so the main window's tool
    // must come out like the track window's own.
    track()->TrackDeleteToolSetup(mainDelete, kBeaver);
    QCOMPARE(mainDelete->isEnabled(), enabled);
    // Off in all rows: Maple Grove holds the event, and in the row with a single track it is no
    // longer there.
    track()->TrackDeleteToolSetup(mainDelete, kMaple); // the event's track
    QVERIFY(!mainDelete->isEnabled());
    if (!enabled)
        return;

    // No comes first: the question is asked and the row stays. Yes then follows through a direct
    // call of the same delete.
    tracks().answer(MsgResult::No);
    QVERIFY(tracks().trigger(u"ID_Delete"_s));
    QCOMPARE(TrackCount(), qint64(stored));
    const MsgRequest& question = tracks().boxes().shown().front();
    QCOMPARE(question.text, u"Delete The Beaver Springs  - Track Record For (Beaver Springs)"_s);
    QCOMPARE(question.title.value_or(QString()), u"Delete"_s);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.defaultButton, 1);
    tracks().answer(MsgResult::Yes);
    track()->TrackRecordDelete();
    QCOMPARE(TrackCount(), qint64(stored - 1));
    QVERIFY(!Stored(u"lTrack_id"_s, kBeaver).isValid());
    // The rows that get this far have just the seeded event, so a delete that also touched events
    // would show.
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblEvents"_s).toInt(), 1);
    QCOMPARE(track()->txtTrack_nm->text().trimmed(), shownAfter);
    QCOMPARE(track()->lstTracks->currentItem()->text(), shownAfter);
}

void TestFrmTrack::deleteUpdatesTheMainWindow_data()
{
    QTest::addColumn<QString>("mainTrack");
    QTest::addColumn<qint64>("idAfter");
    QTest::addColumn<QString>("descAfter");
    // Beaver Springs is the track the window opens on, so this row deletes what the main window
    // has chosen, and id 0 with its text must follow.
    QTest::newRow("the main window's track") << "Beaver Springs" << qint64(0) << "<All Tracks>";
    QTest::newRow("another track") << "Route 66" << kRoute << "Route 66";
}

// Deleting the main window's track leaves it on all tracks; deleting another
// keeps its track; either way the list is read again and the grid reloaded.
void TestFrmTrack::deleteUpdatesTheMainWindow()
{
    QFETCH(QString, mainTrack);
    QFETCH(qint64, idAfter);
    QFETCH(QString, descAfter);
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, mainTrack));
    // A run logged while the grid stood: the reload shows it.
    gDb.runScript(u"INSERT INTO tblEvents (lEvent_id, sEvent_nm, lTrack_id) VALUES (2, 'Cup', 3);"
                  "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
                  "(12, 1, 2, '2026-05-04')"_s);
    QVERIFY(open());
    tracks().answer(MsgResult::Yes);
    QVERIFY(tracks().trigger(u"ID_Delete"_s));
    QVERIFY(!Stored(u"lTrack_id"_s, kBeaver).isValid());
    QComboBox* list = m_main->ToolList(u"ID_TrackList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"<All Tracks>"_s, u"Maple Grove"_s, u"Route 66"_s}));
    QCOMPARE(m_main->CurrentTrackId(), idAfter);
    QCOMPARE(list->currentData().toLongLong(), idAfter);
    QCOMPARE(m_main->CurrentTrackDesc(), descAfter);
    QVERIFY(GridKeys(m_main->ssdbgMain).contains(u"12"_s));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestFrmTrack)
#include "tst_frmtrack.moc"
