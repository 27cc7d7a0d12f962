#pragma once

class QDialog;

// Shows a modal dialog and returns its result, as QDialog::exec() does, but
// the dialog outlives the window it is shown over. That window may be
// deleted while the dialog waits (a window closed just before, whose
// deletion the dialog's own event loop carries out); a child dialog would go
// with it and take its caller's stack storage or answer along. The dialog
// leaves such a window as it goes and is shown again on its own, so the
// user's answer still reaches the caller.
int DialogExec(QDialog& dialog);
