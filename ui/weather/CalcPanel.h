#pragma once

#include "calc/prediction/PredictionTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QObject;
class QPushButton;

// One calculator panel of the prediction and test-and-tune windows: the
// boxes it reads, the check that enables its Calculate button, the
// calculation that fills its result boxes, and what the user is told when
// there is no result. Each panel of those windows is one of these, so each
// rule of the four steps is written once:
//
//   m_panels[0] = {.inputs = {txtOldCorr, txtOldET, txtNewCorr},
//                  .results = {txtDialIn},
//                  .button = cmdCalc[0],
//                  .check = [this] { return CheckShow(lblWhyNoSTDCalculate, CanCalcStd(...)); },
//                  .calculation = [this] { ... return CalcPanel::Outcome{{r.txtDialIn}, r}; },
//                  .noAnswer = u"These values give no dial-in."_s};
//   m_panels[0].listen(this);
struct CalcPanel {
    // What a calculation gives: the texts of the result boxes, in the order
    // of `results`, and what it tells beside them.
    struct Outcome {
        QStringList texts;
        CalcNotes notes;
    };

    // A change of any of these empties the results and runs the check.
    QList<QLineEdit*> inputs;
    QList<QLineEdit*> results;
    // The panel's Calculate button, enabled by the check.
    QPushButton* button = nullptr;
    // Whether Calculate may run; a check with a label of its own writes it.
    std::function<bool()> check;
    std::function<Outcome()> calculation;
    // What the user reads when the values give no result.
    QString noAnswer;
    // The message for a box or a stored column that is not a number, where
    // the box's caption cannot say it (setup runs).
    QHash<QString, QString> notANumberTexts{};

    // Reacts to every change of an input, typed or loaded, while `listening`
    // (always, when it is empty) says the change counts.
    void listen(QObject* context, std::function<bool()> listening = {});
    // An input changed: the results go and Calculate follows the check.
    void changed();
    void empty();
    // Calculates and writes the results; `user`: the user asked (the
    // Calculate button), so the panel says why there is no result. True when
    // there is one.
    bool run(bool user);
    // The messages of a calculation, then why it gave no result: the box
    // that is not a number, which takes the cursor, or noAnswer.
    void tell(const CalcNotes& notes) const;
};

// A check's reason into its lblWhyNo... label; true when Calculate may run.
bool CheckShow(QLabel* why, const CalcCheck& check);

// The calculators' message boxes: OK button, no icon, the program's title.
void CalcMessagesShow(const QStringList& messages);

// The calculators' error box: title "Error", exclamation, OK button.
void CalcErrorShow(const QString& text);
