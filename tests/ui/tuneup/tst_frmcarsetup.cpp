#include "data/CarSetup.h"
#include "data/ToolbarLists.h"
#include "tests/support/RunFixture.h"
#include "tests/support/WindowKit.h"
#include "ui/common/CarSetupCaller.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Help.h"
#include "ui/tuneup/frmCarSetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two cars, so that a test can show that rows of kOtherCar neither appear in the lists of kCar nor
// change with them.
constexpr int kCar = 7;
constexpr int kOtherCar = 8;

// Stands in for the prediction window: it asks to follow the distance.
class PredictionStandIn : public QWidget, public CarSetupCaller {
    Q_OBJECT
    Q_INTERFACES(CarSetupCaller)
public:
    PredictionStandIn() { setObjectName(u"frmETPrediction"_s); }
    void SetupDistanceChanged(bool quarterMile) override { told << quarterMile; }
    // One entry per call, in order: true for the 1/4 mile, false for the 1/8 mile. An empty list
    // proves that the window was told nothing at all.
    QList<bool> told;
};

// Stands in for the car window: it opens the window and follows nothing.
class CarWindowStandIn : public QWidget {
public:
    CarWindowStandIn() { setObjectName(u"frmCar"_s); }
};

void ShowCaller(QWidget& caller)
{
    caller.resize(200, 100);
    caller.show();
    // QVERIFY returns from the enclosing function when it fails, which is why this helper is void
    // and hands nothing back.
    QVERIFY(QTest::qWaitForWindowExposed(&caller));
}

// Opens the window as its callers do.
frmCarSetup* Open(QWidget* caller, qint64 car, const QString& category, bool quarterMile,
                  bool notify)
{
    // Instance() gives the window that is already open, if there is one, so a second Open() reuses
    // it and returns the same pointer.
    frmCarSetup* setup = frmCarSetup::Instance();
    // Car and category go into the text fields before PreShow(), which is passed only the
    // distance, the notify flag and the caller. The window is not shown yet; the tests do that
    // through WindowDriver::show().
    setup->txtCarId->setText(QString::number(car));
    setup->txtSetupType->setText(category);
    setup->PreShow(quarterMile, notify, caller);
    return setup;
}

// The run keys from column 0, in row order. A key that cannot be read becomes -1 instead of being
// dropped, so the list stays as long as the grid and a position in it is also a row number.
QList<qint64> Keys(const DataGrid* grid)
{
    QList<qint64> keys;
    for (int r = 0; r < grid->rowCount(); ++r)
        keys << ReadKey(grid->value(r, 0)).value_or(-1);
    return keys;
}

// The field names of the columns in grid order, the hidden key column included.
QStringList ColumnNames(const DataGrid* grid)
{
    QStringList names;
    for (const GridColumn& c : grid->columns())
        names << c.name;
    return names;
}

QPoint CellCentre(DataGrid* grid, int row)
{
    // Column 1 is the first shown one: the key is hidden.
    const QModelIndex index = grid->model()->index(row, 1);
    // Scroll first: visualRect() answers in viewport coordinates, and for a row outside the
    // visible part the click would land beside the viewport.
    static_cast<QTableView*>(grid)->scrollTo(index);
    return grid->visualRect(index).center();
}

void ClickRow(DataGrid* grid, int row, Qt::KeyboardModifiers modifiers = {})
{
    // The click goes to the viewport, not the grid: an item view takes its mouse events there, and
    // CellCentre() gives its point in the same coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, CellCentre(grid, row));
}

