#pragma once

#include "calc/weather/Weather.h"

#include <QString>
#include <QStringView>

#include <array>

class QWidget;

// The seven derived weather values shown in any window that has boxes named
// txtCorrFactor, txtDensityAlt, txtAirDensity, txtVaporPressure,
// txtDryBarometer, txtDewPoint and txtWetBulbTemp (line edits or labels).

// The names of those boxes, in the order of WeatherBox.
const std::array<QString, kWeatherBoxCount>& WeatherBoxNames();

// Writes the values into the target's boxes, one after another in that
// order. On a fault, or when the target lacks one of the boxes, nothing is
// written and the result is false.
bool WeatherBoxesWrite(QWidget* target, const WeatherValues& values);

// What a recalculation into a window's boxes gave.
struct WeatherBoxesResult {
    // The values; their fault says why the arithmetic gave none.
    WeatherValues values;
    // The window lacks one of the boxes, so nothing was written.
    bool missingBox = false;
    bool ok() const { return values.ok() && !missingBox; }
};

// Computes the values from the three texts and writes them into the target's
// boxes; the result tells the caller what failed, if anything. A target that
// lacks a box gets nothing.
WeatherBoxesResult CalcWeatherValues(QStringView temperature, QStringView humidity,
                                     QStringView barometer, QWidget* target);

// What the run and weather windows do on every recalculation: compute when
// the temperature and the barometer both read as more than 0 by their
// leading number, otherwise put "0" into all seven boxes. A target that
// lacks a box gets nothing.
WeatherBoxesResult WeatherBoxesUpdate(QWidget* target, QStringView temperature,
                                      QStringView humidity, QStringView barometer);
