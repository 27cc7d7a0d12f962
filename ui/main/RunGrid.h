#pragma once

#include "data/RunContext.h"
#include "data/RunGrid.h"
#include "ui/common/DataGrid.h"

#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

// The problems a window has told its user of in this session, so that a
// grid reloaded on every car, event and track change says each only once.
// The window owns it: a new window, or a new test, starts with none.
class ReportedOnce {
public:
    // True the first time a problem is offered, false every time after.
    bool first(const QString& problem);

private:
    QSet<QString> m_reported;
};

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
// and track and, while one is in force, by the run filter's conditions, in
// order of run date and time.
// The catalogue and each look-up table are read once; the rows go into the
// grid in one reset. A broken view, a broken look-up and a field the runs
// lack are each reported once per session (held by `reported`), not at every
// reload, and the grid still fills.
//
// The caller takes over CurrentView, the status panels, the view choice in
// "ID_Views" (when viewId differs) and shows the notes of the current run.
//
// With a layout (catalogue ids in the order shown) the grid takes those
// columns in place of the view's, by the same rules: the view editor's apply.
RunGridLoaded RunGridLoad(Database& db, DataGrid& grid, const RunContext& context,
                          ReportedOnce& reported,
                          const std::optional<std::vector<qint64>>& layout = std::nullopt);
