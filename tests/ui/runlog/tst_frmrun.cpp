/*
 * Follows the run window from opening over edits, saves and deletes to closing, and checks it
 * against the stored rows and the main window's grid. init() stores two runs and shows the main
 * window. A test then opens the window with a tool, mostly through openRun(), and works it through
 * the driver m_run. A MsgScript has to exist before the step that may ask, as it gives the answers
 * and collects the texts. An open run window holds one grid lock, and most ways of closing it are
 * checked for giving that lock back.
 */
#include "data/Database.h"
#include "data/Message.h"
#include "data/Schema.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/RunFixture.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/RunFieldCatalogue.h"
#include "ui/runlog/frmRun.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Off until the first edit and switched on together, so the tests loop over all three.
const QString kSaveTools[] = {u"ID_Save"_s, u"ID_SaveandNew"_s, u"ID_SaveandClose"_s};

// Counts the runs of all cars; init() leaves two.
qint64 RunCount()
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblRuns"_s).toLongLong();
}

// Column 0 of the main grid holds the run's key, so this lists the runs by id in the order shown.
QStringList GridKeys(const DataGrid* grid)
{
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->cellText(row, 0);
    return keys;
}

// The run window whose weather arithmetic fails, for the closing path.
class FailingWeatherRun : public frmRun {
public:
    using frmRun::frmRun;

protected:
    // Throws on each call. Closing with Yes runs into it, closing with No does not, and
    // anErrorWhileClosingKeepsTheWindow() uses both.
    void WeatherCalc() override { throw DataError(5, kEngineSource, u"database is locked"_s); }
};

// The run window that counts its deferred maintenance alerts.
class AlertCountingRun : public frmRun {
public:
    using frmRun::frmRun;
    // Raised by the override below, which shows nothing, so a test can tell how often the alert
    // was due.
    int alerts = 0;

protected:
    void MaintenanceAlertShow() override { ++alerts; }
};

// The request for opening a stored run, needed where a test constructs its own kind of frmRun
// instead of using the main window's tool. The caption is passed in and not worked out from the
// run.
RunWindowRequest StoredRunRequest(qint64 runId, const QString& caption)
{
    RunWindowRequest request;
    request.newRun = false;
    request.runId = runId;
    request.caption = caption;
    return request;
}

} // namespace

// Members used here but not declared, such as m_db, m_main, m_ui, m_run, open() and runWindow(),
// come from the base class.
class TestFrmRun : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void catalogueMatchesSchemaAndWindow();
    void layout();
    void intervalBoxesStandBetweenTheirMarks_data();
    void intervalBoxesStandBetweenTheirMarks();
    void opening_data();
    void opening();
    void aRunGoneMeanwhileIsReportedAndTheWindowCloses();
    void aSecondOpeningClosesTheFirstWindowThroughItsPrompt();
    void activationFocusesTheEventOnceAndKeepsEdits();
    void theCarCannotBeChanged();
    void editsMarkTheirOwnField_data();
    void editsMarkTheirOwnField();
    void fillingUnderShowModeMarksNothing();
    void commandsNeverClaimASave();
    void deleteRemovesTheRunAndItsRow_data();
    void deleteRemovesTheRunAndItsRow();
    void theMainDeleteGoesThroughTheOpenWindow();
    void closing_data();
    void closing();
    void anErrorWhileClosingKeepsTheWindow();
    void theDeferredMaintenanceAlertShowsOnceAtClosing();
    void theMainWindowsExitAsksAboutAnEditedRun();

private:
    // Makes the grid row of the run current, as a click does.
    void selectRun(qint64 runId);
    // ID_Open opens the run in the grid's current row, so the row has to be chosen first.
    frmRun* openRun(qint64 runId)
    {
        selectRun(runId);
        return open(u"ID_Open"_s);
    }

    // Car 7's runs in grid order, at event 1.
    qint64 m_first = 0, m_second = 0;
};

void TestFrmRun::init()
{
    // Comes first, as it makes the database that addRun() writes to below.
    kitInit();
    // The fuller of the two: it has a time, a dial-in, a jet, notes and the right lane. The second
    // run leaves most of that unset and uses the left lane, so the tests can tell which one was
    // loaded.
    m_first = m_db->addRun(7, 1,
                           {{u"lRun_num"_s, 1},
                            {u"dtRun_dt"_s, u"2026-05-02"_s},
                            {u"dtRun_tm"_s, u"09:15:00"_s},
                            {u"iDialIn_val"_s, 8.9},
                            {u"sLane_nm"_s, u"R"_s},
                            {u"sJet1_val"_s, u"72"_s},
                            {u"sRunNotes_tx"_s, u"Cool air"_s},
                            {u"lRunType_id"_s, 1},
                            {u"lOpponent_id"_s, 0}});
    m_second = m_db->addRun(7, 1,
                            {{u"lRun_num"_s, 2},
                             {u"dtRun_dt"_s, u"2026-05-03"_s},
                             {u"sLane_nm"_s, u"L"_s},
                             {u"lRunType_id"_s, 1},
                             {u"lOpponent_id"_s, 0}});
    // Shown only after both runs are stored, so the grid has them from the start; the check below
    // makes sure of it.
    QVERIFY(mainShow());
    QCOMPARE(m_main->ssdbgMain->rowCount(), 2);
}

void TestFrmRun::cleanup()
{
    kitCleanup();
}

void TestFrmRun::selectRun(qint64 runId)
{
    DataGrid* grid = m_main->ssdbgMain;
    // Looks for the key and not for a row number, since the order can change. A run that is not in
    // the grid fails here.
    const std::optional<int> row = grid->findRow(runId);
    QVERIFY(row);
    // Uses a column that is shown, as a click can't reach a hidden one.
    grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));
    QCOMPARE(grid->currentRow(), *row);
}

