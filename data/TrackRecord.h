#pragma once

#include "data/Database.h"

#include <QVariant>

#include <optional>

// The track record as the track window keeps it. Each write is one
// transaction and throws DataError when the database refuses, with nothing
// changed.

// What the track window writes: each value as it is stored, Null for an
// empty box.
struct TrackValues {
    QVariant name;       // sTrack_nm
    QVariant address;    // sTrackAddress_tx, lines joined by CR LF
    QVariant contact;    // sTrackContact_nm
    QVariant phone;      // sTrackPhone, with the mask's literals and prompts
    QVariant url;        // sTrackInternet_url
    QVariant directions; // sTrackDirections_tx
    QVariant notes;      // sTrackNotes_tx
};

// The track's row (key, then the columns of TrackValues); none when no row has the key.
std::optional<Record> TrackRead(Database& db, qint64 trackId);

qint64 TrackAdd(Database& db, const TrackValues& track);
// A track that is no longer there is an item-not-found error.
void TrackUpdate(Database& db, qint64 trackId, const TrackValues& track);

// The delete rule: a track may go only while no event is held at it and it
// is not the only track.
bool TrackDeleteAllowed(Database& db, qint64 trackId);

// Deletes the track's row, nothing else. The rule is asked again inside the
// same transaction: false, and nothing deleted, when it no longer allows it.
bool TrackDelete(Database& db, qint64 trackId);
