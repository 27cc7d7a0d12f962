#pragma once

#include <QtGlobal>

// The main window's car, event and track lists, kept in step by the record
// windows. Nothing happens while there is no main window.
enum class MainList {
    Cars,   // "ID_CarList", CarsLoad, CurrentCarId
    Events, // "ID_EventList", EventsLoad, CurrentEventId
    Tracks, // "ID_TrackList", TrackLoad, CurrentTrackId
};

// After a save: the list is read again and the current record stays current,
// its entry selected and its description the entry's text; the run grid is
// left as it is. Should the current record no longer be listed (there was
// none before the first car), the list's own choice becomes current and the
// grid follows it.
void MainListAfterSave(MainList list);

// After a delete: the list is read again; the current record stays current
// unless it was the one deleted, when the list's own choice takes its place;
// the main window then takes the selection as its choice and fills the grid.
void MainListAfterDelete(MainList list, qint64 deletedKey);
