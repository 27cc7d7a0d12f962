#include "calc/Currency.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool IsAmountDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits of a magnitude with "," between groups of three.
QString Grouped(quint64 whole)
{
    QString digits = QString::number(whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// The amount rounded half away from zero to a step of `step`
// ten-thousandths (100: cents), grouped, with the step's decimals.
QString Shown(qint64 amount, quint64 step)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? 0 - quint64(amount) : quint64(amount);
    quint64 steps = magnitude / step;
    if (magnitude % step >= step / 2)
        ++steps;
    const quint64 perUnit = quint64(kCurrencyScale) / step;
    QString text = Grouped(steps / perUnit);
    if (perUnit > 1) {
        const QString fraction = QString::number(steps % perUnit);
        const qsizetype places = QString::number(perUnit).size() - 1;
        text += u'.' + QString(places - fraction.size(), u'0') + fraction;
    }
    if (negative && steps != 0)
        text.prepend(u'-');
    return text;
}

} // namespace

namespace {

// The amount of a text in the form CurrencyRead takes; none for another
// form, and none with `beyond` set for the form with a value past 64 bits.
std::optional<qint64> AmountRead(QStringView text, bool& beyond)
{
    beyond = false;
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    // The magnitude in ten-thousandths; the limit allows the most negative value.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 whole = 0;
    bool tooLong = false; // the digits go on past the limit; the form is still read
    int digits = 0;
    int groupDigits = -1; // digits since the last ",", -1 before the first
    int leadDigits = 0;
    while (i < n) {
        if (IsAmountDigit(t[i])) {
            if (!tooLong) {
                whole = whole * 10 + quint64(t[i].unicode() - u'0');
                tooLong = whole > limit / kCurrencyScale;
            }
            ++digits;
            if (groupDigits >= 0)
                ++groupDigits;
            else
                ++leadDigits;
            ++i;
        } else if (t[i] == u',') {
            // A group separator stands after one to three digits, then every three.
            if (groupDigits < 0 ? (leadDigits == 0 || leadDigits > 3) : groupDigits != 3)
                return std::nullopt;
            groupDigits = 0;
            ++i;
        } else {
            break;
        }
    }
    if (groupDigits >= 0 && groupDigits != 3)
        return std::nullopt;
    quint64 fraction = 0;
    int places = 0;
    bool roundUp = false;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && IsAmountDigit(t[i])) {
            const int digit = t[i].unicode() - u'0';
            if (places < 4)
                fraction = fraction * 10 + quint64(digit);
            else if (places == 4)
                roundUp = digit >= 5;
            ++places;
            ++digits;
            ++i;
        }
    }
    if (digits == 0 || i != n)
        return std::nullopt;
    for (int p = places; p < 4; ++p)
        fraction *= 10;
    const quint64 magnitude =
        tooLong ? 0 : whole * quint64(kCurrencyScale) + fraction + (roundUp ? 1 : 0);
    if (tooLong || magnitude > limit) {
        beyond = true;
        return std::nullopt;
    }
    if (!negative)
        return qint64(magnitude);
    return magnitude == quint64(std::numeric_limits<qint64>::max()) + 1
               ? std::numeric_limits<qint64>::min()
               : -qint64(magnitude);
}

} // namespace

std::optional<qint64> CurrencyRead(QStringView text)
{
    bool beyond = false;
    return AmountRead(text, beyond);
}

bool CurrencyTooLarge(QStringView text)
{
    bool beyond = false;
    const std::optional<qint64> amount = AmountRead(text, beyond);
    return beyond || (amount && (*amount > kCurrencyLargest || *amount < -kCurrencyLargest));
}

QString CurrencyText(qint64 amount)
{
    return Shown(amount, 100);
}

QString CurrencyWholeText(qint64 amount)
{
    return Shown(amount, kCurrencyScale);
}

std::optional<qint64> CurrencyAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}
