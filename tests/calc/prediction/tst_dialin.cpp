/*
 * Checks the weather dial-in and the run completer as functions from box texts to box texts,
 * together with the two checks that say in words why a calculation cannot start. Data flows from a
 * table of rows through QFETCH into one call and on to the comparisons. Expected values are texts,
 * so rounding and number format are pinned along with the arithmetic. The rows keep the possible
 * endings apart: a result, the name of a box that is no number, no answer or, for the weather
 * dial-in, a request for all values.
 */
#include "calc/prediction/DialIn.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The class has no data members, so no row depends on another and a single row can be run alone.
// Because a Q_OBJECT class is defined in a source file here, the .moc include at the end must
// stay, or the meta-object code is missing at link time.
class TestDialIn : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a table with its test by name: the test's name plus _data. Renaming one
    // without the other leaves the test with no rows, and its QFETCH lines with nothing to fetch.
    void stdDialIn_data();
    void stdDialIn();
    void stdEnterAllValues_data();
    void stdEnterAllValues();
    void canCalcStd_data();
    void canCalcStd();
    void runCompleter_data();
    void runCompleter();
    void canCalcRC_data();
    void canCalcRC();
};

void TestDialIn::stdDialIn_data()
{
    // QFETCH finds a column by this text and checks its type at run time, so a rename or a new
    // type here must be repeated in the test body; the compiler does not notice a mismatch.
    QTest::addColumn<QString>("oldCorr");
    QTest::addColumn<QString>("oldET");
    QTest::addColumn<QString>("newCorr");
    QTest::addColumn<QString>("fuel"); // "gas", "methanol" or "" for neither option
    QTest::addColumn<QString>("dialIn");
    QTest::addColumn<QString>("notANumber");

    // Equal factors leave the ET as it was. It also shows the format: 10.000 comes back as 10,
    // without the zeros or a bare point, unlike the run completer's texts further down.
    QTest::newRow("same air") << "1.0"
                              << "10.000"
                              << "1.0"
                              << "gas"
                              << "10"
                              << "";
    // The gas rows fit the old ET divided by the cube root of oldCorr / newCorr. Here 1.02 / 0.98
    // is 1.0408, its cube root is 1.0134, and 10.5 / 1.0134 gives 10.361.
    QTest::newRow("better air, gas") << "1.02"
                                     << "10.5"
                                     << "0.98"
                                     << "gas"
                                     << "10.361"
                                     << "";
    // Methanol takes only 0.58 of the change in the ratio: 1 + 0.58 * 0.0408 is 1.0237, its cube
    // root is 1.00783, and 10.5 / 1.00783 gives 10.418.
    QTest::newRow("better air, methanol") << "1.02"
                                          << "10.5"
                                          << "0.98"
                                          << "methanol"
                                          << "10.418"
                                          << "";
    // The factor rises, so the ET must grow: 0.95 / 1.03 is 0.9223, its cube root is 0.9734, and
    // 8.75 / 0.9734 gives 8.989.
    QTest::newRow("worse air, gas") << "0.95"
                                    << "8.75"
                                    << "1.03"
                                    << "gas"
                                    << "8.989"
                                    << "";
    // This row fixes which ratio the share applies to. With old over new, 1 + 0.58 * (0.9223 - 1)
    // leads to 8.885; taking 0.58 of the change in new over old would lead to 8.890.
    QTest::newRow("worse air, methanol") << "0.95"
                                         << "8.75"
                                         << "1.03"
                                         << "methanol"
                                         << "8.885"
                                         << "";
    QTest::newRow("new air only") << "1.0"
                                  << "10.0"
                                  << "1.05"
                                  << "gas"
                                  << "10.164"
                                  << "";
    // Neither fuel option: the weather moves nothing.
    QTest::newRow("no fuel chosen") << "1.02"
                                    << "10.5"
                                    << "0.98"
                                    << ""
                                    << "10.5"
                                    << "";
    // Loaded values carry a trailing blank; typed ones may carry any.
    QTest::newRow("blanks around") << "1.02 "
                                   << " 10.5 "
                                   << "0.98"
                                   << "gas"
                                   << "10.361"
                                   << "";
    // The comma groups thousands, so the text means 1010.5; stopping at the comma would read 1.
    // The factors are equal to keep the arithmetic out of it, and the result is written without
    // grouping.
    QTest::newRow("grouped number read in full") << "1.02"
                                                 << "1,010.5"
                                                 << "1.02"
                                                 << "gas"
                                                 << "1010.5"
                                                 << "";

    // Negative correction factors are numbers like any other: the ratio
    // of two is the ratio of their sizes.
    QTest::newRow("both corrs negative, gas") << "-1.02"
                                              << "10.5"
                                              << "-0.98"
                                              << "gas"
                                              << "10.361"
                                              << "";
    QTest::newRow("both corrs negative, methanol") << "-1.02"
                                                   << "10.5"
                                                   << "-0.98"
                                                   << "methanol"
                                                   << "10.418"
                                                   << "";
    // Methanol's share keeps the power positive here.
    QTest::newRow("negative old corr, methanol") << "-0.5"
                                                 << "10.5"
                                                 << "1.0"
                                                 << "methanol"
                                                 << "20.727"
                                                 << "";
    // Where the power under the cube root is not positive there is no
    // result, never "nan" or "inf".
    QTest::newRow("negative old corr, gas") << "-1.02"
                                            << "10.5"
                                            << "0.98"
                                            << "gas"
                                            << ""
                                            << "";
    // Methanol's share does not rescue this one: 1.0 / -1.0 is -1, and 1 + 0.58 * (-2) is -0.16.
    // All three texts are numbers, so no box is named and the row ends as no answer.
    QTest::newRow("negative new corr") << "1.0"
                                       << "10.5"
                                       << "-1.0"
                                       << "methanol"
                                       << ""
                                       << "";
    // CanCalcStd refuses a negative ET, but the calculation has to cope with one by itself as
    // well.
    QTest::newRow("negative ET") << "1.0"
                                 << "-10.5"
                                 << "1.02"
                                 << "gas"
                                 << ""
                                 << "";
    // The ET is not 0 and passes the zero test, yet its cube, 1e-600, underflows to 0 in a double.
    QTest::newRow("ET too small for a power") << "1.0"
                                              << "1e-200"
                                              << "1.02"
                                              << "gas"
                                              << ""
                                              << "";
    // At the other end the cube is 1e600, which overflows a double to infinity.
    QTest::newRow("ET too large for a power") << "1.0"
                                              << "1e200"
                                              << "1.02"
                                              << "gas"
                                              << ""
                                              << "";
    // Both factors fit in a double, but their quotient, 1e600, does not.
    QTest::newRow("ratio beyond doubles") << "1e300"
                                          << "10.5"
                                          << "1e-300"
                                          << "gas"
                                          << ""
                                          << "";
    // A leading number passes the zero test; the whole text is no number.
    QTest::newRow("12abc") << "1.0"
                           << "12abc"
                           << "1.02"
                           << "gas"
                           << ""
                           << "txtOldET";
    // Two boxes are unreadable, and only the old factor is reported. The row fails if the new
    // factor is ever converted first.
    QTest::newRow("first bad box named") << "1.0x"
                                         << "10.5"
                                         << "1.0y"
                                         << "gas"
                                         << ""
                                         << "txtOldCorr";
    // The leading 1.02 gets the box past the zero test; the second point makes the conversion of
    // the whole text fail.
    QTest::newRow("new corr") << "1.0"
                              << "10.5"
                              << "1.02.3"
                              << "gas"
                              << ""
                              << "txtNewCorr";
}

