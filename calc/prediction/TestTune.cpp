/*
 * Turns the texts of four panels into result texts, each calculator working alone and sharing no
 * state with the others. A BoxReader first turns the boxes into numbers and reports a failing one
 * through notANumber; then the power relation is applied, and a value without an answer sets
 * noAnswer. Result texts are written only after the last test, so an early return leaves them
 * unset. CalcEstET also passes its own written texts back through ReadBack between steps.
 */
#include "calc/prediction/TestTune.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"
#include "calc/prediction/BoxReader.h"
#include "calc/prediction/PowerRelation.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace PowerRelation;

namespace {

// The number of a text the calculator has just written, read back as the
// window would read its box.
double ReadBack(const QString& text)
{
    // A text that does not read becomes NaN, which runs through the arithmetic to the finite test
    // in CalcEstET and ends there as noAnswer.
    return NumberStrict(text).value_or(std::nan(""));
}

} // namespace

StdDayResult CalcStdDay(const StdDayBoxes& boxes)
{
    StdDayResult result;
    BoxReader read(result.notANumber);
    const double corr = read(boxes.txtStdCorr, u"txtStdCorr"_s);
    const double et = read(boxes.txtStdET, u"txtStdET"_s);
    const double mph = read(boxes.txtStdMPH, u"txtStdMPH"_s);
    if (!read.ok())
        return result;
    // Kept unrounded because both results start from it. A 10 s run at 130 mph with a standard
    // time of 9.75 s gives 10 * 130 / 9.75 = 133.33 mph.
    const auto stdET = StandardDayET(corr, et, FuelFactor(boxes.optMethanol2));
    // The speed scales with the unrounded time.
    const auto stdMPH = stdET ? FiniteValue(RoundDecimals(et * mph / *stdET, 2)) : std::nullopt;
    const auto stdETRounded = stdET ? FiniteValue(RoundDecimals(*stdET, 3)) : std::nullopt;
    if (!stdMPH || !stdETRounded) {
        result.noAnswer = true;
        return result;
    }
    result.txtStdStdET = FormatNumber(*stdETRounded, u"###.###");
    result.txtStdStdMPH = FormatNumber(*stdMPH, u"###.#");
    return result;
}

IntTimeResult CalcIntTime(const IntTimeBoxes& boxes)
{
    IntTimeResult result;
    BoxReader read(result.notANumber);
    const double corr = read(boxes.txtITCorr, u"txtITCorr"_s);
    const std::array<double, 5> times{
        read(boxes.txtIT60, u"txtIT60"_s), read(boxes.txtIT330, u"txtIT330"_s),
        read(boxes.txtIT660, u"txtIT660"_s), read(boxes.txtIT1000, u"txtIT1000"_s),
        read(boxes.txtIT1320, u"txtIT1320"_s)};
    if (!read.ok())
        return result;
    // Collected apart from the result, so that a failure at a later time does not leave the
    // earlier ones filled in.
    std::array<QString, 5> texts;
    for (size_t i = 0; i < times.size(); ++i) {
        const auto corrected = CorrectET(corr, times[i], FuelFactor(boxes.optMethanol));
        if (!corrected) {
            result.noAnswer = true;
            return result;
        }
        texts[i] = NumberPlain(*corrected);
    }
    result.txtIT60Result = texts[0];
    result.txtIT330Result = texts[1];
    result.txtIT660Result = texts[2];
    result.txtIT1000Result = texts[3];
    result.txtIT1320Result = texts[4];
    return result;
}

EstHPResult CalcEstHP(const EstHPBoxes& boxes)
{
    EstHPResult result;
    const bool quarter = !boxes.opt18Mile;
    BoxReader read(result.notANumber);
    double et = read(boxes.txtEHPET, u"txtEHPET"_s);
    // The speed box is skipped for the 1/8 mile, so whatever it holds cannot stop the calculation.
    // The 0 used instead passes the finite test below and is not written.
    const double mph = quarter ? read(boxes.txtEHP14MPH, u"txtEHP14MPH"_s) : 0.0;
    const double weight = read(boxes.txtEHPWeight, u"txtEHPWeight"_s);
    const double corr = read(boxes.txtEHPCorr, u"txtEHPCorr"_s);
    if (!read.ok())
        return result;
    // A correction factor of 0 gives no corrected power, which the pattern
    // shows as an empty box; the other two stand.
    if (!(et > 0.0 && weight > 0.0)) {
        result.noAnswer = true;
        return result;
    }
    if (!quarter)
        et = et / kEighthMileEt;
    // Whole horsepower, the fraction dropped.
    const auto hp = FiniteValue(std::floor(weight / std::pow(et / kEtToPower, kPowerExponent)));
    // Starts from the horsepower already cut to a whole number. An ET of 11.65 s is twice 5.825,
    // so 3200 lb gives 3200 / 8 = 400 hp, and a factor of 1.05 gives 420.
    const auto corrected = hp ? FiniteValue(std::floor(corr * *hp)) : std::nullopt;
    const auto mphHP =
        FiniteValue(quarter ? weight * std::pow(mph / kMphToPower, kPowerExponent) : 0.0);
    if (!hp || !corrected || !mphHP) {
        result.noAnswer = true;
        return result;
    }
    result.txtEHPEstimatedHP = FormatNumber(*hp, u"###");
    result.txtEHPCorrectedHP = FormatNumber(*corrected, u"###");
    if (quarter)
        result.txtEHPMPHHP = FormatNumber(*mphHP, u"###");
    return result;
}

EstETResult CalcEstET(const EstETBoxes& boxes)
{
    EstETResult result;
    BoxReader read(result.notANumber);
    const double hp = read(boxes.txtEETEstHP, u"txtEETEstHP"_s);
    const double weight = read(boxes.txtEETEstWeight, u"txtEETEstWeight"_s);
    if (!read.ok())
        return result;
    // Both numbers serve as a divisor below, and a negative ratio has no real root.
    if (!(hp > 0.0 && weight > 0.0)) {
        result.noAnswer = true;
        return result;
    }
    // Each 1/8-mile value comes from the 1/4-mile text as written, before
    // the 1/4-mile value is rounded.
    const QString et14 = NumberPlain(kEtToPower * std::pow(weight / hp, kRootExponent));
    const QString et18 = NumberPlain(kEighthMileEt * ReadBack(et14));
    const QString mph14 = NumberPlain(kMphToPower * std::pow(hp / weight, kRootExponent));
    const QString mph18 = NumberPlain(kEighthMileMph * ReadBack(mph14));
    // Rounding comes last and works on the four texts, not on the numbers behind them. For 400 hp
    // and 3200 lb the weight ratio is 8 and its root about 2, giving 11.65 s and 117 mph, and from
    // those 7.4 s and 95.94 mph for the 1/8 mile.
    std::array<QString, 4> texts;
    const std::array<const QString*, 4> unrounded{&et14, &et18, &mph14, &mph18};
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto rounded = FiniteValue(RoundDecimals(ReadBack(*unrounded[i]), 2));
        if (!rounded) {
            result.noAnswer = true;
            return result;
        }
        texts[i] = NumberPlain(*rounded);
    }
    result.txtEET14MileEt = texts[0];
    result.txtEET18MileEt = texts[1];
    result.txtEET14MileMPH = texts[2];
    result.txtEET18MileMPH = texts[3];
    return result;
}
