#pragma once

#include <QObject>

// A window that opens the car-setup window and follows its distance: the
// per-car prediction window. The car-setup window holds its caller weakly,
// as the QWidget it was given, and finds this interface on it with
// qobject_cast; a caller without it, or one that has closed, is not told.
//
//   class frmETPrediction : public QWidget, public CarSetupCaller {
//       Q_OBJECT
//       Q_INTERFACES(CarSetupCaller)
//   public:
//       void SetupDistanceChanged(bool quarterMile) override;
//   };
class CarSetupCaller {
public:
    virtual ~CarSetupCaller() = default;

    // The user switched the car-setup window to the 1/4 mile (quarterMile)
    // or the 1/8 mile. The prediction window sets opt14MileDA and
    // opt14MileTS to quarterMile and opt18MileDA and opt18MileTS to the
    // opposite, each with the handling of its click.
    virtual void SetupDistanceChanged(bool quarterMile) = 0;
};

#define CarSetupCaller_iid "Tarmigo.CarSetupCaller/1.0"
Q_DECLARE_INTERFACE(CarSetupCaller, CarSetupCaller_iid)
