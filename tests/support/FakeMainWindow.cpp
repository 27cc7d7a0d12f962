/*
 * Puts itself in place as the installed main window on construction, and on destruction restores
 * the former one if it is still the installed one.
 */
#include "tests/support/FakeMainWindow.h"

#include "calc/PageLeadin.h"

namespace TestSupport {

FakeMainWindow::FakeMainWindow()
    : grid(new DataGrid(this))
    , m_before(MainWindow())
{
    setObjectName(QStringLiteral("FakeMainWindow"));
    MainWindowSet(this);
}

FakeMainWindow::~FakeMainWindow()
{
    if (MainWindow() == this)
        MainWindowSet(m_before);
}

void FakeMainWindow::AddPageLeadin(const QString& line)
{
    pageLeadin = PageLeadinAdd(pageLeadin, line);
}

} // namespace TestSupport
