/*
 * Drives the filter window of the main run grid the way a user does and checks what the filter
 * then does to the grid, the title bar, the tool button and the stored statement. Before each test
 * init() builds a fresh database with six runs, opens the main window on car 7 and confirms its
 * four runs are listed; cleanup() takes it all down again. A test usually calls openFilter(),
 * edits condition rows through act(), clicks Apply, and compares gridKeys() with the expected
 * entries of r. The helpers that read the filter grid depend on the pointer openFilter() stores,
 * so it has to run first.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// One thing the user does in a condition row: {caption, operator, value 1,
// value 2}. An empty field is left alone; a value 1 starting with ">" is
// chosen from the cell's list; a row with nothing else is only ticked.
using Actions = QList<QStringList>;

namespace {

const QString kGrid = u"ssdbgFilter"_s;

// Compared character by character with the message label, line ends included, so a change to the
// window's wording has to be made here too. The label shows this text whenever no operator list is
// open.
const QString kInstructions = u"Click in appropriate column to:\r\n- Choose an operator\r\n- "
                              "Change comparison value\r\n- Click include checkbox\r\nClick "
                              "Apply to activate filter.\r\n"_s;

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a data table. A slot ending in _data fills the table for the slot of the same name
// without that ending, so the two names must stay in step.
class TestFrmFilter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void seedsOneRowPerColumnFromTheCurrentRun();
    void editingRules();
    void applyFiltersTheGrid_data();
    void applyFiltersTheGrid();
    void unusableConditionIsRefused_data();
    void unusableConditionIsRefused();
    void noMatchingRunChangesNothing();
    void aLongNameIsChosenWhole();
    void filterFollowsCarEventAndTrack();
    void releasingTheToolShowsAllRuns();
    void applyWithNothingTicked_data();
    void applyWithNothingTicked();
    void closeLeavesTheFilterAsItWas();
    void failedApplyDropsTheFilter();

private:
    // Presses the filter tool; the driver of the window it opened.
    std::unique_ptr<TestSupport::WindowDriver> openFilter();
    // Gives -1 when no row has that caption; callers that pass the result on do not check for it,
    // so a caption must match the view set up in init().
    int rowOf(const QString& caption) const;
    QString cell(const QString& caption, const QString& column) const;
    // False means that some step of the action could not be carried out; the steps before it have
    // already taken effect.
    bool act(TestSupport::WindowDriver& filter, const QStringList& action);
    QStringList gridKeys() const;

    // Declared ahead of the window and its driver, so that even without cleanup() the members
    // would be destroyed in the order driver, window, database.
    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    // Not owned: the grid belongs to the filter window that openFilter() found last, and the
    // pointer must not be used once that window is gone.
    DataGrid* m_filterGrid = nullptr;
    // Keys of the runs: car 7's r1 to r4, car 8's r5 and r6.
    QStringList r;
};

void TestFrmFilter::init()
{
    SetProEdition(true);
    m_db = std::make_unique<RunFixture>();
    // The doubled quote is SQL escaping; the stored name is Bob's Bash. An apostrophe in the data
    // shows whether names reach the database intact when they are used as conditions.
    gDb.exec(u"UPDATE tblEvents SET sEvent_nm = 'Bob''s Bash' WHERE lEvent_id = 2"_s);
    // The comparison gives 1 or 0 and the minus turns it into the -1 or 0 used for flags, so car 7
    // becomes the one default car in a single statement. The view further down is made the default
    // the same way.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7)"_s);
    // Date, Time, Run #, Event, Result, Lane, Dial In, 1/4 ET, Full Run, Engine.
    m_db->addView(u"(67, 10, 'ID_Runs', 'Date', -1), (70, 20, 'ID_Runs', 'Time', -1), "
                  "(71, 30, 'ID_Runs', 'Run #', -1), (83, 40, 'ID_Runs', 'Event', -1), "
                  "(84, 50, 'ID_Runs', 'Result', -1), (72, 60, 'ID_Runs', 'Lane', -1), "
                  "(76, 70, 'ID_Runs', 'Dial In', -1), (190, 80, 'ID_Runs', '1/4 ET', -1), "
                  "(73, 90, 'ID_Runs', 'Full Run', -1), (100, 100, 'ID_Runs', 'Engine', -1)"_s);
    gDb.exec(u"UPDATE tblViews SET bDefault_fl = -(lView_id = 9)"_s);
    // The result is stored as lRunType_id and full as a -1 or 0 flag. Dates and times are kept as
    // ISO text, which sorts in time order.
    struct Run {
        int car, event, number;
        const char16_t *date, *time;
        double et;
        const char16_t* lane;
        int result, full;
    };
    // The runs are chosen so that each condition in the tests separates them. Car 7's rows are in
    // date and time order, so ascending indexes of r are also the order the grid shows. Car 8's
    // runs share dates, lanes and results with car 7's, so a filter that lost the car would bring
    // in extra keys.
    const Run runs[] = {
        {7, 1, 1, u"2024-05-01", u"09:00:00", 10.1234567, u"L", 2, -1}, // 1/4 ET shows 10.123
        {7, 1, 2, u"2024-05-01", u"14:30:00", 9.9, u"R", 3, 0},
        {7, 2, 3, u"2024-06-02", u"10:00:00", 10.5, u"L", 2, 0},
        {7, 3, 4, u"2024-07-01", u"08:15:00", 10.1235, u"R", 4, -1}, // shows 10.124
        {8, 1, 1, u"2024-05-01", u"11:00:00", 11.2, u"L", 2, 0},
        {8, 3, 2, u"2024-07-01", u"09:00:00", 11.0, u"R", 3, 0},
    };
    // The test object lives through all tests, so the keys of the test before must go, or r[0]
    // would name a run of a database that no longer exists.
    r.clear();
    for (const Run& run : runs)
        r << QString::number(m_db->addRun(run.car, run.event,
                                          {{u"lRun_num"_s, run.number},
                                           {u"dtRun_dt"_s, QString::fromUtf16(run.date)},
                                           {u"dtRun_tm"_s, QString::fromUtf16(run.time)},
                                           {u"i14Mile_et"_s, run.et},
                                           {u"iDialIn_val"_s, 10.1},
                                           {u"sLane_nm"_s, QString::fromUtf16(run.lane)},
                                           {u"lRunType_id"_s, run.result},
                                           {u"bFullRun_fl"_s, run.full},
                                           {u"sEngine_desc"_s, u"Big block"_s}}));
    m_main = std::make_unique<frmMain>();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
    // Loads the grid from the rows just written, so it has to come after the fixture is filled.
    // The two comparisons after it confirm that the view and the default car took effect; without
    // that, a later mismatch could be blamed on the filter.
    m_main->Form_Load_Stuff();
    QCOMPARE(m_main->ssdbgMain->column(1).caption, u"Date"_s);
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));
}

void TestFrmFilter::cleanup()
{
    {
        // Lives only for this block, so it is in place while the windows close and gone before the
        // objects behind them are destroyed.
        MsgScript quiet;
        TestSupport::CloseWindows();
    }
    m_filterGrid = nullptr;
    // The driver was given a bare pointer to the main window, so it goes first; the database goes
    // last, after the window that reads from it.
    m_ui.reset();
    m_main.reset();
    m_db.reset();
}

// Reports failure with a null pointer, because QVERIFY leaves a function with a plain return and
// cannot be used in one that returns a value. Callers must check the result. With a filter in
// force the same tool press releases the filter and opens no window, so this returns null then.
std::unique_ptr<TestSupport::WindowDriver> TestFrmFilter::openFilter()
{
    if (!m_ui->trigger(u"ID_Filter"_s))
        return nullptr;
    QWidget* window = TestSupport::OpenWindow(u"frmFilter"_s);
    if (!window)
        return nullptr;
    auto filter = std::make_unique<TestSupport::WindowDriver>(window);
    if (!filter->show())
        return nullptr;
    m_filterGrid = filter->control<DataGrid>(kGrid);
    return filter;
}

int TestFrmFilter::rowOf(const QString& caption) const
{
    return m_filterGrid->findRow(caption, m_filterGrid->columnIndex(u"Field"_s)).value_or(-1);
}

QString TestFrmFilter::cell(const QString& caption, const QString& column) const
{
    return m_filterGrid->cellText(rowOf(caption), m_filterGrid->columnIndex(column));
}

bool TestFrmFilter::act(TestSupport::WindowDriver& filter, const QStringList& action)
{
    // The caption is required. The other fields are read with value(), which gives an empty string
    // past the end of the list, so {"Lane", "=", "L"} leaves value 2 empty.
    const int row = rowOf(action[0]);
    if (row < 0)
        return false;
    const QString op = action.value(1), value1 = action.value(2), value2 = action.value(3);
    // The click toggles the box rather than setting it: on a row already ticked, a caption alone
    // would untick it. A single space is not empty, so {"1/4 ET", "", " "} goes on to be typed as
    // a value.
    if (op.isEmpty() && value1.isEmpty() && value2.isEmpty())
        return filter.clickCell(kGrid, row, u"IncludeNew"_s);
    // The operator comes first because choosing one rewrites value 2: "=" sets it to N/A, and
    // going back to Between copies value 1 into it. Chosen last, it could undo a value 2 already
    // typed.
    if (!op.isEmpty() && !filter.chooseInCell(kGrid, row, u"Operator"_s, op))
        return false;
    if (value1.startsWith(u'>')) {
        if (!filter.chooseInCell(kGrid, row, u"Value"_s, value1.mid(1)))
            return false;
    } else if (!value1.isEmpty() && !filter.typeInCell(kGrid, row, u"Value"_s, value1)) {
        return false;
    }
    // Value 2 can be typed only while the operator takes two values; with "=" this step returns
    // false.
    return value2.isEmpty() || filter.typeInCell(kGrid, row, u"Value2"_s, value2);
}

QStringList TestFrmFilter::gridKeys() const
{
    QStringList keys;
    // Reads column 0, which holds the run's key as text, in the order shown, so a comparison with
    // its result checks the sorting as well as the choice of runs.
    for (int row = 0; row < m_main->ssdbgMain->rowCount(); ++row)
        keys << m_main->ssdbgMain->cellText(row, 0);
    return keys;
}

// One row per column of the run grid, in its order, each starting from what
// the current run holds; a new current run is taken by Reset.
void TestFrmFilter::seedsOneRowPerColumnFromTheCurrentRun()
{
    auto filter = openFilter();
    QVERIFY(filter);
    QCOMPARE(filter->window()->windowTitle(), u"Filter Run Data"_s);
    QVERIFY(m_main->Tool(u"ID_Filter"_s)->isChecked());
    const DataGrid* runs = m_main->ssdbgMain;
    // One less than the run grid's columns, because column 0 there is the run key and gets no
    // condition row. Column c therefore belongs to filter row c - 1, as in the loop below.
    QCOMPARE(m_filterGrid->rowCount(), runs->columnCount() - 1);
    for (int c = 1; c < runs->columnCount(); ++c) {
        QCOMPARE(m_filterGrid->cellText(c - 1, 0), runs->column(c).name);
        QCOMPARE(m_filterGrid->cellText(c - 1, 1), runs->column(c).dataType);
        QCOMPARE(m_filterGrid->cellText(c - 1, 2), runs->column(c).caption);
        QVERIFY(!m_filterGrid->isChecked(c - 1, m_filterGrid->columnIndex(u"IncludeNew"_s)));
    }
    const QStringList columns{u"Operator"_s, u"Value"_s, u"Value2"_s};
    // Joins operator, value 1 and value 2 with a bar, so one comparison covers the whole row and a
    // failure prints all three.
    const auto seeded = [&](const QString& caption) {
        QStringList cells;
        for (const QString& column : columns)
            cells << cell(caption, column);
        return cells.join(u'|');
    };
    // The stored value, not the rounded 10.123 the grid shows.
    QCOMPARE(seeded(u"1/4 ET"_s), u"Between|10.1234567|10.1234567"_s);
    QCOMPARE(seeded(u"Date"_s), u"Between|05/01/2024|05/01/2024"_s);
    QCOMPARE(seeded(u"Time"_s), u"Between|09:00:00 AM|09:00:00 AM"_s);
    QCOMPARE(seeded(u"Lane"_s), u"Between|L|L"_s);
    QCOMPARE(seeded(u"Full Run"_s), u"Between|True|True"_s);
    // A look-up compares names: "=" only.
    QCOMPARE(seeded(u"Event"_s), u"=|Spring Nationals|N/A"_s);
    QCOMPARE(seeded(u"Result"_s), u"=|Win|N/A"_s);
    QCOMPARE(filter->control<QLabel>(u"lbMessage"_s)->text(), kInstructions);

    // Changes and ticks a row before the reset, so that the checks at the end show Reset putting
    // the value back to L and clearing the tick.
    QVERIFY(act(*filter, {u"Lane"_s, QString(), u"X"_s}));
    // The user picks another run in the main window, then resets.
    DataGrid* grid = m_main->ssdbgMain;
    // Row 2 is r[2], the run with 10.5, Bob's Bash and lane L that the checks below expect. The
    // click goes to the viewport because that is where an item view takes its mouse events and
    // what visualRect() is measured against.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 1)).center());
    // Confirms that the click moved the current row; otherwise a missed click would look like a
    // Reset that did nothing.
    QCOMPARE(grid->currentRow(), 2);
    QVERIFY(filter->click(u"sscmdReset"_s));
    QCOMPARE(seeded(u"1/4 ET"_s), u"Between|10.5|10.5"_s);
    QCOMPARE(seeded(u"Event"_s), u"=|Bob's Bash|N/A"_s);
    QCOMPARE(seeded(u"Lane"_s), u"Between|L|L"_s);
    QVERIFY(!m_filterGrid->isChecked(rowOf(u"Lane"_s), m_filterGrid->columnIndex(u"IncludeNew"_s)));
}

void TestFrmFilter::editingRules()
{
    auto filter = openFilter();
    QVERIFY(filter);
    const int include = m_filterGrid->columnIndex(u"IncludeNew"_s);
    const int et = rowOf(u"1/4 ET"_s);
    auto* message = filter->control<QLabel>(u"lbMessage"_s);

    // Typing a value ticks its row, also before the cell is left.
    QVERIFY(filter->typeInCell(kGrid, et, u"Value"_s, u"10.2"_s));
    QVERIFY(m_filterGrid->isChecked(et, include));
    // Typing value 1 leaves value 2 at its seeded 10.1234567, so the range at this point runs from
    // 10.2 down to a smaller number.
    QCOMPARE(cell(u"1/4 ET"_s, u"Value2"_s), u"10.1234567"_s);

    // One value: the second is not applicable and cannot be typed.
    QVERIFY(filter->chooseInCell(kGrid, et, u"Operator"_s, u"="_s));
    QCOMPARE(cell(u"1/4 ET"_s, u"Value2"_s), u"N/A"_s);
    QVERIFY(!filter->typeInCell(kGrid, et, u"Value2"_s, u"11"_s));
    QCOMPARE(message->text(), kInstructions); // the legend goes with the list
    // Between again takes value 1 as value 2.
    QVERIFY(filter->chooseInCell(kGrid, et, u"Operator"_s, u"Between"_s));
    QCOMPARE(cell(u"1/4 ET"_s, u"Value2"_s), u"10.2"_s);

    // The operators on offer, and the legend while their list is open.
    QVERIFY(filter->clickCell(kGrid, rowOf(u"Lane"_s), u"Operator"_s));
    // The editor belongs to the cell being edited, so it is fetched again after each click on
    // another cell. The cast gives null if the cell is edited by something other than a combo box.
    auto* list = qobject_cast<QComboBox*>(m_filterGrid->cellEditorWidget());
    QVERIFY(list);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    QCOMPARE(offered, (QStringList{u"Between"_s, u"="_s, u"<="_s, u">="_s, u"<"_s, u">"_s}));
    // An operator can only be picked from the list, while a look-up's value list, checked further
    // down, also accepts typed text.
    QVERIFY(!list->isEditable());
    list->showPopup();
    QCOMPARE(message->text(),
             u"Between Value 1 and Value 2\r\n=  Equal To\r\n>  Greater Than\r\n<  Less "
             "Than\r\n>= Greater Than or Equal To\r\n<= Less Than or Equal To\r\n"_s);
    list->hidePopup();
    QCOMPARE(message->text(), kInstructions);
    // Opening the list changes nothing.
    QVERIFY(!m_filterGrid->isChecked(rowOf(u"Lane"_s), include));

    // A look-up offers "=" alone, and its names.
    const int result = rowOf(u"Result"_s);
    QVERIFY(filter->clickCell(kGrid, result, u"Operator"_s));
    list = qobject_cast<QComboBox*>(m_filterGrid->cellEditorWidget());
    QVERIFY(list);
    // The only entry is "=", matching the operator a look-up row is seeded with.
    QCOMPARE(list->count(), 1);
    QVERIFY(filter->clickCell(kGrid, result, u"Value"_s));
    list = qobject_cast<QComboBox*>(m_filterGrid->cellEditorWidget());
    QVERIFY(list);
    // findText() gives -1 when the text is absent, so zero or more means the name is on offer.
    QVERIFY(list->findText(u"Red Light"_s) >= 0);
    QVERIFY(list->isEditable());
    QVERIFY(filter->chooseInCell(kGrid, result, u"Value"_s, u"Loss"_s));
    QVERIFY(m_filterGrid->isChecked(result, include));

    // The tick itself only ticks.
    QVERIFY(filter->clickCell(kGrid, result, u"IncludeNew"_s));
    QVERIFY(!m_filterGrid->isChecked(result, include));
    QCOMPARE(cell(u"Result"_s, u"Value"_s), u"Loss"_s);
}

// An event named with a megabyte: its value list shows the beginning, so
// it opens at once; chosen, the cell holds the whole name, which finds the
// event's runs.
void TestFrmFilter::aLongNameIsChosenWhole()
{
    // One "Spring" and 153,600 repeats of " Spring" make 6 + 7 * 153,600 = 1,075,206 characters.
    // The list entry is the first 1000 of them and an ellipsis, 1001 in all.
    const QString name = u"Spring"_s + u" Spring"_s.repeated(150 * 1024);
    const QString beginning = name.left(1000) + u'\u2026';
    gDb.exec(u"UPDATE tblEvents SET sEvent_nm = ? WHERE lEvent_id = 1"_s, {name});
    // The main window was loaded in init() under the old name, so it is loaded again before the
    // filter window takes its seeds from the current run.
    m_main->Form_Load_Stuff();
    auto filter = openFilter();
    QVERIFY(filter);
    const int event = rowOf(u"Event"_s);
    QCOMPARE(cell(u"Event"_s, u"Value"_s), name);
    QVERIFY(filter->clickCell(kGrid, event, u"Value"_s));
    auto* list = qobject_cast<QComboBox*>(m_filterGrid->cellEditorWidget());
    QVERIFY(list);
    QCOMPARE(list->currentText(), beginning);
    // Moves the cell away from the long name first, so that choosing it again is a real change and
    // has to turn the shortened entry back into the whole name.
    QVERIFY(filter->chooseInCell(kGrid, event, u"Value"_s, u"Fall Classic"_s));
    QVERIFY(filter->chooseInCell(kGrid, event, u"Value"_s, beginning));
    QCOMPARE(cell(u"Event"_s, u"Value"_s), name);
    QVERIFY(filter->click(u"sscmdApply"_s));
    QVERIFY(filter->boxes().texts().isEmpty());
    // Both are car 7's runs at event 1; car 8's run there, r[4], stays out.
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1]}));
    const QString tip = m_main->Tool(u"ID_Filter"_s)->toolTip();
    // The cut is made on the whole description: "Event = '" takes 9 of the 1000 characters,
    // leaving 991 for the name, and the closing quote is lost to the ellipsis.
    QCOMPARE(tip, (u"Event = '"_s + name + u"'"_s).left(1000) + u'\u2026');
}

void TestFrmFilter::applyFiltersTheGrid_data()
{
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<int>>("runs"); // r[i]

    // An action with only a caption ticks the seeded row as it stands. The range from 10.1234567
    // to itself must still contain r[0], which it would miss if the seed were the rounded 10.123.
    QTest::newRow("an unchanged number finds its run")
        << Actions{{u"1/4 ET"_s}} << u"1/4 ET Between 10.1234567 AND 10.1234567"_s << QList<int>{0};
    // Equality works at the precision shown: 10.1234567 shows as 10.123 and matches, while r[3]
    // with 10.1235 shows as 10.124 and does not.
    QTest::newRow("a number as the grid shows it")
        << Actions{{u"1/4 ET"_s, u"="_s, u"10.123"_s}} << u"1/4 ET = 10.123"_s << QList<int>{0};
    QTest::newRow("a name chosen from its list")
        << Actions{{u"Result"_s, QString(), u">Loss"_s}} << u"Result = 'Loss'"_s << QList<int>{1};
    QTest::newRow("a name with an apostrophe, typed")
        << Actions{{u"Event"_s, QString(), u"Bob's Bash"_s}} << u"Event = 'Bob's Bash'"_s
        << QList<int>{2};
    QTest::newRow("a date, month first")
        << Actions{{u"Date"_s, u"="_s, u"6/2/2024"_s}} << u"Date = 6/2/2024"_s << QList<int>{2};
    // Both ends belong to the range and a two-digit year is read as 20xx: 07/01/24 still takes in
    // r[3], run on 2024-07-01. The runs of 05/01 fall one day before the start. The description
    // keeps each date as it was typed.
    QTest::newRow("dates between")
        << Actions{{u"Date"_s, QString(), u"05/02/2024"_s, u"07/01/24"_s}}
        << u"Date Between 05/02/2024 AND 07/01/24"_s << QList<int>{2, 3};
    // r[2] ran at exactly 10:00:00 and is left out by "<"; 09:00 and 08:15 pass.
    QTest::newRow("a time of day")
        << Actions{{u"Time"_s, u"<"_s, u"10:00 AM"_s}} << u"Time < 10:00 AM"_s << QList<int>{0, 3};
    QTest::newRow("a yes/no word")
        << Actions{{u"Full Run"_s, u"="_s, u"yes"_s}} << u"Full Run = yes"_s << QList<int>{0, 3};
    // Conditions are joined by "and", and text matches without regard to case: "l" finds lane L in
    // r[0] and r[2], and 10.2 then removes r[0] with its 10.123.
    QTest::newRow("two conditions")
        << Actions{{u"Lane"_s, u"="_s, u"l"_s}, {u"1/4 ET"_s, u">"_s, u"10.2"_s}}
        << u"Lane = 'l', 1/4 ET > 10.2"_s << QList<int>{2};
}

void TestFrmFilter::applyFiltersTheGrid()
{
    QFETCH(Actions, actions);
    QFETCH(QString, description);
    QFETCH(QList<int>, runs);
    auto filter = openFilter();
    QVERIFY(filter);
    for (const QStringList& action : actions)
        QVERIFY2(act(*filter, action), qUtf8Printable(action.join(u'|')));
    QVERIFY(filter->click(u"sscmdApply"_s));

    // No message box may have appeared and the window must be gone: a successful Apply closes it
    // without a word.
    QVERIFY(filter->boxes().texts().isEmpty());
    QVERIFY(!TestSupport::OpenWindow(u"frmFilter"_s));
    QVERIFY(m_main->RunFilterActive());
    QCOMPARE(m_main->RunFilterString(), description);
    QAction* tool = m_main->Tool(u"ID_Filter"_s);
    QVERIFY(tool->isChecked());
    QCOMPARE(tool->toolTip(), description);
    QCOMPARE(m_main->pnlTitleBar->text(), u" Dragster Runs (Filter Active)"_s);
    QStringList keys;
    for (const int i : runs)
        keys << r[i];
    QCOMPARE(gridKeys(), keys);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"%1 Record(s)"_s.arg(keys.size()));
    // The run window reads the statement with its values.
    QVERIFY(m_main->RunFilterSQL().startsWith(u"SELECT * FROM tblRuns WHERE "_s));
    QStringList found;
    // The statement carries no order of its own, so one is added here. Date and time order is the
    // grid's order, which lets both results be compared with the same list. The values travel
    // apart from the text and must be passed along with it.
    gDb.forEach(m_main->RunFilterSQL() + u" ORDER BY dtRun_dt, dtRun_tm"_s,
                m_main->RunFilterParams(),
                [&found](const Record& run) { found << run.value(u"lRun_id"_s).toString(); });
    QCOMPARE(found, keys);
}

void TestFrmFilter::unusableConditionIsRefused_data()
{
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name its list lacks") << Actions{{u"Result"_s, QString(), u"Wn"_s}}
                                           << u"Result"_s << u"No Result is named \"Wn\"."_s;
    QTest::newRow("a word that is no yes or no")
        << Actions{{u"Full Run"_s, u"="_s, u"maybe"_s}} << u"Full Run"_s
        << u"\"maybe\" is not one of Yes, No, True, False, On, Off."_s;
    // The last character is the letter O, not a zero.
    QTest::newRow("a number that does not read") << Actions{{u"Dial In"_s, u"="_s, u"10.1O"_s}}
                                                 << u"Dial In"_s << u"\"10.1O\" is not a number."_s;
    QTest::newRow("a day-first date") << Actions{{u"Date"_s, u"="_s, u"13/05/2024"_s}} << u"Date"_s
                                      << u"\"13/05/2024\" is not a date (month/day/year)."_s;
    // The space replaces the seeded value 1 while value 2 keeps 10.1234567. It counts as empty
    // when the condition is checked, although act() does type it.
    QTest::newRow("half a range") << Actions{{u"1/4 ET"_s, QString(), u" "_s}} << u"1/4 ET"_s
                                  << u"Value 1 is empty."_s;
}

// Nothing is applied while a ticked row cannot be used: the row is marked,
// the user told why, and the filter and the grid stay as they were.
void TestFrmFilter::unusableConditionIsRefused()
{
    QFETCH(Actions, actions);
    QFETCH(QString, caption);
    QFETCH(QString, reason);
    auto filter = openFilter();
    QVERIFY(filter);
    // Shows that one bad row holds back the good ones too, and that only the bad row gets a mark.
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"L"_s})); // a good row beside it
    for (const QStringList& action : actions)
        QVERIFY(act(*filter, action));
    QVERIFY(filter->click(u"sscmdApply"_s));

    QCOMPARE(filter->boxes().texts(),
             QStringList{u"The filter cannot use these conditions:\r\n  "_s + caption + u": "_s +
                         reason +
                         u"\r\n\r\nCorrect the marked rows, or clear their Include box, and "
                         "click Apply again."_s});
    QCOMPARE(filter->boxes().shown().front().icon, MsgIcon::Exclamation);
    QVERIFY(TestSupport::OpenWindow(u"frmFilter"_s));
    QCOMPARE(m_filterGrid->rowMark(rowOf(caption)), reason);
    QVERIFY(m_filterGrid->rowMark(rowOf(u"Lane"_s)).isEmpty());
    // The refused row is also made the current one, so the user lands where the correction is
    // needed.
    QCOMPARE(m_filterGrid->currentRow(), rowOf(caption));
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(m_main->RunFilterString().isEmpty());
    QCOMPARE(m_main->pnlTitleBar->text(), u" Dragster Runs for <All Events> at <All Tracks>"_s);
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));

    // Once the row no longer takes part, the rest applies.
    QVERIFY(filter->clickCell(kGrid, rowOf(caption), u"IncludeNew"_s));
    QVERIFY(m_filterGrid->rowMark(rowOf(caption)).isEmpty());
    QVERIFY(filter->click(u"sscmdApply"_s));
    // The driver keeps every box shown so far, so a count of one means that the second Apply
    // raised no new message.
    QCOMPARE(filter->boxes().shown().size(), size_t(1));
    QCOMPARE(m_main->RunFilterString(), u"Lane = 'L'"_s);
    QCOMPARE(gridKeys(), (QStringList{r[0], r[2]}));
}

void TestFrmFilter::noMatchingRunChangesNothing()
{
    auto filter = openFilter();
    QVERIFY(filter);
    // No run has lane X, so the condition is usable but finds nothing, a case kept apart from a
    // refused condition: it brings a plain notice and the window stays open with its edits.
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"X"_s}));
    QVERIFY(filter->click(u"sscmdApply"_s));
    QCOMPARE(filter->boxes().texts(), QStringList{u"No records for selected filter"_s});
    const MsgRequest& box = filter->boxes().shown().front();
    QCOMPARE(box.buttons, MsgButtons::Ok);
    QVERIFY(!box.title); // the program's title
    QVERIFY(TestSupport::OpenWindow(u"frmFilter"_s));
    QCOMPARE(cell(u"Lane"_s, u"Value"_s), u"X"_s);
    QVERIFY(m_filterGrid->isChecked(rowOf(u"Lane"_s), m_filterGrid->columnIndex(u"IncludeNew"_s)));
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(m_main->RunFilterSQL().isEmpty());
    QVERIFY(m_main->Tool(u"ID_Filter"_s)->isChecked()); // the window is open
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));
}

// The statement is made at every load: the filter follows the car, event
// and track the user chooses after applying it.
void TestFrmFilter::filterFollowsCarEventAndTrack()
{
    auto filter = openFilter();
    QVERIFY(filter);
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"L"_s}));
    QVERIFY(filter->click(u"sscmdApply"_s));
    // Apply has closed the window, so its driver is dropped before the test goes on with the main
    // window.
    filter.reset();
    QCOMPARE(gridKeys(), (QStringList{r[0], r[2]}));

    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Altered"_s));
    QCOMPARE(m_main->pnlTitleBar->text(), u" Altered Runs (Filter Active)"_s);
    // Car 8 has one run in lane L, the first of its two.
    QCOMPARE(gridKeys(), QStringList{r[4]});
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"Dragster"_s));
    QVERIFY(m_ui->choose(u"ID_EventList"_s, u"Bob's Bash"_s));
    QCOMPARE(gridKeys(), QStringList{r[2]});
    QVERIFY(m_ui->choose(u"ID_EventList"_s, u"<All Events>"_s));
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, u"Far Dragway"_s));
    // Neither of the car's lane L runs took place at this track. An empty result is accepted here,
    // with the filter still in force, whereas Apply refuses a filter that finds nothing.
    QCOMPARE(gridKeys(), QStringList());
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"0 Record(s)"_s);
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, u"Home Raceway"_s));
    QCOMPARE(gridKeys(), (QStringList{r[0], r[2]}));
    QVERIFY(m_main->RunFilterSQL().contains(u"lTrack_id = ?"_s));
    // The first value is the condition's own, the lane, and is skipped; after it come car 7 and
    // track 1. With all events chosen again, no event value is among them.
    QCOMPARE(m_main->RunFilterParams().mid(1), (QVariantList{7, 1}));
}

void TestFrmFilter::releasingTheToolShowsAllRuns()
{
    auto filter = openFilter();
    QVERIFY(filter);
    QVERIFY(act(*filter, {u"Result"_s, QString(), u">Loss"_s}));
    QVERIFY(filter->click(u"sscmdApply"_s));
    filter.reset();
    QCOMPARE(gridKeys(), QStringList{r[1]});

    // With a filter in force, the press releases the tool and removes the filter instead of
    // opening the window.
    QVERIFY(m_ui->trigger(u"ID_Filter"_s));
    QAction* tool = m_main->Tool(u"ID_Filter"_s);
    QVERIFY(!tool->isChecked());
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(!TestSupport::OpenWindow(u"frmFilter"_s));
    QCOMPARE(tool->toolTip(), u"Filter Run Data"_s);
    QCOMPARE(m_main->pnlTitleBar->text(), u" Dragster Runs for <All Events> at <All Tracks>"_s);
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));

    // The next press starts afresh.
    filter = openFilter();
    QVERIFY(filter);
    // Win comes from the current run, r[0]; the Loss condition applied before is not remembered.
    QCOMPARE(cell(u"Result"_s, u"Value"_s), u"Win"_s);
    QVERIFY(
        !m_filterGrid->isChecked(rowOf(u"Result"_s), m_filterGrid->columnIndex(u"IncludeNew"_s)));
}

void TestFrmFilter::applyWithNothingTicked_data()
{
    QTest::addColumn<bool>("filtered"); // a filter was in force
    QTest::newRow("no filter") << false;
    QTest::newRow("a filter in force") << true;
}

// Apply with no row ticked clears the filter; a grid that showed filtered
// runs shows them all again.
void TestFrmFilter::applyWithNothingTicked()
{
    QFETCH(bool, filtered);
    auto filter = openFilter();
    QVERIFY(filter);
    if (filtered) {
        // As another window could have left it.
        FilterCondition lane;
        lane.field = u"sLane_nm"_s;
        lane.value1 = u"R"_s;
        m_main->SetRunFilter({true, u"Lane = 'R'"_s, {lane}});
        // SetRunFilter() stores the filter and this call applies it to the grid, so the order
        // matters. The comparison that follows makes sure the grid really is filtered before Apply
        // has to undo it.
        m_main->FilterApply();
        QCOMPARE(gridKeys(), (QStringList{r[1], r[3]}));
    }
    // Edits a row and then unticks it, so the row holds a complete condition that must be ignored
    // because only ticked rows count.
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"L"_s}));
    QVERIFY(filter->clickCell(kGrid, rowOf(u"Lane"_s), u"IncludeNew"_s));
    QVERIFY(filter->click(u"sscmdApply"_s));
    QVERIFY(filter->boxes().texts().isEmpty());
    QVERIFY(!TestSupport::OpenWindow(u"frmFilter"_s));
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(m_main->RunFilterString().isEmpty());
    QVERIFY(!m_main->Tool(u"ID_Filter"_s)->isChecked());
    QCOMPARE(m_main->pnlTitleBar->text(), u" Dragster Runs for <All Events> at <All Tracks>"_s);
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));
}

void TestFrmFilter::closeLeavesTheFilterAsItWas()
{
    auto filter = openFilter();
    QVERIFY(filter);
    // The edit ticks the row, so there is a usable condition that Close has to discard.
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"L"_s}));
    QVERIFY(filter->click(u"sscmdClose"_s));
    QVERIFY(!TestSupport::OpenWindow(u"frmFilter"_s));
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(!m_main->Tool(u"ID_Filter"_s)->isChecked());
    QCOMPARE(gridKeys(), (QStringList{r[0], r[1], r[2], r[3]}));
}

// A database that fails under Apply leaves no filter behind, and says so.
void TestFrmFilter::failedApplyDropsTheFilter()
{
    // The track is chosen while the table still has its name, so this load succeeds and the
    // failure comes first under Apply.
    QVERIFY(m_ui->choose(u"ID_TrackList"_s, u"Home Raceway"_s));
    auto filter = openFilter();
    QVERIFY(filter);
    QVERIFY(act(*filter, {u"Lane"_s, u"="_s, u"L"_s}));
    // Renaming the table makes the next statement that reads tblEvents fail with a real database
    // error, whose text must then reach the user's message.
    gDb.exec(u"ALTER TABLE tblEvents RENAME TO tblEventsGone"_s);
    QVERIFY(filter->click(u"sscmdApply"_s));
    QCOMPARE(filter->boxes().shown().size(), size_t(1));
    QVERIFY(filter->boxes().texts().front().startsWith(u"Error # "_s));
    QVERIFY(filter->boxes().texts().front().contains(u"tblEvents"_s));
    // Unlike a refused condition or an empty result, a database failure closes the window and
    // releases the tool, so no half-applied filter remains.
    QVERIFY(!TestSupport::OpenWindow(u"frmFilter"_s));
    QVERIFY(!m_main->RunFilterActive());
    QVERIFY(!m_main->Tool(u"ID_Filter"_s)->isChecked());
}

// The test class is declared in a source file, so the code that moc generates for its Q_OBJECT has
// to be included here, after the class.
QTEST_MAIN(TestFrmFilter)
#include "tst_frmfilter.moc"
