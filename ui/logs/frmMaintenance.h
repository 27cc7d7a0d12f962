#pragma once

#include "ui/common/MaintenanceReminder.h"
#include "ui/logs/LogWindow.h"

#include <optional>

class DataGrid;
class NotesEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The maintenance log: items of a car due after a number of runs, counted
// by the run window, shown as upcoming, due or past due until marked
// completed on a date. Opened by the main toolbar's "ID_Maintenance" and by
// the run window's alert (MaintenanceReminder); the frame is LogWindow's.
class frmMaintenance : public LogWindow, public MaintenanceReminder {
    Q_OBJECT
public:
    explicit frmMaintenance(QWidget* owner);

    // Asks, then deletes the item shown.
    void MaintenanceRecordDelete();

    // MaintenanceReminder
    QWidget* Window() override { return this; }
    void ShowParameters(qint64 carId, int status) override;
    void Alert() override;
    void RunsCounted(qint64 carId) override;

    DataGrid* ssdbgMaintenances = nullptr;
    QComboBox* cboCar = nullptr;
    NotesEdit* rtbMaintenanceNotes_tx = nullptr;
    QLineEdit* txtScheduledRuns = nullptr;
    QLineEdit* txtRunsMade = nullptr;
    QCheckBox* chkCompleted = nullptr;
    QLineEdit* mebMaintenance_dt = nullptr;
    QPushButton* btnMarkCompleted = nullptr;
    QComboBox* efCar = nullptr;    // "ID_efCar"
    QComboBox* efStatus = nullptr; // "ID_efStatus"

protected:
    void GridFill() override;
    void ListsFill() override;
    bool RecordFieldsLoad(qint64 key) override;
    void RecordFieldsClear() override;
    bool RecordValidate() override;
    qint64 RecordWrite(qint64 key) override;
    void MainWindowAfterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ControlsBuild();
    void ColumnsFit();
    void chkCompleted_Click();
    void btnMarkCompleted_Click();

    bool m_alertPending = false;
    bool m_columnsFit = false;
    // The stored count the runs-made box was given; none for a new item.
    std::optional<qint64> m_madeShown;
};

// "<Type maintenance description here>"
QString MaintenanceNotesPlaceholder();
