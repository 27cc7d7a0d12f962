#pragma once

#include "calc/tuneup/Nozzles.h"
#include "calc/tuneup/TuneUpCalc.h"
#include "data/Database.h"
#include "ui/common/PerCarWindow.h"
#include "ui/common/TuneUpDefault.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class Database;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct TuneUpTexts;

// The old tune-up of a run as the tune-up window loads it: the run by its
// key, then the run's car by its key; each none when it is missing. A
// failure of the database throws.
struct RunTuneUp {
    std::optional<Record> run;
    std::optional<Record> car;
};
RunTuneUp RunTuneUpRead(Database& db, qint64 runId);

// The tune-up window: a car's tune-up as it was (the old tune-up) beside the
// one it should have in the present air (the new tune-up), for Holley jets,
// precision jets or fuel injection with its bypass pill and nozzles. Every
// change of a box recalculates at once; in manual-setup mode nothing is
// calculated and the new values are the user's to type.
//
// It exists in two ways:
//  - the default window, which the car window ("Tune-Up Setup") and the run
//    window (its tune-up button) open through ui/common/TuneUpDefault.h;
//    the main window installs frmTuneUp::Instance() as its factory:
//      TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
//      tuneUp->CarIdBox()->setText(QString::number(carId)); // the car window only
//      tuneUp->PreShow(0, 0);                  // the car as saved; 1, runId: that run
//      TuneUpDefaultShow(tuneUp, this);        // modeless, owned by the caller
//      tuneUp->SetManualSetup();               // the car window only
//  - one window per car, made by the main window's "ID_TuneUp" through the
//    factory frmMain installs (see ui/common/PerCarWindow.h).
//
// Every tune-up window holds a lock on the main window's run grid from the
// moment it is made until it closes, so the grid's current run stays the one
// "selected RUN" read. Closing a window deletes it; closing the default
// window makes the next Instance() a new one.
class frmTuneUp : public QWidget, public TuneUpWindow, public TuneUpDefaultWindow {
    Q_OBJECT
public:
    // Where the old tune-up comes from: the items of cboOldTuneUp, in order.
    enum OldTuneUpSource { kSourceCar = 0, kSourceRun = 1, kSourceWhatIf = 2 };
    // The fuel-system frame shown and marked; None when no option is on.
    enum class FuelSystem { None = -1, Holley = 0, Precision = 1, FuelInjection = 2 };

    // Loads at once: takes the grid lock, and txtCarId the main window's
    // current car unless a caller set it, then the car as saved.
    explicit frmTuneUp(QWidget* owner = nullptr);
    ~frmTuneUp() override;

    // The default window, owned by the main window, made on first use. Its
    // txtCarId starts as the main window's current car; it loads at the
    // caller's PreShow (or, without one, when it is shown), so a caller's
    // car is read once and no other car's message comes first.
    static frmTuneUp* Instance();

    // TuneUpWindow and TuneUpDefaultWindow: the window, the car whose
    // tune-up it shows (for "selected RUN" the run's car) and what the
    // weather push calls.
    QWidget* Window() override { return this; }
    QLineEdit* CarIdBox() override { return txtCarId; }
    qint64 CarId() const override { return m_carId; }
    QString CarNum() const override { return m_carNum; }
    void Form_ReLoad() override;
    void cmdCalc_Auto() override;
    NewValueBoxes NewValues() override;

    QString CarName() const { return m_carName; }
    // The window tracks no edits.
    bool ShowMode() const { return false; }

    // Sets the source and its run (0: the main grid's current run, taken at
    // the load and kept) and reloads: the edition's mode, the nozzle detail
    // closed, the fuel system and fuel from the car.
    void PreShow(int oldTuneUpSource, qint64 runId) override;
    // Manual-setup mode on.
    void SetManualSetup() override;
    // Manual-setup mode as given, applied to the check boxes, the result
    // boxes and the nozzle-detail command.
    void ManualSetupSet(bool manual);
    // Runs one calculator after its check: 0 Holley, 1 precision, 2 injection.
    void cmdCalc_click(int index);

    // The old tune-up from the present source into the old boxes; the new
    // boxes are left as they are. The saves reload with it.
    void LoadOldTuneUp();

