#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// The tune-up window's default instance (frmTuneUp), as the car window's
// "Tune-Up Setup" button and the run window's tune-up hand-off reach it; the
// per-car tune-up windows of the main window are another matter
// (ui/common/PerCarWindow.h). How a caller uses it:
//
//   TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
//   tuneUp->CarIdBox()->setText(QString::number(carId));
//   tuneUp->PreShow(0, 0);              // the car as saved; 1 and a run id: that run
//   TuneUpDefaultShow(tuneUp, this);    // modeless, owned by the caller
//   tuneUp->SetManualSetup();           // the car window opens it in manual mode
//
// Until the tune-up window exists, TuneUpStandIn below answers: a small
// window that shows and records each call. The tune-up window takes its
// place by implementing this interface and installing its factory where the
// main window is built:
//
//   TuneUpDefaultFactorySet([] { return new frmTuneUp; });
//
// and by dropping the stand-in (TuneUpDefault.cpp) with the tests that read
// its record.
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

// Makes the default instance; an empty factory brings the stand-in back.
using TuneUpDefaultFactory = std::function<TuneUpDefaultWindow*()>;
void TuneUpDefaultFactorySet(TuneUpDefaultFactory factory);

// The default instance, made on first use and after its window went.
TuneUpDefaultWindow* TuneUpDefaultInstance();

// Shows the window modeless, owned by the caller's window: it stays above
// it and goes with it.
void TuneUpDefaultShow(TuneUpDefaultWindow* tuneUp, QWidget* owner);

// Stands in for the tune-up window: says which car it was opened for, in
// which mode, and keeps each call, in order: "PreShow(0, 0)",
// "SetManualSetup()". The car id is read from its txtCarId at PreShow.
class TuneUpStandIn : public QWidget, public TuneUpDefaultWindow {
    Q_OBJECT
public:
    TuneUpStandIn();

    QWidget* Window() override { return this; }
    QLineEdit* CarIdBox() override { return txtCarId; }
    void PreShow(int oldTuneUpSource, qint64 runId) override;
    void SetManualSetup() override;

    const QStringList& Calls() const { return m_calls; }
    // The car of the last PreShow; 0 before it.
    qint64 CarId() const { return m_carId; }
    bool ManualSetup() const { return m_manual; }

    QLineEdit* txtCarId = nullptr;
    QLabel* lblStandIn = nullptr;

private:
    void describe();

    QStringList m_calls;
    qint64 m_carId = 0;
    bool m_manual = false;
};
