/*
 * Tests the expense ledger against an SQLite database: what it lists and in which order, how
 * names, filters and totals come out, and what adding, updating and deleting allow. Before each
 * test, and each row of a test's data, init makes a fresh database and runs kLedger on it, so the
 * keys and totals expected below start from the same five expenses. Amounts are whole
 * ten-thousandths in 64 bits, 1000 being 0.10. Several tests read the same expenses through both
 * ExpenseRowsRead and ExpenseGridRead, because the grid has to agree with the list on rows and
 * total.
 */
#include "calc/Currency.h"
#include "data/ExpenseRecord.h"
#include "data/SchemaUpgrade.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Cars 1 "My Car" (the template's) and 2 "Altered"; event 5 "Spring Meet";
// categories 1 "Fuel", 2 "Tyres", 3 with an empty name. Expense 3's event
// and expense 5's category and car are gone. In the ledger's order:
// 2 (01/05), 1 and 3 (01/10), 4 and 5 (02/01).
const QString kLedger =
    u"INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num) VALUES (2, 'Altered', '22');"
    "INSERT INTO tblEvents (lEvent_id, sEvent_nm) VALUES (5, 'Spring Meet');"
    "INSERT INTO tblExpenseCategory (lExpenseCategory_id, sExpenseCategory_nm) "
    "VALUES (1, 'Fuel'), (2, 'Tyres'), (3, '');"
    "INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
    "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES "
    "(1, '2026-01-10', 1, 1000, 1, 5, 'Race gas'), (2, '2026-01-05', 2, 1000, 2, 0, NULL), "
    "(3, '2026-01-10', 1, 1000, 1, 99, NULL), (4, '2026-02-01', 3, -25000, 0, 0, NULL), "
    "(5, '2026-02-01', 42, 12500000, 7, 5, NULL)"_s;

} // namespace

// QTest passes data columns by their meta type, so the filter needs one to travel from
// filters_data to filters.
Q_DECLARE_METATYPE(ExpenseFilter)

class TestExpenseRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void rowsNamesAndTotal();
    void gridKeepsValuesAndShowsThem();
    void ledgerReadsThroughTheDateIndexes_data();
    void ledgerReadsThroughTheDateIndexes();
    void theUpgradeAddsTheDateIndexes_data();
    void theUpgradeAddsTheDateIndexes();
    void filters_data();
    void filters();
    void totalsAreExact_data();
    void totalsAreExact();
    void aTotalPastSixtyFourBitsListsEveryRow_data();
    void aTotalPastSixtyFourBitsListsEveryRow();
    void anAmountStoredAsTextReadsAsItShows_data();
    void anAmountStoredAsTextReadsAsItShows();
    void addUpdateRead();
    void anAmountBeyondTheLedgersBoundIsNotStored();
    void deleteRule();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

void TestExpenseRecord::init()
{
    // The fresh database comes first, as the script fills the one that gDb then works on.
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    gDb.runScript(kLedger);
}

// Names come by joins: a gone event reads "(Event was deleted)", an empty or
// gone category its key, a gone car nothing.
void TestExpenseRecord::rowsNamesAndTotal()
{
    const ExpenseList list = ExpenseRowsRead(gDb, {});
    QStringList rows;
    for (const ExpenseRow& row : list.rows)
        rows << QStringList{QString::number(row.id),
                            row.date->toString(u"MM/dd/yyyy"_s),
                            CurrencyText(row.amount.value()),
                            row.categoryName,
                            row.carName,
                            row.eventName,
                            row.notes}
                    .join(u'|');
    // Days ascend and the key settles a shared day, so 1 precedes 3 and 4 precedes 5. Expense 4's
    // category exists with an empty name and expense 5's does not exist; both fall back to the
    // key, 3 and 42. Event key 0 means no event and shows nothing, unlike the gone event 99.
    QCOMPARE(rows, (QStringList{u"2|01/05/2026|0.10|Tyres|Altered||"_s,
                                u"1|01/10/2026|0.10|Fuel|My Car|Spring Meet|Race gas"_s,
                                u"3|01/10/2026|0.10|Fuel|My Car|(Event was deleted)|"_s,
                                u"4|02/01/2026|-2.50|3|||"_s,
                                u"5|02/01/2026|1,250.00|42||Spring Meet|"_s}));
    // Three times 1000, less 25000, plus 12500000 makes 12478000, which is 1,247.80.
    QCOMPARE(list.total, std::optional<qint64>(12478000));
}

