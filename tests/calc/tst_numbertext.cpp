/*
 * Checks how numbers are read from and written to text: strict reading that rejects a text,
 * lenient reading that takes the number a text starts with, recognition of words for non-finite
 * values, plain decimal output and rounding. QTest calls a _data() slot first and then runs the
 * slot of the same name once per row, so table and body must agree on column names and types. The
 * strict and lenient tables share some texts, such as "1.2.3" and "1e999", to show where the two
 * readings part.
 */
#include "calc/NumberText.h"

#include <QTest>

#include <cmath>
#include <limits>

// Table and test are paired by slot name through the meta-object: a slot renamed without its
// _data() partner loses its rows, and QFETCH then finds no column.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void strictReading_data();
    void strictReading();
    void nonFiniteText_data();
    void nonFiniteText();
    void leadingReading_data();
    void leadingReading();
    void plainText_data();
    void plainText();
    void roundDecimals_data();
    void roundDecimals();
};

void TestNumberText::strictReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("blanks around") << "  0.785 " << true << 0.785;
    QTest::newRow("grouped") << "1,234.5" << true << 1234.5;
    QTest::newRow("leading point") << "-.5" << true << -0.5;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("exponent") << "2e3" << true << 2000.0;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << " " << false << 0.0;
    QTest::newRow("junk after") << "12abc" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    // A comma counts as grouping between digits; at either end it makes the text invalid.
    QTest::newRow("comma first") << ",5" << false << 0.0;
    QTest::newRow("comma last") << "5," << false << 0.0;
    // One locale everywhere: a decimal comma is read as grouping.
    QTest::newRow("decimal comma") << "0,5" << true << 5.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("bare exponent") << "1e" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    QTest::newRow("nan text") << "nan" << false << 0.0;
    QTest::newRow("inf text") << "inf" << false << 0.0;
}

void TestNumberText::strictReading()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto read = NumberStrict(text);
    QCOMPARE(read.has_value(), ok);
    // A failing row has no value to dereference, and its 0.0 in the table is just a filler.
    if (ok)
        QCOMPARE(*read, value);
}

void TestNumberText::nonFiniteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonFinite");
    QTest::newRow("NaN") << "NaN" << true;
    QTest::newRow("signed inf") << " -inf " << true;
    QTest::newRow("Infinity") << "+INFINITY" << true;
    QTest::newRow("a number") << "12.5" << false;
    // Begins with "inf" but is a longer word, so the text has to match as a whole.
    QTest::newRow("a word") << "info" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNumberText::nonFiniteText()
{
    QFETCH(QString, text);
    QFETCH(bool, nonFinite);
    QCOMPARE(NonFiniteText(text), nonFinite);
}

void TestNumberText::leadingReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("number") << "70" << 70.0;
    QTest::newRow("junk after") << "12abc" << 12.0;
    // Blanks are dropped before reading, so "1" and "2.5" join to 12.5.
    QTest::newRow("blanks inside") << " 1 2.5" << 12.5;
    QTest::newRow("negative") << "-3.75 F" << -3.75;
    QTest::newRow("exponent") << "1.5e2x" << 150.0;
    QTest::newRow("lone e") << "3e" << 3.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,234" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("junk") << "abc" << 0.0;
    // This reading has no way to report a failure: an overflow gives 0, as junk does.
    QTest::newRow("overflow") << "1e999" << 0.0;
}

void TestNumberText::leadingReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumberLeading(text), value);
}

void TestNumberText::plainText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1.0 << "1";
    QTest::newRow("rounded diameter") << 252.0 / 1000.0 << "0.252";
    // At 15 significant digits this is 1.37700000000000, and the trailing zeros go.
    QTest::newRow("binary noise") << 1.3769999999999998 << "1.377";
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negative") << -3.75 << "-3.75";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("large") << 1.0e20 << "100000000000000000000";
    QTest::newRow("small") << 0.000125 << "0.000125";
    QTest::newRow("15 digits") << 123456.789012345 << "123456.789012345";
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("nan") << std::nan("") << "";
}

void TestNumberText::plainText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberPlain(value), text);
}

void TestNumberText::roundDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("down") << 8.1424 << 3 << 8.142;
    QTest::newRow("half goes up") << 0.5 << 0 << 1.0;
    // A half goes towards positive infinity, not away from zero: -2.5 gives -2, not -3.
    QTest::newRow("negative half goes up") << -2.5 << 0 << -2.0;
    QTest::newRow("negative") << -1.2345678 << 2 << -1.23;
    QTest::newRow("whole") << 527.6 << 0 << 528.0;
    // The product falls just below the half in doubles and stays down.
    QTest::newRow("binary half") << 1.005 << 2 << 1.0;
    QTest::newRow("plus a thousandth") << 1.3759 + 0.001 << 3 << 1.377;
}

void TestNumberText::roundDecimals()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    // Both sides pass through NumberPlain, so 15-digit texts are compared and a difference in the
    // last bits does not count.
    QCOMPARE(NumberPlain(RoundDecimals(value, decimals)), NumberPlain(rounded));
}

// A QCoreApplication is enough, as no window is opened. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
