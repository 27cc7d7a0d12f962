#pragma once

#include "calc/prediction/PredictionTypes.h"
#include "data/Database.h"
#include "ui/common/CarSetupCaller.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/PerCarWindow.h"
#include "ui/weather/CalcPanel.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The ET prediction window of one car: four calculators on stacked panels,
// one shown at a time. The standard dial-in and the throttle-stop timer
// follow the present air's correction factor, the density-altitude dial-in
// its density altitude; the run completer stands apart. Each weather
// recalculation writes the new air into the window and recomputes the panel
// shown (cmdCalc_Auto), whose result goes to the main window's page lead-in.
//
// The window binds itself to the main window's current car at its first
// load and starts from the run selected in the main grid. The density-
// altitude and throttle-stop panels rest on the car's setup runs
// (tblCarSetup), which the Setup button picks in the car-setup window; the
// window itself never writes them.
class frmETPrediction : public QWidget, public ETPredictionWindow, public CarSetupCaller {
    Q_OBJECT
    Q_INTERFACES(CarSetupCaller)
public:
    // Made by the main window's registry, owned by the main window; loads
    // the current car and the selected run at once.
    explicit frmETPrediction(QWidget* owner);
    ~frmETPrediction() override;

    // ETPredictionWindow
    QWidget* Window() override { return this; }
    qint64 CarId() const override { return m_carId; }
    QString CarNum() const override { return m_carNum; }
    void Form_ReLoad() override;
    void cmdCalc_Auto() override;
    NewValueBoxes NewValues() override;

    // CarSetupCaller: the car-setup window's distance, as a choice of the
    // distance options here.
    void SetupDistanceChanged(bool quarterMile) override;

    QString CarName() const { return m_carName; }

    // The calculate buttons, as the user's click: 0 standard dial-in, 1
    // density-altitude dial-in, 2 throttle-stop timer, 3 run completer.
    void cmdCalc_click(int index);

    QFrame* sspnlMain = nullptr;
    QStackedWidget* stkPanels = nullptr;
    QPushButton* cmdStd = nullptr;
    QPushButton* cmdDA = nullptr;
    QPushButton* cmdTS = nullptr;
    QPushButton* cmdRC = nullptr;
    QPushButton* sscmdSetup = nullptr;
    std::array<QPushButton*, 4> cmdCalc{};

    QGroupBox* ssfraStdDialIn = nullptr;
    QLineEdit* txtOldCorr = nullptr;
    QLineEdit* txtOldET = nullptr;
    QLineEdit* txtNewCorr = nullptr;
    QLineEdit* txtDialIn = nullptr;
    QGroupBox* ssfraFuel = nullptr;
    QRadioButton* optGas = nullptr;
    QRadioButton* optMethanol = nullptr;
    QLabel* lblWhyNoSTDCalculate = nullptr;

    QGroupBox* ssfraDADialIn = nullptr;
    QLineEdit* txtLastRunDA = nullptr;
    QLineEdit* txtLastRunET = nullptr;
    QLineEdit* txtNewDA = nullptr;
    QLineEdit* txtDADialIn = nullptr;
    QGroupBox* ssfraDASetup = nullptr;
    QLineEdit* txtDA1 = nullptr;
    QLineEdit* txtDA2 = nullptr;
    QLineEdit* txtDA3 = nullptr;
    QLineEdit* txtET1 = nullptr;
    QLineEdit* txtET2 = nullptr;
    QLineEdit* txtET3 = nullptr;
    QPushButton* sscmdEditSetup = nullptr;
    QPushButton* sscmdClearSetup = nullptr;
    QGroupBox* fraDADistance = nullptr;
    QRadioButton* opt14MileDA = nullptr;
    QRadioButton* opt18MileDA = nullptr;
    QLabel* lblWhyNoDACalculate = nullptr;
    QLabel* lbInfo = nullptr;

