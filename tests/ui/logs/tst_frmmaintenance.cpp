/*
 * Drives the maintenance window through its toolbar, fields, grid and message boxes, and checks
 * both what the window shows and what tblMaintenance holds afterwards. Before a test or data row
 * runs, init() brings up the main window on the items of kItems; open() then fires the toolbar
 * command and keeps the window in m_win for win() and clickRow(). Tests act through the ui()
 * helpers and read the table back with Stored() and MaintenanceCount(), so a wrong display and a
 * wrong write fail separately. The answer to a question has to be queued with ui().answer() before
 * the action that raises the box. Rows a test adds to the seed go in before open() when the first
 * fill of the grid must list them, and after it when a later refill must pick them up.
 */
#include "data/MaintenanceRecord.h"
#include "data/Message.h"
#include "tests/support/LogWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/MaintenanceReminder.h"
#include "ui/common/Printing.h"
#include "ui/common/RecordServices.h"
#include "ui/logs/frmMaintenance.h"
#include "ui/main/frmMain.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The cars: "My Car" (1, the template's), "Altered" (2), "zephyr" (3).
// The items of every test, in the grid's order: 12 (Altered, 20 with 22,
// past due), 11 (My Car, 20 with 18, upcoming), 10 (My Car, 20 with 3),
// 13 (zephyr, completed 03/01/2026).
const QString kItems =
    u"DELETE FROM tblMaintenance;"
    "INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES (2, 'Altered', '22'), "
    "(3, 'zephyr', '3');"
    "INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, iScheduledRuns, "
    "iRunsMade, dtMaintenance_dt, sMaintenanceNotes_tx) VALUES "
    "(10, 1, 0, 20, 3, NULL, 'Valves'), (11, 1, 0, 20, 18, NULL, 'Clutch'), "
    "(12, 2, 0, 20, 22, NULL, 'Oil'), (13, 3, -1, 20, 5, '2026-03-01', 'Tyres')"_s;

// Reads column 0, the item's key, from top to bottom. Comparing the result with a list therefore
// checks the order and the number of rows as well as which items are listed.
QStringList GridKeys(const DataGrid* grid)
{
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->cellText(row, 0);
    return keys;
}

// A box without a title gives an empty string, so the list keeps one entry for each box and a
// comparison with a one-entry list also proves that nothing else was asked.
QStringList Titles(const MsgScript& boxes)
{
    QStringList titles;
    for (const MsgRequest& box : boxes.shown())
        titles << box.title.value_or(QString());
    return titles;
}

// The column name is put into the text because SQL placeholders bind values only, not names; the
// key is bound. The tests tell two empty results apart: an invalid variant means the item's row is
// gone, a null one means the column holds NULL.
QVariant Stored(const QString& column, qint64 id)
{
    return gDb.scalar(u"SELECT %1 FROM tblMaintenance WHERE lMaintenance_id = ?"_s.arg(column),
                      {id});
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot it is named after. Helpers stay outside the slots section, as they would otherwise be
// run as tests too.
class TestFrmMaintenance : public LogWindowTest {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init().
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheFirstRow();
    void anEmptyTableOpensOnANewItem();
    void toolbarBandsAndMenus();
    void gridRowsAndStyles();
    void columnsShowAtTheOpeningSize_data();
    void columnsShowAtTheOpeningSize();
    void validation_data();
    void validation();
    void newItemSavedWithItsCarByKey();
    void newWithChangesSavesFirst();
    void rowSelectionQuestion_data();
    void rowSelectionQuestion();
    void aQuestionIsAskedOnce_data();
    void aQuestionIsAskedOnce();
    void aRowWithoutKeyCannotBeChosen();
    void focusAfterASave_data();
    void focusAfterASave();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void deleteTool();
    void deleteShowsTheNextRow_data();
    void deleteShowsTheNextRow();
    void markCompletedKeepsShowingTheItem();
    void dateFilters_data();
    void dateFilters();
    void carAndStatusFilters();
    void showParametersAndAlert();
    void aCountedRunBringsTheAlert();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void storedNotesGoBackAsTheyCame();
    void longTextsShowTheirBeginning();
    void runCountsInTheirWholeNumberForm();
    void activationKeepsTheEdits();
    void closingQuestion_data();
    void closingQuestion();
    void printWritesAPdf();

private:
    // Hides the two-argument open() of the base class, which is why the definition has to call
    // that one by its qualified name.
    frmMaintenance* open();
    frmMaintenance* win() const { return m_win; }
    void activate(QWidget* window);
    // The row counts from 0 in the order the grid shows at that moment, so a filter, a save or a
    // sort changes which item a number means.
    void clickRow(int row) { GridRowClick(win()->ssdbgMaintenances, row); }

    // Becomes null by itself once the window is destroyed, which closingQuestion() needs in order
    // to ask about a window that may be gone. It doesn't own the window.
    QPointer<frmMaintenance> m_win;
};

// When this check fails, Qt Test skips the test function, so no test runs without its main window
// and items.
void TestFrmMaintenance::init()
{
    QVERIFY(mainShow(kItems));
}

void TestFrmMaintenance::cleanup()
{
    kitCleanup();
}

// The cast gives null when no window came up or when it is of another class. Callers check the
// result before they use win().
frmMaintenance* TestFrmMaintenance::open()
{
    m_win = qobject_cast<frmMaintenance*>(
        LogWindowTest::open(u"ID_Maintenance"_s, u"frmMaintenance"_s));
    return m_win;
}

// Activation is a request to the window system and takes effect later, so the helper waits until
// Qt reports the window as active. A failed wait returns from this helper only: the calling test
// is marked as failed but runs on.
void TestFrmMaintenance::activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

// The grid lists every item, open ones first, and the first row's item is
// shown; "ID_Maintenance" brings back the one window.
void TestFrmMaintenance::opensOnTheFirstRow()
{
    QVERIFY(open());
    QCOMPARE(win()->windowTitle(), u"Maintenance"_s);
    // Open items are ordered by the runs left, scheduled minus made: 20 - 22 = -2 for item 12, 20
    // - 18 = 2 for item 11, 20 - 3 = 17 for item 10. Item 13 is completed and comes last whatever
    // its counts.
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), (QStringList{u"12"_s, u"11"_s, u"10"_s, u"13"_s}));
    QCOMPARE(win()->ssdbgMaintenances->currentRow(), 0);
    QCOMPARE(win()->RecordKey(), 12);
    QCOMPARE(win()->cboCar->currentText(), u"Altered"_s);
    // The box shows the stored text with one blank after it: 'Oil' in the table is "Oil " here.
    // The blank must not count as an edit, and the Save tool below is still disabled.
    QCOMPARE(win()->rtbMaintenanceNotes_tx->toPlainText(), u"Oil "_s);
    QCOMPARE(win()->txtScheduledRuns->text(), u"20"_s);
    QCOMPARE(win()->txtRunsMade->text(), u"22"_s);
    QVERIFY(!win()->chkCompleted->isChecked());
    // The item has no date, so the mask's blanks show with their separators.
    QCOMPARE(win()->mebMaintenance_dt->displayText(), u"__/__/____"_s);
    QVERIFY(ui().tool(u"ID_Delete"_s)->isEnabled());
    QVERIFY(!ui().tool(u"ID_Save"_s)->isEnabled());
    // Opening puts the focus on the car, whereas a load after a save or a deletion puts it on the
    // grid (see focusAfterASave).
    QCOMPARE(QApplication::focusWidget(), win()->cboCar);
    QCOMPARE(win()->lblGridCaption->text(), u"Maintenance Detail for selected Car(s)"_s);
    QVERIFY(m_mainDrv->trigger(u"ID_Maintenance"_s));
    QCOMPARE(TestSupport::OpenWindow(u"frmMaintenance"_s), win());
    QVERIFY(ui().boxes().shown().empty());
}

