/*
 * Checks how errors reach the user: which text, title, icon and detail a report carries, and what
 * happens to the work in progress. Most tests create a MsgScript, which records each message
 * request instead of showing it, and then compare the recorded requests. Two tests install the
 * real message boxes and answer them from timers, since a modal box blocks its caller. The
 * presenter, the help opener and the edition are shared by the whole program, so a test that
 * changes them puts them back before it ends. Where the database matters, tests work on a fresh
 * copy of the template in a temporary folder.
 */
#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/Edition.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }

    void errorMessage_data();
    void errorMessage();
    void duplicateOfARealSave();
    void otherErrorKeepsThePendingChange();
    void failedWriteSaysWhyAndWhatToDo_data();
    void failedWriteSaysWhyAndWhatToDo();
    void dialogShowsPlainTextAndTitles();
    void dialogHelpAndDetail();
    void userActionReportsAndRollsBack();
};

// The errorSource column appears inside the text, while source becomes the title of the box. Empty
// parts keep their lines, so the layout stays the same, and markup in a description is passed on
// as written.
void TestErrorReport::errorMessage_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("errorSource");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("open") << 26 << "SQLite"
                          << "The file 'x' is not a database."
                          << "DataOpen()"
                          << "Error # 26\r\nSource   SQLite\r\n\r\nThe file 'x' is not a database.";
    QTest::newRow("empty parts") << 3022 << ""
                                 << ""
                                 << ""
                                 << "Error # 3022\r\nSource   \r\n\r\n";
    QTest::newRow("negative number") << -1 << "Tarmigo"
                                     << "<b>not markup</b>"
                                     << "Main()"
                                     << "Error # -1\r\nSource   Tarmigo\r\n\r\n<b>not markup</b>";
}

void TestErrorReport::errorMessage()
{
    QFETCH(int, number);
    QFETCH(QString, errorSource);
    QFETCH(QString, description);
    QFETCH(QString, source);
    QFETCH(QString, text);
    MsgScript script;
    ErrorMessage(DataError(number, errorSource, description), source);
    // Exactly one box is expected, and this is checked before front() is used, which needs a
    // non-empty list.
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, text);
    // The caller's source is the title, an empty one included.
    QCOMPARE(box.title, std::optional<QString>(source));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(box.buttons, MsgButtons::Ok);
}

void TestErrorReport::duplicateOfARealSave()
{
    QTemporaryDir dir;
    Database db;
    db.open(TestSupport::CopyTemplate(dir.path()));
    bool cancelled = false;
    MsgScript script;
    try {
        // The template already holds a run type with this key, so the error comes from a real
        // insert and not from one built by hand.
        db.exec(u"INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (2, 'Win Again')"_s);
        QFAIL("a duplicate key was stored");
    } catch (const DataError& e) {
        // The callback stands for dropping the pending edit. It has to run for a duplicate, and
        // the user sees a fixed message instead of the engine's text.
        DuplicateRecordCheck(e, [&cancelled] { cancelled = true; });
    }
    QVERIFY(cancelled);
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"Duplicates Existing Record, Cannot Save"_s);
    QCOMPARE(box.title, std::optional<QString>(u"Duplicate Record Error"_s));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(box.buttons, MsgButtons::Ok);
    db.close();
}

void TestErrorReport::otherErrorKeepsThePendingChange()
{
    bool cancelled = false;
    MsgScript script;
    // A constraint failure that is not a duplicate key. The callback must not run, because the
    // message promises that the typed text is still in the window.
    DuplicateRecordCheck(DataError(19, u"SQLite"_s, u"NOT NULL constraint failed"_s),
                         [&cancelled] { cancelled = true; });
    QVERIFY(!cancelled);
    QCOMPARE(script.texts(), QStringList{u"Nothing was saved: the database refused the change.\r\n"
                                         "Try again; should it fail again, close Tarmigo and "
                                         "start it again.\r\n"
                                         "What you typed is still in the window."_s});
    // The program's title; the general report's lines stand behind.
    QVERIFY(!script.shown().front().title);
    QCOMPARE(script.shown().front().detail,
             u"Error # 19\r\nSource   SQLite\r\n\r\nNOT NULL constraint failed"_s);
}

