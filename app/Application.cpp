#include "app/Application.h"

#include "app/Edition.h"
#include "app/ErrorReport.h"

#include <exception>

std::optional<DataError> CatchUnexpected(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DataError& error) {
        return error;
    } catch (const std::exception& error) {
        return DataError(0, kDataSource, QString::fromLocal8Bit(error.what()));
    }
    return std::nullopt;
}

bool ReportUnexpected(const std::function<bool()>& deliver)
{
    bool result = false;
    if (const std::optional<DataError> error = CatchUnexpected([&] { result = deliver(); })) {
        ErrorMessage(*error, ProgramTitle());
        return false;
    }
    return result;
}

TarmigoApplication::TarmigoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool TarmigoApplication::notify(QObject* receiver, QEvent* event)
{
    return ReportUnexpected([&] { return QApplication::notify(receiver, event); });
}
