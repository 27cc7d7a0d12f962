#pragma once

#include "ui/common/BusyCursor.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"

// How the main toolbar shows a window, for the lines of the window opening
// table in frmMain.cpp. W is the window's class, built as W(QWidget* owner).

// The one instance of W, modeless and owned by the main window, made on
// first use and shown again after; it goes with the main window.
template<class W> void OwnedWindowShow(frmMain& main)
{
    // By its C++ type: a window class need not declare Q_OBJECT to be found.
    W* window = nullptr;
    for (QObject* child : main.children())
        if ((window = dynamic_cast<W*>(child)))
            break;
    if (!window) {
        window = new W(&main);
        window->setWindowFlag(Qt::Window);
    }
    WindowBringUp(window);
}

// The same with the busy pointer while the window loads.
template<class W> void OwnedWindowShowBusy(frmMain& main)
{
    const BusyCursor busy;
    OwnedWindowShow<W>(main);
}

// W as a modal dialog over the main window; returns when it closes.
template<class W> void ModalWindowShow(frmMain& main)
{
    W window(&main);
    window.exec();
}