// ---- The catalogue and the layout ---------------------------------------------------

void TestFrmRun::catalogueMatchesSchemaAndWindow()
{
    // Held in lower case, and looked up in lower case, so a difference in case between the
    // catalogue and the schema is no failure.
    QSet<QString> columns;
    for (const ColumnDef& column : TableColumnDefs(gDb, u"tblRuns"_s))
        columns << column.name.toLower();
    frmRun* run = open(u"ID_NewRun"_s);
    QVERIFY(run);
    QSet<QString> names;
    QSet<QString> runColumns;
    for (const RunField& field : RunFieldCatalogue()) {
        const QString name = field.objectName();
        QVERIFY2(columns.contains(field.column.toLower()), qPrintable(field.column));
        // Names must be unique, because fields are found by them.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        runColumns << field.column;
        QWidget* control = run->FieldControl(field);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->objectName(), name);
        // Compares addresses: the lookup has to return the catalogue's own entry, not an equal
        // copy.
        QCOMPARE(RunFieldByName(name), &field);
        // The kind decides the class of the control. Kinds without a case of their own, the
        // derived ones among them, are plain line edits.
        switch (field.kind) {
        case RunFieldKind::Lookup:
            QVERIFY2(qobject_cast<QComboBox*>(control), qPrintable(name));
            break;
        case RunFieldKind::YesNo:
            QVERIFY2(qobject_cast<QCheckBox*>(control), qPrintable(name));
            break;
        case RunFieldKind::Lane:
            QVERIFY2(qobject_cast<QRadioButton*>(control), qPrintable(name));
            break;
        case RunFieldKind::Notes:
            QVERIFY2(qobject_cast<QPlainTextEdit*>(control), qPrintable(name));
            break;
        default:
            QVERIFY2(qobject_cast<QLineEdit*>(control), qPrintable(name));
            break;
        }
        // A frame is optional; where the catalogue names one, the control has to stand inside it.
        if (!field.frame.isEmpty()) {
            auto* frame = run->findChild<QGroupBox*>(field.frame);
            QVERIFY2(frame && frame->isAncestorOf(control), qPrintable(name));
        }
        // The tab number is looked at only for fields of the setup area, where it is the index of
        // a page in sstabSetup.
        if (field.area == RunArea::Setup) {
            QWidget* page = run->sstabSetup->widget(field.tab);
            QVERIFY2(page->isAncestorOf(control), qPrintable(name));
        }
    }
    // Every setup, custom, time-slip and weather column has its field.
    for (const QStringList* group :
         {&SetupColumns(), &CustomColumns(), &TimeSlipColumns(), &WeatherColumns()})
        for (const QString& column : *group)
            QVERIFY2(runColumns.contains(column), qPrintable(column));
    // Catches a field dropped or added by accident. It has to change along with the catalogue.
    QCOMPARE(names.size(), 98);
    // Index n of an array stands for column n + 1.
    QCOMPARE(RunFieldByName(u"txtJet(0)"_s)->column, u"sJet1_val"_s);
    QCOMPARE(RunFieldByName(u"txtThrottleStop(3)"_s)->column, u"sThrottleStop4_val"_s);
    // The lane is one column with two option buttons; the left one stands for the field.
    QCOMPARE(RunFieldByColumn(u"sLane_nm"_s)->objectName(), u"ssoptLeft"_s);
    QCOMPARE(run->txtJet[7]->objectName(), u"txtJet(7)"_s);
    // The caption's name counts from 1 and has no brackets, unlike the array boxes, where index
    // and name agree.
    QCOMPARE(run->CustomCaption[5]->objectName(), u"CustomCaption6"_s);
    // The stores' columns are the run's, and no field shows them.
    for (const QString& column : CarriedBaseTuneColumns() + CarriedNozzleColumns()) {
        // These columns exist in tblRuns but must not turn up in the catalogue, so both directions
        // are checked.
        QVERIFY2(columns.contains(column.toLower()), qPrintable(column));
        QVERIFY2(!RunFieldByColumn(column), qPrintable(column));
    }
    QCOMPARE(CarriedNozzleColumns().size(), 32);
    // Eight other nozzle columns come before the first blower nozzle, hence index 8. The order of
    // the list matters, not just its length.
    QCOMPARE(CarriedNozzleColumns().at(8), u"sBlowerNozzle1_val"_s);
}

