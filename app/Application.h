#pragma once

#include "ui/common/ErrorReport.h"

#include <QApplication>

// The program's application object. Windows guard their data actions
// themselves (UserAction); this is the last net under them, so that no error
// escaping an event handler ends the program.
class TarmigoApplication : public QApplication {
    Q_OBJECT
public:
    TarmigoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