// The window's grid holds the key, the day and the amount as stored and
// shows them as the ledger reads, rows in its order, then the TOTAL row.
void TestExpenseRecord::gridKeepsValuesAndShowsThem()
{
    // A date typed elsewhere (it sorts as its text), an amount left as a
    // real number, one too large for a double to hold exactly; names by keys
    // far above the usual and below zero.
    gDb.exec(u"INSERT INTO tblEvents (lEvent_id, sEvent_nm) VALUES (5000000000, 'Night Race'), "
             "(-3, 'Test Day')"_s);
    // Expense 6's date starts with "3", so as text it sorts after every date starting with "2026"
    // and lands last, although it shows as 03/02/2026.
    gDb.exec(u"INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, "
             "cExpense_amt, lCar_id, lEvent_id, sExpenseNotes_tx) VALUES "
             "(6, '3/2/2026', 1, 1234.6, 0, 0, 'Two\tparts'), "
             "(7, '2026-03-03', 1, 9007199254740993, 0, 0, NULL), "
             "(8, '2026-03-04', 2, 0, 2, 5000000000, NULL), (9, '2026-03-05', 2, 0, 2, -3, NULL), "
             "(10, '2026-03-06', 2, 0, 1, 5000000000, NULL)"_s);
    // The columns run key, date, amount, category, car, event, notes. A cell holds only the value,
    // so its column is needed to turn it into the text shown.
    const QList<GridColumn> columns = ExpenseGridColumns();
    const ExpenseGrid grid = ExpenseGridRead(gDb, {});
    QStringList rows;
    for (int r = 0; r < grid.table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.table.columnCount(); ++c)
            cells << GridCellText(columns[c], grid.table.cell(r, c), grid.table);
        rows << cells.join(u'|');
    }
    // The real amount 1234.6 counts as 1235 ten-thousandths and shows as 0.12. Keys 5000000000,
    // which does not fit 32 bits, and -3 still find their event names.
    QCOMPARE(rows,
             (QStringList{u"2|01/05/2026|0.10|Tyres|Altered||"_s,
                          u"1|01/10/2026|0.10|Fuel|My Car|Spring Meet|Race gas"_s,
                          u"3|01/10/2026|0.10|Fuel|My Car|(Event was deleted)|"_s,
                          u"4|02/01/2026|-2.50|3|||"_s, u"5|02/01/2026|1,250.00|42||Spring Meet|"_s,
                          u"7|03/03/2026|900,719,925,474.10|Fuel|||"_s,
                          u"8|03/04/2026|0.00|Tyres|Altered|Night Race|"_s,
                          u"9|03/05/2026|0.00|Tyres|Altered|Test Day|"_s,
                          u"10|03/06/2026|0.00|Tyres|My Car|Night Race|"_s,
                          u"6|03/02/2026|0.12|Fuel|||Two\tparts"_s,
                          u"|TOTAL|900,719,926,722.02||||"_s}));
    // The total is summed in integers: expense 7 exactly, the 12478000 of the script's five, and
    // 1235 for the rounded real number. Expenses 8 to 10 add nothing.
    QCOMPARE(grid.total, std::optional<qint64>(qint64(9007199254740993) + 12478000 + 1235));
    // The values themselves, not their texts: a day and ten-thousandths.
    QCOMPARE(grid.table.cell(0, 1).number(), double(QDate(2026, 1, 5).toJulianDay()));
    // Row 4 is expense 5, whose 1,250.00 is held as 12500000.
    QCOMPARE(grid.table.cell(4, 2).number(), 12500000.0);
    // Row 5 is expense 7. Its amount is 2^53 + 1, which a double would turn into 9007199254740992,
    // so the cell keeps it as text.
    QVERIFY(grid.table.cell(5, 2).isText());
}

// The ledger's order comes from an index, for every expense and for one
// car's, not from a sort of every row.
void TestExpenseRecord::ledgerReadsThroughTheDateIndexes_data()
{
    QTest::addColumn<qint64>("car");
    QTest::addColumn<QString>("index");
    // Car 0 sets no limit, so this row asks for the whole ledger.
    QTest::newRow("every expense") << qint64(0) << "idxExpensesDate";
    QTest::newRow("one car's") << qint64(2) << "idxExpensesCarDate";
}

