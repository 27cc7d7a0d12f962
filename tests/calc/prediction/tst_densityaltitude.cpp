/*
 * Checks the density-altitude dial-in from end to end with small tables of setup runs. CanCalcDA
 * fills the setup boxes from the runs and gives the reason a dial-in is not possible, DASetupSlope
 * turns the runs into seconds per foot and the info line, and CalcDADialIn applies a slope to the
 * last run. Each test pairs with a _data slot that supplies its rows, and SetupRowMaker turns a
 * row's compact text into runs. The expected texts are exact, blanks included, while slopes are
 * compared within a tolerance.
 */
#include "calc/prediction/DensityAltitude.h"
#include "tests/calc/prediction/SetupRowMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three 1/4-mile setup runs at 1000, 2000 and 3000 ft, whose answer a racer
// can check by hand.
const QString kExample = u"1000/10/6.4; 2000/10.13/6.5; 3000/10.29/6.62"_s;

// The setup boxes from their texts "DA1|DA2|DA3" and "ET1|ET2|ET3".
DASetupBoxes Setup(const QString& da, const QString& et)
{
    // Both texts need two bars, since three parts are indexed below without a check. Empty parts
    // are kept by split, so "||" stands for three empty boxes.
    const QStringList d = da.split(u'|'), e = et.split(u'|');
    // The struct is filled in declaration order, which alternates DA and ET run by run; listing
    // the three DAs first would put them in the wrong boxes.
    return {d[0], e[0], d[1], e[1], d[2], e[2]};
}

// The reverse of Setup for the DA half. The bars stay even where a box is empty, so "1000||3000"
// shows that the second box is the empty one.
QString DAs(const DASetupBoxes& setup)
{
    return setup.txtDA1 + u'|' + setup.txtDA2 + u'|' + setup.txtDA3;
}

QString ETs(const DASetupBoxes& setup)
{
    return setup.txtET1 + u'|' + setup.txtET2 + u'|' + setup.txtET3;
}

// The panel as it stands after the check loaded the example's runs.
DADialInBoxes ExamplePanel(const QString& lastRunDA, const QString& lastRunET, const QString& newDA)
{
    DADialInBoxes boxes;
    boxes.txtLastRunDA = lastRunDA;
    boxes.txtLastRunET = lastRunET;
    boxes.txtNewDA = newDA;
    // These are the 1/4-mile ETs of kExample, so the panel and the stored runs agree. A row that
    // wants them to differ replaces setup afterwards.
    boxes.setup = Setup(u"1000|2000|3000"_s, u"10|10.13|10.29"_s);
    return boxes;
}

} // namespace

// Lets addColumn and QFETCH carry whole panels as a column type. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DADialInBoxes)

class TestDensityAltitude : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the table by name: a slot with the suffix _data runs first, then the slot
    // without it runs once for each row. Renaming one of a pair means renaming both.
    void canCalcDA_data();
    void canCalcDA();
    void setupSlope_data();
    void setupSlope();
    void dialIn_data();
    void dialIn();
    void dialInEnterAllValues_data();
    void dialInEnterAllValues();
};