    QGroupBox* ssfraTStop = nullptr;
    QLineEdit* txtTSOldTimer = nullptr;
    QLineEdit* txtTSOldCorr = nullptr;
    QLineEdit* txtTSOldET = nullptr;
    QLineEdit* txtTSNewCorr = nullptr;
    QLineEdit* txtTSDesiredET = nullptr;
    QLineEdit* txtTSNewTimer = nullptr;
    QComboBox* cboTSFuel = nullptr;
    QGroupBox* ssfraTStopSetup = nullptr;
    QLineEdit* txtTSR1Corr = nullptr;
    QLineEdit* txtTSR1ET = nullptr;
    QLineEdit* txtTSR1Timer = nullptr;
    QLineEdit* txtTSR2Corr = nullptr;
    QLineEdit* txtTSR2ET = nullptr;
    QLineEdit* txtTSR2Timer = nullptr;
    QPushButton* sscmdTSEditSetup = nullptr;
    QPushButton* sscmdTSClearSetup = nullptr;
    QGroupBox* fraTSDistance = nullptr;
    QRadioButton* opt14MileTS = nullptr;
    QRadioButton* opt18MileTS = nullptr;
    QLabel* lblWhyNoTSCalculate = nullptr;
    QLabel* lbTSInfo = nullptr;

    QGroupBox* ssfraRunCompleter = nullptr;
    QLineEdit* txtOldInterimET = nullptr;
    QLineEdit* txtOldRCET = nullptr;
    QLineEdit* txtRCOldFullMPH = nullptr;
    QLineEdit* txtRCNewInterimET = nullptr;
    QLineEdit* txtRCEstET = nullptr;
    QLineEdit* txtRCEstMPH = nullptr;
    QLabel* lblWhyNoRCCalculate = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Panel { Standard, DensityAltitude, ThrottleStop, RunCompleter };

    void buildControls();
    QGroupBox* buildStandardPanel();
    QGroupBox* buildDAPanel();
    QGroupBox* buildTSPanel();
    QGroupBox* buildRCPanel();
    void connectReactions();

    // The load of the car and the selected run; false when it failed.
    bool Load();
    // Binds the car on the first load, reads it and the selected run; none
    // when the main window is on another car or has no run selected.
    std::optional<Record> LoadCarAndRun();
    // The car id, or -1 after the confused warning, which closes the window.
    qint64 CarIdChecked();
    // False, after the car-changed note (once per change of car), when the
    // main window is on another car than this window's.
    bool CheckSameCar();
    std::optional<qint64> SelectedRunId() const;
    void LoadDASetup(const Record& run, bool shown);
    void LoadTSSetup(const Record& run, bool shown);
    void FuelShow();

    void Form_Activate();
    // Hides the window, says why (unless an error was reported) and closes it.
    void LoadFailedClose();
    void LoadFailedCloseLater();

    // The setup panels' checks; each reloads its setup frame, writes its
    // label and answers whether the calculate button may be enabled.
    // `messages`: too few setup runs are said while the panel and the window
    // show; a load keeps quiet.
    bool CheckDA(bool messages, const std::vector<DASetupRow>* stored = nullptr);
    bool CheckTS(bool messages, const std::vector<TSSetupRow>* stored = nullptr);
    // The stored setup runs of the car and distance, read afresh.
    std::vector<DASetupRow> DARows(bool analysisOrder);
    std::vector<TSSetupRow> TSRows(bool analysisOrder);

    void PanelShow(Panel panel);
    bool PanelShown(Panel panel) const;
    void cmdStd_Click();
    void cmdDA_Click();
    void cmdTS_Click();
    void cmdRC_Click();
    void sscmdSetup_Click();
    void sscmdClearSetup_Click();
    void sscmdTSClearSetup_Click();
    void sscmdEditSetup_Click();
    void sscmdTSEditSetup_Click();
    // A distance chosen on either panel or in the car-setup window: both
    // panels take it and reload their setup runs, each once.
    void DistanceChosen(bool eighthMile);
    void DistanceOptionsShow();

    // The four calculators, in the order of their Calculate buttons.
    void PanelsMake();
    CalcPanel& PanelOf(Panel panel);
    // The weather's value into a box that is empty or holds exactly "0".
    static void TakePresentAir(QLineEdit* box, const QString& value);

    std::array<CalcPanel, 4> m_panels;
    qint64 m_carId = -1;
    Record m_car;
    QString m_carNum;
    QString m_carName;
    bool m_runLoadFailed = true;
    bool m_loadErrorReported = false;
    bool m_failedClosing = false;
    bool m_activating = false;
    // Boxes being filled by a load: their change reactions wait for its end.
    bool m_filling = false;
    Panel m_panel = Panel::Standard;
    bool m_eighthMile = false;
    // The main window's car the car-changed note was last shown for.
    qint64 m_notedCar = -1;
    ActivationWatch m_activation{this};
};
