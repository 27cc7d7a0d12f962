#pragma once

#include "ui/common/BusyCursor.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"

// How the main toolbar shows a window, for the lines of the window opening
// table in frmMain.cpp. W is the window's class, built as W(QWidget* owner).

// The one instance of W, modeless and owned by the main window, made on
// first use and shown again after; it goes with the main window.
template<class W> void ShowOwned(frmMain& main)
{
    W* window = main.findChild<W*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new W(&main);
        window->setWindowFlag(Qt::Window);
    }
    WindowBringUp(window);
}

// The same with the busy pointer while the window loads.
template<class W> void ShowOwnedBusy(frmMain& main)
{
    const BusyCursor busy;
    ShowOwned<W>(main);
}

// W as a modal dialog over the main window; returns when it closes.
template<class W> void ShowModal(frmMain& main)
{
    W window(&main);
    window.exec();
}
