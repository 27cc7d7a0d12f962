#pragma once

#include "data/Database.h"
#include "data/WeatherStationFiles.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/RecordWindow.h"
#include "ui/common/RunWindowLink.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class NotesEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTimer;
struct RunField;

// The run window: one run down the strip with its time slip, weather,
// tune-up, notes and custom fields. The main window opens it for a new run or
// for the run of a grid row (RunWindowOpen); one is open at a time, and while
// it is, the run grid is locked. It stands on the record-window pattern
// (RecordWindow) without a record list: the run it shows is the one it was
// opened for, or the runs it starts itself. Its fields are the catalogue of
// ui/runlog/RunFieldCatalogue.h; each is a member named as its control.
class frmRun : public RecordWindow {
    Q_OBJECT
public:
    // Loads the window for the request without showing it: the grid lock is
    // taken, the lists filled, and a new run started or the stored run read
    // by its key. When that run is gone, "Record id <key> NOT Found" is shown
    // and Loaded() is false: the opener closes the window again.
    frmRun(MainWindowLink* main, const RunWindowRequest& request);
    ~frmRun() override;

    bool Loaded() const { return m_loaded; }

    // The main window's list key, taken when the window opened; the main
    // grid is touched only while it still shows that list.
    const QString& ViewID() const { return m_viewId; }
    bool WeatherImported() const { return m_weatherImported; }
    void SetWeatherImported(bool value) { m_weatherImported = value; }
    bool MaintenancePending() const { return m_maintenancePending; }
    void SetMaintenancePending(bool value) { m_maintenancePending = value; }
    // A new run of the main window's event keeps that event: the combo shows
    // it and takes no other.
    bool EventLocked() const { return m_eventLocked; }

    // Asks, then deletes the run shown by its key, takes its row out of the
    // main grid (found by key, while the grid still shows ViewID's list) and
    // closes the window. A window without a stored run deletes nothing.
    void RunRecordDelete();

    // ---- The controls, named as in the catalogue ------------------------------
    QSplitter* SSSplitter1 = nullptr;
    QSplitter* SSSplitter2 = nullptr; // the three panels side by side
    QGroupBox* SSPanel7 = nullptr;    // "Summary Information"
    QGroupBox* SSPanel5 = nullptr;    // "Run Results"
    QGroupBox* SSPanel6 = nullptr;    // "Weather Conditions "
    QTabWidget* sstabSetup = nullptr;
    QGroupBox* ssfraJets = nullptr;
    QGroupBox* ssfraSquirters = nullptr;
    QGroupBox* ssfraPowerValves = nullptr;
    QGroupBox* ssfraBypassJets = nullptr;
    QGroupBox* ssfraTrans = nullptr;
    QGroupBox* ssfraClutch = nullptr;
    QGroupBox* ssfraDelayBox = nullptr;
    QGroupBox* ssfraThrottleStop = nullptr;

    QComboBox* cboEvents = nullptr;
    QComboBox* cboCars = nullptr;
    QLineEdit* txtRunNumber = nullptr;
    QLineEdit* mebRun_dt = nullptr;
    QLineEdit* mebRun_tm = nullptr;
    QComboBox* cboOpponents = nullptr;
    QCheckBox* SSChkFullRun_fl = nullptr;
    QComboBox* cboRunTypes = nullptr;
    QLineEdit* txtPoints = nullptr;
    QLineEdit* txtVRT = nullptr;
    QLineEdit* txtExhaustTemp = nullptr;
    QLineEdit* txtLogFile = nullptr;

    QLineEdit* txtDialIn = nullptr;
    QRadioButton* ssoptLeft = nullptr;
    QRadioButton* ssoptRight = nullptr;
    QLineEdit* txtReactionTime = nullptr;
    QLineEdit* txt60Foot_et = nullptr;
    QLineEdit* txt330Foot_et = nullptr;
    QLineEdit* txt18Mile_et = nullptr;
    QLineEdit* txt18Mile_mph = nullptr;
    QLineEdit* txt1000Foot_et = nullptr;
    QLineEdit* txt14Mile_et = nullptr;
    QLineEdit* txt14Mile_mph = nullptr;
    QLineEdit* txtMarginOfVictory_ft = nullptr;
    QLineEdit* txt60to330foot_et = nullptr;
    QLineEdit* txt330to660foot_et = nullptr;
    QLineEdit* txt660to1000foot_et = nullptr;
    QLineEdit* txt1000to1320foot_et = nullptr;

    QLineEdit* txtTemp = nullptr;
    QLineEdit* txtHumidity = nullptr;
    QLineEdit* txtBarometricPressure = nullptr;
    QLineEdit* txtPressureAltitude = nullptr;
    QLineEdit* txtCorrFactor = nullptr;
    QLineEdit* txtDensityAlt = nullptr;
    QLineEdit* txtAirDensity = nullptr;
    QLineEdit* txtVaporPressure = nullptr;
    QLineEdit* txtDryBarometer = nullptr;
    QLineEdit* txtDewPoint = nullptr;
    QLineEdit* txtWetBulbTemp = nullptr;
    QPushButton* GetWeather = nullptr;
    // Polls for the weather program's answer while a request is pending.
    QTimer* BrokerTimer = nullptr;

