#pragma once

#include "data/Database.h"
#include "data/GridTable.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The expense ledger: expenses by date, with a category and optionally a
// car and an event. Amounts are ten-thousandths of a unit (calc/Currency.h).
// Each write is one transaction and throws DataError when the database
// refuses, with nothing changed.

// The filters of the expense window's grid; an absent date and a key of 0
// filter nothing.
struct ExpenseFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    qint64 categoryId = 0;
    qint64 carId = 0;
    qint64 eventId = 0;
};

// What the grid and the amount box show for an amount, or a total, that
// cannot be shown exactly: "(too large to show)".
QString ExpenseTooLargeText();

// One expense with the names the grid shows.
struct ExpenseRow {
    qint64 id = 0;
    std::optional<QDate> date;
    // Ten-thousandths; none for a number another program stored past 64 bits.
    std::optional<qint64> amount = 0;
    qint64 categoryId = 0;
    // Empty for no category; the key as text when the category's name is
    // empty or its row is gone.
    QString categoryName;
    qint64 carId = 0;
    QString carName; // empty for no car or a car gone
    qint64 eventId = 0;
    // Empty for no event; "(Event was deleted)" when its row is gone; the
    // key as text when its name is empty.
    QString eventName;
    QString notes;
    QVariant storedNotes; // as the file holds them (Record::stored), to write back
};

struct ExpenseList {
    std::vector<ExpenseRow> rows;
    // The exact sum of the rows' amounts; none when it goes past 64 bits or
    // an amount is none.
    std::optional<qint64> total = 0;
};

// The expenses the filter lets through, by date, then by key, with their
// total.
ExpenseList ExpenseRowsRead(Database& db, const ExpenseFilter& filter);

// The columns of the expense window's grid: the hidden key, the date, the
// amount, the category, the car, the event and the description.
QList<GridColumn> ExpenseGridColumns();

// The expenses the filter lets through as that grid holds them: one row per
// expense, in the order and with the names of ExpenseRowsRead, its values
// kept as stored (the key, the day, the amount) and shown as the grid
// shows them; then the TOTAL row, which has no key. With the total, as
// ExpenseList's: every row is listed, also when the total cannot be shown.
struct ExpenseGrid {
    GridTable table;
    std::optional<qint64> total = 0;
};
ExpenseGrid ExpenseGridRead(Database& db, const ExpenseFilter& filter);

// The statement and bound values ExpenseRowsRead runs, for a benchmark's
// own read of the same rows.
struct ExpenseQuery {
    QString sql;
    QVariantList params;
};
ExpenseQuery ExpenseRowsQuery(const ExpenseFilter& filter);

// The stored expense; none when it is not there.
std::optional<ExpenseRow> ExpenseRead(Database& db, qint64 id);

// What the expense window writes, each value as it is stored.
struct ExpenseValues {
    QVariant date; // a QDate or Null
    qint64 categoryId = 0;
    qint64 amount = 0;  // ten-thousandths
    qint64 carId = 0;   // 0: no car
    qint64 eventId = 0; // 0: no event
    QVariant notes;     // Null for none
};

// An amount beyond kCurrencyLargest (calc/Currency.h) either side of zero is
// a bad-number error, with nothing stored.
qint64 ExpenseAdd(Database& db, const ExpenseValues& expense);
// An expense no longer there is an item-not-found error.
void ExpenseUpdate(Database& db, qint64 id, const ExpenseValues& expense);

qint64 ExpenseCount(Database& db);
// The delete rule: the only expense left stays.
bool ExpenseDeleteAllowed(Database& db);
// Deletes the expense, asking the rule again in the same transaction:
// false, nothing deleted, when it no longer allows the delete.
bool ExpenseDelete(Database& db, qint64 id);
