/*
 * Predicts the next run's ET from how ET changed with density altitude over earlier setup runs.
 * CanCalcDA fills the setup boxes from the stored rows and finds the first reason not to
 * calculate. CalcDADialIn then takes two slopes: one from the three runs in the boxes, which gives
 * the answer, and one from DASetupSlope over all rows, which supplies the messages and the label
 * and can stop the calculation. Both are means of PairSlope over pairs of runs.
 */
#include "calc/prediction/DensityAltitude.h"

#include "calc/AbsLess.h"
#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"

#include <array>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t kPanelRuns = 3;
constexpr double kSameDensityAlt = 0.001; // feet
constexpr double kNoSlope = 0.0001;       // seconds per foot
constexpr double kEtStep = 0.01;          // seconds

// The slope between two runs; two at one DA give 0 rather than a division
// by (almost) zero.
double PairSlope(double etA, double etB, double daA, double daB)
{
    const double span = daA - daB;
    if (AbsLess(span, kSameDensityAlt))
        return 0.0;
    return (etA - etB) / span;
}

// The lbInfo caption of a slope, or none when the feet have no number.
std::optional<QString> SlopeInfoText(double feet)
{
    // floor goes down for negative slopes too: 66.67 feet shows as 66, -66.67 as -67.
    const auto whole = FiniteValue(std::floor(feet));
    if (!whole)
        return std::nullopt;
    return u".01 sec = "_s + NumberPlain(*whole) + u"Ft."_s;
}

} // namespace

DACheck CanCalcDA(const DADialInBoxes& boxes, std::span<const DASetupRow> rows, bool shown)
{
    DACheck check;
    const std::array<QString*, kPanelRuns> da{&check.setup.txtDA1, &check.setup.txtDA2,
                                              &check.setup.txtDA3};
    const std::array<QString*, kPanelRuns> et{&check.setup.txtET1, &check.setup.txtET2,
                                              &check.setup.txtET3};
    // A hidden panel gets no message, but the rows there are still get copied. Either way the
    // missing runs leave empty boxes, so the DA test below sets a reason.
    if (rows.size() < kPanelRuns && shown) {
        check.messages << kMsgSetupMissing;
    } else {
        for (size_t i = 0; i < rows.size() && i < kPanelRuns; ++i) {
            *da[i] = rows[i].densityAlt.text;
            // A 1/8-mile ET shows with a blank after it, a 1/4-mile one without.
            *et[i] = boxes.opt18MileDA ? rows[i].et18.text + u' ' : rows[i].et14.text;
        }
    }

    for (const QString* text : da)
        if (text->trimmed().isEmpty()) {
            check.reason = u"Oops! Three setup runs with nonzero DA required"_s;
            return check;
        }
    for (const QString* text : et)
        if (!(NumberLeading(*text) > 0.0)) {
            check.reason = u"Oops! A setup run has no ET"_s;
            return check;
        }
    // The first test that fails names the reason. The new DA is compared with 0 only, so a
    // negative one passes.
    if (boxes.txtLastRunDA.trimmed().isEmpty())
        check.reason = u"Oops! Last run has no DA"_s;
    else if (!(NumberLeading(boxes.txtLastRunET) > 0.0))
        check.reason = u"Oops! Last run has no ET"_s;
    else if (boxes.txtNewDA.trimmed().isEmpty())
        check.reason = u"Oops! Please provide new DA"_s;
    else if (NumberLeading(boxes.txtNewDA) == 0.0)
        check.reason = u"Oops! Please provide nonzero new DA"_s;
    return check;
}

