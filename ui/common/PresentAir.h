#pragma once

#include <QString>

class QWidget;

// The present air: the weather window's correction factor, density altitude
// and air density, as the texts its boxes txtCorrFactor, txtDensityAlt and
// txtAirDensity show ("1.0222", "1,072", "96.90"). The ET-prediction windows
// take the first two, the tune-up windows the third, when they load.
//
// While no weather window is open each reads "0". Reading never creates,
// shows or starts the weather window.
struct PresentAir {
    QString corrFactor;
    QString densityAlt;
    QString airDensity;
};
PresentAir PresentAirRead();

// The weather window names itself as the source when it is made; the holder
// forgets it by itself when the window is deleted (it is on closing).
void PresentAirSourceSet(QWidget* weatherWindow);
