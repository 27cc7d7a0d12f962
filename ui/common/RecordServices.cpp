/*
 * Marks edited fields by recolouring their palette, asks whether to save changes, and writes the
 * main window's status texts. A control's palette is stored on the control itself, as a dynamic
 * property, when it is first coloured; that property is also the mark, and a reset restores the
 * palette and removes it. The only state kept here is the attached status bar, whose pointers turn
 * null when its widgets are deleted.
 */
#include "ui/common/RecordServices.h"

#include "ui/common/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

MainStatusBar gStatus;

// The palette roles a control draws its text in: edit fields, labels and
// check boxes, buttons.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::WindowText,
                                              QPalette::ButtonText};
// A coloured control keeps the palette it had before, to go back to it.
constexpr char kNormalPalette[] = "tarmigoNormalPalette";
// A multi-line text box is a text field, not a notes box.
constexpr char kMultiLineTextBox[] = "tarmigoMultiLineTextBox";

bool IsNotesOrGrid(const QWidget* control)
{
    // Tested first, because a marked box is a QPlainTextEdit too and would count as notes below. A
    // null control gives false, so the focus widget can be passed in when nothing has the focus.
    if (control && control->property(kMultiLineTextBox).toBool())
        return false;
    return qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QAbstractItemView*>(control);
}

void ColourText(QWidget* control, const QColor& color)
{
    // Only the first colouring stores the palette; a second would find the control already
    // coloured and store that as its normal look.
    const QVariant normal = control->property(kNormalPalette);
    if (!normal.isValid())
        control->setProperty(kNormalPalette, QVariant::fromValue(control->palette()));
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : kTextRoles)
        palette.setColor(role, color);
    control->setPalette(palette);
}

void NormalText(QWidget* control)
{
    const QVariant normal = control->property(kNormalPalette);
    if (!normal.isValid())
        return;
    control->setPalette(normal.value<QPalette>());
    // Setting an invalid QVariant removes the property, so ForeColorMarked turns false and the
    // next colouring stores the palette afresh.
    control->setProperty(kNormalPalette, QVariant());
}

} // namespace

void WindowBringUp(QWidget* window)
{
    if (!window)
        return;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

MsgResult DataChangedPrompt(QWidget* window, const QString& title)
{
    WindowBringUp(window);
    MsgRequest request;
    request.text = u"Data Has Been Changed\r\nSave Changes ?"_s;
    request.title = title;
    request.icon = MsgIcon::Question;
    request.buttons = MsgButtons::YesNoCancel;
    request.defaultButton = 0;
    return MsgShow(request);
}

MsgResult FormUnload(QWidget* window)
{
    return DataChangedPrompt(window, u"Form Unload"_s);
}

QColor ChangedForeColor()
{
    return QColor(255, 0, 0);
}

void SetForeColor(QWidget* control, const QColor& color)
{
    if (!control)
        return;
    if (!color.isValid()) {
        NormalText(control);
        return;
    }
    if (IsNotesOrGrid(QApplication::focusWidget()) || IsNotesOrGrid(control))
        return;
    ColourText(control, color);
}

void MultiLineTextBoxSet(QPlainTextEdit* box)
{
    box->setProperty(kMultiLineTextBox, true);
}

void SetFormForeColor(QWidget* window)
{
    if (!window)
        return;
    // findChildren returns descendants at every depth but not the window itself, so it is reset
    // separately.
    NormalText(window);
    for (QWidget* control : window->findChildren<QWidget*>())
        NormalText(control);
}

QColor ForeColor(const QWidget* control)
{
    return control->palette().color(QPalette::Text);
}

bool ForeColorMarked(const QWidget* control)
{
    return control && control->property(kNormalPalette).isValid();
}

void MainStatusBarAttach(const MainStatusBar& bar)
{
    gStatus = bar;
}

QString StatusHelpHint()
{
    return u"Press F1 for Help"_s;
}

void StatusHelpText()
{
    if (gStatus.help)
        gStatus.help->setText(StatusHelpHint());
}

QString RecordCountText(qint64 count)
{
    return QString::number(count) + u" Record(s)"_s;
}

void StatusRecordCount()
{
    // Without a grid the panel shows "0 Record(s)".
    if (gStatus.msg)
        gStatus.msg->setText(RecordCountText(gStatus.grid ? gStatus.grid->rowCount() : 0));
}
