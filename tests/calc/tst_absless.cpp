/*
 * Checks that AbsLess orders two doubles by magnitude alone, strictly, with one table row per case
 * run through a single comparison.
 */
#include "calc/AbsLess.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestAbsLess : public QObject {
    Q_OBJECT
private slots:
    void absLess_data();
    void absLess();
};

void TestAbsLess::absLess_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("less");
    // The signs are left out: 0.0005 is below 0.001, so the first counts as less.
    QTest::newRow("smaller negative") << -0.0005 << 0.001 << true;
    QTest::newRow("equal magnitudes") << 0.001 << -0.001 << false;
    QTest::newRow("zeros") << 0.0 << 0.0 << false;
    QTest::newRow("larger") << 2.0 << -1.0 << false;
    // Squares of these would vanish or overflow and compare equal.
    QTest::newRow("tiny") << 1e-200 << 2e-200 << true;
    QTest::newRow("huge") << 1e200 << -2e200 << true;
    // NaN compares false with any number, so it is not less.
    QTest::newRow("nan") << std::nan("") << 1.0 << false;
}

void TestAbsLess::absLess()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, less);
    QCOMPARE(AbsLess(a, b), less);
}

QTEST_APPLESS_MAIN(TestAbsLess)
#include "tst_absless.moc"
