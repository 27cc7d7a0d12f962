#pragma once

#include "data/RunContext.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"

#include <QString>
#include <QVariantList>

// What the main window takes over after a load.
struct RunGridLoaded {
    // The new CurrentView: the context's list key.
    QString currentView;
    // The view the grid shows; another than the chosen one when the chosen
    // view's layout table was missing or broken (0: the catalogue itself).
    qint64 viewId = 0;
    int recordCount = 0;
    // For the status bar: the "Msg" panel ("12 Record(s)") and the "Help" panel.
    QString countText;
    QString helpText;
    // The current and selected row after the fill: the first run, -1 for none.
    int currentRow = -1;
    // False when the database failed on the way; that was reported and the
    // grid keeps the columns it got (all of them when only the run statement
    // was refused).
    bool ok = true;
};

// Rebuilds the run grid from scratch for the context's list: the chosen
// view's columns, then one row per run of the current car, narrowed by event
// and track, or by the run filter's statement while it is in force, in order
// of run date and time.
// The catalogue and each look-up table are read once; the rows go into the
// grid in one reset. A missing layout table and a broken look-up are each
// reported once per load, and the grid still fills; a broken view is
// reported once per session, not at every reload.
//
// The caller takes over CurrentView, the status panels, the view choice in
// "ID_Views" (when viewId differs) and shows the notes of the current run.
RunGridLoaded RunGridLoad(DataGrid& grid, const RunContext& context);

// "<n> Record(s)".
QString RecordCountText(int count);
