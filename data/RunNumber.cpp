#include "data/RunNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kLongMin = std::numeric_limits<qint32>::min();
constexpr double kLongMax = std::numeric_limits<qint32>::max();

} // namespace

qint64 RunNumberNext(Database& db, qint64 eventId, qint64 carId)
{
    // MAX skips a run without a number; every save writes one.
    const QVariant highest =
        db.scalar(u"SELECT MAX(lRun_num) FROM tblRuns WHERE lEvent_id = ? AND lCar_id = ?"_s,
                  {eventId, carId});
    const double number = highest.isNull() ? 0 : highest.toDouble();
    if (!std::isfinite(number))
        return 1;
    // An older build stored fractions such as 6.5: the whole part counts,
    // never rounded up.
    return static_cast<qint64>(std::floor(std::clamp(number, 0.0, kLongMax - 1))) + 1;
}

bool RunNumberWhole(double number)
{
    return std::isfinite(number) && number == std::floor(number) && number >= kLongMin &&
           number <= kLongMax;
}
