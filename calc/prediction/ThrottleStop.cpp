/*
 * Finds how far the ET moves per second of timer from two setup runs, then uses that slope to turn
 * an ET gap into a new timer setting. CanCalcTS is the check beforehand: it fills the setup boxes
 * and gives the first reason against calculating. CalcThrottleStopTimer reads the panel, calls
 * TSSetupSlope for the slope, label and messages, and brings the known run to the new air with
 * WeatherCorrectedET. No state is kept between calls, and the order of the rows matters because
 * the first two are the ones used.
 */
#include "calc/prediction/ThrottleStop.h"

#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"
#include "calc/prediction/PowerRelation.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t kSetupRuns = 2;
constexpr double kStandardCorr = 1.0;
constexpr double kEqualTimersSlope = 99999.0;

// Any other selection, -1 for none included, counts as gas.
constexpr int kMethanolItem = 1;

bool Methanol(int cboTSFuel)
{
    return cboTSFuel == kMethanolItem;
}

// Without a value the label keeps its lead text and nothing follows it, which marks setup runs
// that give no slope.
QString TimerInfoText(const std::optional<double>& timerPerStep)
{
    return u".01 ET= "_s + (timerPerStep ? NumberPlain(*timerPerStep) : QString());
}

} // namespace

TSCheck CanCalcTS(const TSBoxes& boxes, std::span<const TSSetupRow> rows, bool shown)
{
    TSCheck check;
    TSSetupBoxes& setup = check.setup;
    const std::array<std::array<QString*, 3>, kSetupRuns> runs{
        {{&setup.txtTSR1Corr, &setup.txtTSR1ET, &setup.txtTSR1Timer},
         {&setup.txtTSR2Corr, &setup.txtTSR2ET, &setup.txtTSR2Timer}}};
    if (rows.size() < kSetupRuns && shown) {
        check.messages << kMsgSetupMissing;
    } else {
        // A hidden panel with a single run also comes here: that run is shown, the second run's
        // boxes stay empty, and no message is raised. Runs after the second are ignored.
        for (size_t i = 0; i < rows.size() && i < kSetupRuns; ++i) {
            const TSSetupRow& row = rows[i];
            *runs[i][0] = row.corrFactor.text + u' ';
            *runs[i][1] = (boxes.opt18MileTS ? row.et18.text : row.et14.text) + u' ';
            *runs[i][2] = row.timer.text + u' ';
        }
    }
    // Taken from the boxes just filled. An unfilled box counts as 0 here, but the tests on the ETs
    // and the number of runs come first and give the reason in that case.
    const double timerSpan = NumberLeading(setup.txtTSR2Timer) - NumberLeading(setup.txtTSR1Timer);

    const auto missingOrZero = [](const QString& text) {
        return text.trimmed().isEmpty() || NumberLeading(text) == 0.0;
    };
    // The user's own boxes are tested before the setup runs. Within the setup runs the equal-timer
    // test is last, because it says something useful only once two complete runs are known to
    // exist.
    if (missingOrZero(boxes.txtTSOldCorr))
        check.reason = u"Oops! Old correction factor is missing or 0"_s;
    else if (missingOrZero(boxes.txtTSNewCorr))
        check.reason = u"Oops! New correction factor is missing or 0"_s;
    else if (boxes.txtTSOldTimer.trimmed().isEmpty())
        check.reason = u"Oops! Old timer value is missing"_s;
    else if (missingOrZero(boxes.txtTSOldET))
        check.reason = u"Oops! Old ET is missing or 0"_s;
    else if (missingOrZero(boxes.txtTSDesiredET))
        check.reason = u"Oops! Please provide nonzero desired ET"_s;
    else if (!(NumberLeading(setup.txtTSR1ET) > 0.0) || !(NumberLeading(setup.txtTSR2ET) > 0.0) ||
             rows.size() != kSetupRuns)
        check.reason = u"Oops! Two setup runs with nonzero ET required"_s;
    // A run saved without its weather holds no correction factor to bring it
    // to standard air.
    else if (NumberLeading(setup.txtTSR1Corr) == 0.0 || NumberLeading(setup.txtTSR2Corr) == 0.0)
        check.reason = u"Oops! Two setup runs with nonzero correction factor required"_s;
    else if (timerSpan == 0.0)
        check.reason = u"Oops! Setup runs must have different timer values"_s;
    return check;
}