// With no item to load the window starts in add mode: nothing can be deleted, the notes hold the
// placeholder, and the counts start at 1 scheduled and 0 made.
void TestFrmMaintenance::anEmptyTableOpensOnANewItem()
{
    // The items of init() have to go before open(), since the window decides between an item and a
    // new one as it opens.
    gDb.exec(u"DELETE FROM tblMaintenance"_s);
    QVERIFY(open());
    QVERIFY(win()->RecordAdd());
    QCOMPARE(win()->ssdbgMaintenances->rowCount(), 0);
    QVERIFY(!ui().tool(u"ID_Delete"_s)->isEnabled());
    QCOMPARE(win()->rtbMaintenanceNotes_tx->toPlainText(),
             u"<Type maintenance description here>"_s);
    QCOMPARE(win()->txtScheduledRuns->text(), u"1"_s);
    QCOMPARE(win()->txtRunsMade->text(), u"0"_s);
    // No car is preselected, so the racer has to choose one before the item passes the checks.
    QCOMPARE(win()->cboCar->currentIndex(), -1);
    QVERIFY(ui().boxes().shown().empty());
}

// Compares whole bands rather than single tools, so a tool that is missing, added, moved or put in
// another group fails the test.
void TestFrmMaintenance::toolbarBandsAndMenus()
{
    QVERIFY(open());
    // Turns a band into a list of texts: "-" for a separator, the wording for a label, and the
    // object name for the rest, or the action's text where there is no name. The object names are
    // the ones ui().trigger() and ui().choose() use elsewhere in these tests.
    const auto captions = [](const QToolBar* band) {
        QStringList texts;
        for (QAction* action : band->actions()) {
            if (action->isSeparator())
                texts << u"-"_s;
            else if (auto* label = qobject_cast<QLabel*>(band->widgetForAction(action)))
                texts << label->text();
            else
                texts << (action->objectName().isEmpty() ? action->text() : action->objectName());
        }
        return texts;
    };
    QCOMPARE(captions(win()->atbToolBar),
             (QStringList{u"ID_New"_s, u"ID_Delete"_s, u"ID_Save"_s, u"ID_SaveandClose"_s,
                          u"ID_SaveandNew"_s, u"-"_s, u"ID_Print"_s, u"-"_s, u"Show dates from"_s,
                          u"ID_efDateFrom"_s, u"to"_s, u"ID_efDateTo"_s}));
    QCOMPARE(captions(win()->atbFilter),
             (QStringList{u"Car:"_s, u"ID_efCar"_s, u"Status:"_s, u"ID_efStatus"_s}));
    QStringList menus;
    for (QAction* menu : win()->mnuBar->actions())
        menus << menu->objectName();
    QCOMPARE(menus, (QStringList{u"ID_mnuFile"_s, u"ID_mnuEdit"_s, u"ID_mnuHelp"_s}));
    QStringList cars;
    for (int i = 0; i < win()->efCar->count(); ++i)
        cars << win()->efCar->itemText(i);
    // The cars follow the all-cars entry in name order, not key order: their keys here are 2, 1
    // and 3.
    QCOMPARE(cars, (QStringList{u"<All Cars>"_s, u"Altered"_s, u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(win()->efStatus->itemText(2), u"<Critical Maintenance>"_s);
    QCOMPARE(win()->efStatus->toolTip(), u"Maintenance Status"_s);
}

// The remaining-runs texts and the two style sets, on the remaining cell of
// open items only, from the same classifier as the status filter.
void TestFrmMaintenance::gridRowsAndStyles()
{
    // Four cases beside the seed: item 14 has 20 - 20 = 0 runs left, item 15 has 1 - 0 = 1, and
    // item 16 has 5 - 3 = 2. Item 16 has as many left as item 11 but out of 5 instead of 20, which
    // shows that "upcoming" depends on the scheduled number too.
    gDb.runScript(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, "
                  "iScheduledRuns, iRunsMade) VALUES (14, 1, 0, 20, 20), (15, 1, 0, 1, 0),"
                  "(16, 1, 0, 5, 3)"_s);
    QVERIFY(open());
    const DataGrid* grid = win()->ssdbgMaintenances;
    struct Expected {
        QString key, remaining, completed, date, style;
    };
    // In the expected order the runs left are -2, 0, 1, 2, 2 and 17, then the completed item. Item
    // 13 would have 20 - 5 = 15 left, but a completed item shows a blank there, just as an open
    // one shows a blank for its date.
    const Expected rows[] = {{u"12"_s, u"(PAST DUE) -2"_s, u"N"_s, u" "_s, u"Pastdue"_s},
                             {u"14"_s, u"(due NOW) 0"_s, u"N"_s, u" "_s, u"Pastdue"_s},
                             {u"15"_s, u"1"_s, u"N"_s, u" "_s, u"Upcoming"_s},
                             {u"16"_s, u"2"_s, u"N"_s, u" "_s, QString()},
                             {u"11"_s, u"2"_s, u"N"_s, u" "_s, u"Upcoming"_s},
                             {u"10"_s, u"17"_s, u"N"_s, u" "_s, QString()},
                             {u"13"_s, u" "_s, u"Y"_s, u"03/01/2026"_s, QString()}};
    // Has to come before the loop: the loop runs over the grid's rows and indexes the array with
    // them, so a surplus row would read past its end.
    QCOMPARE(grid->rowCount(), int(std::size(rows)));
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Expected& e = rows[r];
        QCOMPARE(grid->cellText(r, 0), e.key);
        QCOMPARE(grid->cellText(r, 5), e.remaining);
        QCOMPARE(grid->cellText(r, 6), e.completed);
        QCOMPARE(grid->cellText(r, 7), e.date);
        const QModelIndex cell = model->index(r, 5);
        // Works the style out from what the cell reports: no font of its own means no style,
        // yellow text means past due, anything else upcoming. The checks below then confirm the
        // bold font and the background, red for past due and yellow for upcoming.
        const QString style =
            !model->data(cell, Qt::FontRole).isValid() ? QString()
            : model->data(cell, Qt::ForegroundRole).value<QColor>() == QColor(Qt::yellow)
                ? u"Pastdue"_s
                : u"Upcoming"_s;
        QCOMPARE(style, e.style);
        if (!e.style.isEmpty()) {
            QVERIFY(model->data(cell, Qt::FontRole).value<QFont>().bold());
            QCOMPARE(model->data(cell, Qt::BackgroundRole).value<QColor>(),
                     QColor(e.style == u"Pastdue" ? Qt::red : Qt::yellow));
        }
        // A font on one of these cells would mean that the style had spread from the remaining
        // cell over the row.
        for (int c : {1, 2, 3, 4, 6, 7})
            QVERIFY(!model->data(model->index(r, c), Qt::FontRole).isValid());
    }
    QCOMPARE(grid->cellText(0, 1), u"Altered"_s);
    QCOMPARE(grid->cellText(0, 2), u"Oil"_s);
    // The styles follow their rows through a header sort.
    win()->ssdbgMaintenances->sortRowsBy(0);
    // Sorted by key, the rows begin 10, 11, 12, so item 12 moves from row 0 to row 2 and the
    // unstyled item 10 takes its place. A style tied to the row number would stay behind on row 0.
    QCOMPARE(grid->cellText(2, 0), u"12"_s);
    QVERIFY(model->data(model->index(2, 5), Qt::FontRole).isValid());
    QVERIFY(!model->data(model->index(0, 5), Qt::FontRole).isValid());
}

// Points of 0 leave the application's font alone; another value replaces it before the window is
// built.
void TestFrmMaintenance::columnsShowAtTheOpeningSize_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("the font the tests start with") << 0;
    QTest::newRow("a desktop's 11 point font") << 11;
}

// On a 1024 x 768 screen the window opens with every column of the grid in
// view, wide enough for its caption and its texts (whose item a row is, the
// date, past-due counts in bold), in the font the program runs with.
void TestFrmMaintenance::columnsShowAtTheOpeningSize()
{
    QFETCH(int, points);
    const QFont font = QApplication::font();
    // Puts the font back on every way out, including the early return of a failed check. Without
    // it the tests that follow would run with the larger font.
    const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
    if (points != 0)
        QApplication::setFont(QFont(u"DejaVu Sans"_s, points));
    // Makes the texts wide before the grid is first filled: item 14 has 1000 - 1999 = -999 runs
    // left, shown as past due in bold, item 15 has a full date, and item 12's car gets a longer
    // name.
    gDb.runScript(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id, bCompleted, "
                  "iScheduledRuns, iRunsMade, dtMaintenance_dt) VALUES (14, 1, 0, 1000, 1999, "
                  "NULL), (15, 1, -1, 1000, 1000, '2026-12-28');"
                  "UPDATE tblCars SET sCar_nm = 'Altered Wagon' WHERE lCar_id = 2"_s);
    QVERIFY(open());
    // The frame geometry counts the title bar and borders as well, and these take up screen space
    // too.
    QVERIFY(win()->frameGeometry().width() <= 1024);
    QVERIFY(win()->frameGeometry().height() <= 768);
    DataGrid* grid = win()->ssdbgMaintenances;
    QCOMPARE(grid->cellText(0, 5), u"(PAST DUE) -999"_s);
    // At the opening, and after the grid is filled again (a save, a filter).
    for (const bool refilled : {false, true}) {
        // The status filter is used here for its side effect: choosing an entry fills the grid
        // again, and the columns must still fit after that.
        if (refilled)
            QVERIFY(ui().choose(u"ID_efStatus"_s, u"<All Maintenance>"_s));
        // A maximum of 0 means that the grid has nothing to scroll to sideways.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        int right = 0;
        // Starts at 1 because column 0 holds the key, which is not among the columns the racer has
        // to see.
        for (int c = 1; c < grid->columnCount(); ++c) {
            QVERIFY(!grid->isColumnHidden(c));
            const int width = grid->columnWidth(c);
            const QString caption = grid->column(c).caption;
            // The header's own size hint is what the caption needs. The check names the caption so
            // that a failure tells which column is too narrow.
            QVERIFY2(grid->horizontalHeader()->sectionSizeHint(c) <= width, qPrintable(caption));
            for (int r = 0; r < grid->rowCount(); ++r) {
                // As the grid's delegate measures the cell, in the cell's own font.
                const QModelIndex cell = grid->model()->index(r, c);
                QStyleOptionViewItem option;
                option.initFrom(grid->viewport());
                option.font = grid->font();
                option.fontMetrics = grid->fontMetrics();
                const int needed = grid->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                QVERIFY2(needed <= width, qPrintable(caption + u": "_s + grid->cellText(r, c)));
            }
            // Keeps the right edge farthest out, in viewport coordinates, for the comparison with
            // the viewport's width after the loop.
            right = std::max(right, grid->columnViewportPosition(c) + width);
        }
        QVERIFY(right <= grid->viewport()->width());
    }
}

// An empty message marks a row that must be saved; the other rows give the exact text of the box
// and the object name of the field that gets the focus.
void TestFrmMaintenance::validation_data()
{
    QTest::addColumn<bool>("clearCar");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("scheduled");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Both the car and the scheduled runs are bad here, yet only the car is reported, which fixes
    // the order of the checks: the car comes before the counts.
    QTest::newRow("no car, empty runs") << true << false << ""
                                        << ""
                                        << ""
                                        << "Please select a car"
                                        << "cboCar";
    QTest::newRow("completed without a date") << false << true << ""
                                              << "20"
                                              << "3"
                                              << "Invalid Maintenance Date, Use MM/DD/YYYY Format"
                                              << "mebMaintenance_dt";
    // The date is complete and in the right format, but February has no 30th day. It gets the same
    // message as an empty date.
    QTest::newRow("completed with no date") << false << true << "02/30/2026"
                                            << "20"
                                            << "3"
                                            << "Invalid Maintenance Date, Use MM/DD/YYYY Format"
                                            << "mebMaintenance_dt";
    QTest::newRow("scheduled empty") << false << false << ""
                                     << ""
                                     << "0"
                                     << "Scheduled number of runs is required (enter 1 or more)"
                                     << "txtScheduledRuns";
    QTest::newRow("scheduled 0") << false << false << ""
                                 << "0"
                                 << "0"
                                 << "Scheduled number of runs is required (enter 1 or more)"
                                 << "txtScheduledRuns";
    QTest::newRow("made negative") << false << false << ""
                                   << "20"
                                   << "-1"
                                   << "Runs made so far cannot be negative (enter 0 or more)"
                                   << "txtRunsMade";
    // A number too large for a count says so, names the largest and stays
    // in its box, on an open item and on a completed one.
    const QString scheduledTooLarge =
        u"Scheduled number of runs is too large (enter 2147483647 or less)"_s;
    const QString madeTooLarge =
        u"Number of runs made so far is too large (enter 2147483647 or less)"_s;
    QTest::newRow("scheduled far too large") << false << false << ""
                                             << "99999999999999999999"
                                             << "3" << scheduledTooLarge << "txtScheduledRuns";
    // 2147483647 is 2^31 - 1, the largest signed 32-bit number. This row is one above it and must
    // be refused; "largest scheduled passes" below tests the limit itself.
    QTest::newRow("scheduled one past 32 bits") << false << false << ""
                                                << "2147483648"
                                                << "3" << scheduledTooLarge << "txtScheduledRuns";
    // Completing an item lifts the minimum for the scheduled runs (see the last row) but not the
    // upper limit.
    QTest::newRow("scheduled too large, completed")
        << false << true << "05/02/2026"
        << "99999999999999999999"
        << "3" << scheduledTooLarge << "txtScheduledRuns";
    QTest::newRow("made beyond 32 bits") << false << false << ""
                                         << "20"
                                         << "99999999999" << madeTooLarge << "txtRunsMade";
    QTest::newRow("made too large, completed")
        << false << true << "05/02/2026"
        << "20"
        << "99999999999999999999" << madeTooLarge << "txtRunsMade";
    // Too small for 32 bits, but reported as negative rather than too large, so the sign decides
    // which message is given.
    QTest::newRow("made far below zero") << false << false << ""
                                         << "20"
                                         << "-99999999999"
                                         << "Runs made so far cannot be negative (enter 0 or more)"
                                         << "txtRunsMade";
    QTest::newRow("largest scheduled passes") << false << false << ""
                                              << "2147483647"
                                              << "3"
                                              << ""
                                              << "";
    // Empty is accepted for the runs made, while the scheduled runs must be filled in on an open
    // item.
    QTest::newRow("empty made passes") << false << false << ""
                                       << "20"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("completed with scheduled 0 passes") << false << true << "05/02/2026"
                                                       << "0"
                                                       << "0"
                                                       << ""
                                                       << "";
}

// The first failing field only, with its message and the focus on it;
// nothing is written.
void TestFrmMaintenance::validation()
{
    QFETCH(bool, clearCar);
    QFETCH(bool, completed);
    QFETCH(QString, date);
    QFETCH(QString, scheduled);
    QFETCH(QString, made);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(open());
    QVERIFY(ui().trigger(u"ID_New"_s));
    // A new item starts without a car, so for clearCar it is enough to choose none.
    if (!clearCar)
        QVERIFY(ui().choose(u"cboCar"_s, u"zephyr"_s));
    if (completed) {
        // The date is typed only for completed rows, and after the box has been ticked.
        QVERIFY(ui().click(u"chkCompleted"_s));
        QVERIFY(typeOver(u"mebMaintenance_dt"_s, date));
    }
    QVERIFY(typeOver(u"txtScheduledRuns"_s, scheduled));
    QVERIFY(typeOver(u"txtRunsMade"_s, made));
    // Taken just before the save: an accepted row must raise the count by exactly one and a
    // refused row must leave it as it was.
    const qint64 before = MaintenanceCount(gDb);
    QVERIFY(ui().trigger(u"ID_Save"_s));
    if (message.isEmpty()) {
        QVERIFY(ui().boxes().shown().empty());
        QCOMPARE(MaintenanceCount(gDb), before + 1);
        return;
    }
    QCOMPARE(ui().boxes().texts(), QStringList{message});
    QCOMPARE(ui().boxes().shown().front().title, std::optional(u"Data Entry Error"_s));
    QCOMPARE(ui().boxes().shown().front().icon, MsgIcon::Critical);
    // The focus can rest on a nameless inner widget of a compound field, such as the editor within
    // it. In that case the parent's name is the one to compare.
    QCOMPARE(QApplication::focusWidget()->objectName().isEmpty()
                 ? QApplication::focusWidget()->parentWidget()->objectName()
                 : QApplication::focusWidget()->objectName(),
             focus);
    QCOMPARE(MaintenanceCount(gDb), before);
    // The refused entries still count as unsaved, so the racer can correct them and save again.
    QVERIFY(win()->DataChanged());
    // The number must stand in the box as it was typed, neither cut to the limit nor emptied.
    if (message.contains(u"too large"_s))
        QCOMPARE(win()->findChild<QLineEdit*>(focus)->text(),
                 focus == u"txtScheduledRuns" ? scheduled : made);
}

// The filter's car becomes the new item's car, found by its key.
void TestFrmMaintenance::newItemSavedWithItsCarByKey()
{
    QVERIFY(open());
    // The filter is set before New because the new item takes its car from it at that moment.
    QVERIFY(ui().choose(u"ID_efCar"_s, u"zephyr"_s));
    QVERIFY(ui().trigger(u"ID_New"_s));
    QCOMPARE(win()->cboCar->currentText(), u"zephyr"_s);
    QVERIFY(ui().type(u"rtbMaintenanceNotes_tx"_s, u"Rear end oil"_s));
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"30"_s));
    QVERIFY(ui().trigger(u"ID_SaveandNew"_s));
    // After Save and New the window is already on another item and no longer gives the saved key,
    // so the test takes the highest key in the table.
    const QVariant id = gDb.scalar(u"SELECT MAX(lMaintenance_id) FROM tblMaintenance"_s);
    QCOMPARE(Stored(u"lCar_id"_s, id.toLongLong()).toLongLong(), 3);
    QCOMPARE(Stored(u"iScheduledRuns"_s, id.toLongLong()).toInt(), 30);
    QCOMPARE(Stored(u"sMaintenanceNotes_tx"_s, id.toLongLong()).toString(), u"Rear end oil"_s);
    // An open item saved without a date gets NULL, not an empty text.
    QVERIFY(Stored(u"dtMaintenance_dt"_s, id.toLongLong()).isNull());
    // Save and New: a new item, the saved one listed.
    QVERIFY(win()->RecordAdd());
    QVERIFY(GridKeys(win()->ssdbgMaintenances).contains(id.toString()));
    QVERIFY(ui().boxes().shown().empty());
}

