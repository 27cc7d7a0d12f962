// The memory of one run of the program on a racer's file: the racer's car
// with 100,000 runs, twenty cars of 5,000 and a ledger of 100,000 expenses.
// The program starts, loads its grid again, shows another car's runs and the
// racer's again, and opens the expense window, in a process of its own (the
// file is generated in another), which reports its peak resident set after
// each step.

#include "app/Main.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QProcess>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr int kExpenses = 100000;
constexpr long kGoalMB = 90;
const char* const kSessionArgument = "--session";

void CarChoose(frmMain& main, qint64 carId)
{
    QComboBox* cars = main.ToolList(u"ID_CarList"_s);
    const int at = cars->findData(carId);
    cars->setCurrentIndex(at);
    emit cars->activated(at);
    Settle();
    gDb.asideWait();
}

void StepPrint(const char* step, int rows)
{
    std::printf("%-28s %8d %8ld\n", step, rows, PeakRssKb() / 1024);
    std::fflush(stdout);
}

// The program's run, in this process; the file is in the data folder.
int Session()
{
    MainOptions options;
    std::unique_ptr<frmMain> main = Main(options);
    if (!main) {
        std::printf("The start failed.\n");
        return 1;
    }
    main->resize(1200, 800);
    Settle();
    StepPrint("start", main->ssdbgMain->rowCount());
    main->Tool(u"ID_Runs"_s)->trigger();
    Settle();
    StepPrint("grid loaded again", main->ssdbgMain->rowCount());
    CarChoose(*main, 2);
    CarChoose(*main, 1);
    StepPrint("another car, then the racer's", main->ssdbgMain->rowCount());
    main->Tool(u"ID_Expenses"_s)->trigger();
    Settle();
    StepPrint("expense window", kExpenses);
    std::printf("peak-kb: %ld\n", PeakRssKb());
    main->close();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ProgramSettingsApply();
    // No box may wait for an answer here, nor the platform's notes clutter the table.
    MsgScript quiet;
    QuietPlatform();
    if (argc == 2 && qstrcmp(argv[1], kSessionArgument) == 0)
        return Session();

    // The program's data folder, inherited by the program's process.
    const InstalledRacersFile file(kExpenses);
    const double generatedSeconds = file.generatedSeconds();

    std::printf("\nOne run of the program: %d runs of the racer's car, %d of twenty others, %d "
                "expenses (database generated in %.1f s; peak: the process's peak resident set "
                "so far, MB)\n\n",
                kRacerCarRuns, kFleetCars * kFleetCarRuns, kExpenses, generatedSeconds);
    std::printf("%-28s %8s %8s\n", "step", "rows", "peak");
    std::fflush(stdout);
    QProcess session;
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    session.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSessionArgument)});
    if (!session.waitForFinished(-1) || session.exitCode() != 0) {
        std::printf("%s", session.readAllStandardOutput().constData());
        std::printf("The run of the program failed.\n");
        return 1;
    }
    long peakKb = 0;
    for (const QByteArray& line : session.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak-kb: "))
            peakKb = line.mid(9).toLong();
        else if (!line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    std::printf("\n");
    PeakLine(u"one run of the program"_s, static_cast<double>(peakKb) / 1024.0,
             static_cast<double>(kGoalMB));
    std::fflush(stdout);
    return GoalsResult();
}
