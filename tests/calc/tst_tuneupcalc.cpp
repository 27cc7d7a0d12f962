/*
 * Tests the tune-up calculations at three levels: the flow and boost curves, the calculators built
 * on them, and the two entry points that turn box texts into writes. Curve and calculator tests
 * pass their inputs straight in, past the validity checks, so they can show what extreme numbers
 * give. The check, click and Auto tests start from a set of good boxes and change the ones a row
 * names. Calculator results are compared as text, since that is what goes into boxes and labels.
 */
#include "calc/NumberText.h"
#include "calc/tuneup/TuneUpCalc.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TuneUp;

namespace {

// Inputs every check passes; each table row changes what it is about.
TuneUpBoxes GoodBoxes()
{
    // Braces fill the members in declaration order, and as these are all QString, a swapped pair
    // would still compile. Here the base ADR comes before the jet; the calculator tables list the
    // jet first.
    TuneUpBoxes boxes;
    boxes.holley = {u"100"_s, u"72"_s, u"95"_s, u"0"_s};
    boxes.precision = {u"100"_s, u"0.052"_s, u"95"_s, u"0"_s};
    // Areas, ADRs and boosts come as old and new pairs, then the old pill and the adjustment. With
    // these boxes the three calculators give 71, 0.051 and 0.19, which the click and Auto tables
    // rely on.
    boxes.fuelInjection = {u"0.4"_s, u"0.4"_s, u"100"_s, u"95"_s, u"0"_s, u"0"_s, u"0.1"_s, u"0"_s};
    return boxes;
}

// Finds a box by its member name. The pointer leads into the caller's structure, so writing
// through it changes that structure, and it must not outlive it.
QString* Box(TuneUpBoxes& boxes, const QString& name)
{
    const std::pair<const char*, QString*> all[] = {
        {"txtBaseADR", &boxes.holley.txtBaseADR},
        {"txtBaseJet", &boxes.holley.txtBaseJet},
        {"txtNewADR", &boxes.holley.txtNewADR},
        {"txtTuneAdjust", &boxes.holley.txtTuneAdjust},
        {"txtPreBaseADR", &boxes.precision.txtPreBaseADR},
        {"txtPreBaseJet", &boxes.precision.txtPreBaseJet},
        {"txtPreNewADR", &boxes.precision.txtPreNewADR},
        {"txtPreTuneAdjust", &boxes.precision.txtPreTuneAdjust},
        {"txtFIArea", &boxes.fuelInjection.txtFIArea},
        {"txtNewFIArea", &boxes.fuelInjection.txtNewFIArea},
        {"txtFIBaseADR", &boxes.fuelInjection.txtFIBaseADR},
        {"txtFINewADR", &boxes.fuelInjection.txtFINewADR},
        {"txtFIBaseBoost", &boxes.fuelInjection.txtFIBaseBoost},
        {"txtFINewBoost", &boxes.fuelInjection.txtFINewBoost},
        {"txtFIBasePill", &boxes.fuelInjection.txtFIBasePill},
        {"txtFITuneAdjust", &boxes.fuelInjection.txtFITuneAdjust},
    };
    for (const auto& [boxName, box] : all)
        if (name == QLatin1StringView(boxName))
            return box;
    // A misspelt name ends the run; otherwise the row would go on to test unchanged boxes. qFatal
    // does not return, so no return statement follows.
    qFatal("no box %s", qPrintable(name));
}

// Boxes changed as "txtBaseJet=100.5;txtTuneAdjust=".
TuneUpBoxes BoxesWith(const QString& changes)
{
    TuneUpBoxes boxes = GoodBoxes();
    for (const QString& change : changes.split(u';', Qt::SkipEmptyParts)) {
        // The text after the first equals sign is taken as it is: "txtBaseJet= 78 " keeps its
        // blanks, and "txtTuneAdjust=" empties the box.
        const qsizetype at = change.indexOf(u'=');
        *Box(boxes, change.left(at)) = change.mid(at + 1);
    }
    return boxes;
}

// What a calculation writes, as "name=text" in the structure's order.
QStringList Written(const TuneUpWrites& w)
{
    QStringList list;
    const std::pair<const char*, const std::optional<QString>*> all[] = {
        {"txtNewJet", &w.txtNewJet},
        {"lblHolleyTuneAdjust", &w.lblHolleyTuneAdjust},
        {"lblNewJet", &w.lblNewJet},
        {"txtPreNewJet", &w.txtPreNewJet},
        {"lblPreTuneAdjust", &w.lblPreTuneAdjust},
        {"txtFINewPill", &w.txtFINewPill},
        {"lblFITuneAdjust", &w.lblFITuneAdjust},
        {"lblFINewPill", &w.lblFINewPill},
    };
    // An unset optional is a box left alone, an empty text is a box cleared. The first adds no
    // item and the second adds "name=", so the tables can tell them apart.
    for (const auto& [name, text] : all)
        if (text->has_value())
            list << QLatin1StringView(name) + u'=' + **text;
    return list;
}

QStringList List(const char* items)
{
    return QString::fromLatin1(items).split(u'|', Qt::SkipEmptyParts);
}

// These must match the calculators' messages to the letter. Three of them are spelled out again in
// the List() texts of the click and Auto tables, so a new wording has to go in there too.
const QString kTooMuch = u"Too Much Change: No More Than 10%"_s;
const QString kOldOut = u"Old Jet Out Of Range: #50 - #100 Only"_s;
const QString kNewOut = u"New Jet Out of Range"_s;
const QString kNoFuel = u"Not Enough Fuel"_s;

} // namespace