void TestFrmRun::layout()
{
    frmRun* run = open(u"ID_NewRun"_s);
    QVERIFY(run);
    QStringList tabs;
    for (int i = 0; i < run->sstabSetup->count(); ++i)
        tabs << run->sstabSetup->tabText(i);
    // The captions must come in the same order as the list, since the tab number in the catalogue
    // is an index into it.
    QCOMPARE(tabs, RunSetupTabCaptions());
    QCOMPARE(tabs.size(), 8);
    QCOMPARE(run->SSPanel7->title(), u"Summary Information"_s);
    QCOMPARE(run->SSPanel5->title(), u"Run Results"_s);
    QCOMPARE(run->SSPanel6->title(), u"Weather Conditions "_s);
    for (QWidget* pane :
         {static_cast<QWidget*>(run->SSPanel7), static_cast<QWidget*>(run->SSPanel5),
          static_cast<QWidget*>(run->SSPanel6), static_cast<QWidget*>(run->sstabSetup)})
        QVERIFY(run->SSSplitter1->isAncestorOf(pane));
    QCOMPARE(run->ssfraThrottleStop->title(), u"Throttle Stop"_s);
    QCOMPARE(run->ssfraBypassJets->title(), u"Bypass Jets"_s);

    // Labels and units as the racer reads them.
    const auto labelOf = [run](const QString& name) {
        auto* label = run->findChild<QLabel*>(name);
        return label ? label->text() : u"<none>"_s;
    };
    QCOMPARE(labelOf(u"lblWetBulbTemp"_s), u"Wet  Bulb Temp:"_s);
    QCOMPARE(labelOf(u"lblWetBulbTempUnit"_s), u"°F"_s);
    QCOMPARE(labelOf(u"lblBarometricPressureUnit"_s), u"In Hg"_s);
    QCOMPARE(labelOf(u"lblJet(6)"_s), u"7:"_s);
    // A doubled ampersand is drawn as one. A single one marks a shortcut key, as in "&L" and "&R"
    // below.
    QCOMPARE(labelOf(u"lblRingPinion"_s), u"Ring && Pinion:"_s);
    QCOMPARE(labelOf(u"lblCarbHeading"_s), u"Additional Carburetor Information"_s);
    QCOMPARE(labelOf(u"lblFuelHeading"_s), u"Additional Fuel Injection Information"_s);
    QVERIFY(labelOf(u"lblThrottleStopNote"_s).startsWith(u"Note: Throttle Stop settings are NOT"));
    QCOMPARE(run->btnTuneUpSetup[0]->text(), u"Tune-Up for this run..."_s);
    // The tune-up button exists twice, once on page 1 and once on page 2.
    QVERIFY(run->sstabSetup->widget(1)->isAncestorOf(run->btnTuneUpSetup[0]));
    QVERIFY(run->sstabSetup->widget(2)->isAncestorOf(run->btnTuneUpSetup[1]));
    QCOMPARE(run->GetWeather->text(), u"Get..."_s);
    QCOMPARE(run->ssoptLeft->text(), u"&L"_s);
    QCOMPARE(run->ssoptRight->text(), u"&R"_s);

    // The boxes the program fills: read-only, skipped by Tab, coloured.
    for (const RunField& field : RunFieldCatalogue()) {
        // Lists, check boxes, options and the notes are no line edits and are passed over.
        auto* box = qobject_cast<QLineEdit*>(run->FieldControl(field));
        if (!box)
            continue;
        const bool derived = field.kind == RunFieldKind::Derived;
        QCOMPARE(box->isReadOnly(), derived);
        // A box the program fills must not stop the user on the way through the form, so it is
        // left out of the Tab order. The flags are turned into a bool to be comparable.
        QCOMPARE(bool(box->focusPolicy() & Qt::TabFocus), !derived);
        if (derived) {
            // Two colours tell derived weather values from the other derived ones.
            const QColor back = field.group == RunColumnGroup::Weather ? QColor(192, 224, 240)
                                                                       : QColor(255, 192, 192);
            QCOMPARE(box->palette().color(QPalette::Base), back);
        }
    }
    int derived = 0;
    for (const RunField& field : RunFieldCatalogue())
        derived += field.kind == RunFieldKind::Derived;
    // Counted apart from the loop above, which would also pass if no field were marked as derived.
    QCOMPARE(derived, 11);

    // The lane: exactly one option, the other follows.
    QVERIFY(run->ssoptLeft->isChecked());
    // A new run starts on the left lane. Clicking the right one has to clear the left without a
    // second click.
    QVERIFY(m_run->click(u"ssoptRight"_s));
    QVERIFY(!run->ssoptLeft->isChecked());
    // The nitro share waits for a car on nitro.
    QVERIFY(run->txtNitro->isHidden());
    QVERIFY(run->lblNitro->isHidden());
    // isHidden() reports a widget hidden by itself. isVisible() would also be false for one that
    // merely stands on a page not in front.
    QVERIFY(!run->txtCarburetor->isHidden());

    // The band "Standard".
    QStringList band;
    // Separators are written as a bar, so the grouping of the tools is compared along with their
    // order.
    for (QAction* action : run->atbToolBar->actions())
        band << (action->isSeparator() ? u"|"_s : action->objectName());
    QCOMPARE(band,
             (QStringList{u"ID_SaveandClose"_s, u"ID_SaveandNew"_s, u"|"_s, u"ID_Print"_s, u"|"_s,
                          u"ID_Cut"_s, u"ID_Copy"_s, u"ID_Paste"_s, u"|"_s, u"ID_Delete"_s}));
}

void TestFrmRun::intervalBoxesStandBetweenTheirMarks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<bool>("tall"); // a third row, the 1/8-mile speed, lies between
    // The rows form a chain: the later mark of one interval is the earlier mark of the next, from
    // 60 feet to the quarter mile.
    QTest::newRow("60-330") << u"txt60to330foot_et"_s << u"txt60Foot_et"_s << u"txt330Foot_et"_s
                            << false;
    QTest::newRow("330-660") << u"txt330to660foot_et"_s << u"txt330Foot_et"_s << u"txt18Mile_et"_s
                             << false;
    // The eighth-mile time and speed take a row each, so between the 660 and the 1000 foot marks
    // there is one row more than elsewhere.
    QTest::newRow("660-1000") << u"txt660to1000foot_et"_s << u"txt18Mile_et"_s
                              << u"txt1000Foot_et"_s << true;
    QTest::newRow("1000-1320") << u"txt1000to1320foot_et"_s << u"txt1000Foot_et"_s
                               << u"txt14Mile_et"_s << false;
}

