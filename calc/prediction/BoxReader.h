#pragma once

#include <QString>

#include <optional>

// Reads box texts in full for a calculation, remembering the first box whose
// text is not wholly a number:
//   BoxReader read(result.notANumber);
//   const double et = read(panel.oldET, u"txtOldET"_s);
//   if (!read.ok()) return result;
class BoxReader {
public:
    explicit BoxReader(QString& notANumber)
        : m_notANumber(notANumber)
    {}

    // The number of the text, or 0 once a text has failed.
    double operator()(const QString& text, const QString& box);
    // A stored value's number; `column` is named when it has none.
    double operator()(const std::optional<double>& number, const QString& column);

    bool ok() const { return m_notANumber.isEmpty(); }

private:
    QString& m_notANumber;
};

// True when the leading number of any text is exactly 0: the calculators'
// "Enter all values" test, which negative values pass.
bool AnyLeadingZero(std::initializer_list<const QString*> texts);

// The value when it is finite.
std::optional<double> FiniteValue(double value);
