/*
 * Runs one window that turns temperature, humidity and barometer into derived air values and hands
 * three of them to the main window. Input comes by two paths, a box being left or a timer tick
 * reading the station's file, and both end in RecalcWeather(), which stamps the time, fills the
 * result boxes and pushes on usable weather. Pressure altitude and barometer are kept in step,
 * each derived from the other depending on which was entered. The mode flag decides whether a tick
 * reads and whether a page goes back, while a few guard flags keep ticks, messages and focus
 * changes from running into one another.
 */
#include "ui/weather/frmWeather.h"

#include "calc/NumberText.h"
#include "calc/weather/Weather.h"
#include "calc/weather/WeatherStation.h"
#include "data/Message.h"
#include "ui/common/Controls.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/PresentAir.h"
#include "ui/common/RecordServices.h"
#include "ui/common/WeatherBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Empties itself when the window is destroyed, whoever deletes it. It does not own the window; the
// parent widget or the close does.
QPointer<frmWeather> gWeather;

const QString kWaiting = u"( ... waiting for weather ... )"_s;

// "Mon 05/07/2007 at 02:31:05 PM", with English day names whatever the
// system's language.
QString TimeStamp(const QDateTime& now)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(now.date(), u"ddd MM/dd/yyyy"_s) + u" at "_s +
           english.toString(now.time(), u"hh:mm:ss AP"_s);
}

} // namespace

// The owner counts only when a window has to be made; one already open keeps the parent it has and
// is just brought up.
frmWeather* frmWeather::Open(QWidget* owner)
{
    if (!gWeather)
        gWeather = new frmWeather(owner);
    WindowBringUp(gWeather);
    return gWeather;
}

frmWeather* frmWeather::Instance()
{
    return gWeather;
}

frmWeather::frmWeather(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmWeather"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Weather Calculator - Velmark"_s);
    HelpContextSet(this, 310);
    buildControls();

    MAKE_CONTROL(BrokerTimer, this);
    connect(BrokerTimer, &QTimer::timeout, this,
            [this] { ReportUnexpected([&] { BrokerTimer_Timer(); }); });
    // Comes last, when the boxes and the timer exist, so the window is complete before it is named
    // as the source of the present air.
    PresentAirSourceSet(this);
}

frmWeather::~frmWeather()
{
    // A closed window is deleted later, and by then Open() may have stored a new one here. The
    // comparison keeps the old window from clearing its successor's pointer.
    if (gWeather == this)
        gWeather = nullptr;
}