// Beside the slip, each interval reads as the span between its two marks.
void TestFrmRun::intervalBoxesStandBetweenTheirMarks()
{
    QFETCH(QString, box);
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(bool, tall);
    frmRun* run = open(u"ID_NewRun"_s);
    QVERIFY(run);
    // Maps each box into the window's coordinates, since boxes with different parents can't be
    // compared by their own positions. An unknown name gives an invalid rectangle, which the check
    // below reports.
    const auto rect = [run](const QString& name) {
        auto* control = run->findChild<QWidget*>(name);
        return control ? QRect(control->mapTo(run, QPoint()), control->size()) : QRect();
    };
    const QRect interval = rect(box);
    const QRect first = rect(earlier);
    const QRect second = rect(later);
    QVERIFY(interval.isValid() && first.isValid() && second.isValid());
    QVERIFY(interval.left() > first.right() && interval.left() > second.right());
    // The centre has to lie strictly between the centres of the two marks, so the box reads as the
    // span and not as a value of either row.
    QVERIFY2(interval.center().y() > first.center().y() &&
                 interval.center().y() < second.center().y(),
             qPrintable(u"%1 centred at %2, marks at %3 and %4"_s.arg(box)
                            .arg(interval.center().y())
                            .arg(first.center().y())
                            .arg(second.center().y())));
    // Nor may it reach above the first mark or below the second.
    QVERIFY(interval.top() >= first.top() && interval.bottom() <= second.bottom());
    const int plain = rect(u"txt60to330foot_et"_s).height();
    // The tall box must be at least half as high again as a plain one: with 24 pixels for the
    // plain box, 24 * 3 / 2 = 36. The 60-330 box is the measure for the others.
    if (tall)
        QVERIFY2(interval.height() >= plain * 3 / 2,
                 qPrintable(u"%1 of %2 pixels"_s.arg(interval.height()).arg(plain)));
    else
        QCOMPARE(interval.height(), plain);
}

// ---- Opening ---------------------------------------------------------------------------

void TestFrmRun::opening_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("run"); // 0: a new run; else 1 or 2 in grid order
    QTest::addColumn<QString>("caption");

    QTest::newRow("stored run") << u"Dragster"_s << false << u"ID_Open"_s << 2
                                << u"05/03/2026 - Run "_s;
    QTest::newRow("stored run, filter on")
        << u"Dragster"_s << true << u"ID_Open"_s << 1 << u"05/02/2026 - Run  (Filter Active)"_s;
    // Two tools with the same result: both start a new run.
    QTest::newRow("New Run") << u"Dragster"_s << false << u"ID_NewRun"_s << 0 << u"New - Run "_s;
    QTest::newRow("New") << u"Dragster"_s << false << u"ID_New"_s << 0 << u"New - Run "_s;
    // This car has no runs, so the tool that opens a run has no row to take and starts a new one.
    QTest::newRow("empty grid") << u"Altered"_s << false << u"ID_Open"_s << 0 << u"New - Run "_s;
}

void TestFrmRun::opening()
{
    QFETCH(QString, car);
    QFETCH(bool, filter);
    QFETCH(QString, tool);
    QFETCH(int, run);
    QFETCH(QString, caption);
    QVERIFY(m_ui->choose(u"ID_CarList"_s, car));
    if (filter) {
        // The run is read by its key alone, whatever the filter selects.
        m_main->SetRunFilterActive(true);
        // Reads the list again with the filter on before a row is chosen.
        QVERIFY(m_ui->trigger(u"ID_Runs"_s));
    }
    // Index 0 is the key a new run reports, so one array serves both the choice of the row and the
    // check of RecordKey().
    const qint64 keys[] = {0, m_first, m_second};
    if (run > 0)
        selectRun(keys[run]);

    MsgScript boxes;
    frmRun* window = open(tool);
    QVERIFY(window);
    // Opening must not raise a message in any row.
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->RecordAdd(), run == 0);
    QCOMPARE(window->RecordKey(), keys[run]);
    QVERIFY(!window->DataChanged());
    QCOMPARE(window->Tool(u"ID_Delete"_s)->isEnabled(), run > 0);
    QCOMPARE(window->ViewID(), u"ID_Runs"_s);
    // A command left standing here would make the next opening start a new run again.
    QVERIFY(m_main->LastCommand() != u"ID_New");
    // One lock per open window. The grid stays disabled as long as the count is above zero.
    QCOMPARE(m_main->GridLockCount(), 1);
    QVERIFY(!m_main->ssdbgMain->isEnabled());
    QCOMPARE(window->sstabSetup->currentIndex(), 0);
    // The lists, "<None>" first among the opponents.
    QCOMPARE(window->cboEvents->count(), 3);
    QCOMPARE(window->cboOpponents->itemText(0), u"<None>"_s);
    QCOMPARE(window->cboOpponents->itemData(0).toLongLong(), 0);
    QVERIFY(window->cboRunTypes->count() > 0);
    for (const QString& id : kSaveTools)
        QVERIFY(!window->Tool(id)->isEnabled());
    QCOMPARE(window->cboCars->currentText(), car);
    if (run == 1) {
        // Stored as 2026-05-02 and shown with month, day and year. Loaded texts also get a blank
        // at the end, as the jet and the notes show.
        QCOMPARE(window->mebRun_dt->text(), u"05/02/2026"_s);
        QCOMPARE(window->txtJet[0]->text(), u"72 "_s);
        QCOMPARE(window->rtbRunNotes_tx->toPlainText(), u"Cool air "_s);
        QVERIFY(window->ssoptRight->isChecked());
    } else if (run == 2) {
        QCOMPARE(window->mebRun_dt->text(), u"05/03/2026"_s);
        QVERIFY(window->ssoptLeft->isChecked());
    } else {
        QCOMPARE(window->rtbRunNotes_tx->toPlainText(), u"<Type notes here>"_s);
    }
    // Loading sets most of the fields, and none of them may be left with the mark of an edit.
    for (const RunField& field : RunFieldCatalogue())
        QVERIFY2(!ForeColorMarked(window->FieldControl(field)), qPrintable(field.objectName()));

    // Closing at once asks nothing and gives the grid back.
    QVERIFY(m_run->trigger(u"ID_Close"_s));
    QVERIFY(boxes.texts().isEmpty());
    QVERIFY(!runWindow());
    QCOMPARE(m_main->GridLockCount(), 0);
    QVERIFY(m_main->ssdbgMain->isEnabled());

    // The new-run request is spent: the next opening of a run loads it.
    if (run == 0 && car == u"Dragster") {
        // The row has to be chosen anew. The empty car is left out of this step because it has no
        // run to open.
        selectRun(m_first);
        frmRun* next = open(u"ID_Open"_s);
        QVERIFY(next);
        QCOMPARE(next->RecordKey(), m_first);
    }
}