// A user's double click: a click, then the second press.
void DoubleClickRow(DataGrid* grid, int row)
{
    // The point is fixed once, before the first click. A successful double click moves the run to
    // the other grid, so by the time of the release the row may hold another run or be gone.
    const QPoint at = CellCentre(grid, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

// The row of the grid that holds the run.
int RowOf(const DataGrid* grid, qint64 runId)
{
    // Gives -1 when the run is not in the grid.
    return static_cast<int>(Keys(grid).indexOf(runId));
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each data row. A slot ending in _data only supplies the rows for the test of the same
// name.
class TestFrmCarSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void columnsFollowTheDistance_data();
    void columnsFollowTheDistance();
    void offersTheRunsWithAnETAtTheDistance_data();
    void offersTheRunsWithAnETAtTheDistance();
    void aCarWithoutRuns();
    void fillsAListUpToItsLimit_data();
    void fillsAListUpToItsLimit();
    void aRunStandsInEachListOnItsOwn();
    void removesExactlyTheHighlightedRun();
    void tabLeavesTheGrids_data();
    void tabLeavesTheGrids();
    void aFailedAddIsReportedAndLeavesNoRow();
    void aKeyWithoutCatalogueRowStillNamesTheRun();
    void aBrokenLookUpIsToldOnce();
    void aFailedReadIsReported();
    void aDistanceChangeReachesTheCaller();
    void aClosedCallerHearsNothing();
    void anOpeningFromTheCarWindowLeavesThePredictionWindowAlone();
    void closingReleasesTheWindow();
    void f1OpensTheCarSetupsHelp();

private:
    // A run of the car on the date, with ETs at both distances (an invalid
    // QVariant leaves the column Null).
    qint64 addRun(int car, int number, const QString& date, const QVariant& quarterEt,
                  const QVariant& eighthEt, const QString& time = u"10:00:00"_s);
    // Runs the car has in the list, by key.
    QList<qint64> listed(int car, const QString& category, bool eighthMile);

    // Made in init() and destroyed in cleanup(), after the windows that show its runs.
    std::unique_ptr<RunFixture> m_fixture;
};

void TestFrmCarSetup::init()
{
    m_fixture = std::make_unique<RunFixture>();
}

void TestFrmCarSetup::cleanup()
{
    TestSupport::CloseWindows();
    // A closed window is deleted by a deferred delete, which would otherwise wait for the event
    // loop. Sending these events now makes sure that no window outlives the fixture, which is
    // reset next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

qint64 TestFrmCarSetup::addRun(int car, int number, const QString& date, const QVariant& quarterEt,
                               const QVariant& eighthEt, const QString& time)
{
    // The values that no test varies. Run type 2 is the one the grid shows as "Win".
    QVariantMap values{{u"lRun_num"_s, number},
                       {u"dtRun_dt"_s, date},
                       {u"dtRun_tm"_s, time},
                       {u"lRunType_id"_s, 2},
                       {u"iTemp_val"_s, 71.5},
                       {u"iHumidity_val"_s, 40},
                       {u"iBarometricPressure_val"_s, 29.92}};
    // Leaving the field out is not the same as storing 0: an invalid QVariant gives Null, while 0
    // is a valid value and is written. The tests use both to stand for a missing time.
    if (quarterEt.isValid())
        values.insert(u"i14Mile_et"_s, quarterEt);
    if (eighthEt.isValid())
        values.insert(u"i18Mile_et"_s, eighthEt);
    return m_fixture->addRun(car, 1, values);
}

QList<qint64> TestFrmCarSetup::listed(int car, const QString& category, bool eighthMile)
{
    // Reads the table, not the grid, so it tells whether a change was really stored. The last
    // argument is the opposite of the quarterMile used elsewhere: false asks for the 1/4 mile
    // list, which is why callers pass !quarterMile. The order is by key, so expected lists must
    // name the runs in the order they were added.
    QList<qint64> ids;
    for (const Record& r : gDb.query(u"SELECT lRun_id FROM tblCarSetup WHERE lCar_id = ? AND "
                                     "sSetup_cat = ? AND bEighthNotQuarter = ? ORDER BY lRun_id"_s,
                                     {car, category, SqlYesNo(eighthMile)}))
        ids << r.value(0).toLongLong();
    return ids;
}

void TestFrmCarSetup::columnsFollowTheDistance_data()
{
    QTest::addColumn<bool>("quarterMile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("et");
    // The six fields before the ET and the four after it are the same at both distances. Only the
    // ET field between them changes, which makes 11 columns in all.
    const QStringList before{u"lRun_id"_s,  u"dtRun_dt"_s,  u"dtRun_tm"_s,
                             u"lRun_num"_s, u"lEvent_id"_s, u"lRunType_id"_s};
    const QStringList after{u"iTemp_val"_s, u"iHumidity_val"_s, u"iBarometricPressure_val"_s,
                            u"iAirDensity_val"_s};
    // The expected text has three decimals: 10.123 shows as it is, and 6.5 becomes 6.500.
    QTest::newRow("1/4 mile") << true << before + QStringList{u"i14Mile_et"_s} + after
                              << u"10.123"_s;
    QTest::newRow("1/8 mile") << false << before + QStringList{u"i18Mile_et"_s} + after
                              << u"6.500"_s;
}

void TestFrmCarSetup::columnsFollowTheDistance()
{
    QFETCH(bool, quarterMile);
    QFETCH(QStringList, names);
    QFETCH(QString, et);
    const qint64 run = addRun(kCar, 4, u"2024-05-04"_s, 10.123, 6.5);
    // The setup row is written straight to the table, with a key, event, result and ETs unlike
    // those of the run above. Each grid can then be seen to read its own source. !quarterMile puts
    // the row into the list of the distance under test.
    gDb.exec(
        u"INSERT INTO tblCarSetup (lRun_id, lCar_id, lEvent_id, lRunType_id, i14Mile_et, "
        "i18Mile_et, sSetup_cat, bEighthNotQuarter) VALUES (900, ?, 2, 3, 9.9, 6.1, 'DA', ?)"_s,
        {kCar, SqlYesNo(!quarterMile)});

    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, quarterMile, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());

    for (const DataGrid* grid : {setup->ssdbgMain, setup->ssdbgAvailableRuns}) {
        QCOMPARE(ColumnNames(grid), names);
        // The key is loaded but hidden, and column 1 is visible. Keys() relies on the first and
        // CellCentre() on the second.
        QVERIFY(grid->isColumnHidden(0));
        QVERIFY(!grid->isColumnHidden(1));
        QCOMPARE(grid->column(0).caption, u"Key"_s);
    }
    // The available run: its key, its event and result by name, the ET of
    // the distance by the catalogue's pattern.
    const DataGrid* available = setup->ssdbgAvailableRuns;
    QCOMPARE(Keys(available), QList<qint64>{run});
    // Looks the column up by field name in the first row, so the checks below do not depend on
    // column positions.
    const auto cell = [](const DataGrid* grid, const QString& name) {
        return grid->cellText(0, grid->columnIndex(name));
    };
    QCOMPARE(cell(available, u"lEvent_id"_s), u"Spring Nationals"_s);
    QCOMPARE(cell(available, u"lRunType_id"_s), u"Win"_s);
    QCOMPARE(cell(available, quarterMile ? u"i14Mile_et"_s : u"i18Mile_et"_s), et);
    // Stored as 2024-05-04 and shown month first.
    QCOMPARE(cell(available, u"dtRun_dt"_s), u"05/04/2024"_s);
    // The setup row reads the same way from its own table.
    QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{900});
    QCOMPARE(cell(setup->ssdbgMain, u"lEvent_id"_s), u"Summer Bracket"_s);
    QCOMPARE(cell(setup->ssdbgMain, u"lRunType_id"_s), u"Loss"_s);
    QCOMPARE(setup->windowTitle(), u"Density Altitude Setup"_s);
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::offersTheRunsWithAnETAtTheDistance_data()
{
    QTest::addColumn<bool>("quarterMile");
    QTest::newRow("1/4 mile") << true;
    QTest::newRow("1/8 mile") << false;
}

void TestFrmCarSetup::offersTheRunsWithAnETAtTheDistance()
{
    // Runs added out of date order, some without a time at one distance.
    QFETCH(bool, quarterMile);
    const qint64 both = addRun(kCar, 3, u"2024-06-01"_s, 10.2, 6.4);
    const qint64 quarterOnly = addRun(kCar, 1, u"2024-04-01"_s, 10.4, 0);
    const qint64 eighthOnly = addRun(kCar, 2, u"2024-05-01"_s, QVariant(), 6.6);
    // Same day as quarterOnly but at 15:30 instead of 10:00, so the time has to decide the order
    // between the two.
    const qint64 laterSameDay = addRun(kCar, 5, u"2024-04-01"_s, 10.5, 6.7, u"15:30:00"_s);
    addRun(kCar, 4, u"2024-03-01"_s, 0, QVariant()); // no time at either distance
    // A negative ET counts as no time, as 0 and Null do.
    addRun(kCar, 6, u"2024-03-02"_s, -1, -1);
    addRun(kOtherCar, 1, u"2024-01-01"_s, 9.9, 6.1);

    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, quarterMile, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());

    // At the 1/4 mile, eighthOnly drops out for its Null, leaving April 1 at 10:00, April 1 at
    // 15:30 and June 1. At the 1/8 mile, quarterOnly drops out for its 0, leaving April 1, May 1
    // and June 1. The key order would be different in both cases, so the sorting really is by date
    // and time.
    const QList<qint64> expected = quarterMile ? QList<qint64>{quarterOnly, laterSameDay, both}
                                               : QList<qint64>{laterSameDay, eighthOnly, both};
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), expected);
    QCOMPARE(setup->ssdbgMain->rowCount(), 0);
    QCOMPARE(setup->SetupRunIdList(), QString());
    // With an empty list there is room to add but nothing to remove.
    QVERIFY(setup->sscmdSaveSetup->isEnabled());
    QVERIFY(!setup->sscmdDelete->isEnabled());
    // The oldest run is highlighted, and the focus waits in its grid.
    QCOMPARE(setup->ssdbgAvailableRuns->selectedRowList(), QList<int>{0});
    QCOMPARE(QApplication::focusWidget(), setup->ssdbgAvailableRuns);
}

