#pragma once

#include <QString>
#include <QStringView>

// The time between two marks of a time slip as its box shows it: the later
// elapsed time minus the earlier one, followed by one blank ("2.222 "), or
// the blank alone when either text is no number or the difference is
// negative. The difference is taken to the decimals of the more precise mark
// and written in its shortest plain form, so 7.000 and 6.991 give "0.009 "
// and 1.200 and 3.400 give "2.2 ", never the binary remainder of the
// subtraction.
QString IntervalText(QStringView earlier, QStringView later);
