/*
 * Checks the printing of doubles through patterns such as "###,##0.000", where 0 is a digit that
 * is always written, # one written only when needed, and a comma asks for grouping. Rows give a
 * value, a pattern and the expected text. They pin rounding half away from zero after a cut to 15
 * significant digits, carries, signs and literal suffixes. Values that are not finite give an
 * empty text.
 */
#include "calc/DisplayFormat.h"

#include <QTest>

#include <limits>

class TestDisplayFormat : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void notFinite();
};

void TestDisplayFormat::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    QTest::newRow("grouping") << 1234.5678 << "###,##0.000"
                              << "1,234.568";
    QTest::newRow("below one") << 0.5 << "###,##0.000"
                               << "0.500";
    QTest::newRow("whole padded") << 12.0 << "###,##0.000"
                                  << "12.000";
    QTest::newRow("mask on 10.1") << 10.1 << "###,##0.000"
                                  << "10.100";
    QTest::newRow("round up") << 0.126 << "###,##0.00"
                              << "0.13";
    QTest::newRow("millions") << 1234567.0 << "###,###,##0"
                              << "1,234,567";
    // Binary 0.125 and 2.675 lie just off the half; 15 digits first, then away from zero.
    QTest::newRow("half 0.125") << 0.125 << "0.00"
                                << "0.13";
    QTest::newRow("half 2.675") << 2.675 << "0.00"
                                << "2.68";
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value directly
    // would give 1.00; at 15 digits it is 1.005 again and goes to 1.01.
    QTest::newRow("half 1.005") << 1.005 << "#0.00"
                                << "1.01";
    // 53.25 is exact in binary, so this is a true tie; rounding half to even would give 53.2.
    QTest::newRow("half 53.25") << 53.25 << "##0.0"
                                << "53.3";
    QTest::newRow("negative half") << -0.125 << "0.00"
                                   << "-0.13";
    QTest::newRow("negative grouped") << -1234.5 << "###,##0.0"
                                      << "-1,234.5";
    // The sign goes once the rounded digits are all zero.
    QTest::newRow("negative to zero") << -0.001 << "0.00"
                                      << "0.00";
    QTest::newRow("zero") << 0.0 << "###,##0.000"
                          << "0.000";
    // With no 0 in the pattern no digit is written, but the point stays.
    QTest::newRow("zero optional") << 0.0 << "#.##"
                                   << ".";
    // Rounding comes before grouping: the carry to 1000.000 adds the digit that calls for a comma.
    QTest::newRow("carry") << 999.9996 << "###,##0.000"
                           << "1,000.000";
    QTest::newRow("carry to new digit") << 9.96 << "0.0"
                                        << "10.0";
    QTest::newRow("small to zero") << 0.0004 << "0.000"
                                   << "0.000";
    QTest::newRow("small rounds up") << 0.0005 << "0.000"
                                     << "0.001";
    // The second # has no digit to show and leaves no trailing zero.
    QTest::newRow("optional decimals") << 1.5 << "0.##"
                                       << "1.5";
    QTest::newRow("four places") << 1.03125 << "0.0000"
                                 << "1.0313";
    QTest::newRow("no point") << 1234.5 << "###,##0"
                              << "1,235";
    // 1e20 is beyond the 64-bit integers, so the digits can't be had through a qint64.
    QTest::newRow("large") << 1e20 << "###,##0"
                           << "100,000,000,000,000,000,000";
    // Nine digits before the point leave six after it within the 15, which ends the fraction in
    // 457.
    QTest::newRow("15 digits") << 123456789.123456789 << "0.000000"
                               << "123456789.123457";
    QTest::newRow("literals") << 5.0 << "0.0 in"
                              << "5.0 in";
    // Only the first point is the decimal point; a later one is the suffix's.
    QTest::newRow("point in the suffix") << 5.0 << "0.0 in."
                                         << "5.0 in.";
    QTest::newRow("point after the last place") << 5.0 << "0."
                                                << "5.";
}

void TestDisplayFormat::format()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(value, pattern), text);
}

void TestDisplayFormat::notFinite()
{
    QVERIFY(FormatNumber(std::numeric_limits<double>::quiet_NaN(), u"0.00").isEmpty());
    QVERIFY(FormatNumber(std::numeric_limits<double>::infinity(), u"0.00").isEmpty());
    QVERIFY(IsNumberPattern(u"###,##0.000"));
    // A pattern without digit places is not a number pattern.
    QVERIFY(!IsNumberPattern(u"Yes/No"));
}

QTEST_APPLESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
