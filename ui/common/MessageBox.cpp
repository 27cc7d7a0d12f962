/*
 * Turns a MsgRequest into a modal QMessageBox and the clicked button back into a MsgResult.
 * InstallMessageBoxes registers MsgBoxExec as the presenter, which builds the box, waits for an
 * answer and looks it up. ButtonOf serves both ways, adding the buttons and finding them again
 * afterwards.
 */
#include "ui/common/MessageBox.h"

#include "ui/common/Edition.h"
#include "ui/common/Help.h"
#include "ui/common/ModalDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Each answer needs a standard button of its own, or the lookup after the dialog closes could
// return the wrong one.
QMessageBox::StandardButton ButtonOf(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    case MsgResult::Abort:
        return QMessageBox::Abort;
    case MsgResult::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

} // namespace

MsgResult MsgBoxExec(const MsgRequest& request)
{
    QMessageBox box(IconOf(request.icon), request.title.value_or(ProgramTitle()),
                    MsgDisplayText(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Qt would otherwise guess the format and could render a text holding tags as markup.
    box.setTextFormat(Qt::PlainText);
    if (!request.detail.isEmpty())
        box.setDetailedText(MsgDisplayText(request.detail));
    const auto buttons = MsgButtonList(request.buttons);
    QAbstractButton* escape = nullptr;
    for (MsgResult result : buttons) {
        QPushButton* button = box.addButton(ButtonOf(result));
        // Cancel wins wherever it stands, then the first No, then a lone button: for Yes, No,
        // Cancel, No is taken first and Cancel replaces it.
        if (result == MsgResult::Cancel || (result == MsgResult::No && !escape) ||
            buttons.size() == 1)
            escape = button;
    }
    box.setDefaultButton(
        qobject_cast<QPushButton*>(box.button(ButtonOf(MsgDefaultAnswer(request)))));
    if (escape)
        box.setEscapeButton(escape);
    // Help stays out of the answer list, so a single OK beside it still counts as the lone button.
    QPushButton* help = request.help ? box.addButton(QMessageBox::Help) : nullptr;
    // Help opens the pages; the question still waits for its answer.
    for (;;) {
        DialogExec(box);
        if (!help || box.clickedButton() != help)
            break;
        HelpModalShow();
    }
    // Without a clicked answer button the default answer is returned.
    QAbstractButton* clicked = box.clickedButton();
    for (MsgResult result : buttons)
        if (clicked && clicked == box.button(ButtonOf(result)))
            return result;
    return MsgDefaultAnswer(request);
}

QAbstractButton* MsgBoxButton(const QMessageBox* box, MsgResult result)
{
    return box->button(ButtonOf(result));
}

void InstallMessageBoxes()
{
    MsgSetPresenter(MsgBoxExec);
}

QString MsgDisplayText(const QString& text)
{
    QString display = text;
    // Pairs go first: "a\r\nb" becomes "a\nb", where replacing single returns first would give two
    // breaks.
    display.replace(u"\r\n"_s, u"\n"_s);
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}
