#include "app/Startup.h"
#include "data/DataPaths.h"
#include "data/DatabaseFile.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/BadFiles.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/FileDialog.h"
#include "ui/common/Launch.h"
#include "ui/common/RecordServices.h"
#include "ui/main/WindowOpen.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty, so a comparison before and after also shows when a
// file has appeared or gone, as long as it has content.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entries of a folder, for "nothing was left behind".
QStringList Files(const QString& folder)
{
    // The system entries matter on Unix: without that flag a pipe or a link that leads nowhere
    // would not be listed, and the backup tests create both.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QStringList ListTexts(QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Column 0 holds the key of the run, so the result tells which runs are shown and in what order.
QStringList GridKeys(const DataGrid* grid)
{
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->cellText(row, 0);
    return keys;
}

// A record window holding unsaved changes: closing it asks the save prompt.
class EditingWindow : public QWidget {
public:
    // Qt::Window makes it a window of its own although it has an owner; otherwise it would be
    // drawn inside the main window.
    explicit EditingWindow(QWidget* owner)
        : QWidget(owner, Qt::Window)
    {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An ignored close event leaves the window open. This is how a Cancel at the save prompt
        // can stop a restore.
        if (FormUnload(this) == MsgResult::Cancel)
            event->ignore();
        else
            event->accept();
    }
};

// A window as the opening table's helpers make it.
class frmStandIn : public QWidget {
public:
    // No window flag is given here, so the helper that makes it has to turn it into a window. The
    // test checks that it did.
    explicit frmStandIn(QWidget* owner)
        : QWidget(owner)
    {
        ++made;
    }
    // Counts the windows made since the test set it to 0, which tells a window brought back from a
    // second one.
    static inline int made = 0;
};

class frmModalStandIn : public QDialog {
public:
    explicit frmModalStandIn(QWidget* owner)
        : QDialog(owner)
    {
        // The timer fires once the dialog's own event loop runs. By then the dialog is on the
        // screen, so its state can be noted, and accept() lets the waiting caller go on.
        QTimer::singleShot(0, this, [this] {
            modal = isModal() && isVisible();
            accept();
        });
    }
    // Static, because the dialog no longer exists when the test reads it.
    static inline bool modal = false;
};

} // namespace

// The two recorders are set once for the whole run, while the database and the windows are made
// anew for each test.
class TestToolbarCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void toolTexts_data();
    void toolTexts();
    void keysBeyond32Bits();
    void openingTableHelpers();
    void filterReleaseShowsAllRuns();
    void calculator_data();
    void calculator();
    void makerPageFromTheLogo_data();
    void makerPageFromTheLogo();
    void helpHintComesBack();
    void editMenuCopiesTheNotes();

    void backupThenRestoreRoundTrips();
    void backupFailureIsReported_data();
    void backupFailureIsReported();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void restoreLeftUndone_data();
    void restoreLeftUndone();
    void olderCopyIsUpgraded();

private:
    // The restore keeps the replaced database under this name, beside the database itself.
    QString bakPath() const { return DatabasePath() + u".bak"_s; }
    // For the tests that point, click and type: the window on the screen.
    void showMain();
    // Chooses "Restore Database..." and the file (none: the dialog is
    // cancelled), answering the boxes in turn.
    void restoreTrigger(const QString& chosen, const QList<MsgResult>& answers);

    // The order of these members matters: the driver refers to the main window, and the window
    // works on the database. Members are destroyed from last to first, so each goes before what it
    // depends on.
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<QTemporaryDir> m_other; // where the user keeps copies
    QList<QUrl> m_urls;
    // What the URL recorder answers; false plays a system without a browser. m_starts does the
    // same for programs.
    bool m_urlOpens = true;
    QStringList m_started;
    bool m_starts = true;
};

void TestToolbarCommands::initTestCase()
{
    TestSupport::InitEnvironment();
    // The recorders refer to this object, so cleanupTestCase() has to take them off again before
    // it is destroyed.
    UrlOpenerSet([this](const QUrl& url) {
        m_urls << url;
        return m_urlOpens;
    });
    ProgramStarterSet([this](const QString& program, const QStringList& arguments) {
        // The blank is added even when there are no arguments, so a program started without any is
        // recorded with a blank at its end.
        m_started << program + u" "_s + arguments.join(u' ');
        return m_starts;
    });
}

void TestToolbarCommands::cleanupTestCase()
{
    UrlOpenerSet({});
    ProgramStarterSet({});
}