// Each row pairs an engine error with the reason and the advice shown for it. The sentence about
// typed text belongs to saves, so the row for a delete does without it.
void TestErrorReport::failedWriteSaysWhyAndWhatToDo_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("text");
    const QString typed = u"\r\nWhat you typed is still in the window."_s;
    QTest::newRow("disk full") << 13 << "SQLite"
                               << "database or disk is full" << true << QString()
                               << u"Nothing was saved: the disk is full.\r\n"
                                  "Make room on the disk, then try again."_s +
                                      typed;
    // SQLite's extended codes keep the basic code in the low byte: 1544 is 6 * 256 + 8. It
    // therefore gets the same wording as the plain 8 in the last row.
    QTest::newRow("folder turned read-only")
        << 1544 << "SQLite"
        << "attempt to write a readonly database" << true << QString()
        << u"Nothing was saved: the database or its folder is read-only.\r\n"
           "Let Tarmigo write to the database and its folder again, then try again."_s +
               typed;
    QTest::newRow("locked by another program")
        << 5 << "SQLite"
        << "database is locked" << true << QString()
        << u"Nothing was saved: another program is using the database.\r\n"
           "Close the other program that uses it, then try again."_s +
               typed;
    QTest::newRow("file damaged") << 11 << "SQLite"
                                  << "database disk image is malformed" << true << QString()
                                  << u"Nothing was saved: the database file is damaged.\r\n"
                                     "Restore your last backup of it (File, Restore Database)."_s +
                                         typed;
    // An error raised by the program itself already has readable words, so its description follows
    // "Nothing was saved." directly and no advice is added.
    QTest::newRow("our own words") << 20 << "Tarmigo"
                                   << "A number out of range cannot be stored." << true << QString()
                                   << u"Nothing was saved. A number out of range cannot be "
                                      "stored."_s +
                                          typed;
    QTest::newRow("a delete") << 13 << "SQLite"
                              << "database or disk is full" << false << QString()
                              << u"Nothing was deleted: the disk is full.\r\n"
                                 "Make room on the disk, then try again."_s;
    // A message passed in by the window comes first, set off by an empty line, and the usual
    // reason and advice follow it.
    QTest::newRow("the window's own message first")
        << 8 << "SQLite"
        << "attempt to write a readonly database" << true
        << "Fatal error saving tune-up.  Contact Velmark."
        << u"Fatal error saving tune-up.  Contact Velmark.\r\n\r\n"
           "Nothing was saved: the database or its folder is read-only.\r\n"
           "Let Tarmigo write to the database and its folder again, then try again."_s +
               typed;
}

// A failed save says, in a racer's words, that nothing was saved, why and
// what to do; the engine's number and text stay at hand behind.
void TestErrorReport::failedWriteSaysWhyAndWhatToDo()
{
    QFETCH(int, number);
    QFETCH(QString, source);
    QFETCH(QString, description);
    QFETCH(bool, save);
    QFETCH(QString, own);
    QFETCH(QString, text);
    MsgScript script;
    SaveFailedReport(DataError(number, source, description),
                     save ? WriteAction::Save : WriteAction::Delete, own);
    QCOMPARE(script.texts(), QStringList{text});
    const MsgRequest& box = script.shown().front();
    // The two-argument arg() fills both places in one pass, so a percent sign in the source could
    // not be taken for a place marker.
    QCOMPARE(box.detail,
             u"Error # %1\r\nSource   %2\r\n\r\n%3"_s.arg(number).arg(source, description));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QVERIFY(!box.title);
}

void TestErrorReport::dialogShowsPlainTextAndTitles()
{
    // The real dialog, answered by a click as a user would.
    InstallMessageBoxes();
    QString shownTitle;
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    // Queued before MsgShow(), which does not return until the box is answered. The timer fires
    // inside the box's own event loop, reads what is shown and clicks No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownTitle = box->windowTitle();
        shownText = box->text();
        format = box->textFormat();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    MsgRequest request;
    request.text = u"Delete <b>this</b>?\r\nSecond line\rThird"_s;
    request.buttons = MsgButtons::YesNo;
    request.icon = MsgIcon::Question;
    QCOMPARE(MsgShow(request), MsgResult::No);
    QCOMPARE(shownTitle, ProgramTitle());
    // Both "\r\n" and a lone "\r" arrive as "\n", and the tags stay visible because the box is
    // told to treat its text as plain.
    QCOMPARE(shownText, u"Delete <b>this</b>?\nSecond line\nThird"_s);
    QCOMPARE(format, Qt::PlainText);

    SetProEdition(false);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), u"Tarmigo Drag"_s);
        box->reject(); // closed without a choice: the default button
    });
    // Buttons count from 0, so 1 is the second of Yes and No. Closing the box without a choice has
    // to give that button, here No.
    request.defaultButton = 1;
    QCOMPARE(MsgShow(request), MsgResult::No);
    SetProEdition(true);
    // An empty presenter takes the real boxes out again, so later tests do not open one that
    // nobody answers.
    MsgSetPresenter({});
}