class TestTuneUpCalc : public QObject {
    Q_OBJECT
private slots:
    void jetFlow_data();
    void jetFlow();
    void flowToJet_data();
    void flowToJet();
    void holleyJet_data();
    void holleyJet();
    void precisionJet_data();
    void precisionJet();
    void boostFactor_data();
    void boostFactor();
    void pill_data();
    void pill();
    void checks_data();
    void checks();
    void calcClick_data();
    void calcClick();
    void calcAuto_data();
    void calcAuto();
};

void TestTuneUpCalc::jetFlow_data()
{
    QTest::addColumn<double>("jet");
    QTest::addColumn<QString>("flow");
    // The curve is made of straight pieces. Around 50 a size adds 8.9, so 51 gives 186 + 8.9 =
    // 194.9 and 49.5 gives 186 - 4.45 = 181.55. The pieces do not meet at every border: from 55 to
    // 59 a size adds 10.8, which would put 59.5 at 278.6, but that jet already belongs to the next
    // piece and gives 278.
    const std::pair<double, const char*> rows[] = {
        {50, "186"},
        {51, "194.9"},
        {52, "203.8"},
        {53, "212.7"},
        {54, "221.6"},
        {55, "230"},
        {60, "285"},
        {65, "357"},
        {70, "448"},
        {72, "495.6"},
        {75, "567"},
        {76, "587"},
        {80, "709"},
        {89, "983.5"},
        {90, "1014"},
        {95, "1327"},
        {100, "1640"},
        // Each piece runs on to the end of its range.
        {49.5, "181.55"},
        {100.5, "1671.3"},
        {59, "273.2"},
        {59.5, "278"},
        {64, "341"},
        {69, "429"},
        // No flow outside the table.
        {49, "0"},
        {101, "0"},
        {40, "0"},
        {-60, "0"},
    };
    for (const auto& [jet, flow] : rows)
        QTest::addRow("jet %g", jet) << jet << QString::fromLatin1(flow);
}

void TestTuneUpCalc::jetFlow()
{
    QFETCH(double, jet);
    QFETCH(QString, flow);
    // The 15 digits of NumberPlain hide binary noise, so the table can state the flows as short
    // decimals.
    QCOMPARE(NumberPlain(HolleyFlow(jet)), flow);
}

void TestTuneUpCalc::flowToJet_data()
{
    QTest::addColumn<double>("flow");
    QTest::addColumn<QString>("jet");
    // Pairs of flows sit on either side of the borders between pieces. 229 still uses the first,
    // (229 + 259) / 8.9 = 54.83; 229.1 uses the next, (229.1 + 364) / 10.8 = 54.92. The jet can
    // even drop as the flow rises: 284 gives 60, 284.5 gives 59.96. Flows from 185 to just below
    // 1700 have a jet; outside that the result is 0, which means none.
    const std::pair<double, const char*> rows[] = {
        {184.9, "0"},
        {185, "49.8876404494382"},
        {229, "54.8314606741573"},
        {229.1, "54.9166666666667"},
        {284, "60"},
        {284.5, "59.9642857142857"},
        {356, "65.0714285714286"},
        {356.5, "64.9722222222222"},
        {447, "70"},
        {447.5, "69.9789915966387"},
        {586, "75.7983193277311"},
        {586.5, "75.983606557377"},
        {1013, "89.9672131147541"},
        {1013.5, "89.9920127795527"},
        {1699.9, "100.956869009585"},
        {1700, "0"},
    };
    for (const auto& [flow, jet] : rows)
        QTest::addRow("flow %g", flow) << flow << QString::fromLatin1(jet);
}