void TestExpenseRecord::ledgerReadsThroughTheDateIndexes()
{
    QFETCH(qint64, car);
    QFETCH(QString, index);
    ExpenseFilter filter;
    filter.carId = car;
    const ExpenseQuery query = ExpenseRowsQuery(filter);
    const QString plan = TestSupport::QueryPlan(gDb, query.sql, query.params);
    // Neither index name is contained in the other, so finding one in the plan cannot be mistaken
    // for the other. A failure prints the plan.
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // SQLite names a temporary B-tree in its plan when it has to sort for itself; an index that
    // already yields the rows in order leaves none.
    QVERIFY2(!plan.contains(u"TEMP B-TREE"_s), qPrintable(plan));
}

// A file of an older release gets the indexes from the upgrade.
void TestExpenseRecord::theUpgradeAddsTheDateIndexes_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("date") << QStringList{u"idxExpensesDate"_s};
    QTest::newRow("car and date") << QStringList{u"idxExpensesCarDate"_s};
    QTest::newRow("both") << QStringList{u"idxExpensesDate"_s, u"idxExpensesCarDate"_s};
}

void TestExpenseRecord::theUpgradeAddsTheDateIndexes()
{
    QFETCH(QStringList, dropped);
    // The listing is taken before the indexes are dropped, so it describes the complete schema the
    // upgrade has to restore.
    const QString listing = TestSupport::SchemaListing(gDb);
    for (const QString& name : dropped)
        gDb.exec(u"DROP INDEX "_s + name);
    // Step 10 alone acts, whether one index is gone or both; the other steps must find nothing to
    // do.
    QCOMPARE(SchemaUpgrade(gDb, QString()).stepsActed, QList<int>{10});
    QCOMPARE(TestSupport::SchemaListing(gDb), listing);
    // A second upgrade must act on nothing, so running it on a complete file is harmless to the
    // schema.
    QVERIFY(SchemaUpgrade(gDb, QString()).stepsActed.isEmpty());
}

void TestExpenseRecord::filters_data()
{
    QTest::addColumn<ExpenseFilter>("filter");
    QTest::addColumn<QStringList>("ids");
    // An empty date leaves that end of the range open, and a key of 0 leaves that field unlimited.
    // The limits that are set must all hold together.
    const auto filter = [](std::optional<QDate> from, std::optional<QDate> to, qint64 category,
                           qint64 car, qint64 event) {
        ExpenseFilter f;
        f.from = from;
        f.to = to;
        f.categoryId = category;
        f.carId = car;
        f.eventId = event;
        return f;
    };
    const QDate jan10(2026, 1, 10);
    const std::nullopt_t none = std::nullopt;
    QTest::newRow("none") << filter(none, none, 0, 0, 0)
                          << QStringList{u"2"_s, u"1"_s, u"3"_s, u"4"_s, u"5"_s};
    // Both ends of the range count: from and to on the same day still find that day's two
    // expenses.
    QTest::newRow("dates alone") << filter(jan10, jan10, 0, 0, 0) << QStringList{u"1"_s, u"3"_s};
    QTest::newRow("from alone") << filter(QDate(2026, 1, 11), none, 0, 0, 0)
                                << QStringList{u"4"_s, u"5"_s};
    QTest::newRow("car alone") << filter(none, none, 0, 1, 0) << QStringList{u"1"_s, u"3"_s};
    QTest::newRow("category alone") << filter(none, none, 2, 0, 0) << QStringList{u"2"_s};
    QTest::newRow("event alone") << filter(none, none, 0, 0, 5) << QStringList{u"1"_s, u"5"_s};
    QTest::newRow("car and event") << filter(none, none, 0, 1, 5) << QStringList{u"1"_s};
    QTest::newRow("all five") << filter(jan10, jan10, 1, 1, 5) << QStringList{u"1"_s};
    // Car 2 and event 5 both occur in the ledger, but on different expenses: car 2's only expense
    // has event 0.
    QTest::newRow("nothing matches") << filter(none, none, 0, 2, 5) << QStringList{};
}

