#pragma once

#include "ui/common/ExpenseLedger.h"
#include "ui/logs/LogWindow.h"

#include <optional>

class DataGrid;
class NotesEdit;
class QComboBox;
class QLineEdit;

// The expense ledger: expenses by date, category, car and event, listed
// under the filters with their exact total in a last TOTAL row and in the
// grid's caption. Opened by the main toolbar's "ID_Expenses"; the frame is
// LogWindow's.
class frmExpense : public LogWindow, public ExpenseLedger {
    Q_OBJECT
public:
    explicit frmExpense(QWidget* owner);

    // Asks, then deletes the expense shown; nothing while a new one is entered.
    void ExpenseRecordDelete() override;

    DataGrid* ssdbgExpenses = nullptr;
    QLineEdit* mebExpense_dt = nullptr;
    QLineEdit* txtExpense_amt = nullptr;
    QComboBox* cboExpenseCategory = nullptr;
    QComboBox* cboCar = nullptr;
    QComboBox* cboEvent = nullptr;
    NotesEdit* rtbExpenseNotes_tx = nullptr;
    QComboBox* efCategory = nullptr; // "ID_efCategory"
    QComboBox* efCar = nullptr;      // "ID_efCar"
    QComboBox* efEvent = nullptr;    // "ID_efEvent"

protected:
    void GridFill() override;
    void ListsFill() override;
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;
    qint64 DeleteNextKey(qint64 key) const override;
    void CaptionSet() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ControlsBuild();
    void cboExpenseCategory_LostFocus();
    void txtExpense_amt_LostFocus();
};

// The grid's caption for a total: the detail line, 12 blanks, "TOTAL = "
// and the total as "###,###,##0.00", or "(too large to show)" for none.
QString ExpenseGridCaption(std::optional<qint64> total);

// The check's message for an amount beyond what the ledger takes, naming
// the largest.
QString ExpenseTooLargeMessage();