void TestFrmCarSetup::aCarWithoutRuns()
{
    // The other car has both a run and a setup row, so empty grids below mean that the window
    // filters by car, not that the tables are empty.
    addRun(kOtherCar, 1, u"2024-01-01"_s, 9.9, 6.1);
    gDb.exec(u"INSERT INTO tblCarSetup (lRun_id, lCar_id, i14Mile_et, sSetup_cat, "
             "bEighthNotQuarter) VALUES (1, ?, 9.9, 'DA', 0)"_s,
             {kOtherCar});
    // Taken after the inserts, so comparing it again after the click shows whether the click wrote
    // something.
    const QString before = TestSupport::Dump(gDb);

    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(setup->ssdbgMain->rowCount(), 0);
    QCOMPARE(setup->ssdbgAvailableRuns->rowCount(), 0);
    // The columns are set up even when there are no rows: six fields, one ET and four weather
    // values.
    QCOMPARE(setup->ssdbgMain->columnCount(), 11);
    QVERIFY(!setup->sscmdDelete->isEnabled());
    // Adding is offered, and does nothing without a run to add.
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::fillsAListUpToItsLimit_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("quarterMile");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("caption");
    // The limit depends on the category alone: three runs for DA and two for TS, at either
    // distance.
    QTest::newRow("DA 1/4") << u"DA"_s << true << 3 << u"Density Altitude Setup"_s;
    QTest::newRow("DA 1/8") << u"DA"_s << false << 3 << u"Density Altitude Setup"_s;
    QTest::newRow("TS 1/4") << u"TS"_s << true << 2 << u"Throttle Stop Setup"_s;
    QTest::newRow("TS 1/8") << u"TS"_s << false << 2 << u"Throttle Stop Setup"_s;
}

