/*
 * Checks the correction of an ET to standard air and the four panels around it: standard day,
 * interval times, horsepower from a run, and a run from horsepower. CorrectET is tested on plain
 * numbers first, and the panel tables then reuse some of its figures as texts, such as 8.33
 * becoming 8.258, so a fault in the shared arithmetic shows up apart from one in parsing or
 * format. Each panel test passes box texts to one function and compares the result texts, the name
 * of a bad box and the no-answer flag.
 */
#include "calc/prediction/PowerRelation.h"
#include "calc/prediction/TestTune.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Makes the struct known to Qt's meta-type system so that it can serve as a column type for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(EstHPBoxes)

class TestTestTune : public QObject {
    Q_OBJECT
private slots:
    void correctET_data();
    void correctET();
    void stdDay_data();
    void stdDay();
    void intTime_data();
    void intTime();
    void estHP_data();
    void estHP();
    void estET_data();
    void estET();
};

void TestTestTune::correctET_data()
{
    QTest::addColumn<double>("cf");
    QTest::addColumn<double>("et");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("expected"); // -1 for no value

    // At standard air an ET to thousandths comes back as it went in.
    for (const double et : {1.236, 8.258, 9.999, 12.5, 0.875})
        for (const double k : {kGasWeatherFactor, kMethanolWeatherFactor})
            QTest::addRow("CF 1.0, ET %g, k %g", et, k) << 1.0 << et << k << et;
    // The rows fit the ET divided by the cube root of 1 + k * (CF - 1). With k = 1 that is the
    // root of 1.0262, 1.008658, and 8.33 / 1.008658 = 8.2585 is rounded to 8.258.
    QTest::newRow("gas") << 1.0262 << 8.33 << 1.0 << 8.258;
    // With k = 0.58 the power is 1 + 0.58 * 0.0262 = 1.0152, and its cube root, 1.00504, gives
    // 8.288.
    QTest::newRow("methanol") << 1.0262 << 8.33 << 0.58 << 8.288;
    QTest::newRow("ET 0") << 1.0 << 0.0 << 1.0 << -1.0;
    QTest::newRow("negative ET") << 1.0 << -8.33 << 1.0 << -1.0;
    // A CF of 0 leaves a gasoline engine no power; methanol keeps some.
    QTest::newRow("CF 0, gas") << 0.0 << 8.33 << 1.0 << -1.0;
    // The power left is 1 - 0.58 = 0.42, with a cube root of 0.7489, so the ET is 8.33 / 0.7489 =
    // 11.123.
    QTest::newRow("CF 0, methanol") << 0.0 << 8.33 << 0.58 << 11.123;
    // 1 + 0.58 * (-1.5) is 0.13, still above 0, so a negative factor can yield an ET; the same
    // factor with k = 1 leaves -0.5 and no value.
    QTest::newRow("negative CF, methanol") << -0.5 << 8.33 << 0.58 << 16.444;
    QTest::newRow("negative CF, gas") << -0.5 << 8.33 << 1.0 << -1.0;
    // A share above the whole change can turn the power negative before its
    // root is taken.
    QTest::newRow("power below 0") << 0.5 << 8.33 << 3.0 << -1.0;
}

void TestTestTune::correctET()
{
    QFETCH(double, cf);
    QFETCH(double, et);
    QFETCH(double, k);
    QFETCH(double, expected);

    const auto result = CorrectET(cf, et, k);
    // A negative expectation marks a row that must give no value, which works because no ET
    // returned may be negative. In the other branch a missing value turns into -1 and fails the
    // comparison instead of being dereferenced.
    if (expected < 0)
        QVERIFY(!result);
    else
        QCOMPARE(result.value_or(-1), expected);
}