void TestExpenseRecord::filters()
{
    QFETCH(ExpenseFilter, filter);
    QFETCH(QStringList, ids);
    const ExpenseList list = ExpenseRowsRead(gDb, filter);
    QStringList got;
    qint64 sum = 0;
    for (const ExpenseRow& row : list.rows) {
        got << QString::number(row.id);
        sum += row.amount.value();
    }
    QCOMPARE(got, ids);
    // With no rows the total is 0, not none; none is kept for a sum that cannot be given.
    QCOMPARE(list.total, std::optional(sum));
    // The window's grid lists the same expenses, then the TOTAL row.
    const ExpenseGrid grid = ExpenseGridRead(gDb, filter);
    QStringList keys;
    // Stopping one row early leaves out the TOTAL row, whose key cell is empty.
    for (int r = 0; r + 1 < grid.table.rowCount(); ++r)
        keys << QString::number(grid.table.cell(r, 0).number());
    QCOMPARE(keys, ids);
    QCOMPARE(grid.total, std::optional(sum));
}

// Sums that binary fractions get wrong come out to the cent.
void TestExpenseRecord::totalsAreExact_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("total");
    // 3 times 1000 is 3000, shown as 0.30. The next rows work the same way: 10000 times 100 is
    // 1000000, or 100.00, and 1000 times -700 is -700000, or -70.00.
    QTest::newRow("0.10 three times") << 3 << qint64(1000) << u"0.30"_s;
    QTest::newRow("0.01 ten thousand times") << 10000 << qint64(100) << u"100.00"_s;
    QTest::newRow("-0.07 a thousand times") << 1000 << qint64(-700) << u"-70.00"_s;
}

void TestExpenseRecord::totalsAreExact()
{
    QFETCH(int, rows);
    QFETCH(qint64, amount);
    QFETCH(QString, total);
    gDb.runScript(u"DELETE FROM tblExpenses"_s);
    // The recursive query counts from 1 up to the number of rows and inserts one expense per
    // count, so ten thousand rows take a single statement.
    gDb.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, lCar_id, "
             "lEvent_id) SELECT '2026-03-01', 1, ?, 0, 0 FROM n"_s,
             {rows, amount});
    const ExpenseList list = ExpenseRowsRead(gDb, {});
    QCOMPARE(int(list.rows.size()), rows);
    QCOMPARE(CurrencyText(list.total.value()), total);
    QCOMPARE(
        list.total,
        std::optional(gDb.scalar(u"SELECT SUM(cExpense_amt) FROM tblExpenses"_s).toLongLong()));
}

// A file made elsewhere may hold amounts the ledger cannot add up: every row
// is still listed, the total is none and the TOTAL row says so.
void TestExpenseRecord::aTotalPastSixtyFourBitsListsEveryRow_data()
{
    QTest::addColumn<QString>("amounts"); // SQL values of two more expenses
    QTest::addColumn<QString>("shown");   // the first one's amount cell
    // The first amount is the largest 64-bit integer. It can still be shown, but anything added to
    // it overflows.
    QTest::newRow("the sum past 64 bits")
        << u"9223372036854775807, 1"_s << u"922,337,203,685,477.58"_s;
    // The script's expenses come to 12478000, so adding -12478001 leaves -1 on top of the smallest
    // 64-bit integer: the sum misses the range by one.
    QTest::newRow("the sum below 64 bits")
        << u"-9223372036854775808, -12478001"_s << u"-922,337,203,685,477.58"_s;
    // Here the amount itself does not fit 64 bits, so its own cell says so as well as the TOTAL
    // row.
    QTest::newRow("a real number past 64 bits") << u"1e30, 0"_s << u"(too large to show)"_s;
    // Grouped, the text is no number to SQLite and stays a text.
    QTest::newRow("a text past 64 bits")
        << u"'99,999,999,999,999,999,999', 0"_s << u"(too large to show)"_s;
}

