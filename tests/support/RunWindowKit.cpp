/*
 * Runs the life of a run window test: database, main window, then a run window opened through a
 * main toolbar tool. Tests add their runs between kitInit() and mainShow(), because the latter
 * loads the grid. openRun() and openNew() only prepare the selection or the event and then share
 * open(), which replaces m_run with a driver for the window found.
 */
#include "tests/support/RunWindowKit.h"

#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

void RunWindowTest::kitInit()
{
    m_db = std::make_unique<RunFixture>();
}

bool RunWindowTest::mainShow(const QStringList& arguments)
{
    // SQLite gives 1 or 0 for the comparison, so car 7 gets -1 and the other cars 0, which also
    // clears an earlier default.
    gDb.exec(u"UPDATE tblCars SET bDefault_fl = -(lCar_id = 7)"_s);
    m_main = std::make_unique<frmMain>(arguments);
    m_ui = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    if (!m_ui->show())
        return false;
    m_main->Form_Load_Stuff();
    return true;
}

void RunWindowTest::kitCleanup()
{
    {
        MsgScript boxes; // a window left with edits closes without saving
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    // Drivers go before the window they point to, and the database goes last because closing
    // windows may still use it.
    m_run.reset();
    m_ui.reset();
    m_main.reset();
    // Runs the deletions that deleteLater() queued, while the database is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

frmRun* RunWindowTest::open(const QString& tool)
{
    if (!m_ui->trigger(tool))
        return nullptr;
    frmRun* run = runWindow();
    if (run) {
        m_run = std::make_unique<TestSupport::WindowDriver>(run);
        // Active for the application too, so the focus moves as the user's does.
        if (!m_run->show() ||
            !QTest::qWaitFor([run] { return QApplication::activeWindow() == run; }))
            return nullptr;
    }
    return run;
}

frmRun* RunWindowTest::openRun(qint64 runId)
{
    DataGrid* grid = m_main->ssdbgMain;
    const std::optional<int> row = grid->findRow(runId);
    if (!row)
        return nullptr;
    grid->setCurrentIndex(grid->model()->index(*row, grid->firstShownColumn()));
    return open(u"ID_Open"_s);
}

frmRun* RunWindowTest::openNew(const QString& event)
{
    if (!event.isEmpty() && !m_ui->choose(u"ID_EventList"_s, event))
        return nullptr;
    return open(u"ID_NewRun"_s);
}

frmRun* RunWindowTest::runWindow() const
{
    return qobject_cast<frmRun*>(TestSupport::OpenWindow(u"frmRun"_s));
}