void frmWeather::buildControls()
{
    // The braced list makes all four boxes before the loop body first runs, so eventFilter() finds
    // every input set once the first filter is installed.
    for (QLineEdit* box :
         {MAKE_CONTROL(txtTemp, u"0"_s, this), MAKE_CONTROL(txtHumidity, u"0"_s, this),
          MAKE_CONTROL(txtBarometricPressure, u"0"_s, this),
          MAKE_CONTROL(txtPressureAltitude, u"0"_s, this)}) {
        box->setValidator(new NumericValidator(box));
        SelectAllOnFocusInstall(box);
        box->installEventFilter(this);
    }
    // textEdited comes from the user's typing and not from setText(), so an altitude the program
    // writes does not count as typed.
    connect(txtPressureAltitude, &QLineEdit::textEdited, this, [this] { m_altitudeEdited = true; });

    // Computed results are light yellow and only read.
    for (QLineEdit* box :
         {MAKE_CONTROL(txtCorrFactor, u"0"_s, this), MAKE_CONTROL(txtDensityAlt, u"0"_s, this),
          MAKE_CONTROL(txtAirDensity, u"0"_s, this), MAKE_CONTROL(txtVaporPressure, u"0"_s, this),
          MAKE_CONTROL(txtDryBarometer, u"0"_s, this), MAKE_CONTROL(txtWetBulbTemp, u"0"_s, this),
          MAKE_CONTROL(txtDewPoint, u"0"_s, this)}) {
        box->setReadOnly(true);
        // Keeps the results out of the tab chain, yet a click still lets the user select and copy
        // a value.
        box->setFocusPolicy(Qt::ClickFocus);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 192));
        box->setPalette(palette);
    }

    const QFontMetrics metrics(font());
    // Must follow the making of both groups, since it finds the boxes as children of the window:
    // four inputs and seven results. The caption grids later move them to their frames.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedWidth(metrics.horizontalAdvance(u"000,000.0000"_s) + 12);
    }

    auto grid = [this](QGroupBox* frame,
                       const QList<std::tuple<QString, QLineEdit*, QString>>& rows) {
        auto* layout = new QGridLayout(frame);
        int row = 0;
        for (const auto& [caption, box, unit] : rows) {
            auto* label = new QLabel(caption, frame);
            label->setBuddy(box);
            layout->addWidget(label, row, 0);
            layout->addWidget(box, row, 1);
            layout->addWidget(new QLabel(unit, frame), row, 2);
            ++row;
        }
        // The empty row after the last one takes the spare height, so the rows stay together at
        // the top.
        layout->setRowStretch(row, 1);
        layout->setColumnStretch(2, 1);
    };
    auto* input = NewControl<QGroupBox>(u"fraInput"_s, u"Input"_s, this);
    grid(input, {{u"Temperature:"_s, txtTemp, u"°F"_s},
                 {u"Humidity:"_s, txtHumidity, u"%"_s},
                 {u"Barometric Pressure:"_s, txtBarometricPressure, u"In Hg"_s},
                 {u"Pressure Altitude:"_s, txtPressureAltitude, u"Ft."_s}});
    auto* calculations = NewControl<QGroupBox>(u"fraCalculations"_s, u"Calculations"_s, this);
    grid(calculations, {{u"Corr. Factor:"_s, txtCorrFactor, QString()},
                        {u"Density Alt.:"_s, txtDensityAlt, u"Ft."_s},
                        {u"Air Density:"_s, txtAirDensity, u"%"_s},
                        {u"Vapor Pressure:"_s, txtVaporPressure, u"In Hg"_s},
                        {u"Dry Barometer:"_s, txtDryBarometer, u"In Hg"_s},
                        {u"Wet  Bulb Temp:"_s, txtWetBulbTemp, u"°F"_s},
                        {u"Dew Point:"_s, txtDewPoint, u"°F"_s}});

    // The mode and the time of the last recalculation read as one line.
    auto* panel = NewControl<QFrame>(u"SSPanel1"_s, this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    MAKE_CONTROL(WeatherType, u"Live Weather as of"_s, panel);
    QFont bold = WeatherType->font();
    bold.setBold(true);
    WeatherType->setFont(bold);
    MAKE_CONTROL(WeatherTime, kWaiting, panel);
    WeatherTime->setTextFormat(Qt::PlainText);
    MAKE_CONTROL(cmdLiveWeather, u"Live Weather"_s, panel);
    MAKE_CONTROL(cmdManualWeather, u"Manual Weather"_s, panel);
    connect(cmdLiveWeather, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { cmdLiveWeather_Click(); }); });
    connect(cmdManualWeather, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { cmdManualWeather_Click(); }); });
    auto* status = new QHBoxLayout(panel);
    status->addWidget(WeatherType);
    status->addWidget(WeatherTime, 1);
    status->addWidget(cmdLiveWeather);
    status->addWidget(cmdManualWeather);

    auto* splitter = NewControl<QSplitter>(u"splWeather"_s, Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(input);
    splitter->addWidget(calculations);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(splitter, 1);

    setTabOrder(txtTemp, txtHumidity);
    setTabOrder(txtHumidity, txtBarometricPressure);
    setTabOrder(txtBarometricPressure, txtPressureAltitude);
    setTabOrder(txtPressureAltitude, cmdLiveWeather);
    setTabOrder(cmdLiveWeather, cmdManualWeather);
}

// Read-only boxes take the tooltip background, so the user sees at a glance that the values are
// not theirs to type.
void frmWeather::inputsEditable(bool editable)
{
    const QColor background =
        editable ? QColor(Qt::white) : QApplication::palette().color(QPalette::ToolTipBase);
    for (QLineEdit* box : {txtTemp, txtHumidity, txtBarometricPressure, txtPressureAltitude}) {
        box->setReadOnly(!editable);
        // Off the tab chain when live, yet a click still reaches the box.
        box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, background);
        box->setPalette(palette);
    }
}

// The mode and the timer are set up on the first showing only; a later show, after being hidden or
// minimised, leaves the user's mode and values alone.
void frmWeather::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    cmdLiveWeather_Click();
    StartBrokerTimer();
}