// New with unsaved changes saves them first without asking; a failed check
// starts nothing and keeps the edits.
void TestFrmMaintenance::newWithChangesSavesFirst()
{
    QVERIFY(open());
    // Item 12 goes from 22 to 23 runs made, and New alone has to bring that into the table.
    QVERIFY(typeOver(u"txtRunsMade"_s, u"23"_s));
    QVERIFY(ui().trigger(u"ID_New"_s));
    QCOMPARE(Stored(u"iRunsMade"_s, 12).toInt(), 23);
    QVERIFY(win()->RecordAdd());
    QVERIFY(ui().boxes().shown().empty());

    // Second half: the item now in the window is itself unsaved, and its emptied scheduled runs
    // fail the check. The next New must therefore leave it in place, with its car still chosen.
    QVERIFY(ui().choose(u"cboCar"_s, u"Altered"_s));
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u""_s));
    const qint64 before = MaintenanceCount(gDb);
    QVERIFY(ui().trigger(u"ID_New"_s));
    QCOMPARE(ui().boxes().texts(),
             QStringList{u"Scheduled number of runs is required (enter 1 or more)"_s});
    QCOMPARE(MaintenanceCount(gDb), before);
    QVERIFY(win()->DataChanged());
    QCOMPARE(win()->cboCar->currentText(), u"Altered"_s);
}

