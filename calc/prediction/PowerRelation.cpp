#include "calc/prediction/PowerRelation.h"

#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"

#include <cmath>

using namespace PowerRelation;

namespace {

// The power index of an elapsed time: 1 / (ET / 5.825)^3.
double PowerIndex(double et)
{
    return 1.0 / std::pow(et / kEtToPower, kPowerExponent);
}

// The elapsed time of a power index. A power that is not positive has none
// (a fractional power of a negative number), nor one beyond doubles.
std::optional<double> EtOfPower(double power)
{
    if (!(power > 0.0) || !std::isfinite(power))
        return std::nullopt;
    const double et = std::pow(1.0 / power, kRootExponent) * kEtToPower;
    if (!(et > 0.0) || !std::isfinite(et))
        return std::nullopt;
    return et;
}

} // namespace

std::optional<double> WeatherCorrectedET(double et, double oldCorr, double newCorr,
                                         double fuelFactor)
{
    if (!std::isfinite(fuelFactor))
        return std::nullopt;
    const double hOld = PowerIndex(et);
    // The quotient of the reciprocals, as the digits of the dial-ins expect.
    const double ratio = (1.0 / newCorr) / (1.0 / oldCorr);
    const double hFull = hOld * ratio;
    const double hNew = (hFull - hOld) * fuelFactor + hOld;
    return EtOfPower(hNew);
}

std::optional<double> StandardDayET(double cf, double et, double k)
{
    if (!(et > 0.0) || !std::isfinite(k))
        return std::nullopt;
    const double p = PowerIndex(et);
    const double p2 = (cf * p - p) * k + p;
    return EtOfPower(p2);
}

std::optional<double> CorrectET(double cf, double et, double k)
{
    const auto e = StandardDayET(cf, et, k);
    return e ? FiniteValue(RoundDecimals(*e, 3)) : std::nullopt;
}
