#include "ui/logs/frmExpense.h"

#include "calc/Currency.h"
#include "calc/NumberText.h"
#include "data/ExpenseRecord.h"
#include "data/Lookup.h"
#include "data/Message.h"
#include "data/ToolbarLists.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The entry the box holds: the selected one, when the box shows its text;
// -1 for a typed text that chose none, or an emptied box.
int ChosenIndex(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

// The description to store: Null for an empty box or the untouched
// placeholder; blanks alone are the empty text.
QVariant ExpenseNotesValue(const QString& text)
{
    if (text.isEmpty() || text.trimmed() == NotesPlaceholder())
        return NullValue();
    return TextOrNull(text);
}

// The amount a box holds: the whole text must be one, and its leading
// number must not be 0 ("0,50" reads as 0 there); the ledger takes it.
std::optional<qint64> AmountOf(const QString& text)
{
    const std::optional<qint64> amount = CurrencyRead(text);
    if (!amount || *amount == 0 || NumberLeading(text) == 0 || CurrencyTooLarge(text))
        return std::nullopt;
    return amount;
}

} // namespace

QString ExpenseGridCaption(std::optional<qint64> total)
{
    return u"Expense Detail for selected Date(s), Category(ies), Car(s), and Event(s)"_s +
           QString(12, u' ') + u"TOTAL = "_s +
           (total ? CurrencyText(*total) : ExpenseTooLargeText());
}

QString ExpenseTooLargeMessage()
{
    return u"Expense Amount Is Too Large (the largest is %1, below zero -%1)"_s.arg(
        CurrencyText(kCurrencyLargest));
}

frmExpense::frmExpense(QWidget* owner)
    : LogWindow(owner, {u"frmExpense"_s, u"Expense"_s, 760}, u"Expense"_s,
                {ExpenseDeleteAllowed, ExpenseDelete})
{
    ControlsBuild();
    DeleteNameSet(cboExpenseCategory);
    efDateFrom->setToolTip(u"Earliest expense date to include"_s);
    efDateTo->setToolTip(u"Latest expense date to include"_s);
    efCategory = FilterComboAdd(u"ID_efprompt4"_s, u"Category:"_s, u"ID_efCategory"_s,
                                u"Only include expenses for this category"_s);
    efCar = FilterComboAdd(u"ID_efprompt5"_s, u"Car:"_s, u"ID_efCar"_s,
                           u"Only include expenses for this car"_s);
    efEvent = FilterComboAdd(u"ID_efprompt6"_s, u"Event:"_s, u"ID_efEvent"_s,
                             u"Only include expenses for this event"_s);
    // A label of the layout that no band shows.
    auto* showOnly = NewControl<QLabel>(u"ID_efprompt1"_s, u"Show only:"_s, atbFilter);
    showOnly->hide();
    ActivationFocusSet(mebExpense_dt);

    DateEntry(mebExpense_dt);
    FieldWatch(mebExpense_dt);
    FieldWatch(txtExpense_amt);
    txtExpense_amt->installEventFilter(this);
    ComboWatch(cboExpenseCategory, [this](QComboBox*) { cboExpenseCategory_LostFocus(); });
    const auto none = [](QComboBox* combo) { ListIndexSet(combo, combo->count() > 0 ? 0 : -1); };
    ComboWatch(cboCar, none);
    ComboWatch(cboEvent, none);
    FieldWatch(rtbExpenseNotes_tx);

    LogLoad();
}

