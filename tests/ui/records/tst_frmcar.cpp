#include "data/DataPaths.h"
#include "data/Message.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/RecordWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Help.h"
#include "ui/common/Printing.h"
#include "ui/common/RecordServices.h"
#include "ui/common/frmAbout.h"
#include "ui/main/frmMain.h"
#include "ui/records/frmCar.h"
#include "ui/tuneup/frmCarSetup.h"
#include "ui/tuneup/frmTuneUp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The cars of every test: "My Car" (1) has runs and is the main window's
// car; "Altered" (2), stored without a weight, and "zephyr" (3) are free.
// The window lists them Altered, My Car, zephyr and opens on Altered.
constexpr qint64 kMyCar = 1;
constexpr qint64 kAltered = 2;
constexpr qint64 kZephyr = 3;

QStringList Titles(const MsgScript& boxes)
{
    QStringList titles;
    for (const MsgRequest& box : boxes.shown())
        titles << box.title.value_or(QString());
    return titles;
}

QVariant Stored(const QString& column, qint64 carId)
{
    return gDb.scalar(u"SELECT %1 FROM tblCars WHERE lCar_id = ?"_s.arg(column), {carId});
}

// A name of a megabyte on one line, and what a list shows of it.
QString LongName(const QString& word = u"Blue Bird"_s)
{
    return word + (u' ' + word).repeated(100 * 1024);
}

QString Beginning(const QString& text)
{
    return text.left(1000) + u'\u2026';
}

qint64 CarCount()
{
    return gDb.scalar(u"SELECT COUNT(*) FROM tblCars"_s).toLongLong();
}

// The car window whose refresh of the main window fails after the car was
// written.
class FailingRefreshCar : public frmCar {
public:
    using frmCar::frmCar;

protected:
    void MainWindowAfterSave() override
    {
        throw DataError(5, kEngineSource, u"database is locked"_s);
    }
};

} // namespace

class TestFrmCar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheFirstCarByName();
    void opensOnAnEmptyTableAsANewCar();
    void stateTable_data();
    void stateTable();
    void aQuestionIsAskedOnce_data();
    void aQuestionIsAskedOnce();
    void editsAreMarkedUntilSaved_data();
    void editsAreMarkedUntilSaved();
    void fieldEntry();
    void validation_data();
    void validation();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void newCarKeepsWeightAndCarryForward();
    void saveKeepsTheMainWindowsCar_data();
    void saveKeepsTheMainWindowsCar();
    void aFailedSaveLeavesTheFileUnchanged_data();
    void aFailedSaveLeavesTheFileUnchanged();
    void aRefreshFailureAfterTheWriteIsReportedApart();
    void aSaveTheDiskRefusesSaysWhy_data();
    void aSaveTheDiskRefusesSaysWhy();
    void deleteRule_data();
    void deleteRule();
    void aRunLoggedMeanwhileBlocksTheDelete();
    void deleteActsOnTheCarOfTheIdGiven();
    void deleteUpdatesTheMainWindow_data();
    void deleteUpdatesTheMainWindow();
    void editsSurviveAVisitToAnotherWindow();
    void aFocusReturnKeepsTheCaret_data();
    void aFocusReturnKeepsTheCaret();
    void notesWrittenElsewhereAreNotSavedOver();
    void storedNotesGoBackAsTheyCame_data();
    void storedNotesGoBackAsTheyCame();
    void aLongNameShowsItsBeginning();
    void editsOfALongNameReachTheWhole_data();
    void editsOfALongNameReachTheWhole();
    void anEllipsisBesideTheRest_data();
    void anEllipsisBesideTheRest();
    void pastesOfDocumentsUndoneOneByOne_data();
    void pastesOfDocumentsUndoneOneByOne();
    void aDocumentDroppedLandsWhereDropped();
    void editToolsTakeTheWholeOfALongName();
    void theContextMenuTakesTheWholeOfALongName();
    void longTextsLeftAloneAreSavedWhole();
    void setupButtons_data();
    void setupButtons();
    void toolbarAndMenus();
    void editMenuCopiesAndPastes();
    void helpAndAbout();
    void printWritesAPdf();
    void closingTheMainWindowAsksFirst_data();
    void closingTheMainWindowAsksFirst();
    void aNewUsersFirstSession();

private:
    // Opens the car window from the main toolbar; its driver gets the boxes.
    frmCar* open();
    frmCar* car() const { return m_car; }
    TestSupport::WindowDriver& cars() { return *m_cars; }
    void activate(QWidget* window);
    // Types over what the field holds; an empty text empties it.
    bool typeOver(const QString& field, const QString& text);

    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<TestSupport::WindowDriver> m_cars;
    QPointer<frmCar> m_car;
};

void TestFrmCar::init()
{
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    gDb.runScript(
        u"UPDATE tblCars SET bDefault_fl = -1, iCarWeight_val = 2900 WHERE lCar_id = 1;"
        "INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num, sCarCarb_typ, sCarFuel_typ) "
        "VALUES (2, 'Altered', '22', 'FI', 'METHANOL');"
        "INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num, iCarWeight_val, lCarryForward_info) "
        "VALUES (3, 'zephyr', '3', 3200, -1);"
        "INSERT INTO tblRuns (lRun_id, lCar_id, lEvent_id, dtRun_dt) VALUES "
        "(10, 1, 0, '2026-05-02'), (11, 1, 0, '2026-05-03')"_s);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    QVERIFY(m_ui->show());
}

void TestFrmCar::cleanup()
{
    {
        MsgScript boxes; // a window left with edits closes without saving
        boxes.answer(MsgResult::No);
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    m_cars.reset();
    m_ui.reset();
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

frmCar* TestFrmCar::open()
{
    if (!m_ui->trigger(u"ID_Cars"_s))
        return nullptr;
    m_car = qobject_cast<frmCar*>(TestSupport::OpenWindow(u"frmCar"_s));
    if (!m_car)
        return nullptr;
    m_cars = std::make_unique<TestSupport::WindowDriver>(m_car);
    // An owned window counts as active while its owner is: wait for its own turn.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_car; }))
        return nullptr;
    return m_car;
}

bool TestFrmCar::typeOver(const QString& field, const QString& text)
{
    if (!cars().type(field, text))
        return false;
    if (text.isEmpty())
        QTest::keyClick(cars().control(field), Qt::Key_Backspace);
    return true;
}

void TestFrmCar::activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

// The list is sorted without case and the first car shown as stored, with
// one blank after each text; "ID_Cars" brings back the one window.
void TestFrmCar::opensOnTheFirstCarByName()
{
    QVERIFY(open());
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{u"Altered"_s, u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(car()->lstCars->currentRow(), 0);
    QCOMPARE(car()->CarId(), kAltered);
    QCOMPARE(car()->txtCar_nm->text(), u"Altered "_s);
    QCOMPARE(car()->txtCar_num->text(), u"22 "_s);
    QCOMPARE(car()->txtCar_weight->text(), u" "_s);
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QCOMPARE(car()->windowTitle(), u"Altered  - Car"_s);
    QVERIFY(!car()->DataChanged() && !car()->RecordAdd() && !car()->ShowMode());
    QVERIFY(cars().tool(u"ID_Delete"_s)->isEnabled());
    QVERIFY(!cars().tool(u"ID_Save"_s)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), car()->lstCars);
    QVERIFY(cars().boxes().shown().empty());

    QVERIFY(m_ui->trigger(u"ID_Cars"_s));
    QCOMPARE(TestSupport::OpenWindow(u"frmCar"_s), car());
    QCOMPARE(m_main->findChildren<frmCar*>().size(), 1);

    // Closed, it is let go: the next opening starts afresh.
    car()->close();
    QVERIFY(m_ui->trigger(u"ID_Cars"_s));
    QVERIFY(TestSupport::OpenWindow(u"frmCar"_s) != car());
}

// With no car at all the window starts a new one, and saving it gives the
// main window its car.
void TestFrmCar::opensOnAnEmptyTableAsANewCar()
{
    gDb.runScript(u"DELETE FROM tblRuns; DELETE FROM tblCars"_s);
    m_main->CarsLoad();
    QVERIFY(open());
    QVERIFY(car()->RecordAdd());
    QCOMPARE(car()->windowTitle(), u"New - Car"_s);
    QCOMPARE(car()->txtCar_nm->text(), QString());
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled());
    QVERIFY(cars().boxes().shown().empty());

    QVERIFY(cars().type(u"txtCar_nm"_s, u"Rail"_s));
    QVERIFY(cars().type(u"txtCar_num"_s, u"1"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    const qint64 id = gDb.scalar(u"SELECT lCar_id FROM tblCars"_s).toLongLong();
    QCOMPARE(car()->CarId(), id);
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)), QStringList{u"Rail"_s});
    QCOMPARE(m_main->CurrentCarId(), id);
    QCOMPARE(m_main->CurrentCarDesc(), u"Rail"_s);
    // The only car cannot be deleted.
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled());
}

