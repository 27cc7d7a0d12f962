#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The tune-up window's three calculators: Holley jet numbers, precision-jet
// diameters and the fuel-injection bypass pill, for a change of air density
// ratio (ADR: air density in percent of the standard day).
//
// Everything here works on the texts of the window's boxes. The members of the
// structs carry the names of the boxes and labels they come from or go to, so
// the window only copies texts: box texts in, result and label texts out.
// Numbers are read strictly (NumberStrict), results are written plainly
// ("71", "81.4", "0.051"); no result is ever nan or inf: a calculation that
// leaves its domain gives an empty result.
namespace TuneUp {

// pi as the tune-up calculators have always taken it.
inline constexpr double kPi = 3.14159265358979;

// The index of cmdCalc for each calculator, in the frames' order.
enum Calculator { kHolley = 0, kPrecision = 1, kFuelInjection = 2 };

// The numeric test of every calculator box: the whole text, blanks aside, is
// a number. An empty box or a lone sign is not.
bool IsNumeric(QStringView text);

// A result as its box shows it: rounded to a number of decimals, halves up,
// written plainly. A value that is not finite, or overflows in the rounding,
// has no text.
QString ResultText(double value, int decimals);

// The area of a round orifice, and the diameter of a round area. An area
// below 0 has no diameter (nan).
double OrificeArea(double diameter);
double OrificeDiameter(double area);

// Relative flow of a Holley main jet. Seven straight pieces, each extended to
// the end of its own range, so the flow jumps at the joins (54 gives 221.6,
// 55 gives 230); jets outside 49 < J < 101 have no flow (0).
double HolleyFlow(double jet);
// The jet number for a flow, piece by piece; 0 outside 185 <= F < 1700.
double HolleyJetForFlow(double flow);

// Boost factor of the pill calculation, a polynomial in the boost.
double BoostFactor(double boost);

// ssfraHolley
struct HolleyBoxes {
    QString txtBaseADR;
    QString txtBaseJet;
    QString txtNewADR;
    QString txtTuneAdjust;
};
struct HolleyResult {
    QString txtNewJet; // empty on any message
    QString lblHolleyTuneAdjust;
    QString lblNewJet;
};

// ssfraPrecision
struct PrecisionBoxes {
    QString txtPreBaseADR;
    QString txtPreBaseJet;
    QString txtPreNewADR;
    QString txtPreTuneAdjust;
};
struct PrecisionResult {
    QString txtPreNewJet; // empty on a message or when no diameter exists
    QString lblPreTuneAdjust;
};

// ssfraFuelInjection
struct FuelInjectionBoxes {
    QString txtFIArea;
    QString txtNewFIArea;
    QString txtFIBaseADR;
    QString txtFINewADR;
    QString txtFIBaseBoost;
    QString txtFINewBoost;
    QString txtFIBasePill;
    QString txtFITuneAdjust;
};
struct FuelInjectionResult {
    QString txtFINewPill; // empty on any message or when no pill exists
    QString lblFITuneAdjust;
    QString lblFINewPill;
};

// The checks run before each calculator. They fail, without a message, in
// manual-setup mode, when a box of the frame is not numeric, when the base
// ADR (for the pill: the old total nozzle area) reads 0 as a leading number,
// or when the new ADR is not above 0.
bool HolleyInputsValid(const HolleyBoxes& boxes, bool manualSetup);
bool PrecisionInputsValid(const PrecisionBoxes& boxes, bool manualSetup);
bool FIInputsValid(const FuelInjectionBoxes& boxes, bool manualSetup);

// The calculators; call them only when their check passes (cmdCalc_click does).
// Each label holds its message or is empty; the result is empty whenever a
// label holds a message.
HolleyResult CalcHolleyJet(const HolleyBoxes& boxes);
PrecisionResult CalcPrecisionJet(const PrecisionBoxes& boxes);
// The nozzle-area correction reads both areas as leading numbers.
FuelInjectionResult CalcFuelInjection(const FuelInjectionBoxes& boxes);

// The texts of the three fuel-system frames.
struct TuneUpBoxes {
    HolleyBoxes holley;
    PrecisionBoxes precision;
    FuelInjectionBoxes fuelInjection;
};

// What a calculation writes into the window. Each box or label with a text
// here takes it; one without keeps its own text.
struct TuneUpWrites {
    std::optional<QString> txtNewJet;
    std::optional<QString> lblHolleyTuneAdjust;
    std::optional<QString> lblNewJet;
    std::optional<QString> txtPreNewJet;
    std::optional<QString> lblPreTuneAdjust;
    std::optional<QString> txtFINewPill;
    std::optional<QString> lblFITuneAdjust;
    std::optional<QString> lblFINewPill;
};

// cmdCalc(index) and every change of a calculator box: when the calculator's
// check passes it runs and writes its result and labels; when the check fails
// outside manual-setup mode only the result box is emptied; in manual-setup
// mode, and for an index other than 0, 1 or 2, nothing is written, so the
// result boxes keep what the user typed.
TuneUpWrites cmdCalc_click(int index, const TuneUpBoxes& boxes, bool manualSetup);

// The frame that carries the selection mark "True" in its tag: the Holley,
// precision and fuel-injection frames are asked in this order and the first
// marked one is the selected fuel system. -1 when none is marked.
int MarkedFrame(QStringView holleyTag, QStringView precisionTag, QStringView fuelInjectionTag);

struct TuneUpAuto {
    TuneUpWrites writes;
    // The value for the main window's page lead-in (its FormatPageLeadin and
    // AddPageLeadin make the line): "Jet: 71", "Pill: 0.19", or "Jet: " alone
    // when the calculator emptied its result. None: no line at all.
    std::optional<QString> leadinValue;
};

// The weather push (after the new ADR has been written into the three
// new-ADR boxes): recalculates the marked frame's calculator (see
// MarkedFrame) and reports it. When its check fails, nothing is written and
// no line reported; with no frame marked (-1) nothing happens.
TuneUpAuto cmdCalc_Auto(const TuneUpBoxes& boxes, int markedFrame, bool manualSetup);

} // namespace TuneUp