void TestTestTune::stdDay_data()
{
    QTest::addColumn<QString>("corr");
    QTest::addColumn<QString>("et");
    QTest::addColumn<QString>("mph");
    QTest::addColumn<bool>("methanol");
    QTest::addColumn<QString>("stdET");
    QTest::addColumn<QString>("stdMPH");
    QTest::addColumn<QString>("notANumber");

    // The ET is 8.258 divided by the cube root of 1.0432, or 8.142. The speed moves the other way
    // by the same ratio: 160.42 * 8.258 / 8.142 is about 162.7.
    QTest::newRow("gas") << "1.0432"
                         << "8.258"
                         << "160.42" << false << "8.142"
                         << "162.7"
                         << "";
    // The speed rounds to 103.51 first and shows one decimal.
    QTest::newRow("slow, gas") << "0.95"
                               << "12.5"
                               << "105.3" << false << "12.716"
                               << "103.5"
                               << "";
    QTest::newRow("loaded texts") << "1.0432 "
                                  << "8.258 "
                                  << "160.42 " << false << "8.142"
                                  << "162.7"
                                  << "";
    // Whole numbers keep the point of the pattern.
    QTest::newRow("standard air") << "1"
                                  << "8"
                                  << "160" << false << "8."
                                  << "160."
                                  << "";
    // An ET of 0 also empties the speed, even though the speed box holds a good number. Unlike the
    // dial-in, this panel ends such a row as no answer and not with a request for all values.
    QTest::newRow("ET 0") << "1.0432"
                          << "0"
                          << "160.42" << false << ""
                          << ""
                          << "";
    QTest::newRow("corr 0, gas") << "0"
                                 << "8.258"
                                 << "160.42" << false << ""
                                 << ""
                                 << "";
    // Methanol keeps 0.42 of the power at a factor of 0: 8.258 / 0.7489 = 11.027, and 160.42 *
    // 8.258 / 11.027 = 120.1.
    QTest::newRow("corr 0, methanol") << "0"
                                      << "8.258"
                                      << "160.42" << true << "11.027"
                                      << "120.1"
                                      << "";
    // Methanol's share still leaves the power below 0 here.
    QTest::newRow("negative corr, methanol") << "-1.0432"
                                             << "8.258"
                                             << "160.42" << true << ""
                                             << ""
                                             << "";
    // The ET could be corrected without the speed, but one unreadable box leaves both results
    // empty.
    QTest::newRow("speed not a number") << "1.0432"
                                        << "8.258"
                                        << "160mph" << false << ""
                                        << ""
                                        << "txtStdMPH";
}

void TestTestTune::stdDay()
{
    QFETCH(QString, corr);
    QFETCH(QString, et);
    QFETCH(QString, mph);
    QFETCH(bool, methanol);
    QFETCH(QString, stdET);
    QFETCH(QString, stdMPH);
    QFETCH(QString, notANumber);

    const StdDayResult result = CalcStdDay({corr, et, mph, methanol});
    QCOMPARE(result.txtStdStdET, stdET);
    QCOMPARE(result.txtStdStdMPH, stdMPH);
    QCOMPARE(result.notANumber, notANumber);
    QCOMPARE(result.noAnswer, stdET.isEmpty() && notANumber.isEmpty());
}

