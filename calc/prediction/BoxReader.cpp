/*
 * Turns box texts into numbers for a calculation, which can read all its boxes first and test for
 * failure once.
 */
#include "calc/prediction/BoxReader.h"

#include "calc/NumberText.h"

#include <cmath>

double BoxReader::operator()(const QString& text, const QString& box)
{
    return (*this)(NumberStrict(text), box);
}

double BoxReader::operator()(const std::optional<double>& number, const QString& column)
{
    // Later reads leave the first failing name in place; ok() rests on that string, so it must
    // start empty.
    if (!ok())
        return 0.0;
    if (!number) {
        m_notANumber = column;
        return 0.0;
    }
    return *number;
}

bool AnyLeadingZero(std::initializer_list<const QString*> texts)
{
    for (const QString* text : texts)
        if (NumberLeading(*text) == 0.0)
            return true;
    return false;
}

std::optional<double> FiniteValue(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
