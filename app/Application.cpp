#include "app/Application.h"

#include "app/ErrorReport.h"
#include "data/Database.h"

#include <exception>

bool ReportUnexpected(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const DataError& error) {
        ErrorMessage(error, QString());
    } catch (const std::exception& error) {
        ErrorMessage(DataError(0, kDataSource, QString::fromLocal8Bit(error.what())), QString());
    }
    return false;
}

TarmigoApplication::TarmigoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool TarmigoApplication::notify(QObject* receiver, QEvent* event)
{
    return ReportUnexpected([&] { return QApplication::notify(receiver, event); });
}