// The window once stayed open on nothing, holding the grid lock.
void TestFrmRun::aRunGoneMeanwhileIsReportedAndTheWindowCloses()
{
    selectRun(m_second);
    // Deleted behind the grid's back: the row is still shown and can still be opened, but its run
    // is gone.
    gDb.exec(u"DELETE FROM tblRuns WHERE lRun_id = ?"_s, {m_second});
    MsgScript boxes;
    // Triggered directly and not through open(), as no window is expected to remain.
    QVERIFY(m_ui->trigger(u"ID_Open"_s));
    QCOMPARE(boxes.texts(), QStringList{u"Record id %1 NOT Found"_s.arg(m_second)});
    QCOMPARE(boxes.shown().front().icon, MsgIcon::None);
    // Gives posted events a turn, so a close that was queued during the opening is done before the
    // checks.
    QCoreApplication::processEvents();
    QVERIFY(!runWindow());
    // The lock taken for the opening has to be given back, or the grid would stay disabled with no
    // window to release it.
    QCOMPARE(m_main->GridLockCount(), 0);
    QVERIFY(m_main->ssdbgMain->isEnabled());
    QCOMPARE(RunCount(), 1);
}

void TestFrmRun::aSecondOpeningClosesTheFirstWindowThroughItsPrompt()
{
    frmRun* first = openRun(m_first);
    QVERIFY(first);
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.1"_s));
    // The window is destroyed later in this test. The QPointer shows that by turning null, where
    // the plain pointer would be left dangling.
    QPointer<frmRun> kept = first;
    {
        // Cancel keeps the window, its edits and the one lock.
        MsgScript boxes;
        boxes.answer(MsgResult::Cancel);
        QVERIFY(m_ui->trigger(u"ID_NewRun"_s));
        QCOMPARE(boxes.texts(), QStringList{u"Data Has Been Changed\r\nSave Changes ?"_s});
        QVERIFY(kept && kept->isVisible());
        QCOMPARE(kept->txtDialIn->text(), u"9.1"_s);
        // Still one: the refused second opening must not add a lock of its own.
        QCOMPARE(m_main->GridLockCount(), 1);
    }
    {
        MsgScript boxes;
        boxes.answer(MsgResult::No);
        QVERIFY(m_ui->trigger(u"ID_NewRun"_s));
        // A closed window is deleted only when the event loop gets to it; this does it at once, so
        // the check that it is gone can be made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kept);
        frmRun* second = runWindow();
        QVERIFY(second);
        QVERIFY(second->RecordAdd());
        // The first window gave its lock back and the second took one. Two would leave the grid
        // disabled after the last window closed.
        QCOMPARE(m_main->GridLockCount(), 1);
    }
}

void TestFrmRun::activationFocusesTheEventOnceAndKeepsEdits()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Activation and focus arrive through the event loop, so the comparison is tried again until
    // it holds or the time is up.
    QTRY_COMPARE(QApplication::focusWidget(), run->cboEvents);
    QVERIFY(m_run->type(u"txtTemp"_s, u"70"_s));
    // Away to the main window and back: the edits still count, the focus stays.
    QVERIFY(m_ui->show());
    // The second activation. If the focus were set on each one, the user would be thrown from the
    // temperature back to the event list.
    QVERIFY(m_run->show());
    QVERIFY(run->DataChanged());
    QCOMPARE(run->txtTemp->text(), u"70"_s);
    QTRY_COMPARE(QApplication::focusWidget(), run->txtTemp);
}

void TestFrmRun::theCarCannotBeChanged()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QComboBox* cars = run->cboCars;
    QCOMPARE(cars->currentText(), u"Dragster"_s);
    QVERIFY(cars->focusPolicy() & Qt::TabFocus); // still a stop on the way
    QVERIFY(m_run->focus(u"cboCars"_s));
    // Tries the ways to change a list: arrow keys, typing the start of "Altered", and the mouse.
    // Down and Up together would end on the same car, so the check that nothing counts as changed
    // matters as much as the text.
    QTest::keyClick(cars, Qt::Key_Down);
    QTest::keyClick(cars, Qt::Key_Up);
    QTest::keyClicks(cars, u"Alt"_s);
    QTest::mouseClick(cars, Qt::LeftButton);
    // Five pixels from the right edge, where a list has its arrow.
    QTest::mouseClick(cars, Qt::LeftButton, {}, QPoint(cars->width() - 5, cars->height() / 2));
    QVERIFY(!cars->view()->isVisible());
    QCOMPARE(cars->currentText(), u"Dragster"_s);
    QVERIFY(!run->DataChanged());
}

// ---- Edits ------------------------------------------------------------------------------

