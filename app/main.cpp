#include "app/Main.h"
#include "app/Application.h"
#include "app/MessageBox.h"
#include "data/Database.h"
#include "ui/common/Logo.h"
#include "ui/main/frmMain.h"

#include <QLocale>

int main(int argc, char* argv[])
{
    TarmigoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarmigo"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(TARMIGO_VERSION_MAJOR).arg(TARMIGO_VERSION_MINOR));
    QApplication::setWindowIcon(ProgramIcon());
    // One number and date locale whatever the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallMessageBoxes();

    MainOptions options;
    options.arguments = QApplication::arguments().mid(1);
    std::unique_ptr<frmMain> window = Main(options);
    if (!window)
        return 1;
    const int result = QApplication::exec();
    window.reset();
    gDb.close();
    return result;
}