void TestTuneUpCalc::flowToJet()
{
    QFETCH(double, flow);
    QFETCH(QString, jet);
    QCOMPARE(NumberPlain(HolleyJetForFlow(flow)), jet);
}

void TestTuneUpCalc::holleyJet_data()
{
    // Old jet, old ADR, new ADR, adjustment.
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("newJet");
    QTest::addColumn<QString>("adjustLabel");
    QTest::addColumn<QString>("jetLabel");
    auto row = [](const char* name, const char* inputs, const char* newJet,
                  const QString& adjustLabel = {}, const QString& jetLabel = {}) {
        QTest::newRow(name) << QString::fromLatin1(inputs) << QString::fromLatin1(newJet)
                            << adjustLabel << jetLabel;
    };
    // Jet 72 flows 495.6; times 95 / 100 that is 470.82, and (470.82 + 1218) / 23.8 = 70.96, which
    // one decimal shows as 71.
    row("thinner air", "72 100 95 0", "71");
    row("denser, richer", "80 100 104 2", "81.4");
    row("leaner", "65 95 100 -3", "65.4");
    // The flow falls from 230 to 207, below the border at 229, so the new jet comes from the piece
    // below: (207 + 259) / 8.9 = 52.36.
    row("down a piece", "55 100 90 0", "52.4");
    row("50 unchanged", "50 100 100 0", "50");
    row("100 unchanged", "100 100 100 0", "100");
    row("54 unchanged", "54 100 100 0", "54");
    row("75 unchanged", "75 100 100 0", "75");
    row("adjust 10", "72 100 100 10", "74.1");
    // 446.04 falls in the piece below: the table's jump shows.
    row("adjust -10", "72 100 100 -10", "69.9");
    row("new flow too big", "100 100 104 0", "", {}, kNewOut);
    // Jet 40 has flow 0, so no new jet is found, and the message names the new jet although the
    // old one is out of range too.
    row("no flow", "40 100 100 0", "", {}, kNewOut);
    // The curve runs on past 100, so a new jet is found here; it is the 50 to 100 limit on the old
    // jet that empties the result.
    row("old jet too big", "100.5 100 100 0", "", {}, kOldOut);
    row("old jet too small", "49.5 90 100 0", "", {}, kOldOut);
    row("too much change", "72 100 100 10.5", "", kTooMuch);
    row("too much, new out", "100 100 104 10.5", "", kTooMuch, kNewOut);
    row("too little, old out", "100.5 100 100 -10.5", "", kTooMuch, kOldOut);
    // The ratio overflows; a jet without flow then gives no number at all.
    row("tiny base ADR", "72 1e-300 100 0", "", {}, kNewOut);
    row("tiny base ADR, no flow", "40 1e-300 100 0", "", {}, kNewOut);
    row("huge new ADR", "100 100 1e308 0", "", {}, kNewOut);
}

void TestTuneUpCalc::holleyJet()
{
    QFETCH(QString, inputs);
    // One blank must stand between the inputs: a second would add an empty part and shift those
    // after it.
    const QStringList t = inputs.split(u' ');
    HolleyBoxes boxes;
    boxes.txtBaseJet = t[0];
    boxes.txtBaseADR = t[1];
    boxes.txtNewADR = t[2];
    boxes.txtTuneAdjust = t[3];
    const HolleyResult r = CalcHolleyJet(boxes);
    // QTEST looks up the expected value by column name. The name is a plain string, so a mismatch
    // shows up at run time, not on compiling.
    QTEST(r.txtNewJet, "newJet");
    QTEST(r.lblHolleyTuneAdjust, "adjustLabel");
    QTEST(r.lblNewJet, "jetLabel");
}

