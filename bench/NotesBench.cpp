// Times the notes pane showing one long note: 1 MB on one line, as one run
// without a blank and as words, in the pane the main window uses, and for
// comparison 100 KB in a plain text box, the way the pane once showed them.
// Then the run window opening a run whose note is 1 MB on one line, from
// the main toolbar, until it has painted; and the maintenance and expense
// windows, opened from the main toolbar over an item and an expense whose
// description, or whose car's name, is 1 MB on one line: the opening until
// painted, a key typed into a field until painted, and a save; and the main
// window's load before them.

#include "bench/BenchDatabase.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/NotesView.h"
#include "ui/logs/frmExpense.h"
#include "ui/logs/frmMaintenance.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString Repeated(const QString& piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

// Milliseconds from setting the text until the pane has painted it.
double ShownMs(QPlainTextEdit& pane, const std::function<void()>& show)
{
    QElapsedTimer timer;
    timer.start();
    show();
    QCoreApplication::processEvents();
    pane.grab();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Opens the run window on the run with the 1 MB note; prints the time.
void RunWindowCase(const char* name, const QString& note)
{
    const Bench::GeneratedDatabase db(200);
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
    const qint64 runId =
        gDb.scalar(u"SELECT max(lRun_id) FROM tblRuns WHERE lCar_id = 1"_s).toLongLong();
    gDb.exec(u"UPDATE tblRuns SET sRunNotes_tx = ? WHERE lRun_id = ?"_s, {note, runId});

    frmMain main;
    main.show();
    main.Form_Load_Stuff();
    DataGrid* grid = main.ssdbgMain;
    const std::optional<int> row = grid->findRow(runId);
    if (!row) {
        std::printf("run window: the run is not in the grid\n");
        return;
    }
    grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));

    QElapsedTimer timer;
    timer.start();
    main.findChild<QAction*>(u"ID_Open"_s)->trigger();
    auto* run = main.findChild<frmRun*>();
    if (!run) {
        std::printf("run window: it did not open\n");
        return;
    }
    QCoreApplication::processEvents();
    run->grab();
    std::printf("run window opens, 1 MB, %-20s %8.1f ms\n", name,
                static_cast<double>(timer.nsecsElapsed()) / 1e6);

    run->close();
}

double MsSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A key typed into the field, until the window has painted what changed.
double KeyMs(QWidget* window, QWidget* field, Qt::Key key, const QString& text)
{
    field->setFocus();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
    QCoreApplication::processEvents();
    window->repaint();
    return MsSince(timer);
}

// The log windows over one long text: the maintenance item's description,
// the expense's description, or the name of the car of both.
void LogWindowCase(const char* name, bool longName, const QString& text)
{
    const Bench::GeneratedDatabase db(200);
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
    if (longName)
        gDb.exec(u"UPDATE tblCars SET sCar_nm = ? WHERE lCar_id = 1"_s, {text});
    const QVariant notes = longName ? QVariant(u"Valves"_s) : QVariant(text);
    gDb.exec(u"DELETE FROM tblMaintenance"_s);
    gDb.exec(u"INSERT INTO tblMaintenance (lCar_id, bCompleted, iScheduledRuns, iRunsMade, "
             "sMaintenanceNotes_tx) VALUES (1, 0, 20, 3, ?), (2, 0, 20, 5, 'Clutch')"_s,
             {notes});
    gDb.exec(u"DELETE FROM tblExpenses"_s);
    gDb.exec(u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES ('Fuel')"_s);
    gDb.exec(u"INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
             "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES ('2026-01-05', 1, 1000, 1, 0, ?), "
             "('2026-01-06', 1, 2000, 2, 0, 'Race gas')"_s,
             {notes});

    QElapsedTimer timer;
    timer.start();
    frmMain main;
    main.show();
    main.Form_Load_Stuff();
    QCoreApplication::processEvents();
    main.repaint();
    const double mainLoad = MsSince(timer);

    timer.restart();
    main.findChild<QAction*>(u"ID_Maintenance"_s)->trigger();
    auto* maintenance = main.findChild<frmMaintenance*>();
    QCoreApplication::processEvents();
    maintenance->repaint();
    const double maintenanceOpen = MsSince(timer);
    const double maintenanceKey =
        std::max({KeyMs(maintenance, maintenance->txtScheduledRuns, Qt::Key_5, u"5"_s),
                  KeyMs(maintenance, maintenance->rtbMaintenanceNotes_tx, Qt::Key_X, u"x"_s),
                  KeyMs(maintenance, maintenance->cboCar, Qt::Key_Down, QString())});
    timer.restart();
    maintenance->atbToolBar_ToolClick(u"ID_Save"_s);
    QCoreApplication::processEvents();
    maintenance->repaint();
    const double maintenanceSave = MsSince(timer);
    maintenance->close();

    timer.restart();
    main.findChild<QAction*>(u"ID_Expenses"_s)->trigger();
    auto* expense = main.findChild<frmExpense*>();
    QCoreApplication::processEvents();
    expense->repaint();
    const double expenseOpen = MsSince(timer);
    const double expenseKey =
        std::max({KeyMs(expense, expense->txtExpense_amt, Qt::Key_5, u"5"_s),
                  KeyMs(expense, expense->rtbExpenseNotes_tx, Qt::Key_X, u"x"_s),
                  KeyMs(expense, expense->cboCar, Qt::Key_Down, QString())});
    timer.restart();
    expense->atbToolBar_ToolClick(u"ID_Save"_s);
    QCoreApplication::processEvents();
    expense->repaint();
    const double expenseSave = MsSince(timer);
    expense->close();

    std::printf("main window, 1 MB %-16s loads %8.1f ms\n", name, mainLoad);
    std::printf("maintenance, 1 MB %-16s opens %8.1f ms, slowest key %6.1f ms, save %8.1f ms\n",
                name, maintenanceOpen, maintenanceKey, maintenanceSave);
    std::printf("expenses,    1 MB %-16s opens %8.1f ms, slowest key %6.1f ms, save %8.1f ms\n",
                name, expenseOpen, expenseKey, expenseSave);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const struct {
        const char* name;
        QString piece;
    } kinds[] = {{"one run without a blank", u"x"_s}, {"words", u"launched at 4500 "_s}};

    for (const auto& kind : kinds) {
        NotesView pane;
        pane.resize(1000, 160);
        pane.show();
        QCoreApplication::processEvents();
        const QString note = Repeated(kind.piece, 1024 * 1024);
        std::printf("notes pane, 1 MB, %-24s %8.1f ms\n", kind.name,
                    ShownMs(pane, [&] { pane.setNotes(note); }));
    }
    for (const auto& kind : kinds) {
        QPlainTextEdit plain;
        plain.setReadOnly(true);
        plain.resize(1000, 160);
        plain.show();
        QCoreApplication::processEvents();
        const QString note = Repeated(kind.piece, 100 * 1024);
        std::printf("plain text box, 100 KB, %-20s %8.1f ms\n", kind.name,
                    ShownMs(plain, [&] { plain.setPlainText(note); }));
    }
    for (const auto& kind : kinds)
        RunWindowCase(kind.name, Repeated(kind.piece, 1024 * 1024));
    // No box may wait for an answer here.
    MsgScript quiet;
    LogWindowCase("description", false, Repeated(u"launched at 4500 "_s, 1024 * 1024));
    LogWindowCase("car name", true, Repeated(u"launched at 4500 "_s, 1024 * 1024));
    std::printf("\nGoal: each window opens well within a second; a key shows at once.\n");
    return 0;
}