TSSlope TSSetupSlope(std::span<const TSSetupRow> rows, int cboTSFuel, bool opt18MileTS)
{
    TSSlope result;
    if (rows.size() < kSetupRuns) {
        result.messages << kMsgSetupMissing;
        return result;
    }
    // Every row is looked at, not just the two used below, so a third run without a positive
    // 1/4-mile ET also moves both runs to their 1/8-mile ETs. The two ETs thus always belong to
    // the same distance. The message does not stop the analysis.
    bool quarterMissing = false;
    for (const TSSetupRow& row : rows)
        if (!(row.et14.number.value_or(0.0) > 0.0))
            quarterMissing = true;
    if (quarterMissing && !opt18MileTS)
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
        // Tested inside the loop, so a bad column in the first run ends the work before the second
        // is read. Messages gathered so far stay in the result.
        if (!read.ok())
            return result;
        // A factor of 0 is a run saved without its weather: it has no
        // standard-air ET, whatever a fuel's share of the weather makes of it.
        if (corr != 0.0)
            standardET[r] =
                WeatherCorrectedET(et, corr, kStandardCorr, FuelFactor(Methanol(cboTSFuel)));
    }
    // From here on the label is rewritten even when no slope follows. The returns above leave it
    // unset, so the window keeps the old text.
    result.lbTSInfo = TimerInfoText(std::nullopt);
    if (!standardET[0] || !standardET[1])
        return result;
    const double etSpan = *standardET[0] - *standardET[1];
    const double timerSpan = timer[0] - timer[1];
    // Equal standard-day ETs say nothing of how the timer moves the ET.
    if (etSpan == 0.0)
        return result;
    // Equal timers would divide by zero. The large fixed slope makes an ET gap move the timer by
    // almost nothing: 0.1 s / 99999 is about 0.000001 s.
    const auto slope = FiniteValue(timerSpan == 0.0 ? kEqualTimersSlope : etSpan / timerSpan);
    if (!slope)
        return result;
    // ETs of 10.40 and 10.00 s at timers of 1.5 and 1.3 give a slope of 0.4 / 0.2 = 2, and the
    // label value is 0.2 / (0.4 * 100) = 0.005.
    result.slope = *slope;
    result.lbTSInfo = TimerInfoText(FiniteValue(RoundDecimals(timerSpan / (etSpan * 100), 4)));
    return result;
}

TSTimer CalcThrottleStopTimer(const TSBoxes& boxes, std::span<const TSSetupRow> rows)
{
    TSTimer result;
    // Comes before the strict reading so that a blank box leads to the general message and is not
    // named as a box that is no number.
    if (AnyLeadingZero({&boxes.txtTSOldTimer, &boxes.txtTSOldCorr, &boxes.txtTSOldET,
                        &boxes.txtTSNewCorr, &boxes.txtTSDesiredET})) {
        result.enterAllValues = true;
        return result;
    }
    BoxReader read(result.notANumber);
    const double oldET = read(boxes.txtTSOldET, u"txtTSOldET"_s);
    const double oldCorr = read(boxes.txtTSOldCorr, u"txtTSOldCorr"_s);
    const double newCorr = read(boxes.txtTSNewCorr, u"txtTSNewCorr"_s);
    const double oldTimer = read(boxes.txtTSOldTimer, u"txtTSOldTimer"_s);
    const double desiredET = read(boxes.txtTSDesiredET, u"txtTSDesiredET"_s);
    if (!read.ok())
        return result;

    TSSlope slope = TSSetupSlope(rows, boxes.cboTSFuel, boxes.opt18MileTS);
    // Handed over before the test below, so the messages reach the window even when a stored
    // column stops the calculation.
    result.messages = std::move(slope.messages);
    result.lbTSInfo = std::move(slope.lbTSInfo);
    result.notANumber = std::move(slope.notANumber);
    if (!result.notANumber.isEmpty())
        return result;
    // With a slope of 2, an old timer of 1.30, a predicted ET of 10.00 and a desired one of 10.10,
    // the timer is 1.30 + 0.10 / 2 = 1.35, shown as 1.351. The test for a slope of 0 also keeps
    // the division defined.
    const auto predicted =
        WeatherCorrectedET(oldET, oldCorr, newCorr, FuelFactor(Methanol(boxes.cboTSFuel)));
    // Rounded, then a thousandth added: 1.250 shows as 1.251.
    const auto shown =
        slope.slope == 0.0 || !predicted
            ? std::nullopt
            : FiniteValue(RoundDecimals(oldTimer + (desiredET - *predicted) / slope.slope, 3) +
                          0.001);
    if (shown)
        result.txtTSNewTimer = NumberPlain(*shown);
    else
        result.noAnswer = true;
    return result;
}