void TestTuneUpCalc::precisionJet_data()
{
    // Old diameter, old ADR, new ADR, adjustment.
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("newJet");
    QTest::addColumn<QString>("adjustLabel");
    auto row = [](const char* name, const char* inputs, const char* newJet,
                  const QString& adjustLabel = {}) {
        QTest::newRow(name) << QString::fromLatin1(inputs) << QString::fromLatin1(newJet)
                            << adjustLabel;
    };
    // The area goes with the square of the diameter, so 95 % of the area gives 0.052 * sqrt(0.95)
    // = 0.0507, rounded to 0.051.
    row("thinner air", "0.052 100 95 0", "0.051");
    row("denser, richer", "0.047 98.5 101.2 1.5", "0.048");
    row("unchanged", "0.052 100 100 0", "0.052");
    row("adjust -10", "0.1 100 100 -10", "0.095");
    row("too much change", "0.052 100 95 -10.5", "", kTooMuch);
    // Areas below 0 have no diameter: no result, no message.
    row("area below 0", "0.052 100 5 -10", "");
    row("negative base ADR", "0.052 -100 95 0", "");
    // 1e200 squared is 1e400, beyond the largest double of about 1.8e308.
    row("area overflows", "1e200 100 95 0", "");
    row("ratio overflows", "0.052 1e-300 1e10 0", "");
}

void TestTuneUpCalc::precisionJet()
{
    QFETCH(QString, inputs);
    const QStringList t = inputs.split(u' ');
    PrecisionBoxes boxes;
    boxes.txtPreBaseJet = t[0];
    boxes.txtPreBaseADR = t[1];
    boxes.txtPreNewADR = t[2];
    boxes.txtPreTuneAdjust = t[3];
    const PrecisionResult r = CalcPrecisionJet(boxes);
    QTEST(r.txtPreNewJet, "newJet");
    QTEST(r.lblPreTuneAdjust, "adjustLabel");
}

void TestTuneUpCalc::boostFactor_data()
{
    QTest::addColumn<double>("boost");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("factor");
    // At boost 0 the factor is just below 0, not 0 itself, so a base boost of 0 can still serve as
    // the divisor in the pill calculation.
    QTest::newRow("0") << 0.0 << 9 << "-0.000491801";
    QTest::newRow("10") << 10.0 << 6 << "0.330128";
    QTest::newRow("20") << 20.0 << 6 << "0.457145";
    QTest::newRow("50") << 50.0 << 6 << "0.654902";
    // The long literal is needed to hit the root; pill_data() uses the same number to bring about
    // a division by zero.
    QTest::newRow("its root") << 0.008607787115436074 << 20 << "0";
}

void TestTuneUpCalc::boostFactor()
{
    QFETCH(double, boost);
    QFETCH(int, decimals);
    QTEST(NumberPlain(RoundDecimals(BoostFactor(boost), decimals)), "factor");
}