void frmExpense::ControlsBuild()
{
    MAKE_CONTROL(ssdbgExpenses, FormBody());
    ssdbgExpenses->setColumns(ExpenseGridColumns());
    // The TOTAL row stays last: the rows keep the ledger's order.
    ssdbgExpenses->horizontalHeader()->setSectionsClickable(false);
    LogFrameBuild(ssdbgExpenses, ExpenseGridCaption(0),
                  {u"Edit Area (use this area to make changes or enter a new expense)"_s,
                   u"Date:"_s, u"Amount:"_s, u"Category:"_s, u"Car:"_s, u"Event:"_s,
                   u"Description:"_s});
    MAKE_CONTROL(mebExpense_dt, SSPanel1);
    mebExpense_dt->setMaximumWidth(Twips(this, 1400));
    MAKE_CONTROL(txtExpense_amt, SSPanel1);
    txtExpense_amt->setMaximumWidth(Twips(this, 1800));
    txtExpense_amt->setAlignment(Qt::AlignRight);
    MAKE_CONTROL(cboExpenseCategory, SSPanel1);
    MAKE_CONTROL(cboCar, SSPanel1);
    MAKE_CONTROL(cboEvent, SSPanel1);
    for (QComboBox* combo : {cboExpenseCategory, cboCar, cboEvent})
        combo->setMaximumWidth(Twips(this, 3600));
    MAKE_CONTROL(rtbExpenseNotes_tx, SSPanel1);
    rtbExpenseNotes_tx->setTabChangesFocus(true);
    QWidget* fields[] = {mebExpense_dt, txtExpense_amt, cboExpenseCategory,
                         cboCar,        cboEvent,       rtbExpenseNotes_tx};

    auto* grid = new QGridLayout(SSPanel1);
    grid->addWidget(lbLabel[0], 0, 0, 1, 5);
    // Date, amount and category on the left; car and event beside them.
    for (int i = 0; i < 5; ++i) {
        const int row = 1 + i % 3;
        const int col = i < 3 ? 0 : 2;
        lbLabel[i + 1]->setBuddy(fields[i]);
        grid->addWidget(lbLabel[i + 1], row, col);
        grid->addWidget(fields[i], row, col + 1, Qt::AlignLeft);
    }
    for (QComboBox* combo : {cboExpenseCategory, cboCar, cboEvent})
        combo->setMinimumWidth(Twips(this, 3000));
    lbLabel[6]->setBuddy(rtbExpenseNotes_tx);
    grid->addWidget(lbLabel[6], 4, 0, 1, 5);
    grid->addWidget(rtbExpenseNotes_tx, 5, 0, 1, 5);
    grid->setColumnMinimumWidth(2, Twips(this, 900));
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(5, 1);

    TabOrderSet({ssdbgExpenses, mebExpense_dt, txtExpense_amt, cboExpenseCategory, cboCar, cboEvent,
                 rtbExpenseNotes_tx});
    resize(Twips(this, 15000), Twips(this, 7600));
}

// ---- Lists and grid -------------------------------------------------------------------

void frmExpense::ListsFill()
{
    ListFill(cboExpenseCategory, gDb, u"lExpenseCategory_id"_s, u"sExpenseCategory_nm"_s,
             u"tblExpenseCategory"_s);
    ListFill(cboEvent, gDb, u"lEvent_id"_s, u"sEvent_nm"_s, u"tblEvents"_s, u"<None>"_s);
    ListFill(cboCar, gDb, u"lCar_id"_s, u"sCar_nm"_s, u"tblCars"_s, u"<None>"_s);

    FilterFill(efCar, u"<All Cars>"_s, CarListRead(gDb).entries);
    FilterFill(efEvent, {}, EventListRead(gDb).entries);

    QList<ListEntry> categories = ListEntriesRead(
        gDb, u"tblExpenseCategory"_s, u"lExpenseCategory_id"_s, u"sExpenseCategory_nm"_s);
    std::stable_sort(categories.begin(), categories.end(),
                     [](const ListEntry& a, const ListEntry& b) {
                         return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
                     });
    FilterFill(efCategory, u"<All Categories>"_s, categories);
}

void frmExpense::GridFill()
{
    ExpenseFilter filter;
    filter.from = FilterDate(efDateFrom);
    filter.to = FilterDate(efDateTo);
    filter.categoryId = FilterKey(efCategory);
    filter.carId = FilterKey(efCar);
    filter.eventId = FilterKey(efEvent);
    // One table handed to the grid at once: a long ledger fills in one go.
    ExpenseGrid grid = ExpenseGridRead(gDb, filter);
    ssdbgExpenses->setContent(ssdbgExpenses->columns(), std::move(grid.table));
    lblGridCaption->setText(ExpenseGridCaption(grid.total));
}

// ---- The expense -------------------------------------------------------------------------

bool frmExpense::RecordFieldsLoad(qint64 key)
{
    const std::optional<ExpenseRow> expense = ExpenseRead(gDb, key);
    if (!expense)
        return false;
    mebExpense_dt->setText(DateToMaskText(expense->date ? QVariant(*expense->date) : QVariant()));
    ComboShow(cboExpenseCategory, expense->categoryId);
    txtExpense_amt->setText(expense->amount ? CurrencyText(*expense->amount)
                                            : ExpenseTooLargeText());
    ComboShow(cboCar, expense->carId);
    ComboShow(cboEvent, expense->eventId);
    rtbExpenseNotes_tx->setNotes(NotesText(expense->notes), expense->storedNotes);
    return true;
}

