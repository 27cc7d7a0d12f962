/*
 * Drives the main window's run grid through simulated mouse, keyboard and toolbar input, and
 * checks what the user would see next to what the database holds. Before each test a fresh
 * database with three runs of car 7 is built, then a main window whose link to the run window is
 * replaced by a recorder. An open or delete request therefore ends in a log the test can read,
 * while message boxes and the printer are scripted by objects living in the test's scope. Scripted
 * answers have to be queued before the input that raises the box, since the input call handles the
 * whole exchange.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/Printing.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the run window was asked: its requests, and its deletes while open.
struct RunWindowLog {
    // One entry per Open call, in order of arrival, so a test can check both how many requests
    // came and which came first.
    std::vector<RunWindowRequest> requests;
    bool open = false;
    int deletes = 0;
};

// Stands in for the run window behind the open-record path.
class StandInRunWindow : public RunWindowLink {
public:
    explicit StandInRunWindow(RunWindowLog& log)
        : m_log(log)
    {}
    void Open(const RunWindowRequest& request) override { m_log.requests.push_back(request); }
    // Read from the log at each call, so a test can change the answer after the window has been
    // built.
    bool IsOpen() const override { return m_log.open; }
    void RunRecordDelete() override { ++m_log.deletes; }

private:
    RunWindowLog& m_log;
};

} // namespace

class TestGridInteraction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void notesFollowTheCurrentRun();
    void openRecordPath_data();
    void openRecordPath();
    void newRunDoesNotStickToTheNextDoubleClick();
    void openPathWaitsForTheRunWindow();
    void deleteByKey();
    void declinedDeleteChangesNothing();
    void deleteKeyFollowsTheDeleteTool();
    void openRunWindowDeletesItsOwnRun();
    void failedDeleteKeepsTheRun();
    void headerSortKeepsTheRunInSight();
    void headerClickOnAnEmptyGrid();
    void printFromTheToolbar_data();
    void printFromTheToolbar();

private:
    // The checks in this helper and in clickRow return from the helper alone; the calling test
    // goes on to its next line after a failure is recorded.
    void chooseCar(const QString& name);
    QPoint cellCentre(int row, const QString& field) const;
    void clickRow(int row);
    QStringList gridKeys() const;
    qint64 runCount() const;

    std::unique_ptr<RunFixture> m_db;
    // Declared after the database and before the driver, so that even without cleanup() members
    // are destroyed in the order driver, window, database.
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    // Belongs to m_main and is fetched anew by init(); it must not be used once cleanup() has
    // destroyed the window.
    DataGrid* m_grid = nullptr;
    RunWindowLog m_runWindow;
    // Car 7's runs in grid order (by date and time).
    qint64 m_first = 0, m_second = 0, m_third = 0;
};

// Runs before every test and every data row, so no test sees the deletes, sorting or added runs of
// another. The order matters: data first, then the window and its link, then the load that fills
// the grid.
void TestGridInteraction::init()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    m_first = m_db->addRun(7, 1,
                           {{u"lRun_num"_s, 1},
                            {u"dtRun_dt"_s, u"2024-05-01"_s},
                            {u"dtRun_tm"_s, u"09:00:00"_s},
                            {u"sRunNotes_tx"_s, u"Cool air"_s}});
    // Left without notes on purpose: notesFollowTheCurrentRun needs a run with an empty note
    // between two that have one.
    m_second = m_db->addRun(
        7, 1,
        {{u"lRun_num"_s, 2}, {u"dtRun_dt"_s, u"2024-05-01"_s}, {u"dtRun_tm"_s, u"14:30:00"_s}});
    m_third = m_db->addRun(7, 2,
                           {{u"lRun_num"_s, 3},
                            {u"dtRun_dt"_s, u"2024-06-02"_s},
                            {u"dtRun_tm"_s, u"10:00:00"_s},
                            {u"sRunNotes_tx"_s, u"Hot"_s}});
    // In SQLite a comparison yields 1 or 0, so the minus sign stores -1 for car 7 and 0 for all
    // other cars. That leaves car 7 as the only default, and its runs are the ones the grid shows
    // after loading.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7)"_s);
    m_runWindow = RunWindowLog();
    m_main = std::make_unique<frmMain>();
    m_main->SetRunWindowLink(std::make_unique<StandInRunWindow>(m_runWindow));
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    TestSupport::WatchModels(m_main.get());
    m_main->Form_Load_Stuff();
    m_grid = m_main->ssdbgMain;
    // The tests address rows 0 to 2 directly, so the starting state is checked here once.
    QCOMPARE(m_grid->rowCount(), 3);
}

// Takes things down in the reverse of init()'s order: the driver works on the window, and the
// window shows data from the fixture's database.
void TestGridInteraction::cleanup()
{
    m_ui.reset();
    m_main.reset();
    m_db.reset();
}

void TestGridInteraction::chooseCar(const QString& name)
{
    QVERIFY(m_ui->choose(u"ID_CarList"_s, name));
}

// The result is in viewport coordinates, ready for a mouse event sent to the viewport. The column
// is looked up by field name, so the tests don't depend on column positions; the row must exist,
// or the model gives an invalid index with no rectangle.
QPoint TestGridInteraction::cellCentre(int row, const QString& field) const
{
    return m_grid->visualRect(m_grid->model()->index(row, m_grid->columnIndex(field))).center();
}

// Clicks in the run number column because it scrolls and so lies in the grid's main viewport; the
// date is covered by the view of the fixed columns.
void TestGridInteraction::clickRow(int row)
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(row, u"lRun_num"_s));
    QCOMPARE(m_grid->currentRow(), row);
}

// Column 0 holds the run's key as text, so callers compare with QString::number of the stored ids.
// The list keeps the grid's order, which lets one comparison check both content and sorting.
QStringList TestGridInteraction::gridKeys() const
{
    QStringList keys;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        keys << m_grid->cellText(r, 0);
    return keys;
}

// Counts the runs of all cars straight from the table, independent of what the grid shows. The
// fixture's three runs are the only ones, so 3 means nothing was deleted.
qint64 TestGridInteraction::runCount() const
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong();
}

void TestGridInteraction::notesFollowTheCurrentRun()
{
    // Checked before any click: loading alone must make the first run current and show its notes.
    // The box shows a blank after the note, so a run without notes gives one blank, while no run
    // at all gives an empty text.
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Cool air "_s);
    clickRow(1);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u" "_s); // a run without notes
    // Moves from row 1 to row 2 by keyboard, so the notes are shown to follow the current row and
    // not just mouse clicks.
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Hot "_s);

    // A car without runs shows no notes of the car before it.
    chooseCar(u"Altered"_s);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"0 Record(s)"_s);
    QCOMPARE(m_main->rtbNotes->toPlainText(), QString());
}

void TestGridInteraction::openRecordPath_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("run"); // 0 for a new run, else 1 to 3 in grid order
    QTest::addColumn<QString>("caption");
    // Whether the delete tool is expected to be enabled after the action. Asking outright for a
    // new run turns it off; opening on an empty grid also requests a new run but leaves it on.
    QTest::addColumn<bool>("deleteTool");

    QTest::newRow("double-click a run")
        << u"Dragster"_s << false << u"double-click"_s << 2 << u"05/01/2024 - Run "_s << true;
    // The date stands in the columns that do not scroll, a view of their own.
    QTest::newRow("double-click a run's date")
        << u"Dragster"_s << false << u"double-click date"_s << 3 << u"06/02/2024 - Run "_s << true;
    QTest::newRow("Enter") << u"Dragster"_s << false << u"Enter"_s << 3 << u"06/02/2024 - Run "_s
                           << true;
    QTest::newRow("Open tool") << u"Dragster"_s << false << u"ID_Open"_s << 2
                               << u"05/01/2024 - Run "_s << true;
    // The caption ends in a blank after "Run" and the filter text brings its own, hence the two
    // blanks in the expected text.
    QTest::newRow("under a filter") << u"Dragster"_s << true << u"double-click"_s << 2
                                    << u"05/01/2024 - Run  (Filter Active)"_s << true;
    QTest::newRow("Insert") << u"Dragster"_s << false << u"Insert"_s << 0 << u"New - Run "_s
                            << false;
    QTest::newRow("New Run tool") << u"Dragster"_s << false << u"ID_NewRun"_s << 0
                                  << u"New - Run "_s << false;
    QTest::newRow("New tool, filter")
        << u"Dragster"_s << true << u"ID_New"_s << 0 << u"New - Run  (Filter Active)"_s << false;
    QTest::newRow("double-click, no runs")
        << u"Altered"_s << false << u"double-click"_s << 0 << u"New - Run "_s << true;
    QTest::newRow("Open tool, no runs")
        << u"Altered"_s << false << u"ID_Open"_s << 0 << u"New - Run "_s << true;
}

void TestGridInteraction::openRecordPath()
{
    QFETCH(QString, car);
    QFETCH(bool, filter);
    QFETCH(QString, action);
    QFETCH(int, run);
    QFETCH(QString, caption);
    QFETCH(bool, deleteTool);
    chooseCar(car);
    if (filter) {
        // Setting the flag comes first, then the Runs tool reloads the grid under it. The three
        // runs stay listed, so the row numbers below still hold.
        m_main->SetRunFilterActive(true);
        QVERIFY(m_ui->trigger(u"ID_Runs"_s));
    }
    const bool empty = m_grid->rowCount() == 0;
    // Rows that expect a new run also click an existing one, row 1, first. This proves that the
    // current run does not leak into the request, which must carry id 0.
    if (!empty)
        clickRow(run > 0 ? run - 1 : 1);

    MsgScript boxes;
    if (action == u"double-click") {
        // An empty grid has no cell to aim at, so a point near the corner of the viewport stands
        // for a double-click on the blank area.
        const QPoint at = empty ? QPoint(20, 20) : cellCentre(run - 1, u"lRun_num"_s);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, at);
    } else if (action == u"double-click date") {
        // Where the user's pointer lands: on the view of the fixed columns.
        const QPoint at = m_grid->viewport()->mapTo(m_grid, cellCentre(run - 1, u"dtRun_dt"_s));
        // QTest sends events to exactly the widget it is given, so the one on top at that point
        // has to be found first. The position goes from viewport to grid to target coordinates, as
        // each widget counts from its own corner.
        QWidget* target = m_grid->childAt(at);
        // If the date column were no longer in a view of its own, this data row would only repeat
        // the plain double-click, so the test stops here instead.
        QVERIFY(target && target != m_grid->viewport());
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(m_grid, at));
    } else if (action == u"Enter") {
        QTest::keyClick(m_grid, Qt::Key_Return);
    } else if (action == u"Insert") {
        QTest::keyClick(m_grid, Qt::Key_Insert);
    } else {
        QVERIFY(m_ui->trigger(action));
    }

    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(m_runWindow.requests.size(), size_t(1));
    const RunWindowRequest& request = m_runWindow.requests.front();
    // Indexed by the data row's run number: 0 gives key 0 for a new run, and 2, for example, gives
    // m_second.
    const qint64 keys[] = {0, m_first, m_second, m_third};
    QCOMPARE(request.newRun, run == 0);
    QCOMPARE(request.runId, keys[run]);
    QCOMPARE(request.caption, caption);
    QCOMPARE(m_main->Tool(u"ID_Delete"_s)->isEnabled(), deleteTool);
}

// The new-run request was once left in the toolbar's tag, so the next
// double-click on a run asked for a new run again.
void TestGridInteraction::newRunDoesNotStickToTheNextDoubleClick()
{
    QVERIFY(m_ui->trigger(u"ID_NewRun"_s));
    clickRow(2);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(2, u"lRun_num"_s));
    // Checks the size before the entries are indexed below; the first request comes from the tool,
    // the second from the double-click.
    QCOMPARE(m_runWindow.requests.size(), size_t(2));
    QVERIFY(m_runWindow.requests[0].newRun);
    QVERIFY(!m_runWindow.requests[1].newRun);
    QCOMPARE(m_runWindow.requests[1].runId, m_third);
}

void TestGridInteraction::openPathWaitsForTheRunWindow()
{
    // A second main window on the same database, needed because init() has already given m_main a
    // link.
    frmMain bare;
    bare.SetRunWindowLink(nullptr); // as before the run window was there
    TestSupport::WindowDriver ui(&bare);
    QVERIFY(ui.show());
    bare.Form_Load_Stuff();
    // trigger() reports failure for a disabled tool, so its negated result is the check; the id is
    // passed on as the message to tell which tool failed.
    for (const char* id : {"ID_New", "ID_NewRun", "ID_Open"})
        QVERIFY2(!ui.trigger(QLatin1String(id)), id); // disabled
    QVERIFY(bare.Tool(u"ID_Delete"_s)->isEnabled());
    MsgScript boxes;
    // Mouse and keyboard don't pass through the disabled tools, so these two ways have to be tried
    // separately.
    QTest::mouseDClick(bare.ssdbgMain->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(bare.ssdbgMain, Qt::Key_Insert);
    QVERIFY(boxes.texts().isEmpty());
    // The delete tool stays: no window opened that could take the new run.
    QVERIFY(bare.Tool(u"ID_Delete"_s)->isEnabled());
    // An open attempt that leads nowhere must not leave a lock behind, or the grid would stay
    // blocked with no window to release it.
    QCOMPARE(bare.GridLockCount(), 0);
}

void TestGridInteraction::deleteByKey()
{
    clickRow(1);
    MsgScript boxes;
    // Queued before the key press, because the question is asked and answered inside keyClick.
    boxes.answer(MsgResult::Yes);
    QTest::keyClick(m_grid, Qt::Key_Delete);

    QCOMPARE(boxes.texts(), QStringList{u"Delete The Run Record For (05/01/2024)"_s});
    const MsgRequest& asked = boxes.shown().front();
    QCOMPARE(asked.title, std::optional<QString>(u"Delete"_s));
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.defaultButton, 1); // No
    QCOMPARE(asked.icon, MsgIcon::Question);

    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblRuns WHERE lRun_id = ?"_s, {m_second}), 0);
    QCOMPARE(runCount(), 2);
    // The middle run is gone and the other two keep their order, so the third run has moved from
    // row 2 to row 1.
    QCOMPARE(gridKeys(), (QStringList{QString::number(m_first), QString::number(m_third)}));
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"2 Record(s)"_s);
    // The run now in the deleted one's place, the last, is current, with its notes.
    QCOMPARE(m_grid->currentRow(), 1);
    QCOMPARE(m_grid->selectedRowList(), QList<int>{1});
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Hot "_s);
    // Deleting must leave the grid usable again once it is done.
    QVERIFY(m_grid->isEnabled());
}

// Declining once left a hidden run window holding the grid lock.
void TestGridInteraction::declinedDeleteChangesNothing()
{
    clickRow(2);
    MsgScript boxes;
    boxes.answer(MsgResult::No);
    QVERIFY(m_ui->trigger(u"ID_Delete"_s));
    QCOMPARE(boxes.texts(), QStringList{u"Delete The Run Record For (06/02/2024)"_s});
    QCOMPARE(runCount(), 3);
    QCOMPARE(m_grid->rowCount(), 3);
    QCOMPARE(m_grid->currentRow(), 2);
    QVERIFY(m_grid->isEnabled());
    // A lock count above zero would mean that a declined delete took the lock without giving it
    // back.
    QCOMPARE(m_main->GridLockCount(), 0);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"3 Record(s)"_s);
}

void TestGridInteraction::deleteKeyFollowsTheDeleteTool()
{
    QTest::keyClick(m_grid, Qt::Key_Insert); // a new run: the delete tool goes off
    QVERIFY(!m_main->Tool(u"ID_Delete"_s)->isEnabled());
    MsgScript boxes;
    QTest::keyClick(m_grid, Qt::Key_Delete);
    // No answer has been queued yet, so a question raised here would show up as a text in the
    // script.
    QVERIFY(boxes.texts().isEmpty());

    // Selecting an existing run turns the tool on again, and with it the Delete key.
    clickRow(0);
    QVERIFY(m_main->Tool(u"ID_Delete"_s)->isEnabled());
    boxes.answer(MsgResult::Yes);
    QTest::keyClick(m_grid, Qt::Key_Delete);
    QCOMPARE(boxes.texts(), QStringList{u"Delete The Run Record For (05/01/2024)"_s});
    QCOMPARE(gridKeys(), (QStringList{QString::number(m_second), QString::number(m_third)}));
}

void TestGridInteraction::openRunWindowDeletesItsOwnRun()
{
    m_runWindow.open = true;
    MsgScript boxes;
    QVERIFY(m_ui->trigger(u"ID_Delete"_s));
    QCOMPARE(m_runWindow.deletes, 1);
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(runCount(), 3);
}

void TestGridInteraction::failedDeleteKeepsTheRun()
{
    // The trigger makes SQLite refuse each delete from the runs table with a text of the test's
    // choosing. Being temporary, it lives in the temp schema, which is why the table is named with
    // its main schema and the trigger is later dropped by its temp name.
    gDb.exec(u"CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON main.tblRuns "
             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"_s);
    clickRow(0);
    MsgScript boxes;
    boxes.answer(MsgResult::Yes);
    QVERIFY(m_ui->trigger(u"ID_Delete"_s));
    // The first box is the question answered with Yes, the second the error. The size is checked
    // before the second text is read.
    QCOMPARE(boxes.shown().size(), size_t(2));
    QVERIFY(boxes.texts()[1].startsWith(u"Error # "_s));
    QVERIFY(boxes.texts()[1].contains(u"database is locked"_s));
    QCOMPARE(runCount(), 3);
    QCOMPARE(m_grid->rowCount(), 3);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"3 Record(s)"_s);

    // A run deleted elsewhere is said to be missing, and nothing else happens.
    gDb.exec(u"DROP TRIGGER temp.refuse_delete"_s);
    // Deletes behind the window's back: the grid is not reloaded, so row 0 still shows the missing
    // run and remains current for the next delete.
    gDb.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {m_first});
    QVERIFY(m_ui->trigger(u"ID_Delete"_s));
    QCOMPARE(boxes.texts().last(), u"Record id %1 NOT Found"_s.arg(m_first));
    // The grid still lists three rows although the table now holds two, since a missing run does
    // not cause a reload.
    QCOMPARE(m_grid->rowCount(), 3);
}

// After a sort the kept run was selected but scrolled out of sight, since
// the current cell lies in a column that does not scroll.
void TestGridInteraction::headerSortKeepsTheRunInSight()
{
    // Forty more runs: the earliest run has the highest run number.
    for (int i = 0; i < 40; ++i)
        m_db->addRun(7, 1,
                     {{u"lRun_num"_s, 100 - i},
                      {u"dtRun_dt"_s, u"2024-04-%1"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))},
                      {u"dtRun_tm"_s, u"08:%1:00"_s.arg(i, 2, 10, QChar(u'0'))}});
    // Small enough that 43 rows can't all be in sight; otherwise the last check would pass without
    // any scrolling.
    m_main->resize(900, 500);
    // The forty runs went straight into the database, so the grid has to be reloaded to list them.
    QVERIFY(m_ui->trigger(u"ID_Runs"_s));
    m_grid->setFocus();
    QCOMPARE(m_grid->rowCount(), 43);
    // Remembers the key of the first row. The run with i = 0 has number 100 and the earliest time,
    // April 1 at 08:00, ahead of i = 28 on the same day at 08:28 and of the fixture's runs in May
    // and June.
    const QString kept = m_grid->cellText(0, 0);
    QCOMPARE(m_grid->cellText(0, m_grid->columnIndex(u"lRun_num"_s)), u"100"_s);
    // The case depends on fixed columns: without them the current cell would scroll along with its
    // row.
    QVERIFY(m_grid->splitColumns() > 0);

    QHeaderView* header = m_grid->horizontalHeader();
    const int column = m_grid->columnIndex(u"lRun_num"_s);
    // A header receives its mouse events on its own viewport. The point lies 5 pixels inside the
    // section's left edge, at half its height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    // Ascending by number, 1 to 3 come first, then 61 to 100, so the run numbered 100 moves from
    // row 0 to row 42, the last of 43.
    QCOMPARE(m_grid->cellText(42, 0), kept);
    QCOMPARE(m_grid->currentRow(), 42);
    QCOMPARE(m_grid->selectedRowList(), QList<int>{42});
    // Measures the run number cell, not the current cell, because only a scrolling column shows
    // whether the row is really in view.
    const QRect shown = m_grid->visualRect(m_grid->model()->index(42, column));
    QVERIFY2(m_grid->viewport()->rect().contains(shown), "the kept run is out of sight");
}

// A header click on an empty grid once read a row that does not exist.
void TestGridInteraction::headerClickOnAnEmptyGrid()
{
    chooseCar(u"Altered"_s);
    QCOMPARE(m_grid->rowCount(), 0);
    // The columns must survive an empty result, or there would be no header section to click.
    QVERIFY(m_grid->columnCount() > 3);
    MsgScript boxes;
    QHeaderView* header = m_grid->horizontalHeader();
    const int column = m_grid->columnIndex(u"lRun_num"_s);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(m_grid->rowCount(), 0);
    // -1 means no current row; the sort must not make one up.
    QCOMPARE(m_grid->currentRow(), -1);
}

void TestGridInteraction::printFromTheToolbar_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<bool>("filter");
    // The expected document name; an empty one marks a car without runs, where no print job may
    // start.
    QTest::addColumn<QString>("title");
    QTest::newRow("all events and tracks")
        << u"Dragster"_s << false << u"Dragster Runs for <All Events> at <All Tracks>"_s;
    // Under a filter the title names the filter in place of the chosen event and track.
    QTest::newRow("under a filter") << u"Dragster"_s << true << u"Dragster Runs (Filter Active)"_s;
    QTest::newRow("no runs: nothing to print") << u"Altered"_s << false << QString();
}

void TestGridInteraction::printFromTheToolbar()
{
    QFETCH(QString, car);
    QFETCH(bool, filter);
    QFETCH(QString, title);
    chooseCar(car);
    if (filter) {
        m_main->SetRunFilterActive(true);
        QVERIFY(m_ui->trigger(u"ID_Runs"_s));
    }
    QTemporaryDir dir;
    // The directory is temporary and new for each data row, so a file at this path can only come
    // from this print.
    const QString path = dir.filePath(u"runs.pdf"_s);
    MsgScript boxes;
    // Has to exist before the print tool is triggered; it collects the print requests and directs
    // the output to the path read back below.
    PrintScript printer(path);
    QVERIFY(m_ui->trigger(u"ID_Print"_s));
    QVERIFY(boxes.texts().isEmpty());
    // Without runs both ends are checked: no request was made and no file was left.
    if (title.isEmpty()) {
        QVERIFY(printer.requests().empty());
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(printer.requests().size(), size_t(1));
    QCOMPARE(printer.requests().front().documentName, title);
    QCOMPARE(printer.requests().front().orientation, QPageLayout::Landscape);

    // The view is wider than the paper: its pages lie side by side, each
    // with the header, the fixed date and time, and the footer.
    const QStringList pages = TestSupport::PdfPageTexts(path);
    QVERIFY(!pages.isEmpty());
    // The time of printing can't be known beforehand, so only its form is checked. The $ makes the
    // footer the last text on the page.
    const QRegularExpression footer(u"Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M$"_s);
    for (int i = 0; i < pages.size(); ++i) {
        // Collapses line breaks and runs of blanks into single blanks, so the comparison does not
        // depend on how the PDF text is split up.
        const QString page = pages[i].simplified();
        QVERIFY2(page.startsWith(u"Page %1 Tarmigo Drag Racing Logbook "_s.arg(i + 1) + title +
                                 u" Date Time "_s),
                 qPrintable(page));
        // Expected on every page and not just the first, since the fixed columns are repeated
        // beside each slice of the scrolling ones.
        QVERIFY(page.contains(u"05/01/2024 09:00:00 AM"_s));
        QVERIFY(footer.match(page).hasMatch());
    }
    // Run number and event are the first scrolling columns, so they are looked for on the first
    // page only. The stored 2024-05-01 and 09:00:00 appear there as 05/01/2024 and 09:00:00 AM.
    const QString first = pages.front().simplified();
    QVERIFY(first.contains(u"Date Time Run # Event"_s));
    QVERIFY(first.contains(u"05/01/2024 09:00:00 AM 1 Spring Nationals"_s));
    QVERIFY(first.contains(u"06/02/2024 10:00:00 AM 3 Summer Bracket"_s));
}

QTEST_MAIN(TestGridInteraction)
#include "tst_gridinteraction.moc"
