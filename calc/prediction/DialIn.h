#pragma once

#include "calc/prediction/PredictionTypes.h"

// The standard dial-in and the run completer of the ET prediction window.
//
// Two readings of a box's text are used: the checks and the zero tests take
// its leading number (NumberLeading: "12abc" is 12, an empty box 0), the
// arithmetic reads the whole text (NumberStrict). A text that passes the
// first and fails the second gives no result, with the box named.

// ssfraStdDialIn
struct StdDialInBoxes {
    QString txtOldCorr;
    QString txtOldET;
    QString txtNewCorr;
    // The fuel options: the weather takes all of the change of power with
    // gas, 0.58 of it with methanol, none with neither selected.
    bool optGas = false;
    bool optMethanol = false;
};

struct StdDialIn : CalcNotes {
    QString txtDialIn; // "10.361"; empty when there is no result
};

// Whether "Calculate Dial In" (cmdCalc(0)) can run, with the reason for
// lblWhyNoSTDCalculate.
CalcCheck CanCalcStd(const StdDialInBoxes& boxes);

// The dial-in: the old ET brought from the old correction factor to the new
// one, to thousandths. A zero leading number in any box asks for
// kMsgEnterAllValues; negative values pass that test and give a dial-in
// wherever the power relation has one.
StdDialIn CalcStdDialIn(const StdDialInBoxes& boxes);

// ssfraRunCompleter
struct RunCompleterBoxes {
    QString txtOldInterimET;
    QString txtOldRCET; // old full ET
    QString txtRCOldFullMPH;
    QString txtRCNewInterimET;
};

struct RunCompletion : CalcNotes {
    // "###.###" and "###.##": "10.122" and "131."; both empty when there is
    // no result.
    QString txtRCEstET;
    QString txtRCEstMPH;
};

// Whether "Calculate " (cmdCalc(3)) can run, with the reason for
// lblWhyNoRCCalculate.
CalcCheck CanCalcRC(const RunCompleterBoxes& boxes);

// The full-distance ET and speed of a run from its interim ET. Makes no test
// of its own beyond the arithmetic: an estimated ET that rounds to 0 gives no
// result.
RunCompletion CalcRunCompleter(const RunCompleterBoxes& boxes);