void frmExpense::RecordFieldsClear()
{
    mebExpense_dt->setText(DateToMaskText(QDate::currentDate()));
    ListIndexSet(cboExpenseCategory, -1);
    ComboRememberedSet(cboExpenseCategory, QString());
    txtExpense_amt->setText(u"0"_s);
    ComboShow(cboCar, 0);
    ComboShow(cboEvent, 0);
    rtbExpenseNotes_tx->setNotes(NotesPlaceholder());
    // A new expense selects no row; any row then loads its expense.
    GridSelectKey(0);
    if (mebExpense_dt->isVisible())
        mebExpense_dt->setFocus(Qt::OtherFocusReason);
}

bool frmExpense::RecordValidate()
{
    if (!DateRead(mebExpense_dt->displayText())) {
        DataEntryErrorShow(u"Invalid Expense Date, Use MM/DD/YYYY Format"_s, mebExpense_dt);
        return false;
    }
    // A stored amount past what a number holds is shown by its words.
    if (CurrencyTooLarge(txtExpense_amt->text()) ||
        txtExpense_amt->text() == ExpenseTooLargeText()) {
        DataEntryErrorShow(ExpenseTooLargeMessage(), txtExpense_amt);
        return false;
    }
    if (!AmountOf(txtExpense_amt->text())) {
        DataEntryErrorShow(u"Expense Amount Must Be Filled In"_s, txtExpense_amt);
        return false;
    }
    if (ChosenIndex(cboExpenseCategory) < 0) {
        DataEntryErrorShow(u"Expense Category Must Be Selected"_s, cboExpenseCategory);
        return false;
    }
    return true;
}

qint64 frmExpense::RecordWrite(qint64 key)
{
    ExpenseValues expense;
    expense.date = DateOrNull(mebExpense_dt->displayText()).value_or(NullValue());
    expense.categoryId = ComboChosenKey(cboExpenseCategory);
    expense.amount = AmountOf(txtExpense_amt->text()).value_or(0);
    expense.eventId = ComboChosenKey(cboEvent);
    expense.carId = ComboChosenKey(cboCar);
    expense.notes = rtbExpenseNotes_tx->storedUnchanged()
                        ? rtbExpenseNotes_tx->notesValue(NotesPlaceholder())
                        : ExpenseNotesValue(rtbExpenseNotes_tx->notes());
    if (key == 0)
        return ExpenseAdd(gDb, expense);
    ExpenseUpdate(gDb, key, expense);
    return key;
}

void frmExpense::CaptionSet()
{
    setWindowTitle(u"Expenses"_s);
}

void frmExpense::ExpenseRecordDelete()
{
    RecordDelete(RecordKey());
}

qint64 frmExpense::DeleteNextKey(qint64 key) const
{
    // The row below the deleted one; the first row when that is TOTAL (the
    // deleted one itself when it was the only one: it is then not found).
    const qint64 below = LogWindow::DeleteNextKey(key);
    return below != 0 ? below : GridRowKey(0);
}

// ---- Field events ----------------------------------------------------------------------

void frmExpense::cboExpenseCategory_LostFocus()
{
    const QString typed = ComboChosenName(cboExpenseCategory);
    const QString name = ProperCase(typed.trimmed());
    if (name.isEmpty())
        return;
    MsgRequest ask;
    ask.text = u"Add "_s + LongTextCut(name);
    ask.icon = MsgIcon::Question;
    ask.buttons = MsgButtons::YesNo;
    if (MsgShow(ask) != MsgResult::Yes) {
        // The text stays, with no entry chosen: the save stops at the category.
        cboExpenseCategory->setCurrentIndex(-1);
        LongTextSet(cboExpenseCategory->lineEdit(), typed);
        return;
    }
    const qint64 key = RecordAddName(gDb, name, u"tblExpenseCategory"_s);
    // The choice marks the expense as changed (the box's click).
    ComboChooseAdded(cboExpenseCategory, name, key);
}

void frmExpense::txtExpense_amt_LostFocus()
{
    // A text that is no amount, or one the ledger does not take, stays as
    // typed; the check tells.
    const QString text = txtExpense_amt->text();
    if (CurrencyTooLarge(text))
        return;
    if (const std::optional<qint64> amount = CurrencyRead(text)) {
        const QString shown = CurrencyText(*amount);
        if (shown != text)
            txtExpense_amt->setText(shown);
    }
}

bool frmExpense::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtExpense_amt) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            // Only digits, "." and "-" are typed; the number of decimals is free.
            if (!command && !text.isEmpty() && text.at(0).isPrint() &&
                !KeyIsNumeric(text.at(0).unicode()))
                return true;
        } else if (FieldLeft(event)) {
            ReportUnexpected([&] { txtExpense_amt_LostFocus(); });
        }
    }
    return LogWindow::eventFilter(watched, event);
}
