#include "data/ExpenseRecord.h"
#include "data/Message.h"
#include "tests/support/LogWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RecordServices.h"
#include "ui/logs/frmExpense.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Cars 1 "My Car" (the template's) and 2 "Altered"; event 5 "Spring Meet";
// categories 1 "Fuel", 2 "Tyres". In the grid's order: 2 (01/05, Tyres,
// Altered), 1 (01/10, Fuel, My Car, Spring Meet), 3 (01/20, Fuel, My Car,
// an event gone), then TOTAL 0.30.
const QString kLedger =
    u"INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES (2, 'Altered', '22');"
    "INSERT INTO tblEvents (lEvent_id, sEvent_nm) VALUES (5, 'Spring Meet');"
    "INSERT INTO tblExpenseCategory (lExpenseCategory_id, sExpenseCategory_nm) "
    "VALUES (1, 'Fuel'), (2, 'Tyres');"
    "INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
    "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES "
    "(1, '2026-01-10', 1, 1000, 1, 5, 'Race gas'), (2, '2026-01-05', 2, 1000, 2, 0, NULL), "
    "(3, '2026-01-20', 1, 1000, 1, 99, NULL)"_s;

QStringList GridKeys(const DataGrid* grid)
{
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->cellText(row, 0);
    return keys;
}

QVariant Stored(const QString& column, qint64 id)
{
    return gDb.scalar(u"SELECT %1 FROM tblExpenses WHERE lExpense_id = ?"_s.arg(column), {id});
}

qint64 LastKey()
{
    return gDb.scalar(u"SELECT MAX(lExpense_id) FROM tblExpenses"_s).toLongLong();
}

QStringList Items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestFrmExpense : public LogWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheFirstExpense();
    void anEmptyTableOpensOnANewExpense();
    void validationAndAmounts_data();
    void validationAndAmounts();
    void savedExpenseRowIsSelectedByKey();
    void totalRowCannotBeChosen();
    void aQuestionIsAskedOnce_data();
    void aQuestionIsAskedOnce();
    void aRefusedSaveAsksOnce();
    void focusAfterASave_data();
    void focusAfterASave();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void aLedgerPastWhatATotalHoldsIsListed_data();
    void aLedgerPastWhatATotalHoldsIsListed();
    void deleteShowsTheNextRow_data();
    void deleteShowsTheNextRow();
    void deletingTheOnlyListedExpense();
    void deleteTool();
    void mainWindowDeleteReachesTheLedger();
    void newCategory_data();
    void newCategory();
    void focusStaysAfterTheWindowsOwnQuestion();
    void carAndEventWithoutChoice();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void storedNotesGoBackAsTheyCame_data();
    void storedNotesGoBackAsTheyCame();
    void longTextsShowTheirBeginning();
    void filters();

private:
    frmExpense* open();
    frmExpense* win() const { return m_win; }
    void clickRow(int row) { GridRowClick(win()->ssdbgExpenses, row); }
    void leave(QWidget* field);

    QPointer<frmExpense> m_win;
};

void TestFrmExpense::init()
{
    QVERIFY(mainShow(kLedger));
}

void TestFrmExpense::cleanup()
{
    kitCleanup();
}

frmExpense* TestFrmExpense::open()
{
    m_win = qobject_cast<frmExpense*>(LogWindowTest::open(u"ID_Expenses"_s, u"frmExpense"_s));
    return m_win;
}

