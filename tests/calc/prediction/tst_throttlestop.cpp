/*
 * Checks the throttle stop timer, which is derived from two stored setup runs and one known run.
 * The setup runs, brought to standard air, give a slope between ET and timer; the known run is
 * moved to the new air, and the slope turns the remaining gap to the desired ET into a timer
 * change. CanCalcTS fills the setup boxes and gives a reason for refusing, from runs in stored
 * order, while CalcThrottleStopTimer takes them ordered by correction factor. SetupRowMaker turns
 * the short row texts into those runs.
 */
#include "calc/prediction/ThrottleStop.h"
#include "tests/calc/prediction/SetupRowMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two 1/4-mile setup runs whose timer a racer can check by hand, in stored
// order and by correction factor alike.
const QString kExample = u"0.98/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s;

// These go into cboTSFuel. A value of -1, for no item chosen, is tried in the timer table and has
// to act like gas.
constexpr int kGas = 0;
constexpr int kMethanol = 1;

// The known run beside those setup runs.
TSBoxes ExamplePanel(int fuel = kGas)
{
    // The first three texts end in a blank, as values loaded from a stored run do, and the last
    // two are as typed, so rows built on this panel cover both forms.
    TSBoxes boxes;
    boxes.txtTSOldTimer = u"1.30 "_s;
    boxes.txtTSOldCorr = u"1.00 "_s;
    boxes.txtTSOldET = u"10.20 "_s;
    boxes.txtTSNewCorr = u"1.01"_s;
    boxes.txtTSDesiredET = u"10.25"_s;
    boxes.cboTSFuel = fuel;
    return boxes;
}

} // namespace

Q_DECLARE_METATYPE(TSBoxes)

class TestThrottleStop : public QObject {
    Q_OBJECT
private slots:
    void canCalcTS_data();
    void canCalcTS();
    void timer_data();
    void timer();
    void enterAllValues_data();
    void enterAllValues();
};

