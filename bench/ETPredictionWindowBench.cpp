// Times the ET prediction windows on generated databases of 10,000 and
// 100,000 runs, one window open per car, each on its car's latest run: each
// window's reload (the car, the run and its DA and TS setup runs read, the
// boxes filled), and one weather push to the ten open windows, some on each
// panel, as every live weather update (each 15 s) makes it. Each from the
// command to the windows ready for input, against SQLite's own read of every
// statement the command ran (its read transactions too), timed in turn, plus
// the command's own paint of the windows, timed within it.

#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/main/frmMain.h"
#include "ui/weather/frmETPrediction.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

// The machine is shared: the best of more timings steadies the figures.
constexpr int kTimings = 7;
constexpr double kGoal = 1.5;
// From 10,000 to 100,000 runs: SQLite's own read of the same rows grows
// near 1.8 times, as the car chosen before each reload is written aside
// and leaves the page cache to be read again; a read of every run would
// grow ten times.
constexpr double kGrowthGoal = 2;

struct Window {
    qint64 carId = 0;
    qint64 runId = 0;
};

// The run each car's window starts from: the car's latest.
std::vector<Window> Windows()
{
    std::vector<Window> windows;
    for (qint64 car = 1; car <= kCars; ++car)
        windows.push_back({car, gDb.scalar(u"SELECT lRun_id FROM tblRuns WHERE lCar_id = ? "
                                           "ORDER BY dtRun_dt DESC, dtRun_tm DESC LIMIT 1"_s,
                                           {car})
                                    .toLongLong()});
    return windows;
}

// A third of the windows on each of the panels that follow the weather.
void PanelsInTurn(const std::vector<frmETPrediction*>& open)
{
    for (size_t i = 0; i < open.size(); ++i) {
        if (i % 3 == 1) {
            open[i]->cmdDA->click();
        } else if (i % 3 == 2) {
            open[i]->cmdTS->click();
            // The generated runs carry no timer setting.
            open[i]->txtTSOldTimer->setText(u"1.3"_s);
            open[i]->txtTSDesiredET->setText(u"10.25"_s);
        }
    }
}

// The car chosen in the main window and its run selected in the grid.
void ChooseRun(frmMain& main, const Window& w)
{
    QComboBox* cars = main.ToolList(u"ID_CarList"_s);
    const int index = cars->findData(w.carId);
    cars->setCurrentIndex(index);
    emit cars->activated(index);
    if (const auto row = main.ssdbgMain->findRow(w.runId))
        main.ssdbgMain->setCurrentRow(*row);
}

// Opens one window per car on its latest run.
std::vector<frmETPrediction*> OpenWindows(frmMain& main, const std::vector<Window>& windows)
{
    std::vector<frmETPrediction*> open;
    for (const Window& w : windows) {
        ChooseRun(main, w);
        main.ETPredictionShow();
        auto* window =
            dynamic_cast<frmETPrediction*>(main.pETPrediction(main.FindpETPrediction(w.carId)));
        if (window)
            open.push_back(window);
    }
    Settle();
    return open;
}

struct Figures {
    WaitedFigures reload; // the ten windows' reloads, summed
    WaitedFigures push;
    int lines = 0;
};

Figures Measure(const QString& path)
{
    Figures f;
    SqliteReader sqlite(path);
    const std::vector<Window> windows = Windows();
    frmMain main;
    main.resize(1200, 800);
    main.Form_Load_Stuff();
    main.show();
    Settle();
    const std::vector<frmETPrediction*> open = OpenWindows(main, windows);
    // A window reloads for its own car, chosen in the main window.
    for (size_t i = 0; i < open.size(); ++i) {
        frmETPrediction* window = open[i];
        const WaitedFigures one =
            MeasureWaited(sqlite,
                          {[window] { window->Form_ReLoad(); },
                           [&main, &windows, i] { ChooseRun(main, windows[i]); },
                           [window]() -> QWidget* { return window; }},
                          kTimings);
        f.reload.commandMs += one.commandMs;
        f.reload.sqliteMs += one.sqliteMs;
        f.reload.paintMs += one.paintMs;
        f.reload.statements += one.statements;
        f.reload.rows += one.rows;
    }
    // A load shows the standard panel.
    PanelsInTurn(open);
    // Each update brings other air: every window's new-value boxes change.
    int update = 0;
    const QList<QWidget*> all(open.begin(), open.end());
    f.push = MeasureWaited(sqlite,
                           {[&main, &update] {
                                ++update;
                                main.CalcAllETPrediction(update % 2 ? u"1.0123"_s : u"0.9876"_s,
                                                         update % 2 ? u"3,300"_s : u"2,950"_s);
                            },
                            [&main] { main.ClearPageLeadin(); },
                            {},
                            false,
                            [&all] { return all; }},
                           kTimings);
    const QString leadin = main.GetPageLeadin();
    f.lines = leadin.isEmpty() ? 0 : static_cast<int>(leadin.count(u'\n')) + 1;
    main.close();
    return f;
}

void Print(int runs, const char* what, const WaitedFigures& f, int lines)
{
    std::printf("%-9d %-7s %9.2f %9.2f %9.2f %6.2f %6d %6d %6d\n", runs, what, f.commandMs,
                f.sqliteMs, f.paintMs, f.ratio(), f.statements, f.rows, lines);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    SetProEdition(true);
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    std::printf("\nET prediction windows: one per car (%d cars), each on its car's latest run "
                "(times: best of %d, ms; reload: every window's reload, summed; push: one "
                "weather update to every open window; SQLite: its own read of the statements "
                "the command ran; paint: the command's own paint of the windows; ratio: the "
                "command over SQLite's read and the paint; lines: the "
                "pushed update's lines for the page)\n\n",
                kCars, kTimings);
    std::printf("%-9s %-7s %9s %9s %9s %6s %6s %6s %6s\n", "runs", "case", "command", "SQLite",
                "paint", "ratio", "stmts", "rows", "lines");
    std::vector<double> reloadMs;
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        const Figures f = Measure(db.path());
        Print(runs, "reload", f.reload, 0);
        Print(runs, "push", f.push, f.lines);
        RatioLine(u"ET prediction window reload %1 runs"_s.arg(runs), f.reload.ratio(), kGoal,
                  f.reload.alsoText());
        RatioLine(u"weather push to ten ET prediction windows %1 runs"_s.arg(runs), f.push.ratio(),
                  kGoal, f.push.alsoText());
        reloadMs.push_back(f.reload.commandMs);
    }
    RatioLine(u"ET prediction window reload 100,000 against 10,000 runs"_s,
              reloadMs[1] / reloadMs[0], kGrowthGoal);
    std::printf("\nGoals: each command within %.1f x SQLite's read and its paint; the reload "
                "flat between the sizes (within %.1f x).\n",
                kGoal, kGrowthGoal);
    std::fflush(stdout);
    return GoalsResult();
}
