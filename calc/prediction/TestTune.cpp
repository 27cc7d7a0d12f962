#include "calc/prediction/TestTune.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"
#include "calc/prediction/PowerRelation.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace PowerRelation;

namespace {

double FuelFactor(bool methanol)
{
    return methanol ? kMethanolWeatherFactor : kGasWeatherFactor;
}

// The number of a text the calculator has just written, read back as the
// window would read its box.
double ReadBack(const QString& text)
{
    return NumberStrict(text).value_or(std::nan(""));
}

} // namespace

StdDayResult CalcStdDay(const StdDayPanel& panel)
{
    StdDayResult result;
    BoxReader read(result.notANumber);
    const double corr = read(panel.corr, u"txtStdCorr"_s);
    const double et = read(panel.et, u"txtStdET"_s);
    const double mph = read(panel.mph, u"txtStdMPH"_s);
    if (!read.ok())
        return result;
    const auto stdET = StandardDayET(corr, et, FuelFactor(panel.methanol));
    if (!stdET)
        return result;
    // The speed scales with the unrounded time.
    const auto stdMPH = FiniteValue(RoundDecimals(et * mph / *stdET, 2));
    const auto stdETRounded = FiniteValue(RoundDecimals(*stdET, 3));
    if (!stdMPH || !stdETRounded)
        return result;
    result.stdET = FormatNumber(*stdETRounded, u"###.###");
    result.stdMPH = FormatNumber(*stdMPH, u"###.#");
    return result;
}

IntTimeResult CalcIntTime(const IntTimePanel& panel)
{
    IntTimeResult result;
    static const std::array<QString, kIntTimes> boxes{u"txtIT60"_s, u"txtIT330"_s, u"txtIT660"_s,
                                                      u"txtIT1000"_s, u"txtIT1320"_s};
    BoxReader read(result.notANumber);
    const double corr = read(panel.corr, u"txtITCorr"_s);
    std::array<double, kIntTimes> times{};
    for (size_t i = 0; i < kIntTimes; ++i)
        times[i] = read(panel.times[i], boxes[i]);
    if (!read.ok())
        return result;
    std::array<QString, kIntTimes> texts;
    for (size_t i = 0; i < kIntTimes; ++i) {
        const auto corrected = CorrectET(corr, times[i], FuelFactor(panel.methanol));
        if (!corrected)
            return result;
        texts[i] = NumberPlain(*corrected);
    }
    result.times = texts;
    return result;
}

EstHPResult CalcEstHP(const EstHPPanel& panel)
{
    EstHPResult result;
    const bool quarter = !panel.eighthMile;
    BoxReader read(result.notANumber);
    double et = read(panel.et, u"txtEHPET"_s);
    const double mph = quarter ? read(panel.mph14, u"txtEHP14MPH"_s) : 0.0;
    const double weight = read(panel.weight, u"txtEHPWeight"_s);
    const double corr = read(panel.corr, u"txtEHPCorr"_s);
    if (!read.ok() || !(et > 0.0 && weight > 0.0 && corr > 0.0))
        return result;
    if (!quarter)
        et = et / kEighthMileEt;
    // Whole horsepower, the fraction dropped.
    const auto hp = FiniteValue(std::floor(weight / std::pow(et / kEtToPower, kPowerExponent)));
    const auto corrected = hp ? FiniteValue(std::floor(corr * *hp)) : std::nullopt;
    const auto mphHP =
        FiniteValue(quarter ? weight * std::pow(mph / kMphToPower, kPowerExponent) : 0.0);
    if (!hp || !corrected || !mphHP)
        return result;
    result.estimatedHP = FormatNumber(*hp, u"###");
    result.correctedHP = FormatNumber(*corrected, u"###");
    if (quarter) {
        result.mphHP = FormatNumber(*mphHP, u"###");
        result.mphHPWritten = true;
    }
    return result;
}

EstETResult CalcEstET(const EstETPanel& panel)
{
    EstETResult result;
    BoxReader read(result.notANumber);
    const double hp = read(panel.hp, u"txtEETEstHP"_s);
    const double weight = read(panel.weight, u"txtEETEstWeight"_s);
    if (!read.ok() || !(hp > 0.0 && weight > 0.0))
        return result;
    // Each 1/8-mile value comes from the 1/4-mile text as written, before
    // the 1/4-mile value is rounded.
    const QString et14 = NumberPlain(kEtToPower * std::pow(weight / hp, kRootExponent));
    const QString et18 = NumberPlain(kEighthMileEt * ReadBack(et14));
    const QString mph14 = NumberPlain(kMphToPower * std::pow(hp / weight, kRootExponent));
    const QString mph18 = NumberPlain(kEighthMileMph * ReadBack(mph14));
    std::array<QString, 4> texts;
    const std::array<const QString*, 4> unrounded{&et14, &et18, &mph14, &mph18};
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto rounded = FiniteValue(RoundDecimals(ReadBack(*unrounded[i]), 2));
        if (!rounded)
            return result;
        texts[i] = NumberPlain(*rounded);
    }
    result.et14 = texts[0];
    result.et18 = texts[1];
    result.mph14 = texts[2];
    result.mph18 = texts[3];
    return result;
}
