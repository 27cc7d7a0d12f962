#pragma once

#include "calc/prediction/PredictionTypes.h"

#include <array>
#include <span>

// The throttle-stop timer of the ET prediction window: the timer setting
// that should make the car run a desired ET in today's air, from a run made
// with a known setting, and how far ET moves per second of timer over the
// car's two throttle-stop setup runs.
//
// The setup runs come from data/CarSetup.h: TSSetupRows() in stored order
// for the check, ordered by correction factor for the analysis and the
// timer. Each call wants them read afresh.

// The "Throttle Stop Timer" panel.
struct TSPanel {
    QString oldTimer;  // txtTSOldTimer
    QString oldCorr;   // txtTSOldCorr
    QString oldET;     // txtTSOldET
    QString newCorr;   // txtTSNewCorr
    QString desiredET; // txtTSDesiredET
    // cboTSFuel shows its second item, "Methanol"; anything else is gas.
    bool methanol = false;
    bool eighthMile = false; // opt18MileTS selected
};

struct TSCheck : CalcCheck {
    // The new texts of txtTSR1Corr/txtTSR2Corr, txtTSR1ET/txtTSR2ET and
    // txtTSR1Timer/txtTSR2Timer: the first two setup runs, the ETs of the
    // panel's distance, each value followed by one blank.
    std::array<QString, 2> setupCorr;
    std::array<QString, 2> setupET;
    std::array<QString, 2> setupTimer;
    // kMsgSetupMissing when there are fewer than two runs and the panel is
    // shown; the setup boxes then stay empty.
    QStringList messages;
};

// Whether "Calculate Timer" (cmdCalc(2)) can run, with the reason for
// lblWhyNoTSCalculate. `rows` in stored order; `shown` when the panel and
// the window are visible. It passes with exactly two setup runs only.
TSCheck CanCalcTS(const TSPanel& panel, std::span<const TSSetupRow> rows, bool shown);

struct TSSlope {
    // Seconds of ET per second of timer between the two setup runs of the
    // lowest correction factors, each brought to standard air; 99999 for
    // equal timers; 0 when there is none: fewer than two runs, equal
    // standard-day ETs, or values outside the power relation.
    double slope = 0.0;
    // The new lbTSInfo caption, ".01 ET= 0.0469" (seconds of timer per
    // 0.01 s of ET); ".01 ET= " alone when the runs give no slope; none: it
    // stays as it is.
    std::optional<QString> info;
    QStringList messages;
    // The stored column of a setup run used here that does not read as a
    // number ("sThrottleStop2_val" for a timer "1.25s"); no slope.
    QString notANumber;
};

// The analysis of the setup runs, `rows` ordered by correction factor. The
// ETs are the 1/4-mile ones unless a run lacks its 1/4-mile ET (then the
// 1/8-mile ones, with kMsgQuarterMileMissing when the 1/4-mile option is
// chosen).
TSSlope TSSetupSlope(std::span<const TSSetupRow> rows, bool methanol, bool eighthMile);

struct TSTimer : CalcNotes {
    QString newTimer;            // txtTSNewTimer, "1.377"; empty: no result
    std::optional<QString> info; // lbTSInfo; none: it stays as it is
};

// The new timer: the known run brought to today's air, the gap to the
// desired ET turned into timer seconds by the setup slope, rounded to
// thousandths and one thousandth added. Stops when the analysis of `rows`
// (ordered by correction factor) finds no slope.
TSTimer CalcThrottleStopTimer(const TSPanel& panel, std::span<const TSSetupRow> rows);
