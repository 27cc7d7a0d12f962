#include "ui/common/MaintenanceReminder.h"

#include "ui/common/RecordServices.h"

namespace {

MaintenanceReminderLoader& Loader()
{
    static MaintenanceReminderLoader loader;
    return loader;
}

} // namespace

MaintenanceReminder::~MaintenanceReminder() = default;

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