void TestTuneUpCalc::pill_data()
{
    // Old and new total area, old pill, old and new ADR, old and new boost, adjustment.
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("newPill");
    QTest::addColumn<QString>("adjustLabel");
    QTest::addColumn<QString>("pillLabel");
    auto row = [](const char* name, const char* inputs, const char* newPill,
                  const QString& adjustLabel = {}, const QString& pillLabel = {}) {
        QTest::newRow(name) << QString::fromLatin1(inputs) << QString::fromLatin1(newPill)
                            << adjustLabel << pillLabel;
    };
    const char* const root = "0.008607787115436074"; // k is 0 there
    // Thinner air needs less fuel, which shows as a larger pill: 0.1 becomes 0.19. Denser air or
    // more boost works the other way, until no pill is left and the Not Enough Fuel message
    // appears.
    row("thinner air", "0.4 0.4 0.1 100 95 0 0 0", "0.19");
    row("nothing changed", "0.4 0.4 0.1 100 100 0 0 0", "0.1");
    row("less boost", "0.4 0.4 0.1 100 100 10 8 0", "0.266");
    // The factor for 25 is the same on both sides and cancels, so the pill stays as it was.
    row("equal boosts", "0.4 0.4 0.1 100 100 25 25 0", "0.1");
    // With air and boost unchanged the pill goes with the square root of the area ratio: 0.1 *
    // sqrt(0.44 / 0.4) = 0.1049.
    row("more nozzle area", "0.4 0.44 0.1 100 100 0 0 0", "0.105");
    // The two areas of the ratio are read as leading numbers: "1,000" is 1.
    row("grouped new area", "0.4 1,000 0.1 100 100 0 0 0", "0.158");
    // The boost correction taken from a base boost of 0, as it always was.
    row("boost from 0", "0.4 0.4 0.1 100 100 0 1 0", "7.465");
    row("much denser air", "0.4 0.4 0.1 90 110 0 0 0", "", {}, kNoFuel);
    row("more boost", "0.4 0.4 0.1 100 100 10 12 0", "", {}, kNoFuel);
    row("adjust 10", "0.4 0.4 0.1 100 100 0 0 10", "", {}, kNoFuel);
    row("too much change", "0.4 0.4 0.1 100 100 0 0 -10.5", "", kTooMuch);
    row("too much change, no fuel", "0.4 0.4 0.1 100 95 0 0 10.5", "", kTooMuch, kNoFuel);
    // A division by zero gives no pill.
    QTest::newRow("k 0 at base boost")
        << u"0.4 0.4 0.1 100 100 %1 0 0"_s.arg(QLatin1StringView(root)) << QString() << QString()
        << QString();
    QTest::newRow("k 0 at both boosts")
        << u"0.4 0.4 0.1 100 100 %1 %1 0"_s.arg(QLatin1StringView(root)) << QString() << QString()
        << QString();
    row("pill overflows", "0.4 0.4 1e200 100 100 0 0 0", "");
    row("air overflows", "0.4 0.4 0.1 1e308 -1e308 0 0 0", "");
}

void TestTuneUpCalc::pill()
{
    QFETCH(QString, inputs);
    const QStringList t = inputs.split(u' ');
    FuelInjectionBoxes boxes;
    boxes.txtFIArea = t[0];
    boxes.txtNewFIArea = t[1];
    boxes.txtFIBasePill = t[2];
    boxes.txtFIBaseADR = t[3];
    boxes.txtFINewADR = t[4];
    boxes.txtFIBaseBoost = t[5];
    boxes.txtFINewBoost = t[6];
    boxes.txtFITuneAdjust = t[7];
    const FuelInjectionResult r = CalcFuelInjection(boxes);
    QTEST(r.txtFINewPill, "newPill");
    QTEST(r.lblFITuneAdjust, "adjustLabel");
    QTEST(r.lblFINewPill, "pillLabel");
}