// Each test starts from a fresh database with two cars and three runs of
// the default car.
void TestToolbarCommands::init()
{
    SetProEdition(true);
    m_urls.clear();
    m_started.clear();
    m_urlOpens = m_starts = true;
    m_other = std::make_unique<QTemporaryDir>();
    // The database must be there before the main window, which loads its lists and runs from it.
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    // Run 20 belongs to the other car and must not show in the grid of car 1. With it tblRuns
    // holds four rows, the count that later tests expect to find unchanged.
    gDb.runScript(u"UPDATE tblCars SET bDefault_fl = -1 WHERE lCar_id = 1;"
                  "INSERT INTO tblCars (lCar_id, sCar_nm, bDefault_fl) VALUES (2, 'Altered', 0);"
                  "INSERT INTO tblEvents (lEvent_id, sEvent_nm) VALUES (3, 'Spring Nationals');"
                  "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, lRun_num, dtRun_dt, "
                  "dtRun_tm, i14Mile_et, sRunNotes_tx) VALUES "
                  "(10, 1, 3, 1, '2026-05-02', '09:30:00', 10.612, 'Cool air'),"
                  "(11, 1, 3, 2, '2026-05-02', '14:05:00', 10.5, 'Second pass'),"
                  "(12, 1, 3, 3, '2026-05-03', '10:00:00', 10.48, NULL),"
                  "(20, 2, 3, 1, '2026-05-02', '10:00:00', 9.9, 'Not mine')"_s);
    m_main = std::make_unique<frmMain>();
    TestSupport::WatchModels(m_main.get());
    m_main->Form_Load_Stuff();
    // If the window does not start with these three runs, the test ends here, as its own checks
    // would mean nothing.
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
}

void TestToolbarCommands::showMain()
{
    QVERIFY(m_ui->show());
}

void TestToolbarCommands::cleanup()
{
    {
        // The script lives only in this block. Its answer No discards unsaved changes, such as
        // those of the window that a restore test leaves open.
        MsgScript boxes; // a window left with changes closes without asking
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    // The driver goes before the window it drives, and the window before the database it reads.
    m_ui.reset();
    m_main.reset();
    m_db.reset();
    // The .bak lies beside the database, not in the temporary folder of the test, so it has to be
    // removed by hand. A leftover would upset tests that expect none.
    QFile::remove(bakPath());
}

void TestToolbarCommands::toolTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("description");
    // For the edit tools this says only that the command exists; whether they are on at a given
    // moment is not compared.
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char* id, const QString& caption, const QString& tip,
                        const QString& description, bool enabled) {
        QTest::newRow(id) << QString::fromLatin1(id) << caption << tip << description << enabled;
    };
    row("ID_Filter", u"&Filter"_s, u"Filter Run Data"_s, u"Filters Run Data"_s, true);
    row("ID_ViewSetup", u"View Setup"_s, u"View Setup"_s, QString(), true);
    row("ID_New", u"&New"_s, u"New"_s, u"Creates a new document."_s, true);
    row("ID_Open", u"&Open"_s, u"Open"_s, u"Opens an existing document."_s, true);
    row("ID_Delete", u"&Delete"_s, u"Delete"_s, u"Delete the current record."_s, true);
    row("ID_Print", u"&Print"_s, u"Print"_s, u"Prints the selected text to the default printer."_s,
        true);
    row("ID_Runs", u"&Runs"_s, u"Runs"_s, u"View run list."_s, true);
    row("ID_NewRun", u"New Run"_s, u"New Run"_s, QString(), true);
    row("ID_Events", u"E&vents"_s, u"Events"_s, u"View event list."_s, true);
    row("ID_Cars", u"&Cars"_s, u"Cars"_s, u"View car list."_s, true);
    row("ID_Tracks", u"&Tracks"_s, u"Tracks"_s, u"View tracks list"_s, true);
    row("ID_Expenses", u"E&xpenses"_s, u"Expenses"_s, u"View expenses list."_s, true);
    row("ID_Maintenance", u"&Maintenance"_s, u"Maintenance"_s, u"View Maintenance Reminders"_s,
        true);
    row("ID_Weather", u"&Weather"_s, u"Weather"_s, QString(), true);
    row("ID_ETTS", u"ET/TS"_s, u"ET/TS Prediction"_s, QString(), true);
    row("ID_TuneUp", u"Tune Up"_s, u"Tune Up"_s, QString(), true);
    row("ID_TestTune", u"Test/Tune"_s, u"Test/Tune"_s, QString(), true);
    row("ID_CopyToDiskette", u"&Back Up Database..."_s, u"Copy The Database To A File"_s,
        u"Writes a copy of the database to a file you choose."_s, true);
    row("ID_CopyFromDiskette", u"&Restore Database..."_s, u"Replace The Database With A Copy"_s,
        u"Replaces the database with a copy you choose."_s, true);
    row("ID_Exit", u"E&xit"_s, u"Exit"_s, u"Exits the application."_s, true);
    row("ID_Cut", u"Cu&t"_s, u"Cut"_s,
        u"Removes the selected text and places it on the Clipboard."_s, true);
    row("ID_Copy", u"&Copy"_s, u"Copy"_s, u"Copies the selected text to the Clipboard."_s, true);
    row("ID_Paste", u"&Paste"_s, u"Paste"_s,
        u"Inserts the contents of the Clipboard at the insertion point, and replaces any "
        "selection."_s,
        true);
    row("ID_Calculator", u"Calculator"_s, u"Calculator"_s, u"Calculator"_s, true);
    row("ID_Contents", u"Contents"_s, u"Help Contents"_s, u"Display Help Contents"_s, true);
    row("ID_About", u"&About Tarmigo"_s, u"About Tarmigo"_s, QString(), true);
    // Kept for the last-command tag only.
    row("ID_Save", u"Save"_s, u"Save"_s, QString(), false);
    // These tools have no command behind them, so both CommandExists() and isEnabled() must say
    // false.
    row("ID_Close", u"Close"_s, u"Close"_s, QString(), false);
    row("ID_PrintForm", u"Print Form"_s, u"Print Form"_s, QString(), false);
    row("ID_CompactDatabase", u"Compact Database"_s, u"Compact Database"_s, QString(), false);
    row("ID_RepairDatabase", u"Repair Database"_s, u"Repair Database"_s, QString(), false);
    row("ID_DefaultView", u"Default View"_s, u"Default View"_s, QString(), false);
}

