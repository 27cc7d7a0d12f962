#pragma once

#include "ui/common/PerCarWindow.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

// The per-car windows of one kind that the main window keeps: slots 1 to
// 100 (slot 0 is never used), each empty or holding a window. A slot whose
// window the user closed is stale until finding or validating frees it.
class PerCarRegistry {
public:
    static constexpr int kSlots = 100;
    // Makes a window of the kind for the current car, owned by the widget
    // given; null when it could not load.
    using Factory = std::function<PerCarWindow*(QWidget* owner)>;

    // full: the message when all slots hold open windows.
    explicit PerCarRegistry(QString full);
    ~PerCarRegistry();
    PerCarRegistry(const PerCarRegistry&) = delete;
    PerCarRegistry& operator=(const PerCarRegistry&) = delete;

    void SetFactory(Factory factory) { m_factory = std::move(factory); }

    // The slot of the open window of the car, or 0; frees stale slots on the way.
    int Find(qint64 carId);
    // True when the slot holds an open window; a stale slot is freed and
    // gives false, as do an empty slot and a number outside 1 to 100.
    bool Valid(int slot);
    // The window of the car: the open one is brought to the front and
    // reloaded; otherwise a new one goes into the lowest slot that is empty
    // or stale and is shown. With every slot open, the message is shown and
    // nothing changes. Returns the window, or null.
    PerCarWindow* Show(qint64 carId, QWidget* owner);
    // The window of the slot while it is open; null for an empty or stale
    // slot, which stays as it is.
    PerCarWindow* Live(int slot) const;

private:
    struct Slot {
        QPointer<QWidget> widget;
        PerCarWindow* window = nullptr;
        bool empty() const { return window == nullptr; }
        // The user closed it, or it is gone.
        bool stale() const { return window && (!widget || !widget->isVisible()); }
    };
    void Release(Slot& slot);

    QString m_full;
    Factory m_factory;
    std::array<Slot, kSlots + 1> m_slots;
};
