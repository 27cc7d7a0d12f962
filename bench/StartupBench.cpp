// Times the start from the program's first step to the shown main window, on
// a log of 100,000 runs of one car, with the splash's minimum time: the
// window's lists and grid load while the splash shows, so the start should
// take the minimum and little more. The main window's load alone is timed
// beside it.

#include "app/Main.h"
#include "bench/BenchDatabase.h"
#include "data/DataPaths.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr int kRuns = 100000;
constexpr qint64 kMinimumMs = 3000;
constexpr int kStarts = 2;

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
    // No box may wait for an answer here.
    MsgScript quiet;

    double generatedSeconds = 0;
    {
        const GeneratedDatabase db(kRuns, 1);
        generatedSeconds = db.generatedSeconds();
        // The racer's car is the one with the runs.
        gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 1)"_s);
        gDb.close();
        QDir().mkpath(DataFolder());
        QFile::copy(db.path(), DatabasePath());
    }

    std::printf("\nStart-up: from the first step to the shown main window, %d runs of one car "
                "(database generated in %.1f s; splash minimum %lld ms; best of %d)\n\n",
                kRuns, generatedSeconds, static_cast<long long>(kMinimumMs), kStarts);
    double startMs = 1e300;
    for (int i = 0; i < kStarts; ++i) {
        QElapsedTimer timer;
        timer.start();
        MainOptions options;
        options.minimumSplashMs = kMinimumMs;
        std::unique_ptr<frmMain> window = Main(options);
        if (!window) {
            std::printf("The start failed.\n");
            return 1;
        }
        window->repaint();
        startMs = std::min(startMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        window->close();
        window.reset();
        gDb.close();
    }

    gDb.open(DatabasePath());
    double loadMs = 0;
    int rows = 0;
    {
        frmMain window;
        loadMs = BestMs([&] { window.Form_Load_Stuff(); });
        rows = window.ssdbgMain->rowCount();
    }
    gDb.close();

    std::printf("%-12s %9s %9s %9s %9s\n", "runs", "start", "over", "load", "rows");
    std::printf("%-12d %9.0f %9.0f %9.0f %9d\n", kRuns, startMs,
                startMs - static_cast<double>(kMinimumMs), loadMs, rows);
    RatioLine(u"start-up %1 runs"_s.arg(kRuns), startMs / static_cast<double>(kMinimumMs));
    std::printf("\nGoal: the splash's minimum plus at most 200 ms (ratio 1.07).\n");
    std::fflush(stdout);
    return 0;
}
