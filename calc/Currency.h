#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Money as the database keeps it: a whole number of ten-thousandths of a
// unit in 64 bits, so amounts add up exactly.

constexpr qint64 kCurrencyScale = 10000;

// The amount a text holds, in ten-thousandths, when the whole text (blanks
// around it aside) is one: an optional sign, digits grouped by "," in
// threes or not at all, an optional "." and decimals ("1,250.00", "-12",
// ".5"). Decimals past the fourth round half away from zero. Empty text,
// junk ("1-2"), other grouping ("0,50") or an amount beyond 64 bits fails.
std::optional<qint64> CurrencyRead(QStringView text);

// An amount as "###,###,##0.00": cents rounded half away from zero, a
// leading "-" unless it rounds to zero ("-1,234.50", "0.00").
QString CurrencyText(qint64 amount);

// An amount in whole units as "###,###,##0": rounded half away from zero, a
// leading "-" unless it rounds to zero ("-1,235", "0").
QString CurrencyWholeText(qint64 amount);

// a + b, or none when the sum leaves 64 bits.
std::optional<qint64> CurrencyAdd(qint64 a, qint64 b);