void TestDensityAltitude::canCalcDA_data()
{
    // Column names and types must match the QFETCH lines of the test, and each row must stream its
    // values in this order.
    QTest::addColumn<QString>("rows"); // stored order
    QTest::addColumn<bool>("eighthMile");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("panel"); // last-run DA, last-run ET, new DA
    QTest::addColumn<QString>("setupDA");
    QTest::addColumn<QString>("setupET");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("setupMessage");

    // The trailing blanks are deliberate: a last-run DA or ET that ends in a blank must still
    // count as a number.
    const QStringList ready{u"2500 "_s, u"10.2 "_s, u"3300"_s};
    // The 1/4-mile ET shows without a blank, the 1/8-mile one with one.
    QTest::newRow("1/4 mile") << kExample << false << true << ready << "1000|2000|3000"
                              << "10|10.13|10.29"
                              << "" << false;
    QTest::newRow("1/8 mile") << kExample << true << true << ready << "1000|2000|3000"
                              << "6.4 |6.5 |6.62 "
                              << "" << false;
    // The added run has the lowest DA but comes last, so it would show up in the first box if the
    // check sorted the runs instead of taking them as stored.
    QTest::newRow("four runs: the first three")
        << kExample + u"; 500/9.9/6.3"_s << false << true << ready << "1000|2000|3000"
        << "10|10.13|10.29"
        << "" << false;
    // Too few runs: with the panel shown the boxes stay empty, behind the
    // scenes what there is is loaded.
    QTest::newRow("two runs, shown")
        << u"1000/10/6.4; 2000/10.13/6.5"_s << false << true << ready << "||"
        << "||"
        << "Oops! Three setup runs with nonzero DA required" << true;
    // The two loaded ETs carry the 1/8-mile blank, the third box has none because no run reached
    // it. The reason is the same as with the panel shown, but no message comes with it.
    QTest::newRow("two runs, not shown")
        << u"1000/10/6.4; 2000/10.13/6.5"_s << true << false << ready << "1000|2000|"
        << "6.4 |6.5 |"
        << "Oops! Three setup runs with nonzero DA required" << false;
    QTest::newRow("no runs, not shown")
        << u""_s << false << false << ready << "||"
        << "||"
        << "Oops! Three setup runs with nonzero DA required" << false;
    // Three runs are there, so all are loaded and no message is raised; the Null DA leaves its box
    // empty and still gives the same reason as too few runs.
    QTest::newRow("a run without DA")
        << u"1000/10/6.4; ~/10.13/6.5; 3000/10.29/6.62"_s << false << true << ready << "1000||3000"
        << "10|10.13|10.29"
        << "Oops! Three setup runs with nonzero DA required" << false;
    // A DA of 0 is a DA; a negative one too.
    QTest::newRow("DA 0 and below")
        << u"0/10/6.4; -500/10.13/6.5; 3000/10.29/6.62"_s << false << true << ready << "0|-500|3000"
        << "10|10.13|10.29"
        << "" << false;
    // A Null ET in a loaded run leaves just the blank that 1/8-mile ETs get, and that lone blank
    // must count as no ET.
    QTest::newRow("1/8 ET missing") << u"1000/10/6.4; 2000/10.13/~; 3000/10.29/6.62"_s << true
                                    << true << ready << "1000|2000|3000"
                                    << "6.4 | |6.62 "
                                    << "Oops! A setup run has no ET" << false;
    // An ET of 0 is loaded into its box as it is, yet counts as missing, unlike a DA of 0.
    QTest::newRow("1/4 ET of 0") << u"1000/0/6.4; 2000/10.13/6.5; 3000/10.29/6.62"_s << false
                                 << true << ready << "1000|2000|3000"
                                 << "0|10.13|10.29"
                                 << "Oops! A setup run has no ET" << false;

    // The runs are good in these rows, so the reason can come only from the three panel values.
    const auto panelRow = [](const char* name, const QStringList& panel, const char* reason) {
        QTest::newRow(name) << kExample << false << true << panel << "1000|2000|3000"
                            << "10|10.13|10.29" << reason << false;
    };
    panelRow("last run DA empty", {u" "_s, u"10.2"_s, u"3300"_s}, "Oops! Last run has no DA");
    // The last run may have been at a DA of 0, whereas a new DA of 0 is refused below.
    panelRow("last run DA 0", {u"0"_s, u"10.2"_s, u"3300"_s}, "");
    panelRow("last run ET 0", {u"2500"_s, u"0"_s, u"3300"_s}, "Oops! Last run has no ET");
    panelRow("last run ET negative", {u"2500"_s, u"-10.2"_s, u"3300"_s},
             "Oops! Last run has no ET");
    panelRow("new DA empty", {u"2500"_s, u"10.2"_s, u""_s}, "Oops! Please provide new DA");
    // Zero and text that is no number share one reason; only an empty box gets the plain request
    // for a new DA.
    panelRow("new DA 0", {u"2500"_s, u"10.2"_s, u"0"_s}, "Oops! Please provide nonzero new DA");
    panelRow("new DA junk", {u"2500"_s, u"10.2"_s, u"abc"_s},
             "Oops! Please provide nonzero new DA");
    panelRow("new DA below sea level", {u"2500"_s, u"10.2"_s, u"-500"_s}, "");
    panelRow("new DA grouped", {u"2500"_s, u"10.2"_s, u"3,300"_s}, "");
    panelRow("all empty: the first test speaks", {u""_s, u""_s, u""_s}, "Oops! Last run has no DA");
}