void TestExpenseRecord::aTotalPastSixtyFourBitsListsEveryRow()
{
    QFETCH(QString, amounts);
    QFETCH(QString, shown);
    // The split needs comma and blank together, so the commas inside the grouped text do not cut
    // it apart.
    const QStringList values = amounts.split(u", "_s);
    // The amounts go into the SQL as literals, not as bound values, so that SQLite itself takes
    // them as integer, real number or text.
    gDb.exec(u"INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, "
             "cExpense_amt, lCar_id, lEvent_id) VALUES (6, '2026-03-01', 1, %1, 0, 0), "
             "(7, '2026-03-02', 1, %2, 0, 0)"_s.arg(values[0], values[1]));
    const ExpenseList list = ExpenseRowsRead(gDb, {});
    QCOMPARE(int(list.rows.size()), 7);
    // The list gives no total at all, not a wrapped or rounded one, while its seven rows stay
    // readable.
    QVERIFY(!list.total);
    const ExpenseGrid grid = ExpenseGridRead(gDb, {});
    QVERIFY(!grid.total);
    const QList<GridColumn> columns = ExpenseGridColumns();
    // Five expenses from the script, two added here and the TOTAL row. Dated in March, expense 6
    // stands at row 5, and TOTAL at row 7.
    QCOMPARE(grid.table.rowCount(), 8);
    QCOMPARE(GridCellText(columns[0], grid.table.cell(5, 0), grid.table), u"6"_s);
    QCOMPARE(GridCellText(columns[2], grid.table.cell(5, 2), grid.table), shown);
    QCOMPARE(GridCellText(columns[1], grid.table.cell(7, 1), grid.table), u"TOTAL"_s);
    QCOMPARE(GridCellText(columns[2], grid.table.cell(7, 2), grid.table), u"(too large to show)"_s);
    // One car's expenses add up again.
    ExpenseFilter car;
    car.carId = 1;
    // Expenses 1 and 3 are car 1's, 1000 each. The two added ones have car 0, so the filter keeps
    // them out of the sum.
    QCOMPARE(ExpenseGridRead(gDb, car).total, std::optional<qint64>(2000));
}

// Another program may have left an amount as text: one in the ledger's own
// form counts as it shows, other text as nothing.
void TestExpenseRecord::anAmountStoredAsTextReadsAsItShows_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("amount");
    // 1,250.50 times 10000 is 12505000.
    QTest::newRow("grouped, with cents") << u"1,250.50"_s << u"1,250.50"_s << qint64(12505000);
    QTest::newRow("negative, blanks around")
        << u" -1,000 "_s << u"-1,000.00"_s << qint64(-10000000);
    // The text is not read up to the first letter: 12.50 is not taken from it, the whole amount
    // counts as 0.
    QTest::newRow("a word after the number") << u"12.50 cash"_s << u"0.00"_s << qint64(0);
}

void TestExpenseRecord::anAmountStoredAsTextReadsAsItShows()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(qint64, amount);
    gDb.exec(u"DELETE FROM tblExpenses"_s);
    // Expense 2 holds a plain integer, 1.00, so the total also shows that text and number amounts
    // add up together.
    gDb.exec(u"INSERT INTO tblExpenses (lExpense_id, dtExpense_dt, lExpenseCategory_id, "
             "cExpense_amt, lCar_id, lEvent_id) VALUES (1, '2026-03-01', 1, ?, 0, 0), "
             "(2, '2026-03-02', 1, 10000, 0, 0)"_s,
             {stored});
    // The branch under test reads only what SQLite keeps as text.
    QCOMPARE(gDb.scalar(u"SELECT typeof(cExpense_amt) FROM tblExpenses WHERE lExpense_id = 1"_s)
                 .toString(),
             u"text"_s);

    const ExpenseList list = ExpenseRowsRead(gDb, {});
    QCOMPARE(int(list.rows.size()), 2);
    // Text that is no amount still yields a value of 0, not none, so it does not take the total
    // away.
    QCOMPARE(list.rows[0].amount, std::optional(amount));
    QCOMPARE(list.total, std::optional(amount + 10000));
    const ExpenseGrid grid = ExpenseGridRead(gDb, {});
    const QList<GridColumn> columns = ExpenseGridColumns();
    QCOMPARE(GridCellText(columns[2], grid.table.cell(0, 2), grid.table), shown);
    QCOMPARE(grid.total, std::optional(amount + 10000));
}

