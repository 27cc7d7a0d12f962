/*
 * Turns three weather texts into derived values and puts them into a window's boxes.
 * WeatherBoxesUpdate chooses between calculated values and zeros; both ways end in Written, which
 * joins the values to the outcome of WeatherBoxesWrite. An index into WeatherBoxNames is also the
 * index into the values' texts, so the two orders must stay the same.
 */
#include "ui/common/WeatherBoxes.h"

#include "calc/NumberText.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QtDebug>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The values, and whether a missing box kept them out of the window.
WeatherBoxesResult Written(QWidget* target, const WeatherValues& values)
{
    WeatherBoxesResult result{values, false};
    // After a calculation fault the write isn't tried, so missingBox stays false; a null target
    // with good values sets it.
    result.missingBox = values.ok() && !WeatherBoxesWrite(target, values);
    return result;
}

} // namespace

const std::array<QString, kWeatherBoxCount>& WeatherBoxNames()
{
    static const std::array<QString, kWeatherBoxCount> names = {
        u"txtCorrFactor"_s,   u"txtDensityAlt"_s, u"txtAirDensity"_s,  u"txtVaporPressure"_s,
        u"txtDryBarometer"_s, u"txtDewPoint"_s,   u"txtWetBulbTemp"_s,
    };
    return names;
}

bool WeatherBoxesWrite(QWidget* target, const WeatherValues& values)
{
    if (!target || !values.ok())
        return false;
    // Every box is found before the first is written, so a window that lacks
    // one never shows half a recalculation.
    std::array<QObject*, kWeatherBoxCount> boxes{};
    for (int i = 0; i < kWeatherBoxCount; ++i) {
        const QString& name = WeatherBoxNames()[static_cast<size_t>(i)];
        QObject* box = target->findChild<QLineEdit*>(name);
        if (!box)
            box = target->findChild<QLabel*>(name);
        if (!box) {
            qWarning("Weather box %s missing in %s", qUtf8Printable(name),
                     qUtf8Printable(target->objectName()));
            return false;
        }
        boxes[static_cast<size_t>(i)] = box;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Whatever isn't a line edit here was found as a QLabel above, which the static_cast
        // relies on.
        if (auto* edit = qobject_cast<QLineEdit*>(boxes[i]))
            edit->setText(values.texts[i]);
        else
            static_cast<QLabel*>(boxes[i])->setText(values.texts[i]);
    }
    return true;
}

WeatherBoxesResult CalcWeatherValues(QStringView temperature, QStringView humidity,
                                     QStringView barometer, QWidget* target)
{
    return Written(target, CalcWeatherValues(temperature, humidity, barometer));
}

WeatherBoxesResult WeatherBoxesUpdate(QWidget* target, QStringView temperature,
                                      QStringView humidity, QStringView barometer)
{
    // Humidity has no part in the choice: "75", "" and "29.9" still go to the calculation.
    if (NumberLeading(temperature) > 0 && NumberLeading(barometer) > 0)
        return CalcWeatherValues(temperature, humidity, barometer, target);
    // WeatherBoxesWrite refuses values that aren't ok(), so the zeros depend on a default
    // WeatherValues having no fault.
    WeatherValues zeros;
    zeros.texts.fill(u"0"_s);
    return Written(target, zeros);
}