// The field is left for the next one, as Tab does.
void TestFrmExpense::leave(QWidget* field)
{
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The ledger by date with a TOTAL row and caption; the first expense shown,
// the focus in the date box; the filter lists by name.
void TestFrmExpense::opensOnTheFirstExpense()
{
    QVERIFY(open());
    QCOMPARE(win()->windowTitle(), u"Expenses"_s);
    const DataGrid* grid = win()->ssdbgExpenses;
    QCOMPARE(GridKeys(grid), (QStringList{u"2"_s, u"1"_s, u"3"_s, QString()}));
    QCOMPARE(grid->rowText(1), u"1\t01/10/2026\t0.10\tFuel\tMy Car\tSpring Meet\tRace gas"_s);
    QCOMPARE(grid->cellText(2, 5), u"(Event was deleted)"_s);
    QCOMPARE(grid->rowText(3), u"\tTOTAL\t0.30\t\t\t\t"_s);
    QCOMPARE(win()->lblGridCaption->text(),
             u"Expense Detail for selected Date(s), Category(ies), Car(s), and Event(s)"
             "            TOTAL = 0.30"_s);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(win()->RecordKey(), 2);
    QCOMPARE(win()->mebExpense_dt->displayText(), u"01/05/2026"_s);
    QCOMPARE(win()->txtExpense_amt->text(), u"0.10"_s);
    QCOMPARE(win()->cboExpenseCategory->currentText(), u"Tyres"_s);
    QCOMPARE(win()->cboCar->currentText(), u"Altered"_s);
    QCOMPARE(win()->cboEvent->currentText(), u"<None>"_s);
    QCOMPARE(win()->rtbExpenseNotes_tx->toPlainText(), u"<Type notes here>"_s);
    QCOMPARE(QApplication::focusWidget(), win()->mebExpense_dt);
    QVERIFY(ui().tool(u"ID_Delete"_s)->isEnabled());
    QCOMPARE(Items(win()->efCategory), (QStringList{u"<All Categories>"_s, u"Fuel"_s, u"Tyres"_s}));
    QCOMPARE(Items(win()->efEvent), (QStringList{u"<All Events>"_s, u"Spring Meet"_s}));
    QCOMPARE(Items(win()->cboCar).first(), u"<None>"_s);
    QCOMPARE(win()->efCategory->toolTip(), u"Only include expenses for this category"_s);
    QCOMPARE(win()->efDateFrom->toolTip(), u"Earliest expense date to include"_s);
    QVERIFY(ui().boxes().shown().empty());
}

void TestFrmExpense::anEmptyTableOpensOnANewExpense()
{
    gDb.exec(u"DELETE FROM tblExpenses"_s);
    QVERIFY(open());
    QCOMPARE(win()->windowTitle(), u"Expense"_s);
    QVERIFY(win()->RecordAdd());
    QCOMPARE(GridKeys(win()->ssdbgExpenses), QStringList{QString()});
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 0.00"_s));
    QCOMPARE(win()->mebExpense_dt->displayText(), QDate::currentDate().toString(u"MM/dd/yyyy"_s));
    QCOMPARE(win()->txtExpense_amt->text(), u"0"_s);
    QCOMPARE(win()->cboExpenseCategory->currentIndex(), -1);
    QCOMPARE(win()->cboCar->currentText(), u"<None>"_s);
    QCOMPARE(win()->cboEvent->currentText(), u"<None>"_s);
    QVERIFY(!ui().tool(u"ID_Delete"_s)->isEnabled());
    // The main window's delete reaches nothing while a new expense is entered.
    win()->ExpenseRecordDelete();
    QVERIFY(ui().boxes().shown().empty());
}

// An amount must be wholly an amount and not read as 0 from its start; what
// passes is stored exactly, in ten-thousandths. A pasted text skips the key
// filter, so the grouped form reaches the check.
void TestFrmExpense::validationAndAmounts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("shown");
    const QString date = u"03012026"_s;
    const QString amountMessage = u"Expense Amount Must Be Filled In"_s;
    QTest::newRow("0") << date << "0" << true << amountMessage << qint64(0) << "";
    QTest::newRow("empty") << date << "" << true << amountMessage << qint64(0) << "";
    QTest::newRow("minus alone") << date << "-" << true << amountMessage << qint64(0) << "";
    QTest::newRow("0,50") << date << "0,50" << true << amountMessage << qint64(0) << "";
    QTest::newRow("1-2") << date << "1-2" << true << amountMessage << qint64(0) << "";
    QTest::newRow("0.5") << date << "0.5" << true << "" << qint64(5000) << "0.50";
    QTest::newRow("-12") << date << "-12" << true << "" << qint64(-120000) << "-12.00";
    QTest::newRow("1,250.00") << date << "1,250.00" << true << "" << qint64(12500000) << "1,250.00";
    // The ledger's bound: the largest amount either side of zero passes,
    // anything beyond says so, names the largest and stays as typed.
    const QString tooLarge =
        u"Expense Amount Is Too Large (the largest is 999,999,999.99, below zero -999,999,999.99)"_s;
    QTest::newRow("the largest") << date << "999999999.99" << true << "" << qint64(9999999999900)
                                 << "999,999,999.99";
    QTest::newRow("the largest below zero")
        << date << "-999,999,999.99" << true << "" << qint64(-9999999999900) << "-999,999,999.99";
    QTest::newRow("a cent past") << date << "1,000,000,000.00" << true << tooLarge << qint64(0)
                                 << "1,000,000,000.00";
    QTest::newRow("a tenth of a cent past")
        << date << "999999999.991" << true << tooLarge << qint64(0) << "999999999.991";
    QTest::newRow("below zero") << date << "-1000000000" << true << tooLarge << qint64(0)
                                << "-1000000000";
    QTest::newRow("64 bits") << date << "922337203685477.5807" << true << tooLarge << qint64(0)
                             << "922337203685477.5807";
    QTest::newRow("past 64 bits") << date << "99999999999999999999" << true << tooLarge << qint64(0)
                                  << "99999999999999999999";
    QTest::newRow("too large without a category")
        << date << "99999999999999999999" << false << tooLarge << qint64(0)
        << "99999999999999999999";
    QTest::newRow("no date") << ""
                             << "5" << true << "Invalid Expense Date, Use MM/DD/YYYY Format"
                             << qint64(0) << "";
    QTest::newRow("02/30/2026") << "02302026"
                                << "5" << true << "Invalid Expense Date, Use MM/DD/YYYY Format"
                                << qint64(0) << "";
    QTest::newRow("no category") << date << "5" << false << "Expense Category Must Be Selected"
                                 << qint64(0) << "";
}

