#pragma once

#include "ui/common/RecordWindow.h"

class NotesEdit;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

// The car window: the racer's cars with name, number, weight, notes and
// whether a new run starts from the car's stored tune-up; from it the
// tune-up window opens for the car's base tune-up and the car-setup window
// for its density-altitude and throttle-stop runs. Opened by the main
// toolbar's "ID_Cars"; the record-window pattern is RecordWindow's.
class frmCar : public RecordWindow {
    Q_OBJECT
public:
    explicit frmCar(QWidget* owner);

    // The car shown; 0 while a new car is entered.
    qint64 CarId() const { return RecordKey(); }

    // Enables the tool exactly when the car may be deleted: no run and no
    // expense of it, and it is not the only car.
    void CarDeleteToolSetup(QAction* tool, qint64 carId);
    // Asks, then deletes the car of that id with its runs and expenses
    // (maintenance items and car setups stay), whichever car is shown.
    void CarRecordDelete(qint64 carId);

    QSplitter* splCar = nullptr;
    QListWidget* lstCars = nullptr;
    QFrame* SSPanel1 = nullptr;
    QLabel* lblCar_nm = nullptr;
    QLineEdit* txtCar_nm = nullptr;
    QLabel* lblCar_num = nullptr;
    QLineEdit* txtCar_num = nullptr;
    QLabel* lblCar_weight = nullptr;
    QLineEdit* txtCar_weight = nullptr;
    QCheckBox* chkCarryForward = nullptr;
    QPushButton* sscmdTSSetup = nullptr;
    QPushButton* sscmdDASetup = nullptr;
    QPushButton* sscmdBaseSetup = nullptr;
    NotesEdit* rtbCarNotes_tx = nullptr;

protected:
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;

private:
    void ControlsBuild();
    // Before another window opens on the car: a car not yet stored (and for
    // the tune-up, any edits) is saved first when the user agrees.
    bool SavedFirst(bool edits);
    void sscmdBaseSetup_Click();
    void CarSetupShow(const QString& category);
};
