#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The program's help: HTML pages in the folder "help" beside the program,
// shown in the program's own help window (frmHelp), so that no browser is
// needed. Every Contents command opens the contents page; F1 opens the page
// of the window it is pressed in, by the window's help context (the main
// window's is 410), at the window's own section of it where it has one.
// Opened while a modal window is up, the help is that window's own, so that
// it can be used at once; it stays open when that window goes.

// Called by the main window as it loads: makes F1 open the help everywhere.
// The help's messages stand over the window that is active when they come.
// From then on the error reports have no Help button of their own.
void HelpInit();

// True until the main window has loaded: the reports shown before it (the
// database cannot be installed or opened) carry a Help button, since no
// window is there to open the help from. Tests set it as a new start has it.
bool HelpOnReports();
void HelpOnReportsSet(bool on);

// The contents page.
void HelpShow();
// The page of a help context; the contents page for 0 or a context without one.
void HelpContextShow(int contextId);
// The contents page for a question that waits for its answer: modal, since
// the question blocks every other window; returns once it is closed.
void HelpModalShow();
// Closes the help window.
void HelpClose();

// Gives a window its help context.
void HelpContextSet(QWidget* window, int contextId);
// The help context of the widget's window, or of the window that owns it
// (a message box over a record window); 0 when none has one.
int HelpContext(const QWidget* widget);

// help/index.html beside the program, and the file of a help context's page.
QString HelpFile();
QString HelpFile(int contextId);

// How a page is opened; tests replace it to see the page asked for without
// a window.
using HelpOpener = std::function<bool(const QUrl&)>;
void HelpSetOpener(HelpOpener opener);