// What the user reads on every tool, and which tools can be used: a tool
// whose window comes later stays off.
void TestToolbarCommands::toolTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QString, description);
    QFETCH(bool, enabled);
    QAction* tool = m_main->Tool(id);
    QVERIFY(tool);
    QCOMPARE(tool->text(), caption);
    QCOMPARE(tool->toolTip(), tip);
    QCOMPARE(tool->statusTip(), description);
    // Windows that the main window makes through a factory or a link of their
    // own are no line of the dispatcher, yet their tools are on.
    static const QSet<QString> installed{u"ID_ETTS"_s, u"ID_TuneUp"_s, u"ID_New"_s, u"ID_Open"_s,
                                         u"ID_NewRun"_s};
    // The set holds tools that are on without being known to the dispatcher. ID_ETTS, for example,
    // is enabled, yet CommandExists() must be false for it; for ID_Cars both are true.
    QCOMPARE(frmMain::CommandExists(id), enabled && !installed.contains(id));
    // The edit tools follow the focus and the clipboard instead.
    if (id != u"ID_Cut" && id != u"ID_Copy" && id != u"ID_Paste")
        QCOMPARE(tool->isEnabled(), enabled);
}

// A key as wide as the database allows goes through the lists whole: the
// chosen car and event are the ones whose runs the grid shows.
void TestToolbarCommands::keysBeyond32Bits()
{
    // 5000000001 less 4294967296 is 705032705. If the car's key were cut to 32 bits on the way,
    // the grid would show run 51 instead of the two runs of the chosen car.
    gDb.runScript(
        u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (5000000001, 'Zephyr');"
        "INSERT INTO tblEvents (lEvent_id, sEvent_nm) VALUES (6000000002, 'Fall Classic');"
        "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
        "(7000000003, 5000000001, 6000000002, '2026-09-01'),"
        "(50, 5000000001, 3, '2026-05-01'),"
        "(51, 705032705, 6000000002, '2026-09-01')"_s); // the low 32 bits of the car
    // The new car and event were added after the window had loaded, so the lists must be read
    // again before they can be chosen.
    m_main->CarsLoad();
    m_main->EventsLoad();
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Zephyr"_s));
    QCOMPARE(m_main->CurrentCarId(), 5000000001);
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"50"_s, u"7000000003"_s}));
    QVERIFY(m_ui->choose(u"ID_EventList"_s, u"Fall Classic"_s));
    QCOMPARE(m_main->CurrentEventId(), 6000000002);
    // Run 50 was made at event 3, so choosing the other event leaves only the run with the large
    // key.
    QCOMPARE(GridKeys(m_main->ssdbgMain), QStringList{u"7000000003"_s});
    // Choosing a car also stores it as the default, and the stored key must be whole as well.
    QCOMPARE(gDb.scalar(u"SELECT lCar_id FROM tblCars WHERE bDefault_fl <> 0"_s).toLongLong(),
             5000000001);
}

