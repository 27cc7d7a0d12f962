#pragma once

#include "calc/prediction/PredictionTypes.h"

#include <span>

// The density-altitude dial-in of the ET prediction window: the ET of the
// next run from the car's last run and the change of density altitude (DA)
// since, by the way ET moved with DA over the car's DA setup runs.
//
// The setup runs come from data/CarSetup.h: DASetupRows() in stored order
// for the check, ordered by DA for the analysis and the dial-in. Each call
// wants them read afresh, since the car-setup window may have changed them.

// The frame "Run Setup": the first three setup runs.
struct DASetupBoxes {
    QString txtDA1, txtET1;
    QString txtDA2, txtET2;
    QString txtDA3, txtET3;
};

// ssfraDADialIn
struct DADialInBoxes {
    QString txtLastRunDA;
    QString txtLastRunET;
    QString txtNewDA;
    // As the user may have edited them; only the dial-in reads them.
    DASetupBoxes setup;
    bool opt18MileDA = false; // else the 1/4 mile
};

struct DACheck : CalcCheck {
    // The first three setup runs, with the ETs of the panel's distance.
    DASetupBoxes setup;
    // kMsgSetupMissing when there are fewer than three runs and the panel
    // is shown; the setup boxes then stay empty.
    QStringList messages;
};

// Whether "Calculate Dial In" (cmdCalc(1)) can run, with the reason for
// lblWhyNoDACalculate; it reloads the setup boxes. `rows` in stored order;
// `shown` when the panel and the window are visible (a window recalculated
// in the background stays silent).
DACheck CanCalcDA(const DADialInBoxes& boxes, std::span<const DASetupRow> rows, bool shown);

struct DASlope : CalcNotes {
    // The mean slope M over all pairs of setup runs, seconds of ET per foot
    // of DA; 0 with fewer than two runs.
    double slope = 0.0;
    // ".01 sec = 68Ft."; none: the label keeps its text.
    std::optional<QString> lbInfo;
};

// The analysis of the setup runs, `rows` ordered by DA. The ETs are the
// 1/4-mile ones unless a run lacks its 1/4-mile ET (then every run's 1/8-mile
// ET, with kMsgQuarterMileMissing when the 1/4-mile option is chosen). A run
// without a DA, or without the ET in use, is left out. Two runs closer than
// 0.001 ft in DA make a pair of slope 0, which counts in the mean.
DASlope DASetupSlope(std::span<const DASetupRow> rows, bool opt18MileDA);

struct DADialIn : CalcNotes {
    QString txtDADialIn;           // "###.###": "10.316"; empty: no result
    std::optional<QString> lbInfo; // none: the label keeps its text
};

// The dial-in: (new DA - last-run DA) times the mean slope of the panel's
// three setup runs, plus the last-run ET. It runs the analysis over `rows`
// (ordered by DA) and stops when that finds no slope.
DADialIn CalcDADialIn(const DADialInBoxes& boxes, std::span<const DASetupRow> rows);
