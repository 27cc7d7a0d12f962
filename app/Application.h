#pragma once

#include "data/Database.h"

#include <QApplication>

#include <functional>
#include <optional>
#include <type_traits>

// Runs work and hands back, in the common error form, any error that escaped
// it; empty when it ran through.
std::optional<DataError> CatchUnexpected(const std::function<void()>& work);

// Runs one event handler; an error that escapes it is reported in the common
// form, under the program's title, and the program goes on. The result is
// deliver()'s, or false when it failed.
bool ReportUnexpected(const std::function<bool()>& deliver);

// The same for a handler with no result.
template<typename Work>
requires std::is_void_v<std::invoke_result_t<Work&>>
void ReportUnexpected(Work&& work)
{
    ReportUnexpected(std::function<bool()>([&work] {
        work();
        return true;
    }));
}

// The program's application object: no error escaping an event handler ends
// the program.
class TarmigoApplication : public QApplication {
    Q_OBJECT
public:
    TarmigoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
