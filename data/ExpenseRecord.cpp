#include "data/ExpenseRecord.h"

#include "calc/Currency.h"
#include "calc/DateText.h"
#include "data/RecordEdit.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The names as the grid shows them come with the rows: a category or an
// event without a name (or, for a category, without its row) shows its key,
// an event whose row is gone "(Event was deleted)".
const QString kSelect =
    u"SELECT tblExpenses.lExpense_id, tblExpenses.dtExpense_dt, tblExpenses.cExpense_amt, "
    "tblExpenses.lExpenseCategory_id, "
    "CASE WHEN COALESCE(tblExpenses.lExpenseCategory_id, 0) = 0 THEN '' "
    "WHEN COALESCE(tblExpenseCategory.sExpenseCategory_nm, '') = '' "
    "THEN CAST(tblExpenses.lExpenseCategory_id AS TEXT) "
    "ELSE tblExpenseCategory.sExpenseCategory_nm END AS sCategoryShown, "
    "tblExpenses.lCar_id, tblCars.sCar_nm, tblExpenses.lEvent_id, "
    "CASE WHEN COALESCE(tblExpenses.lEvent_id, 0) = 0 THEN '' "
    "WHEN tblEvents.lEvent_id IS NULL THEN '(Event was deleted)' "
    "WHEN COALESCE(tblEvents.sEvent_nm, '') = '' THEN CAST(tblExpenses.lEvent_id AS TEXT) "
    "ELSE tblEvents.sEvent_nm END AS sEventShown, tblExpenses.sExpenseNotes_tx "
    "FROM ((tblExpenses LEFT OUTER JOIN tblExpenseCategory "
    "ON tblExpenseCategory.lExpenseCategory_id = tblExpenses.lExpenseCategory_id) "
    "LEFT OUTER JOIN tblCars ON tblCars.lCar_id = tblExpenses.lCar_id) "
    "LEFT OUTER JOIN tblEvents ON tblEvents.lEvent_id = tblExpenses.lEvent_id"_s;

// An amount as stored: ten-thousandths; a value another program left as a
// real number is rounded to them. None for a number past 64 bits; a text
// that is no number reads 0.
std::optional<qint64> AmountOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.metaType().id() == QMetaType::Double) {
        const double tenThousandths = value.toDouble();
        if (std::isfinite(tenThousandths) && std::abs(tenThousandths) < 9.2e18)
            return std::llround(tenThousandths);
        return std::nullopt;
    }
    if (const std::optional<qint64> whole = ReadKey(value))
        return *whole;
    const QString text = value.toString();
    if (const std::optional<qint64> amount = CurrencyRead(text))
        return amount;
    if (CurrencyTooLarge(text))
        return std::nullopt;
    return 0;
}

// The running total with one more amount; none from the first amount that
// is none or takes the sum past 64 bits.
std::optional<qint64> TotalAdd(std::optional<qint64> total, std::optional<qint64> amount)
{
    if (!total || !amount)
        return std::nullopt;
    return CurrencyAdd(*total, *amount);
}

void AmountCheck(qint64 amount)
{
    if (amount > kCurrencyLargest || amount < -kCurrencyLargest)
        throw DataError(kErrBadNumber, kDataSource,
                        u"The amount is larger than the ledger takes (the largest is %1)."_s.arg(
                            CurrencyText(kCurrencyLargest)));
}

// The columns of kSelect by position: a long ledger reads each row's
// values without looking their names up.
enum Column {
    kId,
    kDate,
    kAmount,
    kCategoryId,
    kCategoryName,
    kCarId,
    kCarName,
    kEventId,
    kEventName,
    kNotes
};