void TestFrmExpense::validationAndAmounts()
{
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(bool, category);
    QFETCH(QString, message);
    QFETCH(qint64, stored);
    QFETCH(QString, shown);
    QVERIFY(open());
    QVERIFY(ui().trigger(u"ID_New"_s));
    QVERIFY(typeOver(u"mebExpense_dt"_s, date));
    QVERIFY(ui().focus(u"txtExpense_amt"_s));
    win()->txtExpense_amt->selectAll();
    win()->txtExpense_amt->insert(amount); // as a paste does
    if (category)
        QVERIFY(ui().choose(u"cboExpenseCategory"_s, u"Fuel"_s));
    const qint64 before = ExpenseCount(gDb);
    QVERIFY(ui().trigger(u"ID_Save"_s));
    if (message.isEmpty()) {
        QVERIFY(ui().boxes().shown().empty());
        QCOMPARE(ExpenseCount(gDb), before + 1);
        QCOMPARE(Stored(u"cExpense_amt"_s, LastKey()), QVariant(stored));
        QCOMPARE(Stored(u"dtExpense_dt"_s, LastKey()).toString(), u"2026-03-01"_s);
        QCOMPARE(win()->txtExpense_amt->text(), shown);
        const int row = win()->ssdbgExpenses->currentRow();
        QCOMPARE(win()->ssdbgExpenses->cellText(row, 2), shown);
        return;
    }
    QCOMPARE(ui().boxes().texts(), QStringList{message});
    QCOMPARE(ui().boxes().shown().front().title, std::optional(u"Data Entry Error"_s));
    QCOMPARE(ExpenseCount(gDb), before);
    QVERIFY(win()->DataChanged());
    if (!shown.isEmpty())
        QCOMPARE(win()->txtExpense_amt->text(), shown);
}

// After a save the saved expense's row is the selected one, wherever the
// date order put it, so a click on another row loads that row.
void TestFrmExpense::savedExpenseRowIsSelectedByKey()
{
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgExpenses;
    // An edit that moves the expense from the first row to the last.
    QVERIFY(typeOver(u"mebExpense_dt"_s, u"02012026"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, u"3"_s, u"2"_s, QString()}));
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(win()->RecordKey(), 2);
    // A new expense dated before all others lands in the first row.
    QVERIFY(ui().trigger(u"ID_New"_s));
    QVERIFY(typeOver(u"mebExpense_dt"_s, u"01012026"_s));
    // Keys other than digits, "." and "-" are dropped; leaving shows the amount's form.
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"2x0"_s));
    leave(win()->txtExpense_amt);
    QCOMPARE(win()->txtExpense_amt->text(), u"20.00"_s);
    QVERIFY(ui().choose(u"cboExpenseCategory"_s, u"Tyres"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    const qint64 added = LastKey();
    QCOMPARE(grid->cellText(0, 0), QString::number(added));
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(win()->RecordKey(), added);
    QCOMPARE(grid->cellText(grid->rowCount() - 1, 2), u"20.30"_s);
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 20.30"_s));
    clickRow(1);
    QCOMPARE(win()->RecordKey(), 1);
    QCOMPARE(win()->rtbExpenseNotes_tx->toPlainText(), u"Race gas "_s);
    QVERIFY(ui().boxes().shown().empty());
}

void TestFrmExpense::totalRowCannotBeChosen()
{
    QVERIFY(open());
    clickRow(3);
    QCOMPARE(win()->RecordKey(), 2);
    QCOMPARE(win()->ssdbgExpenses->currentRow(), 0);
    QVERIFY(!win()->DataChanged());
    // Also with edits pending: no question, the edits stay.
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"7"_s));
    clickRow(3);
    QCOMPARE(win()->RecordKey(), 2);
    QVERIFY(win()->DataChanged());
    QVERIFY(ui().boxes().shown().empty());
}

