/*
 * Checks the reading, adding and printing of money amounts held as 64-bit integers in
 * ten-thousandths, so 1,250.00 is 12500000. Table rows pair a text with its amount for reading,
 * and an amount with its text for printing to cents or to whole units. Rounding goes half away
 * from zero throughout. The rows at both ends of the 64-bit range pin where reading and adding
 * give no value, and a separate check tells amounts that are too large from texts that are no
 * amount.
 */
#include "calc/Currency.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void text_data();
    void text();
    void wholeText_data();
    void wholeText();
    void addStopsAtSixtyFourBits();
    void tooLarge_data();
    void tooLarge();
};

void TestCurrency::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("grouped") << u" 1,250.00 "_s << true << qint64(12500000);
    QTest::newRow("negative") << u"-12"_s << true << qint64(-120000);
    QTest::newRow("point first") << u".5"_s << true << qint64(5000);
    QTest::newRow("fifth decimal rounds up") << u"0.00005"_s << true << qint64(1);
    // The fifth decimal, 4, is dropped and leaves 1.2344, which is 12344.
    QTest::newRow("fifth decimal rounds down") << u"1.23444"_s << true << qint64(12344);
    QTest::newRow("negative rounds away") << u"-0.00005"_s << true << qint64(-1);
    QTest::newRow("largest") << u"922,337,203,685,477.5807"_s << true
                             << std::numeric_limits<qint64>::max();
    // The negative end reaches one ten-thousandth further than the positive one, so this magnitude
    // does not fit a positive qint64; the next row refuses the same digits without the sign.
    QTest::newRow("smallest") << u"-922337203685477.5808"_s << true
                              << std::numeric_limits<qint64>::min();
    QTest::newRow("past the largest") << u"922337203685477.5808"_s << false << qint64(0);
    QTest::newRow("far past") << u"99999999999999999999"_s << false << qint64(0);
    QTest::newRow("empty") << u""_s << false << qint64(0);
    QTest::newRow("sign alone") << u"-"_s << false << qint64(0);
    QTest::newRow("junk after") << u"1-2"_s << false << qint64(0);
    QTest::newRow("comma as point") << u"0,50"_s << false << qint64(0);
    // A comma must be followed by full groups of three digits, so neither 1,2500 nor a decimal
    // comma as in 0,50 is taken.
    QTest::newRow("group of four") << u"1,2500"_s << false << qint64(0);
    QTest::newRow("leading comma") << u",250"_s << false << qint64(0);
    QTest::newRow("exponent") << u"1e3"_s << false << qint64(0);
    QTest::newRow("two points") << u"1.2.3"_s << false << qint64(0);
}

void TestCurrency::read()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, amount);
    const std::optional<qint64> read = CurrencyRead(text);
    // QCOMPARE leaves the function on a mismatch, so the optional holds a value by the time it is
    // dereferenced. The amount in rows that expect no value is only a filler.
    QCOMPARE(read.has_value(), ok);
    if (ok)
        QCOMPARE(*read, amount);
}

void TestCurrency::text_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"0.00"_s;
    QTest::newRow("grouped") << qint64(12345678900) << u"1,234,567.89"_s;
    // 150 is 0.0150, exactly half a cent over 0.01, and goes up to 0.02; 149 stays at 0.01.
    QTest::newRow("half cent rounds up") << qint64(150) << u"0.02"_s;
    QTest::newRow("below half") << qint64(149) << u"0.01"_s;
    QTest::newRow("negative") << qint64(-12345000) << u"-1,234.50"_s;
    QTest::newRow("negative half away") << qint64(-50) << u"-0.01"_s;
    // An amount that rounds to zero loses its minus sign, so no "-0.00" is shown.
    QTest::newRow("negative to zero") << qint64(-49) << u"0.00"_s;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << u"922,337,203,685,477.58"_s;
    // The smallest qint64 has no positive counterpart, so its magnitude can't be had by plain
    // negation in the same type.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << u"-922,337,203,685,477.58"_s;
}

void TestCurrency::text()
{
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(CurrencyText(amount), text);
}

void TestCurrency::wholeText_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"0"_s;
    QTest::newRow("grouped") << qint64(12345670000) << u"1,234,567"_s;
    // 1505000 is 150.5 and goes up to 151, while 1504999 falls just short of the half and gives
    // 150.
    QTest::newRow("half rounds up") << qint64(1505000) << u"151"_s;
    QTest::newRow("below half") << qint64(1504999) << u"150"_s;
    QTest::newRow("negative half away") << qint64(-2505000) << u"-251"_s;
    QTest::newRow("negative to zero") << qint64(-4999) << u"0"_s;
    // The fraction .5807 carries the whole part from 477 to 478.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << u"922,337,203,685,478"_s;
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << u"-922,337,203,685,478"_s;
}

void TestCurrency::wholeText()
{
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(CurrencyWholeText(amount), text);
}

void TestCurrency::addStopsAtSixtyFourBits()
{
    QCOMPARE(CurrencyAdd(1000, -3000), std::optional<qint64>(-2000));
    // One step past either end gives an empty optional rather than a wrapped sum.
    QVERIFY(!CurrencyAdd(std::numeric_limits<qint64>::max(), 1));
    QVERIFY(!CurrencyAdd(std::numeric_limits<qint64>::min(), -1));
}

// The ledger's bound, 999,999,999.99 either side of zero, in every form an
// amount is typed in; texts that are no amount are not "too large".
void TestCurrency::tooLarge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("the largest") << u"999,999,999.99"_s << false;
    QTest::newRow("the largest, ungrouped") << u"999999999.99"_s << false;
    QTest::newRow("the largest below zero") << u"-999999999.99"_s << false;
    // This would print as 999,999,999.99 once rounded to cents, yet it is past the bound: the
    // amount itself is compared, not its rounded text.
    QTest::newRow("a tenth of a cent past") << u"999999999.991"_s << true;
    QTest::newRow("a cent past") << u"1,000,000,000.00"_s << true;
    QTest::newRow("a cent past below zero") << u"-1000000000"_s << true;
    QTest::newRow("64 bits") << u"922337203685477.5807"_s << true;
    // CurrencyRead gives no value for this text, just as for junk, so an empty result alone can't
    // decide the answer. The digits must still form a proper amount, which the rows with bad
    // grouping and trailing junk check.
    QTest::newRow("past 64 bits") << u"99999999999999999999"_s << true;
    QTest::newRow("past 64 bits below zero") << u"-99999999999999999999.5"_s << true;
    QTest::newRow("past 64 bits, bad grouping") << u"99,999999999999999999"_s << false;
    QTest::newRow("past 64 bits, junk after") << u"99999999999999999999x"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void TestCurrency::tooLarge()
{
    QFETCH(QString, text);
    QFETCH(bool, tooLarge);
    QCOMPARE(CurrencyTooLarge(text), tooLarge);
}

QTEST_APPLESS_MAIN(TestCurrency)
#include "tst_currency.moc"
