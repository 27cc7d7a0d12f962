/*
 * Formats a number by a pattern of "0" and "#" places, with literal text around them. The pattern
 * is first parsed into counts and flags; the value's decimal digits are then rounded as text to
 * the pattern's places, split at the point, padded or trimmed, and joined with sign, grouping and
 * literals. Rounding works on decimal digits rather than on the binary value.
 */
#include "calc/DisplayFormat.h"

#include "calc/SignificantDigits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Pattern {
    QString prefix, suffix;
    int intRequired = 0; // '0' places before the point
    bool grouping = false;
    bool point = false;
    int fracRequired = 0; // '0' places after the point
    int fracTotal = 0;    // all places after the point
};

bool IsPlace(QChar c)
{
    return c == u'0' || c == u'#';
}

Pattern Parse(QStringView text)
{
    Pattern p;
    // A point after the decimal point and the last place is the suffix's:
    // "0.0 in." ends in " in.".
    qsizetype first = -1, lastPlace = -1, point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsPlace(text[i]) || text[i] == u'.') {
            if (first < 0)
                first = i;
            // The last place and the first point are kept apart so that a later point can't
            // stretch the numeric part.
            if (text[i] != u'.')
                lastPlace = i;
            else if (point < 0)
                point = i;
        }
    }
    const qsizetype last = std::max(lastPlace, point);
    if (first < 0) {
        p.prefix = text.toString();
        return p;
    }
    p.prefix = text.first(first).toString();
    p.suffix = text.sliced(last + 1).toString();
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !p.point) {
            p.point = true;
        } else if (IsPlace(c)) {
            if (p.point) {
                ++p.fracTotal;
                // A "0" also makes the "#" places before it required: ".#0" needs two decimals.
                if (c == u'0')
                    p.fracRequired = p.fracTotal;
            } else if (c == u'0') {
                ++p.intRequired;
            }
        } else if (c == u',' && !p.point) {
            p.grouping = true;
        }
    }
    return p;
}

} // namespace

bool IsNumberPattern(QStringView pattern)
{
    for (QChar c : pattern)
        if (IsPlace(c))
            return true;
    return false;
}

QString FormatNumber(double value, QStringView pattern)
{
    // Infinity and NaN have no digits to place, so they give an empty string.
    if (!std::isfinite(value))
        return {};
    const Pattern p = Parse(pattern);

    // Whole and fraction digits of the value rounded to fracTotal decimals.
    std::string whole, frac(static_cast<size_t>(p.fracTotal), '0');
    // Zero skips the rounding and leaves whole empty; only the pattern's "0" places then show
    // digits before the point.
    if (value != 0) {
        std::string digits;
        int exp10 = 0;
        SignificantDigits15(value, digits, exp10);
        // Place the digits on a fixed grid: index 0 is 10^exp10.
        const int keep = exp10 + 1 + p.fracTotal; // digits kept after rounding
        std::string fixed;
        // A negative keep means the value is under a tenth of the last place, so it rounds to
        // zero. At keep 0 the first digit still decides: 0.006 with two decimals becomes 0.01.
        if (keep < 0) {
            fixed.clear();
        } else {
            bool up = false;
            if (keep < static_cast<int>(digits.size())) {
                up = digits[static_cast<size_t>(keep)] >= '5';
                digits.resize(static_cast<size_t>(keep));
            }
            digits.resize(static_cast<size_t>(keep), '0');
            fixed = digits;
            if (up) {
                // The carry runs left through the nines; past the first digit it adds one: 9.99 to
                // one decimal goes from 99 to 100, shown as 10.0.
                int i = static_cast<int>(fixed.size()) - 1;
                while (i >= 0 && fixed[static_cast<size_t>(i)] == '9')
                    fixed[static_cast<size_t>(i--)] = '0';
                if (i >= 0)
                    ++fixed[static_cast<size_t>(i)];
                else
                    fixed.insert(fixed.begin(), '1');
            }
        }
        // fixed now holds the value * 10^fracTotal as an integer.
        if (static_cast<int>(fixed.size()) < p.fracTotal)
            fixed.insert(0, static_cast<size_t>(p.fracTotal) - fixed.size(), '0');
        whole = fixed.substr(0, fixed.size() - static_cast<size_t>(p.fracTotal));
        frac = fixed.substr(fixed.size() - static_cast<size_t>(p.fracTotal));
    }
    const auto firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);
    // Tested before the zero padding below, which would make whole non-empty. It keeps the sign
    // off a value that rounds away: -0.001 in "0.00" gives "0.00".
    const bool zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;

    if (static_cast<int>(whole.size()) < p.intRequired)
        whole.insert(0, static_cast<size_t>(p.intRequired) - whole.size(), '0');
    // Optional places after the point drop their trailing zeros.
    while (static_cast<int>(frac.size()) > p.fracRequired && !frac.empty() && frac.back() == '0')
        frac.pop_back();

    QString out;
    // The sign goes before the prefix: -5 in "$0.00" gives "-$5.00".
    if (value < 0 && !zero)
        out += u'-';
    out += p.prefix;
    for (size_t i = 0; i < whole.size(); ++i) {
        // Padding zeros are grouped too: 5 in "0,000" gives "0,005".
        if (p.grouping && i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += QLatin1Char(whole[i]);
    }
    if (p.point) {
        out += u'.';
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    out += p.suffix;
    return out;
}
