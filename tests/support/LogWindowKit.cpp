/*
 * Drives the main window and a window opened from it with real clicks and keys. mainShow() has to
 * come first, as open() works through the driver it makes; typeOver() and saveBy() then act on the
 * opened window through ui(). kitCleanup() takes it all down, the database last.
 */
#include "tests/support/LogWindowKit.h"

#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/main/frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

bool LogWindowTest::mainShow(const QString& rows)
{
    m_db = std::make_unique<TestSupport::FreshDatabase>();
    gDb.runScript(rows);
    m_main = std::make_unique<frmMain>();
    m_main->Form_Load_Stuff();
    m_mainDrv = std::make_unique<TestSupport::WindowDriver>(m_main.get());
    return m_mainDrv->show();
}

void LogWindowTest::kitCleanup()
{
    {
        // Closing may raise questions; two No answers stand ready so that none waits for a user.
        MsgScript boxes;
        boxes.answer(MsgResult::No);
        boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    m_drv.reset();
    m_mainDrv.reset();
    m_main.reset();
    // Windows given to deleteLater() are destroyed here, while the database is still there for
    // their destructors.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

QWidget* LogWindowTest::open(const QString& tool, const QString& name)
{
    if (!m_mainDrv->trigger(tool))
        return nullptr;
    QWidget* window = TestSupport::OpenWindow(name);
    if (!window)
        return nullptr;
    m_drv = std::make_unique<TestSupport::WindowDriver>(window);
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return nullptr;
    return window;
}

bool LogWindowTest::typeOver(const QString& field, const QString& text)
{
    if (!ui().type(field, text))
        return false;
    // An empty text has no keys to type, so a Backspace takes the old text away.
    if (text.isEmpty())
        QTest::keyClick(ui().control(field), Qt::Key_Backspace);
    return true;
}

void LogWindowTest::GridRowClick(DataGrid* grid, int row)
{
    const QModelIndex at = grid->model()->index(row, 2);
    // visualRect() is measured in the viewport, so a row out of sight has to be scrolled in first
    // or the click would miss it.
    static_cast<QAbstractItemView*>(grid)->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    QCoreApplication::processEvents();
}

void LogWindowTest::SaveWaysData()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+S") << u"Ctrl+S"_s;
    QTest::newRow("the toolbar's Save") << u"tool"_s;
    QTest::newRow("Yes to the row question") << u"Yes"_s;
}

bool LogWindowTest::saveBy(const QString& how, const QString& grid)
{
    if (how == u"Ctrl+S") {
        TestSupport::KeyStroke(Qt::Key_S, Qt::ControlModifier);
    } else if (how == u"tool") {
        if (!ui().trigger(u"ID_Save"_s))
            return false;
    } else {
        // The answer is set before the keystroke, because leaving the row raises the question
        // while that key is still being handled.
        ui().answer(MsgResult::Yes);
        if (!ui().focus(grid))
            return false;
        TestSupport::KeyStroke(Qt::Key_Down);
    }
    TestSupport::BoxesSettle();
    return true;
}
