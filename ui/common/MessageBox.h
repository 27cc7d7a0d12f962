#pragma once

#include "data/Message.h"

// Shows the program's message boxes as Qt dialogs: installs the presenter
// behind MsgShow(). Called once at start.
void InstallMessageBoxes();

// The text as a dialog shows it: the stored texts break lines with carriage
// returns and line feeds.
QString MsgDisplayText(const QString& text);