// Item 12 is stored with 22 runs made and edited to 30, so 30 in the table means saved and 22
// means dropped or still pending. The row clicked belongs to item 11.
void TestFrmMaintenance::rowSelectionQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("Yes saves, then shows the row") << int(MsgResult::Yes) << qint64(11) << 30;
    QTest::newRow("No drops the edits") << int(MsgResult::No) << qint64(11) << 22;
    QTest::newRow("Cancel keeps the row") << int(MsgResult::Cancel) << qint64(12) << 22;
}

void TestFrmMaintenance::rowSelectionQuestion()
{
    QFETCH(int, answer);
    QFETCH(qint64, shown);
    QFETCH(int, stored);
    QVERIFY(open());
    QVERIFY(typeOver(u"txtRunsMade"_s, u"30"_s));
    // While the question is open the grid highlights the row of the edits.
    QList<int> highlighted;
    // The callback runs while the question is up and hands the queued answer on unchanged. The
    // selection has to be recorded here because it may have moved by the time clickRow() returns.
    ui().boxes().showWith([&](const MsgRequest&, MsgResult given) {
        highlighted = win()->ssdbgMaintenances->selectedRowList();
        return given;
    });
    ui().answer(MsgResult(answer));
    clickRow(1);
    QCOMPARE(Titles(ui().boxes()), QStringList{u"Different Maintenance Line Selected"_s});
    QCOMPARE(highlighted, QList<int>{0});
    QCOMPARE(win()->RecordKey(), shown);
    QCOMPARE(Stored(u"iRunsMade"_s, 12).toInt(), stored);
    // Reads the key at the current row instead of comparing row numbers, so the check holds
    // however a save has filled the grid.
    QCOMPARE(win()->ssdbgMaintenances->cellText(win()->ssdbgMaintenances->currentRow(), 0),
             QString::number(shown));
    // After Yes the edits are stored and after No they are gone; only Cancel leaves something
    // unsaved.
    QCOMPARE(win()->DataChanged(), answer == int(MsgResult::Cancel));
    if (answer != int(MsgResult::Cancel)) {
        // 18 is item 11's own count, so the typed 30 has not been carried over to it, and the mark
        // of an edited field is gone as well.
        QCOMPARE(win()->txtRunsMade->text(), u"18"_s);
        QVERIFY(!ForeColorMarked(win()->txtRunsMade));
    }
}