    int OldTuneUpSourceShown() const { return m_oldTuneUpSource; }
    qint64 RunId() const { return m_runId; }
    bool ManualSetup() const { return m_manualSetup; }
    bool NozzleDetailShown() const { return m_nozzleDetailShown; }
    // Still true after a load that failed; the window then closes at its
    // next activation.
    bool TuneUpLoading() const { return m_tuneUpLoading; }
    FuelSystem MarkedFuelSystem() const { return m_marked; }
    bool IsOldTuneUpLocked() const;
    // The nozzle sizes, old and new; the saves write the new ones.
    TuneUp::NozzleStore& Nozzles() { return m_nozzles; }
    const TuneUp::NozzleStore& Nozzles() const { return m_nozzles; }

    // The car's id as text; "txtCarId" until a caller or the load sets it.
    QLineEdit* txtCarId = nullptr;

    QFrame* sspnlMain = nullptr;
    QGroupBox* ssfraCarb = nullptr;
    QRadioButton* ssoptCarbHolleyJet = nullptr;
    QRadioButton* ssoptCarbPrecisionJet = nullptr;
    QRadioButton* ssoptFuelInjection = nullptr;
    QGroupBox* ssfraFuel = nullptr;
    QRadioButton* ssoptGas = nullptr;
    QRadioButton* ssoptMethanol = nullptr;
    QRadioButton* ssoptNitro = nullptr;

    QGroupBox* ssfraHolley = nullptr;
    QGroupBox* ssfraPrecision = nullptr;
    QGroupBox* ssfraFuelInjection = nullptr;
    // One per frame, in the frames' order; they always show the same source.
    std::array<QComboBox*, 3> cboOldTuneUp{};
    QCheckBox* chkHolleyManual = nullptr;
    QCheckBox* chkPreManual = nullptr;
    QCheckBox* chkFIManual = nullptr;

    QLineEdit* txtBaseADR = nullptr;
    QLineEdit* txtNewADR = nullptr;
    QLineEdit* txtBaseJet = nullptr;
    QLineEdit* txtNewJet = nullptr;
    QLineEdit* txtTuneAdjust = nullptr;
    QLabel* lblHolleyTuneAdjust = nullptr;
    QLabel* lblNewJet = nullptr;
    QLabel* lblTuneAdjustHolley = nullptr;

    QLineEdit* txtPreBaseADR = nullptr;
    QLineEdit* txtPreNewADR = nullptr;
    QLineEdit* txtPreBaseJet = nullptr;
    QLineEdit* txtPreNewJet = nullptr;
    QLineEdit* txtPreTuneAdjust = nullptr;
    QLabel* lblPreTuneAdjust = nullptr;
    QLabel* lblTuneAdjustPrec = nullptr;

    QLabel* lblTotalNozzleArea = nullptr;
    QLineEdit* txtFIArea = nullptr;
    QLineEdit* txtNewFIArea = nullptr;
    QPushButton* cmdNozzleDetail = nullptr;
    QLabel* lblADR = nullptr;
    QLineEdit* txtFIBaseADR = nullptr;
    QLineEdit* txtFINewADR = nullptr;
    QLabel* lblBoost = nullptr;
    QLineEdit* txtFIBaseBoost = nullptr;
    QLineEdit* txtFINewBoost = nullptr;
    QLabel* lblTuneAdjust = nullptr;
    QLineEdit* txtFITuneAdjust = nullptr;
    QLabel* lblFITuneAdjust = nullptr;
    QLabel* lblBypassPill = nullptr;
    QLineEdit* txtFIBasePill = nullptr;
    QLineEdit* txtFINewPill = nullptr;
    QLabel* lblFINewPill = nullptr;

    // The nozzle detail, between the total-area row and the ADR row.
    QFrame* graphic1 = nullptr; // around the panel
    QFrame* graphic2 = nullptr; // around the group's area and diameter
    QFrame* graphic3 = nullptr; // around the total diameter
    QLabel* graphic4 = nullptr; // the panel's heading
    QComboBox* cboNozzle = nullptr;
    std::array<QLabel*, TuneUp::kNozzlePlaces> lblNozzle{}; // "lblNozzle(1)" to "lblNozzle(8)"
    std::array<QLineEdit*, TuneUp::kNozzlePlaces> txtNozzle{};
    std::array<QLineEdit*, TuneUp::kNozzlePlaces> txtNewNozzle{};
    QLabel* lblTypeArea = nullptr;
    QLineEdit* txtTypeArea = nullptr;
    QLineEdit* txtNewTypeArea = nullptr;
    QLabel* lblTypeDiameter = nullptr;
    QLineEdit* txtTypeDiameter = nullptr;
    QLineEdit* txtNewTypeDiameter = nullptr;
    QLabel* lblDiameter = nullptr;
    QLineEdit* txtDiameter = nullptr;
    QLineEdit* txtNewDiameter = nullptr;