QString TextAt(const Record& r, int column)
{
    const QVariant v = r.value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 KeyAt(const Record& r, int column)
{
    return ReadKey(r.value(column)).value_or(0);
}

std::optional<QDate> DateOf(const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The stored form first; anything else as the user would type it.
    if (text.size() == 10 && text.at(4) == u'-') {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return DateRead(text.size() > 10 && text.at(4) == u'-' ? QStringView(text).left(10)
                                                           : QStringView(text));
}

ExpenseRow RowOf(const Record& r)
{
    ExpenseRow row;
    row.id = KeyAt(r, kId);
    row.date = DateOf(r.value(kDate));
    row.amount = AmountOf(r.value(kAmount));
    row.categoryId = KeyAt(r, kCategoryId);
    row.categoryName = TextAt(r, kCategoryName);
    row.carId = KeyAt(r, kCarId);
    row.carName = TextAt(r, kCarName);
    row.eventId = KeyAt(r, kEventId);
    row.eventName = TextAt(r, kEventName);
    row.notes = TextAt(r, kNotes);
    row.storedNotes = r.stored(kNotes);
    return row;
}

QVariantList ExpenseParams(const ExpenseValues& expense)
{
    return {expense.date,  expense.categoryId, expense.amount,
            expense.carId, expense.eventId,    expense.notes};
}

} // namespace

QString ExpenseTooLargeText()
{
    return u"(too large to show)"_s;
}

ExpenseQuery ExpenseRowsQuery(const ExpenseFilter& filter)
{
    QStringList clauses;
    ExpenseQuery query;
    if (filter.from) {
        clauses << u"tblExpenses.dtExpense_dt >= ?"_s;
        query.params << *filter.from;
    }
    if (filter.to) {
        clauses << u"tblExpenses.dtExpense_dt <= ?"_s;
        query.params << *filter.to;
    }
    if (filter.categoryId != 0) {
        clauses << u"tblExpenses.lExpenseCategory_id = ?"_s;
        query.params << filter.categoryId;
    }
    if (filter.carId != 0) {
        clauses << u"tblExpenses.lCar_id = ?"_s;
        query.params << filter.carId;
    }
    if (filter.eventId != 0) {
        clauses << u"tblExpenses.lEvent_id = ?"_s;
        query.params << filter.eventId;
    }
    query.sql = kSelect;
    if (!clauses.isEmpty())
        query.sql += u" WHERE "_s + clauses.join(u" AND "_s);
    query.sql += u" ORDER BY tblExpenses.dtExpense_dt, tblExpenses.lExpense_id"_s;
    return query;
}

QList<GridColumn> ExpenseGridColumns()
{
    const GridType text = GridType::Text;
    GridColumn key = GridColumnNamed(u"lExpense_id"_s, 3200, GridAlign::Left, GridType::Number);
    key.shown = false;
    return {key,
            GridColumnNamed(u"Date"_s, 1799, GridAlign::Left, text, GridCellForm::Day),
            GridColumnNamed(u"Amount"_s, 1852, GridAlign::Right, text, GridCellForm::Currency),
            GridColumnNamed(u"Category"_s, 3200),
            GridColumnNamed(u"Car"_s, 3200),
            GridColumnNamed(u"Event"_s, 3200),
            GridColumnNamed(u"Description"_s, 5609)};
}

namespace {

// The amount of a row read in place, as AmountOf reads it.
std::optional<qint64> AmountAt(const RowView& r, int column)
{
    const RowView::Field f = r.field(column);
    switch (f.kind) {
    case RowView::Kind::Null:
        return 0;
    case RowView::Kind::Integer:
        return f.integer;
    default:
        return AmountOf(r.value(column));
    }
}

// The day of a row read in place: the stored form at once, anything else as
// DateAt reads it.
std::optional<QDate> DayAt(const RowView& r, int column)
{
    const RowView::Field f = r.field(column);
    if (f.kind != RowView::Kind::Text)
        return DateOf(r.value(column));
    const QByteArrayView text = f.utf8;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        int parts[3] = {0, 0, 0};
        const int from[3] = {0, 5, 8};
        const int size[3] = {4, 2, 2};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p)
            for (int i = from[p]; i < from[p] + size[p] && digits; ++i) {
                digits = text[i] >= '0' && text[i] <= '9';
                parts[p] = parts[p] * 10 + (text[i] - '0');
            }
        if (digits && QDate::isValid(parts[0], parts[1], parts[2]))
            return QDate(parts[0], parts[1], parts[2]);
    }
    return DateOf(r.value(column));
}

// An amount's cell; an amount that is none shows ExpenseTooLargeText.
GridCell AmountCell(GridTable& table, std::optional<qint64> amount)
{
    return amount ? CurrencyCell(table, *amount)
                  : GridCell::text(table.intern(ExpenseTooLargeText()));
}

// A name or description as the grid keeps it: the empty text for Null.
GridCell TextCell(GridTable& table, const RowView& r, int column)
{
    const RowView::Field f = r.field(column);
    if (f.kind == RowView::Kind::Text)
        return GridCell::text(table.intern(f.utf8));
    return f.kind == RowView::Kind::Null ? GridCell::text(0)
                                         : GridCell::text(table.intern(r.text(column)));
}

// The shown names of one joined table, found by the key the row names:
// within one statement a key always shows the same name, and a key is
// cheaper to look up than the name's bytes. The keys a racer's file gives
// its cars, events and categories are small: those are found by place.
class NameCells {
public:
    NameCells(int keyColumn, int nameColumn)
        : m_key(keyColumn)
        , m_name(nameColumn)
    {}
    GridCell cell(GridTable& table, const RowView& r)
    {
        const RowView::Field key = r.field(m_key);
        if (key.kind != RowView::Kind::Integer)
            return TextCell(table, r, m_name);
        if (key.integer >= 0 && key.integer < kPlaced) {
            const auto at = static_cast<size_t>(key.integer);
            if (at >= m_placed.size())
                m_placed.resize(at + 1);
            if (!m_placed[at])
                m_placed[at] = TextCell(table, r, m_name);
            return *m_placed[at];
        }
        const auto found = m_cells.constFind(key.integer);
        if (found != m_cells.constEnd())
            return *found;
        const GridCell cell = TextCell(table, r, m_name);
        m_cells.insert(key.integer, cell);
        return cell;
    }

private:
    static constexpr qint64 kPlaced = 1 << 16;
    int m_key;
    int m_name;
    std::vector<std::optional<GridCell>> m_placed;
    QHash<qint64, GridCell> m_cells;
};