void TestFrmCar::stateTable_data()
{
    // From a state, one action (with the answer to its box): the flags after
    // it, the titles of the boxes, whether the window is still open, the car
    // shown, how many cars are stored and the stored number of Altered.
    // "edited" is Altered with its number typed as 77; "new edited" is a new
    // car typed as Coupe, number 9; "choose" is a click on zephyr, "choose
    // back" one on Altered, which a new car leaves current but unselected.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer"); // -1: none given
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("dataChanged");
    QTest::addColumn<bool>("recordAdd");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("alteredNumber");

    const int none = -1;
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);
    const int cancel = int(MsgResult::Cancel);
    const QStringList quiet;
    const QStringList different{u"Different Car Selected"_s};
    const QStringList unload{u"Form Unload"_s};
    const QStringList del{u"Delete"_s};
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

    row("showing, edit") << "showing"
                         << "edit" << none << quiet << true << false << true << "Altered" << 3
                         << "22";
    row("showing, choose") << "showing"
                           << "choose" << none << quiet << false << false << true << "zephyr" << 3
                           << "22";
    row("showing, new") << "showing"
                        << "ID_New" << none << quiet << false << true << true << "" << 3 << "22";
    row("showing, Insert key") << "showing"
                               << "Insert" << none << quiet << false << true << true << "" << 3
                               << "22";
    row("showing, delete, Yes") << "showing"
                                << "ID_Delete" << yes << del << false << false << true << "zephyr"
                                << 2 << "";
    row("showing, delete, No") << "showing"
                               << "ID_Delete" << no << del << false << false << true << "Altered"
                               << 3 << "22";
    row("showing, close") << "showing"
                          << "close" << none << quiet << false << false << false << "Altered" << 3
                          << "22";

    row("edited, choose, Yes") << "edited"
                               << "choose" << yes << different << false << false << true << "zephyr"
                               << 3 << "77";
    row("edited, choose, No") << "edited"
                              << "choose" << no << different << false << false << true << "zephyr"
                              << 3 << "22";
    row("edited, choose, Cancel") << "edited"
                                  << "choose" << cancel << different << true << false << true
                                  << "Altered" << 3 << "22";
    row("edited, new") << "edited"
                       << "ID_New" << none << quiet << false << true << true << "" << 3 << "77";
    row("edited, Insert key") << "edited"
                              << "Insert" << none << quiet << false << true << true << "" << 3
                              << "77";
    row("edited, save") << "edited"
                        << "ID_Save" << none << quiet << false << false << true << "Altered" << 3
                        << "77";
    row("edited, save and new") << "edited"
                                << "ID_SaveandNew" << none << quiet << false << true << true << ""
                                << 3 << "77";
    row("edited, save and close") << "edited"
                                  << "ID_SaveandClose" << none << quiet << false << false << false
                                  << "Altered" << 3 << "77";
    row("edited, close, Yes") << "edited"
                              << "close" << yes << unload << false << false << false << "Altered"
                              << 3 << "77";
    row("edited, close, No") << "edited"
                             << "close" << no << unload << true << false << false << "Altered" << 3
                             << "22";
    row("edited, close, Cancel") << "edited"
                                 << "close" << cancel << unload << true << false << true
                                 << "Altered" << 3 << "22";
    row("edited, delete, Yes") << "edited"
                               << "ID_Delete" << yes << del << false << false << true << "zephyr"
                               << 2 << "";

    row("new, choose") << "new"
                       << "choose" << none << quiet << false << false << true << "zephyr" << 3
                       << "22";
    row("new, choose the car shown before")
        << "new"
        << "choose back" << none << quiet << false << false << true << "Altered" << 3 << "22";
    row("new, close") << "new"
                      << "close" << none << quiet << false << true << false << "" << 3 << "22";

    row("new edited, choose, Yes")
        << "new edited"
        << "choose" << yes << different << false << false << true << "zephyr" << 4 << "22";
    row("new edited, choose, No") << "new edited"
                                  << "choose" << no << different << false << false << true
                                  << "zephyr" << 3 << "22";
    row("new edited, choose, Cancel")
        << "new edited"
        << "choose" << cancel << different << true << true << true << "Coupe" << 3 << "22";
    row("new edited, choose the car shown before, No")
        << "new edited"
        << "choose back" << no << different << false << false << true << "Altered" << 3 << "22";
    row("new edited, new") << "new edited"
                           << "ID_New" << none << quiet << false << true << true << "" << 4 << "22";
    row("new edited, save") << "new edited"
                            << "ID_Save" << none << quiet << false << false << true << "Coupe" << 4
                            << "22";
    row("new edited, save and new")
        << "new edited"
        << "ID_SaveandNew" << none << quiet << false << true << true << "" << 4 << "22";
    row("new edited, close, Yes") << "new edited"
                                  << "close" << yes << unload << false << false << false << "Coupe"
                                  << 4 << "22";
    row("new edited, close, No") << "new edited"
                                 << "close" << no << unload << true << true << false << "Coupe" << 3
                                 << "22";
    row("new edited, close, Cancel")
        << "new edited"
        << "close" << cancel << unload << true << true << true << "Coupe" << 3 << "22";
}

void TestFrmCar::stateTable()
{
    QFETCH(QString, state);
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(bool, dataChanged);
    QFETCH(bool, recordAdd);
    QFETCH(bool, open);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(QString, alteredNumber);

    QVERIFY(this->open());
    if (state == u"edited") {
        QVERIFY(cars().type(u"txtCar_num"_s, u"77"_s));
    } else if (state.startsWith(u"new")) {
        QVERIFY(cars().trigger(u"ID_New"_s));
        if (state == u"new edited") {
            QVERIFY(cars().type(u"txtCar_nm"_s, u"Coupe"_s));
            QVERIFY(cars().type(u"txtCar_num"_s, u"9"_s));
        }
    }
    QCOMPARE(car()->DataChanged(), state.contains(u"edited"));
    QCOMPARE(car()->RecordAdd(), state.startsWith(u"new"));
    QVERIFY(cars().boxes().shown().empty());

    if (answer >= 0)
        cars().answer(MsgResult(answer));
    if (action == u"edit")
        QVERIFY(cars().type(u"txtCar_num"_s, u"5"_s));
    else if (action == u"choose")
        ListClick(car()->lstCars, u"zephyr"_s);
    else if (action == u"choose back")
        ListClick(car()->lstCars, u"Altered"_s);
    else if (action == u"Insert") {
        QVERIFY(cars().focus(u"lstCars"_s));
        QTest::keyClick(car()->lstCars, Qt::Key_Insert);
    } else if (action == u"close")
        car()->close();
    else
        QVERIFY(cars().trigger(action));

    QCOMPARE(Titles(cars().boxes()), boxes);
    QCOMPARE(CarCount(), qint64(stored));
    QCOMPARE(Stored(u"sCar_num"_s, kAltered).toString(), alteredNumber);
    QCOMPARE(car()->isVisible(), open);
    if (!open)
        return;
    QCOMPARE(car()->DataChanged(), dataChanged);
    QCOMPARE(car()->RecordAdd(), recordAdd);
    QCOMPARE(car()->txtCar_nm->text().trimmed(), shown);
    // The list shows the car in the fields; none for a new one.
    const QListWidgetItem* current = car()->lstCars->currentItem();
    const bool selected = current && current->isSelected();
    QCOMPARE(selected ? current->text() : QString(), recordAdd ? QString() : shown);
    QCOMPARE(car()->CarId(), recordAdd
                                 ? qint64(0)
                                 : car()->lstCars->currentItem()->data(Qt::UserRole).toLongLong());

    // Nothing of the earlier record lives on: the next save writes the
    // record shown, and adds none unless it is new.
    QVERIFY(cars().type(u"txtCar_weight"_s, u"1234"_s));
    if (recordAdd && shown.isEmpty()) {
        QVERIFY(cars().type(u"txtCar_nm"_s, u"Extra"_s));
        QVERIFY(cars().type(u"txtCar_num"_s, u"4"_s));
    }
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(CarCount(), qint64(stored + (recordAdd ? 1 : 0)));
    QCOMPARE(Stored(u"iCarWeight_val"_s, car()->CarId()).toInt(), 1234);
    QVERIFY(!car()->DataChanged() && !car()->RecordAdd());
}

void TestFrmCar::aQuestionIsAskedOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("Yes saves the new car") << int(MsgResult::Yes) << u"zephyr"_s << qint64(4);
    QTest::newRow("No drops it") << int(MsgResult::No) << u"zephyr"_s << qint64(3);
    QTest::newRow("Cancel keeps it") << int(MsgResult::Cancel) << u"Coupe"_s << qint64(3);
}

// On a desktop the focus comes back to the list as each box closes: neither
// that nor Shift+Tab into it chooses a car, and each car the user picks
// asks once.
void TestFrmCar::aQuestionIsAskedOnce()
{
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(qint64, stored);
    QVERIFY(open());
    const QPointer<QListWidget> list = car()->lstCars;
    cars().showBoxesFocusBack(list);
    QVERIFY(cars().trigger(u"ID_New"_s));
    QVERIFY(cars().type(u"txtCar_nm"_s, u"Coupe"_s));
    QVERIFY(cars().type(u"txtCar_num"_s, u"9"_s));
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    QTest::keyClick(car()->txtCar_nm, Qt::Key_Backtab, Qt::ShiftModifier);
    TestSupport::BoxesSettle();
    QCOMPARE(QApplication::focusWidget(), list.data());
    QVERIFY(cars().boxes().shown().empty());

    cars().answer(MsgResult(answer));
    ListClick(list, u"zephyr"_s);
    TestSupport::BoxesSettle();
    QCOMPARE(Titles(cars().boxes()), QStringList{u"Different Car Selected"_s});
    QCOMPARE(CarCount(), stored);
    QCOMPARE(car()->txtCar_nm->text().trimmed(), shown);
    QCOMPARE(car()->RecordAdd(), answer == int(MsgResult::Cancel));
    if (answer == int(MsgResult::Cancel)) {
        cars().answer(MsgResult::Cancel);
        QTest::keyClick(list, Qt::Key_Up);
        TestSupport::BoxesSettle();
        QCOMPARE(cars().boxes().shown().size(), std::size_t(2));
        QCOMPARE(car()->txtCar_nm->text(), u"Coupe"_s);
    }
}

