// Times the expense window as the racer waits for it, on generated ledgers
// of 10,000 and 100,000 expenses over the generated cars and events and a
// dozen categories: the window opened from the main toolbar (made, filled
// with every expense, shown), and one car's expenses chosen in its car
// filter; each from the command to the window ready for input, against
// SQLite's own read of every statement the command ran (prepared once,
// every value fetched), timed in turn, plus the command's own paint of the
// window, timed within it. The grid's total is checked against the
// database's own sum.
//
// The window is made anew at each opening (it is freed when it closes):
// its controls, its lists of every car, event and category, the event
// filter fitted to its widest name. That making is timed first, as the
// opening over a ledger of one expense less its read and its paint; it
// stays, and each opening's floor holds it, so that the opening's ratio
// tells what the expenses cost. The making has a goal of its own.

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

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kCar = 3;
// The fills are short and the machine may be busy: the best of more.
constexpr int kLoadRepeats = 7;
constexpr double kGoal = 1.5;
// The making over its own read and paint, near 3.5: a making grown by a
// third is past it.
constexpr double kMakingGoal = 4.5;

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

// makingMs: the window's making, when the floor holds it.
void Print(int expenses, const char* what, int rows, const WaitedFigures& f, double makingMs)
{
    std::printf("%-9d %-9s %8d %9.1f %9.1f %9.1f %9.1f %6.2f %6.2f %6d\n", expenses, what, rows,
                f.commandMs, f.sqliteMs, f.paintMs, makingMs,
                f.commandMs / (f.floorMs() + makingMs), f.commandMs / f.sqliteMs, f.statements);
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
        "paint of the window, within it; making: the window's making, in an opening's floor; "
        "ratio: the command over SQLite's read, the paint and the making; x SQL: over "
        "SQLite's read alone)\n\n",
        kLoadRepeats);
    std::printf("%-9s %-9s %8s %9s %9s %9s %9s %6s %6s %6s\n", "expenses", "case", "rows",
                "command", "SQLite", "paint", "making", "ratio", "x SQL", "stmts");
    double makingMs = 0;
    for (const int expenses : {1, 10000, 100000}) {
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
        const int rows = window->ssdbgExpenses->rowCount() - 1;
        if (expenses == 1) {
            Print(expenses, "open", rows, opened, 0);
            makingMs = std::max(0.0, opened.commandMs - opened.floorMs());
            RatioLine(u"expense window making, one expense"_s, opened.ratio(), kMakingGoal,
                      opened.alsoText() +
                          u"; the making %1 ms: the controls, every car, event and category "
                          "listed, the event filter fitted to its widest name"_s.arg(makingMs, 0,
                                                                                     'f', 1));
            ExpenseWindowClose(main);
            main.close();
            continue;
        }
        Print(expenses, "open", rows, opened, makingMs);
        const QString opening = u"expense window open %1 expenses"_s.arg(expenses);
        RatioLine(opening, opened.commandMs / (opened.floorMs() + makingMs), kGoal,
                  opened.alsoText() +
                      u"; the floor holds the window's making, %1 ms"_s.arg(makingMs, 0, 'f', 1));
        TotalCheck(opening, *window, 0);

        const auto choose = [window](qint64 carId) {
            QComboBox* cars = window->efCar;
            const int at = std::max(ListFindItemData(cars, carId), 0);
            cars->setCurrentIndex(at);
            emit cars->activated(at);
        };
        const WaitedFigures filtered =
            MeasureWaited(sqlite, {[&] { choose(kCar); }, [&] { choose(0); }, shown}, kLoadRepeats);
        Print(expenses, "car", window->ssdbgExpenses->rowCount() - 1, filtered, 0);
        const QString filter = u"expense car filter %1 expenses"_s.arg(expenses);
        RatioLine(filter, filtered.ratio(), kGoal, filtered.alsoText());
        TotalCheck(filter, *window, kCar);
        ExpenseWindowClose(main);
        main.close();
    }
    std::printf("\nGoals: the window's making within %.1f x its read and its paint; each other "
                "ratio within %.1f; the total equal to the database's sum.\n",
                kMakingGoal, kGoal);
    std::fflush(stdout);
    return GoalsResult();
}