void TestFrmRun::editsMarkTheirOwnField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("action"); // type, click, choose
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("red");

    QTest::newRow("dial-in") << u"txtDialIn"_s << u"type"_s << u"8.905"_s << true;
    QTest::newRow("temperature") << u"txtTemp"_s << u"type"_s << u"71"_s << true;
    QTest::newRow("a jet") << u"txtJet(3)"_s << u"type"_s << u"74"_s << true;
    QTest::newRow("custom") << u"txtCustom2"_s << u"type"_s << u"soft"_s << true;
    // Digits alone; the masked box puts the separators in.
    QTest::newRow("date") << u"mebRun_dt"_s << u"type"_s << u"06012026"_s << true;
    QTest::newRow("full run") << u"SSChkFullRun_fl"_s << u"click"_s << QString() << true;
    // The first run is on the right lane, so this click is a real change.
    QTest::newRow("lane") << u"ssoptLeft"_s << u"click"_s << QString() << true;
    QTest::newRow("result") << u"cboRunTypes"_s << u"choose"_s << QString() << true;
    // The notes are the exception: typing there counts as an edit and enables the saving, but the
    // text is not coloured.
    QTest::newRow("notes") << u"rtbRunNotes_tx"_s << u"type"_s << u"Traction!"_s << false;
}

void TestFrmRun::editsMarkTheirOwnField()
{
    QFETCH(QString, field);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(bool, red);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // These fields stand on setup pages. The page has to be in front before its control can take
    // the focus and the keys.
    if (field.startsWith(u"txtJet") || field.startsWith(u"txtCustom") || field.startsWith(u"rtb")) {
        const RunField* entry = RunFieldByName(field);
        run->sstabSetup->setCurrentIndex(entry->tab);
    }
    QWidget* control = run->findChild<QWidget*>(field);
    QVERIFY(control);
    if (action == u"type") {
        QVERIFY(m_run->type(field, value));
    } else if (action == u"click") {
        QVERIFY(m_run->click(field));
    } else {
        auto* combo = qobject_cast<QComboBox*>(control);
        QVERIFY(combo->count() > 1);
        // Takes the entry after the current one, so the choice is a change whatever the run's
        // result was.
        QVERIFY(m_run->choose(field, combo->itemText(combo->currentIndex() + 1)));
    }
    QVERIFY(run->DataChanged());
    QCOMPARE(ForeColorMarked(control), red);
    for (const QString& id : kSaveTools)
        QVERIFY2(run->Tool(id)->isEnabled(), qPrintable(id));
    // No other field is marked; a second edit leaves the tools on.
    for (const RunField& other : RunFieldCatalogue())
        if (other.objectName() != field)
            QVERIFY2(!ForeColorMarked(run->FieldControl(other)), qPrintable(other.objectName()));
    // A different field this time, to show that enabling the tools does not flip back with the
    // next edit.
    QVERIFY(m_run->type(u"txtLogFile"_s, u"run1.log"_s));
    for (const QString& id : kSaveTools)
        QVERIFY2(run->Tool(id)->isEnabled(), qPrintable(id));
}

// The field whose value changes is the one marked, wherever the focus is.
void TestFrmRun::fillingUnderShowModeMarksNothing()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Show mode is how the window fills its own controls. A line edit, the notes and an option
    // button are each changed here, as their changes are signalled in different ways.
    run->SetShowMode(true);
    run->txtTemp->setText(u"70 "_s);
    run->rtbRunNotes_tx->setPlainText(u"Loaded"_s);
    run->ssoptLeft->setChecked(true);
    // Must be turned off again, or the edits that follow would not count either.
    run->SetShowMode(false);
    QVERIFY(!run->DataChanged());
    QVERIFY(!ForeColorMarked(run->txtTemp));
    QVERIFY(!run->Tool(u"ID_Save"_s)->isEnabled());

    // Code changing a field while the user types in another marks that field.
    QVERIFY(m_run->focus(u"txtDialIn"_s));
    // The focus is in the dial-in box while code sets the humidity. A mark that went by the focus
    // would colour the wrong box.
    run->txtHumidity->setText(u"40"_s);
    QVERIFY(run->DataChanged());
    QVERIFY(ForeColorMarked(run->txtHumidity));
    QVERIFY(!ForeColorMarked(run->txtDialIn));
}

// Each save tool saves the edit; then Save stays, Save and Close closes and
// Save and New starts a new run. The navigation tools have nothing to move
// through.
void TestFrmRun::commandsNeverClaimASave()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    // Stands for the whole test, so the check at the end shows that none of the three saves asked
    // or reported anything.
    MsgScript boxes;
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.25"_s));
    QVERIFY(m_run->trigger(u"ID_Save"_s));
    QVERIFY(runWindow());
    QVERIFY(!run->DataChanged());
    QVERIFY(!ForeColorMarked(run->txtDialIn));
    QCOMPARE(gDb.scalar(u"SELECT iDialIn_val FROM tblRuns WHERE lRun_id = ?"_s, {m_first}), 9.25);
    QVERIFY(run->Tool(u"ID_Delete"_s)->isEnabled());

    // Called on the window itself, as the tool bar has no buttons for these commands.
    for (const QString& id : {u"ID_Next"_s, u"ID_Previous"_s, u"ID_FirstItem"_s, u"ID_LastItem"_s})
        run->atbToolBar_ToolClick(id);
    QCOMPARE(run->RecordKey(), m_first);

    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.3"_s));
    QVERIFY(m_run->trigger(u"ID_SaveandNew"_s));
    // The same window goes on with a new record, so the stored value below has to be looked up by
    // the old key.
    QVERIFY(run->RecordAdd());
    QVERIFY(!run->Tool(u"ID_Delete"_s)->isEnabled());
    QCOMPARE(gDb.scalar(u"SELECT iDialIn_val FROM tblRuns WHERE lRun_id = ?"_s, {m_first}), 9.3);

    QVERIFY(m_run->choose(u"cboEvents"_s, u"Spring Nationals"_s));
    QVERIFY(m_run->type(u"txtDialIn"_s, u"9.4"_s));
    // Taken just before the save: a new run must add a row, where the saves before it changed an
    // existing one.
    const qint64 runs = RunCount();
    QVERIFY(m_run->trigger(u"ID_SaveandClose"_s));
    QVERIFY(!runWindow());
    QCOMPARE(RunCount(), runs + 1);
    QCOMPARE(boxes.texts(), QStringList());
}