void TestExpenseRecord::addUpdateRead()
{
    ExpenseValues values;
    values.date = QDate(2026, 4, 1);
    values.categoryId = 2;
    values.amount = 12500000;
    values.carId = 2;
    values.notes = u"It's new"_s;
    // The key returned by the add is what every later read and update here goes by.
    const qint64 id = ExpenseAdd(gDb, values);
    QCOMPARE(gDb.scalar(u"SELECT cExpense_amt FROM tblExpenses WHERE lExpense_id = ?"_s, {id}),
             QVariant(qint64(12500000)));
    std::optional<ExpenseRow> row = ExpenseRead(gDb, id);
    QVERIFY(row);
    QCOMPARE(*row->date, QDate(2026, 4, 1));
    QCOMPARE(row->categoryName, u"Tyres"_s);
    QCOMPARE(row->carName, u"Altered"_s);
    // No event was set in the values, and the expense reads back with key 0, the ledger's mark for
    // no event.
    QCOMPARE(row->eventId, 0);
    QCOMPARE(row->notes, u"It's new"_s);

    // The smallest step below zero, -0.0001, has to survive storing although two decimals cannot
    // show it.
    values.amount = -1;
    // Null notes must reach the column as NULL and replace the old text, not turn into an empty
    // text.
    values.notes = NullValue();
    ExpenseUpdate(gDb, id, values);
    row = ExpenseRead(gDb, id);
    QCOMPARE(row->amount, std::optional<qint64>(-1));
    QVERIFY(gDb.scalar(u"SELECT sExpenseNotes_tx FROM tblExpenses WHERE lExpense_id = ?"_s, {id})
                .isNull());

    // Reading a key that is not there gives no row, whereas updating it throws: a read may come up
    // empty, but a lost change must be noticed.
    QVERIFY(!ExpenseRead(gDb, 999));
    try {
        ExpenseUpdate(gDb, 999, values);
        QFAIL("an update of a gone expense went through");
    } catch (const DataError& error) {
        QCOMPARE(error.number(), kErrItemNotFound);
    }
}

// The ledger takes amounts up to 999,999,999.99 either side of zero; one
// beyond is refused before anything is written.
void TestExpenseRecord::anAmountBeyondTheLedgersBoundIsNotStored()
{
    ExpenseValues values;
    values.date = QDate(2026, 4, 1);
    values.categoryId = 1;
    // The bound itself is still allowed, tried here on the negative side.
    values.amount = -kCurrencyLargest;
    const qint64 id = ExpenseAdd(gDb, values);
    QCOMPARE(ExpenseRead(gDb, id)->amount, std::optional(-kCurrencyLargest));
    // Counted after the allowed add, so any later difference comes from a refused one.
    const qint64 count = ExpenseCount(gDb);
    // One step past the bound on either side, and the largest 64-bit integer. Add and update must
    // each refuse all three.
    for (const qint64 amount :
         {kCurrencyLargest + 1, std::numeric_limits<qint64>::max(), -kCurrencyLargest - 1}) {
        values.amount = amount;
        try {
            ExpenseAdd(gDb, values);
            QFAIL("an add beyond the bound went through");
        } catch (const DataError& error) {
            QCOMPARE(error.number(), kErrBadNumber);
            // The message has to name the limit, so the user can see which amounts are taken.
            QVERIFY(error.description().contains(u"999,999,999.99"_s));
        }
        try {
            ExpenseUpdate(gDb, id, values);
            QFAIL("an update beyond the bound went through");
        } catch (const DataError& error) {
            QCOMPARE(error.number(), kErrBadNumber);
        }
    }
    // An unchanged count shows that no refused add left a row behind; the next check shows that no
    // refused update touched the amount.
    QCOMPARE(ExpenseCount(gDb), count);
    QCOMPARE(ExpenseRead(gDb, id)->amount, std::optional(-kCurrencyLargest));
}

// The only expense left stays; the rule is asked again as it deletes.
void TestExpenseRecord::deleteRule()
{
    QVERIFY(ExpenseDeleteAllowed(gDb));
    // Leaves expenses 1 and 2, so one delete is still allowed and the next is not.
    gDb.exec(u"DELETE FROM tblExpenses WHERE lExpense_id > 2"_s);
    QVERIFY(ExpenseDelete(gDb, 2));
    QCOMPARE(ExpenseCount(gDb), qint64(1));
    QVERIFY(!ExpenseDeleteAllowed(gDb));
    // Refusal comes back as false, not as an error, and the count after it shows that the last
    // expense is still there.
    QVERIFY(!ExpenseDelete(gDb, 1));
    QCOMPARE(ExpenseCount(gDb), qint64(1));
}

QTEST_MAIN(TestExpenseRecord)
#include "tst_expenserecord.moc"
