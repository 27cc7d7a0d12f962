#include "ui/common/ModalDialog.h"

#include <QDialog>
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