void TestThrottleStop::canCalcTS_data()
{
    QTest::addColumn<TSBoxes>("boxes");
    // Runs are separated by semicolons and hold correction factor, 1/4-mile ET, 1/8-mile ET and
    // timer; ~ stands for Null.
    QTest::addColumn<QString>("rows"); // stored order
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("setupCorr");
    QTest::addColumn<QString>("setupET");
    QTest::addColumn<QString>("setupTimer");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("setupMessage");

    // Every value shows with one blank after it; the ETs of the distance.
    QTest::newRow("1/4 mile") << ExamplePanel() << kExample << true << "0.98 |1.02 "
                              << "10.1 |10.3 "
                              << "1.20 |1.50 "
                              << "" << false;
    TSBoxes eighth = ExamplePanel();
    eighth.opt18MileTS = true;
    QTest::newRow("1/8 mile") << eighth << kExample << true << "0.98 |1.02 "
                              << "6.3 |6.4 "
                              << "1.20 |1.50 "
                              << "" << false;
    // The timers 1.20 and 1.2 differ as texts but are equal as numbers, and the check has to go by
    // the number while the boxes keep the stored text.
    QTest::newRow("equal timers") << ExamplePanel() << u"0.98/10.1/6.3/1.20; 1.02/10.3/6.4/1.2"_s
                                  << true << "0.98 |1.02 "
                                  << "10.1 |10.3 "
                                  << "1.20 |1.2 "
                                  << "Oops! Setup runs must have different timer values" << false;
    // With the panel shown, a single run clears both setup columns and raises the message; the
    // next row differs only in the flag, keeps the run in its boxes and stays silent.
    QTest::newRow("one run, shown") << ExamplePanel() << u"0.98/10.1/6.3/1.20"_s << true << "|"
                                    << "|"
                                    << "|"
                                    << "Oops! Two setup runs with nonzero ET required" << true;
    QTest::newRow("one run, not shown")
        << ExamplePanel() << u"0.98/10.1/6.3/1.20"_s << false << "0.98 |"
        << "10.1 |"
        << "1.20 |"
        << "Oops! Two setup runs with nonzero ET required" << false;
    // The check wants exactly two runs, whereas the calculation accepts three and uses the first
    // two it is given.
    QTest::newRow("three runs: the first two shown, yet refused")
        << ExamplePanel() << kExample + u"; 1.05/10.4/6.5/1.6"_s << true << "0.98 |1.02 "
        << "10.1 |10.3 "
        << "1.20 |1.50 "
        << "Oops! Two setup runs with nonzero ET required" << false;
    // A Null is shown as a lone blank, which is not the same as the empty text of a cleared box.
    QTest::newRow("Null 1/4 ET") << ExamplePanel() << u"0.98/10.1/6.3/1.20; 1.02/~/6.4/1.50"_s
                                 << true << "0.98 |1.02 "
                                 << "10.1 | "
                                 << "1.20 |1.50 "
                                 << "Oops! Two setup runs with nonzero ET required" << false;
    // A run saved without its weather holds a correction factor of 0, or none.
    QTest::newRow("setup corr 0") << ExamplePanel() << u"0/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s
                                  << true << "0 |1.02 "
                                  << "10.1 |10.3 "
                                  << "1.20 |1.50 "
                                  << "Oops! Two setup runs with nonzero correction factor required"
                                  << false;
    QTest::newRow("setup corr Null")
        << ExamplePanel() << u"0.98/10.1/6.3/1.20; ~/10.3/6.4/1.50"_s << true << "0.98 | "
        << "10.1 |10.3 "
        << "1.20 |1.50 "
        << "Oops! Two setup runs with nonzero correction factor required" << false;
    // Only 0 and Null are refused. This differs from CanCalcStd in the dial-in, which turns away
    // negative factors.
    QTest::newRow("setup corr negative passes")
        << ExamplePanel() << u"-0.98/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s << true << "-0.98 |1.02 "
        << "10.1 |10.3 "
        << "1.20 |1.50 "
        << "" << false;
    // Two Null timers count as equal and get the same refusal as two equal numbers.
    QTest::newRow("Null timer") << ExamplePanel() << u"0.98/10.1/6.3/~; 1.02/10.3/6.4/~"_s << true
                                << "0.98 |1.02 "
                                << "10.1 |10.3 "
                                << " | "
                                << "Oops! Setup runs must have different timer values" << false;

    // Builds rows where the setup runs are in order and a single panel box decides the reason. The
    // panel is taken by value, so p can be changed again after each call.
    const auto panelRow = [](const char* name, TSBoxes panel, const char* reason) {
        QTest::newRow(name) << panel << kExample << true << "0.98 |1.02 "
                            << "10.1 |10.3 "
                            << "1.20 |1.50 " << reason << false;
    };
    // p is set back to the example before each new fault, except where a row deliberately builds
    // on the one before it.
    TSBoxes p = ExamplePanel();
    p.txtTSOldCorr = u" "_s;
    panelRow("old corr empty", p, "Oops! Old correction factor is missing or 0");
    p = ExamplePanel();
    p.txtTSOldCorr = u"-1"_s;
    panelRow("old corr negative passes", p, "");
    p = ExamplePanel();
    p.txtTSNewCorr = u"0.0"_s;
    panelRow("new corr 0", p, "Oops! New correction factor is missing or 0");
    p = ExamplePanel();
    p.txtTSOldTimer = u""_s;
    panelRow("old timer empty", p, "Oops! Old timer value is missing");
    // An empty timer is refused but a 0 is not. The calculation then treats that 0 as missing and
    // asks for all values; enterAllValues_data holds the matching row.
    p.txtTSOldTimer = u"0"_s;
    panelRow("old timer 0 passes", p, "");
    p = ExamplePanel();
    p.txtTSOldET = u"abc"_s;
    panelRow("old ET reads as 0", p, "Oops! Old ET is missing or 0");
    p = ExamplePanel();
    p.txtTSDesiredET = u""_s;
    panelRow("desired ET empty", p, "Oops! Please provide nonzero desired ET");
    panelRow("all empty: the first test speaks", TSBoxes(),
             "Oops! Old correction factor is missing or 0");
}

