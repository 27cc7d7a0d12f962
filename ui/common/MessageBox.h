#pragma once

#include "data/Message.h"

class QAbstractButton;
class QMessageBox;

// Shows the program's message boxes as Qt dialogs: installs the presenter
// behind MsgShow(). Called once at start.
void InstallMessageBoxes();

// Shows the box as a modal dialog over the active window and returns the
// user's answer: what the installed presenter does.
MsgResult MsgBoxExec(const MsgRequest& request);

// The button of a box shown by MsgBoxExec that gives the answer; null when
// the box has none.
QAbstractButton* MsgBoxButton(const QMessageBox* box, MsgResult result);

// The text as a dialog shows it: the stored texts break lines with carriage
// returns and line feeds.
QString MsgDisplayText(const QString& text);
