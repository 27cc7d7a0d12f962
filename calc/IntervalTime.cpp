#include "calc/IntervalTime.h"

#include "calc/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The digits after the point of a number's text: "1.25 " has 2.
int DecimalsOf(QStringView text)
{
    const QStringView t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    if (point < 0)
        return 0;
    int decimals = 0;
    for (qsizetype i = point + 1; i < t.size() && t[i].isDigit(); ++i)
        ++decimals;
    return decimals;
}

} // namespace

QString IntervalText(QStringView earlier, QStringView later)
{
    const std::optional<double> from = NumberStrict(earlier);
    const std::optional<double> to = NumberStrict(later);
    if (!from || !to)
        return u" "_s;
    double difference = *to - *from;
    if (!std::isfinite(difference))
        return u" "_s;
    // Both marks are exact at this many decimals, so their difference is too:
    // rounding there drops only the remainder of the binary subtraction.
    const int decimals = std::min(std::max(DecimalsOf(earlier), DecimalsOf(later)), 15);
    const double scale = std::pow(10.0, decimals);
    if (std::isfinite(difference * scale))
        difference = std::round(difference * scale) / scale;
    if (difference < 0)
        return u" "_s;
    return NumberPlain(difference + 0.0) + u" "_s;
}