void TestFrmExpense::aQuestionIsAskedOnce_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint64>("shown");
    for (const bool hidden : {false, true}) {
        const char* edits = hidden ? "a stored expense the car filter hides" : "a new expense";
        QTest::addRow("%s, Yes saves it, then shows the row", edits)
            << hidden << int(MsgResult::Yes) << qint64(1);
        QTest::addRow("%s, No drops the edits and shows the row", edits)
            << hidden << int(MsgResult::No) << qint64(1);
        QTest::addRow("%s, Cancel keeps the edits", edits)
            << hidden << int(MsgResult::Cancel) << qint64(hidden ? 2 : 0);
    }
}

// The grid has no row of the expense shown. On a desktop the focus comes
// back to the grid as each box closes; taking the focus chooses no row,
// whatever brings it (Shift+Tab, a box closing), and each row the racer
// picks asks once.
void TestFrmExpense::aQuestionIsAskedOnce()
{
    QFETCH(bool, hidden);
    QFETCH(int, answer);
    QFETCH(qint64, shown);
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgExpenses;
    ui().showBoxesFocusBack(grid);
    if (hidden) {
        QVERIFY(ui().choose(u"ID_efCar"_s, u"My Car"_s));
        QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, u"3"_s, QString()}));
        QCOMPARE(win()->RecordKey(), 2);
    } else {
        QVERIFY(ui().trigger(u"ID_New"_s));
        QVERIFY(ui().choose(u"cboExpenseCategory"_s, u"Tyres"_s));
    }
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"20"_s));
    QVERIFY(ui().type(u"rtbExpenseNotes_tx"_s, u"Brake pads"_s));
    QVERIFY(ui().focus(u"mebExpense_dt"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    TestSupport::BoxesSettle();
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(ui().boxes().shown().empty());

    const QString saved =
        u"SELECT COUNT(*) FROM tblExpenses WHERE sExpenseNotes_tx = 'Brake pads'"_s;
    ui().answer(MsgResult(answer));
    clickRow(hidden ? 0 : 1);
    TestSupport::BoxesSettle();
    QCOMPARE(ui().boxes().shown().size(), std::size_t(1));
    QCOMPARE(ui().boxes().shown().front().title.value_or(QString()),
             u"Different Expense Line Selected"_s);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(gDb.scalar(saved).toInt(), answer == int(MsgResult::Yes) ? 1 : 0);
    if (answer != int(MsgResult::Cancel)) {
        QCOMPARE(win()->RecordKey(), shown);
        QVERIFY(!win()->DataChanged());
        QCOMPARE(GridKeys(grid).value(grid->currentRow()), QString::number(shown));
        return;
    }
    QCOMPARE(win()->RecordAdd(), !hidden);
    QCOMPARE(win()->RecordKey(), shown);
    QVERIFY(win()->DataChanged());
    QCOMPARE(win()->rtbExpenseNotes_tx->toPlainText(), u"Brake pads"_s);
    QCOMPARE(grid->currentRow(), -1);
    // The next pick, by a key this time, asks once more.
    ui().answer(MsgResult::Cancel);
    QTest::keyClick(grid, Qt::Key_Down);
    TestSupport::BoxesSettle();
    QCOMPARE(ui().boxes().shown().size(), std::size_t(2));
    QCOMPARE(win()->txtExpense_amt->text(), u"20.00"_s);
}

// Yes to the row question for a row picked by key, with an amount the check
// refuses: the question and the check's message come once each, and the
// edits stay over their own row.
void TestFrmExpense::aRefusedSaveAsksOnce()
{
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgExpenses;
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"1-2"_s));
    ui().showBoxes();
    ui().answer(MsgResult::Yes);
    QVERIFY(ui().focus(u"ssdbgExpenses"_s));
    TestSupport::KeyStroke(Qt::Key_Down);
    TestSupport::BoxesSettle();
    QStringList titles;
    for (const MsgRequest& box : ui().boxes().shown())
        titles << box.title.value_or(QString());
    QCOMPARE(titles, (QStringList{u"Different Expense Line Selected"_s, u"Data Entry Error"_s}));
    QCOMPARE(ui().boxes().texts().last(), u"Expense Amount Must Be Filled In"_s);
    QCOMPARE(win()->RecordKey(), 2);
    QVERIFY(win()->DataChanged());
    QCOMPARE(win()->txtExpense_amt->text(), u"1-2"_s);
    QCOMPARE(grid->selectedRowList(), QList<int>{0});
    QCOMPARE(ExpenseCount(gDb), 3);
}