void TestFrmCarSetup::fillsAListUpToItsLimit()
{
    QFETCH(QString, category);
    QFETCH(bool, quarterMile);
    QFETCH(int, limit);
    QFETCH(QString, caption);
    QList<qint64> runs;
    // Five runs are more than the highest limit, so some are still on offer when the list is full.
    // Each has a time at both distances, 10.1 and 6.1 up to 10.5 and 6.5; the division by 10.0
    // keeps the fraction that an integer division would lose.
    for (int i = 1; i <= 5; ++i)
        runs << addRun(kCar, i, u"2024-05-0%1"_s.arg(i), 10 + i / 10.0, 6 + i / 10.0);

    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, category, quarterMile, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(setup->windowTitle(), caption);

    // The newest run by a double click, then the oldest left by the button.
    DoubleClickRow(setup->ssdbgAvailableRuns, 4);
    QCOMPARE(listed(kCar, category, !quarterMile), QList<qint64>{runs[4]});
    QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{runs[4]});
    QVERIFY(!Keys(setup->ssdbgAvailableRuns).contains(runs[4]));
    QVERIFY(setup->sscmdDelete->isEnabled());
    // Starts at 1 because the double click has already added one run. Each click takes the oldest
    // run still offered: with a limit of 3 the button adds runs 0 and 1, with a limit of 2 only
    // run 0.
    for (int added = 1; added < limit; ++added) {
        QVERIFY(setup->sscmdSaveSetup->isEnabled());
        QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    }
    // For a limit of 3 this gives runs 0, 1 and 4. Run 4 went in first but comes last, since the
    // list is sorted by date and not by the order of adding.
    QList<qint64> expected = runs.mid(0, limit - 1) << runs[4];
    QCOMPARE(listed(kCar, category, !quarterMile), expected);
    // Listed by date, each list under its own category and distance only.
    QCOMPARE(Keys(setup->ssdbgMain), expected);
    QStringList ids;
    for (const qint64 id : expected)
        ids << QString::number(id);
    // The keys are joined by bare commas, in the order of the grid.
    QCOMPARE(setup->SetupRunIdList(), ids.join(u','));
    // Counted over the whole table, so a row filed under another category or distance would show
    // up here.
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblCarSetup"_s).toInt(), limit);

    // A full list takes no more, however the user asks.
    QVERIFY(!setup->sscmdSaveSetup->isEnabled());
    QCOMPARE(setup->ssdbgAvailableRuns->rowCount(), 5 - limit);
    // A double click does not pass through the disabled button, so the limit has to hold on this
    // path as well.
    DoubleClickRow(setup->ssdbgAvailableRuns, 0);
    // Has to come before the click that causes the warning. The text must match exactly, and Qt
    // Test fails the test if the message never arrives.
    QTest::ignoreMessage(QtWarningMsg,
                         "WindowDriver: sscmdSaveSetup cannot be clicked (hidden or disabled)");
    QVERIFY(!ui.click(u"sscmdSaveSetup"_s));
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblCarSetup"_s).toInt(), limit);
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::aRunStandsInEachListOnItsOwn()
{
    const qint64 run = addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.3);
    const qint64 other = addRun(kCar, 2, u"2024-05-02"_s, 10.2, 6.4);
    const qint64 foreign = addRun(kOtherCar, 1, u"2024-05-01"_s, 9.9, 6.1);
    // A setup row of the other car in the same category and distance. It has to survive everything
    // done below.
    gDb.exec(u"INSERT INTO tblCarSetup (lRun_id, lCar_id, sSetup_cat, bEighthNotQuarter) "
             "VALUES (?, ?, 'DA', 0)"_s,
             {foreign, kOtherCar});
    CarWindowStandIn car;
    ShowCaller(car);

    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    {
        TestSupport::WindowDriver ui(setup);
        QVERIFY(ui.show());
        DoubleClickRow(setup->ssdbgAvailableRuns, RowOf(setup->ssdbgAvailableRuns, run));
        QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{run});
        // The same run is offered for the other distance, and added there
        // as a row of its own.
        QVERIFY(ui.click(u"rdo18MileSetup"_s));
        QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{});
        QCOMPARE(Keys(setup->ssdbgAvailableRuns), (QList<qint64>{run, other}));
        DoubleClickRow(setup->ssdbgAvailableRuns, 0);
        QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{run});
    }
    // And for the other category.
    Open(&car, kCar, u"TS"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), (QList<qint64>{run, other}));
    DoubleClickRow(setup->ssdbgAvailableRuns, 0);
    QCOMPARE(listed(kCar, u"DA"_s, false), QList<qint64>{run});
    QCOMPARE(listed(kCar, u"DA"_s, true), QList<qint64>{run});
    QCOMPARE(listed(kCar, u"TS"_s, false), QList<qint64>{run});
    QCOMPARE(listed(kOtherCar, u"DA"_s, false), QList<qint64>{foreign});
    // Each is a whole copy of the run, category and distance included.
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblCarSetup WHERE i14Mile_et = 10.1 AND "
                        "i18Mile_et = 6.3 AND dtRun_dt = '2024-05-01' AND lCar_id = ?"_s,
                        {kCar})
                 .toInt(),
             3);

    // Removing takes the run out of this list alone; it is offered again.
    QVERIFY(ui.click(u"sscmdDelete"_s));
    QCOMPARE(listed(kCar, u"TS"_s, false), QList<qint64>{});
    QCOMPARE(listed(kCar, u"DA"_s, false), QList<qint64>{run});
    QCOMPARE(listed(kCar, u"DA"_s, true), QList<qint64>{run});
    QCOMPARE(listed(kOtherCar, u"DA"_s, false), QList<qint64>{foreign});
    QCOMPARE(setup->ssdbgMain->rowCount(), 0);
    QVERIFY(!setup->sscmdDelete->isEnabled());
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), (QList<qint64>{run, other}));
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::tabLeavesTheGrids_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("next");
    // The names are object names, as ui.focus() takes them and as the focused widget reports them.
    // Together the rows fix the tab order: sscmdClose, ssdbgMain, ssdbgAvailableRuns,
    // sscmdSaveSetup.
    QTest::newRow("Tab from the list") << "ssdbgMain" << false << "ssdbgAvailableRuns";
    QTest::newRow("Shift+Tab from the list") << "ssdbgMain" << true << "sscmdClose";
    QTest::newRow("Tab from the other runs") << "ssdbgAvailableRuns" << false << "sscmdSaveSetup";
    QTest::newRow("Shift+Tab from the other runs") << "ssdbgAvailableRuns" << true << "ssdbgMain";
}

