#include "ui/common/Help.h"

#include "data/Message.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

HelpOpener gOpener;

// F1 anywhere in the program opens the help, whatever has the focus.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // A held key opens the help once, not once per repeat.
            if (!key->isAutoRepeat())
                HelpShow();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

HelpKey* gHelpKey = nullptr;

} // namespace

void HelpInit()
{
    if (!gHelpKey && qApp) {
        gHelpKey = new HelpKey(qApp);
        qApp->installEventFilter(gHelpKey);
    }
}

QString HelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"help/index.html"_s);
}

void HelpShow()
{
    const QString file = HelpFile();
    const QUrl url = QUrl::fromLocalFile(file);
    const bool opened =
        QFileInfo(file).isFile() && (gOpener ? gOpener(url) : QDesktopServices::openUrl(url));
    if (!opened) {
        MsgRequest request;
        request.text = u"The help could not be opened:"_s + QLatin1Char('\r') + u"    "_s +
                       QDir::toNativeSeparators(file);
        request.icon = MsgIcon::Exclamation;
        MsgShow(request);
    }
}

void HelpClose() {}

void HelpSetOpener(HelpOpener opener)
{
    gOpener = std::move(opener);
}
