#pragma once

#include <QString>
#include <QStringView>

// Numeric display patterns such as "###,##0.000", "##0.0" and "#0.00":
//   0  a digit that is always shown,
//   #  a digit shown only when there is one,
//   ,  between digit places: group the whole part by thousands,
//   .  the decimal point; the places after it fix the decimals.
// Other characters before the first or after the last place are copied as
// they stand, and so is a "." after the decimal point and the last place. The value is first taken
// to 15 significant digits and then rounded half away from zero, so 0.125 shows as "0.13" with
// "0.00" although the binary value lies a little below the half. A negative value gets a leading
// "-"; one that rounds to zero shows without a sign. A value that is not finite has no text: the
// empty text.
QString FormatNumber(double value, QStringView pattern);

// True when the pattern holds at least one digit place: a numeric pattern.
bool IsNumberPattern(QStringView pattern);
