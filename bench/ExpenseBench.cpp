// Times the expense window's grid fill on generated ledgers of 10,000 and
// 100,000 expenses over the generated cars and events and a dozen
// categories: every expense, and one car's; against SQLite's own read of the
// same joined rows by the same statement. The grid's total is checked
// against the database's own sum.

#include "bench/BenchDatabase.h"
#include "calc/Currency.h"
#include "data/Database.h"
#include "data/ExpenseRecord.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ListHelpers.h"
#include "ui/logs/frmExpense.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kCar = 3;
constexpr int kCategories = 12;

void ExpensesGenerate(int expenses)
{
    Transaction work(gDb);
    gDb.exec(u"DELETE FROM tblExpenses"_s);
    gDb.exec(u"DELETE FROM tblExpenseCategory"_s);
    for (int i = 1; i <= kCategories; ++i)
        gDb.exec(u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES (?)"_s,
                 {u"Category %1"_s.arg(i)});
    // Dates over five years, amounts from -2.00 to 49.99 with odd cents
    // (some of the ten-thousandths too), every car and event, a few
    // expenses of a car or an event gone since.
    gDb.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, lCar_id, "
             "lEvent_id, sExpenseNotes_tx) SELECT date('2021-01-01', '+' || (i * 7 % 1826) || "
             "' days'), 1 + i % ?, (i * 7919) % 520000 - 20000 + i % 3, i % ?, "
             "(i * 13) % (? + 3), CASE WHEN i % 4 = 0 THEN 'Parts order ' || i END FROM n"_s,
             {expenses, kCategories, kCars + 2, kEvents});
    work.commit();
}

struct Figures {
    int rows = 0;
    double fillMs = 0, readMs = 0, sqliteMs = 0;
    bool totalOk = false;
};

Figures Measure(SqliteReader& sqlite, frmExpense* window, qint64 carId)
{
    Figures f;
    const int at = ListFindItemData(window->efCar, carId);
    window->efCar->setCurrentIndex(at >= 0 ? at : 0);
    ExpenseFilter filter;
    filter.carId = carId;
    ExpenseGrid grid;
    const ExpenseQuery query = ExpenseRowsQuery(filter);
    const std::function<int()> read = sqlite.prepared(query.sql, query.params);
    int rows = 0;
    // What the user waits for: the grid filled again on the filter's choice;
    // the data layer's share: the same rows and total, no widgets.
    const std::vector<double> best =
        BestInTurnMs({{[&] { window->atbToolBar_CtlClick(u"ID_efCar"_s); }, {}},
                      {[&] { grid = ExpenseGridRead(gDb, filter); }, {}},
                      {[&] { rows = read(); }, {}}});
    f.fillMs = best[0];
    f.readMs = best[1];
    f.sqliteMs = best[2];
    f.rows = window->ssdbgExpenses->rowCount() - 1;
    if (rows != f.rows)
        std::printf("  (SQLite read %d rows, the grid %d)\n", rows, f.rows);
    const qint64 sum =
        gDb.scalar(carId != 0 ? u"SELECT SUM(cExpense_amt) FROM tblExpenses WHERE lCar_id = ?"_s
                              : u"SELECT SUM(cExpense_amt) FROM tblExpenses"_s,
                   carId != 0 ? QVariantList{carId} : QVariantList{})
            .toLongLong();
    const QString shown = window->ssdbgExpenses->cellText(f.rows, 2);
    f.totalOk = grid.total == std::optional(sum) && shown == CurrencyText(sum);
    if (!f.totalOk)
        std::printf("  (the grid's total %s, the database's %s)\n", qPrintable(shown),
                    qPrintable(CurrencyText(sum)));
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No box may wait for an answer here.
    MsgScript quiet;

    std::printf("\nExpenses: the ledger's grid fill (times: best of %d, ms; fill: the window's "
                "refill on a filter choice; read: the data layer's share; SQLite: the same "
                "statement, prepared once)\n\n",
                kRepeats);
    std::printf("%-9s %-9s %8s %9s %9s %9s %6s %6s\n", "expenses", "filter", "rows", "fill", "read",
                "SQLite", "ratio", "total");
    for (const int expenses : {10000, 100000}) {
        const GeneratedDatabase db(1000);
        ExpensesGenerate(expenses);
        SqliteReader sqlite(db.path());
        auto* window = new frmExpense(nullptr);
        window->resize(1200, 800);
        for (const auto& [carId, name] : {std::pair{qint64(0), "none"}, std::pair{kCar, "car"}}) {
            const Figures f = Measure(sqlite, window, carId);
            std::printf("%-9d %-9s %8d %9.1f %9.1f %9.1f %6.2f %6s\n", expenses, name, f.rows,
                        f.fillMs, f.readMs, f.sqliteMs, f.fillMs / f.sqliteMs,
                        f.totalOk ? "exact" : "WRONG");
            RatioLine(u"expenses %1 %2"_s.arg(expenses).arg(QLatin1StringView(name)),
                      f.fillMs / f.sqliteMs);
        }
        delete window;
    }
    std::printf("\nGoal: the fill within 1.5 x SQLite's read; the total equal to the database's "
                "sum.\n");
    std::fflush(stdout);
    return 0;
}
