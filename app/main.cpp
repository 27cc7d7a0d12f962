#include "app/Edition.h"
#include "app/MessageBox.h"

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

    QMainWindow window;
    window.setWindowTitle(ProgramTitle());
    auto* label = new QLabel(QStringLiteral("%1\n%2").arg(ProgramTitle(), VersionText()), &window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
