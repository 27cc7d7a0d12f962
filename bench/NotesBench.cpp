// Times the notes pane showing one long note: 1 MB on one line, as one run
// without a blank and as words, in the pane the main window uses, and for
// comparison 100 KB in a plain text box, the way the pane once showed them.
// Then the run window opening a run whose note is 1 MB on one line, from
// the main toolbar, until it has painted; and the maintenance and expense
// windows, opened from the main toolbar over an item and an expense whose
// description, or whose car's name, is 1 MB on one line: the opening until
// painted, a key typed into a field until painted, and a save; and the main
// window's load before them. Last, every window of the main toolbar opened
// over a car, event, track, opponent, result, event class, view or expense
// category named with 1 MB on one line: the opening until painted, and the
// slowest of the keys typed into its lists and name boxes. Each time has a
// goal of its own: well within a second, a key at once.

#include "bench/BenchDatabase.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordWindow.h"
#include "ui/logs/frmExpense.h"
#include "ui/logs/frmMaintenance.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

// Well within a second; a naive layout of a megabyte takes seconds.
constexpr double kOpenGoalMs = 250;
// At once: within a few frames.
constexpr double kKeyGoalMs = 50;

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
        CheckLine(u"run window, 1 MB, %1: the run in the grid"_s.arg(QLatin1StringView(name)),
                  false, u"it is not"_s);
        return;
    }
    grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));

    QElapsedTimer timer;
    timer.start();
    main.findChild<QAction*>(u"ID_Open"_s)->trigger();
    auto* run = main.findChild<frmRun*>();
    if (!run) {
        CheckLine(u"run window, 1 MB, %1: the window opened"_s.arg(QLatin1StringView(name)), false,
                  u"it did not"_s);
        return;
    }
    QCoreApplication::processEvents();
    run->grab();
    TimeLine(u"run window opens, 1 MB, %1"_s.arg(QLatin1StringView(name)),
             static_cast<double>(timer.nsecsElapsed()) / 1e6, kOpenGoalMs);

    run->close();
}

double MsSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A key typed into the field, until the window has painted what changed.
// The main window made, shown and loaded until painted, as a start makes it.
std::unique_ptr<frmMain> MainLoaded(double& ms)
{
    QElapsedTimer timer;
    timer.start();
    auto main = std::make_unique<frmMain>();
    main->show();
    main->Form_Load_Stuff();
    QCoreApplication::processEvents();
    main->repaint();
    ms = MsSince(timer);
    return main;
}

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

struct LogWindowTimes {
    double open = 0;
    double key = 0;
    double save = 0;
};

// A log window opened from the main toolbar until painted, the slowest of a
// key typed into its amount, its notes and its car list, and its save.
template<typename Window>
LogWindowTimes LogWindowTimed(frmMain& main, const QString& toolId,
                              const std::function<std::array<QWidget*, 3>(Window&)>& fields)
{
    LogWindowTimes times;
    QElapsedTimer timer;
    timer.start();
    main.findChild<QAction*>(toolId)->trigger();
    auto* window = main.findChild<Window*>();
    QCoreApplication::processEvents();
    window->repaint();
    times.open = MsSince(timer);
    const std::array<QWidget*, 3> boxes = fields(*window);
    times.key = std::max({KeyMs(window, boxes[0], Qt::Key_5, u"5"_s),
                          KeyMs(window, boxes[1], Qt::Key_X, u"x"_s),
                          KeyMs(window, boxes[2], Qt::Key_Down, QString())});
    timer.restart();
    window->atbToolBar_ToolClick(u"ID_Save"_s);
    QCoreApplication::processEvents();
    window->repaint();
    times.save = MsSince(timer);
    window->close();
    return times;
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

    double mainLoad = 0;
    const std::unique_ptr<frmMain> mainWindow = MainLoaded(mainLoad);
    frmMain& main = *mainWindow;

    const LogWindowTimes maintenance =
        LogWindowTimed<frmMaintenance>(main, u"ID_Maintenance"_s, [](frmMaintenance& w) {
            return std::array<QWidget*, 3>{w.txtScheduledRuns, w.rtbMaintenanceNotes_tx, w.cboCar};
        });
    const LogWindowTimes expense =
        LogWindowTimed<frmExpense>(main, u"ID_Expenses"_s, [](frmExpense& w) {
            return std::array<QWidget*, 3>{w.txtExpense_amt, w.rtbExpenseNotes_tx, w.cboCar};
        });

    const QString over = u"1 MB "_s + QLatin1StringView(name);
    TimeLine(u"main window loads, "_s + over, mainLoad, kOpenGoalMs);
    for (const auto& [window, times] :
         {std::pair{u"maintenance"_s, maintenance}, std::pair{u"expenses"_s, expense}}) {
        TimeLine(window + u" opens, "_s + over, times.open, kOpenGoalMs);
        TimeLine(window + u" slowest key, "_s + over, times.key, kKeyGoalMs);
        TimeLine(window + u" saves, "_s + over, times.save, kOpenGoalMs);
    }
}