    NotesEdit* rtbRunNotes_tx = nullptr;
    std::array<QLineEdit*, 8> txtJet{};
    std::array<QLineEdit*, 4> txtSquirters{};
    std::array<QLineEdit*, 4> txtPowerValves{};
    QLineEdit* txtCarburetor = nullptr;
    QLineEdit* txtMainBPJet = nullptr;
    QLineEdit* txtHiSpeedBPJet = nullptr;
    QLineEdit* txtHiSpeedSettingBPJet = nullptr;
    QLineEdit* txtOtherBPJet = nullptr;
    QLineEdit* txtOtherSettingBPJet = nullptr;
    QLabel* lblNitro = nullptr;
    QLineEdit* txtNitro = nullptr;
    std::array<QLineEdit*, 5> txtTrans{};
    QLineEdit* txtConverter = nullptr;
    QLineEdit* txtRingPinion = nullptr;
    QLineEdit* txtSpringPress = nullptr;
    QLineEdit* txtCounterWeight = nullptr;
    QLineEdit* txtFrontEndTravel = nullptr;
    QLineEdit* txtWBHeight = nullptr;
    QLineEdit* txtSlicks = nullptr;
    QLineEdit* txtSBLocations = nullptr;
    QLineEdit* txtEngine_desc = nullptr;
    QLineEdit* txtValveLash = nullptr;
    QLineEdit* txtExhaustValveLash = nullptr;
    QLineEdit* txtTiming = nullptr;
    QLineEdit* txtCamAdvance = nullptr;
    QLineEdit* txtBlowerOverdrive = nullptr;
    QLineEdit* txtSparkPlugs = nullptr;
    QLineEdit* txtPlugGap = nullptr;
    QLineEdit* txtLaunchRPM = nullptr;
    QLineEdit* txtShiftRPM = nullptr;
    QLineEdit* txtTirePressure = nullptr;
    std::array<QLineEdit*, 4> txtThrottleStop{};
    QLineEdit* txtDelayBox = nullptr;
    QLineEdit* txtCustom1 = nullptr;
    QLineEdit* txtCustom2 = nullptr;
    QLineEdit* txtCustom3 = nullptr;
    QLineEdit* txtCustom4 = nullptr;
    QLineEdit* txtCustom5 = nullptr;
    QLineEdit* txtCustom6 = nullptr;
    std::array<QLabel*, 6> CustomCaption{}; // objectNames "CustomCaption1" … "CustomCaption6"
    std::array<QPushButton*, 2> btnTuneUpSetup{};

    // The car's base tune-up and nozzle sizes for a new run, which no control
    // shows: six texts (CarriedBaseTuneColumns), and hat, blower, manifold and
    // head nozzles, eight texts each (CarriedNozzleColumns).
    QStringList CarriedBaseTune;
    std::array<QStringList, 4> CarriedNozzles;

    // The control of a catalogue field; null for none.
    QWidget* FieldControl(const RunField& field) const;

    // ---- The save's value rules -------------------------------------------------
    // The value a save stores for a field, by its kind: a look-up's key (Null
    // for no entry); a number box's number, Null when it holds only blanks
    // (points rounded to a whole number, halves to even); a date "yyyy-MM-dd"
    // and a time "HH:mm:ss", Null when the box holds none; yes/no as -1 or 0;
    // the lane "L" or "R"; a text trimmed, never Null; notes trimmed, "" for
    // the untouched placeholder "<Type notes here>". A number box holding no
    // number throws DataError.
    QVariant FieldStoredValue(const RunField& field) const;

    // The custom fields' caption boxes, shown in place of the captions once
    // "Edit Custom Field Names" is pressed; objectNames "txtCustomName1" …
    std::array<QLineEdit*, 6> txtCustomName{};
    QPushButton* cmdEditCustomFieldNames = nullptr;

    // The line taken from the weather program's answer at the last tick.
    const QString& WeatherLine() const { return m_weatherLine; }

protected:
    // ---- The run's own steps ---------------------------------------------------
    // Counts an edit of that control (not the focused one): nothing under
    // ShowMode; the field turns red (notes keep their colour) and the three
    // save tools come on together.
    void ControlChangeMark(QWidget* control);
    // "ID_New": saves first when there are edits, else the new-run defaults.
    void RecordNew() override;
    void RecordSaveByTool(const QString& id) override;
    // Validate, derived weather, save, delete tool, colours.
    bool RunFormSave(bool showMaintenance);
    void DeleteToolEnable();

