#pragma once

// The expense window as the main window's delete command reaches it,
// without knowing the window's class.
class ExpenseLedger {
public:
    virtual ~ExpenseLedger() = default;
    // Asks, then deletes the expense the window shows; nothing while it
    // holds a new expense.
    virtual void ExpenseRecordDelete() = 0;

protected:
    ExpenseLedger() = default;
    ExpenseLedger(const ExpenseLedger&) = default;
    ExpenseLedger& operator=(const ExpenseLedger&) = default;
};
