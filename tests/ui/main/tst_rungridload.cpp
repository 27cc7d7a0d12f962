/*
 * Checks what loading the run list into a grid gives: which rows, columns and texts appear, and
 * which message boxes the user sees. Each test starts from a freshly built database, describes the
 * wanted car, event, track, view and filter in a RunContext, and passes it with a grid and the
 * record of problems already told to RunGridLoad. The returned RunGridLoaded and the grid itself
 * are then compared with the expected values. Where a box may come up, a MsgScript is set up
 * before the load to take its place and to keep its text. Several tests load twice or more,
 * because what is kept or replaced between loads is the point.
 */
#include "data/Message.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/GridHelpers.h"
#include "ui/main/RunGrid.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The runs of the grid, by their run number, in grid order.
QString RunNumbers(const DataGrid& grid)
{
    // The column is found by its field name, not by its caption, so a view may place it anywhere.
    // An empty grid gives an empty string, which is what the test rows without runs expect.
    const int column = grid.columnIndex(u"lRun_num"_s);
    QStringList numbers;
    for (int r = 0; r < grid.rowCount(); ++r)
        numbers << grid.cellText(r, column);
    return numbers.join(u' ');
}

// The grid of car 7 in a view, all events and tracks, no filter.
RunContext CarSevenIn(qint64 viewId = 1)
{
    // The event, track and filter keep the defaults of RunContext. Tests that need them set them
    // on the returned copy, and view 9 is the number used for views that a test adds itself.
    RunContext ctx;
    ctx.listKey = kRunListKey;
    ctx.carId = 7;
    ctx.viewId = viewId;
    return ctx;
}

// Gives the first column with the caption, or -1 when the grid has none. The test for a hidden
// column relies on that -1.
int ColumnOf(const DataGrid& grid, const QString& caption)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c).caption == caption)
            return c;
    return -1;
}

} // namespace

// The slots share no data from one test to the next: init() builds both members anew, so the tests
// can run in any order or alone.
class TestRunGridLoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    // The database goes after each test, so that init() never holds two of them: assigning a new
    // fixture would otherwise build the second before the first is destroyed.
    void cleanup() { m_db.reset(); }

    void loadsTheRunsOfTheContext_data();
    void loadsTheRunsOfTheContext();
    void defaultViewShowsFormattedRows();
    void carWithoutRuns();
    void tabInAStoredTextShowsAsABlank();
    void loadingTwiceGivesTheSameGrid();
    void reloadLetsTheOldRowsGoFirst();
    void aChangeShowsAtTheNextLoad_data();
    void aChangeShowsAtTheNextLoad();
    void splitFollowsTheColumnCount();
    void missingLayoutReportedOnceAndFallsBack();
    void brokenLookupReportedOnce();
    void refusedFilterIsReported();
    void brokenViewReportedOncePerSession();
    void failedLayoutReadIsNotAMissingLayout();
    void fieldTheRunsLackIsReportedByTheLoad();
    void catalogueProblemsReportedOncePerSession();
    void beforeTheFirstFill();

private:
    // Runs and views are added through the fixture, while the loads and direct changes go through
    // gDb.
    std::unique_ptr<RunFixture> m_db;
    // Remembers which problems have been told. Passing the same object to several loads makes them
    // one session; a fresh one makes the load report again.
    ReportedOnce m_reported;
};

