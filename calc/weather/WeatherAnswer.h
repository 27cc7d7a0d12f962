#pragma once

#include "calc/weather/WeatherStation.h"

#include <QString>
#include <QStringView>

// The answer file with which the weather-station program Skyvane answers the
// run window's request for weather: its name in the program's folder and the
// rule that takes the weather from its text.

QString WeatherAnswerFileName(); // "Skyvane_GetWeather.txt"

enum class WeatherAnswerStatus {
    Waiting,   // no line to take yet: look again at the next tick
    NoWeather, // a finished line without the three values: the wait ends, nothing is filled
    Weather,   // the three values
};

struct WeatherAnswer {
    WeatherAnswerStatus status = WeatherAnswerStatus::Waiting;
    QString line;        // the line taken; empty while waiting
    LiveWeather weather; // the values, for Weather only
};

// What one look at the answer file gives. The line taken is the second, or
// the first when the file holds one line only; its fields are read as in the
// live weather file (LiveWeatherParse): a first field that is not used, then
// temperature, humidity and barometer after ", " each, further ones ignored.
//
// Linux has no share locks, so the program may still be writing the file. A
// second line counts once its line end is there; a first line alone, or a
// second line without its end, only once the file is settled (the same text
// as at the last look), since more may follow. An empty line is no answer.
WeatherAnswer WeatherAnswerRead(QStringView fileText, bool settled);