void TestFrmExpense::focusAfterASave_data()
{
    SaveWaysData();
}

// A save keeps the racer in the field typed in, its text not selected, so the
// next key goes on from the caret; Yes to the row question loads the row
// picked, and a load gives the grid the focus.
void TestFrmExpense::focusAfterASave()
{
    QFETCH(QString, how);
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgExpenses;
    ui().showBoxes();
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"7"_s));
    QVERIFY(saveBy(how, u"ssdbgExpenses"_s));
    QCOMPARE(Stored(u"cExpense_amt"_s, 2).toLongLong(), 70000);
    if (how == u"Yes") {
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(win()->RecordKey(), 1);
        TestSupport::KeyStroke(Qt::Key_Down);
        QCOMPARE(win()->RecordKey(), 3);
        return;
    }
    QCOMPARE(QApplication::focusWidget(), win()->txtExpense_amt);
    TestSupport::KeyStroke(Qt::Key_5);
    QCOMPARE(win()->txtExpense_amt->text(), u"7.005"_s);
}

void TestFrmExpense::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << false << "mebExpense_dt";
    QTest::newRow("Shift+Tab: the filter above it") << true << "ID_efEvent";
}

// Tab and Shift+Tab go from the grid to the fields beside it in the tab
// order: the grid's row and the edits stay, and nothing is asked.
void TestFrmExpense::tabLeavesTheGrid()
{
    QFETCH(bool, back);
    QFETCH(QString, next);
    QVERIFY(open());
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"7"_s));
    QVERIFY(ui().focus(u"ssdbgExpenses"_s));
    TestSupport::KeyStroke(back ? Qt::Key_Backtab : Qt::Key_Tab,
                           back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(win()->RecordKey(), 2);
    QCOMPARE(win()->ssdbgExpenses->selectedRowList(), QList<int>{0});
    QVERIFY(win()->DataChanged());
}

// A file made elsewhere holds an amount the ledger cannot add up: every row
// is listed, the total says it cannot be shown, and the row can be fixed.
void TestFrmExpense::aLedgerPastWhatATotalHoldsIsListed_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the largest whole number a file holds") << "9223372036854775807"
                                                           << "922,337,203,685,477.58";
    QTest::newRow("a number past it, from another program") << "1e20"
                                                            << "(too large to show)";
}

// A file made elsewhere may hold amounts the ledger does not take: every row
// is listed and can be fixed, and a save as it stands says why it is refused.
void TestFrmExpense::aLedgerPastWhatATotalHoldsIsListed()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    gDb.exec(
        u"INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, "
        "cExpense_amt, lCar_id, lEvent_id) VALUES (4, '2026-01-25', 2, %1, 0, 0)"_s.arg(stored));
    const QVariant before = Stored(u"cExpense_amt"_s, 4);
    QVERIFY(open());
    const DataGrid* grid = win()->ssdbgExpenses;
    QCOMPARE(GridKeys(grid), (QStringList{u"2"_s, u"1"_s, u"3"_s, u"4"_s, QString()}));
    QCOMPARE(grid->cellText(3, 2), shown);
    QCOMPARE(grid->rowText(4), u"\tTOTAL\t(too large to show)\t\t\t\t"_s);
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = (too large to show)"_s));
    QVERIFY(ui().boxes().shown().empty());

    clickRow(3);
    QCOMPARE(win()->RecordKey(), 4);
    QCOMPARE(win()->txtExpense_amt->text(), shown);
    // Saved as it stands, it is refused; a smaller amount is stored.
    QVERIFY(typeOver(u"rtbExpenseNotes_tx"_s, u"Entered twice"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QCOMPARE(ui().boxes().texts(),
             QStringList{u"Expense Amount Is Too Large (the largest is 999,999,999.99, below "
                         "zero -999,999,999.99)"_s});
    QCOMPARE(Stored(u"cExpense_amt"_s, 4), before);
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"92.25"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QCOMPARE(Stored(u"cExpense_amt"_s, 4), QVariant(qint64(922500)));
    QCOMPARE(grid->cellText(4, 2), u"92.55"_s);
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 92.55"_s));
}

void TestFrmExpense::deleteShowsTheNextRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("question");
    QTest::addColumn<qint64>("next");
    QTest::newRow("a row: the row after it")
        << 0 << "Delete The Expenses Record For (Tyres)" << qint64(1);
    QTest::newRow("the row above TOTAL: the first row")
        << 2 << "Delete The Expenses Record For (Fuel)" << qint64(2);
}