void TestFrmRun::deleteRemovesTheRunAndItsRow_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("otherList");    // the main window moved to another list meanwhile
    QTest::addColumn<bool>("currentMoved"); // the grid's current row is another run

    QTest::newRow("yes") << MsgResult::Yes << false << false;
    QTest::newRow("no") << MsgResult::No << false << false;
    QTest::newRow("grid on another list") << MsgResult::Yes << true << false;
    QTest::newRow("grid's current row elsewhere") << MsgResult::Yes << false << true;
}

void TestFrmRun::deleteRemovesTheRunAndItsRow()
{
    QFETCH(MsgResult, answer);
    QFETCH(bool, otherList);
    QFETCH(bool, currentMoved);
    frmRun* run = openRun(m_second);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtTemp"_s, u"70"_s)); // edits never bring a prompt after a delete
    // Edits and fetched weather each lead to the save question at closing. Both are set here, so
    // the close after the delete must ignore both.
    run->SetWeatherImported(true);
    DataGrid* grid = m_main->ssdbgMain;
    // Moves the view without loading it, so the grid keeps its two rows and any removal would
    // show.
    if (otherList)
        m_main->SetCurrentView(u"ID_Events"_s);
    // The delete has to go by the key of the open run. Going by the grid's current row would
    // remove the wrong line here.
    if (currentMoved)
        grid->setCurrentIndex(grid->model()->index(*grid->findRow(m_first), 1));

    MsgScript boxes;
    boxes.answer(answer);
    QVERIFY(m_run->trigger(u"ID_Delete"_s));
    // Built from the window's title and the run's date. The title ends in a blank, which is why
    // two stand before "Record".
    QCOMPARE(boxes.texts(), QStringList{u"Delete The 05/03/2026 - Run  Record For (05/03/2026)"_s});
    const MsgRequest& question = boxes.shown().front();
    QCOMPARE(question.title, u"Delete"_s);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.defaultButton, 1);

    if (answer != MsgResult::Yes) {
        QCOMPARE(RunCount(), 2);
        QVERIFY(runWindow());
        // After No the edits are still there and still unsaved.
        QVERIFY(run->DataChanged());
        QCOMPARE(grid->rowCount(), 2);
        return;
    }
    // Lets a close queued by the delete finish before the window is looked for.
    QCoreApplication::processEvents();
    QVERIFY(!runWindow());
    QCOMPARE(RunCount(), 1);
    QVERIFY(gDb.scalar(u"SELECT COUNT(*) FROM tblRuns WHERE lRun_id = ?"_s, {m_first}).toInt() ==
            1);
    QCOMPARE(m_main->GridLockCount(), 0);
    // The run is gone from the table in any case. The grid loses its row only while it lists the
    // runs.
    if (otherList) {
        QCOMPARE(grid->rowCount(), 2); // not the run list: left alone
        return;
    }
    QCOMPARE(GridKeys(grid), QStringList{QString::number(m_first)});
    // The row left over becomes the current one, and the count and the notes beside the grid must
    // follow it: "Cool air" belongs to the first run.
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), u"1 Record(s)"_s);
    QCOMPARE(m_main->rtbNotes->toPlainText(), u"Cool air "_s);
}

void TestFrmRun::theMainDeleteGoesThroughTheOpenWindow()
{
    // A new run has nothing stored: the delete removes no run at all.
    frmRun* fresh = open(u"ID_NewRun"_s);
    QVERIFY(fresh);
    {
        MsgScript boxes;
        boxes.answer(MsgResult::Yes);
        // The main window's own delete command. With a run window open it concerns the run in that
        // window, and a new run gives it nothing to ask about.
        m_main->atbMain_ToolClick(u"ID_Delete"_s);
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(RunCount(), 2);
        QVERIFY(runWindow());
    }
    QVERIFY(m_run->trigger(u"ID_Close"_s));

    frmRun* run = openRun(m_first);
    QVERIFY(run);
    MsgScript boxes;
    boxes.answer(MsgResult::Yes);
    m_main->atbMain_ToolClick(u"ID_Delete"_s);
    QCOMPARE(boxes.texts(), QStringList{u"Delete The 05/02/2026 - Run  Record For (05/02/2026)"_s});
    // Down from two: the run in the window was removed, and the grid below is left with the
    // second.
    QCOMPARE(RunCount(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!runWindow());
    QCOMPARE(GridKeys(m_main->ssdbgMain), QStringList{QString::number(m_second)});
}

// ---- Closing -----------------------------------------------------------------------------

void TestFrmRun::closing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("weather"); // the weather was fetched
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("closes");

    // An answer is scripted in this row too, but no question may use it.
    QTest::newRow("no edits") << false << false << MsgResult::Yes << false << true;
    QTest::newRow("No") << true << false << MsgResult::No << true << true;
    QTest::newRow("Cancel") << true << false << MsgResult::Cancel << true << false;
    // Yes saves, then closes.
    QTest::newRow("Yes") << true << false << MsgResult::Yes << true << true;
    // Nothing was typed, yet fetched weather alone has to bring the question.
    QTest::newRow("weather fetched, No") << false << true << MsgResult::No << true << true;
}