// Tab and Shift+Tab go on to the next control and leave the highlighted
// runs where they are: the add takes the run the racer chose.
void TestFrmCarSetup::tabLeavesTheGrids()
{
    QFETCH(QString, grid);
    QFETCH(bool, back);
    QFETCH(QString, next);
    QList<qint64> runs;
    for (int i = 1; i <= 4; ++i)
        runs << addRun(kCar, i, u"2024-05-0%1"_s.arg(i), 10 + i / 10.0, 6 + i / 10.0);
    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // Two of the four runs move to the list, so both grids have a second row to highlight and the
    // DA list still has room for a third run.
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    // Row 1 in both grids, because row 0 is highlighted by default and a selection that was reset
    // would go unnoticed there.
    ClickRow(setup->ssdbgMain, 1);
    ClickRow(setup->ssdbgAvailableRuns, 1);
    const QList<int> mainRows = setup->ssdbgMain->selectedRowList();
    // Runs 0 and 1 have been added, so runs 2 and 3 are left and row 1 holds run 3.
    const qint64 chosen = Keys(setup->ssdbgAvailableRuns)[1];
    QVERIFY(ui.focus(grid));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    TestSupport::KeyStroke(back ? Qt::Key_Backtab : Qt::Key_Tab,
                           back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(setup->ssdbgMain->selectedRowList(), mainRows);
    QCOMPARE(setup->ssdbgAvailableRuns->selectedRowList(), QList<int>{1});
    // Adds the third run. If the key had moved the highlight, run 2 would go in instead of the
    // chosen one.
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QVERIFY(listed(kCar, u"DA"_s, false).contains(chosen));
}

void TestFrmCarSetup::removesExactlyTheHighlightedRun()
{
    QList<qint64> runs;
    for (int i = 1; i <= 3; ++i)
        runs << addRun(kCar, i, u"2024-05-0%1"_s.arg(i), 10 + i / 10.0, 6 + i / 10.0);
    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // Three adds fill the DA list, so nothing is on offer until one is removed.
    for (int i = 0; i < 3; ++i)
        QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QCOMPARE(Keys(setup->ssdbgMain), runs);

    // However the user tries to highlight several, one run goes.
    ClickRow(setup->ssdbgMain, 0);
    ClickRow(setup->ssdbgMain, 2, Qt::ControlModifier);
    ClickRow(setup->ssdbgMain, 1, Qt::ShiftModifier);
    // Only the number of highlighted rows is fixed here, not which one it is. The next line
    // therefore asks the grid for the run before it is deleted.
    QCOMPARE(setup->ssdbgMain->selectedRowList().size(), 1);
    const qint64 highlighted = Keys(setup->ssdbgMain)[setup->ssdbgMain->selectedRowList()[0]];
    QVERIFY(ui.click(u"sscmdDelete"_s));
    QList<qint64> left = runs;
    left.removeOne(highlighted);
    QCOMPARE(listed(kCar, u"DA"_s, false), left);
    QCOMPARE(Keys(setup->ssdbgMain), left);
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{highlighted});
    // Two of three places are taken again, so adding is possible once more.
    QVERIFY(setup->sscmdSaveSetup->isEnabled());
}