// A key of 0 stands for the new item, which has no key until it is saved.
void TestFrmMaintenance::aQuestionIsAskedOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("Yes saves the new item, then shows the row")
        << int(MsgResult::Yes) << true << qint64(11);
    QTest::newRow("No drops it and shows the row") << int(MsgResult::No) << false << qint64(11);
    QTest::newRow("Cancel keeps the new item") << int(MsgResult::Cancel) << false << qint64(0);
}

// A new item selects no row. On a desktop the focus comes back to the grid
// as each box closes; taking the focus chooses no row, whatever brings it
// (Shift+Tab, a box closing), and each row the racer picks asks once.
void TestFrmMaintenance::aQuestionIsAskedOnce()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(qint64, shown);
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgMaintenances;
    // Makes each closing box hand the focus to the grid. If taking the focus chose a row, the
    // question would come up again by itself.
    ui().showBoxesFocusBack(grid);
    QVERIFY(ui().trigger(u"ID_New"_s));
    QVERIFY(ui().choose(u"cboCar"_s, u"Altered"_s));
    QVERIFY(ui().type(u"rtbMaintenanceNotes_tx"_s, u"Rear end oil"_s));
    QVERIFY(ui().focus(u"cboCar"_s));
    // The car follows the grid in the tab order, so Shift+Tab from the car lands on the grid. The
    // checks below show that this asks nothing and keeps the new item.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    TestSupport::BoxesSettle();
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(ui().boxes().shown().empty());
    QVERIFY(win()->RecordAdd());

    const qint64 before = MaintenanceCount(gDb);
    ui().answer(MsgResult(answer));
    clickRow(1);
    TestSupport::BoxesSettle();
    // The whole list is compared, so a second question raised by the returning focus would fail
    // here.
    QCOMPARE(Titles(ui().boxes()), QStringList{u"Different Maintenance Line Selected"_s});
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(MaintenanceCount(gDb), before + (saved ? 1 : 0));
    // The answers Yes and No end here with item 11 loaded; the rest is for Cancel alone.
    if (shown != 0) {
        QCOMPARE(win()->RecordKey(), shown);
        QVERIFY(!win()->DataChanged());
        // value() gives an empty string for row -1, so a grid without a selection fails the
        // comparison instead of reading outside the list.
        QCOMPARE(GridKeys(grid).value(grid->currentRow()), QString::number(shown));
        return;
    }
    QVERIFY(win()->RecordAdd());
    QVERIFY(win()->DataChanged());
    QCOMPARE(win()->rtbMaintenanceNotes_tx->toPlainText(), u"Rear end oil"_s);
    // After Cancel the clicked row is not left selected, in keeping with a new item that belongs
    // to no row.
    QCOMPARE(grid->currentRow(), -1);
    // The next pick, by a key this time, asks once more.
    ui().answer(MsgResult::Cancel);
    QTest::keyClick(grid, Qt::Key_Down);
    TestSupport::BoxesSettle();
    // Two boxes in all: one for the click and one for the key.
    QCOMPARE(ui().boxes().shown().size(), std::size_t(2));
    QCOMPARE(win()->rtbMaintenanceNotes_tx->toPlainText(), u"Rear end oil"_s);
}

// A row whose key is empty (a restored file's stray row) gives the
// selection back; without edits another row loads at once.
void TestFrmMaintenance::aRowWithoutKeyCannotBeChosen()
{
    QVERIFY(open());
    // The four items take rows 0 to 3, so the added row is row 4, the one clicked next.
    win()->ssdbgMaintenances->addRowCells({QString(), u"stray"_s});
    clickRow(4);
    QCOMPARE(win()->RecordKey(), 12);
    // The selection is back on the row of the item shown. Were it left on the stray row, the grid
    // and the fields would point to different items.
    QCOMPARE(win()->ssdbgMaintenances->currentRow(), 0);
    clickRow(2);
    QCOMPARE(win()->RecordKey(), 10);
    QCOMPARE(win()->rtbMaintenanceNotes_tx->toPlainText(), u"Valves "_s);
    QVERIFY(ui().boxes().shown().empty());
}

// The rows name the ways to save, and saveBy() carries out the one named in "how".
void TestFrmMaintenance::focusAfterASave_data()
{
    SaveWaysData();
}

// Every save loads the item again, and a load gives the grid the focus: the
// racer's next key moves among the rows.
void TestFrmMaintenance::focusAfterASave()
{
    QFETCH(QString, how);
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgMaintenances;
    ui().showBoxes();
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"30"_s));
    QVERIFY(saveBy(how, u"ssdbgMaintenances"_s));
    QCOMPARE(Stored(u"iScheduledRuns"_s, 12).toInt(), 30);
    QCOMPARE(QApplication::focusWidget(), grid);
    // Item 12 now has 8 runs left, after item 11's 2.
    QCOMPARE(win()->RecordKey(), how == u"Yes" ? 11 : 12);
    TestSupport::KeyStroke(Qt::Key_Down);
    // One step down from item 11 is item 12, and one down from item 12 is item 10, so the key
    // moved within the refilled order.
    QCOMPARE(win()->RecordKey(), how == u"Yes" ? 12 : 10);
}

void TestFrmMaintenance::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << false << "cboCar";
    QTest::newRow("Shift+Tab: the filter above it") << true << "ID_efStatus";
}

