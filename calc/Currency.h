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

// The largest amount either side of zero that the expense ledger takes,
// 999,999,999.99: the nine places of "###,###,##0.00". Close to a million
// such amounts still add up within 64 bits, so the ledger's totals are exact.
constexpr qint64 kCurrencyLargest = 9'999'999'999'900;

// True when the text has the form CurrencyRead takes but its amount lies
// beyond kCurrencyLargest either side of zero, within 64 bits or past them
// ("1,000,000,000", "-99999999999999999999").
bool CurrencyTooLarge(QStringView text);

// An amount as "###,###,##0.00": cents rounded half away from zero, a
// leading "-" unless it rounds to zero ("-1,234.50", "0.00").
QString CurrencyText(qint64 amount);

// An amount in whole units as "###,###,##0": rounded half away from zero, a
// leading "-" unless it rounds to zero ("-1,235", "0").
QString CurrencyWholeText(qint64 amount);

// a + b, or none when the sum leaves 64 bits.
std::optional<qint64> CurrencyAdd(qint64 a, qint64 b);
