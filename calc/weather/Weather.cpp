#include "calc/weather/Weather.h"

#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Polynomials are summed in one fixed order, which the stored results depend
// on: the square term plus (the linear term plus the constant), then the
// higher powers one by one. Every power goes through pow().
template<size_t N> double Poly(const double (&c)[N], double x)
{
    static_assert(N >= 3);
    double sum = c[2] * std::pow(x, 2.0) + (c[1] * std::pow(x, 1.0) + c[0]);
    for (size_t i = 3; i < N; ++i)
        sum = sum + c[i] * std::pow(x, static_cast<double>(i));
    return sum;
}

// Barometric pressure (inHg) at a pressure altitude (ft).
constexpr double kPressureCurve[] = {29.921273957897, -0.00108128479567018, 1.5816792573751e-08,
                                     -1.16944410369473e-13, 3.85824370086715e-19};
// Pressure altitude (ft) at a barometric pressure (inHg).
constexpr double kAltitudeCurve[] = {53949.2191376398, -3502.57857617065, 95.0021892366249,
                                     -1.63610660299064, 0.0120100757652152};
// Saturation vapour pressure (inHg) at a temperature (deg F).
constexpr double kSaturationCurve[] = {0.103789944517717, -0.00271086116656027, 0.00019053413173998,
                                       -1.50477239426533e-06, 1.69924421536543e-08};
// The same curve with shortened coefficients; the wet-bulb search uses it.
constexpr double kSaturationShortCurve[] = {0.1037899, -0.002710861, 0.0001905341, -1.504772e-06,
                                            1.699244e-08};
// Dew point (deg F) at a vapour pressure (inHg).
constexpr double kDewPointCurve[] = {4.06124650957558, 196.297018266086,  -257.596311719611,
                                     213.925961976324, -99.0834226608958, 23.3600830457471,
                                     -2.17073708075477};

// The wet-bulb search steps down by half a degree from the temperature; a
// temperature far beyond any air would keep it going for ever.
constexpr double kMaxWetBulbSteps = 1.0e6;

bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

WeatherValues Fault(WeatherFault fault)
{
    WeatherValues values;
    values.fault = fault;
    return values;
}

} // namespace

std::optional<double> PressureFromAltitude(QStringView altitude)
{
    const auto h = NumberStrict(altitude);
    if (!h)
        return std::nullopt;
    const double p = Poly(kPressureCurve, *h);
    if (!std::isfinite(p))
        return std::nullopt;
    // Rounded through its display text, as the barometer box shows it.
    return NumberStrict(FormatNumber(p, u"#0.00"));
}

std::optional<double> AltitudeFromPressure(QStringView barometer)
{
    const auto p = NumberStrict(barometer);
    if (!p)
        return std::nullopt;
    const double a = Poly(kAltitudeCurve, *p);
    if (!std::isfinite(a))
        return std::nullopt;
    return NumberStrict(FormatNumber(a, u"###,##0"));
}

WeatherValues CalcWeatherValues(QStringView temperature, QStringView humidity,
                                QStringView barometer)
{
    const auto t = NumberStrict(temperature);
    if (!t)
        return Fault(WeatherFault::Temperature);
    const auto h = NumberStrict(humidity);
    if (!h)
        return Fault(WeatherFault::Humidity);
    const auto b = NumberStrict(barometer);
    if (!b)
        return Fault(WeatherFault::Barometer);
    const double T = *t;
    const double B = *b;
    // The humidity is never zero in what follows.
    const double H = *h == 0.0 ? 0.000001 : *h;

    const double es = Poly(kSaturationCurve, T);
    double vp = (H * 0.01) * es;
    double dp = Poly(kDewPointCurve, vp);
    const double pa = Poly(kAltitudeCurve, B);

    const double k = 6.875 * std::pow(10.0, -6.0);
    const double s = ((29.92 - vp) * std::pow(1.0 - k * pa, 5.2561)) / (T + 459.7) * 17.37;
    double da = (1.0 - std::pow(s, 1.0 / 4.2561)) / k;

    const double p = Poly(kPressureCurve, pa);
    double pdry = p - vp;
    double cf = std::sqrt((T + 459.7) / 519.7) * (29.92 / pdry);
    double ad = (pdry / (T + 459.7)) * 1737.5;

    // No dry air left, a temperature at or below absolute zero, or a number
    // past the double's range: no weather to show.
    if (!Finite({T, es, vp, dp, pa, s, da, p, pdry, cf, ad}) || pdry <= 0.0)
        return Fault(WeatherFault::Range);

    cf = std::floor(cf * 10000 + 0.5) / 10000;
    da = std::floor(da);
    ad = std::floor(ad * 10 + 0.5) / 10;
    vp = std::floor(vp * 1000 + 0.5) / 1000;
    pdry = std::floor(pdry * 100 + 0.5) / 100;
    dp = std::floor(dp + 0.5);

    // Wet bulb: the first half-degree step down from the temperature at which
    // the wet-bulb vapour pressure falls below the air's.
    if ((T - 32.0) / 0.5 > kMaxWetBulbSteps)
        return Fault(WeatherFault::Range);
    const double vw = Poly(kSaturationShortCurve, T) * (H / 100);
    double wb = 0.0;
    for (double x = T; x >= 32; x = x + -0.5) {
        const double ew = Poly(kSaturationShortCurve, x) - ((T - x) * (B / 29.92)) / 90;
        if (ew < vw) {
            wb = x;
            break;
        }
    }
    if (!Finite({vw, wb}))
        return Fault(WeatherFault::Range);

    WeatherValues values;
    values.texts = {
        FormatNumber(cf, u"###,##0.0000"), FormatNumber(da, u"###,##0"),
        FormatNumber(ad, u"###,##0.00"),   FormatNumber(vp, u"###,##0.000"),
        FormatNumber(pdry, u"###,##0.00"), FormatNumber(dp, u"###,##0"),
        FormatNumber(wb, u"##0.0"),
    };
    return values;
}

const WeatherInputRange& WeatherInputRangeOf(WeatherInput input)
{
    static const std::array<WeatherInputRange, 3> ranges{{
        {32, 120, u"Valid Temperature Range 32-120"_s},
        {0, 100, u"Valid Humidity Range 0-100"_s},
        {20, 31.5, u"Valid Air Pressure Range 20-31.5"_s},
    }};
    return ranges[static_cast<std::size_t>(input)];
}
