/*
 * Turns typed or stored text into a checked date or time of day. Each reader trims the text,
 * splits it at its separators and reads the parts as plain digits within a length range, then
 * leaves the calendar or clock check to Qt. A failure at any stage gives an empty result.
 */
#include "calc/DateText.h"

namespace {

// Digits only, at least minDigits, at most maxDigits.
std::optional<int> ReadDigits(QStringView text, qsizetype minDigits, qsizetype maxDigits)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<QDate> DateRead(QStringView text)
{
    const QStringView t = text.trimmed();
    std::optional<int> year, month, day;
    if (const auto parts = t.split(u'/'); parts.size() == 3) {
        month = ReadDigits(parts[0], 1, 2);
        day = ReadDigits(parts[1], 1, 2);
        year = ReadDigits(parts[2], 1, 4);
        // The window goes by the digits typed, not the value: "1/2/03" gives 2003, but "1/2/0003"
        // stays year 3 and fails the range check below.
        if (year && parts[2].size() <= 2)
            *year += *year < 30 ? 2000 : 1900;
    } else if (const auto iso = t.split(u'-'); iso.size() == 3) {
        year = ReadDigits(iso[0], 4, 4);
        month = ReadDigits(iso[1], 1, 2);
        day = ReadDigits(iso[2], 1, 2);
    }
    // The years a date column can hold.
    if (!year || !month || !day || *year < 100 || *year > 9999)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> TimeRead(QStringView text)
{
    QStringView t = text.trimmed();
    int half = -1; // -1: the 24-hour clock, 0: AM, 1: PM
    // An "M" counts only after an A or P: "1:30 M" leaves t whole, so its minute part fails.
    QStringView marker = t;
    if (marker.endsWith(u'M', Qt::CaseInsensitive))
        marker.chop(1);
    if (marker.endsWith(u'A', Qt::CaseInsensitive) || marker.endsWith(u'P', Qt::CaseInsensitive)) {
        half = marker.endsWith(u'P', Qt::CaseInsensitive) ? 1 : 0;
        t = marker.chopped(1).trimmed();
    }
    const auto f = t.split(u':');
    if (f.size() < 2 || f.size() > 3)
        return std::nullopt;
    auto hour = ReadDigits(f[0], 1, 2);
    const auto minute = ReadDigits(f[1], 2, 2);
    const auto second = f.size() == 3 ? ReadDigits(f[2], 2, 2) : std::optional(0);
    if (!hour || !minute || !second)
        return std::nullopt;
    // 12 wraps to 0 before the half day is added: 12:05 AM becomes 0:05, 12:05 PM stays 12:05.
    if (half >= 0) {
        if (*hour > 12)
            return std::nullopt;
        *hour = *hour % 12 + (half ? 12 : 0);
    }
    const QTime time(*hour, *minute, *second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