    // The run's load, clear, checks and save (frmRunRecord.cpp, frmRunSave.cpp),
    // its weather (frmRunWeather.cpp) and the car's tune-up carried into it
    // (frmRunCarry.cpp).
    virtual void RunRecordLoad(const Record& run);
    virtual void RunRecordClear();
    virtual bool RunRecordValidate();
    virtual bool RunRecordSave(bool showMaintenance);
    virtual void WeatherCalc();
    virtual void CarryForwardLoad();
    // The setup tabs that suit the car's fuel, and the custom fields' captions.
    virtual void CarFuelTabsSet();
    virtual void CustomFieldNamesLoad();

    // The interval boxes of the time slip, each from its two marks.
    void SplitCalc60to330();
    void SplitCalc330to660();
    void SplitCalc660to1000();
    void SplitCalc1000to1320();
    // After a new run's save: shows the maintenance window when items of
    // the run's car are due, or with showAlert false leaves that to the
    // closing (MaintenancePending).
    virtual void MaintenanceRunCount(bool showAlert);
    // The maintenance alert, when items of the last counted car are due:
    // the deferred one of closing, and the one of a save.
    virtual void MaintenanceAlertShow();

    // Inside the save's transaction, for a new run or the newest run of all
    // (date, time, then highest key): hands the run's tune-up back to the
    // car. A DataError fails the whole save, rolled back.
    virtual void CarryForwardSave(qint64 carId);
    // The tune-up buttons: a new run is saved first (asked), then the
    // tune-up window opens on the stored run and its car.
    void btnTuneUpSetup_Click(int index);
    void cmdEditCustomFieldNames_Click();

    // ---- Weather ----------------------------------------------------------------
    // Asks the weather program for the present weather and waits for its answer.
    void GetWeather_Click();
    // Deletes an old answer and polls every second.
    void WeatherWaitStart();
    void BrokerTimer_Timer();

    // ---- The record-window pattern ---------------------------------------------
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;
    bool RecordDeleteAllowed(qint64 key) override;
    bool RecordDeleteWrite(qint64 key) override;
    void RecordDelete(qint64 key) override;
    void CaptionSet() override;
    void FirstActivation() override;
    void RecordRefresh() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Enter follow the window's entry order, tab page by tab page.
    bool focusNextPrevChild(bool next) override;

    // The main window that opened the window, while it is whole.
    MainWindowLink* Main() const { return m_mainWidget ? m_main : nullptr; }

private:
    void ControlsBuild();
    // The custom fields' caption boxes, button and notes; the save's commands.
    void SaveControlsBuild();
    // The main grid after a committed save: the run's row appended and
    // selected, or written over the row with its key.
    void MainGridAfterSave(qint64 key, bool added);
    void ControlsBind();
    void FieldsWatch();
    // The seven time-slip fields: three decimals, and the intervals they drive.
    void TimeSlipWatch();
    // The weather fields' leaving rules and the weather import.
    void WeatherWatch();
    // bySave: the save took the focus; its checks report a value out of range.
    void WeatherFieldLeave(QLineEdit* box, bool bySave);
    void EventLock(bool locked);
    // ---- Field entry: keys, Enter, leaving rules and the look-up combos --------
    void EntryRulesInstall();
    // The stops of Enter and Tab in order; controls the window lacks are left out.
    QList<QWidget*> EntryStops() const;
    // Moves the focus from the stop (or the stop holding it) to the next
    // available one, turning the setup tab when it lies on another; false
    // when the control is no stop.
    bool EntryMove(QWidget* from, bool next);
    void cboLookup_Change(QComboBox* combo);
    void cboLookup_LostFocus(QComboBox* combo);
    void cboOpponents_LostFocus();
    void txtPoints_LostFocus();
    void txtRunNumber_LostFocus();
    void sstabSetup_Click(int tab);
    void Form_Load(const RunWindowRequest& request);
    void FormLoadFinish();
    // The closing steps: true when the window may close.
    bool Form_QueryUnload();
    void Form_Unload();

    MainWindowLink* m_main = nullptr;
    QPointer<QWidget> m_mainWidget;
    QString m_viewId;
    bool m_loaded = true;
    bool m_gridLocked = false;
    bool m_focusEventOnActivate = false;
    bool m_weatherImported = false;
    bool m_maintenancePending = false;
    bool m_closingWithoutPrompt = false;
    bool m_eventLocked = false;
    bool m_customNamesEditing = false;
    // The car whose maintenance was counted last.
    qint64 m_maintenanceCarId = 0;

    WeatherStationFiles m_weatherFiles;
    QString m_weatherLine;
    // The answer file's text at the last tick: a text that stays is finished.
    std::optional<QString> m_answerLast;
    // The pressure altitude was typed since it was last left.
    bool m_altitudeEdited = false;
    // The focus is being put back after a range message.
    bool m_weatherRefocusing = false;
    bool m_leaving = false;
    // The save takes the focus from the field being typed in.
    bool m_leavingForSave = false;
};

// The run window as the main window reaches it, for frmMain::SetRunWindowLink.
std::unique_ptr<RunWindowLink> RunWindowLinkMake(MainWindowLink& main);
