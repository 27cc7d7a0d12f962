#pragma once

#include <QApplication>

#include <functional>

// Runs one piece of event handling; an error that escapes it is reported in
// the common form and the program goes on. The result is deliver()'s, or
// false when it failed.
bool ReportUnexpected(const std::function<bool()>& deliver);

// The program's application object: no error escaping an event handler ends
// the program.
class TarmigoApplication : public QApplication {
    Q_OBJECT
public:
    TarmigoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