void TestErrorReport::dialogHelpAndDetail()
{
    // A report before the main window has loaded: the engine's words behind
    // it, and a Help button that opens the pages and leaves the box open.
    InstallMessageBoxes();
    HelpOnReportsSet(true);
    QList<QUrl> opened;
    // Takes the place of opening the help pages and only notes the address. It holds a reference
    // to the local list, so it must be removed before the test returns.
    HelpSetOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    QString detail;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        detail = box->detailedText();
        QAbstractButton* help = box->button(QMessageBox::Help);
        QVERIFY(help);
        // Queued before Help is clicked, so it runs after that click has been handled. If the box
        // is still the active modal widget, Help did not close it, and clicking Ok then lets
        // ErrorMessage() return.
        QTimer::singleShot(0, [&] {
            auto* again = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            stillOpen = again != nullptr;
            if (again)
                QTest::mouseClick(again->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(help, Qt::LeftButton);
    });
    // The fourth argument carries the engine's own words, which the box keeps behind its detail
    // button while the description is the visible text.
    ErrorMessage(DataError(14, u"SQLite"_s, u"The database '/x' cannot be opened."_s,
                           u"unable to open database file"_s),
                 u"DataOpen()"_s);
    QCOMPARE(detail, u"unable to open database file"_s);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.front().toLocalFile().endsWith(u"help/index.html"_s));
    QVERIFY(stillOpen);

    // Once the main window has loaded, its own help serves.
    HelpInit();
    QVERIFY(!HelpOnReports());
    MsgScript script;
    ErrorMessage(DataError(5, u"SQLite"_s, u"busy"_s), u"GridLoad()"_s);
    QVERIFY(!script.shown().front().help);
    HelpSetOpener({});
    MsgSetPresenter({});
}

void TestErrorReport::userActionReportsAndRollsBack()
{
    QTemporaryDir dir;
    Database db;
    db.open(TestSupport::CopyTemplate(dir.path()));
    QPushButton save;
    int runs = 0;
    // UserAction() wraps the handler so that an exception ends inside it. Exceptions must not pass
    // through Qt's signal and event code.
    QObject::connect(&save, &QPushButton::clicked, &save, UserAction([&] {
        ++runs;
        Transaction tx(db);
        db.exec(u"INSERT INTO tblTracks (sTrack_nm) VALUES ('Half saved')"_s);
        // Thrown while tx is open and the row is already inserted. Unwinding destroys tx without a
        // commit, which has to undo the insert.
        throw DataError(3021, kDataSource, u"No current record."_s);
    }));
    MsgScript script;
    // The second click shows that the first failure left nothing behind: the handler runs again,
    // can open its transaction and is reported again. The script collects all boxes, so back() is
    // the newest.
    for (int click = 1; click <= 2; ++click) {
        try {
            QTest::mouseClick(&save, Qt::LeftButton);
        } catch (...) {
            QFAIL("an error passed through Qt's own code");
        }
        // Reported, what the action began is undone, and the window goes on.
        QCOMPARE(runs, click);
        QCOMPARE(script.shown().size(), size_t(click));
        QVERIFY(script.shown().back().text.startsWith(u"Error # 3021\r\n"_s));
        QCOMPARE(script.shown().back().title, std::optional<QString>(ProgramTitle()));
        // No track may remain, and a depth of 0 shows that no transaction was left open.
        QCOMPARE(db.scalar(u"SELECT count(*) FROM tblTracks"_s).toInt(), 0);
        QCOMPARE(db.transactionDepth(), 0);
    }
    db.close();
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
