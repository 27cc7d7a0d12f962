#pragma once

#include "tests/support/RunFixture.h"
#include "tests/support/WindowKit.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class frmMain;
class frmTuneUp;

// A complete tune-up of every fuel system: ADR 100, Holley jet 72,
// precision jet 0.052, pill 0.1 at boost 10, eight hat nozzles of 0.040
// (a total area of 0.0100531).
QVariantMap FullTuneUp();

// Waits until the window is the one the user works in; false for none.
bool Activate(QWidget* window);

// What the tune-up window tests share: the pro edition, a RunFixture
// database and the main window over it.
//   init():    QVERIFY(mainShow());
//   cleanup(): kitCleanup();
class TuneUpWindowTest : public QObject {
protected:
    [[nodiscard]] bool mainShow();
    // Closes every window, drops the database and brings back the pro edition.
    void kitCleanup();

    // Sets the car's columns.
    void carSet(qint64 carId, const QVariantMap& values);
    // "ID_TuneUp" for the car, as the user chooses it; the window, active.
    frmTuneUp* openPerCar(const QString& carName, qint64 carId);

    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
};