void TestThrottleStop::canCalcTS()
{
    QFETCH(TSBoxes, boxes);
    QFETCH(QString, rows);
    QFETCH(bool, shown);
    QFETCH(QString, setupCorr);
    QFETCH(QString, setupET);
    QFETCH(QString, setupTimer);
    QFETCH(QString, reason);
    QFETCH(bool, setupMessage);

    const auto stored = SetupRowMaker::TS(rows);
    const TSCheck check = CanCalcTS(boxes, stored, shown);
    const TSSetupBoxes& setup = check.setup;
    // Joining the two boxes with a bar makes an empty box, a lone blank and a swapped pair visible
    // in a single comparison.
    QCOMPARE(setup.txtTSR1Corr + u'|' + setup.txtTSR2Corr, setupCorr);
    QCOMPARE(setup.txtTSR1ET + u'|' + setup.txtTSR2ET, setupET);
    QCOMPARE(setup.txtTSR1Timer + u'|' + setup.txtTSR2Timer, setupTimer);
    QCOMPARE(check.reason, reason);
    QCOMPARE(check.messages, setupMessage ? QStringList{kMsgSetupMissing} : QStringList());
}

void TestThrottleStop::timer_data()
{
    QTest::addColumn<TSBoxes>("boxes");
    QTest::addColumn<QString>("rows"); // ordered by correction factor
    QTest::addColumn<QString>("newTimer");
    QTest::addColumn<QString>("info"); // "-" for unchanged
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("notANumber");

    const QStringList none;
    // 1.3769999999999998 before its text is written.
    QTest::newRow("gas") << ExamplePanel() << kExample << "1.377"
                         << ".01 ET= 0.0469" << none << "";
    // With the example runs the standard-day ETs are 10.1682 and 10.2322, so 0.3 of timer moves
    // the ET by 0.0640, and 0.01 of ET takes 0.0469 of timer. The old ET in the new air is
    // 10.2339, which leaves 0.0161 to the desired 10.25. That asks for 0.0755 more timer: 1.3755,
    // rounded to 1.376, plus 0.001.
    QTest::newRow("no fuel item: gas") << ExamplePanel(-1) << kExample << "1.377"
                                       << ".01 ET= 0.0469" << none << "";
    // Methanol's smaller share of the weather spreads the standard-day ETs further, to about
    // 0.121, so 0.01 of ET takes only 0.0248 of timer.
    QTest::newRow("methanol") << ExamplePanel(kMethanol) << kExample << "1.376"
                              << ".01 ET= 0.0248" << none << "";
    // Equal timers take the slope 99999: the old timer, rounded, plus 0.001.
    const QString equalTimers = u"0.98/10.1/6.3/1.20; 1.02/10.3/6.4/1.20"_s;
    // The large slope avoids a division by zero and makes the timer change vanish, so the label
    // shows 0 and the old 1.30 gains only the added 0.001.
    QTest::newRow("equal timers") << ExamplePanel() << equalTimers << "1.301"
                                  << ".01 ET= 0" << none << "";
    TSBoxes onTheThousandth = ExamplePanel();
    onTheThousandth.txtTSOldTimer = u"1.25"_s;
    QTest::newRow("1.250 shows as 1.251") << onTheThousandth << equalTimers << "1.251"
                                          << ".01 ET= 0" << none << "";
    // The third run would change the slope if it took part; the result has to equal that of the
    // first two alone. This relies on the rows being ordered by correction factor.
    QTest::newRow("three runs: the two lowest corrections")
        << ExamplePanel() << kExample + u"; 1.05/11.5/7.0/1.9"_s << "1.377"
        << ".01 ET= 0.0469" << none << "";
    // A run without its 1/4-mile ET: the 1/8-mile ETs, said once.
    TSBoxes eighthRun = ExamplePanel();
    eighthRun.txtTSOldET = u"6.35"_s;
    eighthRun.txtTSDesiredET = u"6.38"_s;
    // Only the first run lacks its 1/4-mile ET, but both runs must switch to 1/8 mile, since a
    // slope across two distances would mean nothing. The ETs 6.3426 and 6.3579 are 0.0153 apart,
    // which gives 0.1958.
    QTest::newRow("quarter missing, 1/4 option")
        << eighthRun << u"0.98/~/6.30/1.20; 1.02/10.3/6.40/1.50"_s << "1.475"
        << ".01 ET= 0.1958" << QStringList{kMsgQuarterMileMissing} << "";
    eighthRun.opt18MileTS = true;
    // A stored 0 counts as missing just like Null. No message is due because the 1/8 mile was
    // chosen anyway.
    QTest::newRow("quarter missing, 1/8 option")
        << eighthRun << u"0.98/0/6.30/1.20; 1.02/10.3/6.40/1.50"_s << "1.475"
        << ".01 ET= 0.1958" << none << "";
    // The data chooses the ET, not the option: whole 1/4-mile data is used.
    QTest::newRow("1/8 option, 1/4 data whole") <<
        [] {
            TSBoxes p = ExamplePanel();
            p.opt18MileTS = true;
            return p;
        }() << kExample << "1.377"
                                                << ".01 ET= 0.0469" << none << "";

    // With too few runs the label is left unchanged, which differs from the rows below, where it
    // is written with no number after the equals sign.
    QTest::newRow("one run") << ExamplePanel() << u"0.98/10.1/6.3/1.20"_s << ""
                             << "-" << QStringList{kMsgSetupMissing} << "";
    // Equal standard-day ETs: no slope, no timer, no division by zero.
    QTest::newRow("equal standard-day ETs")
        << ExamplePanel() << u"1.0/10.1/6.3/1.20; 1.0/10.1/6.3/1.50"_s << ""
        << ".01 ET= " << none << "";
    // Timers and ETs are both equal here, so the special slope for equal timers must not hide that
    // there is no slope at all.
    QTest::newRow("the same run twice")
        << ExamplePanel() << u"1.0/10.1/6.3/1.20; 1.0/10.1/6.3/1.20"_s << ""
        << ".01 ET= " << none << "";
    // A run saved without its weather gives no timer, whatever the fuel's
    // share of the weather would make of its factor of 0.
    QTest::newRow("setup correction 0")
        << ExamplePanel() << u"0/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s << ""
        << ".01 ET= " << none << "";
    QTest::newRow("setup correction 0, methanol, 1/8 mile") <<
        [] {
            TSBoxes p = ExamplePanel(kMethanol);
            p.opt18MileTS = true;
            p.txtTSOldET = u"6.35"_s;
            p.txtTSDesiredET = u"6.38"_s;
            return p;
        }() << u"0/~/6.30/1.20; 1.02/~/6.40/1.50"_s << ""
                                                            << ".01 ET= " << none << "";
    QTest::newRow("setup correction 0 in the second run, methanol")
        << ExamplePanel(kMethanol) << u"0.98/10.1/6.3/1.20; 0/10.3/6.4/1.50"_s << ""
        << ".01 ET= " << none << "";
    // The name reported belongs to a stored field and not to a panel box, and the label stays as
    // it was. The next row shows that the second run's timer is reported under the same name.
    QTest::newRow("setup timer not a number")
        << ExamplePanel() << u"0.98/10.1/6.3/1.25s; 1.02/10.3/6.4/1.50"_s << ""
        << "-" << none << "sThrottleStop2_val";
    QTest::newRow("setup timer Null")
        << ExamplePanel() << u"0.98/10.1/6.3/1.20; 1.02/10.3/6.4/~"_s << ""
        << "-" << none << "sThrottleStop2_val";
    QTest::newRow("setup correction Null")
        << ExamplePanel() << u"~/10.1/6.3/1.20; 1.02/10.3/6.4/1.50"_s << ""
        << "-" << none << "iCorrFactor_val";
    // A panel box that is no number stops before the setup runs are asked.
    TSBoxes badTimer = ExamplePanel();
    badTimer.txtTSOldTimer = u"1.25s"_s;
    QTest::newRow("old timer not a number") << badTimer << u"0.98/10.1/6.3/1.20"_s << ""
                                            << "-" << none << "txtTSOldTimer";
    // A negative correction passes the zero test; no air has it.
    TSBoxes negative = ExamplePanel();
    negative.txtTSOldCorr = u"-1.00"_s;
    // The slope comes from the setup runs alone, so the label is still filled in although the
    // known run yields no timer.
    QTest::newRow("negative old corr") << negative << kExample << ""
                                       << ".01 ET= 0.0469" << none << "";
    // Methanol does not help: 1 + 0.58 * (-1.00 / 1.01 - 1) is about -0.15, so no cube root is
    // taken and the timer stays empty.
    negative.cboTSFuel = kMethanol;
    QTest::newRow("negative old corr, methanol") << negative << kExample << ""
                                                 << ".01 ET= 0.0248" << none << "";
}

