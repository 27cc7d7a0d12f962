#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The derived weather values, from air temperature (deg F), relative
// humidity (%) and barometer (inHg) typed as texts. The constants, the order
// of every sum and the rounding fix the weather numbers seen everywhere else
// (run records, predictions, tune-ups), so none of them may change.

// Why a calculation gave no values.
enum class WeatherFault {
    None,
    Temperature, // the temperature text is no number
    Humidity,    // the humidity text is no number
    Barometer,   // the barometer text is no number
    Range,       // the numbers leave the formulas' range: no air that can exist
};

// The seven results, in the order in which they are shown.
enum WeatherBox {
    kCorrFactor,
    kDensityAlt,
    kAirDensity,
    kVaporPressure,
    kDryBarometer,
    kDewPoint,
    kWetBulbTemp,
    kWeatherBoxCount
};

struct WeatherValues {
    WeatherFault fault = WeatherFault::None;
    // Each value as its box shows it: "1.0222", "1,072", "96.90", "0.370",
    // "29.55", "51", "58.5". All empty on a fault.
    std::array<QString, kWeatherBoxCount> texts;

    bool ok() const { return fault == WeatherFault::None; }
    const QString& text(WeatherBox box) const { return texts[box]; }
};

// The seven derived values. The texts are read strictly (an empty humidity
// is no number); a fault gives no values at all.
WeatherValues CalcWeatherValues(QStringView temperature, QStringView humidity,
                                QStringView barometer);

// Barometric pressure (inHg, two decimals) at a pressure altitude in feet.
std::optional<double> PressureFromAltitude(QStringView altitude);

// Pressure altitude in whole feet at a barometric pressure in inHg.
std::optional<double> AltitudeFromPressure(QStringView barometer);

// The weather a racer may type: temperature, humidity and barometer.
enum class WeatherInput { Temperature, Humidity, Barometer };

// The message names the range a typed value must keep; 0 stands for a
// value not entered and is never out of range.
struct WeatherInputRange {
    double low;
    double high;
    QString message;

    bool refuses(double value) const { return value != 0 && (value < low || value > high); }
};

const WeatherInputRange& WeatherInputRangeOf(WeatherInput input);
