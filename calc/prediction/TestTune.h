#pragma once

#include "calc/prediction/PredictionTypes.h"

#include <optional>

// The test-and-tune calculators: standard-day times, intermediate times at
// standard air, horsepower from an ET and weight, and ETs and speeds from
// horsepower and weight (the power relation of PowerRelation.h).
//
// Each reads its panel's texts in full ("8.258 " as loaded from a run reads
// as 8.258) and gives all of its result texts or none. A box that is not
// wholly a number is named (notANumber). A correction factor is taken as it
// comes, 0 and below too; where the arithmetic then has no answer (a power
// that is not positive under its cube root), and for an ET, horsepower or
// weight of 0 or below, there is no result (noAnswer). The window's own
// checks (boxes not blank, times increasing) come first.

// ssfraStdDay
struct StdDayBoxes {
    QString txtStdCorr;
    QString txtStdET;
    QString txtStdMPH;
    bool optMethanol2 = false; // else gas
};

struct StdDayResult : CalcNotes {
    QString txtStdStdET;  // "###.###": "8.142"
    QString txtStdStdMPH; // "###.#": "162.7"
};

// cmdCalc(0): the run's ET and speed on a standard day.
StdDayResult CalcStdDay(const StdDayBoxes& boxes);

// ssfraIntTimeAnalysis
struct IntTimeBoxes {
    QString txtITCorr;
    QString txtIT60, txtIT330, txtIT660, txtIT1000, txtIT1320;
    bool optMethanol = false; // else gas
};

struct IntTimeResult : CalcNotes {
    // Each time at standard air to thousandths: "1.225", "1.23".
    QString txtIT60Result, txtIT330Result, txtIT660Result, txtIT1000Result, txtIT1320Result;
};

// cmdCalc(1): every intermediate time corrected as if it were an ET.
IntTimeResult CalcIntTime(const IntTimeBoxes& boxes);

// ssfraEstHP
struct EstHPBoxes {
    QString txtEHPET;
    QString txtEHP14MPH; // read for the 1/4 mile only
    QString txtEHPWeight;
    QString txtEHPCorr;
    bool opt18Mile = false; // else the 1/4 mile
};

struct EstHPResult : CalcNotes {
    QString txtEHPEstimatedHP; // "###": "528"; below 1 hp it is empty
    QString txtEHPCorrectedHP;
    // For the 1/4 mile only; none: the box keeps its text.
    std::optional<QString> txtEHPMPHHP;
};

// cmdCalc(2): horsepower from the ET (a 1/8-mile ET taken as 0.635 of the
// 1/4-mile one) and weight, corrected to standard air, and for the 1/4 mile
// from the trap speed.
EstHPResult CalcEstHP(const EstHPBoxes& boxes);

// ssfraEstET
struct EstETBoxes {
    QString txtEETEstHP;
    QString txtEETEstWeight;
};

struct EstETResult : CalcNotes {
    QString txtEET14MileEt;  // "8.62"
    QString txtEET18MileEt;  // "5.47"
    QString txtEET14MileMPH; // "158.11"
    QString txtEET18MileMPH; // "129.65"
};

// cmdCalc(3): the ETs and speeds that horsepower and weight should give, the
// 1/8-mile values taken from the unrounded 1/4-mile texts as written, all to
// hundredths.
EstETResult CalcEstET(const EstETBoxes& boxes);
