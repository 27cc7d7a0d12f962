#pragma once

#include <QString>

// What the main window's open-record path asks of the run window: a new run,
// or the stored run with a key, and the caption the run window shows.
struct RunWindowRequest {
    bool newRun = true;
    // The run's lRun_id; 0 for a new run.
    qint64 runId = 0;
    // "New - Run ", or the first shown column of the run's row trimmed and
    // " - Run "; with " (Filter Active)" after it while a run filter is in force.
    QString caption;
};

// The run window as the main window reaches it. frmMain installs one with
// SetRunWindowLink in its constructor; without one the open-record commands
// stay disabled and the path opens nothing.
class RunWindowLink {
public:
    virtual ~RunWindowLink();
    // Shows the run window for the request, modeless, owned by the main
    // window. An open run window is first closed through its own close (its
    // save prompt runs); when the user cancels that, it stays as it is and
    // comes to the front.
    virtual void Open(const RunWindowRequest& request) = 0;
    // Whether a run window is open.
    virtual bool IsOpen() const = 0;
    // The open run window's own delete of the run it holds, with its
    // confirmation; the main window's delete calls it while a run window is
    // open, so a run is never deleted behind the window that shows it.
    virtual void RunRecordDelete() = 0;
};
