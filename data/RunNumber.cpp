#include "data/RunNumber.h"

using namespace Qt::StringLiterals;

qint64 RunNumberNext(Database& db, qint64 eventId, qint64 carId)
{
    // MAX skips a run without a number; every save writes one.
    const QVariant highest =
        db.scalar(u"SELECT MAX(lRun_num) FROM tblRuns WHERE lEvent_id = ? AND lCar_id = ?"_s,
                  {eventId, carId});
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}