void TestDialIn::stdDialIn()
{
    QFETCH(QString, oldCorr);
    QFETCH(QString, oldET);
    QFETCH(QString, newCorr);
    QFETCH(QString, fuel);
    QFETCH(QString, dialIn);
    QFETCH(QString, notANumber);

    // The last two values are the gas and methanol options. An empty fuel text sets neither, and
    // no row can set both.
    const StdDialIn result =
        CalcStdDialIn({oldCorr, oldET, newCorr, fuel == u"gas"_s, fuel == u"methanol"_s});
    QCOMPARE(result.txtDialIn, dialIn);
    QCOMPARE(result.notANumber, notANumber);
    // No answer is expected exactly when there is neither a result nor a bad box, which keeps
    // these three endings exclusive.
    QCOMPARE(result.noAnswer, dialIn.isEmpty() && notANumber.isEmpty());
    // A row with a box that reads as 0 would fail here; such rows belong in
    // stdEnterAllValues_data.
    QVERIFY(!result.enterAllValues);
    QVERIFY(result.messages.isEmpty());
}

void TestDialIn::stdEnterAllValues_data()
{
    QTest::addColumn<QString>("oldCorr");
    QTest::addColumn<QString>("oldET");
    QTest::addColumn<QString>("newCorr");

    // In each of these rows one box reads as 0 and the other two hold good values, so that box
    // alone has to trigger the request.
    QTest::newRow("old corr 0") << "0"
                                << "10.5"
                                << "0.98";
    QTest::newRow("old ET empty") << "1.02"
                                  << ""
                                  << "0.98";
    // Text without a leading number counts as 0 and asks for all values. Compare 12abc in the
    // table above, which reads as 12 here and is only caught later by name.
    QTest::newRow("new corr junk") << "1.02"
                                   << "10.5"
                                   << "abc";
    QTest::newRow("new corr a lone blank") << "1.02"
                                           << "10.5"
                                           << " ";
}

