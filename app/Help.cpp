/*
 * Opens the help page that lies beside the program, on request or through an event filter on the
 * application, and reports a page that cannot be opened.
 */
#include "app/Help.h"

#include "data/Message.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> gHelpOwner;
HelpOpener gOpener;

// F1 anywhere in the program opens the help, whatever has the focus.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt offers a key press to the window object before the widget; the widget test passes
        // over the first. F1 with a modifier goes on as usual.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
            watched->isWidgetType()) {
            HelpShow();
            // Ends the delivery here, so the press does not climb to the parent widgets.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

HelpKey* gHelpKey = nullptr;

} // namespace

void HelpInit(QWidget* owner)
{
    gHelpOwner = owner;
    // A later call changes only the owner; the one filter stays, owned by qApp.
    if (!gHelpKey && qApp) {
        gHelpKey = new HelpKey(qApp);
        qApp->installEventFilter(gHelpKey);
    }
}

QString HelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/index.html"));
}

void HelpShow()
{
    const QString file = HelpFile();
    const QUrl url = QUrl::fromLocalFile(file);
    // The file test comes first, so a missing page is reported without asking an opener.
    const bool opened =
        QFileInfo(file).isFile() && (gOpener ? gOpener(url) : QDesktopServices::openUrl(url));
    if (!opened) {
        MsgRequest request;
        request.text = QStringLiteral("The help could not be opened:") + QLatin1Char('\r') +
                       QStringLiteral("    ") + QDir::toNativeSeparators(file);
        request.icon = MsgIcon::Exclamation;
        MsgShow(request);
    }
}

void HelpClose() {}

void HelpSetOpener(HelpOpener opener)
{
    gOpener = std::move(opener);
}