    // The two saves (frmTuneUpSave.cpp): the new tune-up of all three frames
    // into CarId()'s car, never txtCarId's, with the fuel system and fuel; or
    // into the run of the main grid's current row. Nothing is asked, nothing
    // is reported on success; afterwards the old tune-up is loaded again from
    // its source, the edition's mode is applied, the marked frame recomputes
    // and the three adjustments read "0".
    QPushButton* cmdSaveAll = nullptr;
    QPushButton* cmdSaveToRun = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The new tune-up from the old one, each box through its change handling.
    // Virtual only so that a test can make a reload fail after the old
    // tune-up loaded.
    virtual void ClearNewTuneUp();

private:
    void buildControls();
    void buildHolleyFrame();
    void buildPrecisionFrame();
    void buildFuelInjectionFrame();
    void connectHandlers();

    frmTuneUp(QWidget* owner, bool loadNow);
    void Form_Load(bool loadNow);
    void Form_Activate();
    // The car record's tune-up into the old boxes and nozzle sizes.
    void OldTuneUpShow(const Record& tuneUp);
    void CarShow(const Record& car);
    void FuelFromCarSet(const Record& car);
    void LockOldTuneUp(bool locked);
    void ApplyManualSetup();
    void manualBoxClicked(int index, bool checked);
    void cboOldTuneUp_Click(int index);

    void ssoptCarbHolleyJet_Click();
    void ssoptCarbPrecisionJet_Click();
    void ssoptFuelInjection_Click();
    void fuelSystemChoose(FuelSystem chosen);
    void LayoutFuelSystem();
    void PlaceTuneUpButtons();
    void cmdNozzleDetail_Click();
    // The first option that is on, Holley, precision, injection in this order.
    FuelSystem OptionSelected() const;
    void FrameShow(FuelSystem shown);
    bool OldValuesMissing(FuelSystem frame) const;

    // The present air's density into an empty new-ADR box, or one that holds
    // "0" while the weather does not.
    void WeatherFill(QLineEdit* box);
    TuneUp::TuneUpBoxes Boxes() const;
    void WritesApply(const TuneUp::TuneUpWrites& writes);

    int NozzleGroupShown() const;
    void cboNozzle_Click();
    void nozzleEdited(bool newSide, int index);
    void CalcNozzleArea(bool newSide);
    void CopyNozzlesToNew();

    void GridLockRelease();
    // A message of the load, with the pointer back to normal.
    // detail: what stands behind the message, shown on demand.
    void LoadMessage(const QString& text, const QString& detail = QString());
    // A save that the database refused.
    void SaveFailedSay(const DataError& error);

    // The saves, in frmTuneUpSave.cpp.
    void connectSaves();
    void cmdSaveAll_Click();
    void cmdSaveToRun_Click();
    TuneUpTexts NewTuneUp() const;
    void SaveEnding();

    bool m_proEdition = true;
    int m_oldTuneUpSource = kSourceCar;
    qint64 m_runId = 0;
    bool m_manualSetup = false;
    bool m_nozzleDetailShown = false;
    bool m_tuneUpLoading = false;
    bool m_neverLoaded = true;
    bool m_fuelFromCarPending = false;
    FuelSystem m_marked = FuelSystem::None;

    // The car shown: the id the saves use, its number and name.
    qint64 m_carId = 0;
    QString m_carNum;
    QString m_carName;
    std::optional<Record> m_carRecord;
    std::optional<Record> m_runRecord;
    TuneUp::NozzleStore m_nozzles;

    // The lock is given back to the main window that gave it, once. Held as
    // a QObject: the main window may be half deleted when this window goes.
    QPointer<QObject> m_gridLock;
    // The failed load's message is shown once; its own box re-activates the
    // window.
    bool m_failureShown = false;
};