// A box whose leading number is 0 asks for every value and writes nothing.
void TestDialIn::stdEnterAllValues()
{
    QFETCH(QString, oldCorr);
    QFETCH(QString, oldET);
    QFETCH(QString, newCorr);

    const StdDialIn result = CalcStdDialIn({oldCorr, oldET, newCorr, true, false});
    QVERIFY(result.enterAllValues);
    // This compares the constant itself and does not depend on the row; it keeps the wording from
    // changing unnoticed.
    QCOMPARE(kMsgEnterAllValues, u"Enter all values before continuing!"_s);
    QVERIFY(result.txtDialIn.isEmpty());
    QVERIFY(result.notANumber.isEmpty());
}

void TestDialIn::canCalcStd_data()
{
    QTest::addColumn<QString>("oldCorr");
    QTest::addColumn<QString>("oldET");
    QTest::addColumn<QString>("newCorr");
    QTest::addColumn<QString>("reason");

    QTest::newRow("all there") << "1.02 "
                               << "10.5 "
                               << "0.98"
                               << "";
    // The check looks at the leading number only, while CalcStdDialIn names the same text as a bad
    // box. Passing the check is therefore no promise of a result.
    QTest::newRow("leading number is enough") << "1.02"
                                              << "12abc"
                                              << "0.98"
                                              << "";
    // The first failing test in order speaks.
    QTest::newRow("all missing") << ""
                                 << ""
                                 << ""
                                 << "Oops! Old correction factor is missing";
    // A negative factor gets the words for a missing one, although CalcStdDialIn gives a result
    // for some negative factors. The two functions accept different ranges.
    QTest::newRow("negative old corr") << "-1"
                                       << "10.5"
                                       << "0.98"
                                       << "Oops! Old correction factor is missing";
    // The new factor is empty too, so the row also fixes that the old ET is tested before it.
    QTest::newRow("old ET 0") << "1.02"
                              << "0"
                              << ""
                              << "Oops! Old ET is missing";
    QTest::newRow("old ET negative") << "1.02"
                                     << "-10.5"
                                     << "0.98"
                                     << "Oops! Old ET is missing";
    QTest::newRow("new corr empty") << "1.02"
                                    << "10.5"
                                    << "  "
                                    << "Oops! Please provide nonzero new correction factor";
    QTest::newRow("new corr junk") << "1.02"
                                   << "10.5"
                                   << "x1"
                                   << "Oops! Please provide nonzero new correction factor";
}

void TestDialIn::canCalcStd()
{
    QFETCH(QString, oldCorr);
    QFETCH(QString, oldET);
    QFETCH(QString, newCorr);
    QFETCH(QString, reason);

    const CalcCheck check = CanCalcStd({oldCorr, oldET, newCorr, true, false});
    QCOMPARE(check.reason, reason);
    // ok() and the text must agree: the calculation may start exactly when there is no reason
    // against it.
    QCOMPARE(check.ok(), reason.isEmpty());
}

