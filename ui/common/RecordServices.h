#pragma once

#include "data/Message.h"

#include <QColor>
#include <QPointer>
#include <QString>

class DataGrid;
class QLabel;
class QPlainTextEdit;
class QWidget;

// What every record window shares for its change tracking, and the two
// status-bar texts of the main window. Stateless: each acts on the window or
// control it is given, or on the main window's status bar.

// ---- The save prompt ----------------------------------------------------------

// Brings a window up as the user expects: shown, out of the minimised state,
// in front and active.
void WindowBringUp(QWidget* window);

// Asks "Data Has Been Changed" / "Save Changes ?" (Yes, No, Cancel; Yes the
// default, Escape is Cancel) under the title, after restoring a minimised
// window and bringing it to the front. Returns the answer.
MsgResult DataChangedPrompt(QWidget* window, const QString& title);

// The prompt of a window closing with unsaved changes, titled "Form Unload".
// Yes: validate and save, and keep the window open when that fails; No: close
// without saving; Cancel: keep the window open.
MsgResult FormUnload(QWidget* window);

// ---- The change colour --------------------------------------------------------

// The text colour of an edited field, until the next successful save.
QColor ChangedForeColor(); // pure red

// Marks an edited field by its text colour. Callers pass the focused field;
// nothing is marked while the focus is in a notes box (plain or rich text)
// or a grid, and those are never marked themselves. An invalid colour gives
// the control back its normal text colour, wherever the focus is.
void SetForeColor(QWidget* control, const QColor& color);

// A multi-line text box (an address) is marked like any text field, though
// it is a plain-text edit as the notes boxes are.
void MultiLineTextBoxSet(QPlainTextEdit* box);

// After a successful save: every control of the window gets its normal text
// colour back, also the one that has the focus.
void SetFormForeColor(QWidget* window);

// The text colour a control shows now (the colour of its text role), and
// whether SetForeColor has marked it since its last reset.
QColor ForeColor(const QWidget* control);
bool ForeColorMarked(const QWidget* control);

// ---- The main window's status bar ---------------------------------------------

// The main window hands over its "Help" and "Msg" panels and its run grid as
// it is built; while none are attached the status services do nothing.
struct MainStatusBar {
    QPointer<QLabel> help;
    QPointer<QLabel> msg;
    QPointer<DataGrid> grid;
};
void MainStatusBarAttach(const MainStatusBar& bar);

// "Press F1 for Help" in the "Help" panel.
QString StatusHelpHint();
void StatusHelpText();

// "<n> Record(s)" in the "Msg" panel, n being the rows of the run grid.
QString RecordCountText(qint64 count);
void StatusRecordCount();
