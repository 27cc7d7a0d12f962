#pragma once

#include "ui/common/BusyCursor.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/RecordServices.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QPointer>

// How the main toolbar shows a window, for the lines of the window opening
// table in frmMain.cpp. W is the window's class, built as W(QWidget* owner).

// The one instance of W owned by the main window, made (not shown) when
// there is none; it goes with the main window.
template<class W> W* OwnedWindowLoad(frmMain& main)
{
    // By its C++ type: a window class need not declare Q_OBJECT to be found.
    // A window that freed itself on close may still wait for Qt to delete
    // it: that deletion is done first, so a closed window never comes back.
    W* window = nullptr;
    const QObjectList children = main.children();
    for (QObject* child : children) {
        QPointer<W> found = dynamic_cast<W*>(child);
        if (found && found->isHidden())
            QCoreApplication::sendPostedEvents(found, QEvent::DeferredDelete);
        if (found) {
            window = found;
            break;
        }
    }
    if (!window) {
        window = new W(&main);
        window->setWindowFlag(Qt::Window);
    }
    return window;
}

// The one instance of W, modeless and owned by the main window, made on
// first use and shown again after.
template<class W> void OwnedWindowShow(frmMain& main)
{
    WindowBringUp(OwnedWindowLoad<W>(main));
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
    DialogExec(window);
}