void TestFrmCarSetup::aFailedAddIsReportedAndLeavesNoRow()
{
    const qint64 run = addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.3);
    // The trigger makes SQLite abort the insert and undo it, with a text that can be found again
    // in the detail of the message.
    gDb.exec(u"CREATE TRIGGER tstRefuse AFTER INSERT ON tblCarSetup "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"TS"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    DoubleClickRow(setup->ssdbgAvailableRuns, 0);

    // shown() counts in size_t, and QCOMPARE wants the same type on both sides.
    QCOMPARE(ui.boxes().shown().size(), size_t(1));
    QVERIFY(ui.boxes().shown()[0].text.startsWith(u"Nothing was saved: "_s));
    QVERIFY(ui.boxes().shown()[0].detail.contains(u"disk full"_s));
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblCarSetup"_s).toInt(), 0);
    // A transaction left open by the failed add would swallow the writes that follow, so the depth
    // has to be back at 0.
    QCOMPARE(gDb.transactionDepth(), 0);
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{run});
    QCOMPARE(setup->ssdbgMain->rowCount(), 0);

    // Once the fault is gone the same run goes in, once.
    gDb.exec(u"DROP TRIGGER tstRefuse"_s);
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QCOMPARE(listed(kCar, u"TS"_s, false), QList<qint64>{run});
}

