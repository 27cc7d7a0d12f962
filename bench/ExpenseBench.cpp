// Times the expense window as the racer waits for it, on generated ledgers
// of 10,000 and 100,000 expenses over the generated cars and events and a
// dozen categories: the window opened from the main toolbar (made, filled
// with every expense, shown), and one car's expenses chosen in its car
// filter; each from the command to the window ready for input, against
// SQLite's own read of every statement the command ran (prepared once,
// every value fetched), timed in turn, plus the command's own paint of the
// window, timed within it. The grid's total is checked against the
// database's own sum.

#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "calc/Currency.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ListHelpers.h"
#include "ui/logs/frmExpense.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kCar = 3;
// The fills are short and the machine may be busy: the best of more.
constexpr int kLoadRepeats = 7;
constexpr double kGoal = 1.5;

frmExpense* ExpenseWindow(frmMain& main)
{
    return main.findChild<frmExpense*>();
}

// The window closed and gone, as the racer leaves it.
void ExpenseWindowClose(frmMain& main)
{
    if (frmExpense* window = ExpenseWindow(main)) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Checks that the grid's TOTAL row shows the database's sum of what it lists.
void TotalCheck(const QString& name, frmExpense& window, qint64 carId)
{
    const qint64 sum =
        gDb.scalar(carId != 0 ? u"SELECT SUM(cExpense_amt) FROM tblExpenses WHERE lCar_id = ?"_s
                              : u"SELECT SUM(cExpense_amt) FROM tblExpenses"_s,
                   carId != 0 ? QVariantList{carId} : QVariantList{})
            .toLongLong();
    DataGrid* grid = window.ssdbgExpenses;
    const QString shown = grid->cellText(grid->rowCount() - 1, 2);
    CheckLine(name + u", the grid's total"_s, shown == CurrencyText(sum),
              u"the grid's %1, the database's %2"_s.arg(shown, CurrencyText(sum)));
}

void Print(int expenses, const char* what, int rows, const WaitedFigures& f)
{
    std::printf("%-9d %-9s %8d %9.1f %9.1f %9.1f %6.2f %6.2f %6d\n", expenses, what, rows,
                f.commandMs, f.sqliteMs, f.paintMs, f.ratio(), f.commandMs / f.sqliteMs,
                f.statements);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    std::printf(
        "\nExpenses (times: best of %d, ms, from the command to the window ready for "
        "input; SQLite: its own read of the statements the command ran; paint: the command's "
        "paint of the window, within it; ratio: the command over SQLite's read and the "
        "paint; x SQL: over SQLite's read alone)\n\n",
        kLoadRepeats);
    std::printf("%-9s %-9s %8s %9s %9s %9s %6s %6s %6s\n", "expenses", "case", "rows", "command",
                "SQLite", "paint", "ratio", "x SQL", "stmts");
    for (const int expenses : {10000, 100000}) {
        const GeneratedDatabase db(1000);
        ExpensesGenerate(expenses);
        SqliteReader sqlite(db.path());
        frmMain main;
        main.resize(1200, 800);
        main.Form_Load_Stuff();
        main.show();
        Settle();
        QAction* open = main.Tool(u"ID_Expenses"_s);
        const auto shown = [&main]() -> QWidget* { return ExpenseWindow(main); };

        const WaitedFigures opened = MeasureWaited(
            sqlite, {[open] { open->trigger(); }, [&main] { ExpenseWindowClose(main); }, shown},
            kLoadRepeats);
        frmExpense* window = ExpenseWindow(main);
        Print(expenses, "open", window->ssdbgExpenses->rowCount() - 1, opened);
        const QString opening = u"expense window open %1 expenses"_s.arg(expenses);
        RatioLine(opening, opened.ratio(), kGoal, opened.alsoText());
        TotalCheck(opening, *window, 0);

        const auto choose = [window](qint64 carId) {
            QComboBox* cars = window->efCar;
            const int at = std::max(ListFindItemData(cars, carId), 0);
            cars->setCurrentIndex(at);
            emit cars->activated(at);
        };
        const WaitedFigures filtered =
            MeasureWaited(sqlite, {[&] { choose(kCar); }, [&] { choose(0); }, shown}, kLoadRepeats);
        Print(expenses, "car", window->ssdbgExpenses->rowCount() - 1, filtered);
        const QString filter = u"expense car filter %1 expenses"_s.arg(expenses);
        RatioLine(filter, filtered.ratio(), kGoal, filtered.alsoText());
        TotalCheck(filter, *window, kCar);
        ExpenseWindowClose(main);
        main.close();
    }
    std::printf("\nGoal: each ratio within %.1f; the total equal to the database's sum.\n", kGoal);
    std::fflush(stdout);
    return GoalsResult();
}
