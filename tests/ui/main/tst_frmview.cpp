/*
 * Drives the run view editor with simulated clicks and typing, and checks what it leaves in its
 * own lists, in the main window's grid and in the database. Before each test or data row, init
 * builds a database fixture, a main window and a driver; cleanup takes them down in reverse order.
 * Every test goes through editView, which queues a lambda, triggers the modal editor and lets the
 * lambda run inside the editor's event loop. Results are therefore checked in two places: inside
 * the lambda while the editor is up, and after editView returns, once the main window has taken
 * the outcome.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "data/Views.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::WindowDriver;

namespace {

// Texts come back in display order, which the tests rely on for column order. A missing list box
// gives an empty list, the same result as an empty box.
QStringList Items(WindowDriver& ui, const QString& list)
{
    QStringList texts;
    if (auto* box = ui.control<QListWidget>(list))
        for (int i = 0; i < box->count(); ++i)
            texts << box->item(i)->text();
    return texts;
}

// Clicks the entry of a list box, as the user does.
bool ClickItem(WindowDriver& ui, const QString& list, const QString& text)
{
    // The text must match a whole entry, so "1/4 ET" cannot pick a longer caption; if an entry
    // occurs twice, the first is clicked.
    auto* box = ui.control<QListWidget>(list);
    if (!box)
        return false;
    const auto found = box->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        qWarning("%s has no entry \"%s\"", qUtf8Printable(list), qUtf8Printable(text));
        return false;
    }
    // Scrolling comes first because the click goes to a position in the viewport: an entry
    // scrolled out of sight has its rectangle outside the visible area, and the click would miss
    // it.
    box->scrollToItem(found.first());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(found.first()).center());
    return true;
}

// Moves the columns to the shown list, in this order, as the user does.
bool Show(WindowDriver& ui, const QStringList& captions)
{
    // Stops at the first caption that cannot be moved; those before it stay moved. The order of
    // the captions matters, because each added column goes to the end of the shown list.
    for (const QString& caption : captions)
        if (!ClickItem(ui, u"lstSource"_s, caption) || !ui.click(u"sscmdAdd"_s))
            return false;
    return true;
}

bool Enabled(WindowDriver& ui, const QString& button)
{
    // A button that does not exist counts as disabled.
    auto* b = ui.control<QPushButton>(button);
    return b && b->isEnabled();
}

// Everything the user sees of the run grid and its status.
QStringList GridPicture(frmMain& main)
{
    // One line per column, then one per row, then the status message, so comparing two pictures
    // also compares column order and row count. The first arg call fills %1 to %3 together; each
    // later one fills the lowest number left.
    QStringList lines;
    const DataGrid& grid = *main.ssdbgMain;
    for (const GridColumn& c : grid.columns())
        lines << u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(c.name, c.caption, c.dataType)
                     .arg(static_cast<int>(c.type))
                     .arg(static_cast<int>(c.align))
                     .arg(c.widthTwips)
                     .arg(c.format)
                     .arg(c.shown);
    for (int row = 0; row < grid.rowCount(); ++row)
        lines << grid.rowText(row);
    lines << main.StatusPanel(u"Msg"_s)->text();
    return lines;
}

// Each stored column becomes "id:order", for example "190:10" for column 190 at order 10. The
// table name is put into the SQL text because a table name cannot be bound as a parameter.
QStringList LayoutRows(const QString& table)
{
    QStringList rows;
    for (const Record& r :
         gDb.query(u"SELECT lLVC_id, lOrder FROM %1 ORDER BY lOrder"_s.arg(table)))
        rows << u"%1:%2"_s.arg(r.key(u"lLVC_id"_s)).arg(r.key(u"lOrder"_s));
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name, and init and cleanup run around each of those rows.
class TestFrmView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void okLoadsTheGridAsTheViewWould_data();
    void okLoadsTheGridAsTheViewWould();
    void buttonRules_data();
    void buttonRules();
    void movesKeepEachColumnInOneList();
    void saveOverRecallAndDelete();
    void aLongViewNameShowsItsBeginning();
    void theDefaultViewIsTheUsersChoice_data();
    void theDefaultViewIsTheUsersChoice();
    void namesAreRefused_data();
    void namesAreRefused();
    void closingAsksAboutAnUnsavedLayout_data();
    void closingAsksAboutAnUnsavedLayout();
    void editFieldsWritesOnlyUsableValues();

private:
    using Drive = std::function<void(WindowDriver&)>;
    // Opens the view editor from its tool and drives it. The editor is
    // modal: the drive runs once it is up, and whatever it leaves open is
    // cancelled. False when the editor did not open.
    bool editView(const Drive& drive);
    QStringList gridCaptions() const;

    // The order of declaration matters: members are destroyed from the last to the first, so the
    // driver goes before the window it points to, and the window before the database fixture.
    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<WindowDriver> m_ui;
};

void TestFrmView::init()
{
    m_db = std::make_unique<RunFixture>();
    // The comparison gives 1 or 0, so the minus sign stores -1 for car 7 and 0 for all the others.
    // Car 7 is then the one default car.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7)"_s);
    struct Run {
        int event;
        const char16_t *date, *lane;
        double et;
    };
    // The times suit the 10.2 limit of the filter test: 10.1234567 and 9.87 pass, 10.5 does not.
    // The first has more digits than the three decimals of the column's format, so a lost format
    // would change the grid's text.
    const Run runs[] = {{1, u"2024-05-01", u"L", 10.1234567},
                        {2, u"2024-06-02", u"R", 9.87},
                        {3, u"2024-07-01", u"L", 10.5}};
    for (const Run& run : runs)
        m_db->addRun(7, run.event,
                     {{u"dtRun_dt"_s, QString::fromUtf16(run.date)},
                      {u"sLane_nm"_s, QString::fromUtf16(run.lane)},
                      {u"i14Mile_et"_s, run.et}});
    // Stored under 8 and not under 7, the default car, but with the same event and date as the
    // first run, so the runs in the database are not all the default car's.
    m_db->addRun(8, 1, {{u"dtRun_dt"_s, u"2024-05-01"_s}});
    m_main = std::make_unique<frmMain>();
    m_ui = std::make_unique<WindowDriver>(m_main.get());
    // A failed check returns from init at once, so nothing is loaded into a window that did not
    // show.
    QVERIFY(m_ui->show());
    m_main->Form_Load_Stuff();
}

// Runs after failed tests too. The driver holds a plain pointer to the main window and so goes
// first; the fixture goes last, so that it outlives the window built on it.
void TestFrmView::cleanup()
{
    m_ui.reset();
    TestSupport::CloseWindows();
    m_main.reset();
    m_db.reset();
}

// A failed check inside the drive returns from the drive only. Qt Test has then recorded the
// failure, but editView still closes the editor and returns true, so the caller carries on with
// its later checks.
bool TestFrmView::editView(const Drive& drive)
{
    bool opened = false;
    // Queued before the trigger, because opening the modal editor blocks there in an event loop of
    // its own. That loop is what fires the timer, so the drive runs while the trigger call is
    // still in progress.
    QTimer::singleShot(0, this, [&] {
        // A guarded pointer, since the drive may close the editor; should that destroy it, the
        // pointer turns null and the visibility check below is skipped.
        QPointer<QWidget> editor = QApplication::activeModalWidget();
        // No modal window, or one with another name, leaves opened false, and the caller's QVERIFY
        // reports it.
        if (!editor || editor->objectName() != u"frmView")
            return;
        opened = true;
        {
            // The inner block ends the driver's life before the editor is dismissed.
            WindowDriver ui(editor);
            drive(ui);
        }
        // Without this, an editor left open by the drive would keep its event loop running and the
        // trigger would not return.
        if (editor && editor->isVisible())
            static_cast<QDialog*>(editor.data())->done(QDialog::Rejected);
    });
    if (!m_ui->trigger(u"ID_ViewSetup"_s))
        return false;
    return opened;
}

// The key column is included: its caption "Key" comes first in the expected lists, though the
// editor does not offer it.
QStringList TestFrmView::gridCaptions() const
{
    QStringList captions;
    for (const GridColumn& c : m_main->ssdbgMain->columns())
        captions << c.caption;
    return captions;
}

// OK loads the grid as loading a view of the same columns does: types,
// formats, widths, the track, the filter's own columns and the count.
void TestFrmView::okLoadsTheGridAsTheViewWould_data()
{
    QTest::addColumn<bool>("filter");
    QTest::newRow("a track and all events") << false;
    QTest::newRow("a run filter") << true;
}

void TestFrmView::okLoadsTheGridAsTheViewWould()
{
    // The same three columns reach the grid by two routes: OK in the editor without saving, then a
    // view saved with those columns and chosen in the main list. The pictures taken after each
    // route must be equal.
    QFETCH(bool, filter);
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, u"Home Raceway"_s));
    if (filter) {
        RunFilter runFilter;
        runFilter.active = true;
        runFilter.description = u"1/4 ET < 10.2"_s;
        runFilter.conditions.push_back(
            TestSupport::NumberCondition(u"i14Mile_et"_s, FilterOp::Less, 10.2));
        m_main->SetRunFilter(runFilter);
        m_main->FilterApply();
    }
    // Two rows are expected with and without the filter, so there is a second row to make current.
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);
    m_main->ssdbgMain->setCurrentRow(1);
    // Column 0 identifies the run. The value is kept, not the row number, so that the check after
    // OK finds the same run current even if its row moved.
    const QVariant current = m_main->ssdbgMain->value(1, 0);

    QVERIFY(editView([](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        // Emptying the shown list first makes the result depend on the captions added next, not on
        // what the chosen view contains.
        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        QVERIFY(Show(ui, {u"1/4 ET"_s, u"Date"_s, u"Lane"_s}));
        // Set before the click, because the question comes up while the click on OK is still being
        // handled.
        ui.answer(MsgResult::No); // not kept as a view
        QVERIFY(ui.click(u"sscmdOk"_s));
        QVERIFY(!ui.window()->isVisible());
    }));
    const QStringList applied = GridPicture(*m_main);
    // Looked up by field name, because the filter can bring in columns of its own and a fixed
    // index would not hold for both data rows.
    const int et = m_main->ssdbgMain->columnIndex(u"i14Mile_et"_s);
    QCOMPARE(m_main->ssdbgMain->column(et).format, u"###,##0.000"_s);
    QCOMPARE(m_main->ssdbgMain->column(et).type, GridType::Number);
    QCOMPARE(m_main->ssdbgMain->value(m_main->ssdbgMain->currentRow(), 0), current);
    // The view list's choice stays: the next load brings its columns back.
    QCOMPARE(m_main->ToolList(u"ID_Views"_s)->currentText(), u"QUARTER MILE"_s);

    // The ids stand for 1/4 ET, Date and Lane, in the order in which the editor was given them;
    // another order would give a different picture.
    const SavedView same = ViewSave(gDb, 0, u"Same"_s, {190, 67, 72}, false);
    // Refills the main list, so that "Same" can be chosen in it.
    m_main->ViewsLoad();
    QVERIFY(m_ui->choose(u"ID_Views"_s, u"Same"_s));
    QCOMPARE(GridPicture(*m_main), applied);
    QCOMPARE(m_main->CurrentViewId(), same.id);
}

// Which buttons a click in a list leaves enabled, with n shown columns.
void TestFrmView::buttonRules_data()
{
    // "shown" is how many columns are moved to the shown list, and "clicked" is a zero-based index
    // into the list named by "list". The expected names must stand in the order Add, Remove, Move
    // Up, Move Down, Save, since the test collects them so and compares whole lists. Saving needs
    // at least one shown column, hence its absence from the "none shown" row.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("enabled");
    const QStringList none;
    QTest::newRow("single shown") << u"lstTarget"_s << 1 << 0
                                  << QStringList{u"sscmdRemove"_s, u"sscmdSaveView"_s};
    QTest::newRow("first of three")
        << u"lstTarget"_s << 3 << 0
        << QStringList{u"sscmdRemove"_s, u"sscmdMoveDown"_s, u"sscmdSaveView"_s};
    QTest::newRow("middle of three")
        << u"lstTarget"_s << 3 << 1
        << QStringList{u"sscmdRemove"_s, u"sscmdMoveUp"_s, u"sscmdMoveDown"_s, u"sscmdSaveView"_s};
    QTest::newRow("last of three")
        << u"lstTarget"_s << 3 << 2
        << QStringList{u"sscmdRemove"_s, u"sscmdMoveUp"_s, u"sscmdSaveView"_s};
    QTest::newRow("available, none shown")
        << u"lstSource"_s << 0 << 0 << QStringList{u"sscmdAdd"_s};
    QTest::newRow("available, two shown")
        << u"lstSource"_s << 2 << 0 << QStringList{u"sscmdAdd"_s, u"sscmdSaveView"_s};
}

void TestFrmView::buttonRules()
{
    QFETCH(QString, list);
    QFETCH(int, shown);
    QFETCH(int, clicked);
    QFETCH(QStringList, enabled);
    QVERIFY(editView([&](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        // Takes the first captions only: 2 gives Date and Lane, 0 gives an empty list and Show
        // does nothing.
        QVERIFY(Show(ui, QStringList{u"Date"_s, u"Lane"_s, u"Time"_s}.mid(0, shown)));
        // A click among the available fields leaves the move buttons alone.
        QVERIFY(ClickItem(ui, list, Items(ui, list).value(clicked)));
        // The move buttons count only when the click was in the shown list. The string view is
        // needed to compare the names by content; two plain literals would be compared by address.
        QStringList on;
        for (const char16_t* b :
             {u"sscmdAdd", u"sscmdRemove", u"sscmdMoveUp", u"sscmdMoveDown", u"sscmdSaveView"})
            if (Enabled(ui, QString::fromUtf16(b)) &&
                (list == u"lstTarget" || (b != std::u16string_view(u"sscmdMoveUp") &&
                                          b != std::u16string_view(u"sscmdMoveDown"))))
                on << QString::fromUtf16(b);
        QCOMPARE(on, enabled);
    }));
}

// The rule under test is that shown and available together always hold the same columns. The total
// is taken once as all and compared again after Remove All and after Add All.
void TestFrmView::movesKeepEachColumnInOneList()
{
    // A view on the catalogue itself offers every column but the key.
    gDb.exec(
        u"INSERT INTO tblViews (sView_desc, sTable_nm) VALUES ('All', 'tblListViewColumns')"_s);
    QVERIFY(editView([](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"All"_s));
        const QStringList shown = Items(ui, u"lstTarget"_s);
        QVERIFY(shown.contains(u"Date"_s));
        QVERIFY(!Items(ui, u"lstSource"_s).contains(u"Date"_s));
        QVERIFY(!Items(ui, u"lstSource"_s).contains(u"Run Id"_s));
        // The sum must equal the number of run columns in the catalogue without the key field, so
        // a column missing from both lists or present in both would show.
        const qsizetype all = shown.size() + Items(ui, u"lstSource"_s).size();
        QCOMPARE(all, gDb.scalar(u"SELECT count(*) FROM tblListViewColumns WHERE sView_id = "
                                 "'ID_Runs' AND sFieldName <> 'lRun_id'"_s)
                          .toLongLong());

        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        QVERIFY(Items(ui, u"lstTarget"_s).isEmpty());
        QStringList available = Items(ui, u"lstSource"_s);
        QCOMPARE(available.size(), all);
        // The available list must already be in alphabetical order, ignoring case; the sorted copy
        // is the reference.
        QStringList sorted = available;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(available, sorted);

        // Added at the end; removed back to its alphabetical place.
        QVERIFY(Show(ui, {u"Time"_s, u"Date"_s, u"Lane"_s}));
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"Time"_s, u"Date"_s, u"Lane"_s}));
        QVERIFY(ClickItem(ui, u"lstTarget"_s, u"Date"_s));
        QVERIFY(ui.click(u"sscmdRemove"_s));
        // The pattern drops exactly "Time" and "Lane", the two still shown. The $ in each branch
        // keeps longer captions that merely begin with either word. Filtering keeps the order, so
        // Date has to be back in its old place.
        QCOMPARE(Items(ui, u"lstSource"_s),
                 available.filter(QRegularExpression(u"^(?!Time$|Lane$)"_s)));
        QVERIFY(ClickItem(ui, u"lstTarget"_s, u"Lane"_s));
        QVERIFY(ui.click(u"sscmdMoveUp"_s));
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"Lane"_s, u"Time"_s}));
        // No new click comes between the two moves: the moved column stays selected, so Move Down
        // acts on Lane again and restores the order.
        QVERIFY(ui.click(u"sscmdMoveDown"_s));
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"Time"_s, u"Lane"_s}));

        // Add All brings no column twice.
        QVERIFY(ui.click(u"sscmdAddAll"_s));
        QCOMPARE(Items(ui, u"lstTarget"_s).size(), all);
        // Columns already shown keep their places at the front; the rest follow them.
        QCOMPARE(Items(ui, u"lstTarget"_s).mid(0, 2), (QStringList{u"Time"_s, u"Lane"_s}));
        QVERIFY(Items(ui, u"lstSource"_s).isEmpty());
        // removeDuplicates returns how many entries it took out, so 0 means that each caption
        // occurs once.
        QCOMPARE(Items(ui, u"lstTarget"_s).removeDuplicates(), 0);
    }));
}

// A racer's own view: saved under a name, shown by key, saved over, recalled
// as stored, deleted with its table.
void TestFrmView::saveOverRecallAndDelete()
{
    // Filled in by the first drive and used in the later checks; 0 stands for "not found".
    qint64 id = 0;
    QVERIFY(editView([&](WindowDriver& ui) {
        auto* custom = ui.control<QComboBox>(u"cboCustomViews"_s);
        QCOMPARE(custom->currentText(), frmView::kNewViewEntry);
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        QVERIFY(Show(ui, {u"1/4 ET"_s, u"Date"_s}));
        // Typed in lower case, but stored and shown as "Pr". The name is also the beginning of the
        // delivered view "Pro", which must be neither reported as a clash nor chosen in its place.
        QVERIFY(ui.type(u"cboCustomViews"_s, u"pr"_s));
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        QVERIFY(ui.boxes().texts().isEmpty());
        id = ViewIdByName(gDb, u"Pr"_s).value_or(0);
        QVERIFY(id != 0);
        // Closing right after the save asks nothing.
        QVERIFY(ui.click(u"sscmdOk"_s));
        QVERIFY(ui.boxes().texts().isEmpty());
    }));
    const QString table =
        gDb.scalar(u"SELECT sTable_nm FROM tblViews WHERE lView_id = ?"_s, {id}).toString();
    QCOMPARE(table, u"tblCustomView1"_s);
    // Orders go up in tens following the shown list: 1/4 ET (190) gets 10 and Date (67) gets 20.
    // Lane (72), added later, gets 30.
    QCOMPARE(LayoutRows(table), (QStringList{u"190:10"_s, u"67:20"_s}));
    // Chosen by its key, not by the first name it begins like ("PRO").
    QCOMPARE(m_main->CurrentViewId(), id);
    QCOMPARE(m_main->ToolList(u"ID_Views"_s)->currentText(), u"Pr"_s);
    QCOMPARE(gridCaptions(), (QStringList{u"Key"_s, u"1/4 ET"_s, u"Date"_s}));

    QVERIFY(editView([&](WindowDriver& ui) {
        QCOMPARE(ui.control<QComboBox>(u"cboCustomViews"_s)->currentText(), u"Pr"_s);
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"1/4 ET"_s, u"Date"_s}));
        // Over it, with Lane added.
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        // The choice in cboViews must leave the shown columns as they were, so that Lane is added
        // to the racer's layout.
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"1/4 ET"_s, u"Date"_s}));
        QVERIFY(Show(ui, {u"Lane"_s}));
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        QCOMPARE(LayoutRows(table), (QStringList{u"190:10"_s, u"67:20"_s, u"72:30"_s}));
        // Recall reads the stored view; the edits made since are not written.
        QVERIFY(ClickItem(ui, u"lstTarget"_s, u"Date"_s));
        // Date is removed but not saved. The recall must put it back in second place while the
        // stored rows stay the same.
        QVERIFY(ui.click(u"sscmdRemove"_s));
        QVERIFY(ui.click(u"sscmdRecallView"_s));
        QCOMPARE(LayoutRows(table), (QStringList{u"190:10"_s, u"67:20"_s, u"72:30"_s}));
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"1/4 ET"_s, u"Date"_s, u"Lane"_s}));

        ui.answer(MsgResult::Yes);
        QVERIFY(ui.click(u"sscmdDeleteView"_s));
        QCOMPARE(ui.boxes().texts(), QStringList{u"Delete The View 'Pr'"_s});
        auto* custom = ui.control<QComboBox>(u"cboCustomViews"_s);
        // With the racer's one view gone, only the entry for a new view is left.
        QCOMPARE(custom->count(), 1);
        QCOMPARE(custom->itemText(0), frmView::kNewViewEntry);
        QVERIFY(ui.control<QComboBox>(u"cboViews"_s)->findText(u"Pr"_s) < 0);
    }));
    QVERIFY(!gDb.tableName(table));
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblViews WHERE lView_id = ?"_s, {id}).toInt(), 0);
    // findText matches whole entries by default, so the delivered "PRO" is not taken for "Pr".
    QVERIFY(m_main->ToolList(u"ID_Views"_s)->findText(u"Pr"_s) < 0);
    // The grid keeps what it showed until it is next loaded.
    QCOMPARE(gridCaptions(), (QStringList{u"Key"_s, u"1/4 ET"_s, u"Date"_s, u"Lane"_s}));
}

// A view named with a megabyte: both lists show the beginning and keep the
// editor's width, so it opens at once; saved over, the view keeps its
// whole name.
void TestFrmView::aLongViewNameShowsItsBeginning()
{
    qint64 id = 0;
    int width = 0;
    QVERIFY(editView([&](WindowDriver& ui) {
        // Measured while the names are still short, as the reference for the second opening.
        width = ui.window()->width();
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        QVERIFY(Show(ui, {u"1/4 ET"_s, u"Date"_s}));
        QVERIFY(ui.type(u"cboCustomViews"_s, u"pr"_s));
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        id = ViewIdByName(gDb, u"Pr"_s).value_or(0);
    }));
    QVERIFY(id != 0);
    // 3 characters plus 4 times 256,000 make 1,024,003 characters. The lists are expected to show
    // the first 1,000 and an ellipsis, 1,001 in all.
    const QString name = u"Pro"_s + u" Pro"_s.repeated(250 * 1024);
    const QString beginning = name.left(1000) + u'\u2026';
    // Written straight to the table, since the test needs a stored long name and not one typed
    // into the editor.
    gDb.exec(u"UPDATE tblViews SET sView_desc = ? WHERE lView_id = ?"_s, {name, id});

    QVERIFY(editView([&](WindowDriver& ui) {
        QCOMPARE(ui.window()->width(), width);
        QCOMPARE(ui.control<QComboBox>(u"cboCustomViews"_s)->currentText(), beginning);
        QVERIFY(ui.control<QComboBox>(u"cboViews"_s)->findText(beginning) >= 0);
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        // The shortened text has to lead back to the right view: its two columns must appear, and
        // the save below must go to the same id.
        QVERIFY(ui.choose(u"cboCustomViews"_s, beginning));
        QCOMPARE(Items(ui, u"lstTarget"_s), (QStringList{u"1/4 ET"_s, u"Date"_s}));
        QVERIFY(Show(ui, {u"Lane"_s}));
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        QVERIFY(ui.boxes().texts().isEmpty());
    }));
    // The whole name is compared, so a save that wrote the shortened text back would fail here.
    QCOMPARE(gDb.scalar(u"SELECT sView_desc FROM tblViews WHERE lView_id = ?"_s, {id})
                 .toString()
                 .toUtf8(),
             name.toUtf8());
    QCOMPARE(LayoutRows(u"tblCustomView1"_s), (QStringList{u"190:10"_s, u"67:20"_s, u"72:30"_s}));
    QCOMPARE(m_main->CurrentViewId(), id);
}

void TestFrmView::theDefaultViewIsTheUsersChoice_data()
{
    QTest::addColumn<bool>("ticked"); // "Set As Default View"
    QTest::newRow("unticked") << false;
    QTest::newRow("ticked") << true;
}

// A view becomes the default by the user's choice in the main list or by the
// ticked box; the editor showing a view there is no such choice.
void TestFrmView::theDefaultViewIsTheUsersChoice()
{
    QFETCH(bool, ticked);
    // Returns every view marked as default, not just the first, so a second mark left behind would
    // show. Any value but 0 counts as set.
    const auto defaults = [] {
        QStringList names;
        for (const Record& view : gDb.query(u"SELECT sView_desc FROM tblViews "
                                            "WHERE bDefault_fl <> 0 ORDER BY lView_id"_s))
            names << view.text(u"sView_desc"_s);
        return names;
    };
    QComboBox* views = m_main->ToolList(u"ID_Views"_s);
    // The main list shows the delivered view in capitals, while the table holds "Pro"; the racer's
    // "Mine" appears as stored.
    QVERIFY(m_ui->choose(u"ID_Views"_s, u"PRO"_s));
    QCOMPARE(defaults(), QStringList{u"Pro"_s});

    // Ticked, the mark moves from "Pro" to "Mine"; unticked, it stays on "Pro", even though the
    // main window then shows "Mine".
    const QStringList afterSave = ticked ? QStringList{u"Mine"_s} : QStringList{u"Pro"_s};
    QVERIFY(editView([&](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        QVERIFY(ui.click(u"sscmdRemoveAll"_s));
        QVERIFY(Show(ui, {u"1/4 ET"_s, u"Date"_s}));
        QVERIFY(ui.type(u"cboCustomViews"_s, u"mine"_s));
        auto* box = ui.control<QCheckBox>(u"sschkDefaultView"_s);
        QVERIFY(box && !box->isChecked());
        if (ticked) {
            QVERIFY(ui.focus(u"sschkDefaultView"_s));
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(box->isChecked());
        }
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        // The main window shows the saved view either way.
        QCOMPARE(views->currentText(), u"Mine"_s);
        QCOMPARE(defaults(), afterSave);
        // Recalling shows the view again but must not move the default mark.
        QVERIFY(ui.click(u"sscmdRecallView"_s));
        QCOMPARE(defaults(), afterSave);
        ui.answer(MsgResult::Yes);
        QVERIFY(ui.click(u"sscmdDeleteView"_s));
    }));
    QVERIFY(views->findText(u"Mine"_s) < 0);
    // Deleting the default leaves none, and the list falls back to its first view.
    QCOMPARE(defaults(), ticked ? QStringList() : QStringList{u"Pro"_s});
    // Unticked, the main list returns from the deleted "Mine" to "PRO", which is still the
    // default.
    QCOMPARE(views->currentText(), ticked ? u"EIGHTH MILE"_s : u"PRO"_s);
}

void TestFrmView::namesAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An empty text means that nothing is typed, so the save is tried with the entry the editor
    // opens with.
    QTest::newRow("the placeholder") << QString()
                                     << u"Can't use default name, another View Name must be "
                                        "entered.\r\nType new name in box or choose an existing "
                                        "view to replace."_s;
    // Typed in lower case to show that a clash is found whatever the case; the message quotes the
    // stored name.
    QTest::newRow("a delivered view's name")
        << u"pro"_s
        << u"A view named 'Pro' already exists.\r\nType another name, or choose that view to "
           "save over it."_s;
}

void TestFrmView::namesAreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The dumps before and after must be equal, so a refused save may not leave even a partial
    // change in the database.
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(editView([&](WindowDriver& ui) {
        if (!typed.isEmpty())
            QVERIFY(ui.type(u"cboCustomViews"_s, typed));
        QVERIFY(ui.click(u"sscmdSaveView"_s));
        QCOMPARE(ui.boxes().texts(), QStringList{message});
        QCOMPARE(ui.boxes().shown().front().title, std::optional<QString>(u"Custom Views"_s));
    }));
    QCOMPARE(TestSupport::Dump(gDb), before);
}

// Yes keeps the editor open and No lets it close. In the Cancel row no question is expected; its
// answer is Yes so that an unexpected question would show in the window staying open as well.
void TestFrmView::closingAsksAboutAnUnsavedLayout_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("close box, Yes") << u"close"_s << int(MsgResult::Yes) << true << true;
    QTest::newRow("close box, No") << u"close"_s << int(MsgResult::No) << true << false;
    QTest::newRow("Cancel") << u"sscmdCancel"_s << int(MsgResult::Yes) << false << false;
}

void TestFrmView::closingAsksAboutAnUnsavedLayout()
{
    QFETCH(QString, closeBy);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, staysOpen);
    const QStringList captions = gridCaptions();
    QVERIFY(editView([&](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        // Removing Date makes the layout differ from the chosen view, which is the unsaved change
        // the question is about.
        QVERIFY(ClickItem(ui, u"lstTarget"_s, u"Date"_s));
        QVERIFY(ui.click(u"sscmdRemove"_s));
        ui.answer(static_cast<MsgResult>(answer));
        if (closeBy == u"close")
            ui.window()->close();
        else
            QVERIFY(ui.click(closeBy));
        QCOMPARE(ui.boxes().texts().size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(ui.boxes().shown().front().buttons, MsgButtons::YesNo);
        // When the editor stays open, editView dismisses it once the drive has ended.
        QCOMPARE(ui.window()->isVisible(), staysOpen);
    }));
    // Closing applies nothing.
    QCOMPARE(gridCaptions(), captions);
}

// The field catalogue editor from the view editor: a width or format the
// grid cannot use is refused when the line is left; a good change is written
// when the window closes and shows in the grid after OK.
void TestFrmView::editFieldsWritesOnlyUsableValues()
{
    QVERIFY(editView([&](WindowDriver& ui) {
        QVERIFY(ui.choose(u"cboViews"_s, u"Quarter Mile"_s));
        // Set as the last step of the inner lambda. A failed check in there returns from that
        // lambda only, so the flag tells the outer drive whether the edits ran to the end.
        bool edited = false;
        // The same arrangement as in editView, one level deeper: the field editor is modal too, so
        // its steps are queued before the click that opens it.
        QTimer::singleShot(0, this, [&] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(window && window->objectName() == u"frmEditFields");
            WindowDriver fields(window);
            auto* grid = fields.control<DataGrid>(u"ssdbgEditFields"_s);
            QCOMPARE(grid->rowCount(),
                     gDb.scalar(u"SELECT count(*) FROM tblListViewColumns"_s).toInt());
            // Rows are found by their key as text, 190 for 1/4 ET and 67 for Date, so the test
            // does not depend on the grid's order. A key that is not found becomes -1 and stops
            // the test below.
            const int et = grid->findRow(QVariant(u"190"_s)).value_or(-1);
            const int date = grid->findRow(QVariant(u"67"_s)).value_or(-1);
            QVERIFY(et >= 0 && date >= 0);
            const int widthColumn = grid->columnIndex(u"lColumnWidth"_s);
            const QString width = grid->cellText(et, widthColumn);
            QVERIFY(!width.isEmpty());
            // Two unusable values go into the same line, a width of 0 and a date format on a
            // number column. They are judged together, so one message must name both.
            QVERIFY(fields.typeInCell(u"ssdbgEditFields"_s, et, u"lColumnWidth"_s, u"0"_s));
            QVERIFY(
                fields.typeInCell(u"ssdbgEditFields"_s, et, u"sDisplayFormat"_s, u"mm/dd/yy"_s));
            // Clicking in another row leaves the edited line, and that sets off the check.
            QVERIFY(fields.clickCell(u"ssdbgEditFields"_s, date, u"sColumnHeader"_s));
            QCOMPARE(fields.boxes().texts().size(), 1);
            QVERIFY(fields.boxes().texts().front().contains(u"width"_s));
            QVERIFY(fields.boxes().texts().front().contains(u"mm/dd/yy"_s));
            // The refused width must be gone from the cell, and the table must still hold the old
            // one.
            QCOMPARE(grid->cellText(et, widthColumn), width);
            QCOMPARE(
                gDb.scalar(u"SELECT lColumnWidth FROM tblListViewColumns WHERE lLVC_id = 190"_s)
                    .toString(),
                width);
            QVERIFY(fields.chooseInCell(u"ssdbgEditFields"_s, et, u"sAlignment"_s, u"C"_s));
            QVERIFY(
                fields.typeInCell(u"ssdbgEditFields"_s, et, u"sColumnHeader"_s, u"Quarter ET"_s));
            QVERIFY(fields.click(u"sscmdOk"_s));
            edited = true;
        });
        // Returns only after the field editor has closed, so the flag and the table can be read
        // right after it.
        QVERIFY(ui.click(u"SSCommand1"_s));
        QVERIFY(edited);
        const auto row = gDb.first(
            u"SELECT sColumnHeader, sAlignment FROM tblListViewColumns WHERE lLVC_id = 190"_s);
        QCOMPARE(row->text(u"sColumnHeader"_s), u"Quarter ET"_s);
        QCOMPARE(row->text(u"sAlignment"_s), u"C"_s);
        QVERIFY(ui.click(u"sscmdOk"_s));
    }));
    const int column = m_main->ssdbgMain->columnIndex(u"i14Mile_et"_s);
    // Above 0 means that the column was found and is not the key column at index 0.
    QVERIFY(column > 0);
    QCOMPARE(m_main->ssdbgMain->column(column).caption, u"Quarter ET"_s);
    // The catalogue's "C" arrives in the grid as centred.
    QCOMPARE(m_main->ssdbgMain->column(column).align, GridAlign::Centre);
}

// Supplies main with a QApplication. The .moc file is included because a class with Q_OBJECT
// defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestFrmView)
#include "tst_frmview.moc"
