#pragma once

#include "data/WeatherStationFiles.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The weather window: the present air for the whole program. In manual mode
// the user types temperature, humidity and barometer (or pressure altitude);
// in live mode they come from the weather-station program's live file on the
// window's timer. Each usable recalculation pushes the correction factor,
// density altitude and air density into every open per-car window, and in
// live mode sends their result lines back to the station as a page.
//
// One window per program; closing it releases it, so the next opening starts
// afresh in live mode. Other windows read its values through PresentAirRead()
// (ui/common/PresentAir.h).
class frmWeather : public QWidget {
    Q_OBJECT
public:
    // Shows the one weather window, made when needed, owned by the owner.
    static frmWeather* Open(QWidget* owner);
    // The open window, or null; never makes one.
    static frmWeather* Instance();

    ~frmWeather() override;

    bool liveMode() const { return m_live; }

    // The two mode buttons, as a click on them.
    void cmdLiveWeather_Click();
    void cmdManualWeather_Click();
    // A tick of the timer: reads the live weather file in live mode and sets
    // when the next tick comes.
    void BrokerTimer_Timer();

    QLineEdit* txtTemp = nullptr;
    QLineEdit* txtHumidity = nullptr;
    QLineEdit* txtBarometricPressure = nullptr;
    QLineEdit* txtPressureAltitude = nullptr;
    QLineEdit* txtCorrFactor = nullptr;
    QLineEdit* txtDensityAlt = nullptr;
    QLineEdit* txtAirDensity = nullptr;
    QLineEdit* txtVaporPressure = nullptr;
    QLineEdit* txtDryBarometer = nullptr;
    QLineEdit* txtWetBulbTemp = nullptr;
    QLineEdit* txtDewPoint = nullptr;
    QLabel* WeatherType = nullptr;
    QLabel* WeatherTime = nullptr;
    QPushButton* cmdLiveWeather = nullptr;
    QPushButton* cmdManualWeather = nullptr;
    QTimer* BrokerTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmWeather(QWidget* owner);
    void buildControls();
    void inputsEditable(bool editable);

    // Stamps the time, derives the values and, when temperature and
    // barometer are usable, pushes them to the per-car windows.
    void RecalcWeather();
    void WritePageFile();
    void StartBrokerTimer();
    void StopBrokerTimer();
    void inputLeave(QLineEdit* box);
    void altitudeLeave();
    QString weatherFolder() const;

    bool m_live = false;
    bool m_firstActivation = true;
    // While one of the window's own messages is up a tick must not change
    // the boxes under it.
    bool m_inMessage = false;
    bool m_ticking = false;
    // Focus handed back after a rejected value is no leaving of the box
    // that loses it.
    bool m_refocusing = false;
    // The pressure altitude was typed into since it was last taken.
    bool m_altitudeEdited = false;
    WeatherStationFiles m_files;
};
