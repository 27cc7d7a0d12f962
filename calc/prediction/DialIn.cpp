/*
 * Two calculators, each with a check that explains why it cannot run and a calculation that fills
 * the result boxes. The checks look only at leading numbers, while the calculations read whole
 * texts through BoxReader and name the first bad one. A result that is not finite sets noAnswer
 * and leaves the result texts empty.
 */
#include "calc/prediction/DialIn.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"
#include "calc/prediction/PowerRelation.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The first of the tests whose box holds no positive leading number.
CalcCheck FirstNotPositive(std::initializer_list<std::pair<const QString*, QString>> tests)
{
    // The order of the list decides which reason is given when several boxes fail.
    for (const auto& [text, reason] : tests)
        if (!(NumberLeading(*text) > 0.0))
            return {reason};
    return {};
}

} // namespace

CalcCheck CanCalcStd(const StdDialInBoxes& boxes)
{
    return FirstNotPositive({
        {&boxes.txtOldCorr, u"Oops! Old correction factor is missing"_s},
        {&boxes.txtOldET, u"Oops! Old ET is missing"_s},
        {&boxes.txtNewCorr, u"Oops! Please provide nonzero new correction factor"_s},
    });
}

StdDialIn CalcStdDialIn(const StdDialInBoxes& boxes)
{
    StdDialIn result;
    if (AnyLeadingZero({&boxes.txtOldCorr, &boxes.txtOldET, &boxes.txtNewCorr})) {
        result.enterAllValues = true;
        return result;
    }
    BoxReader read(result.notANumber);
    const double oldCorr = read(boxes.txtOldCorr, u"txtOldCorr"_s);
    const double oldET = read(boxes.txtOldET, u"txtOldET"_s);
    const double newCorr = read(boxes.txtNewCorr, u"txtNewCorr"_s);
    if (!read.ok())
        return result;
    // Gas wins if both options are set. With neither, the factor 0 leaves the power unchanged, so
    // a positive old ET comes back merely rounded.
    const double fuel = boxes.optGas        ? kGasWeatherFactor
                        : boxes.optMethanol ? kMethanolWeatherFactor
                                            : 0.0;
    const auto et = WeatherCorrectedET(oldET, oldCorr, newCorr, fuel);
    const auto dialIn = et ? FiniteValue(RoundDecimals(*et, 3)) : std::nullopt;
    if (dialIn)
        result.txtDialIn = NumberPlain(*dialIn);
    else
        result.noAnswer = true;
    return result;
}

CalcCheck CanCalcRC(const RunCompleterBoxes& boxes)
{
    return FirstNotPositive({
        {&boxes.txtOldInterimET, u"Oops! Old interim ET is missing"_s},
        {&boxes.txtOldRCET, u"Oops! Old full ET is missing"_s},
        {&boxes.txtRCOldFullMPH, u"Oops! Old full MPH is missing"_s},
        {&boxes.txtRCNewInterimET, u"Oops! Please provide nonzero new interim ET"_s},
    });
}

// Scales the old full ET by the ratio of the interim ETs, and the speed inversely to the ET. Old
// interim 6.5, old full 10 at 130 and new interim 6.6 give 10 / 6.5 * 6.6 = 10.154, then 10 * 130
// / 10.154 = 128.03.
RunCompletion CalcRunCompleter(const RunCompleterBoxes& boxes)
{
    RunCompletion result;
    BoxReader read(result.notANumber);
    const double a = read(boxes.txtOldInterimET, u"txtOldInterimET"_s);
    const double b = read(boxes.txtOldRCET, u"txtOldRCET"_s);
    const double m = read(boxes.txtRCOldFullMPH, u"txtRCOldFullMPH"_s);
    const double n = read(boxes.txtRCNewInterimET, u"txtRCNewInterimET"_s);
    if (!read.ok())
        return result;
    // Left to right, each step rounded as the racer rounds it on paper:
    // the estimate is rounded before the speed divides by it.
    const auto est = FiniteValue(RoundDecimals(b / a * n, 3));
    // The speed divides by the rounded ET, which may have come to 0.
    const auto mph = est ? FiniteValue(RoundDecimals(b * m / *est, 2)) : std::nullopt;
    // Both results or neither: an ET without a speed is not shown. An old interim ET of 0 also
    // ends here, since its quotient is not finite.
    if (!est || !mph) {
        result.noAnswer = true;
        return result;
    }
    result.txtRCEstET = FormatNumber(*est, u"###.###");
    result.txtRCEstMPH = FormatNumber(*mph, u"###.##");
    return result;
}
