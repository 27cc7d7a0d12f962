#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The two files exchanged with the weather-station program Skyvane in its
// folder: the live weather file it writes and we read, and the paging file we
// write and it reads. These are the rules on their texts; reading, deleting
// and writing the files is the data layer's.

// The file names inside the weather-station program's folder.
QString LiveWeatherFileName(); // "Skyvane_Weather.txt"
QString PagingFileName();      // "Skyvane_Page.txt"

// One weather record: temperature (deg F), relative humidity (%) and
// barometer (inHg), each a plain decimal number as the file gave it.
struct LiveWeather {
    QString temperature;
    QString humidity;
    QString barometer;
};

// A live weather file is complete once it holds something and its last line
// has its line end: until then the weather-station program is still writing
// it.
bool LiveWeatherComplete(QStringView fileText);

// The record of a live weather file. Lines end with CR LF or LF; line 1 is
// not used and line 2 holds the record, unless the file has one line only,
// which then is the record. Fields are separated by ", ": the first is not
// used, the second is the temperature, the third the humidity, the fourth the
// barometer, any further one is not used; a field ends at the next comma or
// at the line's end. The record is taken whole or not at all: it is none when
// the file is empty, when a field is missing or empty, or when one is not
// wholly a plain decimal number ("29.92 inHg").
std::optional<LiveWeather> LiveWeatherParse(QStringView fileText);

// The timer's intervals: the first look one second after the window opens,
// then every 15 seconds; while the file is missing the window looks again
// after 15 seconds and after 1 second by turns.
constexpr int kBrokerFirstInterval = 1000;
constexpr int kBrokerSlowInterval = 15000;
constexpr int kBrokerQuickInterval = 1000;

// The interval after a tick, from the interval that led to it, whether the
// window is live, and whether the tick read a file (usable or not).
int BrokerNextInterval(int previousInterval, bool live, bool fileRead);

// The paging file's one line: "PREFIX_REGULAR_SKYVANE_PAGING", a blank, the
// page lead-in (its entries one line feed apart) and CR LF.
QString PagingLine(QStringView pageLeadin);
