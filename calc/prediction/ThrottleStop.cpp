#include "calc/prediction/ThrottleStop.h"

#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"
#include "calc/prediction/PowerRelation.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t kSetupRuns = 2;
constexpr double kStandardCorr = 1.0;
constexpr double kEqualTimersSlope = 99999.0;

double FuelFactor(bool methanol)
{
    return methanol ? kMethanolWeatherFactor : kGasWeatherFactor;
}

QString InfoText(const std::optional<double>& timerPerStep)
{
    return u".01 ET= "_s + (timerPerStep ? NumberPlain(*timerPerStep) : QString());
}

} // namespace

TSCheck CanCalcTS(const TSPanel& panel, std::span<const TSSetupRow> rows, bool shown)
{
    TSCheck check;
    std::array<QString, kSetupRuns> et14, et18;
    if (rows.size() < kSetupRuns && shown) {
        check.messages << kMsgSetupMissing;
    } else {
        for (size_t i = 0; i < rows.size() && i < kSetupRuns; ++i) {
            check.setupCorr[i] = rows[i].corrFactor.text + u' ';
            check.setupTimer[i] = rows[i].timer.text + u' ';
            et14[i] = rows[i].et14.text + u' ';
            et18[i] = rows[i].et18.text + u' ';
        }
    }
    check.setupET = panel.eighthMile ? et18 : et14;
    const double timerSpan =
        NumberLeading(check.setupTimer[1]) - NumberLeading(check.setupTimer[0]);

    const auto missingOrZero = [](const QString& text) {
        return text.trimmed().isEmpty() || NumberLeading(text) == 0.0;
    };
    if (missingOrZero(panel.oldCorr))
        check.reason = u"Oops! Old correction factor is missing or 0"_s;
    else if (missingOrZero(panel.newCorr))
        check.reason = u"Oops! New correction factor is missing or 0"_s;
    else if (panel.oldTimer.trimmed().isEmpty())
        check.reason = u"Oops! Old timer value is missing"_s;
    else if (missingOrZero(panel.oldET))
        check.reason = u"Oops! Old ET is missing or 0"_s;
    else if (missingOrZero(panel.desiredET))
        check.reason = u"Oops! Please provide nonzero desired ET"_s;
    else if (!(NumberLeading(check.setupET[0]) > 0.0) || !(NumberLeading(check.setupET[1]) > 0.0) ||
             rows.size() != kSetupRuns)
        check.reason = u"Oops! Two setup runs with nonzero ET required"_s;
    else if (timerSpan == 0.0)
        check.reason = u"Oops! Setup runs must have different timer values"_s;
    return check;
}

TSSlope TSSetupSlope(std::span<const TSSetupRow> rows, bool methanol, bool eighthMile)
{
    TSSlope result;
    if (rows.size() < kSetupRuns) {
        result.messages << kMsgSetupMissing;
        return result;
    }
    bool quarterMissing = false;
    for (const TSSetupRow& row : rows)
        if (!(row.et14.number.value_or(0.0) > 0.0))
            quarterMissing = true;
    if (quarterMissing && !eighthMile)
        result.messages << kMsgQuarterMileMissing;

    // The two runs of the lowest correction factors, at standard air.
    BoxReader read(result.notANumber);
    std::array<std::optional<double>, kSetupRuns> standardET;
    std::array<double, kSetupRuns> timer{};
    for (size_t r = 0; r < kSetupRuns; ++r) {
        const TSSetupRow& row = rows[r];
        const double corr = read(row.corrFactor.number, u"iCorrFactor_val"_s);
        const double et = quarterMissing ? read(row.et18.number, u"i18Mile_et"_s)
                                         : read(row.et14.number, u"i14Mile_et"_s);
        timer[r] = read(row.timer.number, u"sThrottleStop2_val"_s);
        if (!read.ok())
            return result;
        standardET[r] = WeatherCorrectedET(et, corr, kStandardCorr, FuelFactor(methanol));
    }
    result.info = InfoText(std::nullopt);
    if (!standardET[0] || !standardET[1])
        return result;
    const double etSpan = *standardET[0] - *standardET[1];
    const double timerSpan = timer[0] - timer[1];
    // Equal standard-day ETs say nothing of how the timer moves the ET.
    if (etSpan == 0.0)
        return result;
    const auto slope = FiniteValue(timerSpan == 0.0 ? kEqualTimersSlope : etSpan / timerSpan);
    if (!slope)
        return result;
    result.slope = *slope;
    result.info = InfoText(FiniteValue(RoundDecimals(timerSpan / (etSpan * 100), 4)));
    return result;
}

TSTimer CalcThrottleStopTimer(const TSPanel& panel, std::span<const TSSetupRow> rows)
{
    TSTimer result;
    if (AnyLeadingZero(
            {&panel.oldTimer, &panel.oldCorr, &panel.oldET, &panel.newCorr, &panel.desiredET})) {
        result.enterAllValues = true;
        return result;
    }
    BoxReader read(result.notANumber);
    const double oldET = read(panel.oldET, u"txtTSOldET"_s);
    const double oldCorr = read(panel.oldCorr, u"txtTSOldCorr"_s);
    const double newCorr = read(panel.newCorr, u"txtTSNewCorr"_s);
    const double oldTimer = read(panel.oldTimer, u"txtTSOldTimer"_s);
    const double desiredET = read(panel.desiredET, u"txtTSDesiredET"_s);
    if (!read.ok())
        return result;

    TSSlope slope = TSSetupSlope(rows, panel.methanol, panel.eighthMile);
    result.messages = std::move(slope.messages);
    result.info = std::move(slope.info);
    result.notANumber = std::move(slope.notANumber);
    if (slope.slope == 0.0)
        return result;
    const auto predicted = WeatherCorrectedET(oldET, oldCorr, newCorr, FuelFactor(panel.methanol));
    if (!predicted)
        return result;
    // Rounded, then a thousandth added: 1.250 shows as 1.251.
    const double timer = oldTimer + (desiredET - *predicted) / slope.slope;
    if (const auto shown = FiniteValue(RoundDecimals(timer, 3) + 0.001))
        result.newTimer = NumberPlain(*shown);
    return result;
}