void frmWeather::closeEvent(QCloseEvent* event)
{
    // The window lives on until its deferred deletion, so the timer is stopped here and no tick
    // reads or pushes on behalf of a closed window.
    StopBrokerTimer();
    // The next opening makes a fresh window, even before this one is gone.
    if (gWeather == this)
        gWeather = nullptr;
    event->accept();
}

void frmWeather::StartBrokerTimer()
{
    BrokerTimer->setInterval(kBrokerFirstInterval);
    BrokerTimer->start();
}

void frmWeather::StopBrokerTimer()
{
    BrokerTimer->stop();
}

void frmWeather::cmdLiveWeather_Click()
{
    // Runs on entering live mode, the first showing included, as m_live starts false. A click
    // while already live keeps the present readings.
    if (!m_live) {
        for (QLineEdit* box : {txtTemp, txtHumidity, txtBarometricPressure, txtPressureAltitude})
            box->setText(u"0"_s);
        m_altitudeEdited = false;
        // With the temperature at 0 this stops before anything is pushed. It also stamps the time,
        // so the waiting text has to be set after it.
        RecalcWeather();
        WeatherTime->setText(kWaiting);
    }
    m_live = true;
    WeatherType->setText(u"Live Weather as of"_s);
    inputsEditable(false);
    cmdLiveWeather->setFocus();
}

// The boxes keep their last readings as a starting point for typing. The timer goes on running,
// but its ticks read no file until live mode returns.
void frmWeather::cmdManualWeather_Click()
{
    m_live = false;
    WeatherType->setText(u"MANUAL WEATHER as of"_s);
    inputsEditable(true);
    txtTemp->setFocus();
}

QString frmWeather::weatherFolder() const
{
    const MainWindowLink* main = MainWindow();
    return main ? main->WeatherFolder() : QString();
}

void frmWeather::RecalcWeather()
{
    WeatherTime->setText(TimeStamp(QDateTime::currentDateTime()));
    const QString temperature = txtTemp->text();
    const QString barometer = txtBarometricPressure->text();
    // An emptied humidity, or one that reads as no number, is dry air.
    const QString humidity =
        NumberStrict(txtHumidity->text()) ? txtHumidity->text() : QString(u"0"_s);
    const WeatherBoxesResult result = WeatherBoxesUpdate(this, temperature, humidity, barometer);
    // A temperature or barometer of zero or below counts as no weather: the per-car windows get
    // nothing and keep what they last received. Humidity is no part of the test.
    if (!(NumberLeading(temperature) > 0 && NumberLeading(barometer) > 0))
        return;
    if (!result.ok()) {
        // A temperature or barometer that is no number as a whole is no
        // value: nothing to show and nothing to push.
        WeatherValues zeros;
        zeros.texts.fill(u"0"_s);
        WeatherBoxesWrite(this, zeros);
        return;
    }
    MainWindowLink* main = MainWindow();
    if (!main)
        return;
    // The order matters: the old lines are cleared first, the two calculations then run, and
    // WritePageFile() takes what GetPageLeadin() gives afterwards. Manual mode neither clears nor
    // sends.
    if (m_live)
        main->ClearPageLeadin();
    main->CalcAllETPrediction(txtCorrFactor->text(), txtDensityAlt->text());
    main->CalcAllTuneUp(txtAirDensity->text());
    if (m_live)
        WritePageFile();
}

void frmWeather::WritePageFile()
{
    const MainWindowLink* main = MainWindow();
    if (!main)
        return;
    // The folder is asked for anew before each use of the files, so a change in the main window
    // takes effect without reopening this one.
    m_files.setFolder(main->WeatherFolder());
    // The station reads the page when it comes; one that cannot be written
    // is simply not sent.
    m_files.writePaging(main->GetPageLeadin());
}

