/*
 * Picks one line out of the answer text, judges by its line end or the settled flag whether it is
 * finished, and lets LiveWeatherParse read its values.
 */
#include "calc/weather/WeatherAnswer.h"

using namespace Qt::StringLiterals;

QString WeatherAnswerFileName()
{
    return u"Skyvane_GetWeather.txt"_s;
}

WeatherAnswer WeatherAnswerRead(QStringView fileText, bool settled)
{
    const qsizetype firstEnd = fileText.indexOf(u'\n');
    QStringView line;
    bool finished = settled;
    if (firstEnd < 0 || firstEnd + 1 == fileText.size()) {
        // One line: a second one may still come.
        line = firstEnd < 0 ? fileText : fileText.first(firstEnd);
    } else {
        const QStringView rest = fileText.sliced(firstEnd + 1);
        const qsizetype secondEnd = rest.indexOf(u'\n');
        line = secondEnd < 0 ? rest : rest.first(secondEnd);
        finished = finished || secondEnd >= 0;
    }
    // Chopped before the emptiness test, so a second line of only CR LF keeps the status Waiting,
    // even when settled.
    if (line.endsWith(u'\r'))
        line.chop(1);
    if (line.isEmpty() || !finished)
        return {};
    WeatherAnswer answer;
    answer.line = line.toString();
    // The line holds no line feed, so LiveWeatherParse takes it as a one-line file's record.
    if (const std::optional<LiveWeather> weather = LiveWeatherParse(line)) {
        answer.status = WeatherAnswerStatus::Weather;
        answer.weather = *weather;
    } else {
        answer.status = WeatherAnswerStatus::NoWeather;
    }
    return answer;
}
