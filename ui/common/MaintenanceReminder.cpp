#include "ui/common/MaintenanceReminder.h"

#include "ui/common/RecordServices.h"

#include <QList>

namespace {

MaintenanceReminderLoader& Loader()
{
    static MaintenanceReminderLoader loader;
    return loader;
}

// The maintenance windows alive, told of every counted run.
QList<MaintenanceReminder*>& OpenReminders()
{
    static QList<MaintenanceReminder*> open;
    return open;
}

} // namespace

MaintenanceReminder::MaintenanceReminder()
{
    OpenReminders().append(this);
}

MaintenanceReminder::~MaintenanceReminder()
{
    OpenReminders().removeOne(this);
}

void MaintenanceReminderLoaderSet(MaintenanceReminderLoader loader)
{
    Loader() = std::move(loader);
}

MaintenanceReminder* MaintenanceReminderLoad()
{
    return Loader() ? Loader()() : nullptr;
}

void MaintenanceReminderShow(qint64 carId)
{
    MaintenanceReminder* window = MaintenanceReminderLoad();
    if (!window)
        return;
    window->ShowParameters(carId, 1);
    window->Alert();
    WindowBringUp(window->Window());
}

void MaintenanceRunsCounted(qint64 carId)
{
    // A window told may close or open another: each is told from a copy.
    const QList<MaintenanceReminder*> open = OpenReminders();
    for (MaintenanceReminder* window : open)
        if (OpenReminders().contains(window))
            window->RunsCounted(carId);
}