void TestDensityAltitude::canCalcDA()
{
    QFETCH(QString, rows);
    QFETCH(bool, eighthMile);
    QFETCH(bool, shown);
    QFETCH(QStringList, panel);
    QFETCH(QString, setupDA);
    QFETCH(QString, setupET);
    QFETCH(QString, reason);
    QFETCH(bool, setupMessage);

    DADialInBoxes boxes;
    boxes.txtLastRunDA = panel[0];
    boxes.txtLastRunET = panel[1];
    boxes.txtNewDA = panel[2];
    // The option decides which ET column is loaded into the setup boxes.
    boxes.opt18MileDA = eighthMile;
    // Whatever the boxes held is overwritten.
    boxes.setup = Setup(u"9|9|9"_s, u"9|9|9"_s);
    const auto stored = SetupRowMaker::DA(rows);
    const DACheck check = CanCalcDA(boxes, stored, shown);
    QCOMPARE(DAs(check.setup), setupDA);
    QCOMPARE(ETs(check.setup), setupET);
    QCOMPARE(check.reason, reason);
    // The message is expected only where too few runs meet a shown panel; in the other rows the
    // list must be empty, even when there is a reason.
    QCOMPARE(check.messages, setupMessage ? QStringList{kMsgSetupMissing} : QStringList());
}

void TestDensityAltitude::setupSlope_data()
{
    QTest::addColumn<QString>("rows"); // ordered by DA
    QTest::addColumn<bool>("eighthMile");
    QTest::addColumn<QString>("info"); // "-" for unchanged
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<double>("slope");

    const QStringList none;
    // The pairs give 0.13/1000, 0.29/2000 and 0.16/1000, that is 0.00013, 0.000145 and 0.00016,
    // with a mean of 0.000145. The line then shows 0.01/0.000145 = 68.97 feet, rounded down to 68.
    QTest::newRow("three runs checked by hand")
        << kExample << false << ".01 sec = 68Ft." << none << 0.000145;
    QTest::newRow("two runs") << u"1000/10/6.4; 2000/10.13/6.5"_s << false << ".01 sec = 76Ft."
                              << none << 0.00013;
    // All six pairs of four runs, not the first three's.
    QTest::newRow("four runs") << kExample + u"; 4000/10.40/6.7"_s << false << ".01 sec = 73Ft."
                               << none << 0.000135556;
    // The equal pair gives 0 and counts: the mean is over three pairs.
    QTest::newRow("two at one DA among three")
        << u"1000/10.00/6.4; 1000/10.02/6.4; 2000/10.30/6.6"_s << false << ".01 sec = 51Ft." << none
        << 0.000193333;
    QTest::newRow("all at one DA")
        << u"1000/10.00/6.4; 1000/10.02/6.4; 1000/10.30/6.6"_s << false << ".01 sec = 0Ft."
        << QStringList{kMsgSameDensityAltitude} << 0.0;
    // Floor, not truncation: -68.97 feet is -69.
    QTest::newRow("ET falls with DA") << u"1000/10.29/6.6; 2000/10.13/6.5; 3000/10.00/6.4"_s
                                      << false << ".01 sec = -69Ft." << none << -0.000145;
    // One run without a 1/4-mile ET: every run's 1/8-mile ET, said once.
    QTest::newRow("quarter missing, 1/4 option")
        << u"1000/10/6.40; 2000/~/6.50; 3000/0/6.62"_s << false << ".01 sec = 90Ft."
        << QStringList{kMsgQuarterMileMissing} << 0.00011;
    // The same 1/8-mile ETs give (0.0001 + 0.00011 + 0.00012)/3 = 0.00011 here too, but with the
    // 1/8-mile option chosen there is nothing to tell the racer.
    QTest::newRow("quarter missing, 1/8 option") << u"1000/10/6.40; 2000/~/6.50; 3000/10.29/6.62"_s
                                                 << true << ".01 sec = 90Ft." << none << 0.00011;
    // The data chooses the ET, not the option.
    QTest::newRow("1/8 option, 1/4 data whole")
        << kExample << true << ".01 sec = 68Ft." << none << 0.000145;
    // The run without a DA takes part in no pair, so the result is that of the example alone.
    QTest::newRow("a run without DA left out")
        << u"~/10.1/6.5; 1000/10.00/6.40; 2000/10.13/6.50; 3000/10.29/6.62"_s << false
        << ".01 sec = 68Ft." << none << 0.000145;
    QTest::newRow("one run") << u"1000/10/6.4"_s << false << "-" << QStringList{kMsgSetupMissing}
                             << 0.0;
    QTest::newRow("no runs") << u""_s << true << "-" << QStringList{kMsgSetupMissing} << 0.0;
    // Runs are counted after those without a DA are left out: one usable run makes no pair, so the
    // info line stays untouched.
    QTest::newRow("two runs, one without DA")
        << u"~/10.1/6.5; 1000/10.00/6.40"_s << false << "-" << QStringList{kMsgSetupMissing} << 0.0;
}

