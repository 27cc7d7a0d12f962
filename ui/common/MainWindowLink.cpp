#include "ui/common/MainWindowLink.h"

namespace {

MainWindowLink* gMainWindow = nullptr;

} // namespace

MainWindowLink::~MainWindowLink()
{
    // A main window that goes without removing itself is never handed out.
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

MainWindowLink* MainWindow()
{
    return gMainWindow;
}

void MainWindowSet(MainWindowLink* main)
{
    gMainWindow = main;
}

void MainListAfterSave(MainList list)
{
    if (MainWindowLink* main = MainWindow())
        main->ListAfterSave(list);
}

void MainListAfterDelete(MainList list, qint64 deletedKey)
{
    if (MainWindowLink* main = MainWindow())
        main->ListAfterDelete(list, deletedKey);
}
