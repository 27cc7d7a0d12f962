/*
 * Reads numbers from text and writes them back as text, whatever the system locale. Both readers
 * copy the characters they accept into an ASCII string, which ParseAscii converts in one go. They
 * differ in what they do with the rest: the strict one refuses the whole text, the lenient one
 * stops there or falls back to 0. NumberPlain goes the other way and places the decimal point
 * among the digits from SignificantDigits15.
 */
#include "calc/NumberText.h"

#include "calc/SignificantDigits.h"

#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, which the casts to char
// in the readers could not carry.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// from_chars and to_chars ignore the C locale, which Qt sets from the
// system's at start.
double ParseAscii(const std::string& text)
{
    double value = 0.0;
    // The HUGE_VAL returned on failure is infinite, so the isfinite test in each reader turns it
    // into no number or into 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range either way (1e999, 1e-999) is no number the program keeps.
    if (result.ec != std::errc())
        return HUGE_VAL;
    return value;
}

} // namespace

std::optional<double> NumberStrict(QStringView text)
{
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    std::string ascii;
    // from_chars takes a minus sign but no plus sign.
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        if (t[i++] == QLatin1Char('-'))
            ascii += '-';
    int digits = 0;
    // Whole part; a group separator must stand between digits.
    while (i < n) {
        // "1,234" becomes 1234. The length of a group is not checked, so "1,23" reads as 123; a
        // comma at the end stops the loop and fails the test for leftover characters.
        if (IsDigit(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++digits;
        } else if (t[i] == QLatin1Char(',') && digits > 0 && i + 1 < n && IsDigit(t[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ascii += '.';
        ++i;
        while (i < n && IsDigit(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ascii += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        while (i < n && IsDigit(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        // "2e" and "2e+" fail here, whereas NumberLeading reads both as 2.
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    const double value = ParseAscii(ascii);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool NonFiniteText(QStringView text)
{
    QStringView t = text.trimmed();
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-'))
        t = t.sliced(1);
    return t.compare(u"nan", Qt::CaseInsensitive) == 0 ||
           t.compare(u"inf", Qt::CaseInsensitive) == 0 ||
           t.compare(u"infinity", Qt::CaseInsensitive) == 0;
}

// Blanks are skipped between digits too, so "1 2.5" is 12.5, but a comma ends the number: "1,234"
// is 1.
double NumberLeading(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    std::string ascii;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i++] == QLatin1Char('-'))
            ascii += '-';
        skipBlanks();
    }
    int digits = 0;
    bool point = false;
    while (i < n) {
        if (IsDigit(text[i])) {
            ascii += static_cast<char>(text[i].unicode());
            ++digits;
        } else if (text[i] == QLatin1Char('.') && !point) {
            ascii += '.';
            point = true;
        } else if (!IsBlank(text[i])) {
            break;
        }
        ++i;
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // Collected apart from the number, so that an "e" without digits after it is dropped and
        // the digits before it still count.
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            exponent += static_cast<char>(text[j++].unicode());
        int expDigits = 0;
        while (j < n && IsDigit(text[j])) {
            exponent += static_cast<char>(text[j++].unicode());
            ++expDigits;
        }
        if (expDigits > 0)
            ascii += exponent;
    }
    const double value = ParseAscii(ascii);
    return std::isfinite(value) ? value : 0.0;
}

QString NumberPlain(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Catches -0.0 as well, which shows without a sign; SignificantDigits15 must not be given 0.
    if (value == 0.0)
        return u"0"_s;
    // 15 significant digits, then written out plainly.
    std::string digits;
    int exponent = 0;
    SignificantDigits15(value, digits, exponent);
    const bool negative = value < 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    // 0.009 has the digits "9" and exponent -3, so pointAt is -2 and two zeros go in front:
    // "0.009". 1200 has "12" and pointAt 4, so the two zeros stripped above come back: "1200".
    // 1.377 has pointAt 1 and is split after the first digit.
    const int pointAt = exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAt)) + "." +
              digits.substr(static_cast<size_t>(pointAt));
    }
    if (negative)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

// Halves go up for negative values too: -1.5 at 0 decimals gives floor(-1.0) = -1, not -2.
double RoundDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}
