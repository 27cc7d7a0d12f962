#include "data/ExpenseRecord.h"

#include "calc/Currency.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kSelect =
    u"SELECT tblExpenses.lExpense_id, tblExpenses.dtExpense_dt, tblExpenses.cExpense_amt, "
    "tblExpenses.lExpenseCategory_id, tblExpenseCategory.sExpenseCategory_nm, "
    "tblExpenseCategory.lExpenseCategory_id AS lCategoryRow_id, tblExpenses.lCar_id, "
    "tblCars.sCar_nm, tblExpenses.lEvent_id, tblEvents.sEvent_nm, "
    "tblEvents.lEvent_id AS lEventRow_id, tblExpenses.sExpenseNotes_tx "
    "FROM ((tblExpenses LEFT OUTER JOIN tblExpenseCategory "
    "ON tblExpenseCategory.lExpenseCategory_id = tblExpenses.lExpenseCategory_id) "
    "LEFT OUTER JOIN tblCars ON tblCars.lCar_id = tblExpenses.lCar_id) "
    "LEFT OUTER JOIN tblEvents ON tblEvents.lEvent_id = tblExpenses.lEvent_id"_s;

// An amount as stored: ten-thousandths; a value another program left as a
// real number is rounded to them.
qint64 AmountOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.metaType().id() == QMetaType::Double) {
        const double tenThousandths = value.toDouble();
        return std::isfinite(tenThousandths) && std::abs(tenThousandths) < 9.2e18
                   ? std::llround(tenThousandths)
                   : 0;
    }
    if (const std::optional<qint64> whole = ReadKey(value))
        return *whole;
    return CurrencyRead(value.toString()).value_or(0);
}

// A looked-up name: the key as text for an empty one.
QString NameOrKey(const QString& name, qint64 key)
{
    return name.isEmpty() ? QString::number(key) : name;
}

ExpenseRow RowOf(const Record& r)
{
    ExpenseRow row;
    row.id = r.key(u"lExpense_id"_s);
    row.date = r.date(u"dtExpense_dt"_s);
    row.amount = AmountOf(r.value(u"cExpense_amt"_s));
    row.categoryId = r.key(u"lExpenseCategory_id"_s);
    if (row.categoryId != 0)
        row.categoryName = NameOrKey(r.text(u"sExpenseCategory_nm"_s), row.categoryId);
    row.carId = r.key(u"lCar_id"_s);
    row.carName = r.text(u"sCar_nm"_s);
    row.eventId = r.key(u"lEvent_id"_s);
    if (row.eventId != 0)
        row.eventName = r.isNull(u"lEventRow_id"_s)
                            ? ExpenseEventDeletedText()
                            : NameOrKey(r.text(u"sEvent_nm"_s), row.eventId);
    row.notes = r.text(u"sExpenseNotes_tx"_s);
    return row;
}

QVariantList Params(const ExpenseValues& expense)
{
    return {expense.date,  expense.categoryId, expense.amount,
            expense.carId, expense.eventId,    expense.notes};
}

} // namespace

QString ExpenseEventDeletedText()
{
    return u"(Event was deleted)"_s;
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

ExpenseList ExpenseRowsRead(Database& db, const ExpenseFilter& filter)
{
    const ExpenseQuery query = ExpenseRowsQuery(filter);
    ExpenseList list;
    db.forEach(query.sql, query.params, [&](const Record& r) {
        list.rows.push_back(RowOf(r));
        const std::optional<qint64> total = CurrencyAdd(list.total, list.rows.back().amount);
        if (!total)
            throw DataError(kErrBadNumber, kDataSource,
                            u"The expenses add up to more than an amount can hold."_s);
        list.total = *total;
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
    Transaction work(db);
    const qint64 key =
        db.insert(u"INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
                  "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES (?, ?, ?, ?, ?, ?)"_s,
                  Params(expense));
    work.commit();
    return key;
}

void ExpenseUpdate(Database& db, qint64 id, const ExpenseValues& expense)
{
    Transaction work(db);
    const int changed =
        db.exec(u"UPDATE tblExpenses SET dtExpense_dt = ?, lExpenseCategory_id = ?, "
                "cExpense_amt = ?, lCar_id = ?, lEvent_id = ?, sExpenseNotes_tx = ? "
                "WHERE lExpense_id = ?"_s,
                Params(expense) + QVariantList{id});
    if (changed == 0)
        throw DataError(kErrItemNotFound, kDataSource,
                        u"The expense %1 is no longer in the database."_s.arg(id));
    work.commit();
}

qint64 ExpenseCount(Database& db)
{
    return db.scalar(u"SELECT COUNT(lExpense_id) FROM tblExpenses"_s).toLongLong();
}

bool ExpenseDeleteAllowed(Database& db)
{
    return ExpenseCount(db) != 1;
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