void TestFrmCarSetup::aKeyWithoutCatalogueRowStillNamesTheRun()
{
    // A catalogue without a row for the key: the key shows as it is stored.
    const qint64 run = addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.3);
    // exec() returns the number of rows changed. Checking it makes sure that the catalogue had
    // such a row, since otherwise the test would prove nothing.
    QVERIFY(gDb.exec(u"DELETE FROM tblListViewColumns WHERE sFieldName = 'lRun_id'"_s) > 0);
    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // The key still has to be in column 0, as both Keys() and the add depend on it.
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{run});
    DoubleClickRow(setup->ssdbgAvailableRuns, 0);
    QCOMPARE(listed(kCar, u"DA"_s, false), QList<qint64>{run});
    QCOMPARE(Keys(setup->ssdbgMain), QList<qint64>{run});
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::aBrokenLookUpIsToldOnce()
{
    addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.3);
    // Points the look-up of the lEvent_id column at a table that does not exist.
    gDb.exec(u"UPDATE tblListViewColumns SET sLookupTable_nm = 'tblNoSuch' WHERE lLVC_id = 83"_s);
    CarWindowStandIn car;
    // The message comes up inside Open(), before there is a WindowDriver to collect it, so a
    // script of its own has to be in place first.
    MsgScript opening;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    QCOMPARE(opening.shown().size(), size_t(1));
    QVERIFY(opening.shown()[0].text.contains(u"tblNoSuch"_s));
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // The grids fill; only the broken column stays empty.
    QCOMPARE(setup->ssdbgAvailableRuns->rowCount(), 1);
    QCOMPARE(setup->ssdbgAvailableRuns->cellText(
                 0, setup->ssdbgAvailableRuns->columnIndex(u"lEvent_id"_s)),
             QString());
    QCOMPARE(setup->ssdbgAvailableRuns->cellText(
                 0, setup->ssdbgAvailableRuns->columnIndex(u"lRunType_id"_s)),
             u"Win"_s);
    // Said at the opening, not at each reload.
    QVERIFY(ui.click(u"rdo18MileSetup"_s));
    QVERIFY(ui.click(u"sscmdSaveSetup"_s));
    QVERIFY(ui.boxes().shown().empty());
}

void TestFrmCarSetup::aFailedReadIsReported()
{
    addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.3);
    CarWindowStandIn car;
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(setup->ssdbgAvailableRuns->rowCount(), 1);
    // With the table renamed, the next read fails while the connection itself still works. The
    // click on the other distance brings that read about.
    gDb.exec(u"ALTER TABLE tblCarSetup RENAME TO tblCarSetupGone"_s);
    QVERIFY(ui.click(u"rdo18MileSetup"_s));
    QCOMPARE(ui.boxes().shown().size(), size_t(1));
    // The title is optional. A box without one compares as an empty string and fails here.
    QCOMPARE(ui.boxes().shown()[0].title.value_or(QString()), u"LoadSetupGrid()"_s);
    // Nothing stands to be added or removed on what could not be read.
    QCOMPARE(setup->ssdbgMain->rowCount(), 0);
    QCOMPARE(setup->ssdbgAvailableRuns->rowCount(), 0);
    QVERIFY(!setup->sscmdSaveSetup->isEnabled());
    QVERIFY(!setup->sscmdDelete->isEnabled());
}

void TestFrmCarSetup::aDistanceChangeReachesTheCaller()
{
    // Each run has a time at one distance only, so the run on offer tells which distance the grid
    // was loaded for.
    const qint64 quarterOnly = addRun(kCar, 1, u"2024-05-01"_s, 10.1, QVariant());
    const qint64 eighthOnly = addRun(kCar, 2, u"2024-05-02"_s, QVariant(), 6.4);
    PredictionStandIn prediction;
    ShowCaller(prediction);
    frmCarSetup* setup = Open(&prediction, kCar, u"TS"_s, true, true);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // Opening at the distance the caller asked for tells it nothing.
    QCOMPARE(prediction.told, QList<bool>{});
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{quarterOnly});

    // Set up after the window is shown, so the loading at the opening is not counted. Choosing one
    // radio button also switches the other one off, and the two changes together may cause only
    // one reload and one call to the caller.
    QSignalSpy reloads(setup->ssdbgAvailableRuns->model(), &QAbstractItemModel::modelReset);
    QVERIFY(ui.click(u"rdo18MileSetup"_s));
    QCOMPARE(prediction.told, QList<bool>{false});
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{eighthOnly});
    QVERIFY(ColumnNames(setup->ssdbgMain).contains(u"i18Mile_et"_s));
    QVERIFY(!ColumnNames(setup->ssdbgMain).contains(u"i14Mile_et"_s));

    // The option in force changes nothing.
    QVERIFY(ui.click(u"rdo18MileSetup"_s));
    QCOMPARE(prediction.told, QList<bool>{false});
    QCOMPARE(reloads.size(), 1);

    QVERIFY(ui.click(u"rdo14MileSetup"_s));
    QCOMPARE(prediction.told, (QList<bool>{false, true}));
    QCOMPARE(Keys(setup->ssdbgAvailableRuns), QList<qint64>{quarterOnly});
    QVERIFY(setup->QuarterMile());
}