DASlope DASetupSlope(std::span<const DASetupRow> rows, bool opt18MileDA)
{
    DASlope result;
    if (rows.size() < 2) {
        result.messages << kMsgSetupMissing;
        return result;
    }
    // A run without a DA has no place on the line.
    std::vector<const DASetupRow*> used;
    for (const DASetupRow& row : rows)
        if (row.densityAlt.number)
            used.push_back(&row);
    // One run without a positive 1/4-mile ET moves all runs to the 1/8 mile, so that no pair mixes
    // the two distances.
    bool quarterMissing = false;
    for (const DASetupRow* row : used)
        if (!(row->et14.number.value_or(0.0) > 0.0))
            quarterMissing = true;
    if (quarterMissing && !opt18MileDA)
        result.messages << kMsgQuarterMileMissing;

    std::vector<double> da, et;
    for (const DASetupRow* row : used) {
        const auto& x = quarterMissing ? row->et18.number : row->et14.number;
        if (!x)
            continue;
        da.push_back(*row->densityAlt.number);
        et.push_back(*x);
    }
    // With two runs or more there is at least one pair, so the division by pairs below is never by
    // 0.
    if (da.size() < 2) {
        result.messages << kMsgSetupMissing;
        return result;
    }

    double sum = 0.0;
    int pairs = 0;
    for (size_t a = 0; a < da.size(); ++a)
        for (size_t b = a + 1; b < da.size(); ++b) {
            sum += PairSlope(et[a], et[b], da[a], da[b]);
            ++pairs;
        }
    const double mean = sum / pairs;
    double feet = 0.0;
    // A mean this flat would make the feet huge or undefined, so feet stays 0. The slope itself is
    // kept when finite, and only a slope of exactly 0 stops CalcDADialIn.
    if (!std::isfinite(mean) || AbsLess(mean, kNoSlope)) {
        result.messages << kMsgSameDensityAltitude;
        result.slope = std::isfinite(mean) ? mean : 0.0;
    } else {
        feet = kEtStep / mean;
        result.slope = mean;
    }
    result.lbInfo = SlopeInfoText(feet);
    return result;
}

DADialIn CalcDADialIn(const DADialInBoxes& boxes, std::span<const DASetupRow> rows)
{
    DADialIn result;
    if (AnyLeadingZero({&boxes.txtLastRunDA, &boxes.txtLastRunET, &boxes.txtNewDA})) {
        result.enterAllValues = true;
        return result;
    }
    const DASetupBoxes& setup = boxes.setup;
    // All boxes are read before the single test; when several are bad, the first in this order is
    // named, ETs before DAs.
    BoxReader read(result.notANumber);
    const double et1 = read(setup.txtET1, u"txtET1"_s);
    const double et2 = read(setup.txtET2, u"txtET2"_s);
    const double et3 = read(setup.txtET3, u"txtET3"_s);
    const double da1 = read(setup.txtDA1, u"txtDA1"_s);
    const double da2 = read(setup.txtDA2, u"txtDA2"_s);
    const double da3 = read(setup.txtDA3, u"txtDA3"_s);
    const double newDA = read(boxes.txtNewDA, u"txtNewDA"_s);
    const double lastDA = read(boxes.txtLastRunDA, u"txtLastRunDA"_s);
    const double lastET = read(boxes.txtLastRunET, u"txtLastRunET"_s);
    if (!read.ok())
        return result;
    // The dial-in rests on the panel's three runs; the setup line on all.
    const double p = (PairSlope(et1, et2, da1, da2) + PairSlope(et1, et3, da1, da3) +
                      PairSlope(et2, et3, da2, da3)) /
                     3;

    // Uses the rows, not the boxes the user may have edited, so this slope can differ from p.
    DASlope slope = DASetupSlope(rows, boxes.opt18MileDA);
    result.messages = std::move(slope.messages);
    result.lbInfo = std::move(slope.lbInfo);
    if (slope.slope == 0.0) {
        result.noAnswer = true;
        return result;
    }
    // Replaces the 0 feet that the analysis writes for a very flat slope: 0.00003 gives 333 feet.
    if (auto info = SlopeInfoText(kEtStep / slope.slope))
        result.lbInfo = std::move(info);
    // With p = 0.00015, a last run of 10.15 at 2000 ft and a new DA of 3000 ft, this is 1000 *
    // 0.00015 + 10.15 = 10.3.
    if (const auto dialIn = FiniteValue((newDA - lastDA) * p + lastET))
        result.txtDADialIn = FormatNumber(*dialIn, u"###.###");
    else
        result.noAnswer = true;
    return result;
}