void TestRunGridLoad::init()
{
    m_db = std::make_unique<RunFixture>();
    m_reported = ReportedOnce();
    // Car 7: runs 1-3 at events 1 and 2 (track 1), runs 4-5 at event 3
    // (track 2), entered out of date order. Car 8: one run at event 1.
    const struct {
        int car, event, num;
        const char *date, *time;
        double et;
    } runs[] = {
        {7, 2, 3, "2024-06-02", "10:00:00", 10.5}, {7, 1, 1, "2024-05-01", "09:00:00", 9.9},
        {7, 3, 5, "2024-07-01", "15:00:00", 9.95}, {7, 1, 2, "2024-05-01", "14:30:00", 10.1},
        {7, 3, 4, "2024-07-01", "08:15:00", 10.0}, {8, 1, 9, "2024-05-01", "10:00:00", 8.8}};
    // Car 7 is entered in the order 3 1 5 2 4, so a grid that merely followed the order of entry
    // would fail the expected 1 2 3 4 5. Runs 4 and 5 share a date and differ by time, which makes
    // the time count as well.
    for (const auto& r : runs)
        m_db->addRun(r.car, r.event,
                     {{u"lRun_num"_s, r.num},
                      {u"dtRun_dt"_s, QString::fromLatin1(r.date)},
                      {u"dtRun_tm"_s, QString::fromLatin1(r.time)},
                      {u"i14Mile_et"_s, r.et},
                      {u"lRunType_id"_s, 2}});
}

void TestRunGridLoad::loadsTheRunsOfTheContext_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("track");
    QTest::addColumn<bool>("filter"); // 1/4 ET >= 10
    QTest::addColumn<QString>("runs");
    // A 0 for event or track stands for all of them.
    QTest::newRow("all events, all tracks") << 0 << 0 << false << "1 2 3 4 5";
    QTest::newRow("one event") << 1 << 0 << false << "1 2";
    QTest::newRow("one track, every event there") << 0 << 1 << false << "1 2 3";
    QTest::newRow("event and track") << 3 << 2 << false << "4 5";
    // Event 3 was held at track 2, so asking for it at track 1 must give nothing: both conditions
    // apply together, and neither replaces the other.
    QTest::newRow("event at another track") << 3 << 1 << false << "";
    // The filter narrows the runs of the car, event and track of the load.
    QTest::newRow("filter, all events") << 0 << 0 << true << "2 3 4";
    QTest::newRow("filter, one event") << 1 << 0 << true << "2";
    // Track 2 has run 4 at exactly 10.0 and run 5 at 9.95. Only run 4 stays, which pins the
    // boundary of the "greater or equal" condition.
    QTest::newRow("filter, one track") << 0 << 2 << true << "4";
    QTest::newRow("filter, event at another track") << 3 << 1 << true << "";
}

void TestRunGridLoad::loadsTheRunsOfTheContext()
{
    QFETCH(int, event);
    QFETCH(int, track);
    QFETCH(bool, filter);
    QFETCH(QString, runs);
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn();
    ctx.eventId = event;
    ctx.trackId = track;
    ctx.filter.active = filter;
    // The condition is put into the context in each row, also where the filter is off. Those rows
    // therefore show that an inactive filter is ignored even when it holds conditions.
    const FilterCondition quick =
        TestSupport::NumberCondition(u"i14Mile_et"_s, FilterOp::GreaterEqual, 10.0);
    ctx.filter.conditions = {quick};
    MsgScript script;
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    QVERIFY(script.shown().empty());
    QVERIFY(r.ok);
    QCOMPARE(RunNumbers(grid), runs);
    // Splitting an empty string still gives a list of one empty text, so without the test for
    // empty the expected count would be 1 instead of 0.
    const int count = runs.isEmpty() ? 0 : static_cast<int>(runs.split(u' ').size());
    QCOMPARE(r.recordCount, count);
    QCOMPARE(r.countText, u"%1 Record(s)"_s.arg(count));
    // The first row becomes current when there are rows; -1 means that there is none. The result
    // and the grid must agree on it.
    QCOMPARE(r.currentRow, count ? 0 : -1);
    QCOMPARE(grid.currentRow(), r.currentRow);
}