void TestFrmCarSetup::aClosedCallerHearsNothing()
{
    addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.4);
    PredictionStandIn prediction;
    ShowCaller(prediction);
    // Opened at the 1/8 mile with notification on, so the later click on the 1/4 mile is a real
    // change that an open caller would hear of.
    frmCarSetup* setup = Open(&prediction, kCar, u"DA"_s, false, true);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    prediction.close();
    QVERIFY(setup->isVisible());
    QVERIFY(ui.click(u"rdo14MileSetup"_s));
    QVERIFY(setup->QuarterMile());
    QCOMPARE(prediction.told, QList<bool>{});
}

void TestFrmCarSetup::anOpeningFromTheCarWindowLeavesThePredictionWindowAlone()
{
    addRun(kCar, 1, u"2024-05-01"_s, 10.1, 6.4);
    // Held by a pointer so that it can be destroyed in the middle of the test.
    auto prediction = std::make_unique<PredictionStandIn>();
    ShowCaller(*prediction);
    CarWindowStandIn car;
    ShowCaller(car);

    frmCarSetup* setup = Open(prediction.get(), kCar, u"DA"_s, false, true);
    // Becomes null if the window is destroyed, which shows below that it does not go down together
    // with its first caller.
    QPointer<frmCarSetup> open = setup;
    {
        TestSupport::WindowDriver ui(setup);
        QVERIFY(ui.show());
    }
    // The car window opens the window while it is open for the prediction
    // window, at another distance; the prediction window hears nothing.
    QCOMPARE(Open(&car, kCar, u"DA"_s, true, false), setup);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(prediction->told, QList<bool>{});
    QCOMPARE(setup->CallerWindow(), &car);
    QVERIFY(!setup->NotifyCaller());

    // Nor later, nor once it is gone.
    QVERIFY(ui.click(u"rdo18MileSetup"_s));
    QCOMPARE(prediction->told, QList<bool>{});
    // From here on a call to the old caller would reach a destroyed object, so the next click also
    // shows that no pointer to it is still used.
    prediction.reset();
    QVERIFY(open);
    QVERIFY(ui.click(u"rdo14MileSetup"_s));
    QVERIFY(open);
    QVERIFY(setup->rdo14MileSetup->isChecked());
}

void TestFrmCarSetup::closingReleasesTheWindow()
{
    CarWindowStandIn car;
    QPointer<frmCarSetup> setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    QCOMPARE(TestSupport::OpenWindow(u"frmCarSetup"_s), setup.data());
    QVERIFY(ui.click(u"sscmdClose"_s));
    // Carries out the deferred delete that closing has posted; until then the QPointer would still
    // be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!setup);
    // The next opening loads afresh, on the car the main window shows.
    DefaultCarSet(gDb, kOtherCar);
    frmCarSetup* again = frmCarSetup::Instance();
    QCOMPARE(again->txtSetupType->text(), u"DA"_s);
    QCOMPARE(again->txtCarId->text(), QString::number(kOtherCar));
    // This instance was never shown, so it is deleted here directly instead of through sscmdClose.
    delete again;
}

// F1 opens the car setups' section of the help, not the page of the window
// that opened the setup window.
void TestFrmCarSetup::f1OpensTheCarSetupsHelp()
{
    HelpInit();
    QList<QUrl> opened;
    // Takes the place of the normal opener, so the address is recorded and no browser starts.
    // Returning true reports it as opened.
    HelpSetOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // The opener holds a reference to the local list, and a failing check leaves the function
    // early. The guard takes the opener out on every way out, before the list is gone.
    const auto restore = qScopeGuard([] { HelpSetOpener({}); });
    CarWindowStandIn car;
    // Gives the caller a help context of its own, so that F1 answered from the caller would lead
    // to the wrong place.
    HelpContextSet(&car, 740);
    ShowCaller(car);
    frmCarSetup* setup = Open(&car, kCar, u"DA"_s, true, false);
    TestSupport::WindowDriver ui(setup);
    QVERIFY(ui.show());
    // The key goes to a grid inside the window, where the focus is in normal use, so the help has
    // to be found from a child control.
    QTest::keyClick(setup->ssdbgAvailableRuns, Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].fileName(), u"tune-up.html"_s);
    QCOMPARE(opened[0].fragment(), u"car-setups"_s);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestFrmCarSetup)
#include "tst_frmcarsetup.moc"
