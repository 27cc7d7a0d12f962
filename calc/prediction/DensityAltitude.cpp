#include "calc/prediction/DensityAltitude.h"

#include "calc/AbsLess.h"
#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"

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
std::optional<QString> InfoText(double feet)
{
    const auto whole = FiniteValue(std::floor(feet));
    if (!whole)
        return std::nullopt;
    return u".01 sec = "_s + NumberPlain(*whole) + u"Ft."_s;
}

} // namespace

DACheck CanCalcDA(const DAPanel& panel, std::span<const DASetupRow> rows, bool shown)
{
    DACheck check;
    std::array<QString, kPanelRuns> et14, et18;
    if (rows.size() < kPanelRuns && shown) {
        check.messages << kMsgSetupMissing;
    } else {
        for (size_t i = 0; i < rows.size() && i < kPanelRuns; ++i) {
            check.setupDA[i] = rows[i].densityAlt.text;
            et14[i] = rows[i].et14.text;
            et18[i] = rows[i].et18.text + u' ';
        }
    }
    check.setupET = panel.eighthMile ? et18 : et14;

    for (const QString& da : check.setupDA)
        if (da.trimmed().isEmpty()) {
            check.reason = u"Oops! Three setup runs with nonzero DA required"_s;
            return check;
        }
    for (const QString& et : check.setupET)
        if (!(NumberLeading(et) > 0.0)) {
            check.reason = u"Oops! A setup run has no ET"_s;
            return check;
        }
    if (panel.lastRunDA.trimmed().isEmpty())
        check.reason = u"Oops! Last run has no DA"_s;
    else if (!(NumberLeading(panel.lastRunET) > 0.0))
        check.reason = u"Oops! Last run has no ET"_s;
    else if (panel.newDA.trimmed().isEmpty())
        check.reason = u"Oops! Please provide new DA"_s;
    else if (NumberLeading(panel.newDA) == 0.0)
        check.reason = u"Oops! Please provide nonzero new DA"_s;
    return check;
}

DASlope DASetupSlope(std::span<const DASetupRow> rows, bool eighthMile)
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
    bool quarterMissing = false;
    for (const DASetupRow* row : used)
        if (!(row->et14.number.value_or(0.0) > 0.0))
            quarterMissing = true;
    if (quarterMissing && !eighthMile)
        result.messages << kMsgQuarterMileMissing;

    std::vector<double> da, et;
    for (const DASetupRow* row : used) {
        const auto& x = quarterMissing ? row->et18.number : row->et14.number;
        if (!x)
            continue;
        da.push_back(*row->densityAlt.number);
        et.push_back(*x);
    }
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
    if (!std::isfinite(mean) || AbsLess(mean, kNoSlope)) {
        result.messages << kMsgSameDensityAltitude;
        result.slope = std::isfinite(mean) ? mean : 0.0;
    } else {
        feet = kEtStep / mean;
        result.slope = mean;
    }
    result.info = InfoText(feet);
    return result;
}

DADialIn CalcDADialIn(const DAPanel& panel, std::span<const DASetupRow> rows)
{
    DADialIn result;
    if (AnyLeadingZero({&panel.lastRunDA, &panel.lastRunET, &panel.newDA})) {
        result.enterAllValues = true;
        return result;
    }
    static const std::array<QString, kPanelRuns> etBoxes{u"txtET1"_s, u"txtET2"_s, u"txtET3"_s};
    static const std::array<QString, kPanelRuns> daBoxes{u"txtDA1"_s, u"txtDA2"_s, u"txtDA3"_s};
    BoxReader read(result.notANumber);
    std::array<double, kPanelRuns> et{}, da{};
    for (size_t i = 0; i < kPanelRuns; ++i)
        et[i] = read(panel.setupET[i], etBoxes[i]);
    for (size_t i = 0; i < kPanelRuns; ++i)
        da[i] = read(panel.setupDA[i], daBoxes[i]);
    const double newDA = read(panel.newDA, u"txtNewDA"_s);
    const double lastDA = read(panel.lastRunDA, u"txtLastRunDA"_s);
    const double lastET = read(panel.lastRunET, u"txtLastRunET"_s);
    if (!read.ok())
        return result;
    // The dial-in rests on the panel's three runs; the setup line on all.
    const double p =
        (PairSlope(et[0], et[1], da[0], da[1]) + PairSlope(et[0], et[2], da[0], da[2]) +
         PairSlope(et[1], et[2], da[1], da[2])) /
        3;

    DASlope slope = DASetupSlope(rows, panel.eighthMile);
    result.messages = std::move(slope.messages);
    result.info = std::move(slope.info);
    if (slope.slope == 0.0)
        return result;
    if (auto info = InfoText(kEtStep / slope.slope))
        result.info = std::move(info);
    if (const auto dialIn = FiniteValue((newDA - lastDA) * p + lastET))
        result.dialIn = FormatNumber(*dialIn, u"###.###");
    return result;
}
