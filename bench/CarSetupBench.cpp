// Times the car-setup window's fill on generated databases of 10,000 and
// 100,000 runs: both grids of one car (its setup runs, then every other run
// with an ET at the distance), as the window loads them on opening, on a
// distance change and after every add and remove; against SQLite's own read
// of the same columns and rows by the same two statements.

#include "bench/BenchDatabase.h"
#include "data/CarSetup.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"
#include "ui/tuneup/frmCarSetup.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Bench;

namespace {

constexpr qint64 kCar = 2;

struct Figures {
    int setupRows = 0, availableRows = 0;
    double fillMs = 0, readMs = 0, sqliteMs = 0;
};

Figures Measure(SqliteReader& sqlite, const QString& category, bool eighth)
{
    Figures f;
    frmCarSetup* window = frmCarSetup::Instance();
    window->resize(1200, 800);
    window->txtCarId->setText(QString::number(kCar));
    window->txtSetupType->setText(category);

    // What the user waits for: the window's fill of both grids.
    f.fillMs = BestMs([&] { window->PreShow(!eighth, false, nullptr); });
    f.setupRows = window->ssdbgMain->rowCount();
    f.availableRows = window->ssdbgAvailableRuns->rowCount();
    // The data layer's share: the same rows into grid tables, no widgets.
    f.readMs = BestMs([&] { SetupGridsRead(gDb, kCar, category, eighth); });

    // SQLite's own read of the two statements the fill runs.
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    const QList<GridColumn> columns = SetupGridColumns(catalogue, eighth);
    const RunRowBuilder builder(gDb, catalogue, columns);
    const QStringList selectList = builder.selectList();
    const SetupGrids grids = SetupGridsRead(gDb, kCar, category, eighth);
    const SetupQuery setup = SetupRunsQuery(selectList, kCar, category, eighth);
    const SetupQuery available = AvailableRunsQuery(selectList, kCar, eighth, grids.setupRunIds);
    int setupRows = 0;
    int availableRows = 0;
    f.sqliteMs = sqlite.preparedReadMs(setup.sql, setup.params, setupRows) +
                 sqlite.preparedReadMs(available.sql, available.params, availableRows);
    if (setupRows != f.setupRows || availableRows != f.availableRows)
        std::printf("  (SQLite read %d and %d rows, the grids %d and %d)\n", setupRows,
                    availableRows, f.setupRows, f.availableRows);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No box may wait for an answer here.
    MsgScript quiet;

    std::printf("\nCar setups: both grids of one car (times: best of %d, ms; fill: the window's "
                "load; read: the data layer's share; SQLite: the same two statements, prepared "
                "once)\n\n",
                kRepeats);
    std::printf("%-9s %-9s %7s %9s %9s %9s %9s %6s\n", "runs", "list", "setup", "available", "fill",
                "read", "SQLite", "ratio");
    for (const int runs : {10000, 100000}) {
        const GeneratedDatabase db(runs);
        SqliteReader sqlite(db.path());
        for (const auto& [category, eighth, name] :
             {std::tuple{u"DA"_s, false, "DA 1/4"}, std::tuple{u"TS"_s, true, "TS 1/8"}}) {
            const Figures f = Measure(sqlite, category, eighth);
            std::printf("%-9d %-9s %7d %9d %9.1f %9.1f %9.1f %6.2f\n", runs, name, f.setupRows,
                        f.availableRows, f.fillMs, f.readMs, f.sqliteMs, f.fillMs / f.sqliteMs);
            RatioLine(u"car setup %1 %2 runs"_s.arg(QLatin1StringView(name)).arg(runs),
                      f.fillMs / f.sqliteMs);
        }
        delete frmCarSetup::Instance();
    }
    std::printf("\nGoal: the fill within 3 x SQLite's read.\n");
    std::fflush(stdout);
    return 0;
}
