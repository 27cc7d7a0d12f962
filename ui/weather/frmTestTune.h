#pragma once

#include "data/Database.h"
#include "ui/weather/CalcPanel.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the test-and-tune window takes from the current car and a run, as its
// boxes show it: each value followed by one blank, a Null column as the blank
// alone.
struct TestTuneFill {
    QString corrFactor; // iCorrFactor_val
    QString et60;       // i60Foot_et
    QString et330;      // i330Foot_et
    QString et18;       // i18Mile_et
    QString et1000;     // i1000Foot_et
    QString et14;       // i14Mile_et
    QString mph14;      // i14Mile_mph
    QString weight;     // the car's iCarWeight_val
    // The car's sCarFuel_typ is "METHANOL", exactly; anything else is gas.
    bool methanol = false;
};

// The car and the run read by their keys; none when either is missing. A
// failure of the database throws.
std::optional<TestTuneFill> TestTuneFillRead(Database& db, qint64 carId, qint64 runId);

// The racer's test-and-tune window: four calculators, one shown at a time:
// a run's ET and speed on a standard day, its intermediate times on a
// standard day, horsepower from ET and weight, and ETs and speeds from
// horsepower and weight. It opens on the current car and the run selected in
// the main grid, and writes nothing to the database.
//
// The main window's "ID_TestTune" makes the one instance (owner: the main
// window) and brings it up; closing it deletes it, so the next opening loads
// afresh. Without a run to start from it says so and closes.
class frmTestTune : public QWidget {
    Q_OBJECT
public:
    explicit frmTestTune(QWidget* owner = nullptr);
    ~frmTestTune() override;

    QFrame* sspnlMain = nullptr;
    QPushButton* cmdStdDay = nullptr;
    QPushButton* cmdIntTime = nullptr;
    QPushButton* cmdEstHP = nullptr;
    QPushButton* cmdEstET = nullptr;
    std::array<QPushButton*, 4> cmdCalc{};
    std::array<QLabel*, 24> lbLabel{};

    QGroupBox* ssfraStdDay = nullptr;
    QLineEdit* txtStdCorr = nullptr;
    QLineEdit* txtStdET = nullptr;
    QLineEdit* txtStdMPH = nullptr;
    QLineEdit* txtStdStdET = nullptr;
    QLineEdit* txtStdStdMPH = nullptr;
    QGroupBox* ssfraFuel2 = nullptr;
    QRadioButton* optGas2 = nullptr;
    QRadioButton* optMethanol2 = nullptr;

    QGroupBox* ssfraIntTimeAnalysis = nullptr;
    QLineEdit* txtITCorr = nullptr;
    QLineEdit* txtIT60 = nullptr;
    QLineEdit* txtIT330 = nullptr;
    QLineEdit* txtIT660 = nullptr;
    QLineEdit* txtIT1000 = nullptr;
    QLineEdit* txtIT1320 = nullptr;
    QLineEdit* txtIT60Result = nullptr;
    QLineEdit* txtIT330Result = nullptr;
    QLineEdit* txtIT660Result = nullptr;
    QLineEdit* txtIT1000Result = nullptr;
    QLineEdit* txtIT1320Result = nullptr;
    QGroupBox* ssfraFuel = nullptr;
    QRadioButton* optGas = nullptr;
    QRadioButton* optMethanol = nullptr;

    QGroupBox* ssfraEstHP = nullptr;
    QLineEdit* txtEHPCorr = nullptr;
    QLineEdit* txtEHPET = nullptr;
    QLineEdit* txtEHP14MPH = nullptr;
    QLineEdit* txtEHPWeight = nullptr;
    QLineEdit* txtEHPEstimatedHP = nullptr;
    QLineEdit* txtEHPCorrectedHP = nullptr;
    QLineEdit* txtEHPMPHHP = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    QRadioButton* opt14Mile = nullptr;
    QRadioButton* opt18Mile = nullptr;

    QGroupBox* ssfraEstET = nullptr;
    QLineEdit* txtEETEstHP = nullptr;
    QLineEdit* txtEETEstWeight = nullptr;
    QLineEdit* txtEET18MileEt = nullptr;
    QLineEdit* txtEET18MileMPH = nullptr;
    QLineEdit* txtEET14MileEt = nullptr;
    QLineEdit* txtEET14MileMPH = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Panel { StdDay, IntTime, EstHP, EstET };

    // Element `label` of lbLabel, captioned, at a row and column of a panel's
    // grid, with its box after it.
    void LabelledBox(QGridLayout* grid, int row, int column, int label, const QString& caption,
                     QLineEdit* box);
    void BuildStdDay();
    void BuildIntTime();
    void BuildEstHP();
    void BuildEstET();

    void Form_Load();
    void Form_Activate();
    // Fills the panels from the current car and the grid's run: all of them
    // when initial, else only the horsepower boxes. False, with every box as
    // it was, when there is no such car or run.
    bool LoadFromRun(bool initial);
    void DistanceFieldsEnable();
    // The window says it has no run to work from, once, and closes.
    void LoadFailedClose();

    bool StdDayInputsValid() const;
    bool IntTimeInputsValid() const;
    bool EstHPInputsValid() const;
    bool EstETInputsValid() const;
    // An input of the panel changed: its results go and its Calculate button
    // follows its check.
    void PanelChanged(Panel panel);
    void PanelShow(Panel panel);
    // Both fuel frames show the choice; both panels that use it start over.
    void FuelSet(bool methanol);
    void DistanceChanged();

    void cmdCalc_click(int index);
    // The four calculators, by the index of their Calculate buttons.
    void PanelsMake();
    std::array<CalcPanel, 4> m_panels;

    // Set while the first load has failed: the window closes once it is up.
    bool m_runLoadFailed = false;
    bool m_loadFailureTold = false;
};