// A description: most are the expense's own, so none is looked for.
GridCell DescriptionCell(GridTable& table, const RowView& r, int column)
{
    const RowView::Field f = r.field(column);
    if (f.kind == RowView::Kind::Text)
        return GridCell::text(table.add(f.utf8));
    return TextCell(table, r, column);
}

} // namespace

ExpenseGrid ExpenseGridRead(Database& db, const ExpenseFilter& filter)
{
    const ExpenseQuery query = ExpenseRowsQuery(filter);
    ExpenseGrid grid;
    grid.table = GridTable(static_cast<int>(ExpenseGridColumns().size()));
    GridTable& table = grid.table;
    NameCells categories(kCategoryId, kCategoryName);
    NameCells cars(kCarId, kCarName);
    NameCells events(kEventId, kEventName);
    db.forEachRow(query.sql, query.params, [&](const RowView& r) {
        const int row = table.appendRow();
        const RowView::Field key = r.field(kId);
        const qint64 id =
            key.kind == RowView::Kind::Integer ? key.integer : ReadKey(r.value(kId)).value_or(0);
        table.setCell(row, 0, GridCell::number(static_cast<double>(id)));
        const std::optional<QDate> day = DayAt(r, kDate);
        table.setCell(row, 1,
                      day ? GridCell::number(static_cast<double>(day->toJulianDay()))
                          : GridCell::text(0));
        const std::optional<qint64> amount = AmountAt(r, kAmount);
        table.setCell(row, 2, AmountCell(table, amount));
        table.setCell(row, 3, categories.cell(table, r));
        table.setCell(row, 4, cars.cell(table, r));
        table.setCell(row, 5, events.cell(table, r));
        table.setCell(row, 6, DescriptionCell(table, r, kNotes));
        grid.total = TotalAdd(grid.total, amount);
    });
    // The TOTAL row: no key, so it cannot be chosen.
    const int row = table.appendRow();
    for (int column = 0; column < table.columnCount(); ++column)
        table.setCell(row, column, GridCell::text(0));
    table.setText(row, 1, u"TOTAL"_s);
    table.setCell(row, 2, AmountCell(table, grid.total));
    return grid;
}

ExpenseList ExpenseRowsRead(Database& db, const ExpenseFilter& filter)
{
    const ExpenseQuery query = ExpenseRowsQuery(filter);
    ExpenseList list;
    db.forEach(query.sql, query.params, [&](const Record& r) {
        list.rows.push_back(RowOf(r));
        list.total = TotalAdd(list.total, list.rows.back().amount);
    });
    return list;
}

std::optional<ExpenseRow> ExpenseRead(Database& db, qint64 id)
{
    const std::optional<Record> r =
        db.first(kSelect + u" WHERE tblExpenses.lExpense_id = ?"_s, {id});
    if (!r)
        return std::nullopt;
    return RowOf(*r);
}

qint64 ExpenseAdd(Database& db, const ExpenseValues& expense)
{
    AmountCheck(expense.amount);
    Transaction work(db);
    const qint64 key =
        db.insert(u"INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
                  "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES (?, ?, ?, ?, ?, ?)"_s,
                  ExpenseParams(expense));
    work.commit();
    return key;
}

void ExpenseUpdate(Database& db, qint64 id, const ExpenseValues& expense)
{
    AmountCheck(expense.amount);
    RecordUpdate(db,
                 u"UPDATE tblExpenses SET dtExpense_dt = ?, lExpenseCategory_id = ?, "
                 "cExpense_amt = ?, lCar_id = ?, lEvent_id = ?, sExpenseNotes_tx = ? "
                 "WHERE lExpense_id = ?"_s,
                 ExpenseParams(expense), u"expense"_s, id);
}

qint64 ExpenseCount(Database& db)
{
    return db.scalar(u"SELECT COUNT(lExpense_id) FROM tblExpenses"_s).toLongLong();
}

bool ExpenseDeleteAllowed(Database& db)
{
    // Two rows tell whether the ledger holds one alone: no count of a long
    // ledger each time an expense is shown.
    return db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM tblExpenses LIMIT 2)"_s).toLongLong() !=
           1;
}

bool ExpenseDelete(Database& db, qint64 id)
{
    Transaction work(db);
    if (!ExpenseDeleteAllowed(db))
        return false;
    db.exec(u"DELETE FROM tblExpenses WHERE lExpense_id = ?"_s, {id});
    work.commit();
    return true;
}
