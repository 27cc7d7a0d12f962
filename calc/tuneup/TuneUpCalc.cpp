/*
 * Computes a new Holley jet, a new precision jet or a new fuel-injection pill from an old setting,
 * the change in ADR and a percentage adjustment. cmdCalc_click checks the panel with its
 * InputsValid function, runs the matching calculator and copies the texts into a set of optional
 * writes, where an unset entry leaves a box alone. cmdCalc_Auto does the same for the frame chosen
 * by MarkedFrame and adds a lead-in text. The calculators turn sizes into flow or area, scale that
 * and turn it back. They rely on the checks having run first, since they do not test their
 * divisors themselves.
 */
#include "calc/tuneup/TuneUpCalc.h"

#include "calc/NumberText.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace TuneUp {

namespace {

// These texts also steer the calculation: a label that is not empty holds back the result beside
// it.
const QString kTooMuchChange = u"Too Much Change: No More Than 10%"_s;
const QString kOldJetOutOfRange = u"Old Jet Out Of Range: #50 - #100 Only"_s;
const QString kNewJetOutOfRange = u"New Jet Out of Range"_s;
const QString kNotEnoughFuel = u"Not Enough Fuel"_s;

// A box the check let through; a text it would not have passed reads as no
// number, so the result comes out empty rather than from a made-up value.
double Value(QStringView text)
{
    return NumberStrict(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

// A new ADR of 0 or below is no air to tune for: it gave a jet diameter of 0,
// the root of a negative area, or a huge pill.
bool AdrValid(QStringView baseADR, QStringView newADR)
{
    // The base ADR divides the new one in both jet calculators, so 0 cannot be let through.
    return NumberLeading(baseADR) != 0.0 && Value(newADR) > 0.0;
}

// Beyond 10 either way is too much; exactly 10 is accepted.
QString AdjustLabel(double adjust)
{
    return std::abs(adjust) > 10 ? kTooMuchChange : QString();
}

} // namespace

bool IsNumeric(QStringView text)
{
    return NumberStrict(text).has_value();
}

QString ResultText(double value, int decimals)
{
    // NumberPlain has no text for a value that is not finite.
    return NumberPlain(RoundDecimals(value, decimals));
}

// A table of straight pieces, each starting from the flow of its first whole jet: jet 62 gives 285
// + 14 * 2 = 313. A fractional jet between two pieces is reckoned backwards from the upper one, so
// 54.5 gives 230 - 5.4 = 224.6. Outside 49 to 101, both ends excluded, the flow is 0.
double HolleyFlow(double jet)
{
    if (jet > 49 && jet <= 54)
        return 186 + 8.9 * (jet - 50);
    if (jet > 54 && jet <= 59)
        return 230 + 10.8 * (jet - 55);
    if (jet > 59 && jet <= 64)
        return 285 + 14 * (jet - 60);
    if (jet > 64 && jet <= 69)
        return 357 + 18 * (jet - 65);
    if (jet > 69 && jet <= 75)
        return 448 + 23.8 * (jet - 70);
    if (jet > 75 && jet <= 89)
        return 587 + 30.5 * (jet - 76);
    if (jet > 89 && jet < 101)
        return 1014 + 62.6 * (jet - 90);
    return 0;
}

// The inverse of HolleyFlow, with the same starting flows and slopes: 313 gives 60 + 28 / 14 = 62.
// A constant changed in one function must change in the other, or an unchanged tune would no
// longer return its own whole jet.
double HolleyJetForFlow(double flow)
{
    if (flow >= 185 && flow <= 229)
        return 50 + (flow - 186) / 8.9;
    if (flow > 229 && flow <= 284)
        return 55 + (flow - 230) / 10.8;
    if (flow > 284 && flow <= 356)
        return 60 + (flow - 285) / 14;
    if (flow > 356 && flow <= 447)
        return 65 + (flow - 357) / 18;
    if (flow > 447 && flow <= 586)
        return 70 + (flow - 448) / 23.8;
    if (flow > 586 && flow <= 1013)
        return 76 + (flow - 587) / 30.5;
    if (flow > 1013 && flow < 1700)
        return 90 + (flow - 1014) / 62.6;
    return 0;
}

double OrificeArea(double diameter)
{
    return (diameter / 2) * (diameter / 2) * kPi;
}

double OrificeDiameter(double area)
{
    // Undoes OrificeArea. An area below 0 gives NaN, which the callers turn into an empty text
    // through ResultText.
    return 2 * std::sqrt(area / kPi);
}

double BoostFactor(double boost)
{
    // A fifth-degree polynomial in the boost, giving about 0.3301 at 10. At 0 it is -0.000491801
    // and not 0, so CalcFuelInjection can still divide by it for a base boost of 0.
    const double x = boost;
    return 1.79025e-08 * std::pow(x, 5) - 2.47833e-06 * std::pow(x, 4) +
           0.00013143 * std::pow(x, 3) - 0.00349462 * std::pow(x, 2) + 0.0571645 * x - 0.000491801;
}

bool HolleyInputsValid(const HolleyBoxes& boxes, bool manualSetup)
{
    return IsNumeric(boxes.txtTuneAdjust) && IsNumeric(boxes.txtBaseADR) &&
           IsNumeric(boxes.txtNewADR) && IsNumeric(boxes.txtBaseJet) &&
           AdrValid(boxes.txtBaseADR, boxes.txtNewADR) && !manualSetup;
}

bool PrecisionInputsValid(const PrecisionBoxes& boxes, bool manualSetup)
{
    return IsNumeric(boxes.txtPreBaseADR) && IsNumeric(boxes.txtPreNewADR) &&
           IsNumeric(boxes.txtPreBaseJet) && IsNumeric(boxes.txtPreTuneAdjust) &&
           AdrValid(boxes.txtPreBaseADR, boxes.txtPreNewADR) && !manualSetup;
}

bool FIInputsValid(const FuelInjectionBoxes& boxes, bool manualSetup)
{
    // The old area must not be 0 because the new area is divided by it. The base ADR has no such
    // test, since fuel injection uses the difference of the two ADRs and not their ratio.
    return IsNumeric(boxes.txtFIBaseADR) && IsNumeric(boxes.txtFINewBoost) &&
           IsNumeric(boxes.txtFITuneAdjust) && IsNumeric(boxes.txtNewFIArea) &&
           IsNumeric(boxes.txtFIBaseBoost) && IsNumeric(boxes.txtFIBasePill) &&
           IsNumeric(boxes.txtFINewADR) && IsNumeric(boxes.txtFIArea) &&
           NumberLeading(QStringView(boxes.txtFIArea).trimmed()) != 0.0 &&
           Value(boxes.txtFINewADR) > 0.0 && !manualSetup;
}

HolleyResult CalcHolleyJet(const HolleyBoxes& boxes)
{
    const double baseADR = Value(boxes.txtBaseADR);
    const double newADR = Value(boxes.txtNewADR);
    const double jet = Value(boxes.txtBaseJet);
    const double adjust = Value(boxes.txtTuneAdjust);
    HolleyResult result;

    const double flow = HolleyFlow(jet);
    result.lblHolleyTuneAdjust = AdjustLabel(adjust);
    // The adjustment is added to the ADR ratio as a percentage of the old flow. Jet 70 flows 448;
    // going from ADR 100 to 95 with an adjustment of 2 gives 0.97 * 448 = 434.56, which is jet
    // 69.3.
    const double newFlow = (newADR / baseADR + adjust / 100) * flow;
    // Written so that a flow that is no number falls out of range too.
    if (newFlow >= 185 && newFlow < 1700) {
        // A jet just outside the range, such as 49.5, still has a flow and can get here. One
        // farther out has a flow of 0 and takes the other branch.
        if (!(jet >= 50 && jet <= 100))
            result.lblNewJet = kOldJetOutOfRange;
    } else {
        result.lblNewJet = kNewJetOutOfRange;
    }
    // Both labels must be empty. The flow limits tested above are those of HolleyJetForFlow, so
    // its 0 for an unknown flow does not appear as a jet.
    if (result.lblHolleyTuneAdjust.isEmpty() && result.lblNewJet.isEmpty())
        result.txtNewJet = ResultText(HolleyJetForFlow(newFlow), 1);
    return result;
}

PrecisionResult CalcPrecisionJet(const PrecisionBoxes& boxes)
{
    const double baseADR = Value(boxes.txtPreBaseADR);
    const double newADR = Value(boxes.txtPreNewADR);
    const double diameter = Value(boxes.txtPreBaseJet);
    const double adjust = Value(boxes.txtPreTuneAdjust);
    PrecisionResult result;

    const double area = OrificeArea(diameter);
    result.lblPreTuneAdjust = AdjustLabel(adjust);
    // The area is scaled, so the diameter follows the square root: a jet of 0.100 with an ADR
    // ratio of 1.10 and no adjustment becomes 0.105.
    const double newArea = (newADR / baseADR + adjust / 100) * area;
    // A new area below 0 has no diameter: no result, and no message either.
    if (result.lblPreTuneAdjust.isEmpty())
        result.txtPreNewJet = ResultText(OrificeDiameter(newArea), 3);
    return result;
}

FuelInjectionResult CalcFuelInjection(const FuelInjectionBoxes& boxes)
{
    const double area = Value(boxes.txtFIArea);
    const double pill = Value(boxes.txtFIBasePill);
    const double baseADR = Value(boxes.txtFIBaseADR);
    const double newADR = Value(boxes.txtFINewADR);
    const double baseBoost = Value(boxes.txtFIBaseBoost);
    const double newBoost = Value(boxes.txtFINewBoost);
    const double adjust = Value(boxes.txtFITuneAdjust);
    FuelInjectionResult result;

    // The adjustment is subtracted in the next step, while the jet calculators add it, so a
    // positive one makes the pill smaller. With q0 = 0.01, an area of 0.04 and an ADR going from
    // 100 to 98, q1 is 0.01 + 0.02 * 0.05 = 0.011.
    const double q0 = OrificeArea(pill);
    result.lblFITuneAdjust = AdjustLabel(adjust);
    // The air correction is in percentage points of the combined area.
    const double q1 = q0 + (baseADR - newADR - adjust) / 100 * (area + q0);
    // With equal boosts k0 - k1 is 0, and q2 stays equal to q1.
    const double k0 = BoostFactor(baseBoost);
    const double k1 = BoostFactor(newBoost);
    // At a base boost where k0 is 0 this is no number, and the pill is empty.
    const double q2 = q1 + (k0 - k1) / k0 * (q1 * k0 + area);
    // Scales by new nozzle area over old, so unchanged nozzles leave q2 as it is.
    const double q3 = q2 * (NumberLeading(boxes.txtNewFIArea) / NumberLeading(boxes.txtFIArea));
    // NaN is not below 0, so it raises no message here and ends as an empty pill text.
    if (q3 < 0)
        result.lblFINewPill = kNotEnoughFuel;
    if (result.lblFITuneAdjust.isEmpty() && result.lblFINewPill.isEmpty())
        result.txtFINewPill = ResultText(OrificeDiameter(q3), 3);
    return result;
}

TuneUpWrites cmdCalc_click(int index, const TuneUpBoxes& boxes, bool manualSetup)
{
    // Nothing is set at first, and an unknown index returns it that way. With a manual setup the
    // checks fail and the typed result is left alone; with other invalid input only the result box
    // is emptied, while the labels keep their text.
    TuneUpWrites writes;
    switch (index) {
    case kHolley:
        if (HolleyInputsValid(boxes.holley, manualSetup)) {
            HolleyResult r = CalcHolleyJet(boxes.holley);
            writes.txtNewJet = r.txtNewJet;
            writes.lblHolleyTuneAdjust = r.lblHolleyTuneAdjust;
            writes.lblNewJet = r.lblNewJet;
        } else if (!manualSetup) {
            writes.txtNewJet = QString();
        }
        break;
    case kPrecision:
        if (PrecisionInputsValid(boxes.precision, manualSetup)) {
            PrecisionResult r = CalcPrecisionJet(boxes.precision);
            writes.txtPreNewJet = r.txtPreNewJet;
            writes.lblPreTuneAdjust = r.lblPreTuneAdjust;
        } else if (!manualSetup) {
            writes.txtPreNewJet = QString();
        }
        break;
    case kFuelInjection:
        if (FIInputsValid(boxes.fuelInjection, manualSetup)) {
            FuelInjectionResult r = CalcFuelInjection(boxes.fuelInjection);
            writes.txtFINewPill = r.txtFINewPill;
            writes.lblFITuneAdjust = r.lblFITuneAdjust;
            writes.lblFINewPill = r.lblFINewPill;
        } else if (!manualSetup) {
            writes.txtFINewPill = QString();
        }
        break;
    default:
        break;
    }
    return writes;
}

int MarkedFrame(QStringView holleyTag, QStringView precisionTag, QStringView fuelInjectionTag)
{
    const QStringView marked = u"True";
    // The comparison is exact, capitals included. If several frames are marked, the first in this
    // order wins; the -1 for none makes cmdCalc_Auto return an empty result.
    if (holleyTag == marked)
        return kHolley;
    if (precisionTag == marked)
        return kPrecision;
    if (fuelInjectionTag == marked)
        return kFuelInjection;
    return -1;
}

TuneUpAuto cmdCalc_Auto(const TuneUpBoxes& boxes, int markedFrame, bool manualSetup)
{
    TuneUpAuto result;
    bool valid = false;
    switch (markedFrame) {
    case kHolley:
        valid = HolleyInputsValid(boxes.holley, manualSetup);
        break;
    case kPrecision:
        valid = PrecisionInputsValid(boxes.precision, manualSetup);
        break;
    case kFuelInjection:
        valid = FIInputsValid(boxes.fuelInjection, manualSetup);
        break;
    default:
        break;
    }
    // This test must stay ahead of the dereferences below. cmdCalc_click repeats the same check on
    // the same boxes, so once it has passed, the result text of that frame is set, though it may
    // be empty.
    if (!valid)
        return result;
    result.writes = cmdCalc_click(markedFrame, boxes, manualSetup);
    switch (markedFrame) {
    case kHolley:
        result.leadinValue = u"Jet: "_s + *result.writes.txtNewJet;
        break;
    case kPrecision:
        result.leadinValue = u"Jet: "_s + *result.writes.txtPreNewJet;
        break;
    // Only fuel injection can arrive here, because an unknown frame has already returned as not
    // valid.
    default:
        result.leadinValue = u"Pill: "_s + *result.writes.txtFINewPill;
        break;
    }
    return result;
}

} // namespace TuneUp
