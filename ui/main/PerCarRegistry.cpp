/*
 * Reuses a car's open window or creates one in a free slot. Closing a window does not notify the
 * registry: a slot turns stale when its widget is hidden or gone, and Find, Valid and so Show free
 * it when they meet it. Live is const and only looks.
 */
#include "ui/main/PerCarRegistry.h"

#include "data/Message.h"
#include "ui/common/BusyCursor.h"

PerCarRegistry::PerCarRegistry(QString full)
    : m_full(std::move(full))
{}

PerCarRegistry::~PerCarRegistry() = default;

void PerCarRegistry::Release(Slot& slot)
{
    // The QPointer is null if Qt has already deleted the widget; otherwise deletion waits for the
    // event loop.
    if (slot.widget) {
        slot.widget->close();
        slot.widget->deleteLater();
    }
    slot = Slot();
}

int PerCarRegistry::Find(qint64 carId)
{
    for (int i = 1; i <= kSlots; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        if (slot.empty())
            continue;
        const BusyCursor busy;
        if (slot.stale())
            Release(slot);
        else if (slot.window->CarId() == carId)
            return i;
    }
    return 0;
}

bool PerCarRegistry::Valid(int slot)
{
    if (slot < 1 || slot > kSlots)
        return false;
    Slot& s = m_slots[static_cast<size_t>(slot)];
    if (s.empty())
        return false;
    const BusyCursor busy;
    if (s.stale()) {
        Release(s);
        return false;
    }
    return true;
}

PerCarWindow* PerCarRegistry::Show(qint64 carId, QWidget* owner)
{
    if (const int found = Find(carId)) {
        PerCarWindow* window = m_slots[static_cast<size_t>(found)].window;
        QWidget* widget = window->Window();
        // Clears only the minimized flag, so a maximized window stays maximized.
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        widget->raise();
        widget->activateWindow();
        window->Form_ReLoad();
        return window;
    }
    for (int i = 1; i <= kSlots; ++i) {
        // Valid also frees a stale slot: with 1 and 3 open and 2 closed by the user, the new
        // window goes into 2.
        if (Valid(i))
            continue;
        if (!m_factory)
            return nullptr;
        const BusyCursor busy;
        PerCarWindow* window = m_factory(owner);
        // The slot is filled only after this test, so a failed load leaves it empty.
        if (!window)
            return nullptr;
        Slot& slot = m_slots[static_cast<size_t>(i)];
        slot.window = window;
        slot.widget = window->Window();
        slot.widget->show();
        return window;
    }
    MsgRequest request;
    request.text = m_full;
    MsgShow(request);
    return nullptr;
}

PerCarWindow* PerCarRegistry::Live(int slot) const
{
    if (slot < 1 || slot > kSlots)
        return nullptr;
    const Slot& s = m_slots[static_cast<size_t>(slot)];
    return s.empty() || s.stale() ? nullptr : s.window;
}