void TestFrmExpense::deleteShowsTheNextRow()
{
    QFETCH(int, row);
    QFETCH(QString, question);
    QFETCH(qint64, next);
    QVERIFY(open());
    clickRow(row);
    const qint64 deleted = win()->ssdbgExpenses->cellText(row, 0).toLongLong();
    QVERIFY(ui().focus(u"txtExpense_amt"_s));
    ui().answer(MsgResult::Yes);
    QVERIFY(ui().trigger(u"ID_Delete"_s));
    QCOMPARE(ui().boxes().texts(), QStringList{question});
    // The next expense is loaded, and a load gives the grid the focus.
    QCOMPARE(QApplication::focusWidget(), win()->ssdbgExpenses);
    const MsgRequest& asked = ui().boxes().shown().front();
    QCOMPARE(asked.title, std::optional(u"Delete"_s));
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.defaultButton, 1);
    QVERIFY(!Stored(u"lExpense_id"_s, deleted).isValid());
    QVERIFY(!GridKeys(win()->ssdbgExpenses).contains(QString::number(deleted)));
    QCOMPARE(win()->RecordKey(), next);
    QCOMPARE(win()->ssdbgExpenses->cellText(win()->ssdbgExpenses->currentRow(), 0),
             QString::number(next));
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 0.20"_s));
}

// The only listed expense deleted: it is not found, and a new expense
// starts, so a save never writes to the deleted one.
void TestFrmExpense::deletingTheOnlyListedExpense()
{
    QVERIFY(open());
    QVERIFY(ui().choose(u"ID_efCar"_s, u"Altered"_s));
    QCOMPARE(GridKeys(win()->ssdbgExpenses), (QStringList{u"2"_s, QString()}));
    ui().answer(MsgResult::Yes);
    QVERIFY(ui().trigger(u"ID_Delete"_s));
    QCOMPARE(ui().boxes().texts(), (QStringList{u"Delete The Expenses Record For (Tyres)"_s,
                                                u"Record id 2 NOT Found"_s}));
    QCOMPARE(GridKeys(win()->ssdbgExpenses), QStringList{QString()});
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 0.00"_s));
    QVERIFY(win()->RecordAdd());
    QCOMPARE(win()->cboExpenseCategory->currentIndex(), -1);
    QVERIFY(!ui().tool(u"ID_Delete"_s)->isEnabled());
    win()->ExpenseRecordDelete();
    QCOMPARE(ui().boxes().shown().size(), std::size_t(2));
    QCOMPARE(ExpenseCount(gDb), 2);
}

void TestFrmExpense::deleteTool()
{
    gDb.exec(u"DELETE FROM tblExpenses WHERE lExpense_id > 1"_s);
    QVERIFY(open());
    QVERIFY(!ui().tool(u"ID_Delete"_s)->isEnabled());
    gDb.exec(u"INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, "
             "cExpense_amt, lCar_id, lEvent_id) VALUES (7, '2026-05-01', 1, 10000, 0, 0)"_s);
    QVERIFY(ui().choose(u"ID_efCar"_s, u"<All Cars>"_s));
    clickRow(1);
    QCOMPARE(win()->RecordKey(), 7);
    QVERIFY(ui().tool(u"ID_Delete"_s)->isEnabled());
}

// Under the expense list key the main window's delete is the ledger's:
// the expense shown, never one while a new expense is entered.
void TestFrmExpense::mainWindowDeleteReachesTheLedger()
{
    QVERIFY(open());
    m_main->SetCurrentView(u"ID_Expenses"_s);
    ui().answer(MsgResult::Yes);
    m_main->atbMain_ToolClick(u"ID_Delete"_s);
    QCOMPARE(ui().boxes().texts(), QStringList{u"Delete The Expenses Record For (Tyres)"_s});
    QVERIFY(!Stored(u"lExpense_id"_s, 2).isValid());
    QCOMPARE(win()->RecordKey(), 1);
    QVERIFY(ui().trigger(u"ID_New"_s));
    m_main->atbMain_ToolClick(u"ID_Delete"_s);
    QCOMPARE(ui().boxes().shown().size(), std::size_t(1));
    QCOMPARE(ExpenseCount(gDb), 2);
}

void TestFrmExpense::newCategory_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes adds and chooses it") << true;
    QTest::newRow("No leaves no choice") << false;
}