void TestThrottleStop::timer()
{
    QFETCH(TSBoxes, boxes);
    QFETCH(QString, rows);
    QFETCH(QString, newTimer);
    QFETCH(QString, info);
    QFETCH(QStringList, messages);
    QFETCH(QString, notANumber);

    const auto ordered = SetupRowMaker::TS(rows);
    const TSTimer result = CalcThrottleStopTimer(boxes, ordered);
    QCOMPARE(result.txtTSNewTimer, newTimer);
    QCOMPARE(result.lbTSInfo.value_or(u"-"_s), info);
    QCOMPARE(result.messages, messages);
    QCOMPARE(result.notANumber, notANumber);
    QCOMPARE(result.noAnswer, newTimer.isEmpty() && notANumber.isEmpty());
    QVERIFY(!result.enterAllValues);

    // The analysis alone says the same, with its slope.
    const TSSlope slope = TSSetupSlope(ordered, boxes.cboTSFuel, boxes.opt18MileTS);
    // TSSetupSlope is given only the runs, the fuel and the distance option, so it cannot notice
    // an unreadable panel box. In those rows the timer stops before the analysis, and the two
    // would rightly differ.
    if (notANumber.startsWith(u"txt"))
        return;
    QCOMPARE(slope.lbTSInfo.value_or(u"-"_s), info);
    QCOMPARE(slope.messages, messages);
    // The slope is nonzero exactly when the label carries a figure. Equal timers count as such,
    // with a label figure of 0 but a slope of 99999.
    QCOMPARE(slope.slope != 0.0, !info.isEmpty() && info != u"-"_s && info != u".01 ET= "_s);
}