// A key for a field of a window: its objectName, the key and what it types.
struct KeyTyped {
    const char16_t* field;
    Qt::Key key;
    const char16_t* text;
};

// A window of the main toolbar: its command and the keys to time in it, each
// into a field it has (the field holding the focus after the opening gets a
// Down as well).
struct ToolbarWindow {
    const char16_t* id;
    std::vector<KeyTyped> keys;
    // The grid whose look-up cells' lists are opened, as F4 in the cell does.
    const char16_t* grid = nullptr;
};

struct WindowTimes {
    double openMs = -1;
    double keyMs = 0;
};

// The slowest opening of the list of a look-up cell of the filter grid, from
// the cell clicked into to the list painted.
double LookupListsMs(QWidget* window, DataGrid* grid)
{
    double slowest = 0;
    const int value = grid->columnIndex(u"Value"_s);
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex cell = grid->model()->index(row, value);
        if (!(grid->model()->flags(cell) & Qt::ItemIsEditable))
            continue;
        QElapsedTimer timer;
        timer.start();
        grid->setCurrentIndex(cell);
        if (!grid->cellEditorWidget())
            grid->edit(cell);
        auto* list = qobject_cast<QComboBox*>(grid->cellEditorWidget());
        if (list && list->isEditable()) {
            list->showPopup();
            QCoreApplication::processEvents();
            list->view()->window()->repaint();
            window->repaint();
            slowest = std::max(slowest, MsSince(timer));
            list->hidePopup();
        }
        // Left, the cell's editor closes.
        grid->setFocus();
        QCoreApplication::processEvents();
    }
    return slowest;
}

// Opens the window by its command, until painted, times its keys and closes
// it again, its edits dropped. A modal window is timed from inside its own
// loop.
WindowTimes ToolbarWindowTime(frmMain& main, const ToolbarWindow& window)
{
    QSet<QWidget*> before;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->isVisible())
            before.insert(shown);
    WindowTimes times;
    QElapsedTimer timer;
    bool done = false;
    // A look still pending when this returns dies with it.
    QObject looks;
    std::function<void()> measure = [&] {
        if (done)
            return;
        QWidget* opened = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && !before.contains(shown))
                opened = shown;
        if (!opened) {
            // Still loading, before its loop: look again.
            QTimer::singleShot(10, &looks, measure);
            return;
        }
        done = true;
        QCoreApplication::processEvents();
        opened->repaint();
        times.openMs = MsSince(timer);
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == opened)
            times.keyMs = KeyMs(opened, focus, Qt::Key_Down, QString());
        for (const KeyTyped& key : window.keys)
            if (auto* field = opened->findChild<QWidget*>(QString::fromUtf16(key.field)))
                times.keyMs = std::max(times.keyMs,
                                       KeyMs(opened, field, key.key, QString::fromUtf16(key.text)));
        if (auto* grid = window.grid ? opened->findChild<DataGrid*>(QString::fromUtf16(window.grid))
                                     : nullptr)
            times.keyMs = std::max(times.keyMs, LookupListsMs(opened, grid));
        if (auto* record = qobject_cast<RecordWindow*>(opened))
            record->SetDataChanged(false);
        opened->close();
        if (opened->isVisible())
            CheckLine(QString::fromUtf16(window.id) + u" closes"_s, false, u"it did not"_s);
    };
    QTimer::singleShot(0, &looks, measure);
    timer.start();
    main.findChild<QAction*>(QString::fromUtf16(window.id))->trigger();
    QCoreApplication::processEvents();
    measure();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return times;
}