// A modeless window is made once, owned by the main window, and brought back
// to the front when it is asked for again; a modal one runs and is gone.
void TestToolbarCommands::openingTableHelpers()
{
    showMain();
    // The counter is static and would otherwise carry over from an earlier use.
    frmStandIn::made = 0;
    OwnedWindowShow<frmStandIn>(*m_main);
    frmStandIn* window = nullptr;
    // The window is looked for among the children by dynamic_cast. The class has no Q_OBJECT, so
    // findChild() could not tell it from other widgets.
    for (QObject* child : m_main->children())
        if (auto* standIn = dynamic_cast<frmStandIn*>(child))
            window = standIn;
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), m_main.get());
    // A minimized window still counts as visible, so the state is checked separately after the
    // second call.
    window->showMinimized();
    OwnedWindowShowBusy<frmStandIn>(*m_main);
    QCOMPARE(frmStandIn::made, 1);
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(window->isVisible());
    // Closing only hides this window. The next call must show the same one again and leave the
    // counter at 1.
    window->close();
    OwnedWindowShow<frmStandIn>(*m_main);
    QCOMPARE(frmStandIn::made, 1);
    QVERIFY(window->isVisible());

    // One that frees itself on close is not brought back from the dead.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With WA_DeleteOnClose the closed window lives on as a child until its deletion event is
    // delivered. The helper must pass over it and make a second one; the QPointer turns null when
    // the first is really gone.
    const QPointer<frmStandIn> closed = window;
    window->close();
    OwnedWindowShow<frmStandIn>(*m_main);
    QCOMPARE(frmStandIn::made, 2);
    // Delivers the waiting deletion now, because the test does not return to the event loop by
    // itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    int shown = 0;
    for (QObject* child : m_main->children())
        if (auto* standIn = dynamic_cast<frmStandIn*>(child))
            shown += standIn->isVisible() ? 1 : 0;
    QCOMPARE(shown, 1);

    // The call returns only after the dialog has accepted itself, so what it noted can be read at
    // once. The dialog must not stay behind as a child of the main window.
    ModalWindowShow<frmModalStandIn>(*m_main);
    QVERIFY(frmModalStandIn::modal);
    for (QObject* child : m_main->children())
        QVERIFY(!dynamic_cast<frmModalStandIn*>(child));
}

// Releasing the filter clears it and shows every run of the car again, with
// the event and track back in the caption; pressing it with no filter window
// changes nothing.
void TestToolbarCommands::filterReleaseShowsAllRuns()
{
    QAction* filter = m_main->Tool(u"ID_Filter"_s);
    m_main->SetRunFilterActive(true);
    const FilterCondition quick =
        TestSupport::NumberCondition(u"i14Mile_et"_s, FilterOp::Less, 10.55);
    m_main->SetRunFilter({true, u"ET < 10.55"_s, {quick}});
    // setChecked() alters the look of the tool without triggering it, so the click has to be
    // passed on by hand, here and for the release below.
    filter->setChecked(true);
    m_main->atbMain_ToolClick(u"ID_Runs"_s);
    // Run 10 with 10.612 is over the limit of 10.55; 10.5 and 10.48 are under it.
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"11"_s, u"12"_s}));
    QCOMPARE(filter->toolTip(), u"ET < 10.55"_s);

    // Pressed again: the filter window opens, and the filter stands.
    m_main->atbMain_ToolClick(u"ID_Filter"_s);
    QVERIFY(m_main->RunFilterActive());
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);

    MsgScript& boxes = m_ui->boxes();
    // The tool is unchecked first, because its state is what tells a release from a press when the
    // same command arrives.
    filter->setChecked(false);
    m_main->atbMain_ToolClick(u"ID_Filter"_s);
    QVERIFY(!m_main->RunFilterActive());
    QCOMPARE(m_main->RunFilterString(), QString());
    QCOMPARE(m_main->RunFilterSQL(), QString());
    QCOMPARE(m_main->RunFilterParams(), QVariantList());
    // Releasing the filter shows the run list again, and that list becomes the last command, not
    // the filter.
    QCOMPARE(m_main->LastCommand(), u"ID_Runs"_s);
    QCOMPARE(filter->toolTip(), u"Filter Run Data"_s);
    QCOMPARE(m_main->pnlTitleBar->text(), u" My Car Runs for <All Events> at <All Tracks>"_s);
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"3 Record(s)"_s);
    QVERIFY(boxes.shown().empty());
}

void TestToolbarCommands::calculator_data()
{
    QTest::addColumn<QString>("program"); // put on the PATH; empty for none
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("reported");
    QTest::newRow("found and started") << u"galculator"_s << true << false;
    QTest::newRow("the first of the list") << u"gnome-calculator"_s << true << false;
    QTest::newRow("found, will not start") << u"xcalc"_s << false << true;
    // Nothing can be started here, so the true in the second column has no effect; the report
    // comes from the search alone.
    QTest::newRow("none on the PATH") << QString() << true << true;
}