void TestFrmCar::editsAreMarkedUntilSaved_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("red");
    QTest::newRow("name") << "txtCar_nm" << true;
    QTest::newRow("number") << "txtCar_num" << true;
    QTest::newRow("weight") << "txtCar_weight" << true;
    QTest::newRow("carry forward") << "chkCarryForward" << true;
    QTest::newRow("notes keep their colour") << "rtbCarNotes_tx" << false;
}

// An edit marks the record changed and the field red, and turns the three
// save tools on; a save takes the red away and leaves the tools on.
void TestFrmCar::editsAreMarkedUntilSaved()
{
    QFETCH(QString, field);
    QFETCH(bool, red);
    QVERIFY(open());
    if (field == u"chkCarryForward")
        QVERIFY(cars().click(field));
    else
        QVERIFY(cars().type(field, u"8"_s));
    QVERIFY(car()->DataChanged());
    QCOMPARE(ForeColorMarked(cars().control(field)), red);
    for (const QString& other : {u"txtCar_nm"_s, u"txtCar_num"_s, u"txtCar_weight"_s})
        if (other != field)
            QVERIFY(!ForeColorMarked(cars().control(other)));
    for (const QString& id : {u"ID_Save"_s, u"ID_SaveandNew"_s, u"ID_SaveandClose"_s})
        QVERIFY(cars().tool(id)->isEnabled());

    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QVERIFY(!car()->DataChanged());
    QVERIFY(!ForeColorMarked(cars().control(field)));
    for (const QString& id : {u"ID_Save"_s, u"ID_SaveandNew"_s, u"ID_SaveandClose"_s})
        QVERIFY(cars().tool(id)->isEnabled());
    // Loading another car is no edit.
    ListClick(car()->lstCars, u"zephyr"_s);
    QVERIFY(!car()->DataChanged());
}

// Enter moves on in the tab order; names and numbers are proper-cased as
// the field is left.
void TestFrmCar::fieldEntry()
{
    QVERIFY(open());
    QVERIFY(cars().type(u"txtCar_nm"_s, u"blue thunder"_s));
    QTest::keyClick(car()->txtCar_nm, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), car()->txtCar_num);
    QCOMPARE(car()->txtCar_nm->text(), u"Blue Thunder"_s);
    QTest::keyClicks(car()->txtCar_num, u"mcb"_s);
    QTest::keyClick(car()->txtCar_num, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), car()->txtCar_weight);
    QCOMPARE(car()->txtCar_num->text(), u"McB"_s);
    QTest::keyClick(car()->txtCar_weight, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), car()->chkCarryForward);

    // A name typed and saved at once is cased too.
    QVERIFY(cars().type(u"txtCar_nm"_s, u"red rocket"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString(), u"Red Rocket"_s);
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{u"My Car"_s, u"Red Rocket"_s, u"zephyr"_s}));
}

void TestFrmCar::validation_data()
{
    // The typed name, number and weight ("=" leaves the field as loaded:
    // Altered has no weight, so it shows a blank); the message, the field
    // that gets the focus, and the weight stored ("-": nothing saved).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("stored");
    const QString nameMessage = u"Car Name Must Be Filled In"_s;
    const QString numberMessage = u"Car Number Must Be Filled In"_s;
    const QString weightMessage = u"Car Weight Must Be A Whole Number"_s;
    QTest::newRow("no name") << ""
                             << "5"
                             << "3000" << nameMessage << "txtCar_nm"
                             << "-";
    QTest::newRow("blank name") << "   "
                                << "5"
                                << "3000" << nameMessage << "txtCar_nm"
                                << "-";
    QTest::newRow("name before number") << ""
                                        << ""
                                        << "x" << nameMessage << "txtCar_nm"
                                        << "-";
    QTest::newRow("no number") << "Rail"
                               << ""
                               << "3000" << numberMessage << "txtCar_num"
                               << "-";
    QTest::newRow("letters") << "Rail"
                             << "5"
                             << "heavy" << weightMessage << "txtCar_weight"
                             << "-";
    QTest::newRow("too heavy for the column") << "Rail"
                                              << "5"
                                              << "40000" << weightMessage << "txtCar_weight"
                                              << "-";
    QTest::newRow("fraction") << "Rail"
                              << "5"
                              << "2400.5" << weightMessage << "txtCar_weight"
                              << "-";
    QTest::newRow("weight") << "Rail"
                            << "5"
                            << "3000"
                            << ""
                            << ""
                            << "3000";
    QTest::newRow("negative") << "Rail"
                              << "5"
                              << "-1"
                              << ""
                              << ""
                              << "-1";
    QTest::newRow("emptied") << "Rail"
                             << "5"
                             << ""
                             << ""
                             << ""
                             << "null";
    QTest::newRow("blanks") << "Rail"
                            << "5"
                            << "   "
                            << ""
                            << ""
                            << "null";
    QTest::newRow("left without a weight") << "Rail"
                                           << "5"
                                           << "="
                                           << ""
                                           << ""
                                           << "null";
}

void TestFrmCar::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, weight);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    QVERIFY(open());
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(typeOver(u"txtCar_nm"_s, name));
    QVERIFY(typeOver(u"txtCar_num"_s, number));
    if (weight != u"=")
        QVERIFY(typeOver(u"txtCar_weight"_s, weight));
    QVERIFY(cars().trigger(u"ID_SaveandClose"_s));
    if (message.isEmpty()) {
        QVERIFY(cars().boxes().shown().empty());
        QVERIFY(!car()->isVisible());
        const QVariant value = Stored(u"iCarWeight_val"_s, kAltered);
        QCOMPARE(value.isNull() ? u"null"_s : value.toString(), stored);
        return;
    }
    QCOMPARE(cars().boxes().shown().size(), std::size_t(1));
    const MsgRequest& box = cars().boxes().shown().front();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title.value_or(QString()), u"Data Entry Error"_s);
    QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(QApplication::focusWidget(), cars().control(focus));
    QVERIFY(car()->isVisible());
    QVERIFY(car()->DataChanged());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

void TestFrmCar::notesRoundTrip_data()
{
    // What is typed into the notes ("=": untouched), what is stored ("null"
    // for Null) and what the box shows when the car is loaded again.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("apostrophes") << "Don't lift; it's 'hooked'"
                                 << "Don't lift; it's 'hooked'"
                                 << "Don't lift; it's 'hooked' ";
    QTest::newRow("blanks around") << "  slick tyres  "
                                   << "slick tyres"
                                   << "slick tyres ";
    QTest::newRow("a heart, no placeholder") << "<3 runs on these tyres"
                                             << "<3 runs on these tyres"
                                             << "<3 runs on these tyres ";
    QTest::newRow("blanks only") << "    "
                                 << "null"
                                 << "<Type notes here>";
    QTest::newRow("emptied") << ""
                             << "null"
                             << "<Type notes here>";
    QTest::newRow("placeholder untouched") << "="
                                           << "null"
                                           << "<Type notes here>";
}

// Notes come back exactly as stored, however often the car is saved.
void TestFrmCar::notesRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(open());
    if (typed != u"=")
        QVERIFY(typeOver(u"rtbCarNotes_tx"_s, typed));
    QVERIFY(cars().type(u"txtCar_weight"_s, u"1"_s));
    for (int save = 0; save < 2; ++save) {
        QVERIFY(cars().trigger(u"ID_Save"_s));
        const QVariant value = Stored(u"sCarNotes_tx"_s, kAltered);
        QCOMPARE(value.isNull() ? u"null"_s : value.toString(), stored);
        QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), shown);
        car()->close();
        QVERIFY(open());
        QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), shown);
        QVERIFY(cars().type(u"txtCar_weight"_s, QString::number(save + 2)));
    }
    QVERIFY(cars().boxes().shown().empty());
}