void TestRunGridLoad::defaultViewShowsFormattedRows()
{
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn();
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(r.currentView, u"ID_Runs"_s);
    QCOMPARE(r.helpText, u"Press F1 for Help"_s);
    QCOMPARE(r.viewId, 1);
    // Column 0 comes before the columns of the view, so the view's first column is at 1.
    QCOMPARE(grid.column(1).caption, u"Date"_s);
    QCOMPARE(grid.selectedRowList(), QList<int>{0});

    // The first run: dates, times, look-ups and patterns as the catalogue says.
    QStringList shown;
    for (const char* caption : {"Date", "Time", "Run #", "Event", "Result", "1/4 ET", "Temp"})
        shown << grid.cellText(0, ColumnOf(grid, QLatin1String(caption)));
    // The stored 2024-05-01 becomes 05/01/2024, 9.9 becomes 9.900 by its pattern, and run type 2
    // becomes the name "Win". The text ends in a bar because the run has no temperature and its
    // cell is empty.
    QCOMPARE(shown.join(u'|'), u"05/01/2024|09:00:00 AM|1|Spring Nationals|Win|9.900|"_s);

    // The rows are those the row text rule builds for the same run.
    const auto run = gDb.first(u"SELECT * FROM tblRuns WHERE lRun_num = 1"_s);
    // Run number 1 occurs once in the test data, so the query finds the same run as row 0.
    QCOMPARE(grid.rowText(0), GridRowTextBuild(gDb, grid.columns(), *run));

    // Header clicks: by 1/4 ET as numbers, then by date; the run stays selected.
    grid.sortRowsBy(ColumnOf(grid, u"1/4 ET"_s));
    // The times are 9.9, 9.95, 10.0, 10.1 and 10.5 for runs 1, 5, 4, 2 and 3. Compared as text,
    // those starting with "10" would come first and the order would be 4 2 3 1 5.
    QCOMPARE(RunNumbers(grid), u"1 5 4 2 3"_s);
    grid.sortRowsBy(1);
    // Run 5 stays ahead of run 4, which has the same date, because the sort by time just before
    // left them that way round.
    QCOMPARE(RunNumbers(grid), u"1 2 3 5 4"_s); // stable for equal dates
    QCOMPARE(grid.cellText(grid.currentRow(), ColumnOf(grid, u"Run #"_s)), u"1"_s);
}

// Car 1 gets no runs from init(). The columns must be built all the same, since they come from the
// view and not from the rows.
void TestRunGridLoad::carWithoutRuns()
{
    TestSupport::WatchedGrid grid;
    RunContext ctx;
    ctx.listKey = kRunListKey;
    ctx.carId = 1;
    ctx.viewId = 1;
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(r.countText, u"0 Record(s)"_s);
    QCOMPARE(grid.rowCount(), 0);
    QVERIFY(grid.columnCount() > 20);
}

// A tab inside a stored text or a looked-up name once showed as a wide gap.
void TestRunGridLoad::tabInAStoredTextShowsAsABlank()
{
    // char(9) is a tab in SQL. One tab goes into a looked-up name and one into a field of the run
    // itself, as the two texts reach the cell by different ways.
    gDb.exec(u"UPDATE tblEvents SET sEvent_nm = 'Spring' || char(9) || 'Nationals' "
             "WHERE lEvent_id = 1"_s);
    gDb.exec(u"UPDATE tblRuns SET sLane_nm = 'L' || char(9) || 'R' WHERE lRun_num = 1"_s);
    DataGrid grid;
    RunGridLoad(gDb, grid, CarSevenIn(), m_reported);
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Lane"_s)), u"L R"_s);
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Event"_s)), u"Spring Nationals"_s);
    // The model is asked as well as cellText(), because a table view draws what the model returns.
    const QModelIndex lane = grid.model()->index(0, ColumnOf(grid, u"Lane"_s));
    QCOMPARE(lane.data().toString(), u"L R"_s);
}

void TestRunGridLoad::loadingTwiceGivesTheSameGrid()
{
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn(2);
    // The filter is active but has no conditions, so it must narrow nothing: all five runs are
    // expected below.
    ctx.filter.active = true;
    RunGridLoad(gDb, grid, ctx, m_reported);
    const int columns = grid.columnCount();
    const QString first = grid.rowText(0);
    RunGridLoad(gDb, grid, ctx, m_reported);
    // A load that added its columns to the old ones instead of replacing them would show here as a
    // larger count.
    QCOMPARE(grid.columnCount(), columns);
    QCOMPARE(grid.rowText(0), first);
    QCOMPARE(grid.rowCount(), 5);
}

