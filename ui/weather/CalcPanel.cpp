/*
 * Runs the cycle the calculator panels share: an edit to an input empties the results and reruns
 * the check that enables the button, and a run calculates, writes the result boxes and explains a
 * missing answer in message boxes. The panel's lists and callbacks must be filled before listen,
 * which connects the inputs present at that moment.
 */
#include "ui/weather/CalcPanel.h"

#include "data/Message.h"
#include "ui/common/ErrorReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The caption the user reads beside a box, without a closing colon.
QString CaptionOf(const QLineEdit* box)
{
    // Labels are matched by buddy: "Old ET:" gives "Old ET", and a box without a label gives its
    // object name.
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box) {
            QString caption = label->text();
            if (caption.endsWith(u':'))
                caption.chop(1);
            return caption;
        }
    return box->objectName();
}

} // namespace

void CalcPanel::listen(QObject* context, std::function<bool()> listening)
{
    // The connections keep this panel's address, so it must not move while context lives.
    for (QLineEdit* box : inputs)
        QObject::connect(box, &QLineEdit::textChanged, context, [this, listening] {
            if (!listening || listening())
                ReportUnexpected([this] { changed(); });
        });
}

void CalcPanel::changed()
{
    empty();
    button->setEnabled(check());
}

void CalcPanel::empty()
{
    for (QLineEdit* box : results)
        box->clear();
}

bool CalcPanel::run(bool user)
{
    const Outcome outcome = calculation();
    // Returns before writing, so earlier results stay.
    if (outcome.notes.enterAllValues) {
        if (user)
            CalcErrorShow(kMsgEnterAllValues);
        return false;
    }
    // value(i) is empty past the end of texts, so a short outcome blanks the remaining boxes.
    for (qsizetype i = 0; i < results.size(); ++i)
        results[i]->setText(outcome.texts.value(i));
    if (user)
        tell(outcome.notes);
    return outcome.notes.answered();
}

void CalcPanel::tell(const CalcNotes& notes) const
{
    CalcMessagesShow(notes.messages);
    if (!notes.notANumber.isEmpty()) {
        // A stored column's name finds no box here, so just its message appears.
        auto* box = button->window()->findChild<QLineEdit*>(notes.notANumber);
        const auto text = notANumberTexts.constFind(notes.notANumber);
        CalcErrorShow(
            text != notANumberTexts.cend()
                ? *text
                : u"\"%1\" does not hold a number."_s.arg(box ? CaptionOf(box) : notes.notANumber));
        // The box to put right gets the cursor.
        if (box && box->isVisible() && box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
    } else if (notes.noAnswer && notes.messages.isEmpty()) {
        CalcErrorShow(noAnswer);
    }
}

bool CheckShow(QLabel* why, const CalcCheck& check)
{
    why->setText(check.reason);
    return check.ok();
}

void CalcMessagesShow(const QStringList& messages)
{
    for (const QString& text : messages) {
        MsgRequest request;
        request.text = text;
        MsgShow(request);
    }
}

void CalcErrorShow(const QString& text)
{
    MsgRequest request;
    request.text = text;
    request.title = u"Error"_s;
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}