// A new car starts empty but for the weight and the carry-forward choice,
// which pass on from the car shown; it is stored with "CARB" and "GAS" and
// takes its place in both lists, the main window keeping its own car.
void TestFrmCar::newCarKeepsWeightAndCarryForward()
{
    QVERIFY(open());
    ListClick(car()->lstCars, u"zephyr"_s);
    QVERIFY(cars().trigger(u"ID_New"_s));
    QCOMPARE(car()->txtCar_nm->text(), QString());
    QCOMPARE(car()->txtCar_num->text(), QString());
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QCOMPARE(car()->txtCar_weight->text(), u"3200 "_s);
    QVERIFY(car()->chkCarryForward->isChecked());
    QCOMPARE(car()->windowTitle(), u"zephyr  - Car"_s);
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), car()->txtCar_nm);

    QVERIFY(cars().type(u"txtCar_nm"_s, u"Bandit"_s));
    QVERIFY(cars().type(u"txtCar_num"_s, u"12"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    const std::optional<Record> row =
        gDb.first(u"SELECT * FROM tblCars WHERE sCar_nm = 'Bandit'"_s);
    QVERIFY(row);
    QCOMPARE(row->text(u"sCarCarb_typ"_s), u"CARB"_s);
    QCOMPARE(row->text(u"sCarFuel_typ"_s), u"GAS"_s);
    QCOMPARE(row->value(u"iCarWeight_val"_s).toInt(), 3200);
    QVERIFY(row->yesNo(u"lCarryForward_info"_s));
    QVERIFY(row->isNull(u"sCarNotes_tx"_s));
    QCOMPARE(car()->CarId(), row->key(u"lCar_id"_s));
    QCOMPARE(car()->windowTitle(), u"Bandit  - Car"_s);
    QCOMPARE(ListTexts(car()->lstCars),
             (QStringList{u"Altered"_s, u"Bandit"_s, u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(car()->lstCars->currentItem()->text(), u"Bandit"_s);
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)),
             (QStringList{u"Altered"_s, u"Bandit"_s, u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(m_main->CurrentCarId(), kMyCar);
    QCOMPARE(m_main->ToolList(u"ID_CarList"_s)->currentText(), u"My Car"_s);
    QVERIFY(cars().tool(u"ID_Delete"_s)->isEnabled());
    // An edit of a stored car keeps its carburetion and fuel.
    ListClick(car()->lstCars, u"Altered"_s);
    QVERIFY(cars().type(u"txtCar_num"_s, u"23"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(Stored(u"sCarCarb_typ"_s, kAltered).toString(), u"FI"_s);
    QCOMPARE(Stored(u"sCarFuel_typ"_s, kAltered).toString(), u"METHANOL"_s);
}

void TestFrmCar::saveKeepsTheMainWindowsCar_data()
{
    QTest::addColumn<QString>("renamed");
    QTest::newRow("another car renamed") << "zephyr";
    QTest::newRow("the main window's car renamed") << "My Car";
}

// After a save the main window's list is read again; its car, its
// description and its grid stay together, and the grid is not reloaded.
void TestFrmCar::saveKeepsTheMainWindowsCar()
{
    QFETCH(QString, renamed);
    // The main window's car is not the default one.
    QVERIFY(m_ui->choose(u"ID_CarList"_s, u"My Car"_s));
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = CASE WHEN lCar_id = 3 THEN -1 ELSE 0 END"_s);
    const QStringList grid = GridKeys(m_main->ssdbgMain);
    QCOMPARE(grid, (QStringList{u"10"_s, u"11"_s}));
    QVERIFY(open());
    ListClick(car()->lstCars, renamed);
    QVERIFY(cars().type(u"txtCar_nm"_s, u"Aardvark"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());

    QComboBox* list = m_main->ToolList(u"ID_CarList"_s);
    QStringList names{u"Altered"_s, u"My Car"_s, u"zephyr"_s};
    names.removeOne(renamed);
    names.prepend(u"Aardvark"_s);
    QCOMPARE(ComboTexts(list), names);
    QCOMPARE(m_main->CurrentCarId(), kMyCar);
    QCOMPARE(list->currentData().toLongLong(), kMyCar);
    QCOMPARE(m_main->CurrentCarDesc(), list->currentText());
    QCOMPARE(list->currentText(), renamed == u"My Car" ? u"Aardvark"_s : u"My Car"_s);
    QCOMPARE(GridKeys(m_main->ssdbgMain), grid);
    // The renamed entry takes its sorted place at once.
    QCOMPARE(car()->lstCars->item(0)->text(), u"Aardvark"_s);
    QCOMPARE(car()->lstCars->currentRow(), 0);
}

void TestFrmCar::aFailedSaveLeavesTheFileUnchanged_data()
{
    // The statement that fails, the state it fails in, and the box.
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<bool>("newCar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("edit refused")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON tblCars BEGIN SELECT RAISE(ABORT, 'disk "
           "full'); END"
        << false << "Nothing was saved: the database refused the change."
        << "";
    QTest::newRow("add refused")
        << "CREATE TRIGGER refuse BEFORE INSERT ON tblCars BEGIN SELECT RAISE(ABORT, 'disk "
           "full'); END"
        << true << "Nothing was saved: the database refused the change."
        << "";
    QTest::newRow("duplicate name") << "CREATE UNIQUE INDEX uniqueName ON tblCars (sCar_nm)" << true
                                    << "Duplicates Existing Record, Cannot Save"
                                    << "Duplicate Record Error";
}

// The database refuses the save: the user is told, the file is as it was,
// and the window keeps what was typed, still to be saved.
void TestFrmCar::aFailedSaveLeavesTheFileUnchanged()
{
    QFETCH(QString, sabotage);
    QFETCH(bool, newCar);
    QFETCH(QString, text);
    QFETCH(QString, title);
    gDb.exec(sabotage);
    QVERIFY(open());
    if (newCar)
        QVERIFY(cars().trigger(u"ID_New"_s));
    QVERIFY(cars().type(u"txtCar_nm"_s, u"zephyr"_s));
    QVERIFY(cars().type(u"txtCar_num"_s, u"99"_s));
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(cars().trigger(u"ID_SaveandClose"_s));
    QCOMPARE(cars().boxes().shown().size(), std::size_t(1));
    QVERIFY(cars().boxes().shown().front().text.contains(text));
    QCOMPARE(cars().boxes().shown().front().title.value_or(QString()), title);
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(car()->isVisible());
    QVERIFY(car()->DataChanged());
    QCOMPARE(car()->RecordAdd(), newCar);
    QCOMPARE(car()->txtCar_num->text(), u"99"_s);
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{u"Altered"_s, u"My Car"_s, u"zephyr"_s}));
}

void TestFrmCar::aSaveTheDiskRefusesSaysWhy_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("words");
    QTest::newRow("disk full") << "disk full"
                               << "Nothing was saved: the disk is full.\r\n"
                                  "Make room on the disk, then try again.";
    QTest::newRow("folder turned read-only")
        << "read-only folder"
        << "Nothing was saved: the database or its folder is read-only.\r\n";
}

// The disk fills up, or the folder is made read-only, while the window is
// open: the save says that nothing was saved, why and what to do, and the
// window keeps what was typed.
void TestFrmCar::aSaveTheDiskRefusesSaysWhy()
{
    QFETCH(QString, cause);
    QFETCH(QString, words);
    QVERIFY(open());
    QVERIFY(cars().type(u"txtCar_nm"_s, u"Zephyr II"_s));
    // A note longer than a page: the file must grow to take it.
    QVERIFY(cars().focus(u"rtbCarNotes_tx"_s));
    car()->rtbCarNotes_tx->selectAll();
    QGuiApplication::clipboard()->setText(QString(6000, u'n'));
    QVERIFY(cars().trigger(u"ID_Paste"_s));
    const QString before = TestSupport::Dump(gDb);
    if (cause == u"disk full") {
        // The file may grow no more: as a full disk, to SQLite.
        gDb.exec(u"VACUUM"_s);
        gDb.scalar(u"PRAGMA max_page_count = "_s + gDb.scalar(u"PRAGMA page_count"_s).toString());
    } else {
        QVERIFY(MakeReadOnly(DataFolder()));
    }
    const auto writable = qScopeGuard([] { MakeWritable(DataFolder()); });
    {
        const ObeyFilePermissions obey;
        QVERIFY(cars().trigger(u"ID_Save"_s));
    }
    QCOMPARE(cars().boxes().shown().size(), std::size_t(1));
    const MsgRequest& box = cars().boxes().shown().front();
    QVERIFY2(box.text.startsWith(words), qPrintable(box.text));
    QVERIFY(box.text.endsWith(u"What you typed is still in the window."_s));
    QVERIFY(!box.detail.isEmpty());
    MakeWritable(DataFolder());
    QCOMPARE(TestSupport::Dump(gDb), before);
    QVERIFY(car()->isVisible());
    QVERIFY(car()->DataChanged());
    QCOMPARE(car()->txtCar_nm->text(), u"Zephyr II"_s);
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), QString(6000, u'n'));
}

// Once the car is written, a failure of the refresh after it is reported on
// its own; the car counts as saved and the next save adds no second one.
void TestFrmCar::aRefreshFailureAfterTheWriteIsReportedApart()
{
    auto* window = new FailingRefreshCar(m_main.get());
    TestSupport::WindowDriver failing(window);
    QVERIFY(failing.show());
    QVERIFY(failing.trigger(u"ID_New"_s));
    QVERIFY(failing.type(u"txtCar_nm"_s, u"Bandit"_s));
    QVERIFY(failing.type(u"txtCar_num"_s, u"12"_s));
    QVERIFY(failing.trigger(u"ID_Save"_s));
    QCOMPARE(failing.boxes().shown().size(), std::size_t(1));
    QVERIFY(failing.boxes().texts().front().contains(u"database is locked"_s));
    QCOMPARE(CarCount(), qint64(4));
    QVERIFY(!window->RecordAdd() && !window->DataChanged());
    QCOMPARE(window->txtCar_nm->text(), u"Bandit "_s);

    QVERIFY(failing.type(u"txtCar_num"_s, u"13"_s));
    QVERIFY(failing.trigger(u"ID_Save"_s));
    QCOMPARE(CarCount(), qint64(4));
    QCOMPARE(gDb.scalar(u"SELECT sCar_num FROM tblCars WHERE sCar_nm = 'Bandit'"_s).toString(),
             u"13"_s);
    window->close();
}

void TestFrmCar::deleteRule_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("expenses");
    QTest::addColumn<int>("carCount");
    QTest::addColumn<bool>("enabled");
    // After the delete: with three or more cars left the first is shown, with
    // fewer the last.
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("free, three left") << 0 << 0 << 4 << true << "Bravo";
    QTest::newRow("free, two left") << 0 << 0 << 3 << true << "zephyr";
    QTest::newRow("free, one left") << 0 << 0 << 2 << true << "My Car";
    QTest::newRow("a run") << 1 << 0 << 3 << false << "";
    QTest::newRow("an expense") << 0 << 1 << 3 << false << "";
    QTest::newRow("runs and expenses") << 3 << 2 << 4 << false << "";
    QTest::newRow("the only car") << 0 << 0 << 1 << false << "";
}

// The delete tool follows the rule for the car shown; the Delete key only
// works while the tool does, and the main window's tool can be set the same way.
void TestFrmCar::deleteRule()
{
    QFETCH(int, runs);
    QFETCH(int, expenses);
    QFETCH(int, carCount);
    QFETCH(bool, enabled);
    QFETCH(QString, shownAfter);
    if (carCount > 3)
        gDb.exec(u"INSERT INTO tblCars (lCar_id, sCar_nm) VALUES (4, 'Bravo')"_s);
    if (carCount < 3)
        gDb.exec(u"DELETE FROM tblCars WHERE lCar_id = 3"_s);
    if (carCount < 2)
        gDb.runScript(u"DELETE FROM tblRuns; DELETE FROM tblCars WHERE lCar_id = 1"_s);
    for (int i = 0; i < runs; ++i)
        gDb.exec(u"INSERT INTO tblRuns (lCar_id, dtRun_dt) VALUES (2, '2026-06-01')"_s);
    for (int i = 0; i < expenses; ++i)
        gDb.exec(u"INSERT INTO tblExpenses (lCar_id) VALUES (2)"_s);
    QVERIFY(open());
    QCOMPARE(car()->CarId(), kAltered);
    QCOMPARE(cars().tool(u"ID_Delete"_s)->isEnabled(), enabled);
    QAction* mainDelete = m_main->Tool(u"ID_Delete"_s);
    car()->CarDeleteToolSetup(mainDelete, kAltered);
    QCOMPARE(mainDelete->isEnabled(), enabled);

    QVERIFY(cars().focus(u"lstCars"_s));
    cars().answer(MsgResult::No);
    QTest::keyClick(car()->lstCars, Qt::Key_Delete);
    QCOMPARE(Titles(cars().boxes()), enabled ? QStringList{u"Delete"_s} : QStringList());
    QCOMPARE(CarCount(), qint64(carCount));
    if (!enabled)
        return;
    const MsgRequest& question = cars().boxes().shown().front();
    QCOMPARE(question.text, u"Delete The Altered  - Car Record For 'Altered'"_s);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.defaultButton, 1);
    cars().answer(MsgResult::Yes);
    QTest::keyClick(car()->lstCars, Qt::Key_Delete);
    QCOMPARE(CarCount(), qint64(carCount - 1));
    QCOMPARE(car()->txtCar_nm->text().trimmed(), shownAfter);
    QCOMPARE(car()->lstCars->currentItem()->text(), shownAfter);
}

// The rule is asked again when the delete is chosen: a run logged since the
// car was shown keeps it.
void TestFrmCar::aRunLoggedMeanwhileBlocksTheDelete()
{
    QVERIFY(open());
    QVERIFY(cars().tool(u"ID_Delete"_s)->isEnabled());
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, dtRun_dt) VALUES (50, 2, '2026-06-01')"_s);
    const QString before = TestSupport::Dump(gDb);
    QVERIFY(cars().trigger(u"ID_Delete"_s));
    QCOMPARE(cars().boxes().shown().size(), std::size_t(1));
    const MsgRequest& box = cars().boxes().shown().front();
    QCOMPARE(box.text, u"This Record Is In Use And Cannot Be Deleted"_s);
    QCOMPARE(box.title.value_or(QString()), u"Delete"_s);
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled());
    QCOMPARE(TestSupport::Dump(gDb), before);
}