// A long grid is never held twice: the rows shown go before the runs are
// read again.
void TestRunGridLoad::reloadLetsTheOldRowsGoFirst()
{
    TestSupport::WatchedGrid grid;
    const RunContext ctx = CarSevenIn();
    RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(grid.rowCount(), 5);
    std::vector<int> rowsWhileRead;
    // The watch sees each statement as it is run and notes how many rows the grid holds when the
    // runs are read.
    gDb.setStatementWatch([&](const QString& sql, const QVariantList&) {
        if (sql.contains(u"FROM tblRuns"_s))
            rowsWhileRead.push_back(grid.rowCount());
    });
    RunGridLoad(gDb, grid, ctx, m_reported);
    // The watch refers to local variables of this test, so it has to be taken off before they go
    // out of scope.
    gDb.setStatementWatch({});
    // Without a recorded read the loop below would check nothing and still pass.
    QVERIFY(!rowsWhileRead.empty());
    for (const int rows : rowsWhileRead)
        QCOMPARE(rows, 0);
    QCOMPARE(grid.rowCount(), 5);
}

// The view, the catalogue and the look-ups are kept from one load to the
// next; whatever changes them shows at the next load.
void TestRunGridLoad::aChangeShowsAtTheNextLoad_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // The row without a change is the control: a second load by itself must not alter the text.
    QTest::newRow("nothing") << ""
                             << "Event"
                             << "Spring Nationals";
    QTest::newRow("a look-up's name")
        << "UPDATE tblEvents SET sEvent_nm = 'Spring Open' WHERE lEvent_id = 1"
        << "Event"
        << "Spring Open";
    QTest::newRow("a caption in the catalogue")
        << "UPDATE tblListViewColumns SET sColumnHeader = 'Meet' WHERE sFieldName = 'lEvent_id'"
        << "Meet"
        << "Spring Nationals";
    QTest::newRow("a pattern in the catalogue")
        << "UPDATE tblListViewColumns SET sDisplayFormat = '0.0' WHERE sFieldName = 'i14Mile_et'"
        << "1/4 ET"
        << "9.9";
    QTest::newRow("a column of the view hidden")
        << "UPDATE tbl14MileView SET bVisible_fl = 0 WHERE lLVC_id IN (SELECT lLVC_id FROM "
           "tblListViewColumns WHERE sFieldName = 'lEvent_id')"
        << "Event"
        << "(none)";
    // The load then falls back to other columns, and these still include the event.
    QTest::newRow("the view's layout table gone") << "DROP TABLE tbl14MileView"
                                                  << "Event"
                                                  << "Spring Nationals";
}

void TestRunGridLoad::aChangeShowsAtTheNextLoad()
{
    QFETCH(QString, change);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    TestSupport::WatchedGrid grid;
    const RunContext ctx = CarSevenIn();
    MsgScript script;
    // This first load fills whatever is kept between loads. Without it the second load would have
    // nothing outdated to show.
    RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Event"_s)), u"Spring Nationals"_s);
    if (!change.isEmpty())
        gDb.exec(change);
    RunGridLoad(gDb, grid, ctx, m_reported);
    const int column = ColumnOf(grid, caption);
    QCOMPARE(column < 0 ? u"(none)"_s : grid.cellText(0, column), shown);
}

void TestRunGridLoad::splitFollowsTheColumnCount()
{
    // Three layout rows make four columns with the one in front, and the grid is not split. The
    // fourth row inserted below makes five columns, and the split then stands at 3.
    m_db->addView(u"(67, 10, 'ID_Runs', 'Date', -1), "
                  "(70, 20, 'ID_Runs', 'Time', -1), (71, 30, 'ID_Runs', 'Run #', -1)"_s);
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn(9);
    RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(grid.columnCount(), 4);
    QCOMPARE(grid.splitColumns(), 0);
    gDb.exec(u"INSERT INTO tblCustomView1 VALUES (190, 40, 'ID_Runs', '', -1)"_s);
    RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(grid.columnCount(), 5);
    QCOMPARE(grid.splitColumns(), 3);
}