void TestToolbarCommands::calculator()
{
    QFETCH(QString, program);
    QFETCH(bool, starts);
    QFETCH(bool, reported);
    QTemporaryDir bin;
    QString expected;
    // xcalc is put there in each row and the row's own program after it, so "expected" ends up as
    // the latter. In the first two rows this also shows that the other program is preferred to
    // xcalc.
    for (const QString& name : {u"xcalc"_s, program}) {
        if (name.isEmpty())
            continue;
        QFile fake(QDir(bin.path()).filePath(name));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\n");
        fake.close();
        // A search of the PATH passes over files that cannot be executed.
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        expected = fake.fileName();
    }
    // Without a program the folder must be empty, so the xcalc just made is removed again.
    if (program.isEmpty())
        QFile::remove(QDir(bin.path()).filePath(u"xcalc"_s));
    const QByteArray path = qgetenv("PATH");
    // The PATH is replaced, not extended, so that a calculator installed on the machine cannot be
    // found. The guard puts the old value back even when a check ends the test early.
    qputenv("PATH", QFile::encodeName(bin.path()));
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    m_starts = starts;

    MsgScript& boxes = m_ui->boxes();
    QVERIFY(m_ui->trigger(u"ID_Calculator"_s));
    // A program that will not start is still tried once and recorded. With none on the PATH
    // nothing is tried.
    QCOMPARE(m_started, program.isEmpty() ? QStringList() : QStringList{expected + u" "_s});
    if (!reported) {
        QVERIFY(boxes.shown().empty());
        return;
    }
    QCOMPARE(boxes.texts(), QStringList{u"Can't locate calc.exe on your computer!"_s});
    const MsgRequest& box = boxes.shown().front();
    QCOMPARE(box.buttons, MsgButtons::Ok);
    QVERIFY(!box.title); // the program's title
}

void TestToolbarCommands::makerPageFromTheLogo_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("opened") << true;
    QTest::newRow("no browser") << false;
}

void TestToolbarCommands::makerPageFromTheLogo()
{
    QFETCH(bool, opens);
    m_urlOpens = opens;
    QVERIFY(QUrl(MakerUrl()).isValid());
    QVERIFY(!MakerUrl().isEmpty());
    showMain();
    MsgScript& boxes = m_ui->boxes();
    QTest::mouseDClick(m_main->pnlLogo, Qt::LeftButton);
    // The page is asked for exactly once, whether or not it opens. The command is also noted as
    // the last one in both cases.
    QCOMPARE(m_urls, QList<QUrl>{QUrl(MakerUrl())});
    QCOMPARE(m_main->LastCommand(), u"ID_Velmark"_s);
    if (opens) {
        QVERIFY(boxes.shown().empty());
    } else {
        QCOMPARE(boxes.shown().size(), size_t(1));
        QVERIFY(boxes.texts().front().contains(MakerUrl()));
        QCOMPARE(boxes.shown().front().icon, MsgIcon::Exclamation);
    }
}

// The pointer over a tool shows its description; moving on, or over a tool
// without one, brings back the help hint.
void TestToolbarCommands::helpHintComesBack()
{
    showMain();
    QLabel* help = m_main->StatusPanel(u"Help"_s);
    QCOMPARE(help->text(), u"Press F1 for Help"_s);
    auto* standard = m_main->findChild<QToolBar*>(u"Standard"_s);
    // The status text follows the pointer over the button, so the widget that the toolbar made for
    // the action is needed, not the action itself.
    QWidget* newButton = standard->widgetForAction(m_main->Tool(u"ID_New"_s));
    // The pointer comes in from the notes pane, wherever the last test left it.
    QTest::mouseClick(m_main->rtbNotes, Qt::LeftButton);
    QTest::mouseMove(newButton);
    // The text changes when the mouse event is handled, which may be a little later, so the check
    // is repeated until it holds or times out.
    QTRY_COMPARE(help->text(), u"Creates a new document."_s);
    auto* navigation = m_main->findChild<QToolBar*>(u"Navigation"_s);
    // This tool has an empty description, so the hint must return instead of a blank panel.
    QTest::mouseMove(navigation->widgetForAction(m_main->Tool(u"ID_Weather"_s)));
    QTRY_COMPARE(help->text(), u"Press F1 for Help"_s);
    QTest::mouseMove(newButton);
    QTRY_COMPARE(help->text(), u"Creates a new document."_s);
    QTest::mouseMove(m_main->rtbNotes);
    QTRY_COMPARE(help->text(), u"Press F1 for Help"_s);
}

// The Edit menu copies from the read-only notes; it never cuts from them.
void TestToolbarCommands::editMenuCopiesTheNotes()
{
    showMain();
    // Whether Paste is on depends on the clipboard, which may still hold text from elsewhere.
    QGuiApplication::clipboard()->clear();
    m_main->rtbNotes->setFocus();
    m_main->rtbNotes->selectAll();
    QVERIFY(m_main->Tool(u"ID_Copy"_s)->isEnabled());
    QVERIFY(!m_main->Tool(u"ID_Cut"_s)->isEnabled());
    QVERIFY(!m_main->Tool(u"ID_Paste"_s)->isEnabled());
    QVERIFY(m_ui->trigger(u"ID_Copy"_s));
    // The notes are those of the first run, followed by a blank that the notes pane shows after
    // them.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Cool air "_s);
    // Copying has filled the clipboard, so Paste is now on, even though the notes themselves are
    // read-only.
    QVERIFY(m_main->Tool(u"ID_Paste"_s)->isEnabled());
    QVERIFY(m_ui->trigger(u"ID_Paste"_s));
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Cool air "_s);
}