// The main window's delete names a car by its id: that car is asked about
// and deleted, whichever car the window shows; maintenance items and car
// setups stay.
void TestFrmCar::deleteActsOnTheCarOfTheIdGiven()
{
    gDb.runScript(u"INSERT INTO tblMaintenance (lCar_id) VALUES (3);"
                  "INSERT INTO tblCarSetup (lRun_id, lCar_id, sSetup_cat) VALUES (5, 3, 'DA')"_s);
    QVERIFY(open());
    QVERIFY(cars().type(u"txtCar_num"_s, u"77"_s)); // edits of the car shown stay
    cars().answer(MsgResult::Yes);
    car()->CarRecordDelete(kZephyr);
    QCOMPARE(cars().boxes().texts(),
             QStringList{u"Delete The zephyr  - Car Record For 'zephyr'"_s});
    QVERIFY(!Stored(u"lCar_id"_s, kZephyr).isValid());
    QVERIFY(Stored(u"lCar_id"_s, kAltered).isValid());
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblMaintenance WHERE lCar_id = 3"_s).toInt(), 1);
    QCOMPARE(gDb.scalar(u"SELECT COUNT(*) FROM tblCarSetup WHERE lCar_id = 3"_s).toInt(), 1);
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{u"Altered"_s, u"My Car"_s}));
    QCOMPARE(car()->CarId(), kAltered);
    QCOMPARE(car()->txtCar_num->text(), u"77"_s);
    QVERIFY(car()->DataChanged());
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)),
             (QStringList{u"Altered"_s, u"My Car"_s}));

    // A car with runs is refused by its id too.
    car()->CarRecordDelete(kMyCar);
    QCOMPARE(cars().boxes().texts().last(), u"This Record Is In Use And Cannot Be Deleted"_s);
    QVERIFY(Stored(u"lCar_id"_s, kMyCar).isValid());
}

void TestFrmCar::deleteUpdatesTheMainWindow_data()
{
    QTest::addColumn<QString>("mainCar");
    QTest::addColumn<qint64>("mainCarAfter");
    QTest::addColumn<QStringList>("gridAfter");
    QTest::newRow("another car deleted") << "My Car" << kMyCar << QStringList{u"10"_s, u"11"_s};
    // The default car takes the deleted one's place.
    QTest::newRow("the main window's car deleted")
        << "Altered" << kMyCar << QStringList{u"10"_s, u"11"_s};
}

// After a delete the main window's list, current car, description and grid agree.
void TestFrmCar::deleteUpdatesTheMainWindow()
{
    QFETCH(QString, mainCar);
    QFETCH(qint64, mainCarAfter);
    QFETCH(QStringList, gridAfter);
    QVERIFY(m_ui->choose(u"ID_CarList"_s, mainCar));
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = CASE WHEN lCar_id = 1 THEN -1 ELSE 0 END"_s);
    gDb.exec(u"INSERT INTO tblRuns (lRun_id, lCar_id, dtRun_dt) VALUES (30, 3, '2026-06-01')"_s);
    QVERIFY(open());
    cars().answer(MsgResult::Yes);
    QVERIFY(cars().trigger(u"ID_Delete"_s));
    QVERIFY(!Stored(u"lCar_id"_s, kAltered).isValid());

    QComboBox* list = m_main->ToolList(u"ID_CarList"_s);
    QCOMPARE(ComboTexts(list), (QStringList{u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(m_main->CurrentCarId(), mainCarAfter);
    QCOMPARE(list->currentData().toLongLong(), mainCarAfter);
    QCOMPARE(m_main->CurrentCarDesc(), list->currentText());
    QCOMPARE(GridKeys(m_main->ssdbgMain), gridAfter);
    QCOMPARE(m_main->StatusPanel(u"Msg"_s)->text(), RecordCountText(gridAfter.size()));
    // Two cars left: the last one is shown.
    QCOMPARE(car()->txtCar_nm->text(), u"zephyr "_s);
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled()); // zephyr has a run now
}

// A visit to another window keeps the edits, and closing still asks.
void TestFrmCar::editsSurviveAVisitToAnotherWindow()
{
    QVERIFY(open());
    QVERIFY(cars().type(u"txtCar_num"_s, u"77"_s));
    activate(m_main.get());
    activate(car());
    QVERIFY(car()->DataChanged());
    QCOMPARE(car()->txtCar_num->text(), u"77"_s);
    QVERIFY(ForeColorMarked(car()->txtCar_num));
    // The list took the focus when the window opened, not now.
    QCOMPARE(QApplication::focusWidget(), car()->txtCar_num);
    cars().answer(MsgResult::Cancel);
    car()->close();
    QCOMPARE(Titles(cars().boxes()), QStringList{u"Form Unload"_s});
    QVERIFY(car()->isVisible());
}

// The run window writes notes into the car; coming back without edits the
// window shows them, and a later save keeps them.
void TestFrmCar::storedNotesGoBackAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line ends and blanks")
        << QByteArray("Launch at 4500\r\nShift at 7200  ") << u"Launch at 4500\nShift at 7200   "_s;
    // A file made elsewhere, in Windows-1252.
    QTest::newRow("not UTF-8") << QByteArray("Caf\xE9 racer\r\nShift at 7200")
                               << u"Caf\uFFFD racer\nShift at 7200 "_s;
}

// A note shown as stored, line ends and blanks included, goes back to the
// file byte for byte when only another field was edited.
void TestFrmCar::storedNotesGoBackAsTheyCame()
{
    QFETCH(QByteArray, note);
    QFETCH(QString, shown);
    TestSupport::TextBytesStore(gDb, u"tblCars"_s, u"sCarNotes_tx"_s, u"lCar_id"_s, kAltered, note);
    QVERIFY(open());
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), shown);
    QVERIFY(cars().type(u"txtCar_num"_s, u"5"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"sCar_num"_s, kAltered).toString(), u"5"_s);
    QCOMPARE(TestSupport::StoredBytes(gDb, u"tblCars"_s, u"sCarNotes_tx"_s, u"lCar_id"_s, kAltered),
             TestSupport::StoredTextBytes(note));
}

// A car named with a megabyte: its list entry, name box and caption show the
// beginning, so the window opens at once; chosen again and saved, the car
// keeps its whole name.
void TestFrmCar::aLongNameShowsItsBeginning()
{
    const QString name = LongName();
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    QVERIFY(open());
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{Beginning(name), u"My Car"_s, u"zephyr"_s}));
    QCOMPARE(car()->CarId(), kAltered);
    QCOMPARE(car()->txtCar_nm->text(), Beginning(name));
    QCOMPARE(car()->windowTitle(), Beginning(name) + u" - Car"_s);

    ListClick(car()->lstCars, u"zephyr"_s);
    ListClick(car()->lstCars, Beginning(name));
    QCOMPARE(car()->CarId(), kAltered);
    QVERIFY(cars().type(u"txtCar_weight"_s, u"2650"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"iCarWeight_val"_s, kAltered).toInt(), 2650);
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString().toUtf8(), name.toUtf8());
    QCOMPARE(ListTexts(car()->lstCars), (QStringList{Beginning(name), u"My Car"_s, u"zephyr"_s}));
    QVERIFY(ComboTexts(m_main->ToolList(u"ID_CarList"_s)).contains(Beginning(name)));
}