// The boxes start out good, so a false result comes from the change or the manual flag in the row.
// The calculator column picks the check: 0 is Holley, 1 precision and 2 the pill.
void TestTuneUpCalc::checks_data()
{
    QTest::addColumn<int>("calculator");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("valid");

    QTest::newRow("Holley") << 0 << "" << false << true;
    QTest::newRow("Holley, blanks around") << 0 << "txtBaseJet= 78 " << false << true;
    // Valid, though jet 1000 has no flow: the check asks for a number and leaves the range to the
    // calculation.
    QTest::newRow("Holley, exponent") << 0 << "txtBaseJet=1e3" << false << true;
    QTest::newRow("Holley, grouped") << 0 << "txtBaseADR=1,000" << false << true;
    QTest::newRow("Holley, manual") << 0 << "" << true << false;
    QTest::newRow("Holley, empty adjust") << 0 << "txtTuneAdjust=" << false << false;
    QTest::newRow("Holley, sign base ADR") << 0 << "txtBaseADR=-" << false << false;
    QTest::newRow("Holley, blank new ADR") << 0 << "txtNewADR= " << false << false;
    QTest::newRow("Holley, junk jet") << 0 << "txtBaseJet=7a" << false << false;
    // Zero is judged by its value, not by its text, so " 0.0 " fails just as "0" does.
    QTest::newRow("Holley, base ADR 0") << 0 << "txtBaseADR= 0.0 " << false << false;
    QTest::newRow("Holley, new ADR 0") << 0 << "txtNewADR=0" << false << false;
    QTest::newRow("Holley, new ADR < 0") << 0 << "txtNewADR=-95" << false << false;

    QTest::newRow("precision") << 1 << "" << false << true;
    QTest::newRow("precision, manual") << 1 << "" << true << false;
    QTest::newRow("precision, base ADR") << 1 << "txtPreBaseADR=" << false << false;
    QTest::newRow("precision, jet") << 1 << "txtPreBaseJet=-" << false << false;
    QTest::newRow("precision, new ADR") << 1 << "txtPreNewADR=9 5" << false << false;
    QTest::newRow("precision, adjust") << 1 << "txtPreTuneAdjust=+" << false << false;
    QTest::newRow("precision, base ADR 0") << 1 << "txtPreBaseADR=0" << false << false;
    QTest::newRow("precision, new ADR 0") << 1 << "txtPreNewADR=0" << false << false;

    QTest::newRow("pill") << 2 << "" << false << true;
    // The new area is the numerator of the area ratio and may be 0; the old one is the divisor, so
    // its row with 0 is refused.
    QTest::newRow("pill, new area 0") << 2 << "txtNewFIArea=0" << false << true;
    QTest::newRow("pill, manual") << 2 << "" << true << false;
    QTest::newRow("pill, area") << 2 << "txtFIArea=" << false << false;
    QTest::newRow("pill, new area") << 2 << "txtNewFIArea=x" << false << false;
    QTest::newRow("pill, base ADR") << 2 << "txtFIBaseADR=-" << false << false;
    QTest::newRow("pill, new ADR") << 2 << "txtFINewADR=" << false << false;
    QTest::newRow("pill, base boost") << 2 << "txtFIBaseBoost=" << false << false;
    QTest::newRow("pill, new boost") << 2 << "txtFINewBoost=" << false << false;
    QTest::newRow("pill, old pill") << 2 << "txtFIBasePill=7a" << false << false;
    QTest::newRow("pill, adjust") << 2 << "txtFITuneAdjust=-" << false << false;
    QTest::newRow("pill, area 0") << 2 << "txtFIArea= 0 " << false << false;
    QTest::newRow("pill, new ADR 0") << 2 << "txtFINewADR=0" << false << false;
    // The pill's check holds no base ADR test.
    QTest::newRow("pill, base ADR 0") << 2 << "txtFIBaseADR=0" << false << true;
}

void TestTuneUpCalc::checks()
{
    QFETCH(int, calculator);
    QFETCH(QString, changes);
    QFETCH(bool, manual);
    const TuneUpBoxes boxes = BoxesWith(changes);
    bool valid = false;
    // Numbers other than the two named ones go to the pill's check, which is where the table's 2
    // ends up.
    switch (calculator) {
    case kHolley:
        valid = HolleyInputsValid(boxes.holley, manual);
        break;
    case kPrecision:
        valid = PrecisionInputsValid(boxes.precision, manual);
        break;
    default:
        valid = FIInputsValid(boxes.fuelInjection, manual);
        break;
    }
    QTEST(valid, "valid");
}

// A click has three outcomes for a known index: good boxes write the result and its labels, a
// failed check writes an empty result and leaves the labels alone, and manual writes nothing.
void TestTuneUpCalc::calcClick_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("written");

    // The labels are written even without a message, which clears one left by an earlier
    // calculation.
    QTest::newRow("Holley") << 0 << "" << false
                            << List("txtNewJet=71|lblHolleyTuneAdjust=|lblNewJet=");
    QTest::newRow("Holley, message")
        << 0 << "txtBaseJet=40" << false
        << List("txtNewJet=|lblHolleyTuneAdjust=|lblNewJet=New Jet Out of Range");
    QTest::newRow("Holley, check fails") << 0 << "txtBaseADR=0" << false << List("txtNewJet=");
    QTest::newRow("Holley, manual") << 0 << "" << true << QStringList();
    // Manual wins over the failed check: the result box is not cleared, as it is in the row before
    // last.
    QTest::newRow("Holley, manual, check fails") << 0 << "txtBaseJet=" << true << QStringList();
    QTest::newRow("precision") << 1 << "" << false << List("txtPreNewJet=0.051|lblPreTuneAdjust=");
    QTest::newRow("precision, check fails")
        << 1 << "txtPreTuneAdjust=" << false << List("txtPreNewJet=");
    QTest::newRow("precision, manual") << 1 << "" << true << QStringList();
    QTest::newRow("pill") << 2 << "" << false
                          << List("txtFINewPill=0.19|lblFITuneAdjust=|lblFINewPill=");
    QTest::newRow("pill, check fails") << 2 << "txtFIArea=0" << false << List("txtFINewPill=");
    QTest::newRow("pill, manual") << 2 << "" << true << QStringList();
    QTest::newRow("other index") << 3 << "" << false << QStringList();
    QTest::newRow("negative index") << -1 << "" << false << QStringList();
}

