#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

// The tune-up window's default instance (frmTuneUp), as the car window's
// "Tune-Up Setup" button and the run window's tune-up hand-off reach it; the
// per-car tune-up windows of the main window are another matter
// (ui/common/PerCarWindow.h). How a caller uses it:
//
//   TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
//   if (!tuneUp) return;
//   tuneUp->CarIdBox()->setText(QString::number(carId));
//   tuneUp->PreShow(0, 0);              // the car as saved; 1 and a run id: that run
//   TuneUpDefaultShow(tuneUp, this);    // modeless, owned by the caller
//   tuneUp->SetManualSetup();           // the car window opens it in manual mode
//
// The main window installs the tune-up window's factory as it is built.
class TuneUpDefaultWindow {
public:
    virtual ~TuneUpDefaultWindow();

    // The window itself; closing it may delete it, and the next use makes a
    // new one.
    virtual QWidget* Window() = 0;
    // txtCarId: the id of the car, as text, written before PreShow.
    virtual QLineEdit* CarIdBox() = 0;
    // Source of the old tune-up: 0 the car as saved, 1 the run runId. Sets
    // the edition's mode (automatic in the full edition, manual in the
    // basic one) and loads the car of CarIdBox().
    virtual void PreShow(int oldTuneUpSource, qint64 runId) = 0;
    // Manual setup mode, whatever the edition.
    virtual void SetManualSetup() = 0;

protected:
    TuneUpDefaultWindow() = default;
};

// Answers the default instance: the same window while it is open, a new one
// after it closed.
using TuneUpDefaultFactory = std::function<TuneUpDefaultWindow*()>;
void TuneUpDefaultFactorySet(TuneUpDefaultFactory factory);

// The default instance; null while no factory is installed.
TuneUpDefaultWindow* TuneUpDefaultInstance();

// Shows the window modeless, owned by the caller's window: it stays above
// it and goes with it.
void TuneUpDefaultShow(TuneUpDefaultWindow* tuneUp, QWidget* owner);
