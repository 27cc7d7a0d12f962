#include "app/Edition.h"
#include "app/MessageBox.h"
#include "app/Startup.h"
#include "data/Database.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarmigo"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(TARMIGO_VERSION_MAJOR).arg(TARMIGO_VERSION_MINOR));
    // One number and date locale whatever the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallMessageBoxes();

    if (!StartupDatabase())
        return 1;

    QMainWindow window;
    window.setWindowTitle(ProgramTitle());
    auto* label = new QLabel(
        QStringLiteral("%1\n%2\n\n%3").arg(ProgramTitle(), VersionText(), DatabasePath()), &window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    const int result = QApplication::exec();
    gDb.close();
    return result;
}
