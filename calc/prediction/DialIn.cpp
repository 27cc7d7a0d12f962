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
    for (const auto& [text, reason] : tests)
        if (!(NumberLeading(*text) > 0.0))
            return {reason};
    return {};
}

} // namespace

CalcCheck CanCalcStd(const StdDialInPanel& panel)
{
    return FirstNotPositive({
        {&panel.oldCorr, u"Oops! Old correction factor is missing"_s},
        {&panel.oldET, u"Oops! Old ET is missing"_s},
        {&panel.newCorr, u"Oops! Please provide nonzero new correction factor"_s},
    });
}

StdDialIn CalcStdDialIn(const StdDialInPanel& panel)
{
    StdDialIn result;
    if (AnyLeadingZero({&panel.oldCorr, &panel.oldET, &panel.newCorr})) {
        result.enterAllValues = true;
        return result;
    }
    BoxReader read(result.notANumber);
    const double oldCorr = read(panel.oldCorr, u"txtOldCorr"_s);
    const double oldET = read(panel.oldET, u"txtOldET"_s);
    const double newCorr = read(panel.newCorr, u"txtNewCorr"_s);
    if (!read.ok())
        return result;
    const double fuel = panel.gas        ? kGasWeatherFactor
                        : panel.methanol ? kMethanolWeatherFactor
                                         : 0.0;
    const auto et = WeatherCorrectedET(oldET, oldCorr, newCorr, fuel);
    const auto dialIn = et ? FiniteValue(RoundDecimals(*et, 3)) : std::nullopt;
    if (dialIn)
        result.dialIn = NumberPlain(*dialIn);
    return result;
}

CalcCheck CanCalcRC(const RunCompleterPanel& panel)
{
    return FirstNotPositive({
        {&panel.oldInterimET, u"Oops! Old interim ET is missing"_s},
        {&panel.oldFullET, u"Oops! Old full ET is missing"_s},
        {&panel.oldFullMPH, u"Oops! Old full MPH is missing"_s},
        {&panel.newInterimET, u"Oops! Please provide nonzero new interim ET"_s},
    });
}

RunCompletion CalcRunCompleter(const RunCompleterPanel& panel)
{
    RunCompletion result;
    BoxReader read(result.notANumber);
    const double a = read(panel.oldInterimET, u"txtOldInterimET"_s);
    const double b = read(panel.oldFullET, u"txtOldRCET"_s);
    const double m = read(panel.oldFullMPH, u"txtRCOldFullMPH"_s);
    const double n = read(panel.newInterimET, u"txtRCNewInterimET"_s);
    if (!read.ok())
        return result;
    // Left to right, as the worked examples were computed.
    const auto est = FiniteValue(RoundDecimals(b / a * n, 3));
    // The speed divides by the rounded ET, which may have come to 0.
    const auto mph = est ? FiniteValue(RoundDecimals(b * m / *est, 2)) : std::nullopt;
    if (!est || !mph)
        return result;
    result.estET = FormatNumber(*est, u"###.###");
    result.estMPH = FormatNumber(*mph, u"###.##");
    return result;
}