void TestThrottleStop::enterAllValues_data()
{
    QTest::addColumn<TSBoxes>("boxes");
    TSBoxes p = ExamplePanel();
    p.txtTSOldTimer = u"0"_s; // passes the check, not the calculation
    QTest::newRow("old timer 0") << p;
    p = ExamplePanel();
    p.txtTSDesiredET = u" "_s;
    QTest::newRow("desired ET empty") << p;
    p = ExamplePanel();
    p.txtTSNewCorr = u"x"_s;
    // Text without a leading number reads as 0 and so asks for all values; text such as 1.25s in
    // the old timer starts with a number and is named as a bad box.
    QTest::newRow("new corr junk") << p;
}

void TestThrottleStop::enterAllValues()
{
    QFETCH(TSBoxes, boxes);

    const auto ordered = SetupRowMaker::TS(kExample);
    const TSTimer result = CalcThrottleStopTimer(boxes, ordered);
    QVERIFY(result.enterAllValues);
    QVERIFY(result.txtTSNewTimer.isEmpty());
    // The setup runs are good here, so an unset label shows that the request for values comes
    // before the runs are analysed.
    QVERIFY(!result.lbTSInfo);
    QVERIFY(result.messages.isEmpty());
}

QTEST_APPLESS_MAIN(TestThrottleStop)
#include "tst_throttlestop.moc"
