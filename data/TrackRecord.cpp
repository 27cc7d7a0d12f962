/*
 * Reads, adds, changes and deletes single track rows. Adding and updating take their values from
 * TrackParams, and TrackDelete asks the same TrackDeleteAllowed that a caller can ask beforehand,
 * so the delete rule stands in one place.
 */
#include "data/TrackRecord.h"

#include "data/RecordEdit.h"

using namespace Qt::StringLiterals;

namespace {

QVariantList TrackParams(const TrackValues& track)
{
    // The order must match the placeholders of both the INSERT and the UPDATE, from sTrack_nm to
    // sTrackNotes_tx. A value moved here alone would be stored in another column.
    return {track.name, track.address,    track.contact, track.phone,
            track.url,  track.directions, track.notes};
}

} // namespace

std::optional<Record> TrackRead(Database& db, qint64 trackId)
{
    return db.first(u"SELECT lTrack_id, sTrack_nm, sTrackAddress_tx, sTrackContact_nm, "
                    "sTrackPhone, sTrackInternet_url, sTrackDirections_tx, sTrackNotes_tx "
                    "FROM tblTracks WHERE lTrack_id = ?"_s,
                    {trackId});
}

qint64 TrackAdd(Database& db, const TrackValues& track)
{
    Transaction work(db);
    const qint64 key = db.insert(
        u"INSERT INTO tblTracks (sTrack_nm, sTrackAddress_tx, sTrackContact_nm, sTrackPhone, "
        "sTrackInternet_url, sTrackDirections_tx, sTrackNotes_tx) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
        TrackParams(track));
    work.commit();
    return key;
}

void TrackUpdate(Database& db, qint64 trackId, const TrackValues& track)
{
    // TrackParams fills the first seven placeholders; the eighth, in the WHERE, is for trackId.
    RecordUpdate(db,
                 u"UPDATE tblTracks SET sTrack_nm = ?, sTrackAddress_tx = ?, "
                 "sTrackContact_nm = ?, sTrackPhone = ?, sTrackInternet_url = ?, "
                 "sTrackDirections_tx = ?, sTrackNotes_tx = ? WHERE lTrack_id = ?"_s,
                 TrackParams(track), u"track"_s, trackId);
}

bool TrackDeleteAllowed(Database& db, qint64 trackId)
{
    return RecordDeleteAllowed(db, u"tblTracks"_s, u"lTrack_id"_s, trackId, {u"tblEvents"_s});
}

bool TrackDelete(Database& db, qint64 trackId)
{
    Transaction work(db);
    // Returning here leaves the transaction uncommitted, before anything has been written.
    if (!TrackDeleteAllowed(db, trackId))
        return false;
    db.exec(u"DELETE FROM tblTracks WHERE lTrack_id = ?"_s, {trackId});
    work.commit();
    return true;
}
