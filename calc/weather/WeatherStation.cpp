#include "calc/weather/WeatherStation.h"

#include "calc/NumberText.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Digits with at most one point and an optional leading minus, blanks
// around allowed: what the station writes and what the input boxes take.
bool PlainNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit && NumberStrict(t).has_value();
}

// The line that holds the record: line 2, or line 1 of a one-line file.
std::optional<QStringView> RecordLine(QStringView fileText)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < fileText.size()) {
        qsizetype end = fileText.indexOf(u'\n', start);
        if (end < 0)
            end = fileText.size();
        QStringView line = fileText.sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines << line;
        if (lines.size() == 2)
            break;
        start = end + 1;
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.size() == 1 ? lines[0] : lines[1];
}

} // namespace

QString LiveWeatherFileName()
{
    return u"Skyvane_Weather.txt"_s;
}

QString PagingFileName()
{
    return u"Skyvane_Page.txt"_s;
}

bool LiveWeatherComplete(QStringView fileText)
{
    return fileText.endsWith(u'\n');
}

std::optional<LiveWeather> LiveWeatherParse(QStringView fileText)
{
    const std::optional<QStringView> line = RecordLine(fileText);
    if (!line)
        return std::nullopt;
    // Each field is looked for after the one before it, so a line that runs
    // out of fields gives none, never the last value again.
    qsizetype from = 0;
    QString values[3];
    for (QString& value : values) {
        const qsizetype separator = line->indexOf(u", ", from);
        if (separator < 0)
            return std::nullopt;
        const qsizetype begin = separator + 2;
        qsizetype end = line->indexOf(u',', begin);
        if (end < 0)
            end = line->size();
        const QStringView field = line->sliced(begin, end - begin);
        if (!PlainNumber(field))
            return std::nullopt;
        value = field.trimmed().toString();
        from = end;
    }
    return LiveWeather{values[0], values[1], values[2]};
}

int BrokerNextInterval(int previousInterval, bool live, bool fileRead)
{
    if (!live || fileRead)
        return kBrokerSlowInterval;
    return previousInterval == kBrokerSlowInterval ? kBrokerQuickInterval : kBrokerSlowInterval;
}

QString PagingLine(QStringView pageLeadin)
{
    return u"PREFIX_REGULAR_SKYVANE_PAGING "_s + pageLeadin.toString() + u"\r\n"_s;
}
