#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarmigo"));
    // One number and date locale whatever the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarmigo"));
    auto* label = new QLabel(
        QStringLiteral("Version %1.%2").arg(TARMIGO_VERSION_MAJOR).arg(TARMIGO_VERSION_MINOR), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
