#pragma once

#include <QString>
#include <QVariantList>

// What the run grid follows and what other windows read of the main window:
// the current car, event, track and view, and the run filter. The main window
// holds the one value; the grid load takes it; nothing copies it field by field.

// The run filter: while active, its statement alone chooses the runs.
struct RunFilter {
    bool active = false;
    // What the user asked for, in words, for the filter tool's tip.
    QString description;
    // A complete SELECT on tblRuns without ORDER BY, and the values bound to
    // its placeholders, in order.
    QString sql;
    QVariantList params;
};

struct RunContext {
    qint64 carId = 0;
    QString carDesc;
    qint64 eventId = 0; // 0: all events
    QString eventDesc;
    qint64 trackId = 0; // 0: all tracks
    QString trackDesc;
    // The list the grid shows ("ID_Runs"); empty before the first fill, when
    // the grid gets no columns.
    QString listKey;
    // The lView_id of the view chosen in the views list.
    qint64 viewId = 0;
    RunFilter filter;
};