void TestFrmRun::closing()
{
    QFETCH(bool, edit);
    QFETCH(bool, weather);
    QFETCH(MsgResult, answer);
    QFETCH(bool, asks);
    QFETCH(bool, closes);
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    if (edit)
        QVERIFY(m_run->type(u"txtHumidity"_s, u"45"_s));
    run->SetWeatherImported(weather);

    MsgScript boxes;
    boxes.answer(answer);
    QVERIFY(m_run->trigger(u"ID_Close"_s));
    // Lets the closed window be cleared away before the test looks for it.
    QCoreApplication::processEvents();
    const QString prompt = u"Data Has Been Changed\r\nSave Changes ?"_s;
    // The text is compared too, so some other message does not pass for the question.
    QCOMPARE(!boxes.texts().isEmpty() && boxes.texts().front() == prompt, asks);
    if (asks)
        QCOMPARE(boxes.shown().front().title, u"Form Unload"_s);
    QCOMPARE(!runWindow(), closes);
    QCOMPARE(m_main->GridLockCount(), closes ? 0 : 1);
    QCOMPARE(m_main->ssdbgMain->isEnabled(), closes);
    const QVariant humidity =
        gDb.scalar(u"SELECT iHumidity_val FROM tblRuns WHERE lRun_id = ?"_s, {m_first});
    // The humidity is Null from the start, as init() does not set it. Only an edit answered with
    // Yes may store it; after No, after Cancel and with no edit it stays Null.
    QCOMPARE(humidity.isNull(), !(edit && answer == MsgResult::Yes));
    if (!closes) {
        // Cancel leaves the window as it was, still counting as changed. The typed value is looked
        // at only in rows that typed one.
        QVERIFY(run->DataChanged());
        if (edit)
            QCOMPARE(run->txtHumidity->text(), u"45"_s);
    }
}

// An error once showed its message and closed the window all the same.
void TestFrmRun::anErrorWhileClosingKeepsTheWindow()
{
    selectRun(m_first);
    // Built by hand, because the main window's tool would make a plain frmRun. It still gets the
    // real main window, so the lock can be checked.
    QPointer<frmRun> run =
        new FailingWeatherRun(m_main.get(), StoredRunRequest(m_first, u"05/02/2026 - Run "_s));
    // Replaces the driver that open() would otherwise have set.
    m_run = std::make_unique<TestSupport::WindowDriver>(run.data());
    QVERIFY(m_run->show());
    QVERIFY(m_run->type(u"txtTemp"_s, u"72"_s));

    MsgScript boxes;
    boxes.answer(MsgResult::Yes);
    // close() returns false when the window refuses. Yes leads into the save, which fails on the
    // weather arithmetic.
    QVERIFY(!run->close());
    // The question comes first and the error after it.
    QCOMPARE(boxes.texts(), (QStringList{u"Data Has Been Changed\r\nSave Changes ?"_s,
                                         u"Form_QueryUnload Error Handler Activated"_s}));
    QCOMPARE(boxes.shown().back().icon, MsgIcon::None);
    QVERIFY(run && run->isVisible());
    QVERIFY(run->DataChanged());
    QCOMPARE(run->txtTemp->text(), u"72"_s);
    // The window is still open, so it must still hold its lock.
    QCOMPARE(m_main->GridLockCount(), 1);

    // With No nothing is saved, the error does not arise, and the same window closes and frees the
    // grid.
    boxes.answer(MsgResult::No);
    QVERIFY(run->close());
    QCOMPARE(m_main->GridLockCount(), 0);
}

// Shown when the window closes, also when the close is then cancelled, and once.
void TestFrmRun::theDeferredMaintenanceAlertShowsOnceAtClosing()
{
    // Stands in for the main window in this test; the run window is given its address.
    TestSupport::FakeMainWindow main;
    QPointer<AlertCountingRun> run =
        new AlertCountingRun(&main, StoredRunRequest(m_first, u"05/02/2026 - Run "_s));
    m_run = std::make_unique<TestSupport::WindowDriver>(run.data());
    QVERIFY(m_run->show());
    QVERIFY(m_run->type(u"txtTemp"_s, u"72"_s));
    // Set by hand here: it marks an alert as put off until the window closes.
    run->SetMaintenancePending(true);

    MsgScript boxes;
    boxes.answer(MsgResult::Cancel);
    QVERIFY(!run->close());
    QCOMPARE(run->alerts, 1);
    // The flag is cleared when the alert is shown and not when the close succeeds. The second
    // attempt therefore adds none.
    QVERIFY(!run->MaintenancePending());
    boxes.answer(MsgResult::No);
    QVERIFY(run->close());
    // The save question, by contrast, is asked at both attempts.
    QCOMPARE(boxes.texts().size(), 2);
    // The closed window is not destroyed yet, so its counter can still be read.
    QVERIFY(run);
    QCOMPARE(run->alerts, 1);
}

void TestFrmRun::theMainWindowsExitAsksAboutAnEditedRun()
{
    frmRun* run = openRun(m_first);
    QVERIFY(run);
    QVERIFY(m_run->type(u"txtBarometricPressure"_s, u"29.92"_s));
    {
        MsgScript boxes;
        boxes.answer(MsgResult::Cancel);
        // The main window can't close while the run window refuses to, and after Cancel both stay
        // open.
        QVERIFY(!m_main->close());
        QCOMPARE(boxes.texts(), QStringList{u"Data Has Been Changed\r\nSave Changes ?"_s});
        QVERIFY(m_main->isVisible());
        QVERIFY(runWindow());
    }
    MsgScript boxes;
    boxes.answer(MsgResult::No);
    QVERIFY(m_main->close());
    // Counts the messages of this second script alone: the exit asks once, not once for each
    // window.
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(!runWindow());
}

// Gives the program its main() with a QApplication, which widgets need. The include below brings
// in the moc output for the test class defined in this source file.
QTEST_MAIN(TestFrmRun)
#include "tst_frmrun.moc"