void frmWeather::BrokerTimer_Timer()
{
    // A tick may arrive while an earlier one is still at work, if something in it runs an event
    // loop. The second returns at once and leaves the interval to the first.
    if (m_ticking)
        return;
    const QScopedValueRollback ticking(m_ticking, true);
    // Taken before the slow interval overwrites it, because the choice of the next interval at the
    // end starts from this value.
    const int previous = BrokerTimer->interval();
    // Nothing that runs during the tick may bring the next one forward.
    BrokerTimer->setInterval(kBrokerSlowInterval);
    bool read = false;
    if (m_live && !m_inMessage) {
        m_files.setFolder(weatherFolder());
        const WeatherStationFiles::LiveFile file = m_files.readLiveWeather();
        // Stays true when the file was read but its text does not parse. The boxes then keep their
        // old values, while the next interval is still chosen as after a successful read.
        read = file.status == WeatherStationFiles::LiveStatus::Read;
        if (const std::optional<LiveWeather> record =
                read ? LiveWeatherParse(file.text) : std::nullopt) {
            txtTemp->setText(record->temperature);
            txtHumidity->setText(record->humidity);
            txtBarometricPressure->setText(record->barometer);
            const std::optional<double> altitude = AltitudeFromPressure(record->barometer);
            txtPressureAltitude->setText(altitude ? NumberPlain(*altitude) : QString(u"0"_s));
            m_altitudeEdited = false;
            RecalcWeather();
        }
    }
    // Not reached if something above throws; the timer then carries on at the slow interval set at
    // the start.
    BrokerTimer->setInterval(BrokerNextInterval(previous, m_live, read));
}

bool frmWeather::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The order of this list is the order in which Enter moves. From the altitude, index 3, (3 +
    // 1) % 4 gives 0, the temperature. Each move takes the focus from a box, so the value left
    // behind is handled by the FocusOut branch below.
    const QList<QLineEdit*> inputs{txtTemp, txtHumidity, txtBarometricPressure,
                                   txtPressureAltitude};
    if (!box || !inputs.contains(box))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter goes round the four inputs.
            inputs[(inputs.indexOf(box) + 1) % inputs.size()]->setFocus(Qt::TabFocusReason);
            // The key is used up here, so the box itself does not see Enter.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A context menu or another window taking the focus for a while is
        // no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !m_refocusing)
            ReportUnexpected([&] { inputLeave(box); });
    }
    return QWidget::eventFilter(watched, event);
}

// Handles the value of a box the user has left: the altitude goes its own way, the other three are
// checked against their range and then recalculated.
void frmWeather::inputLeave(QLineEdit* box)
{
    if (box == txtPressureAltitude) {
        altitudeLeave();
        return;
    }
    const double value = NumberLeading(box->text());
    // Zero stands for nothing entered, so it brings up no range message and starts no
    // recalculation.
    if (value == 0)
        return;
    // The altitude has already returned above, so the last choice can only be the barometer.
    const WeatherInputRange& range =
        WeatherInputRangeOf(box == txtTemp       ? WeatherInput::Temperature
                            : box == txtHumidity ? WeatherInput::Humidity
                                                 : WeatherInput::Barometer);
    if (range.refuses(value)) {
        {
            // The inner block drops the flag as soon as the message is closed. Until then ticks
            // still come, but skip the reading.
            const QScopedValueRollback inMessage(m_inMessage, true);
            MsgRequest request;
            request.text = range.message;
            MsgShow(request);
        }
        // The refused value becomes 0, which passes the zero test above, so the user can leave the
        // box without meeting the same message again.
        box->setText(u"0"_s);
        // setFocus() delivers the FocusOut of the box losing the focus before it returns, so the
        // flag need only last to the end of this block.
        const QScopedValueRollback refocusing(m_refocusing, true);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (box == txtBarometricPressure) {
        const std::optional<double> altitude = AltitudeFromPressure(box->text());
        txtPressureAltitude->setText(altitude ? NumberPlain(*altitude) : QString(u"0"_s));
        // This altitude was derived from the barometer; clearing the mark stops altitudeLeave()
        // from converting it back.
        m_altitudeEdited = false;
    }
    RecalcWeather();
}

void frmWeather::altitudeLeave()
{
    // Only a typed altitude moves the barometer: passing through the box
    // must not round a barometer of 29.875 to 29.87.
    if (!m_altitudeEdited)
        return;
    // Cleared before the checks, so one edit is taken once, even if its text turns out to give no
    // barometer.
    m_altitudeEdited = false;
    const QString text = txtPressureAltitude->text();
    if (text == u"0")
        return;
    const std::optional<double> barometer = PressureFromAltitude(text);
    if (!barometer)
        return;
    // The barometer follows the altitude while the altitude keeps the text as typed. setText()
    // moves no focus, so inputLeave() does not run for the barometer and the recalculation has to
    // be started here.
    txtBarometricPressure->setText(NumberPlain(*barometer));
    RecalcWeather();
}