void TestRunGridLoad::missingLayoutReportedOnceAndFallsBack()
{
    // The view is listed in tblViews, but its layout table is never created.
    gDb.exec(u"INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, bDefault_fl) "
             "VALUES (9, 'Mine', 'tblCustomView4', -1)"_s);
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn(9);
    MsgScript script;
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().title, std::optional<QString>(u"GridLoad()"_s));
    QCOMPARE(script.texts().front(), u"The layout table \"tblCustomView4\" of the view \"Mine\" is "
                                     "missing.\r\nThe view \"Quarter Mile\" is shown instead."_s);
    QVERIFY(r.ok);
    // The result names the view that is really shown: 9 was asked for and 1 is given. A caller
    // that keeps the view must take it from here.
    QCOMPARE(r.viewId, 1);
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.column(1).caption, u"Date"_s);
}

void TestRunGridLoad::brokenLookupReportedOnce()
{
    gDb.exec(u"UPDATE tblListViewColumns SET sLookupField_nm = 'sNoSuch_nm' "
             "WHERE sFieldName = 'lEvent_id'"_s);
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn();
    MsgScript script;
    RunGridLoad(gDb, grid, ctx, m_reported);
    // Five runs share the broken look-up and still bring a single box. Only the event cells stay
    // blank; the other look-ups go on working.
    QCOMPARE(script.texts(),
             QStringList{u"The following parameters are in error\r\n     strFind: sNoSuch_nm"_s});
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Event"_s)), QString());
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Result"_s)), u"Win"_s);
}

void TestRunGridLoad::refusedFilterIsReported()
{
    TestSupport::WatchedGrid grid;
    RunContext ctx = CarSevenIn();
    // A filter on a column that is no longer there.
    ctx.filter.active = true;
    FilterCondition gone;
    gone.field = u"sNoSuch_val"_s;
    ctx.filter.conditions = {gone};
    MsgScript script;
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    // A refused filter fails the load, unlike a missing layout, which has a replacement and leaves
    // ok true.
    QVERIFY(!r.ok);
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().title, std::optional<QString>(u"GridLoad()"_s));
    QCOMPARE(r.countText, u"0 Record(s)"_s);
    // The view's columns stand, ready for the next load.
    QVERIFY(grid.columnCount() > 1);
    QCOMPARE(grid.column(1).caption, u"Date"_s);
}

void TestRunGridLoad::brokenViewReportedOncePerSession()
{
    // With every delivered layout gone the catalogue serves, and the broken
    // view stays chosen: later loads show the grid without a new box.
    gDb.runScript(u"INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES (9, 'Gone', "
                  "'tblCustomView2');"
                  "DROP TABLE tbl14MileView; DROP TABLE tbl18MileView; DROP TABLE "
                  "tblProView; DROP TABLE tblThrottleStopView"_s);
    TestSupport::WatchedGrid grid;
    MsgScript script;
    RunGridLoaded r = RunGridLoad(gDb, grid, CarSevenIn(9), m_reported);
    QCOMPARE(script.texts(),
             QStringList{u"The layout table \"tblCustomView2\" of the view \"Gone\" is "
                         "missing.\r\nAll columns of the catalogue are shown instead."_s});
    // 0 means that no view is shown and the columns come straight from the catalogue.
    QCOMPARE(r.viewId, 0);
    for (int i = 0; i < 2; ++i) {
        r = RunGridLoad(gDb, grid, CarSevenIn(9), m_reported);
        QVERIFY(r.ok);
        QCOMPARE(grid.rowCount(), 5);
    }
    QCOMPARE(script.shown().size(), size_t(1));
    // The session is the window's: another window tells its user again.
    ReportedOnce otherWindow;
    RunGridLoad(gDb, grid, CarSevenIn(9), otherWindow);
    QCOMPARE(script.shown().size(), size_t(2));
}

