// Times the notes pane showing one long note: 1 MB on one line, as one run
// without a blank and as words, in the pane the main window uses, and for
// comparison 100 KB in a plain text box, the way the pane once showed them.
// Then the run window opening a run whose note is 1 MB on one line, from
// the main toolbar, until it has painted.

#include "bench/BenchDatabase.h"
#include "data/Database.h"
#include "ui/common/DataGrid.h"
#include "ui/common/NotesView.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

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
    return 0;
}