// The name box shows the beginning of a long name and stands for the whole:
// keys typed into what it shows change the whole name as they would in a
// box holding all of it; the "…" stands for the rest.
void TestFrmCar::editsOfALongNameReachTheWhole_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("saved");
    // What the clipboard holds before the keys, and after them (null: as before).
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("copied");

    const QString name = LongName();
    QTestEventList start;
    start.addKeyClick(Qt::Key_Home);
    start.addKeyClicks(u"Its "_s);
    QTest::newRow("typed at the start")
        << name << start << u"Its "_s + name << QString() << QString();
    QTestEventList inside;
    inside.addKeyClick(Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        inside.addKeyClick(Qt::Key_Right);
    inside.addKeyClick(Qt::Key_Delete);
    inside.addKeyClicks(u"-"_s);
    QTest::newRow("a blank made a hyphen")
        << name << inside << u"Blue-"_s + name.sliced(5) << QString() << QString();
    QTestEventList end;
    end.addKeyClick(Qt::Key_End);
    end.addKeyClicks(u" II"_s);
    // The box held the name and its one blank.
    QTest::newRow("typed after the rest")
        << name << end << name + u"  II"_s << QString() << QString();
    QTestEventList before;
    before.addKeyClick(Qt::Key_End);
    before.addKeyClick(Qt::Key_Left);
    before.addKeyClicks(u"x"_s);
    QTest::newRow("typed just before the rest")
        << name << before << name.left(1000) + u'x' + name.sliced(1000) << QString() << QString();
    QTestEventList rest;
    rest.addKeyClick(Qt::Key_End);
    rest.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("the rest taken out")
        << name << rest << name.left(1000).trimmed() << QString() << QString();
    QTestEventList over;
    over.addKeyClicks(u"Blue Sky"_s);
    QTest::newRow("typed over") << name << over << u"Blue Sky"_s << QString() << QString();
    QTestEventList undone = over;
    undone.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("typed over and undone") << name << undone << name << QString() << QString();
    // Leaving the box puts a name in proper case: all of it.
    QTestEventList left;
    left.addKeyClick(Qt::Key_Tab);
    QTest::newRow("proper case on leaving")
        << name.toLower() << left << name << QString() << QString();

    // Undo and redo give back the whole text of the state they return to.
    QTestEventList removed;
    removed.addKeyClick(Qt::Key_Home);
    removed.addKeyClicks(u"X"_s);
    removed.addKeyClick(Qt::Key_End);
    removed.addKeyClick(Qt::Key_Backspace);
    QTestEventList restored = removed;
    restored.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("the rest taken out, undone")
        << name << restored << u"X"_s + name << QString() << QString();
    QTestEventList back = restored;
    back.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("undone to the start") << name << back << name << QString() << QString();
    QTestEventList again = back;
    again.addKeyClick(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("undone, redone") << name << again << u"X"_s + name << QString() << QString();
    QTestEventList retaken = restored;
    // Redo by the desktop's own key.
    const QKeyCombination redo = QKeySequence(QKeySequence::Redo)[0];
    retaken.addKeyClick(redo.key(), redo.keyboardModifiers());
    QTest::newRow("the rest taken out, undone, redone")
        << name << retaken << u"X"_s + name.left(1000).trimmed() << QString() << QString();
    QTestEventList all;
    all.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    all.addKeyClicks(u"New"_s);
    all.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("all selected, typed over, undone")
        << name << all << name << QString() << QString();

    // Copy and cut take the whole of what the "…" stands for; a long paste
    // is kept whole, and keys typed after it still count.
    QTestEventList copied;
    copied.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    copied.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    copied.addKeyClick(Qt::Key_End);
    copied.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    // The box holds the name and its one blank.
    const QString held = name + u' ';
    QTest::newRow("copied, pasted after itself")
        << name << copied << held + name << QString() << held;
    QTestEventList pastedUndone = copied;
    pastedUndone.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("copied, pasted, undone") << name << pastedUndone << name << QString() << held;
    QTestEventList part;
    part.addKeyClick(Qt::Key_End);
    part.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    part.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    part.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    part.addKeyClick(Qt::Key_End);
    part.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("the end copied, pasted after")
        << name << part << held + name.sliced(999) << QString() << held.sliced(999);
    QTestEventList restCopied;
    restCopied.addKeyClick(Qt::Key_End);
    restCopied.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    restCopied.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    restCopied.addKeyClick(Qt::Key_End);
    restCopied.addKeyClicks(u"!"_s);
    QTest::newRow("the rest alone copied")
        << name << restCopied << name + u" !"_s << QString() << held.sliced(1000);
    // Cut leaves the box empty: the keys then typed land in no selection.
    QTestEventList cut;
    cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    cut.addKeyClick(Qt::Key_End);
    cut.addKeyClicks(u"Z "_s);
    cut.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("cut, typed, pasted back") << name << cut << u"Z "_s + name << QString() << held;
    QTestEventList pasted;
    pasted.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    pasted.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    pasted.addKeyClicks(u" II"_s);
    const QString document = LongName(u"Red Line"_s);
    QTest::newRow("a document pasted over, typed after")
        << u"Altered T"_s << pasted << document + u" II"_s << document << QString();
    QTestEventList inserted;
    inserted.addKeyClick(Qt::Key_Home);
    inserted.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    inserted.addKeyClicks(u" and"_s);
    QTest::newRow("a document pasted before the name")
        << u"Altered T"_s << inserted << document + u" andAltered T"_s << document << QString();
}

void TestFrmCar::editsOfALongNameReachTheWhole()
{
    QFETCH(QString, stored);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, saved);
    QFETCH(QString, clipboard);
    QFETCH(QString, copied);
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {stored});
    const QString before = clipboard.isNull() ? u"before"_s : clipboard;
    QGuiApplication::clipboard()->setText(before);
    QVERIFY(open());
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    keys.simulate(car()->txtCar_nm);
    const QString onClipboard = QGuiApplication::clipboard()->text();
    const QString expected = copied.isNull() ? before : copied;
    QVERIFY2(onClipboard == expected,
             qPrintable(u"%1 characters on the clipboard, not %2"_s.arg(onClipboard.size())
                            .arg(expected.size())));
    // The box itself stays short: a beginning for each long text in it.
    QVERIFY(car()->txtCar_nm->text().size() < 2 * 1100);
    QVERIFY(car()->DataChanged());
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString().toUtf8(), saved.toUtf8());
    QCOMPARE(car()->lstCars->currentItem()->text(), saved.size() > 1000 ? Beginning(saved) : saved);
}

// A "…" of the racer's own, typed or pasted just before the one that stands
// for the rest, is a letter of the name; Backspace or Delete takes it alone.
void TestFrmCar::anEllipsisBesideTheRest_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("then"); // "", "Backspace" or "Delete"
    QTest::addColumn<bool>("kept");
    for (const bool pasted : {false, true}) {
        const char* how = pasted ? "pasted" : "typed";
        QTest::addRow("%s", how) << pasted << QString() << true;
        QTest::addRow("%s, Backspace", how) << pasted << u"Backspace"_s << false;
        QTest::addRow("%s, Delete", how) << pasted << u"Delete"_s << false;
    }
}

void TestFrmCar::anEllipsisBesideTheRest()
{
    QFETCH(bool, pasted);
    QFETCH(QString, then);
    QFETCH(bool, kept);
    const QString name = LongName();
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    QVERIFY(open());
    QLineEdit* box = car()->txtCar_nm;
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    const QString ellipsis(u'\u2026');
    if (pasted) {
        QGuiApplication::clipboard()->setText(ellipsis);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, ellipsis, Qt::NoModifier);
    }
    if (then == u"Backspace") {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else if (then == u"Delete") {
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, u"!"_s);
    }
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    const QString expected = kept                ? name.left(1000) + ellipsis + name.sliced(1000)
                             : then == u"Delete" ? name.left(1000) + u'!' + name.sliced(1000)
                                                 : name;
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString().toUtf8(), expected.toUtf8());
}

// Each long paste is a step of the undo, its own rest with it: the latest of
// two that begin alike, and the first of three however many came after.
void TestFrmCar::pastesOfDocumentsUndoneOneByOne_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<bool>("typed"); // a letter typed at the start after the pastes
    QTest::addColumn<int>("undone");
    QTest::addColumn<QString>("saved");
    const QString alike = LongName(u"Red Line"_s);
    QTest::newRow("a look-alike pasted over, typed, undone")
        << QStringList{alike + u" Alpha"_s, alike + u" Bravo"_s} << true << 1
        << alike + u" Bravo"_s;
    QTest::newRow("three documents, two undone")
        << QStringList{LongName(u"One"_s), LongName(u"Two"_s), LongName(u"Three"_s)} << false << 2
        << LongName(u"One"_s);
}

void TestFrmCar::pastesOfDocumentsUndoneOneByOne()
{
    QFETCH(QStringList, documents);
    QFETCH(bool, typed);
    QFETCH(int, undone);
    QFETCH(QString, saved);
    QVERIFY(open());
    QLineEdit* box = car()->txtCar_nm;
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    for (const QString& document : documents) {
        QGuiApplication::clipboard()->setText(document);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    if (typed) {
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, u"x"_s);
    }
    for (int i = 0; i < undone; ++i)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString().toUtf8(), saved.toUtf8());
}