// A typed category the list lacks is offered in proper case; the filter
// list learns of it when the window opens again.
void TestFrmExpense::newCategory()
{
    QFETCH(bool, yes);
    QVERIFY(open());
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"5"_s));
    QVERIFY(ui().type(u"cboExpenseCategory"_s, u"fuel pump"_s));
    ui().answer(yes ? MsgResult::Yes : MsgResult::No);
    leave(win()->cboExpenseCategory);
    QCOMPARE(ui().boxes().texts(), QStringList{u"Add Fuel Pump"_s});
    QCOMPARE(ui().boxes().shown().front().title, std::nullopt);
    const QVariant key = gDb.scalar(u"SELECT lExpenseCategory_id FROM tblExpenseCategory "
                                    "WHERE sExpenseCategory_nm = 'Fuel Pump'"_s);
    QCOMPARE(key.isValid(), yes);
    QVERIFY(!Items(win()->efCategory).contains(u"Fuel Pump"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    if (!yes) {
        QCOMPARE(ui().boxes().texts().last(), u"Expense Category Must Be Selected"_s);
        QCOMPARE(Stored(u"lExpenseCategory_id"_s, 2).toLongLong(), 2);
        return;
    }
    QCOMPARE(win()->cboExpenseCategory->currentText(), u"Fuel Pump"_s);
    QCOMPARE(Stored(u"lExpenseCategory_id"_s, 2), key);
    QCOMPARE(ui().boxes().shown().size(), std::size_t(1));
    QVERIFY(ui().trigger(u"ID_Close"_s));
    QVERIFY(open());
    QVERIFY(Items(win()->efCategory).contains(u"Fuel Pump"_s));
}

// The question on leaving the category box, shown and answered as the user
// answers it, leaves the focus where the user was going: the window coming
// back active after its own box is not the user coming back to it.
void TestFrmExpense::focusStaysAfterTheWindowsOwnQuestion()
{
    QVERIFY(open());
    QVERIFY(ui().type(u"cboExpenseCategory"_s, u"zzz parts"_s));
    ui().showBoxes();
    ui().answer(MsgResult::No);
    QVERIFY(ui().focus(u"txtExpense_amt"_s));
    QCOMPARE(ui().boxes().texts(), QStringList{u"Add Zzz Parts"_s});
    QTRY_COMPARE(QApplication::activeWindow(), win());
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), win()->txtExpense_amt);
    // Another window and back: the user's return moves the focus as ever.
    m_main->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
    win()->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), win()->mebExpense_dt);
}

// A car name typed that is not listed becomes "<None>"; an emptied box
// saves as no car instead of failing.
void TestFrmExpense::carAndEventWithoutChoice()
{
    QVERIFY(open());
    QVERIFY(ui().type(u"cboCar"_s, u"xyz"_s));
    leave(win()->cboCar);
    QCOMPARE(win()->cboCar->currentText(), u"<None>"_s);
    QVERIFY(ui().focus(u"cboEvent"_s));
    win()->cboEvent->setEditText(QString());
    leave(win()->cboEvent);
    QVERIFY(ui().choose(u"cboCar"_s, u"My Car"_s));
    QVERIFY(ui().focus(u"cboCar"_s));
    win()->cboCar->setEditText(QString());
    leave(win()->cboCar);
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(Stored(u"lCar_id"_s, 2).toLongLong(), 0);
    QCOMPARE(Stored(u"lEvent_id"_s, 2).toLongLong(), 0);
}

void TestFrmExpense::notesRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("placeholder") << "<Type notes here>" << QVariant() << "<Type notes here>";
    QTest::newRow("empty") << "" << QVariant() << "<Type notes here>";
    QTest::newRow("blanks") << "   " << QVariant(u""_s) << "<Type notes here>";
    QTest::newRow("apostrophe") << "  it's new " << QVariant(u"it's new"_s) << "it's new ";
}

void TestFrmExpense::notesRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QVERIFY(open());
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"3"_s));
    QVERIFY(ui().focus(u"rtbExpenseNotes_tx"_s));
    win()->rtbExpenseNotes_tx->setPlainText(typed);
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    const QVariant notes = Stored(u"sExpenseNotes_tx"_s, 2);
    QCOMPARE(notes.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(notes.toString(), stored.toString());
    clickRow(1);
    clickRow(win()->ssdbgExpenses->findRow(2).value_or(-1));
    QCOMPARE(win()->RecordKey(), 2);
    QCOMPARE(win()->rtbExpenseNotes_tx->toPlainText(), shown);
}

void TestFrmExpense::storedNotesGoBackAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("note");
    QTest::newRow("line ends and blanks") << QByteArray("Fuel\r\nand oil  ");
    // A file made elsewhere, in Windows-1252.
    QTest::newRow("not UTF-8") << QByteArray("Caf\xE9 and fuel");
}