void TestToolbarCommands::restoreTrigger(const QString& chosen, const QList<MsgResult>& answers)
{
    // The script answers the file dialog only within this call, so a caller must have ended a
    // script of its own before.
    FileScript files;
    if (chosen.isEmpty())
        files.cancel();
    else
        files.answer(chosen);
    // Queued ahead of the trigger, since the restore asks its questions before the trigger
    // returns. The order must be that of the boxes.
    for (MsgResult answer : answers)
        m_ui->answer(answer);
    QVERIFY(m_ui->trigger(u"ID_CopyFromDiskette"_s));
    QCOMPARE(files.shown().size(), size_t(1));
    QCOMPARE(files.shown().front().mode, FileRequest::Mode::Open);
    QCOMPARE(files.shown().front().title, u"Restore Database"_s);
}

// A backup taken from the toolbar and restored later brings back every row;
// the lists and the grid show the restored file, never keys of the other;
// what was replaced is in the .bak.
void TestToolbarCommands::backupThenRestoreRoundTrips()
{
    // The driver collects the boxes of the whole test: number 0 reports the backup, 1 asks before
    // the restore and 2 reports that it is done.
    const QString copy = QDir(m_other->path()).filePath(u"tarmigo.mdb"_s);
    MsgScript& boxes = m_ui->boxes();
    {
        // This script ends with the block, so that restoreTrigger() can set up its own.
        FileScript files;
        files.answer(copy);
        QVERIFY(m_ui->trigger(u"ID_CopyToDiskette"_s));
        QCOMPARE(files.shown().size(), size_t(1));
        QCOMPARE(files.shown().front().mode, FileRequest::Mode::Save);
        QVERIFY(files.shown().front().proposed.endsWith(u"/tarmigo.mdb"_s));
        QCOMPARE(boxes.shown().size(), size_t(1));
        QVERIFY(boxes.texts().front().contains(QDir::toNativeSeparators(copy)));
        QCOMPARE(boxes.shown().front().icon, MsgIcon::Information);
    }
    QCOMPARE(TarmigoFileProblem(copy), std::nullopt);
    // The dump is the state that the restore has to bring back, row for row.
    const QString saved = TestSupport::Dump(gDb);

    // The user works on: a run goes, a new run of the other car comes, the
    // car is renamed.
    gDb.exec(u"DELETE FROM tblRuns WHERE lRun_id = 11"_s);
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, dtRun_dt) VALUES (40, 1, '2026-06-01')"_s);
    gDb.exec(u"UPDATE tblCars SET sCar_nm = 'Blue Dart' WHERE lCar_id = 1"_s);
    m_main->CarsLoad();
    m_main->atbMain_ToolClick(u"ID_Runs"_s);
    // Run 11 is gone, and run 40 comes last because it has the latest date.
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"12"_s, u"40"_s}));
    // Taken after the changes, because the .bak must hold the database as it was just before the
    // restore and not as it was backed up.
    const QString replaced = TestSupport::Dump(gDb);

    restoreTrigger(copy, {MsgResult::Yes, MsgResult::Ok});
    QCOMPARE(boxes.shown().size(), size_t(3));
    const MsgRequest& confirm = boxes.shown()[1];
    QVERIFY(confirm.text.contains(QDir::toNativeSeparators(copy)));
    QVERIFY(confirm.text.contains(QDir::toNativeSeparators(bakPath())));
    QCOMPARE(confirm.buttons, MsgButtons::YesNo);
    // Replacing the database must be chosen on purpose, so the answer given by default is No.
    QCOMPARE(MsgDefaultAnswer(confirm), MsgResult::No);
    QVERIFY(boxes.texts().last().contains(u"restored"_s));

    QCOMPARE(TestSupport::Dump(gDb), saved);
    // The list is sorted by name, and the new name given to car 1 is gone. A list that had not
    // been read again would still show it.
    QCOMPARE(ListTexts(m_main->ToolList(u"ID_CarList"_s)),
             (QStringList{u"Altered"_s, u"My Car"_s}));
    QCOMPARE(m_main->CurrentCarDesc(), u"My Car"_s);
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
    QCOMPARE(m_main->pnlTitleBar->text(), u" My Car Runs for <All Events> at <All Tracks>"_s);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"3 Record(s)"_s);
    // The .bak is opened as a second database of its own, which leaves the restored one in gDb
    // alone.
    Database bak;
    bak.open(bakPath());
    QCOMPARE(TestSupport::Dump(bak), replaced);
    bak.close();
}

