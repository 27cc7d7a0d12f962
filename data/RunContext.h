#pragma once

#include "data/RunFilter.h"

#include <QString>

// What the run grid follows and what other windows read of the main window:
// the current car, event, track and view, and the run filter. The main window
// holds the one value; the grid load takes it; nothing copies it field by field.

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
    // Its statement is made at every load, with the car, event and track of
    // that moment.
    RunFilter filter;
};