// Tab and Shift+Tab go from the grid to the fields beside it in the tab
// order: the grid's row and the edits stay, and nothing is asked.
void TestFrmMaintenance::tabLeavesTheGrid()
{
    QFETCH(bool, back);
    QFETCH(QString, next);
    QVERIFY(open());
    // The edit is what gives the test its force: if Tab moved to another row on its way out, the
    // question about unsaved changes would appear.
    QVERIFY(typeOver(u"txtRunsMade"_s, u"30"_s));
    QVERIFY(ui().focus(u"ssdbgMaintenances"_s));
    TestSupport::KeyStroke(back ? Qt::Key_Backtab : Qt::Key_Tab,
                           back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(win()->RecordKey(), 12);
    QCOMPARE(win()->ssdbgMaintenances->selectedRowList(), QList<int>{0});
    QCOMPARE(win()->txtRunsMade->text(), u"30"_s);
}

// The only item left cannot be deleted.
void TestFrmMaintenance::deleteTool()
{
    // Leaves items 11 and 10, in that order and both of "My Car". Item 11 is the one open and
    // deleted first.
    gDb.exec(u"DELETE FROM tblMaintenance WHERE lMaintenance_id > 11"_s);
    QVERIFY(open());
    QVERIFY(ui().tool(u"ID_Delete"_s)->isEnabled());
    ui().answer(MsgResult::Yes);
    QVERIFY(ui().trigger(u"ID_Delete"_s));
    const MsgRequest& question = ui().boxes().shown().front();
    QCOMPARE(question.text, u"Delete The Maintenance Record For (My Car)"_s);
    QCOMPARE(question.title, std::optional(u"Delete"_s));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(MaintenanceCount(gDb), 1);
    QCOMPARE(win()->RecordKey(), 10);
    // Item 10 is now the last in the table, so the tool is switched off.
    QVERIFY(!ui().tool(u"ID_Delete"_s)->isEnabled());
    // No, the default answer, deletes nothing.
    gDb.exec(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id) VALUES (20, 1)"_s);
    // Item 20 was written behind the window's back. Choosing a filter entry, even the one already
    // set, fills the grid again and lists it.
    QVERIFY(ui().choose(u"ID_efCar"_s, u"<All Cars>"_s));
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), (QStringList{u"20"_s, u"10"_s}));
    clickRow(0);
    QVERIFY(ui().tool(u"ID_Delete"_s)->isEnabled());
    // No answer is queued this time, so the box ends with its default button.
    QVERIFY(ui().trigger(u"ID_Delete"_s));
    QCOMPARE(MaintenanceCount(gDb), 2);
}

// Unfiltered, the rows are 12, 11, 10, 13. Deleting row 1 (item 11) moves item 10 up into its
// place; deleting row 3 (item 13) leaves item 10 as the last. Under "Altered" item 12 is the only
// row, so nothing is left to show and the key is 0.
void TestFrmMaintenance::deleteShowsTheNextRow_data()
{
    QTest::addColumn<QString>("carFilter");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("next");
    QTest::newRow("a middle row: the row after it") << "<All Cars>" << 1 << qint64(10);
    QTest::newRow("the last row: the new last row") << "<All Cars>" << 3 << qint64(10);
    QTest::newRow("the only listed row: a new item") << "Altered" << 0 << qint64(0);
}

void TestFrmMaintenance::deleteShowsTheNextRow()
{
    QFETCH(QString, carFilter);
    QFETCH(int, row);
    QFETCH(qint64, next);
    QVERIFY(open());
    QVERIFY(ui().choose(u"ID_efCar"_s, carFilter));
    clickRow(row);
    // The key has to be read before the deletion, as the same row number means another item
    // afterwards.
    const QString deleted = win()->ssdbgMaintenances->cellText(row, 0);
    // Moves the focus off the grid, where the click had put it, so that finding it there later
    // proves that the load brought it back.
    QVERIFY(ui().focus(u"txtScheduledRuns"_s));
    ui().answer(MsgResult::Yes);
    QVERIFY(ui().trigger(u"ID_Delete"_s));
    // The next item is loaded, and a load gives the grid the focus.
    if (next != 0)
        QCOMPARE(QApplication::focusWidget(), win()->ssdbgMaintenances);
    // An invalid value, not just a null one, shows that the row itself is gone.
    QVERIFY(!Stored(u"lMaintenance_id"_s, deleted.toLongLong()).isValid());
    QVERIFY(!GridKeys(win()->ssdbgMaintenances).contains(deleted));
    QCOMPARE(win()->RecordKey(), next);
    QCOMPARE(win()->RecordAdd(), next == 0);
    QVERIFY(!win()->DataChanged());
    const int current = win()->ssdbgMaintenances->currentRow();
    // A new item selects no row, so the missing row is written as "0" to match the key expected in
    // that case.
    QCOMPARE(current >= 0 ? win()->ssdbgMaintenances->cellText(current, 0) : u"0"_s,
             QString::number(next));
    // The one box is the delete question; loading the next item must not ask about changes as
    // well.
    QCOMPARE(ui().boxes().shown().size(), std::size_t(1));
}

// Completing an item under "<Upcoming Maintenance>" takes it off the list;
// the window keeps showing it and selects no row, so a second click
// completes nothing else.
void TestFrmMaintenance::markCompletedKeepsShowingTheItem()
{
    QVERIFY(open());
    QVERIFY(ui().choose(u"ID_efStatus"_s, u"<Upcoming Maintenance>"_s));
    // This filter takes in past-due items too: item 12, with -2 runs left, is listed next to item
    // 11.
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), (QStringList{u"12"_s, u"11"_s}));
    QVERIFY(ui().click(u"btnMarkCompleted"_s));
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // True is stored as -1 in this column, as in the seed, so a test for 1 would fail.
    QCOMPARE(Stored(u"bCompleted"_s, 12).toInt(), -1);
    QCOMPARE(Stored(u"dtMaintenance_dt"_s, 12).toString(), today);
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), QStringList{u"11"_s});
    QCOMPARE(win()->RecordKey(), 12);
    QCOMPARE(win()->ssdbgMaintenances->currentRow(), -1);
    // Item 11 is now the top row. If the window had moved on to it, or selected it, this click
    // would complete it.
    QVERIFY(ui().click(u"btnMarkCompleted"_s));
    QCOMPARE(Stored(u"bCompleted"_s, 11).toInt(), 0);
    QVERIFY(ui().boxes().shown().empty());
    // The date the button filled in is already saved, so it must not carry the mark of an edited
    // field.
    QVERIFY(!ForeColorMarked(win()->mebMaintenance_dt));
}

// Item 13 is the only one with a date, 03/01/2026. A start in 2003 lets it through and drops the
// undated items, a start one day after it lists nothing, and text that is no date clears the
// filter, so everything is listed.
void TestFrmMaintenance::dateFilters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("two-digit year") << "1/2/03"
                                    << "01/02/2003" << QStringList{u"13"_s};
    QTest::newRow("after the only date") << "3/2/2026"
                                         << "03/02/2026" << QStringList{};
    QTest::newRow("junk is emptied")
        << "soon"
        << "" << QStringList{u"12"_s, u"30"_s, u"11"_s, u"10"_s, u"13"_s};
}

