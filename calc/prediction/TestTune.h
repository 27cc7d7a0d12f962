#pragma once

#include <QString>

#include <array>

// The test-and-tune calculators: standard-day times, intermediate times at
// standard air, horsepower from an ET and weight, and ETs and speeds from
// horsepower and weight (the power relation of PowerRelation.h).
//
// Each reads its panel's texts in full ("8.258 " as loaded from a run reads
// as 8.258) and gives all of its result texts or none: a box that is not
// wholly a number, or values outside the power relation (an ET, horsepower
// or weight of 0, a negative ET or correction factor, a power that is not
// positive before its cube root), give every result of the panel empty.
// The window's own checks (boxes not blank, times increasing) come first.

struct StdDayPanel {
    QString corr;          // txtStdCorr
    QString et;            // txtStdET
    QString mph;           // txtStdMPH
    bool methanol = false; // optMethanol2
};

struct StdDayResult {
    QString stdET;      // txtStdStdET, "###.###": "8.142"
    QString stdMPH;     // txtStdStdMPH, "###.#": "162.7"
    QString notANumber; // the box whose text is no number, or empty
};

// cmdCalc(0): the run's ET and speed on a standard day.
StdDayResult CalcStdDay(const StdDayPanel& panel);

// The five distances of the intermediate-time panel: 60, 330, 660, 1000 and
// 1320 feet.
inline constexpr size_t kIntTimes = 5;

struct IntTimePanel {
    QString corr;                         // txtITCorr
    std::array<QString, kIntTimes> times; // txtIT60, txtIT330, txtIT660, txtIT1000, txtIT1320
    bool methanol = false;                // optMethanol
};

struct IntTimeResult {
    // txtIT60Result to txtIT1320Result, each time at standard air to
    // thousandths: "1.225", "1.23".
    std::array<QString, kIntTimes> times;
    QString notANumber;
};

// cmdCalc(1): every intermediate time corrected as if it were an ET.
IntTimeResult CalcIntTime(const IntTimePanel& panel);

struct EstHPPanel {
    QString et;              // txtEHPET
    QString mph14;           // txtEHP14MPH, read only for the 1/4 mile
    QString weight;          // txtEHPWeight
    QString corr;            // txtEHPCorr
    bool eighthMile = false; // opt18Mile selected
};

struct EstHPResult {
    QString estimatedHP; // txtEHPEstimatedHP, "###": "528"; below 1 it is empty
    QString correctedHP; // txtEHPCorrectedHP
    // txtEHPMPHHP: written for the 1/4 mile only; for the 1/8 mile the box
    // keeps its text (mphHPWritten false).
    QString mphHP;
    bool mphHPWritten = false;
    QString notANumber;
};

// cmdCalc(2): horsepower from the ET (a 1/8-mile ET taken as 0.635 of the
// 1/4-mile one) and weight, corrected to standard air, and for the 1/4 mile
// from the trap speed.
EstHPResult CalcEstHP(const EstHPPanel& panel);

struct EstETPanel {
    QString hp;     // txtEETEstHP
    QString weight; // txtEETEstWeight
};

struct EstETResult {
    QString et14;  // txtEET14MileEt: "8.62"
    QString et18;  // txtEET18MileEt: "5.47"
    QString mph14; // txtEET14MileMPH: "158.11"
    QString mph18; // txtEET18MileMPH: "129.65"
    QString notANumber;
};

// cmdCalc(3): the ETs and speeds that horsepower and weight should give, the
// 1/8-mile values taken from the unrounded 1/4-mile texts, all to hundredths.
EstETResult CalcEstET(const EstETPanel& panel);
