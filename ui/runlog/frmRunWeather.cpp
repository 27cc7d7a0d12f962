// The run window's weather: the derived values, the rules of leaving a
// weather field, and the weather imported from the weather program's answer.

#include "calc/NumberText.h"
#include "calc/weather/Weather.h"
#include "calc/weather/WeatherAnswer.h"
#include "data/Message.h"
#include "ui/common/Controls.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Launch.h"
#include "ui/common/RecordServices.h"
#include "ui/common/WeatherBoxes.h"
#include "ui/runlog/frmRun.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBrokerInterval = 1000;

// Calls back when a watched field is left, and whether the focus went to
// no field at all, as when a save takes it. The window's own event filter
// stays with the entry rules every field shares.
class LeaveWatch : public QObject {
public:
    LeaveWatch(QObject* parent, std::function<void(QLineEdit*, bool)> left)
        : QObject(parent)
        , m_left(std::move(left))
    {}

    void watch(QLineEdit* box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // A context menu or another window taking the focus for a while
            // is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_left(static_cast<QLineEdit*>(watched), !QApplication::focusWidget());
        }
        return false;
    }

private:
    std::function<void(QLineEdit*, bool)> m_left;
};

// A number written into a box as a plain number. A box that already shows
// it, with the blank of a loaded value, is left as it is: rewriting it would
// count as an edit of the run.
void PlainNumberSet(QLineEdit* box, double value)
{
    const QString text = NumberPlain(value);
    if (box->text().trimmed() != text)
        box->setText(text);
}

} // namespace

void frmRun::WeatherWatch()
{
    MAKE_CONTROL(BrokerTimer, this);
    BrokerTimer->setInterval(kBrokerInterval);
    connect(BrokerTimer, &QTimer::timeout, this, UserAction([this] { BrokerTimer_Timer(); }));
    connect(GetWeather, &QPushButton::clicked, this, UserAction([this] { GetWeather_Click(); }));
    // Only a typed altitude moves the barometer.
    connect(txtPressureAltitude, &QLineEdit::textEdited, this, [this] { m_altitudeEdited = true; });
    auto* watch = new LeaveWatch(this, [this](QLineEdit* box, bool bySave) {
        if (!m_weatherRefocusing)
            ReportUnexpected([&] { WeatherFieldLeave(box, bySave); });
    });
    for (QLineEdit* box : {txtTemp, txtHumidity, txtBarometricPressure, txtPressureAltitude})
        watch->watch(box);
}

void frmRun::WeatherCalc()
{
    // A text the arithmetic cannot read ("29.9.2", an empty humidity) gives
    // no values, and then no stale ones either.
    if (!WeatherBoxesUpdate(this, txtTemp->text(), txtHumidity->text(),
                            txtBarometricPressure->text())
             .ok()) {
        WeatherValues zeros;
        zeros.texts.fill(u"0"_s);
        WeatherBoxesWrite(this, zeros);
    }
}

void frmRun::WeatherFieldLeave(QLineEdit* box, bool bySave)
{
    if (box == txtPressureAltitude) {
        // Passing through must not turn a run without weather, whose
        // altitude shows "0 ", into one at 29.92, nor round a typed barometer.
        if (m_altitudeEdited) {
            m_altitudeEdited = false;
            const QString text = box->text();
            const std::optional<double> altitude = NumberStrict(text);
            if (altitude && *altitude != 0)
                if (const std::optional<double> barometer = PressureFromAltitude(text))
                    PlainNumberSet(txtBarometricPressure, *barometer);
        }
        WeatherCalc();
        return;
    }
    const double value = NumberLeading(box->text());
    if (value != 0) {
        const WeatherInputRange& range =
            WeatherInputRangeOf(box == txtTemp       ? WeatherInput::Temperature
                                : box == txtHumidity ? WeatherInput::Humidity
                                                     : WeatherInput::Barometer);
        if (range.refuses(value)) {
            // The save's own checks say it, over the text as typed.
            if (bySave)
                return;
            MsgRequest request;
            request.text = range.message;
            MsgShow(request);
            box->setText(u"0"_s);
            const QScopedValueRollback refocusing(m_weatherRefocusing, true);
            box->setFocus(Qt::OtherFocusReason);
        } else if (box == txtBarometricPressure) {
            if (const std::optional<double> altitude = AltitudeFromPressure(box->text()))
                PlainNumberSet(txtPressureAltitude, *altitude);
        }
    }
    WeatherCalc();
}

// ---- The weather import --------------------------------------------------------------

void frmRun::GetWeather_Click()
{
    MsgRequest request;
    request.text = u"Go to Skyvane, point (and click) at the weather you want in the graph or "
                   "data lines, then return here to find new weather variables inserted "
                   "automatically!"_s;
    MsgShow(request);
    SetForeColor(GetWeather, ChangedForeColor());
    WeatherWaitStart();
    // Not found is no failure: the answer is polled for all the same.
    ProgramWindowShow(u"ThunderForm"_s, u"Velmark Skyvane"_s);
}

void frmRun::WeatherWaitStart()
{
    m_weatherFiles.setFolder(Main() ? Main()->WeatherFolder() : QString());
    m_weatherFiles.removeAnswer();
    m_answerLast.reset();
    BrokerTimer->setInterval(kBrokerInterval);
    BrokerTimer->start();
}

void frmRun::BrokerTimer_Timer()
{
    BrokerTimer->setInterval(kBrokerInterval);
    m_weatherLine.clear();
    const std::optional<QString> text = m_weatherFiles.readAnswer();
    const bool settled = text && m_answerLast == text;
    m_answerLast = text;
    if (!text)
        return;
    const WeatherAnswer answer = WeatherAnswerRead(*text, settled);
    if (answer.status == WeatherAnswerStatus::Waiting)
        return;
    // One answer per request; a line without the weather leaves the button red.
    BrokerTimer->stop();
    m_weatherLine = answer.line;
    if (answer.status != WeatherAnswerStatus::Weather)
        return;
    txtTemp->setText(answer.weather.temperature);
    txtHumidity->setText(answer.weather.humidity);
    txtBarometricPressure->setText(answer.weather.barometer);
    if (const std::optional<double> altitude = AltitudeFromPressure(answer.weather.barometer))
        txtPressureAltitude->setText(NumberPlain(*altitude));
    WeatherCalc();
    SetForeColor(GetWeather, QColor());
    txtTemp->setFocus(Qt::OtherFocusReason);
    SetWeatherImported(true);
}
