#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The maintenance window as the run window reaches it: after a new run was
// counted (MaintenanceRunCount in data/MaintenanceRecord.h) and an open item
// of the car is upcoming (MaintenanceUpcomingExists), the run window calls
//
//   MaintenanceReminderShow(carId);
//
// which loads the one maintenance window (owned by the main window), lists
// the car's upcoming items, beeps with its note and shows it modeless. The
// steps one by one, for a caller that needs them apart:
//
//   if (MaintenanceReminder* window = MaintenanceReminderLoad()) {
//       window->ShowParameters(carId, 1);
//       window->Alert();
//       WindowBringUp(window->Window());
//   }
//
// The main window installs the loader as it is built; without one (a test
// of the run window alone) the calls do nothing.
//
// Every counted run is told as well, alert or not:
//
//   MaintenanceRunsCounted(carId);
//
// so that an open maintenance window shows the new counts and never saves
// an older one over them.
class MaintenanceReminder {
public:
    virtual ~MaintenanceReminder();

    virtual QWidget* Window() = 0;
    // Selects the car filter entry of the car ("<All Cars>" when it holds
    // none) and the status filter entry of the status (0 all, 1 upcoming,
    // 2 critical; "<All Maintenance>" for any other), then fills the grid
    // once with both. Arms the alert.
    virtual void ShowParameters(qint64 carId, int status) = 0;
    // After ShowParameters: a beep, then "NOTE: Upcoming or Critical
    // Maintenance Items exist for this car". Otherwise nothing.
    virtual void Alert() = 0;
    // Runs of the car were counted in the database: the grid, when it lists
    // the car's items, and the item shown take the new counts (a count the
    // user typed stays).
    virtual void RunsCounted(qint64 carId) = 0;

protected:
    // An open maintenance window is told of every counted run while it lives.
    MaintenanceReminder();
    MaintenanceReminder(const MaintenanceReminder&) = delete;
    MaintenanceReminder& operator=(const MaintenanceReminder&) = delete;
};

// The maintenance window, made (not shown) when it is not open.
using MaintenanceReminderLoader = std::function<MaintenanceReminder*()>;
void MaintenanceReminderLoaderSet(MaintenanceReminderLoader loader);
// Null while no loader is installed.
MaintenanceReminder* MaintenanceReminderLoad();

// Load, ShowParameters with the upcoming status, Alert, show.
void MaintenanceReminderShow(qint64 carId);

// Tells every open maintenance window that runs of the car were counted;
// none is loaded for it.
void MaintenanceRunsCounted(qint64 carId);