void TestTestTune::intTime_data()
{
    QTest::addColumn<QString>("corr");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<bool>("methanol");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("notANumber");

    // The order is 60, 330, 660, 1000 and 1320, and it must match both the braces of the
    // CalcIntTime call and the list of results compared below.
    const QStringList times{u"1.236"_s, u"3.469"_s, u"5.339"_s, u"6.959"_s, u"8.33"_s};
    const QStringList none{u""_s, u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("gas") << "1.0262" << times << false
                         << QStringList{u"1.225"_s, u"3.439"_s, u"5.293"_s, u"6.899"_s, u"8.258"_s}
                         << "";
    // 1.230 is written without its trailing zero.
    QTest::newRow("methanol") << "1.0262" << times << true
                              << QStringList{u"1.23"_s, u"3.452"_s, u"5.312"_s, u"6.924"_s,
                                             u"8.288"_s}
                              << "";
    // One bad time empties the whole panel.
    QStringList zero = times;
    // The last time is the bad one, so the first four could be corrected before it is met; the row
    // requires that they are not written.
    zero[4] = u"0"_s;
    QTest::newRow("a time of 0") << "1.0262" << zero << false << none << "";
    QStringList junk = times;
    junk[2] = u"5.339s"_s;
    QTest::newRow("a time not a number") << "1.0262" << junk << false << none << "txtIT660";
    // The factor is shared by the five times, so with gas a 0 denies all of them at once.
    QTest::newRow("corr 0, gas") << "0" << times << false << none << "";
    QTest::newRow("corr 0, methanol")
        << "0" << times << true
        << QStringList{u"1.65"_s, u"4.632"_s, u"7.129"_s, u"9.292"_s, u"11.123"_s} << "";
}

void TestTestTune::intTime()
{
    QFETCH(QString, corr);
    QFETCH(QStringList, times);
    QFETCH(bool, methanol);
    QFETCH(QStringList, expected);
    QFETCH(QString, notANumber);

    const IntTimeResult result =
        CalcIntTime({corr, times[0], times[1], times[2], times[3], times[4], methanol});
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, and
    // the commas in the list would split the macro's arguments.
    QCOMPARE((QStringList{result.txtIT60Result, result.txtIT330Result, result.txtIT660Result,
                          result.txtIT1000Result, result.txtIT1320Result}),
             expected);
    QCOMPARE(result.notANumber, notANumber);
    // The first time stands for all five, since a row either fills the panel or leaves it empty.
    QCOMPARE(result.noAnswer, expected.front().isEmpty() && notANumber.isEmpty());
}

void TestTestTune::estHP_data()
{
    QTest::addColumn<EstHPBoxes>("boxes");
    QTest::addColumn<QStringList>("expected"); // estimated, corrected, MPH horsepower
    // Tells a box that was not written from one written with empty text; the list of expected
    // texts cannot show the difference.
    QTest::addColumn<bool>("mphHPWritten");
    QTest::addColumn<QString>("notANumber");

    const QStringList none{u""_s, u""_s, u""_s};
    // 528 * 1.0567 is 557.94, yet 557 is expected, so the corrected figure is not simply the shown
    // 528 multiplied and rounded to the nearest whole number.
    QTest::newRow("1/4 mile") << EstHPBoxes{u"9.58"_s, u"211"_s, u"2350"_s, u"1.0567"_s, false}
                              << QStringList{u"528"_s, u"557"_s, u"1723"_s} << true << "";
    // The MPH box is not read for the 1/8 mile, whatever it holds.
    QTest::newRow("1/8 mile") << EstHPBoxes{u"5.12"_s, u"211 mph"_s, u"2350"_s, u"1.0567"_s, true}
                              << QStringList{u"886"_s, u"936"_s, u""_s} << false << "";
    // Below one horsepower the "###" pattern writes nothing.
    QTest::newRow("below 1 hp") << EstHPBoxes{u"60"_s, u"60"_s, u"100"_s, u"1.0"_s, false}
                                << QStringList{u""_s, u""_s, u"2"_s} << true << "";
    // With an ET of 0 the power from speed is left unwritten too, although speed and weight are
    // both good.
    QTest::newRow("ET 0") << EstHPBoxes{u"0"_s, u"211"_s, u"2350"_s, u"1.0567"_s, false} << none
                          << false << "";
    QTest::newRow("weight 0") << EstHPBoxes{u"9.58"_s, u"211"_s, u"0"_s, u"1.0567"_s, false} << none
                              << false << "";
    // Only the corrected power rests on the correction factor; 0 is shown
    // as nothing by the pattern.
    QTest::newRow("corr 0") << EstHPBoxes{u"10.2"_s, u"130"_s, u"2350"_s, u"0"_s, false}
                            << QStringList{u"437"_s, u""_s, u"403"_s} << true << "";
    // A negative factor is not refused here: the corrected power is the estimated one with its
    // sign turned.
    QTest::newRow("negative corr") << EstHPBoxes{u"9.58"_s, u"211"_s, u"2350"_s, u"-1"_s, false}
                                   << QStringList{u"528"_s, u"-528"_s, u"1723"_s} << true << "";
    QTest::newRow("negative ET") << EstHPBoxes{u"-9.58"_s, u"211"_s, u"2350"_s, u"1"_s, false}
                                 << none << false << "";
    // 1e-300 is not 0, but its cube underflows to 0 in a double, so it has to end like an ET of 0.
    QTest::newRow("ET beyond doubles")
        << EstHPBoxes{u"1e-300"_s, u"211"_s, u"2350"_s, u"1"_s, false} << none << false << "";
    // The same text in the 1/8-mile row above does no harm; with the 1/4 mile chosen the box is
    // read and named.
    QTest::newRow("speed not a number")
        << EstHPBoxes{u"9.58"_s, u"211 mph"_s, u"2350"_s, u"1.0567"_s, false} << none << false
        << "txtEHP14MPH";
}

void TestTestTune::estHP()
{
    QFETCH(EstHPBoxes, boxes);
    QFETCH(QStringList, expected);
    QFETCH(bool, mphHPWritten);
    QFETCH(QString, notANumber);

    const EstHPResult result = CalcEstHP(boxes);
    QCOMPARE((QStringList{result.txtEHPEstimatedHP, result.txtEHPCorrectedHP,
                          result.txtEHPMPHHP.value_or(QString())}),
             expected);
    // The comparison above turns an unwritten box into empty text, so whether it was written is
    // checked on its own.
    QCOMPARE(result.txtEHPMPHHP.has_value(), mphHPWritten);
    QCOMPARE(result.notANumber, notANumber);
    // Three empty texts do not suffice for no answer: the power from speed must also be unwritten
    // and no box may be named.
    QCOMPARE(result.noAnswer,
             expected == QStringList(3, QString()) && !mphHPWritten && notANumber.isEmpty());
}

void TestTestTune::estET_data()
{
    QTest::addColumn<QString>("hp");
    QTest::addColumn<QString>("weight");
    // 1/4-mile ET, 1/8-mile ET, 1/4-mile MPH, 1/8-mile MPH
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("725 hp, 2350 lb")
        << "725"
        << "2350" << QStringList{u"8.62"_s, u"5.47"_s, u"158.11"_s, u"129.65"_s};
    // The weight is 8 times the power, and the cube root of 8 is 2, which makes this row easy to
    // relate to the one above. There the root is 1.47994, so 11.65 / 2 * 1.47994 = 8.62 for the ET
    // and 117 * 2 / 1.47994 = 158.11 for the speed. Whole numbers carry no bare point in this
    // panel.
    QTest::newRow("400 hp, 3200 lb")
        << "400"
        << "3200" << QStringList{u"11.65"_s, u"7.4"_s, u"117"_s, u"95.94"_s};
    const QStringList none{u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("hp 0") << "0"
                          << "2350" << none;
    QTest::newRow("weight 0") << "725"
                              << "0" << none;
    // The quotient of the two is positive and would give a believable ET, so the signs have to be
    // tested one by one and not on the quotient.
    QTest::newRow("negative both") << "-725"
                                   << "-2350" << none;
    QTest::newRow("hp not a number") << "725hp"
                                     << "2350" << none;
}

void TestTestTune::estET()
{
    QFETCH(QString, hp);
    QFETCH(QString, weight);
    QFETCH(QStringList, expected);

    const EstETResult result = CalcEstET({hp, weight});
    QCOMPARE((QStringList{result.txtEET14MileEt, result.txtEET18MileEt, result.txtEET14MileMPH,
                          result.txtEET18MileMPH}),
             expected);
    // There is no column for a bad box: this one text is recognised by its value, so a further
    // unreadable row needs a change here as well.
    QCOMPARE(result.notANumber.isEmpty(), hp != u"725hp"_s);
    QCOMPARE(result.noAnswer, expected.front().isEmpty() && result.notANumber.isEmpty());
}

QTEST_APPLESS_MAIN(TestTestTune)
#include "tst_testtune.moc"