// One stored name set to the long text, each window of the main toolbar
// opened over it. The run opened is the default car's last, and the names
// set are those of that car, run, event and track. The name sorts first, so
// a record window opens on it and its keys are typed into the long name.
void ToolbarWindowsCase(const char* name, const QString& text)
{
    const Bench::GeneratedDatabase db(200);
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
    const qint64 runId =
        gDb.scalar(u"SELECT max(lRun_id) FROM tblRuns WHERE lCar_id = 1"_s).toLongLong();
    const qint64 eventId =
        gDb.scalar(u"SELECT lEvent_id FROM tblRuns WHERE lRun_id = ?"_s, {runId}).toLongLong();
    gDb.exec(u"INSERT INTO tblEventClass (sEventClass_nm) VALUES ('Super Pro')"_s);
    gDb.exec(u"UPDATE tblEvents SET lEventClass_id = (SELECT max(lEventClass_id) FROM "
             "tblEventClass) WHERE lEvent_id = ?"_s,
             {eventId});
    gDb.exec(u"UPDATE tblRuns SET lOpponent_id = 1, lRunType_id = 2 WHERE lRun_id = ?"_s, {runId});
    gDb.exec(u"INSERT INTO tblViews (sView_desc, sTable_nm, bReadOnlyView_fl, bDefault_fl) "
             "VALUES ('Mine', 'tbl14MileView', 0, 0)"_s);
    gDb.exec(u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES ('Fuel')"_s);
    gDb.exec(u"INSERT INTO tblExpenses (dtExpense_dt, lExpenseCategory_id, cExpense_amt, "
             "lCar_id, lEvent_id, sExpenseNotes_tx) VALUES ('2026-01-05', 1, 1000, 1, ?, "
             "'Race gas')"_s,
             {eventId});
    gDb.exec(u"INSERT INTO tblMaintenance (lCar_id, bCompleted, iScheduledRuns, iRunsMade, "
             "sMaintenanceNotes_tx) VALUES (1, 0, 20, 3, 'Valves')"_s);

    // Each name's row; "?2" is the run's event.
    const struct {
        const char* name;
        QString sql;
    } names[] = {
        {"car name", u"UPDATE tblCars SET sCar_nm = ?1 WHERE lCar_id = 1"_s},
        {"event name", u"UPDATE tblEvents SET sEvent_nm = ?1 WHERE lEvent_id = ?2"_s},
        {"track name", u"UPDATE tblTracks SET sTrack_nm = ?1 WHERE lTrack_id = "
                       "(SELECT lTrack_id FROM tblEvents WHERE lEvent_id = ?2)"_s},
        {"opponent name", u"UPDATE tblOpponent SET sOpponent_nm = ?1 WHERE lOpponent_id = 1"_s},
        {"result name", u"UPDATE tblRunType SET sRunType_nm = ?1 WHERE lRunType_id = 2"_s},
        {"event class name", u"UPDATE tblEventClass SET sEventClass_nm = ?1"_s},
        {"view name", u"UPDATE tblViews SET sView_desc = ?1 WHERE sView_desc = 'Mine'"_s},
        {"category name", u"UPDATE tblExpenseCategory SET sExpenseCategory_nm = ?1"_s},
    };
    const auto named = std::find_if(std::begin(names), std::end(names),
                                    [&](const auto& n) { return std::strcmp(n.name, name) == 0; });
    if (named == std::end(names)) {
        CheckLine(u"a name to set: "_s + QLatin1StringView(name), false, u"there is none"_s);
        return;
    }
    QVariantList values{text};
    if (named->sql.contains(u"?2"))
        values << eventId;
    gDb.exec(named->sql, values);

    double mainLoad = 0;
    const std::unique_ptr<frmMain> mainWindow = MainLoaded(mainLoad);
    frmMain& main = *mainWindow;
    const QString over = u"1 MB "_s + QLatin1StringView(name);
    TimeLine(u"main window loads, "_s + over, mainLoad, kOpenGoalMs);
    DataGrid* grid = main.ssdbgMain;

    const ToolbarWindow windows[] = {
        {u"ID_Cars", {{u"txtCar_nm", Qt::Key_End, u""}, {u"txtCar_nm", Qt::Key_X, u"x"}}},
        {u"ID_Tracks", {{u"txtTrack_nm", Qt::Key_End, u""}, {u"txtTrack_nm", Qt::Key_X, u"x"}}},
        {u"ID_Events",
         {{u"txtEvent_nm", Qt::Key_End, u""},
          {u"txtEvent_nm", Qt::Key_X, u"x"},
          {u"cboTracks", Qt::Key_Down, u""},
          {u"cboEventClass", Qt::Key_Down, u""}}},
        {u"ID_NewRun",
         {{u"cboEvents", Qt::Key_Down, u""},
          {u"cboOpponents", Qt::Key_Down, u""},
          {u"cboRunTypes", Qt::Key_Down, u""},
          {u"txtTemp", Qt::Key_5, u"5"}}},
        {u"ID_Open",
         {{u"cboEvents", Qt::Key_X, u"x"},
          {u"cboOpponents", Qt::Key_X, u"x"},
          {u"cboRunTypes", Qt::Key_X, u"x"},
          {u"txtTemp", Qt::Key_5, u"5"}}},
        {u"ID_Maintenance",
         {{u"cboCar", Qt::Key_Down, u""}, {u"txtScheduledRuns", Qt::Key_5, u"5"}}},
        {u"ID_Expenses",
         {{u"cboCar", Qt::Key_Down, u""},
          {u"cboEvent", Qt::Key_Down, u""},
          {u"cboExpenseCategory", Qt::Key_Down, u""},
          {u"txtExpense_amt", Qt::Key_5, u"5"}}},
        {u"ID_Weather", {}},
        {u"ID_ETTS", {}},
        {u"ID_TuneUp", {}},
        {u"ID_TestTune", {}},
        {u"ID_Filter", {}, u"ssdbgFilter"},
        {u"ID_ViewSetup", {{u"cboCustomViews", Qt::Key_Down, u""}}},
    };
    for (const ToolbarWindow& window : windows) {
        if (QString::fromUtf16(window.id) == u"ID_Open") {
            const std::optional<int> row = grid->findRow(runId);
            if (!row)
                continue;
            grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));
        }
        const WindowTimes times = ToolbarWindowTime(main, window);
        const QString id = QString::fromUtf16(window.id);
        if (times.openMs < 0) {
            CheckLine(id + u" opens, "_s + over, false, u"it did not"_s);
            continue;
        }
        TimeLine(id + u" opens, "_s + over, times.openMs, kOpenGoalMs);
        TimeLine(id + u" slowest key, "_s + over, times.keyMs, kKeyGoalMs);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The offscreen platform's notes of what it cannot do (raise a window)
    // would clutter the figures.
    static const QtMessageHandler platform = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtWarningMsg || !text.startsWith(u"This plugin does not support"))
                platform(type, context, text);
        });
    const char* const names[] = {"car name",    "event name",       "track name", "opponent name",
                                 "result name", "event class name", "view name",  "category name"};
    // Names given on the command line ("event name"): only the toolbar's
    // windows over those.
    if (argc > 1) {
        const MsgScript quiet;
        for (int i = 1; i < argc; ++i)
            ToolbarWindowsCase(argv[i], u"A "_s + Repeated(u"launched at 4500 "_s, 1024 * 1024));
        return GoalsResult();
    }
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
        TimeLine(u"notes pane shows 1 MB, "_s + QLatin1StringView(kind.name),
                 ShownMs(pane, [&] { pane.setNotes(note); }), kOpenGoalMs);
    }
    for (const auto& kind : kinds) {
        QPlainTextEdit plain;
        plain.setReadOnly(true);
        plain.resize(1000, 160);
        plain.show();
        QCoreApplication::processEvents();
        const QString note = Repeated(kind.piece, 100 * 1024);
        std::printf("for comparison, no goal: a plain text box, 100 KB, %-20s %8.1f ms\n",
                    kind.name, ShownMs(plain, [&] { plain.setPlainText(note); }));
    }
    for (const auto& kind : kinds)
        RunWindowCase(kind.name, Repeated(kind.piece, 1024 * 1024));
    // No box may wait for an answer here.
    MsgScript quiet;
    LogWindowCase("description", false, Repeated(u"launched at 4500 "_s, 1024 * 1024));
    LogWindowCase("car name", true, Repeated(u"launched at 4500 "_s, 1024 * 1024));
    for (const char* name : names)
        ToolbarWindowsCase(name, u"A "_s + Repeated(u"launched at 4500 "_s, 1024 * 1024));
    std::printf("\nGoals: each window opens, loads, saves and shows its note well within a "
                "second (%.0f ms); a key shows at once (%.0f ms).\n",
                kOpenGoalMs, kKeyGoalMs);
    return GoalsResult();
}
