#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The two readings of a text as a number, and the plain text of a number.
// The program uses one number locale whatever the system's: "." is the
// decimal point and "," groups thousands.

// Strict reading: the whole text, blanks around it aside, must be a number
// ("1,234.5", "-.5", "2e3"). Empty text, junk or an out-of-range value fails.
std::optional<double> NumberStrict(QStringView text);

// True for a text that names no finite number: "NaN", "inf", "-Infinity"
// (any case, blanks around). Such texts are never shown as numbers.
bool NonFiniteText(QStringView text);

// Leading-number reading: the number at the start of the text, blanks
// skipped, up to the first character that cannot continue it ("12abc" is 12).
// Empty text or junk gives 0.
double NumberLeading(QStringView text);

// The plain decimal text of a number: at most 15 significant digits, no
// grouping, no exponent, no trailing zeros ("1.377", "0.25", "-3", "1").
// A value that is not finite has no text: the empty text.
QString NumberPlain(double value);

// A value rounded to a number of decimals with halves going up:
// floor(value * 10^decimals + 0.5) / 10^decimals, in doubles: the rounding
// the calculators have always used, so a racer's saved results and a new
// calculation agree to the last digit.
double RoundDecimals(double value, int decimals);