void TestToolbarCommands::backupFailureIsReported_data()
{
    QTest::addColumn<QString>("target");
    // What the report says last: why, and for a failure what to do about it;
    // {folder} is the folder the copy was to go to.
    QTest::addColumn<QString>("last");
    QTest::newRow("a folder that is not there")
        << u"gone"_s
        << u"The folder '{folder}' is not there. Connect the drive that holds it, or choose a "
           "folder that is there, then try again."_s;
    QTest::newRow("a folder that takes no file")
        << u"read-only"_s
        << u"The folder '{folder}' takes no new file. Tarmigo is not allowed to write there. Let "
           "Tarmigo write to the folder '{folder}', or choose another folder, then try again."_s;
    QTest::newRow("a pipe") << u"pipe"_s
                            << u"is not an ordinary file but a device, a pipe or a socket; a "
                               "copy cannot replace it."_s;
    QTest::newRow("a link to itself")
        << u"loop"_s
        << u"' is a link, and the links lead round in a loop at '{folder}/"
           "tarmigo.mdb': they never reach a file."_s;
    // From here on the targets are names in the data folder: files that the program itself keeps
    // for the open database.
    QTest::newRow("the database in use")
        << u"Tarmigo.mdb"_s << u"is the database in use; a copy cannot replace it."_s;
    QTest::newRow("its lock") << u"Tarmigo.mdb.lock"_s
                              << u"is the lock that keeps a second Tarmigo away from the "
                                 "database in use; a copy cannot replace it."_s;
    QTest::newRow("its journal") << u"Tarmigo.mdb-journal"_s
                                 << u"is where the database in use keeps a change under way; "
                                    "a copy cannot replace it."_s;
}

// A copy that cannot be written is reported, never claimed, and says what
// to do about the place it was to go to; the files the running program
// keeps for the database are never written over, and their refusal says
// only why.
void TestToolbarCommands::backupFailureIsReported()
{
    QFETCH(QString, target);
    QFETCH(QString, last);
    // The lock is taken here so that its file exists while the backup is tried and can be compared
    // afterwards.
    const std::unique_ptr<ProgramLock> lock = ProgramLockTake();
    QVERIFY(lock && lock->held());
    const QDir other(m_other->path());
    // The place for the rows that aim at the program's own files. The branches below set another
    // path and create what has to stand in the way there.
    QString path = QDir(DataFolder()).filePath(target);
    if (target == u"gone") {
        path = other.filePath(u"gone/tarmigo.mdb"_s);
    } else if (target == u"read-only") {
        QVERIFY(other.mkdir(target));
        QVERIFY(MakeReadOnly(other.filePath(target)));
        path = other.filePath(u"read-only/tarmigo.mdb"_s);
    } else if (target == u"pipe") {
        path = other.filePath(u"tarmigo.mdb"_s);
        // Opening a pipe for writing can wait for a reader that never comes, so the target has to
        // be refused before it is opened.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (target == u"loop") {
        path = other.filePath(u"tarmigo.mdb"_s);
        // The link points to its own path, so following it never ends at a file.
        QVERIFY(QFile::link(path, path));
    }
    // The folder must take changes again before the temporary folder around it can be removed,
    // even when a check fails halfway.
    const auto writable = qScopeGuard([&] { MakeWritable(other.filePath(u"read-only"_s)); });
    // The listings and contents are taken after the obstacles are in place, so a half-written copy
    // or any other leftover shows as a difference.
    const QStringList others = Files(m_other->path());
    const QByteArray live = Bytes(DatabasePath());
    const QByteArray lockBytes = Bytes(ProgramLockPath());
    const QStringList files = QDir(DataFolder()).entryList(QDir::Files);
    FileScript chooser;
    chooser.answer(path);
    {
        // Covers the backup alone, so the preparations before it and the checks after it are not
        // affected.
        const ObeyFilePermissions obey;
        QVERIFY(m_ui->trigger(u"ID_CopyToDiskette"_s));
    }
    const MsgScript& boxes = m_ui->boxes();
    QCOMPARE(boxes.shown().size(), size_t(1));
    const QString text = boxes.texts().front();
    QVERIFY(text.startsWith(u"The database could not be backed up to"_s));
    QVERIFY(text.contains(QDir::toNativeSeparators(path)));
    // For the row "gone" this is the folder that does not exist, because the path names a file
    // inside it.
    last.replace(u"{folder}"_s, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QVERIFY2(text.endsWith(last), qPrintable(text));
    QCOMPARE(boxes.shown().front().icon, MsgIcon::Exclamation);
    QCOMPARE(Bytes(DatabasePath()), live);
    QCOMPARE(Bytes(ProgramLockPath()), lockBytes);
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files), files);
    QCOMPARE(Files(m_other->path()), others);
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 4);
}

void TestToolbarCommands::badFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("because");
    // The kinds come from the shared list, so a kind added there is tested here without further
    // changes.
    for (const BadFiles::Kind& kind : BadFiles::Kinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name << kind.because;
}

