#pragma once

#include "ui/common/RecordWindow.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The base tune-up editor: the six base values of one car's tune-up (base
// ADR, Holley jet, precision jet diameter, bypass pill, boost and nozzle
// area), edited without the tune-up window's calculators, one fuel system's
// frame at a time. A record window on the car's row: edits turn red and turn
// the save tools on; closing with edits asks first.
//
// No command opens it. A caller gives it the car the car window shows:
//
//   auto* base = new frmTuneUpBase(carWindow, carWindow->CarId());
//   WindowBringUp(base);
//
// It never adds a car: a car that is not there is said ("Record id <id> NOT
// Found") when the window opens and again instead of a save.
class frmTuneUpBase : public RecordWindow {
    Q_OBJECT
public:
    frmTuneUpBase(QWidget* owner, qint64 carId);

    qint64 CarId() const { return m_carId; }
    QString CarName() const { return m_carName; }
    QString CarNum() const { return m_carNum; }

    // The tools of this window: save, save and close, close, the edit
    // commands and help. The record tools it has no use for do nothing.
    void atbToolBar_ToolClick(const QString& id) override;

    QFrame* sspnlMain = nullptr;
    // Each shows its frame and hides the other two.
    QPushButton* cmdHolley = nullptr;
    QPushButton* cmdPrecision = nullptr;
    QPushButton* cmdFuelInjection = nullptr;

    QGroupBox* ssfraHolley = nullptr;
    QLabel* lblBaseADR = nullptr;
    QLineEdit* txtBaseADR = nullptr;
    QLabel* lblBaseJet = nullptr;
    QLineEdit* txtBaseJet = nullptr;

    QGroupBox* ssfraPrecision = nullptr;
    QLabel* lblPreBaseADR = nullptr;
    QLineEdit* txtPreBaseADR = nullptr;
    QLabel* lblPreBaseJet = nullptr;
    QLineEdit* txtPreBaseJet = nullptr;

    QGroupBox* ssfraFuelInjection = nullptr;
    QLabel* lblFIBaseADR = nullptr;
    QLineEdit* txtFIBaseADR = nullptr;
    QLabel* lblFIBasePill = nullptr;
    QLineEdit* txtFIBasePill = nullptr;
    QLabel* lblFIBaseBoost = nullptr;
    QLineEdit* txtFIBaseBoost = nullptr;
    QLabel* lblFIArea = nullptr;
    QLineEdit* txtFIArea = nullptr;

    // Shown, not in use: nothing reads or writes it.
    QGroupBox* ssfraRunSetup = nullptr;
    std::array<QLineEdit*, 3> txtSetupDA{};
    std::array<QLineEdit*, 3> txtSetupET{};
    QPushButton* cmdEditSetup = nullptr;
    QPushButton* cmdClearSetup = nullptr;

protected:
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;
    bool RecordDeleteAllowed(qint64 key) override;
    bool RecordDeleteWrite(qint64 key) override;
    void CaptionSet() override;
    void FirstActivation() override;
    void RecordRefresh() override;

private:
    enum class Frame { Holley, Precision, FuelInjection };

    void ControlsBuild();
    void FrameShow(Frame frame);
    Frame FrameShown() const;
    // A change of one ratio box shows in the other two.
    void RatioMirror(QLineEdit* changed);
    // What the tune-up box at hand fails, said over its frame.
    bool BoxCheck(QLineEdit* box, Frame frame, const QString& message);

    qint64 m_carId = 0;
    QString m_carName;
    QString m_carNum;
};