void TestRunGridLoad::failedLayoutReadIsNotAMissingLayout()
{
    m_db->addUnreadableView();
    TestSupport::WatchedGrid grid;
    MsgScript script;
    const RunGridLoaded r = RunGridLoad(gDb, grid, CarSevenIn(9), m_reported);
    QVERIFY(!r.ok);
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().title, std::optional<QString>(u"GridLoad()"_s));
    // The report must name the table that could not be read without calling it missing. No other
    // view is put in its place: the load fails and the grid stays empty.
    QVERIFY(script.texts().front().contains(u"tblGone"_s));
    QVERIFY(!script.texts().front().contains(u"missing"_s));
    QCOMPARE(grid.rowCount(), 0);
}

void TestRunGridLoad::fieldTheRunsLackIsReportedByTheLoad()
{
    gDb.exec(
        u"UPDATE tblListViewColumns SET sFieldName = 'sNoSuch_val' WHERE sFieldName = 'Custom1'"_s);
    TestSupport::WatchedGrid grid;
    MsgScript script;
    const RunGridLoaded r = RunGridLoad(gDb, grid, CarSevenIn(), m_reported);
    // A catalogue field that the runs do not have costs only its own column, which stays blank.
    // The caption is unchanged, so the column can still be found by "Custom1".
    QVERIFY(r.ok);
    QCOMPARE(script.shown().size(), size_t(1));
    QCOMPARE(script.shown().front().title, std::optional<QString>(u"GridLoad()"_s));
    QVERIFY(script.texts().front().endsWith(u"\r\n  sNoSuch_val"_s));
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.cellText(0, ColumnOf(grid, u"Custom1"_s)), QString());
}

void TestRunGridLoad::catalogueProblemsReportedOncePerSession()
{
    gDb.exec(u"UPDATE tblListViewColumns SET sLookupField_nm = 'sOnceOnly_nm' "
             "WHERE sFieldName = 'lEvent_id'"_s);
    gDb.exec(u"UPDATE tblListViewColumns SET sFieldName = 'sOnceOnly_val' "
             "WHERE sFieldName = 'Custom2'"_s);
    DataGrid grid;
    MsgScript script;
    // A view change, another car, the first view again: one load each.
    for (const auto& [car, view] : {std::pair{7, 1}, {7, 2}, {8, 2}, {7, 1}}) {
        // Both problems are in the catalogue that these loads share, so changing the car or the
        // view must not count as a new reason to report them.
        RunContext ctx = CarSevenIn(view);
        ctx.carId = car;
        QVERIFY(RunGridLoad(gDb, grid, ctx, m_reported).ok);
    }
    // Four loads bring two boxes, one for the look-up and then one for the unknown field.
    QCOMPARE(script.shown().size(), size_t(2));
    QVERIFY(script.texts().at(0).endsWith(u"strFind: sOnceOnly_nm"_s));
    QVERIFY(script.texts().at(1).endsWith(u"\r\n  sOnceOnly_val"_s));
    // A new problem is still said, once.
    gDb.exec(u"UPDATE tblListViewColumns SET sLookupTable_nm = 'tblOnceOnly' "
             "WHERE sFieldName = 'lRunType_id'"_s);
    for (int i = 0; i < 2; ++i)
        RunGridLoad(gDb, grid, CarSevenIn(), m_reported);
    QCOMPARE(script.shown().size(), size_t(3));
    QVERIFY(script.texts().at(2).contains(u"tblOnceOnly"_s));
    // The third box speaks of the new problem alone and does not repeat the two already told.
    QVERIFY(!script.texts().at(2).contains(u"sOnceOnly"_s));
}

void TestRunGridLoad::beforeTheFirstFill()
{
    TestSupport::WatchedGrid grid;
    RunContext ctx;
    // An empty list key means that no list has been chosen yet. The load then builds no columns
    // and names no view, even though a car is set.
    ctx.listKey.clear();
    ctx.carId = 7;
    const RunGridLoaded r = RunGridLoad(gDb, grid, ctx, m_reported);
    QCOMPARE(grid.columnCount(), 0);
    QCOMPARE(r.currentView, QString());
    QCOMPARE(r.countText, u"0 Record(s)"_s);
}

QTEST_MAIN(TestRunGridLoad)
#include "tst_rungridload.moc"
