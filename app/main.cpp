/*
 * Sets the application's name, version, icon, locale and message boxes before Main() starts the
 * work, then runs the event loop and hands the window to MainEnd().
 */
#include "app/Main.h"
#include "app/Application.h"
#include "ui/common/Logo.h"
#include "ui/common/MessageBox.h"
#include "ui/main/frmMain.h"

#include <QLocale>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    TarmigoApplication app(argc, argv);
    QApplication::setApplicationName(u"Tarmigo"_s);
    QApplication::setApplicationVersion(
        u"%1.%2"_s.arg(TARMIGO_VERSION_MAJOR).arg(TARMIGO_VERSION_MINOR));
    QApplication::setWindowIcon(ProgramIcon());
    // One number and date locale whatever the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallMessageBoxes();

    MainOptions options;
    options.arguments = QApplication::arguments().mid(1);
    std::unique_ptr<frmMain> window = Main(options);
    // A null window means the start failed and was reported, so the event loop is never entered.
    if (!window)
        return 1;
    const int result = QApplication::exec();
    MainEnd(std::move(window));
    return result;
}
