#pragma once

#include "calc/prediction/PredictionTypes.h"

#include <span>

// The throttle-stop timer of the ET prediction window: the timer setting
// that should make the car run a desired ET in today's air, from a run made
// with a known setting, and how far ET moves per second of timer over the
// car's two throttle-stop setup runs.
//
// The setup runs come from data/CarSetup.h: TSSetupRows() in stored order
// for the check, ordered by correction factor for the analysis and the
// timer. Each call wants them read afresh.

// ssfraTStop
struct TSBoxes {
    QString txtTSOldTimer;
    QString txtTSOldCorr;
    QString txtTSOldET;
    QString txtTSNewCorr;
    QString txtTSDesiredET;
    // The selected item of cboTSFuel: 1 ("Methanol") takes 0.58 of the
    // weather's change of power; 0 ("Gas") or none (-1) all of it.
    int cboTSFuel = -1;
    bool opt18MileTS = false; // else the 1/4 mile
};

// The frame "Car Setup": the first two setup runs, each value followed by
// one blank.
struct TSSetupBoxes {
    QString txtTSR1Corr, txtTSR1ET, txtTSR1Timer;
    QString txtTSR2Corr, txtTSR2ET, txtTSR2Timer;
};

struct TSCheck : CalcCheck {
    // The first two setup runs, with the ETs of the panel's distance.
    TSSetupBoxes setup;
    // kMsgSetupMissing when there are fewer than two runs and the panel is
    // shown; the setup boxes then stay empty.
    QStringList messages;
};

// Whether "Calculate Timer" (cmdCalc(2)) can run, with the reason for
// lblWhyNoTSCalculate; it reloads the setup boxes. `rows` in stored order;
// `shown` when the panel and the window are visible. It passes with exactly
// two setup runs only, each with a correction factor other than 0.
TSCheck CanCalcTS(const TSBoxes& boxes, std::span<const TSSetupRow> rows, bool shown);

struct TSSlope : CalcNotes {
    // Seconds of ET per second of timer between the two setup runs of the
    // lowest correction factors, each brought to standard air; 99999 for
    // equal timers; 0 when there is none: fewer than two runs, a run with a
    // correction factor of 0, equal standard-day ETs, or values outside the
    // power relation.
    double slope = 0.0;
    // ".01 ET= 0.0469" (seconds of timer per 0.01 s of ET); ".01 ET= " alone
    // when the runs give no slope; none: the label keeps its text.
    std::optional<QString> lbTSInfo;
    // notANumber names the stored column of a setup run used here that does
    // not read as a number ("sThrottleStop2_val" for a timer "1.25s").
};

// The analysis of the setup runs, `rows` ordered by correction factor, for
// the panel's fuel and distance. The ETs are the 1/4-mile ones unless a run
// lacks its 1/4-mile ET (then the 1/8-mile ones, with kMsgQuarterMileMissing
// when the 1/4-mile option is chosen).
TSSlope TSSetupSlope(std::span<const TSSetupRow> rows, int cboTSFuel, bool opt18MileTS);

struct TSTimer : CalcNotes {
    QString txtTSNewTimer;           // "1.377"; empty: no result
    std::optional<QString> lbTSInfo; // none: the label keeps its text
};

// The new timer: the known run brought to today's air, the gap to the
// desired ET turned into timer seconds by the setup slope, rounded to
// thousandths and one thousandth added. Stops when the analysis of `rows`
// (ordered by correction factor) finds no slope.
TSTimer CalcThrottleStopTimer(const TSBoxes& boxes, std::span<const TSSetupRow> rows);