void TestDialIn::runCompleter_data()
{
    QTest::addColumn<QString>("oldInterimET");
    QTest::addColumn<QString>("oldFullET");
    QTest::addColumn<QString>("oldFullMPH");
    QTest::addColumn<QString>("newInterimET");
    QTest::addColumn<QString>("estET");
    QTest::addColumn<QString>("estMPH");
    QTest::addColumn<QString>("notANumber");

    // The ET is 10.2 * 6.45 / 6.5 = 10.1215, rounded to 10.122. The speed then rests on the
    // rounded ET: 130 * 10.2 / 10.122 = 131.002, shown with a bare point. From the unrounded ratio
    // it would be 131.008 and show as 131.01, so the order of rounding matters.
    QTest::newRow("1/4 mile") << "6.5"
                              << "10.2"
                              << "130"
                              << "6.45"
                              << "10.122"
                              << "131."
                              << "";
    // A slower interim time raises the ET and lowers the speed: 6.4 * 4.1 / 4.0 = 6.56, and 105.25
    // * 6.4 / 6.56 = 102.683, rounded to two decimals.
    QTest::newRow("1/8 mile") << "4.0"
                              << "6.4"
                              << "105.25"
                              << "4.1"
                              << "6.56"
                              << "102.68"
                              << "";
    // Equal interim times give the old run back, which leaves only the format to see: no zero
    // before the point, and a point kept after a whole number.
    QTest::newRow("below one second") << "1"
                                      << "0.95"
                                      << "50"
                                      << "1"
                                      << ".95"
                                      << "50."
                                      << "";
    QTest::newRow("loaded texts") << "6.5 "
                                  << "10.2 "
                                  << "130 "
                                  << "6.45"
                                  << "10.122"
                                  << "131."
                                  << "";

    // The old interim ET is the divisor, so 0 has to end without an answer instead of an infinite
    // ET.
    QTest::newRow("interim ET 0") << "0"
                                  << "10.2"
                                  << "130"
                                  << "6.45"
                                  << ""
                                  << ""
                                  << "";
    // 0.1 * 1 / 1000 is 0.0001, which rounds to 0. The speed would then be divided by 0 although
    // no input is 0.
    QTest::newRow("ET rounds to 0") << "1000"
                                    << "0.1"
                                    << "130"
                                    << "1"
                                    << ""
                                    << ""
                                    << "";
    // This is the NaN case, which a test for infinity alone would let through.
    QTest::newRow("0 over 0") << "0"
                              << "0"
                              << "0"
                              << "0"
                              << ""
                              << ""
                              << "";
    QTest::newRow("beyond doubles") << "1e-300"
                                    << "1e300"
                                    << "130"
                                    << "1e300"
                                    << ""
                                    << ""
                                    << "";
    // The estimated ET does not need the speed, yet an unreadable speed leaves both results empty.
    QTest::newRow("speed not a number") << "6.5"
                                        << "10.2"
                                        << "130mph"
                                        << "6.45"
                                        << ""
                                        << ""
                                        << "txtRCOldFullMPH";
    // An empty box is reported by name here, whereas the weather dial-in answers an empty box by
    // asking for all values.
    QTest::newRow("empty new interim") << "6.5"
                                       << "10.2"
                                       << "130"
                                       << ""
                                       << ""
                                       << ""
                                       << "txtRCNewInterimET";
}

void TestDialIn::runCompleter()
{
    QFETCH(QString, oldInterimET);
    QFETCH(QString, oldFullET);
    QFETCH(QString, oldFullMPH);
    QFETCH(QString, newInterimET);
    QFETCH(QString, estET);
    QFETCH(QString, estMPH);
    QFETCH(QString, notANumber);

    const RunCompletion result =
        CalcRunCompleter({oldInterimET, oldFullET, oldFullMPH, newInterimET});
    QCOMPARE(result.txtRCEstET, estET);
    QCOMPARE(result.txtRCEstMPH, estMPH);
    QCOMPARE(result.notANumber, notANumber);
    // Looking at the ET is enough because the rows fill or empty both results together.
    QCOMPARE(result.noAnswer, estET.isEmpty() && notANumber.isEmpty());
}

void TestDialIn::canCalcRC_data()
{
    // One list holds the four texts in the order old interim ET, old full ET, old full MPH, new
    // interim ET. The test indexes it from 0 to 3, so a shorter list would be read past its end.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("all there") << QStringList{u"6.5"_s, u"10.2"_s, u"130"_s, u"6.45"_s} << "";
    QTest::newRow("all missing") << QStringList{u""_s, u""_s, u""_s, u""_s}
                                 << "Oops! Old interim ET is missing";
    QTest::newRow("old full ET emptied")
        << QStringList{u"6.5"_s, u""_s, u"130"_s, u"6.45"_s} << "Oops! Old full ET is missing";
    // As in CanCalcStd, a negative value is reported as missing.
    QTest::newRow("speed negative") << QStringList{u"6.5"_s, u"10.2"_s, u"-130"_s, u"6.45"_s}
                                    << "Oops! Old full MPH is missing";
    QTest::newRow("new interim 0") << QStringList{u"6.5"_s, u"10.2"_s, u"130"_s, u"0.0"_s}
                                   << "Oops! Please provide nonzero new interim ET";
}

void TestDialIn::canCalcRC()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, reason);

    const CalcCheck check = CanCalcRC({boxes[0], boxes[1], boxes[2], boxes[3]});
    QCOMPARE(check.reason, reason);
}

// Supplies a main without an application object, which is enough for functions that work on texts
// and need no event loop.
QTEST_APPLESS_MAIN(TestDialIn)
#include "tst_dialin.moc"
