/*
 * Starts programs and opens addresses through replaceable hooks. A hook that is set takes the
 * whole call and its result is final; an empty one leaves the work to Qt, or for ProgramWindowShow
 * gives false. Hooks are shared by all callers and stay until set again.
 */
#include "ui/common/Launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
ProgramStarter gStarter;
UrlOpener gOpener;
ProgramWindowShower gShower;
} // namespace

bool ProgramStart(const QString& program, const QStringList& arguments)
{
    // Tested before the hook, so the empty result of CalculatorProgram() can be passed straight in
    // and gives false.
    if (program.isEmpty())
        return false;
    if (gStarter)
        return gStarter(program, arguments);
    return QProcess::startDetached(program, arguments);
}

bool UrlOpen(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    if (gOpener)
        return gOpener(url);
    return QDesktopServices::openUrl(url);
}

QString CalculatorProgram()
{
    // The order is the preference: the first name found wins.
    for (const QString& name :
         {u"gnome-calculator"_s, u"kcalc"_s, u"galculator"_s, u"qalculate-gtk"_s, u"xcalc"_s}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void ProgramStarterSet(ProgramStarter starter)
{
    gStarter = std::move(starter);
}

void UrlOpenerSet(UrlOpener opener)
{
    gOpener = std::move(opener);
}

bool ProgramWindowShow(const QString& windowClass, const QString& title)
{
    if (gShower)
        return gShower(windowClass, title);
    return false; // window not found
}

void ProgramWindowShowerSet(ProgramWindowShower shower)
{
    gShower = std::move(shower);
}