// Each bad file is refused with a message naming it and the reason, before
// any question; the database in use stays byte for byte, and so do the
// lists and the grid.
void TestToolbarCommands::badFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, because);
    const QString chosen = BadFiles::Make(kind, m_other->path());
    const QByteArray live = Bytes(DatabasePath());

    MsgScript& boxes = m_ui->boxes();
    // No answers are queued, as the refusal must come before the question whether to replace the
    // database. The single box checked next is that refusal.
    restoreTrigger(chosen, {});
    QCOMPARE(boxes.shown().size(), size_t(1));
    const MsgRequest& box = boxes.shown().front();
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(chosen)), qPrintable(box.text));
    QVERIFY2(box.text.contains(because), qPrintable(box.text));
    QVERIFY(box.text.contains(u"Nothing has been changed."_s));
    // A file the system would not let us read: its reason stands behind ours.
    if (kind == u"unreadable")
        QVERIFY(!box.detail.isEmpty());
    QCOMPARE(box.title, std::optional<QString>(u"Restore Database"_s));
    QCOMPARE(box.icon, MsgIcon::Exclamation);

    QCOMPARE(Bytes(DatabasePath()), live);
    QVERIFY(!QFile::exists(bakPath()));
    // The data folder must hold the database and nothing else: no .bak and no working copy left
    // from the attempt.
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files), QStringList{u"Tarmigo.mdb"_s});
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblRuns"_s).toInt(), 4);
}

void TestToolbarCommands::restoreLeftUndone_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<bool>("editing");
    // Each row lists as many answers as boxes are expected, and the test compares the two counts.
    QTest::newRow("no file chosen") << false << QList<MsgResult>{} << false;
    QTest::newRow("answered No") << true << QList<MsgResult>{MsgResult::No} << false;
    // Yes agrees to the restore; Cancel then answers the save prompt of the open window and stops
    // it.
    QTest::newRow("a window with changes says Cancel")
        << true << QList<MsgResult>{MsgResult::Yes, MsgResult::Cancel} << true;
}

// Nothing changes when the user draws back, at whatever step: the file, the
// .bak, the grid and the window with unsaved changes.
void TestToolbarCommands::restoreLeftUndone()
{
    QFETCH(bool, chosen);
    QFETCH(QList<MsgResult>, answers);
    QFETCH(bool, editing);
    // The file is one that could be restored, so only the user's answers can stop it.
    const QString copy = TestSupport::CopyTemplate(m_other->path(), u"tarmigo.mdb"_s);
    // A .bak is put there beforehand, since a restore that gave up too late would already have
    // replaced it.
    QFile::copy(DatabasePath(), bakPath());
    const QByteArray live = Bytes(DatabasePath());
    const QByteArray bak = Bytes(bakPath());
    // The window is made in each row but shown only when editing. While hidden it must not ask
    // anything, which the count of boxes confirms.
    auto* window = new EditingWindow(m_main.get());
    if (editing)
        window->show();

    MsgScript& boxes = m_ui->boxes();
    restoreTrigger(chosen ? copy : QString(), answers);
    QCOMPARE(boxes.shown().size(), size_t(answers.size()));
    if (editing) {
        QCOMPARE(boxes.texts().last(), u"Data Has Been Changed\r\nSave Changes ?"_s);
        // Cancel keeps the window open together with its changes. cleanup() closes it later with
        // the answer No.
        QVERIFY(window->isVisible());
    }
    QCOMPARE(Bytes(DatabasePath()), live);
    QCOMPARE(Bytes(bakPath()), bak);
    QCOMPARE(QDir(DataFolder()).entryList(QDir::Files),
             (QStringList{u"Tarmigo.mdb"_s, u"Tarmigo.mdb.bak"_s}));
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
}

// A copy from an older release is brought up to date as it is restored.
void TestToolbarCommands::olderCopyIsUpgraded()
{
    // The fresh database has the current structure and serves as the measure for the restored one.
    const QString current = TestSupport::SchemaListing(gDb);
    const QString older = TestSupport::CopyTemplate(m_other->path(), u"old.mdb"_s);
    {
        Database check;
        check.open(older);
        // Makes sure that the copy really is older; with the same structure the test would prove
        // nothing about the upgrade.
        QVERIFY(TestSupport::SchemaListing(check) != current);
        check.close();
    }
    MsgScript& boxes = m_ui->boxes();
    restoreTrigger(older, {MsgResult::Yes, MsgResult::Ok});
    QVERIFY(boxes.texts().last().contains(u"restored"_s));
    QCOMPARE(TestSupport::SchemaListing(gDb), current);
    // The contents come from the copy: the second car, the event and the runs that init() added
    // are gone with the replaced database.
    QCOMPARE(ListTexts(m_main->ToolList(u"ID_CarList"_s)), QStringList{u"My Car"_s});
    QCOMPARE(m_main->ToolList(u"ID_EventList"_s)->count(), 1);
    QCOMPARE(m_main->ssdbgMain->rowCount(), 0);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"0 Record(s)"_s);
}

// Makes the main() of this test program. The .moc file is included after it because the class with
// Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestToolbarCommands)
#include "tst_toolbarcommands.moc"