void TestDensityAltitude::setupSlope()
{
    QFETCH(QString, rows);
    QFETCH(bool, eighthMile);
    QFETCH(QString, info);
    QFETCH(QStringList, messages);
    QFETCH(double, slope);

    const auto ordered = SetupRowMaker::DA(rows);
    const DASlope result = DASetupSlope(ordered, eighthMile);
    // The info line is optional: unset means the label keeps its text, which the tables write as
    // "-" to tell it from an empty text.
    QCOMPARE(result.lbInfo.value_or(u"-"_s), info);
    QCOMPARE(result.messages, messages);
    // Zero must be exact, as it marks equal DAs or no result. Other slopes are written rounded in
    // the table, such as 0.000193333 for 0.00058/3, hence the tolerance of 1e-9.
    if (slope == 0.0)
        QCOMPARE(result.slope, 0.0);
    else
        QVERIFY2(qAbs(result.slope - slope) < 1e-9, qPrintable(QString::number(result.slope)));
}

void TestDensityAltitude::dialIn_data()
{
    QTest::addColumn<DADialInBoxes>("boxes");
    QTest::addColumn<QString>("rows"); // ordered by DA
    QTest::addColumn<QString>("dialIn");
    QTest::addColumn<QString>("info"); // "-" for unchanged
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("notANumber");

    const QStringList none;
    const QString info68 = u".01 sec = 68Ft."_s;
    // The dial-in is the last ET plus slope times the change in DA: 10.20 + 0.000145 * (3300 -
    // 2500) = 10.316.
    QTest::newRow("new DA 3300") << ExamplePanel(u"2500 "_s, u"10.20 "_s, u"3300"_s) << kExample
                                 << "10.316" << info68 << none << "";
    QTest::newRow("new DA as the weather writes it")
        << ExamplePanel(u"2500"_s, u"10.20"_s, u"3,300"_s) << kExample << "10.316" << info68 << none
        << "";
    QTest::newRow("same DA") << ExamplePanel(u"2500"_s, u"10.20"_s, u"2500"_s) << kExample << "10.2"
                             << info68 << none << "";
    // The change is -3000 feet, so 0.435 comes off the last ET and leaves 9.765. The sign of the
    // new DA must survive the reading.
    QTest::newRow("new DA below sea level") << ExamplePanel(u"2500"_s, u"10.20"_s, u"-500"_s)
                                            << kExample << "9.765" << info68 << none << "";

    // The panel's runs give the dial-in; two of them at one DA make a pair
    // of slope 0 rather than a division by zero.
    DADialInBoxes sameDA = ExamplePanel(u"2500"_s, u"10.20"_s, u"3300"_s);
    sameDA.setup = Setup(u"1000|1000|3000"_s, u"10.00|10.02|10.30"_s);
    // The panel's pairs give 0, 0.00015 and 0.00014, a mean of about 0.0000967, and 800 feet add
    // 0.077. The info line still shows the 68 feet of the stored runs, and no message comes
    // although the panel's own slope is below 0.0001.
    QTest::newRow("two panel runs at one DA")
        << sameDA << kExample << "10.277" << info68 << none << "";
    // All at one DA: no slope, no dial-in, and no division by zero either.
    DADialInBoxes oneDA = sameDA;
    oneDA.setup = Setup(u"1000|1000|1000"_s, u"10.00|10.02|10.30"_s);
    QTest::newRow("all at one DA")
        << oneDA << u"1000/10.00/6.4; 1000/10.02/6.4; 1000/10.30/6.6"_s << ""
        << ".01 sec = 0Ft." << QStringList{kMsgSameDensityAltitude} << "";
    // A slope below 0.0001 s/ft is reported, yet the dial-in goes on and the
    // line shows its feet.
    DADialInBoxes gentle = ExamplePanel(u"2500"_s, u"10.20"_s, u"3300"_s);
    gentle.setup = Setup(u"1000|2000|3000"_s, u"10.00|10.05|10.10"_s);
    // A slope of 0.00005 gives 0.01/0.00005 = 200 feet, and 800 feet add 0.04 to 10.20.
    QTest::newRow("gentle slope") << gentle << u"1000/10.00/6.4; 2000/10.05/6.5; 3000/10.10/6.6"_s
                                  << "10.24"
                                  << ".01 sec = 200Ft." << QStringList{kMsgSameDensityAltitude}
                                  << "";
    // The panel holds three good runs, but a single stored run is enough to stop the dial-in.
    QTest::newRow("too few runs") << ExamplePanel(u"2500"_s, u"10.20"_s, u"3300"_s)
                                  << u"1000/10/6.4"_s << ""
                                  << "-" << QStringList{kMsgSetupMissing} << "";

    DADialInBoxes badET = ExamplePanel(u"2500"_s, u"10.20"_s, u"3300"_s);
    badET.setup.txtET2 = u"10.13s"_s;
    // A setup box that is no number is named in notANumber, and the info line stays unset.
    QTest::newRow("setup ET not a number") << badET << kExample << ""
                                           << "-" << none << "txtET2";
    DADialInBoxes emptyDA = ExamplePanel(u"2500"_s, u"10.20"_s, u"3300"_s);
    emptyDA.setup.txtDA3 = QString();
    QTest::newRow("setup DA empty") << emptyDA << kExample << ""
                                    << "-" << none << "txtDA3";
    // Text that only starts with a number is not treated as a missing value; the box is named
    // instead. Plain "abc" takes the other way, through enterAllValues.
    QTest::newRow("12abc") << ExamplePanel(u"2500"_s, u"12abc"_s, u"3300"_s) << kExample << ""
                           << "-" << none << "txtLastRunET";
    // Both DAs are valid doubles, but their difference of 2e308 overflows. No box is at fault, so
    // the dial-in stays empty with no name given, and the info line is still set.
    QTest::newRow("beyond doubles") << ExamplePanel(u"-1e308"_s, u"10.2"_s, u"1e308"_s) << kExample
                                    << "" << info68 << none << "";
}