// Leaving a date filter rewrites it and fills the grid again.
void TestFrmMaintenance::dateFilters()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, listed);
    QVERIFY(open());
    // Written after the window has filled its grid, so item 30 can appear only if leaving the
    // filter reads the table again.
    gDb.exec(u"INSERT INTO tblMaintenance (lMaintenance_id, lCar_id) VALUES (30, 1)"_s);
    QVERIFY(ui().type(u"ID_efDateFrom"_s, typed));
    // Typing alone doesn't apply the filter; moving the focus to another field does.
    QVERIFY(ui().focus(u"rtbMaintenanceNotes_tx"_s));
    QCOMPARE(win()->efDateFrom->text(), shown);
    // The refill lists item 30, written meanwhile, unless the date leaves it out.
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), listed);
}

void TestFrmMaintenance::carAndStatusFilters()
{
    QVERIFY(open());
    QVERIFY(ui().choose(u"ID_efCar"_s, u"My Car"_s));
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), (QStringList{u"11"_s, u"10"_s}));
    QVERIFY(ui().choose(u"ID_efStatus"_s, u"<Critical Maintenance>"_s));
    // Both filters hold together: "My Car" has items with 2 and 17 runs left, and neither of them
    // is critical.
    QVERIFY(GridKeys(win()->ssdbgMaintenances).isEmpty());
    QVERIFY(ui().choose(u"ID_efCar"_s, u"<All Cars>"_s));
    // Critical is narrower than upcoming: item 12 is past due and listed, while item 11, with 2
    // runs left, is not.
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), QStringList{u"12"_s});
    // The item shown stays shown.
    QCOMPARE(win()->RecordKey(), 12);
}

// The run window's path: the car and status filters by value, the grid
// matching both; the alert only after ShowParameters.
void TestFrmMaintenance::showParametersAndAlert()
{
    QVERIFY(open());
    // Without a call of ShowParameters() first, the alert stays silent.
    win()->Alert();
    QVERIFY(ui().boxes().shown().empty());
    // The first value is the car's key and the second picks the status: 1 is the upcoming entry.
    win()->ShowParameters(1, 1);
    QCOMPARE(win()->efCar->currentText(), u"My Car"_s);
    QCOMPARE(win()->efStatus->currentText(), u"<Upcoming Maintenance>"_s);
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), QStringList{u"11"_s});
    // No car has the key 99, so the car filter falls back to all cars rather than listing nothing.
    // Status 3 is the entry for all maintenance.
    win()->ShowParameters(99, 3);
    QCOMPARE(win()->efCar->currentText(), u"<All Cars>"_s);
    QCOMPARE(win()->efStatus->currentText(), u"<All Maintenance>"_s);
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), (QStringList{u"12"_s, u"11"_s, u"10"_s, u"13"_s}));
    win()->Alert();
    QCOMPARE(ui().boxes().texts(),
             QStringList{u"NOTE: Upcoming or Critical Maintenance Items exist for this car"_s});
    QCOMPARE(ui().boxes().shown().front().buttons, MsgButtons::Ok);
    QVERIFY(!ui().boxes().shown().front().title);
}

// A run counted as the run window counts it brings the window, filtered on
// the car's upcoming items, with the note.
void TestFrmMaintenance::aCountedRunBringsTheAlert()
{
    // One run short of the seed's value, so the counted run takes item 11 from 17 to 18 and leaves
    // it 20 - 18 = 2 runs.
    gDb.exec(u"UPDATE tblMaintenance SET iRunsMade = 17 WHERE lMaintenance_id = 11"_s);
    MsgScript boxes;
    MaintenanceRunCount(gDb, 1);
    QVERIFY(MaintenanceUpcomingExists(gDb, 1));
    MaintenanceReminderShow(1);
    // The reminder opened the window, not open(), so m_win has to be set here before win() can be
    // used.
    m_win = qobject_cast<frmMaintenance*>(TestSupport::OpenWindow(u"frmMaintenance"_s));
    QVERIFY(m_win);
    QCOMPARE(boxes.texts(),
             QStringList{u"NOTE: Upcoming or Critical Maintenance Items exist for this car"_s});
    // Item 10 belongs to the same car but still has many runs left, so the upcoming filter keeps
    // it off the list.
    QCOMPARE(GridKeys(win()->ssdbgMaintenances), QStringList{u"11"_s});
    QCOMPARE(Stored(u"iRunsMade"_s, 11).toInt(), 18);
    // Item 12 belongs to another car, and a run of car 1 must not count for it.
    QCOMPARE(Stored(u"iRunsMade"_s, 12).toInt(), 22);
    // The main toolbar's command shows the same window.
    QVERIFY(m_mainDrv->trigger(u"ID_Maintenance"_s));
    QCOMPARE(TestSupport::OpenWindow(u"frmMaintenance"_s), win());
}

// An invalid variant stands for NULL in the table. Both the untouched placeholder and an emptied
// box are stored as NULL and show the placeholder again. Text that merely begins with "<" as the
// placeholder does must be kept.
void TestFrmMaintenance::notesRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    const QString placeholder = u"<Type maintenance description here>"_s;
    QTest::newRow("placeholder left") << placeholder << QVariant() << placeholder;
    QTest::newRow("emptied") << QString() << QVariant() << placeholder;
    QTest::newRow("typed beginning with <")
        << "<5 runs on the new rings" << QVariant(u"<5 runs on the new rings"_s)
        << "<5 runs on the new rings ";
    QTest::newRow("apostrophe") << "Driver's belt" << QVariant(u"Driver's belt"_s)
                                << "Driver's belt ";
}

void TestFrmMaintenance::notesRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QVERIFY(open());
    QVERIFY(ui().trigger(u"ID_New"_s));
    QVERIFY(ui().choose(u"cboCar"_s, u"Altered"_s));
    auto* notes = win()->rtbMaintenanceNotes_tx;
    notes->setFocus();
    notes->selectAll();
    // Everything is selected, so Delete empties the box and typing replaces its text. The
    // placeholder row does neither and saves the box untouched.
    if (typed.isEmpty())
        QTest::keyClick(notes, Qt::Key_Delete);
    else if (typed != notes->toPlainText())
        QTest::keyClicks(notes, typed);
    QVERIFY(ui().trigger(u"ID_Save"_s));
    const qint64 id = win()->RecordKey();
    QVERIFY(id != 0);
    const QVariant value = Stored(u"sMaintenanceNotes_tx"_s, id);
    // A NULL read as a string equals an empty string, so the NULL cases need isNull() to be told
    // apart from a stored empty text.
    if (stored.isValid())
        QCOMPARE(value.toString(), stored.toString());
    else
        QVERIFY(value.isNull());
    // The box shows the stored form again after the save: the text with its closing blank, or the
    // placeholder.
    QCOMPARE(notes->toPlainText(), shown);
}

