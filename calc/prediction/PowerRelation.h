#pragma once

#include <optional>

// The power relation of the elapsed-time calculators, shared by the ET
// prediction and the test-and-tune arithmetic. A 1/4-mile elapsed time ET
// (seconds) and a weight W (pounds) give the power index 1 / (ET / 5.825)^3
// and horsepower W / (ET / 5.825)^3; a trap speed gives W * (MPH / 234)^3. A
// correction factor (CF) scales power; a methanol engine takes only part of
// a weather-driven change of power.
//
// Every constant and the order of every step fix the digits of results that
// racers compare with their own notes: none may change.
namespace PowerRelation {

inline constexpr double kEtToPower = 5.825;  // seconds
inline constexpr double kMphToPower = 234.0; // miles per hour
inline constexpr double kPowerExponent = 3.0;
// The cube root is taken as this power, a little above one third.
inline constexpr double kRootExponent = 0.33333333334;
// 1/8 mile against 1/4 mile: elapsed time and trap speed.
inline constexpr double kEighthMileEt = 0.635;
inline constexpr double kEighthMileMph = 0.82;

} // namespace PowerRelation

// The share of a weather-driven change of power that the fuel takes.
inline constexpr double kGasWeatherFactor = 1.0;
inline constexpr double kMethanolWeatherFactor = 0.58;

// The fuel factor of a panel whose fuel choice is methanol or not.
inline constexpr double FuelFactor(bool methanol)
{
    return methanol ? kMethanolWeatherFactor : kGasWeatherFactor;
}

// The elapsed time a run that took `et` at the correction factor `oldCorr`
// is predicted to take at `newCorr`, unrounded, for a fuel factor (1.0 gas,
// 0.58 methanol, 0 for no weather effect at all). Used by the standard
// dial-in and the throttle-stop timer.
//
// Any numbers are taken as they come, a correction factor of 0 or below
// too; there is no value only where the arithmetic has none: a division by
// zero, a power that is not positive under the cube root, a result beyond
// doubles.
std::optional<double> WeatherCorrectedET(double et, double oldCorr, double newCorr,
                                         double fuelFactor);

// The standard-day elapsed time of a run that took `et` at the correction
// factor `cf`, for a fuel factor `k`, unrounded. Used by the test-and-tune
// calculators. Any correction factor is taken, 0 too; a non-positive ET, or
// a power that is not positive before its cube root is taken, gives no
// value.
std::optional<double> StandardDayET(double cf, double et, double k);

// StandardDayET rounded to thousandths with halves going up.
std::optional<double> CorrectET(double cf, double et, double k);
