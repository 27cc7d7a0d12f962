#pragma once

#include "ui/common/ErrorReport.h"

#include <QApplication>

// The program's application object: no error escaping an event handler ends
// the program.
class TarmigoApplication : public QApplication {
    Q_OBJECT
public:
    TarmigoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