// A note another program wrote in its own code page (Windows-1252) goes
// back to the file byte for byte when only another field was edited.
void TestFrmMaintenance::storedNotesGoBackAsTheyCame()
{
    // The byte E9 is the accented e in Windows-1252 but is not valid UTF-8 when a blank follows
    // it, so decoding the note and writing it back would change its bytes.
    const QByteArray note("Oil, caf\xE9 filter");
    TestSupport::TextBytesStore(gDb, u"tblMaintenance"_s, u"sMaintenanceNotes_tx"_s,
                                u"lMaintenance_id"_s, 12, note);
    QVERIFY(open());
    QCOMPARE(win()->RecordKey(), 12);
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"30"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(Stored(u"iScheduledRuns"_s, 12).toLongLong(), 30);
    // Compares raw bytes, since a comparison of decoded strings could hide a change in the
    // encoding.
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblMaintenance"_s, u"sMaintenanceNotes_tx"_s,
                                      u"lMaintenance_id"_s, 12),
             TestSupport::StoredTextBytes(note));
}

// A description and a car name of 1 MB: the grid and the lists show their
// beginning, the description box holds it whole, the filters stay in view
// and a save writes the description back whole.
void TestFrmMaintenance::longTextsShowTheirBeginning()
{
    // The phrase has 17 characters, so 65536 copies make 1114112 characters.
    const QString text = QString(u"launched at 4500 "_s).repeated(64 * 1024);
    // The short form is the first 1000 characters and an ellipsis, 1001 characters in all.
    const QString beginning = text.left(1000) + u'\u2026';
    gDb.exec(u"UPDATE tblMaintenance SET sMaintenanceNotes_tx = ? WHERE lMaintenance_id = 12"_s,
             {text});
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {text});
    QVERIFY(open());
    QCOMPARE(win()->RecordKey(), 12);
    const QAbstractItemModel* grid = win()->ssdbgMaintenances->model();
    QCOMPARE(grid->index(0, 1).data().toString(), beginning);
    QCOMPARE(grid->index(0, 2).data().toString(), beginning);
    // The model's display text is cut, but cellText() still returns the whole text, so code that
    // reads cells doesn't work on the short form.
    QCOMPARE(win()->ssdbgMaintenances->cellText(0, 2), text);
    QCOMPARE(win()->rtbMaintenanceNotes_tx->notes(), text + u' ');
    QCOMPARE(win()->cboCar->currentText(), beginning);
    // Index 0 is the all-cars entry and -1 means not found, so a position above 0 shows that the
    // car is listed under its shortened name.
    QVERIFY(win()->efCar->findText(beginning) > 0);
    // Every filter stays in view on the band.
    for (const QComboBox* filter : win()->atbFilter->findChildren<QComboBox*>())
        QVERIFY(win()->atbFilter->rect().contains(filter->geometry()));

    // Another field is edited, so the save writes a description nobody touched. It must be the
    // full text and not what the grid shows.
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"30"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(Stored(u"iScheduledRuns"_s, 12).toInt(), 30);
    QCOMPARE(Stored(u"sMaintenanceNotes_tx"_s, 12).toString(), text);
    // The car's name is cut in the list, so the save has to go by its key to keep car 2.
    QCOMPARE(Stored(u"lCar_id"_s, 12).toInt(), 2);
}

// Leaving a run count shows its whole-number form: a zero empties the box
// and counts as an edit.
void TestFrmMaintenance::runCountsInTheirWholeNumberForm()
{
    gDb.exec(u"UPDATE tblMaintenance SET iScheduledRuns = 1, iRunsMade = 0 "
             "WHERE lMaintenance_id = 12"_s);
    QVERIFY(open());
    // The zero shows as stored when the item is loaded; it goes only when the focus leaves the
    // box.
    QCOMPARE(win()->txtRunsMade->text(), u"0"_s);
    QVERIFY(ui().focus(u"txtRunsMade"_s));
    QTest::keyClick(win()->txtRunsMade, Qt::Key_Tab);
    QCOMPARE(win()->txtRunsMade->text(), QString());
    QVERIFY(win()->DataChanged());
    QVERIFY(ui().tool(u"ID_Save"_s)->isEnabled());
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"24.6"_s));
    QVERIFY(ui().focus(u"txtRunsMade"_s));
    // Rounded to the nearest whole number, not cut off: 24.6 becomes 25.
    QCOMPARE(win()->txtScheduledRuns->text(), u"25"_s);
    // Letters never reach a count.
    QTest::keyClicks(win()->txtRunsMade, u"7x"_s);
    QCOMPARE(win()->txtRunsMade->text(), u"7"_s);
}

// A visit to another window keeps the edits and the closing question; the
// focus comes back to the car.
void TestFrmMaintenance::activationKeepsTheEdits()
{
    QVERIFY(open());
    QVERIFY(typeOver(u"txtScheduledRuns"_s, u"40"_s));
    // Leaves for the main window and comes back. If the return loaded the item again, the typed 40
    // would be lost.
    activate(m_main.get());
    activate(win());
    QVERIFY(win()->DataChanged());
    QCOMPARE(QApplication::focusWidget(), win()->cboCar);
    // The mark on the edited field has to outlast the visit, like the edit itself.
    QVERIFY(ForeColorMarked(win()->txtScheduledRuns));
    ui().answer(MsgResult::Cancel);
    win()->close();
    QCOMPARE(Titles(ui().boxes()), QStringList{u"Form Unload"_s});
    // Cancel keeps the window open, which shows that the question still guards the edits after the
    // visit.
    QVERIFY(win()->isVisible());
}

// Item 12 is stored with 20 scheduled runs, so 20 afterwards means that nothing was written. The
// row with 0 fails the field check, which must stop both the save and the closing.
void TestFrmMaintenance::closingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("scheduled");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("stored");
    QTest::newRow("Yes saves") << int(MsgResult::Yes) << "40" << true << 40;
    QTest::newRow("Yes with a bad field stays") << int(MsgResult::Yes) << "0" << false << 20;
    QTest::newRow("No discards") << int(MsgResult::No) << "40" << true << 20;
    QTest::newRow("Cancel stays") << int(MsgResult::Cancel) << "40" << false << 20;
}

void TestFrmMaintenance::closingQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, scheduled);
    QFETCH(bool, closes);
    QFETCH(int, stored);
    QVERIFY(open());
    QVERIFY(typeOver(u"txtScheduledRuns"_s, scheduled));
    ui().answer(MsgResult(answer));
    QVERIFY(ui().trigger(u"ID_Close"_s));
    // Only the first title is compared, because the bad field adds a box of its own after the
    // closing question.
    QCOMPARE(Titles(ui().boxes()).front(), u"Form Unload"_s);
    // win() is tested first because the pointer is null once a closed window has been destroyed.
    QCOMPARE(win() && win()->isVisible(), !closes);
    QCOMPARE(Stored(u"iScheduledRuns"_s, 12).toInt(), stored);
}

void TestFrmMaintenance::printWritesAPdf()
{
    QVERIFY(open());
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"maintenance.pdf"_s);
    // Has to exist before the print command, so that the request is recorded and the output goes
    // to the file.
    PrintScript script(pdf);
    QVERIFY(ui().trigger(u"ID_Print"_s));
    QCOMPARE(script.requests().size(), std::size_t(1));
    // The four items of the seed fit on one page.
    QCOMPARE(TestSupport::PdfPageTexts(pdf).size(), 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestFrmMaintenance)
#include "tst_frmmaintenance.moc"