void TestDensityAltitude::dialIn()
{
    QFETCH(DADialInBoxes, boxes);
    QFETCH(QString, rows);
    QFETCH(QString, dialIn);
    QFETCH(QString, info);
    QFETCH(QStringList, messages);
    QFETCH(QString, notANumber);

    const auto ordered = SetupRowMaker::DA(rows);
    const DADialIn result = CalcDADialIn(boxes, ordered);
    QCOMPARE(result.txtDADialIn, dialIn);
    QCOMPARE(result.lbInfo.value_or(u"-"_s), info);
    QCOMPARE(result.messages, messages);
    QCOMPARE(result.notANumber, notANumber);
    // An empty dial-in has either a box to blame or noAnswer set, never both, and a row with a
    // dial-in has neither.
    QCOMPARE(result.noAnswer, dialIn.isEmpty() && notANumber.isEmpty());
    QVERIFY(!result.enterAllValues);
}

void TestDensityAltitude::dialInEnterAllValues_data()
{
    QTest::addColumn<DADialInBoxes>("boxes");
    // A last-run DA of 0 passes the check, yet the dial-in wants every value.
    QTest::newRow("last run DA 0") << ExamplePanel(u"0"_s, u"10.20"_s, u"3300"_s);
    QTest::newRow("last run ET empty") << ExamplePanel(u"2500"_s, u""_s, u"3300"_s);
    QTest::newRow("new DA junk") << ExamplePanel(u"2500"_s, u"10.20"_s, u"abc"_s);
}

void TestDensityAltitude::dialInEnterAllValues()
{
    QFETCH(DADialInBoxes, boxes);

    const auto ordered = SetupRowMaker::DA(kExample);
    const DADialIn result = CalcDADialIn(boxes, ordered);
    // A missing value ends the calculation before the slope is reported: no dial-in, no info line
    // and no message, though the runs themselves are good.
    QVERIFY(result.enterAllValues);
    QVERIFY(result.txtDADialIn.isEmpty());
    QVERIFY(!result.lbInfo);
    QVERIFY(result.messages.isEmpty());
}

// Supplies main without an application object, so a test added here cannot rely on one, for
// example for an event loop.
QTEST_APPLESS_MAIN(TestDensityAltitude)
#include "tst_densityaltitude.moc"
