#include "data/TrackRecord.h"

#include "data/Lookup.h"

using namespace Qt::StringLiterals;

namespace {

QVariantList Params(const TrackValues& track)
{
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
        Params(track));
    work.commit();
    return key;
}

void TrackUpdate(Database& db, qint64 trackId, const TrackValues& track)
{
    Transaction work(db);
    const int changed = db.exec(
        u"UPDATE tblTracks SET sTrack_nm = ?, sTrackAddress_tx = ?, sTrackContact_nm = ?, "
        "sTrackPhone = ?, sTrackInternet_url = ?, sTrackDirections_tx = ?, sTrackNotes_tx = ? "
        "WHERE lTrack_id = ?"_s,
        Params(track) + QVariantList{trackId});
    // Saving into nothing must not pass for a save.
    if (changed == 0)
        throw DataError(kErrItemNotFound, kDataSource,
                        u"The track %1 is no longer in the database."_s.arg(trackId));
    work.commit();
}

qint64 TrackCount(Database& db)
{
    return db.scalar(u"SELECT COUNT(lTrack_id) FROM tblTracks"_s).toLongLong();
}

bool TrackDeleteAllowed(Database& db, qint64 trackId)
{
    if (!db.scalar(u"SELECT 1 FROM tblTracks WHERE lTrack_id = ?"_s, {trackId}).isValid())
        return false;
    return TableDelCheck(db, u"tblEvents"_s, u"lTrack_id"_s, trackId) && TrackCount(db) > 1;
}

bool TrackDelete(Database& db, qint64 trackId)
{
    Transaction work(db);
    if (!TrackDeleteAllowed(db, trackId))
        return false;
    db.exec(u"DELETE FROM tblTracks WHERE lTrack_id = ?"_s, {trackId});
    work.commit();
    return true;
}
