/*
 * Passes each event delivery through ReportUnexpected and returns its result as Qt's answer for
 * that event.
 */
#include "app/Application.h"

#include "ui/common/ErrorReport.h"

TarmigoApplication::TarmigoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool TarmigoApplication::notify(QObject* receiver, QEvent* event)
{
    return ReportUnexpected([&] { return QApplication::notify(receiver, event); });
}