// A document dragged from another program lands where it is dropped, not at
// the caret.
void TestFrmCar::aDocumentDroppedLandsWhereDropped()
{
    const QString document = LongName(u"Red Line"_s);
    QVERIFY(open());
    QLineEdit* box = car()->txtCar_nm;
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    QTest::keyClick(box, Qt::Key_End);
    QVERIFY(TestSupport::DropText(box, QPoint(1, box->height() / 2), document + u' '));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"sCar_nm"_s, kAltered).toString().toUtf8(),
             (document + u" Altered"_s).toUtf8());
}

// The toolbar's Copy, Cut and Paste take the whole of a long name.
void TestFrmCar::editToolsTakeTheWholeOfALongName()
{
    const QString name = LongName();
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    QVERIFY(open());
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    QVERIFY(cars().trigger(u"ID_SelectAll"_s));
    QVERIFY(cars().trigger(u"ID_Copy"_s));
    QVERIFY(QGuiApplication::clipboard()->text() == name + u' ');
    QVERIFY(cars().focus(u"txtCar_num"_s));
    QVERIFY(cars().trigger(u"ID_Paste"_s));
    QVERIFY(car()->txtCar_num->text().size() < 1100);
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    QVERIFY(cars().trigger(u"ID_SelectAll"_s));
    QVERIFY(cars().trigger(u"ID_Cut"_s));
    QVERIFY(QGuiApplication::clipboard()->text() == name + u' ');
    QCOMPARE(car()->txtCar_nm->text(), QString());
    QTest::keyClicks(car()->txtCar_nm, u"Copy: "_s);
    QVERIFY(cars().trigger(u"ID_Paste"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QVERIFY(Stored(u"sCar_num"_s, kAltered).toString() == name);
    QVERIFY(Stored(u"sCar_nm"_s, kAltered).toString() == u"Copy: "_s + name);
}

// The box's own context menu copies and pastes a long name whole.
void TestFrmCar::theContextMenuTakesTheWholeOfALongName()
{
    const QString name = LongName();
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {name});
    QVERIFY(open());
    // Runs the menu's command of that key once the menu is up.
    const auto menuCommand = [](QLineEdit* box, QKeySequence::StandardKey command) {
        const auto found = std::make_shared<bool>(false);
        QTimer::singleShot(0, [found, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* action = nullptr;
            for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
                if (entry->text().endsWith(u'\t' + QKeySequence(command).toString()))
                    action = entry;
            *found = action != nullptr;
            if (action)
                action->trigger();
            if (menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        return *found;
    };
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    car()->txtCar_nm->selectAll();
    QVERIFY(menuCommand(car()->txtCar_nm, QKeySequence::Copy));
    QVERIFY(QGuiApplication::clipboard()->text() == name + u' ');
    QVERIFY(cars().focus(u"txtCar_num"_s));
    car()->txtCar_num->selectAll();
    QVERIFY(menuCommand(car()->txtCar_num, QKeySequence::Paste));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QVERIFY(Stored(u"sCar_num"_s, kAltered).toString() == name);
}

// A car number longer than a box holds, and the name, are saved as they
// were stored when the racer changes another field.
void TestFrmCar::longTextsLeftAloneAreSavedWhole()
{
    const QString number = LongName(u"77"_s);
    const QString name = LongName().left(40'008);
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ?, sCar_num = ? WHERE lCar_id = 2"_s, {name, number});
    QVERIFY(open());
    QCOMPARE(car()->txtCar_num->text(), Beginning(number));
    QVERIFY(cars().type(u"txtCar_weight"_s, u"2650"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QVERIFY(cars().boxes().shown().empty());
    QCOMPARE(Stored(u"iCarWeight_val"_s, kAltered).toInt(), 2650);
    QCOMPARE(Stored(u"sCar_num"_s, kAltered).toString().size(), number.size());
    QVERIFY(Stored(u"sCar_num"_s, kAltered).toString() == number);
    QVERIFY(Stored(u"sCar_nm"_s, kAltered).toString() == name);
}

void TestFrmCar::aFocusReturnKeepsTheCaret_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("Cancel to the closing question") << "box";
    QTest::newRow("the About window") << "About";
}

// The focus coming back to the name, as a box or a modal window over it
// closes, leaves its text unselected: the racer's next keys go on from the
// caret.
void TestFrmCar::aFocusReturnKeepsTheCaret()
{
    QFETCH(QString, over);
    QVERIFY(open());
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    car()->txtCar_nm->end(false);
    QTest::keyClicks(car()->txtCar_nm, u"Two"_s);
    if (over == u"box") {
        cars().showBoxes();
        cars().answer(MsgResult::Cancel);
        QVERIFY(cars().trigger(u"ID_Close"_s));
        QCOMPARE(cars().boxes().texts().size(), 1);
    } else {
        QVERIFY(cars().trigger(u"ID_About"_s));
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        // As a desktop does, the window under it is active again.
        activate(car());
    }
    TestSupport::BoxesSettle();
    QCOMPARE(QApplication::focusWidget(), car()->txtCar_nm);
    QTest::keyClicks(car()->txtCar_nm, u" more"_s);
    QCOMPARE(car()->txtCar_nm->text(), u"Altered Two more"_s);
}

void TestFrmCar::notesWrittenElsewhereAreNotSavedOver()
{
    QVERIFY(open());
    activate(m_main.get());
    gDb.exec(u"UPDATE tblCars SET sCarNotes_tx = 'Launch at 4500', sCar_nm = 'Altered T' "
             "WHERE lCar_id = 2"_s);
    activate(car());
    QCOMPARE(car()->rtbCarNotes_tx->toPlainText(), u"Launch at 4500 "_s);
    QCOMPARE(car()->lstCars->currentItem()->text(), u"Altered T"_s);
    QVERIFY(!car()->DataChanged());
    QVERIFY(cars().type(u"txtCar_num"_s, u"5"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(Stored(u"sCarNotes_tx"_s, kAltered).toString(), u"Launch at 4500"_s);
    QVERIFY(cars().boxes().shown().empty());
}

void TestFrmCar::setupButtons_data()
{
    // From a state, a button and the answer to the question: whether it is
    // asked, which window opens (none, "frmTuneUp", "frmCarSetup"), and
    // whether the record is saved afterwards.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("saved");
    const int none = -1;
    const int ok = int(MsgResult::Ok);
    const int cancel = int(MsgResult::Cancel);
    QTest::newRow("tune-up, stored") << "showing"
                                     << "sscmdBaseSetup" << none << false << "frmTuneUp"
                                     << "" << true;
    QTest::newRow("tune-up, edited, OK") << "edited"
                                         << "sscmdBaseSetup" << ok << true << "frmTuneUp"
                                         << "" << true;
    QTest::newRow("tune-up, edited, Cancel") << "edited"
                                             << "sscmdBaseSetup" << cancel << true << ""
                                             << "" << false;
    QTest::newRow("tune-up, new, OK") << "new edited"
                                      << "sscmdBaseSetup" << ok << true << "frmTuneUp"
                                      << "" << true;
    QTest::newRow("tune-up, new without a number") << "new unnumbered"
                                                   << "sscmdBaseSetup" << ok << true << ""
                                                   << "" << false;
    QTest::newRow("DA, stored") << "showing"
                                << "sscmdDASetup" << none << false << "frmCarSetup"
                                << "DA" << true;
    QTest::newRow("DA, edited: opens at once") << "edited"
                                               << "sscmdDASetup" << none << false << "frmCarSetup"
                                               << "DA" << false;
    QTest::newRow("TS, new, OK") << "new edited"
                                 << "sscmdTSSetup" << ok << true << "frmCarSetup"
                                 << "TS" << true;
    QTest::newRow("TS, new, Cancel") << "new edited"
                                     << "sscmdTSSetup" << cancel << true << ""
                                     << "" << false;
}

// The setup buttons reach the tune-up and car-setup windows with the car
// shown, after saving it where they must.
void TestFrmCar::setupButtons()
{
    QFETCH(QString, state);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, opened);
    QFETCH(QString, category);
    QFETCH(bool, saved);
    QVERIFY(open());
    if (state == u"edited") {
        QVERIFY(cars().type(u"txtCar_num"_s, u"77"_s));
    } else if (state.startsWith(u"new")) {
        QVERIFY(cars().trigger(u"ID_New"_s));
        QVERIFY(cars().type(u"txtCar_nm"_s, u"Coupe"_s));
        if (state == u"new edited")
            QVERIFY(cars().type(u"txtCar_num"_s, u"9"_s));
    }
    const qint64 stored = CarCount();
    if (answer >= 0)
        cars().answer(MsgResult(answer));
    QVERIFY(cars().click(button));

    QStringList question;
    if (asked)
        question << u"The Car information you've entered so far must be saved before "
                    "continuing.  Save it now?"_s;
    QCOMPARE(cars().boxes().texts().mid(0, 1), question);
    if (asked) {
        const MsgRequest& box = cars().boxes().shown().front();
        QCOMPARE(box.title.value_or(QString()), u"Loading Tune-Up Setup Window"_s);
        QCOMPARE(box.buttons, MsgButtons::OkCancel);
        QCOMPARE(box.icon, MsgIcon::None);
    }
    if (state == u"new unnumbered")
        QCOMPARE(cars().boxes().texts().last(), u"Car Number Must Be Filled In"_s);
    const bool edits = state != u"showing";
    QCOMPARE(car()->DataChanged(), edits && !saved);
    if (state.startsWith(u"new"))
        QCOMPARE(CarCount(), stored + (saved ? 1 : 0));
    else if (state == u"edited")
        QCOMPARE(Stored(u"sCar_num"_s, kAltered).toString(), saved ? u"77"_s : u"22"_s);

    QWidget* tuneUpWindow = TestSupport::OpenWindow(u"frmTuneUp"_s);
    QWidget* setupWindow = TestSupport::OpenWindow(u"frmCarSetup"_s);
    QCOMPARE(tuneUpWindow != nullptr, opened == u"frmTuneUp");
    QCOMPARE(setupWindow != nullptr, opened == u"frmCarSetup");
    if (opened.isEmpty())
        return;
    QVERIFY(car()->CarId() != 0);
    if (opened == u"frmTuneUp") {
        auto* tuneUp = qobject_cast<frmTuneUp*>(tuneUpWindow);
        QVERIFY(tuneUp);
        QCOMPARE(tuneUp->OldTuneUpSourceShown(), int(frmTuneUp::kSourceCar));
        QCOMPARE(tuneUp->CarId(), car()->CarId());
        QVERIFY(tuneUp->ManualSetup());
        QCOMPARE(tuneUp->parentWidget(), car());
    }
    if (auto* setup = qobject_cast<frmCarSetup*>(setupWindow)) {
        QCOMPARE(setup->txtCarId->text(), QString::number(car()->CarId()));
        QCOMPARE(setup->txtSetupType->text(), category);
        QVERIFY(setup->QuarterMile());
        QVERIFY(!setup->NotifyCaller());
        QCOMPARE(setup->CallerWindow(), car());
        QCOMPARE(setup->windowTitle(),
                 category == u"TS" ? u"Throttle Stop Setup"_s : u"Density Altitude Setup"_s);
    }
    // The windows it opened close with it.
    cars().answer(MsgResult::No);
    car()->close();
    QVERIFY(!TestSupport::OpenWindow(u"frmTuneUp"_s));
    QVERIFY(!TestSupport::OpenWindow(u"frmCarSetup"_s));
}

// What the user reads on the record toolbar and its menus; tools without a
// command cannot be reached.
void TestFrmCar::toolbarAndMenus()
{
    QVERIFY(open());
    const auto captions = [](const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* action : actions)
            texts << (action->isSeparator() ? u"-"_s : action->text());
        return texts;
    };
    QCOMPARE(captions(car()->atbToolBar->actions()),
             (QStringList{u"&New"_s, u"&Delete"_s, u"&Save"_s, u"&Save and Close"_s,
                          u"Save and &New"_s, u"-"_s, u"&Print"_s}));
    QStringList menus;
    for (QAction* menu : car()->mnuBar->actions())
        menus << menu->text() + u": "_s + captions(menu->menu()->actions()).join(u", "_s);
    QCOMPARE(menus,
             (QStringList{u"&File: &New, &Save, Save and &New, -, &Delete, -, &Print, -, &Close"_s,
                          u"&Edit: Cu&t, &Copy, &Paste, -, Select &All"_s,
                          u"&Help: Contents, -, &About Tarmigo Drag"_s}));
    QCOMPARE(cars().tool(u"ID_Delete"_s)->toolTip(), u"Delete"_s);
    QCOMPARE(cars().tool(u"ID_SaveandNew"_s)->statusTip(), u"Save and create a new record"_s);
    QCOMPARE(cars().tool(u"ID_Contents"_s)->toolTip(), u"Help Contents"_s);
    for (const QString& id : {u"ID_Open"_s, u"ID_Find"_s, u"ID_Exit"_s, u"ID_PrintForm"_s,
                              u"ID_Previous"_s, u"ID_NextItem"_s})
        QVERIFY(!cars().tool(id)->isVisible());
    // Code may call the dispatcher with any id; one without a command does nothing.
    car()->atbToolBar_ToolClick(u"ID_Open"_s);
    car()->atbToolBar_ToolClick(u"ID_Close"_s);
    QVERIFY(!car()->isVisible());
}

// The Edit menu works on the field being typed in; a paste is an edit.
void TestFrmCar::editMenuCopiesAndPastes()
{
    QVERIFY(open());
    QVERIFY(cars().focus(u"txtCar_nm"_s));
    car()->txtCar_nm->setSelection(0, 3);
    QVERIFY(cars().trigger(u"ID_Copy"_s));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Alt"_s);
    QVERIFY(!car()->DataChanged());
    QVERIFY(cars().focus(u"txtCar_num"_s));
    car()->txtCar_num->selectAll();
    QVERIFY(cars().trigger(u"ID_Paste"_s));
    QCOMPARE(car()->txtCar_num->text(), u"Alt"_s);
    QVERIFY(car()->DataChanged());
    QVERIFY(ForeColorMarked(car()->txtCar_num));
    car()->txtCar_num->setSelection(0, 2);
    QVERIFY(cars().trigger(u"ID_Cut"_s));
    QCOMPARE(car()->txtCar_num->text(), u"t"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Al"_s);
    // Nothing selected: nothing to cut or copy.
    car()->txtCar_num->deselect();
    QVERIFY(!cars().tool(u"ID_Cut"_s)->isEnabled());
    QVERIFY(!cars().tool(u"ID_Copy"_s)->isEnabled());
}

// Contents opens the help's contents, F1 the page of the car window; About
// shows the About window.
void TestFrmCar::helpAndAbout()
{
    QList<QUrl> opened;
    HelpSetOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const auto restore = qScopeGuard([] { HelpSetOpener({}); });
    QVERIFY(open());
    QVERIFY(cars().trigger(u"ID_Contents"_s));
    QTest::keyClick(car()->txtCar_num, Qt::Key_F1);
    QCOMPARE(opened.size(), 2);
    QVERIFY2(opened[0].path().endsWith(u"/help/index.html"), qPrintable(opened[0].toString()));
    QVERIFY2(opened[1].path().endsWith(u"/help/cars-events-tracks.html"),
             qPrintable(opened[1].toString()));

    QVERIFY(cars().trigger(u"ID_About"_s));
    QPointer<frmAbout> about;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmAbout*>(window); found && found->isVisible())
            about = found;
    QVERIFY(about);
    QVERIFY(about->isModal());
    about->close();
}

// "ID_Print" prints the window as an image, here into a PDF.
void TestFrmCar::printWritesAPdf()
{
    QVERIFY(open());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"car.pdf"_s);
    PrintScript script(pdf);
    QVERIFY(cars().trigger(u"ID_Print"_s));
    QCOMPARE(script.requests().size(), std::size_t(1));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF-"));
    QCOMPARE(TestSupport::PdfPageTexts(pdf).size(), 1);
}

void TestFrmCar::closingTheMainWindowAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("exits");
    QTest::addColumn<QString>("number");
    QTest::newRow("Yes saves") << int(MsgResult::Yes) << true << "77";
    QTest::newRow("No discards") << int(MsgResult::No) << true << "22";
    QTest::newRow("Cancel stays") << int(MsgResult::Cancel) << false << "22";
}

// Closing the main window closes the car window through its own prompt.
void TestFrmCar::closingTheMainWindowAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, exits);
    QFETCH(QString, number);
    QVERIFY(open());
    QVERIFY(cars().type(u"txtCar_num"_s, u"77"_s));
    cars().answer(MsgResult(answer));
    m_main->close();
    QCOMPARE(Titles(cars().boxes()), QStringList{u"Form Unload"_s});
    QCOMPARE(m_main->isVisible(), !exits);
    QCOMPARE(car()->isVisible(), !exits);
    QCOMPARE(Stored(u"sCar_num"_s, kAltered).toString(), number);
}

// The first session of a new user, from the main toolbar's "Cars".
void TestFrmCar::aNewUsersFirstSession()
{
    gDb.runScript(u"DELETE FROM tblCars WHERE lCar_id > 1;"
                  "UPDATE tblCars SET sCar_num = '1' WHERE lCar_id = 1"_s);
    m_main->CarsLoad();
    QVERIFY(open());
    QCOMPARE(ListTexts(car()->lstCars), QStringList{u"My Car"_s});
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled()); // it has runs, and is the only car

    QVERIFY(cars().type(u"txtCar_nm"_s, u"blue thunder"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)), QStringList{u"Blue Thunder"_s});
    QCOMPARE(m_main->CurrentCarDesc(), u"Blue Thunder"_s);

    QVERIFY(cars().trigger(u"ID_New"_s));
    QVERIFY(cars().type(u"txtCar_nm"_s, u"Bracket Nova"_s));
    QVERIFY(cars().type(u"txtCar_num"_s, u"427"_s));
    QVERIFY(cars().trigger(u"ID_Save"_s));
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)),
             (QStringList{u"Blue Thunder"_s, u"Bracket Nova"_s}));
    QCOMPARE(m_main->CurrentCarDesc(), u"Blue Thunder"_s);
    QVERIFY(cars().tool(u"ID_Delete"_s)->isEnabled());

    ListClick(car()->lstCars, u"Blue Thunder"_s);
    QVERIFY(!cars().tool(u"ID_Delete"_s)->isEnabled());

    ListClick(car()->lstCars, u"Bracket Nova"_s);
    cars().answer(MsgResult::Yes);
    QVERIFY(cars().trigger(u"ID_Delete"_s));
    QCOMPARE(ComboTexts(m_main->ToolList(u"ID_CarList"_s)), QStringList{u"Blue Thunder"_s});
    QCOMPARE(GridKeys(m_main->ssdbgMain), (QStringList{u"10"_s, u"11"_s}));

    QVERIFY(cars().type(u"txtCar_weight"_s, u"2850"_s));
    cars().answer(MsgResult::Cancel);
    QVERIFY(cars().trigger(u"ID_Close"_s));
    QCOMPARE(cars().boxes().texts().last(), u"Data Has Been Changed\r\nSave Changes ?"_s);
    QVERIFY(car()->isVisible());
}

QTEST_MAIN(TestFrmCar)
#include "tst_frmcar.moc"