// A note shown as stored, line ends and blanks included, goes back to the
// file byte for byte when only the amount was edited.
void TestFrmExpense::storedNotesGoBackAsTheyCame()
{
    QFETCH(QByteArray, note);
    TestSupport::TextBytesStore(gDb, u"tblExpenses"_s, u"sExpenseNotes_tx"_s, u"lExpense_id"_s, 2,
                                note);
    QVERIFY(open());
    QCOMPARE(win()->RecordKey(), 2);
    QVERIFY(typeOver(u"txtExpense_amt"_s, u"3"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(Stored(u"cExpense_amt"_s, 2).toLongLong(), 30000);
    QCOMPARE(
        TestSupport::StoredBytes(gDb, u"tblExpenses"_s, u"sExpenseNotes_tx"_s, u"lExpense_id"_s, 2),
        TestSupport::StoredTextBytes(note));
}

// A description and a car name of 1 MB: the grid and the lists show their
// beginning, the description box holds it whole, the filters stay in view
// and a save writes the description back whole.
void TestFrmExpense::longTextsShowTheirBeginning()
{
    const QString text = QString(u"launched at 4500 "_s).repeated(64 * 1024);
    const QString beginning = text.left(1000) + u'\u2026';
    gDb.exec(u"UPDATE tblExpenses SET sExpenseNotes_tx = ? WHERE lExpense_id = 2"_s, {text});
    gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 2"_s, {text});
    QVERIFY(open());
    QCOMPARE(win()->RecordKey(), 2);
    const QAbstractItemModel* grid = win()->ssdbgExpenses->model();
    QCOMPARE(grid->index(0, 6).data().toString(), beginning);
    QCOMPARE(grid->index(0, 4).data().toString(), beginning);
    QCOMPARE(win()->ssdbgExpenses->cellText(0, 6), text);
    QCOMPARE(win()->rtbExpenseNotes_tx->notes(), text + u' ');
    QCOMPARE(win()->cboCar->currentText(), beginning);
    QVERIFY(Items(win()->efCar).contains(beginning));
    // Every filter stays in view on the band.
    for (const QComboBox* filter : win()->atbFilter->findChildren<QComboBox*>())
        QVERIFY(win()->atbFilter->rect().contains(filter->geometry()));

    QVERIFY(typeOver(u"txtExpense_amt"_s, u"3"_s));
    QVERIFY(ui().trigger(u"ID_Save"_s));
    QVERIFY(ui().boxes().shown().empty());
    QCOMPARE(Stored(u"sExpenseNotes_tx"_s, 2).toString(), text);
    QCOMPARE(Stored(u"lCar_id"_s, 2).toInt(), 2);
    QCOMPARE(gDb.scalar(u"SELECT sCar_nm FROM tblCars WHERE lCar_id = 2"_s).toString(), text);
}

// Each filter the user sets refills the grid; a combo on its first entry
// keeps the others; a date typed short is written out.
void TestFrmExpense::filters()
{
    QVERIFY(open());
    DataGrid* grid = win()->ssdbgExpenses;
    QVERIFY(ui().type(u"ID_efDateFrom"_s, u"1/10/26"_s));
    leave(win()->efDateFrom);
    QCOMPARE(win()->efDateFrom->text(), u"01/10/2026"_s);
    QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, u"3"_s, QString()}));
    QVERIFY(ui().type(u"ID_efDateFrom"_s, u"junk"_s));
    leave(win()->efDateFrom);
    QCOMPARE(win()->efDateFrom->text(), QString());
    QVERIFY(ui().choose(u"ID_efCar"_s, u"My Car"_s));
    QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, u"3"_s, QString()}));
    QVERIFY(ui().choose(u"ID_efEvent"_s, u"<All Events>"_s));
    QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, u"3"_s, QString()}));
    QVERIFY(ui().choose(u"ID_efEvent"_s, u"Spring Meet"_s));
    QCOMPARE(GridKeys(grid), (QStringList{u"1"_s, QString()}));
    QVERIFY(ui().choose(u"ID_efCategory"_s, u"Tyres"_s));
    QCOMPARE(GridKeys(grid), QStringList{QString()});
    QCOMPARE(grid->cellText(0, 2), u"0.00"_s);
    QVERIFY(win()->lblGridCaption->text().endsWith(u"TOTAL = 0.00"_s));
    // The expense shown stays shown, its row gone from the list.
    QCOMPARE(win()->RecordKey(), 2);
    QVERIFY(ui().boxes().shown().empty());
}

QTEST_MAIN(TestFrmExpense)
#include "tst_frmexpense.moc"
