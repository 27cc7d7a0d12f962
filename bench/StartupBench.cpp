// Times the start from the program's first step to the shown main window on
// a racer's file (twenty cars of 5,000 runs and the racer's car with
// 100,000), with the splash's minimum time: the window's lists and grid load
// while the splash shows, so the start should take the minimum and little
// more. The load under the splash (the main window made, the schema
// checked, the lists and the grid filled) is timed inside the start, against
// SQLite's own read of every statement it ran.

#include "app/Main.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/DataPaths.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr int kBigCarRuns = 100000;
constexpr int kFleetCars = 20;
constexpr int kFleetCarRuns = 5000;
constexpr qint64 kMinimumMs = 3000;
constexpr qint64 kGoalOverMs = 200;
constexpr int kStarts = 3;

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program's own data folder, in a folder of the benchmark's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication::setApplicationName(u"Tarmigo"_s);
    QApplication::setOrganizationName(QString());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();

    double generatedSeconds = 0;
    {
        std::vector<int> fleet{kBigCarRuns};
        fleet.insert(fleet.end(), kFleetCars, kFleetCarRuns);
        const GeneratedDatabase db(fleet);
        generatedSeconds = db.generatedSeconds();
        // The racer's car is the one with the most runs.
        gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
        gDb.close();
        QDir().mkpath(DataFolder());
        QFile::copy(db.path(), DatabasePath());
    }

    std::printf("\nStart-up: from the first step to the shown main window on the racer's file, "
                "%d runs of the racer's car (database generated in %.1f s; splash minimum %lld "
                "ms; best of %d; load: the main window's load under the splash; SQLite: its own "
                "read of the statements the load ran)\n\n",
                kBigCarRuns, generatedSeconds, static_cast<long long>(kMinimumMs), kStarts);
    double startMs = 1e300;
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
        options.loaded = [&] {
            loadMs = std::min(loadMs, static_cast<double>(load.nsecsElapsed()) / 1e6);
            ran = log->statements();
            log.reset();
        };
        std::unique_ptr<frmMain> window = Main(options);
        if (!window) {
            std::printf("The start failed.\n");
            return 1;
        }
        window->repaint();
        startMs = std::min(startMs, static_cast<double>(start.nsecsElapsed()) / 1e6);
        rows = window->ssdbgMain->rowCount();
        statements = static_cast<int>(ran.size());
        {
            // Beside the program's connection, as it would be.
            SqliteReader sqlite(DatabasePath());
            sqliteMs = std::min(sqliteMs, BestMs([read = sqlite.replay(ran)] { read(); }));
        }
        window->close();
        window.reset();
        gDb.close();
    }

    std::printf("%-9s %9s %9s %9s %9s %6s %6s\n", "rows", "start", "over", "load", "SQLite",
                "ratio", "stmts");
    std::printf("%-9d %9.0f %9.0f %9.1f %9.1f %6.2f %6d\n", rows, startMs,
                startMs - static_cast<double>(kMinimumMs), loadMs, sqliteMs, loadMs / sqliteMs,
                statements);
    RatioLine(u"start-up load %1 runs"_s.arg(rows), loadMs / sqliteMs);
    std::printf("\nGoal: the start within the splash's minimum plus %lld ms: %s.\n",
                static_cast<long long>(kGoalOverMs),
                startMs <= static_cast<double>(kMinimumMs + kGoalOverMs) ? "met" : "NOT MET");
    std::fflush(stdout);
    return 0;
}
