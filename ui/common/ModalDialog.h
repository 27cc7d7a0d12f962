#pragma once

class QDialog;
class QEvent;
class QWidget;

// Shows a modal dialog and returns its result, as QDialog::exec() does, but
// the dialog outlives the window it is shown over. That window may be
// deleted while the dialog waits (a window closed just before, whose
// deletion the dialog's own event loop carries out); a child dialog would go
// with it and take its caller's stack storage or answer along. The dialog
// leaves such a window as it goes and is shown again on its own, so the
// user's answer still reaches the caller.
int DialogExec(QDialog& dialog);

// Tells apart, in a window's event(), the user coming back to the window
// from the window turning active again as a modal box or dialog shown over
// it closes (a question of its own, say): the window's activation rules are
// for the first only.
class ActivationWatch {
public:
    explicit ActivationWatch(const QWidget* window)
        : m_window(window)
    {}
    // True for an activation that brings the user back to the window; pass
    // every event of the window, its deactivations included.
    bool userReturns(const QEvent* event);

private:
    const QWidget* m_window;
    bool m_underDialog = false;
};
