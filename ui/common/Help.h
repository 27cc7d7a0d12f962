#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The program's help: HTML pages in the folder "help" beside the program,
// opened in the user's browser. F1 in any window and every Contents command
// open the contents page.

// Called by the main window as it loads: makes F1 open the help everywhere.
// The help's messages stand over the window that is active when they come.
void HelpInit();
void HelpShow();
void HelpClose();

// help/index.html beside the program.
QString HelpFile();

// How a page is opened; tests replace it so that no browser starts.
using HelpOpener = std::function<bool(const QUrl&)>;
void HelpSetOpener(HelpOpener opener);
