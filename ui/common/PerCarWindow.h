#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A window that exists once per car beside its default instance: the
// ET-prediction window and the tune-up window. The main window keeps up to
// 100 of each kind, found by the car's id (the car number is only shown),
// and opens them from "ID_ETTS" and "ID_TuneUp". Whenever the weather window
// recalculates, the main window writes the new weather into every open
// window's new-value boxes and calls its cmdCalc_Auto.
//
// How a window takes part:
//  - It is a QWidget shown as a window of its own and also derives from
//    ETPredictionWindow or TuneUpWindow; Window() returns the widget.
//  - As it loads it takes the main window's current car (CurrentCarId) and
//    keeps it: CarId() and CarNum() answer for that car from then on.
//  - The user closes it as any window. The main window sees it closed (no
//    longer visible, or deleted) when it next looks at its slot, then frees
//    the slot and deletes the widget; the window reports nothing.
//  - Its cmdCalc_Auto reports its result line to the main window:
//      MainWindow()->AddPageLeadin(FormatPageLeadin(CarNum(), u"ET: "_s + dialIn));
//    (FormatPageLeadin is in calc/PageLeadin.h); a window whose inputs give
//    no result reports nothing.
//  - The main window makes it through a factory installed in frmMain's
//    constructor, e.g.
//      SetETPredictionFactory([](QWidget* owner) { return new frmETPrediction(owner); });
//    where the window is created with the main window as owner (parent, with
//    the Qt::Window flag). Tests install stand-ins the same way.
class PerCarWindow {
public:
    virtual ~PerCarWindow();
    PerCarWindow(const PerCarWindow&) = delete;
    PerCarWindow& operator=(const PerCarWindow&) = delete;

    // The window itself.
    virtual QWidget* Window() = 0;
    // The car the window was loaded for: its key and its number (sCar_num).
    virtual qint64 CarId() const = 0;
    virtual QString CarNum() const = 0;
    // Reloads the window's data for its car; called when the user asks for
    // the window of that car again.
    virtual void Form_ReLoad() = 0;
    // Recalculates the panel shown from its boxes and reports one lead-in
    // entry, or nothing when the inputs give no result.
    virtual void cmdCalc_Auto() = 0;

protected:
    PerCarWindow() = default;
};

// The per-car ET-prediction window (frmETPrediction).
class ETPredictionWindow : public PerCarWindow {
public:
    // The boxes the main window writes before it calls cmdCalc_Auto: the new
    // correction factor of the standard and of the throttle-stop panel take
    // the weather's correction factor, the new density altitude its density
    // altitude. A null box is passed over.
    struct NewValueBoxes {
        QLineEdit* txtNewCorr = nullptr;
        QLineEdit* txtTSNewCorr = nullptr;
        QLineEdit* txtNewDA = nullptr;
    };
    virtual NewValueBoxes NewValues() = 0;
};

// The per-car tune-up window (frmTuneUp).
class TuneUpWindow : public PerCarWindow {
public:
    // The boxes the main window writes before it calls cmdCalc_Auto: the new
    // air density of the carburettor, the fuel-injection and the
    // precision-jet panels. A null box is passed over.
    struct NewValueBoxes {
        QLineEdit* txtNewADR = nullptr;
        QLineEdit* txtFINewADR = nullptr;
        QLineEdit* txtPreNewADR = nullptr;
    };
    virtual NewValueBoxes NewValues() = 0;
};