void TestTuneUpCalc::calcClick()
{
    QFETCH(int, index);
    QFETCH(QString, changes);
    QFETCH(bool, manual);
    QTEST(Written(cmdCalc_click(index, BoxesWith(changes), manual)), "written");
}

// Auto differs from a click where the check fails: nothing is written and there is no line, so a
// half-typed input leaves the earlier result standing.
void TestTuneUpCalc::calcAuto_data()
{
    QTest::addColumn<QString>("tags"); // Holley, precision and pill frames'
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("leadin"); // "-": no line

    QTest::newRow("Holley") << "True|False|False"
                            << "" << false << List("txtNewJet=71|lblHolleyTuneAdjust=|lblNewJet=")
                            << "Jet: 71";
    // The check passes, as 10.5 is a number, and the calculation then refuses it. The line is
    // still made, with nothing after its prefix.
    QTest::newRow("Holley, message")
        << "True|False|False"
        << "txtTuneAdjust=10.5" << false
        << List("txtNewJet=|lblHolleyTuneAdjust=Too Much Change: No More Than 10%|lblNewJet=")
        << "Jet: ";
    QTest::newRow("Holley, incomplete") << "True|False|False"
                                        << "txtBaseJet=" << false << QStringList() << "-";
    QTest::newRow("Holley, manual") << "True|False|False"
                                    << "" << true << QStringList() << "-";
    QTest::newRow("precision") << "False|True|False"
                               << "" << false << List("txtPreNewJet=0.051|lblPreTuneAdjust=")
                               << "Jet: 0.051";
    // New ADR 5 against 100 leaves 0.05 of the area, and the adjustment is added, not multiplied:
    // 0.05 - 0.10 = -0.05, which has no diameter. The empty texts are still written.
    QTest::newRow("precision, no diameter") << "False|True|False"
                                            << "txtPreNewADR=5;txtPreTuneAdjust=-10" << false
                                            << List("txtPreNewJet=|lblPreTuneAdjust=") << "Jet: ";
    QTest::newRow("pill") << "False|False|True"
                          << "" << false << List("txtFINewPill=0.19|lblFITuneAdjust=|lblFINewPill=")
                          << "Pill: 0.19";
    QTest::newRow("pill, no fuel")
        << "False|False|True"
        << "txtFIBaseADR=90;txtFINewADR=110" << false
        << List("txtFINewPill=|lblFITuneAdjust=|lblFINewPill=Not Enough Fuel") << "Pill: ";
    QTest::newRow("pill, incomplete") << "False|False|True"
                                      << "txtFINewBoost=" << false << QStringList() << "-";
    // The frames are asked in order; the first marked one counts.
    QTest::newRow("Holley before pill")
        << "True|False|True"
        << "" << false << List("txtNewJet=71|lblHolleyTuneAdjust=|lblNewJet=") << "Jet: 71";
    QTest::newRow("precision before pill")
        << "False|True|True"
        << "" << false << List("txtPreNewJet=0.051|lblPreTuneAdjust=") << "Jet: 0.051";
    QTest::newRow("none marked") << "False|False|False"
                                 << "" << false << QStringList() << "-";
    // Case and blanks count: none of these three equals "True".
    QTest::newRow("mark is exact") << "true|TRUE| True"
                                   << "" << false << QStringList() << "-";
}

void TestTuneUpCalc::calcAuto()
{
    QFETCH(QString, tags);
    QFETCH(QString, changes);
    QFETCH(bool, manual);
    QFETCH(QString, leadin);
    const QStringList t = tags.split(u'|');
    const TuneUpAuto result =
        cmdCalc_Auto(BoxesWith(changes), MarkedFrame(t[0], t[1], t[2]), manual);
    QTEST(Written(result.writes), "written");
    // The dash keeps a missing line apart from one with an empty result, such as "Jet: ".
    QCOMPARE(result.leadinValue.value_or(u"-"_s), leadin);
}

QTEST_APPLESS_MAIN(TestTuneUpCalc)
#include "tst_tuneupcalc.moc"
