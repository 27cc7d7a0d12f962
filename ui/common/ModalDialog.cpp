#include "ui/common/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>

int DialogExec(QDialog& dialog)
{
    for (;;) {
        bool orphaned = false;
        QMetaObject::Connection watch;
        if (QWidget* parent = dialog.parentWidget()) {
            // A widget's destroyed() comes before it deletes its children.
            watch = QObject::connect(parent, &QObject::destroyed, &dialog, [&dialog, &orphaned] {
                orphaned = dialog.isVisible();
                dialog.setParent(nullptr, dialog.windowFlags());
            });
        }
        const int result = dialog.exec();
        QObject::disconnect(watch);
        // Taken off its window, the dialog was hidden without an answer.
        if (!orphaned)
            return result;
    }
}

bool ActivationWatch::userReturns(const QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // The window the activation goes to is already known as it leaves.
        const QWidget* modal = QApplication::activeModalWidget();
        const QWidget* now = QApplication::activeWindow();
        m_underDialog = (modal && modal != m_window) || (now && now != m_window && now->isModal());
        return false;
    }
    if (event->type() != QEvent::WindowActivate)
        return false;
    const bool back = !m_underDialog;
    m_underDialog = false;
    return back;
}
