#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Other programs the user reaches from Tarmigo: started detached, never
// through a shell, so no text of ours is ever read as a command. Tests
// replace the starters so that nothing starts.

// Starts the program with the arguments and returns at once; false when it
// cannot be started.
bool ProgramStart(const QString& program, const QStringList& arguments = {});

// Opens an address in the user's browser; false when nothing opens it.
bool UrlOpen(const QUrl& url);

// The first calculator program found on the PATH (gnome-calculator, kcalc,
// galculator, qalculate-gtk, xcalc); empty when there is none.
QString CalculatorProgram();

using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void ProgramStarterSet(ProgramStarter starter);
using UrlOpener = std::function<bool(const QUrl& url)>;
void UrlOpenerSet(UrlOpener opener);

// Brings another program's main window, found by its window class and
// title, forward, restored and active; false when no such window is found.
// Linux lets no program raise another's window, so on its own this finds
// none: the caller goes on as for a program that is not running.
bool ProgramWindowShow(const QString& windowClass, const QString& title);
using ProgramWindowShower = std::function<bool(const QString& windowClass, const QString& title)>;
void ProgramWindowShowerSet(ProgramWindowShower shower);
