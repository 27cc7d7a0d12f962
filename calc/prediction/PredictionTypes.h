#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the prediction calculators share: the answer of a check, the notes a
// calculator gives its window beside its result texts, the stored values of
// setup runs and the texts of the messages.
//
// The calculators are functions of the texts of a window's boxes. A window
// copies its boxes into the input struct, calls, and moves the texts back:
// results into their boxes, a check's reason into its lblWhyNo... label and
// its answer into the Calculate button's enabled state, the messages into
// message boxes in the order given.

// The answer of a check that enables a Calculate button.
struct CalcCheck {
    // The text of the panel's lblWhyNo... label: the first failing test's
    // reason, or empty when the calculation can run.
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};

// What a calculator tells its window beside its result texts.
struct CalcNotes {
    // kMsgEnterAllValues is to be shown (exclamation icon, OK button, title
    // "Error") and nothing is written.
    bool enterAllValues = false;
    // The objectName of the box whose text is not wholly a number (an empty
    // text included), or for a stored setup run the column that does not
    // read as a number; there is no result. Empty when every text read.
    QString notANumber;
    // Message boxes to show in this order: OK button, no icon, the
    // program's title.
    QStringList messages;
    // Every text read, but there is no result: the arithmetic has none for
    // these values (a division by zero, a power that is not positive under
    // a root, a result beyond doubles), or the messages say why.
    bool noAnswer = false;

    // There is a result to show.
    bool answered() const { return !enterAllValues && notANumber.isEmpty() && !noAnswer; }
};

// A value of a stored setup run, read from the database: its text as a box
// shows it (a number in its plain form, a text as stored, Null as the empty
// text) and its number, when it has one.
struct StoredValue {
    QString text;
    std::optional<double> number;
};

// A density-altitude ("DA") setup run of a car and distance.
struct DASetupRow {
    StoredValue densityAlt; // iDensityAlt_val, feet
    StoredValue et14;       // i14Mile_et, seconds
    StoredValue et18;       // i18Mile_et, seconds
};

// A throttle-stop ("TS") setup run of a car and distance.
struct TSSetupRow {
    StoredValue corrFactor; // iCorrFactor_val
    StoredValue et14;       // i14Mile_et, seconds
    StoredValue et18;       // i18Mile_et, seconds
    StoredValue timer;      // sThrottleStop2_val, seconds, a free text
};

// Message texts shown by the prediction window.
extern const QString kMsgEnterAllValues;      // title "Error", exclamation
extern const QString kMsgSetupMissing;        // too few setup runs
extern const QString kMsgQuarterMileMissing;  // a setup run lacks its 1/4-mile ET
extern const QString kMsgSameDensityAltitude; // no slope over the DA setup runs
