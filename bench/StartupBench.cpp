// Times the start from the program's first step to the shown main window on
// a racer's file (twenty cars of 5,000 runs and the racer's car with
// 100,000), with the splash's minimum time: the window's lists and grid load
// while the splash shows, so the start should take the minimum or its work,
// whichever is longer, and little more. The load under the splash (the main
// window made, the schema checked, the lists and the grid filled) is timed
// inside the start, against SQLite's own read of every statement it ran;
// the work is everything before the wait for the minimum.

#include "app/Main.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/DataPaths.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kMinimumMs = 3000;
constexpr qint64 kGoalOverMs = 200;
constexpr double kLoadGoal = 1.5;
constexpr int kStarts = 3;

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ProgramSettingsApply();
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    const InstalledRacersFile file;
    const double generatedSeconds = file.generatedSeconds();

    std::printf("\nStart-up: from the first step to the shown main window on the racer's file, "
                "%d runs of the racer's car (database generated in %.1f s; splash minimum %lld "
                "ms; best of %d; work: to the wait for the minimum; over: the start past the "
                "minimum or the work, whichever is longer; load: the main window's load under "
                "the splash; SQLite: its own read of the statements the load ran)\n\n",
                kRacerCarRuns, generatedSeconds, static_cast<long long>(kMinimumMs), kStarts);
    double startMs = 1e300;
    double workMs = 1e300;
    double overMs = 1e300;
    double loadMs = 1e300;
    double sqliteMs = 1e300;
    int rows = 0;
    int statements = 0;
    for (int i = 0; i < kStarts; ++i) {
        QElapsedTimer start;
        start.start();
        QElapsedTimer load;
        std::optional<StatementLog> log;
        std::vector<StatementLog::Statement> ran;
        MainOptions options;
        options.minimumSplashMs = kMinimumMs;
        options.splashShown = [&](frmSplash&) {
            log.emplace();
            load.start();
        };
        double work = 0;
        options.loaded = [&] {
            loadMs = std::min(loadMs, static_cast<double>(load.nsecsElapsed()) / 1e6);
            work = static_cast<double>(start.nsecsElapsed()) / 1e6;
            ran = log->statements();
            log.reset();
        };
        std::unique_ptr<frmMain> window = Main(options);
        if (!window) {
            std::printf("The start failed.\n");
            return 1;
        }
        window->repaint();
        const double started = static_cast<double>(start.nsecsElapsed()) / 1e6;
        startMs = std::min(startMs, started);
        workMs = std::min(workMs, work);
        // The start may take the minimum or its work, whichever is longer.
        overMs = std::min(overMs, started - std::max(static_cast<double>(kMinimumMs), work));
        rows = window->ssdbgMain->rowCount();
        statements = static_cast<int>(ran.size());
        for (int read = 0; read < kRepeats; ++read) {
            // Beside the program's connection, as it would be, and fresh as
            // the program's is at the start: its statements prepared and its
            // cache filled as it reads.
            SqliteReader sqlite(DatabasePath());
            sqliteMs = std::min(sqliteMs, BestMs([&] { sqlite.replay(ran)(); }, {}, 1));
        }
        window->close();
        window.reset();
        gDb.close();
    }

    std::printf("%-9s %9s %9s %9s %9s %9s %6s %6s\n", "rows", "start", "work", "over", "load",
                "SQLite", "ratio", "stmts");
    std::printf("%-9d %9.0f %9.0f %9.0f %9.1f %9.1f %6.2f %6d\n", rows, startMs, workMs, overMs,
                loadMs, sqliteMs, loadMs / sqliteMs, statements);
    RatioLine(u"start-up load %1 runs"_s.arg(rows), loadMs / sqliteMs, kLoadGoal);
    TimeLine(u"start-up past the splash's minimum or its work %1 runs"_s.arg(rows), overMs,
             static_cast<double>(kGoalOverMs));
    std::printf("\nGoals: the load within %.1f x SQLite's read; the start within the splash's "
                "minimum or its work, whichever is longer, plus %lld ms.\n",
                kLoadGoal, static_cast<long long>(kGoalOverMs));
    std::fflush(stdout);
    return GoalsResult();
}
