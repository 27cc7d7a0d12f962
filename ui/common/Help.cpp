#include "ui/common/Help.h"

#include "data/Message.h"
#include "ui/common/frmHelp.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

HelpOpener gHelpOpener;

constexpr char kHelpContext[] = "tarmigoHelpContext";

// The page of each window's help context, and the section of it the window
// has. A window whose context has no line here opens the contents page.
const QHash<int, QString>& HelpPages()
{
    static const QHash<int, QString> pages{
        {310, u"weather.html"_s},              // weather window
        {320, u"predictions.html"_s},          // ET prediction window
        {330, u"predictions.html"_s},          // test-and-tune window
        {410, u"main-window.html"_s},          // main window
        {520, u"main-window.html#filter"_s},   // run filter
        {530, u"main-window.html#views"_s},    // view editor, field captions
        {610, u"tune-up.html"_s},              // tune-up window
        {620, u"tune-up.html#car-setups"_s},   // car setup window
        {720, u"runs.html"_s},                 // run window
        {730, u"cars-events-tracks.html"_s},   // event window
        {740, u"cars-events-tracks.html"_s},   // car window
        {750, u"cars-events-tracks.html"_s},   // track window
        {760, u"maintenance-expenses.html"_s}, // expense window
        {890, u"maintenance-expenses.html"_s}, // maintenance window
    };
    return pages;
}

QString HelpPageOf(int contextId)
{
    return HelpPages().value(contextId, u"index.html"_s);
}

// A modal window blocks every window but its own: the help opened while one
// is up is made its own, and stands alone again once that window is gone.
class HelpOwner : public QObject {
public:
    HelpOwner(frmHelp* help, QWidget* modal)
        : QObject(help)
        , m_help(help)
        , m_modal(modal)
    {
        help->setParent(modal, help->windowFlags());
        // Hidden as it closes, and as it is deleted with the help still in it.
        modal->installEventFilter(this);
    }

    static void Follow(frmHelp* help)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == help || help->parentWidget() == modal)
            return;
        for (QObject* child : help->children())
            if (auto* earlier = dynamic_cast<HelpOwner*>(child))
                earlier->release();
        new HelpOwner(help, modal);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_modal && event->type() == QEvent::Hide)
            release();
        return QObject::eventFilter(watched, event);
    }

private:
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_modal)
            m_modal->removeEventFilter(this);
        const bool shown = m_help->isVisible();
        m_help->setParent(nullptr, m_help->windowFlags());
        if (shown)
            m_help->show();
        deleteLater();
    }

    frmHelp* m_help;
    QPointer<QWidget> m_modal;
    bool m_released = false;
};

void Open(const QString& page)
{
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(u"help/"_s + page.section(u'#', 0, 0));
    QUrl url = QUrl::fromLocalFile(file);
    if (page.contains(u'#'))
        url.setFragment(page.section(u'#', 1));
    bool opened = false;
    if (QFileInfo(file).isFile()) {
        if (gHelpOpener) {
            opened = gHelpOpener(url);
        } else {
            frmHelp* help = HelpWindowLoad();
            HelpOwner::Follow(help);
            opened = help->PageShow(url);
        }
    }
    if (!opened) {
        MsgRequest request;
        request.text = u"The help could not be opened:"_s + QLatin1Char('\r') + u"    "_s +
                       QDir::toNativeSeparators(file);
        request.icon = MsgIcon::Exclamation;
        MsgShow(request);
    }
}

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
                HelpContextShow(HelpContext(static_cast<QWidget*>(watched)));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

HelpKey* gHelpKey = nullptr;
bool gHelpOnReports = true;

} // namespace

void HelpInit()
{
    gHelpOnReports = false;
    if (!gHelpKey && qApp) {
        gHelpKey = new HelpKey(qApp);
        qApp->installEventFilter(gHelpKey);
    }
}

bool HelpOnReports()
{
    return gHelpOnReports;
}

void HelpOnReportsSet(bool on)
{
    gHelpOnReports = on;
}

QString HelpFile()
{
    return HelpFile(0);
}

QString HelpFile(int contextId)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(u"help/"_s + HelpPageOf(contextId).section(u'#', 0, 0));
}

void HelpShow()
{
    Open(HelpPageOf(0));
}

void HelpContextShow(int contextId)
{
    Open(HelpPageOf(contextId));
}

void HelpContextSet(QWidget* window, int contextId)
{
    window->setProperty(kHelpContext, contextId);
}

int HelpContext(const QWidget* widget)
{
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        const QVariant context = window->property(kHelpContext);
        if (context.isValid())
            return context.toInt();
    }
    return 0;
}

void HelpModalShow()
{
    HelpShow();
    const QPointer<frmHelp> window = HelpWindow();
    if (!window || !window->isVisible())
        return;
    window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop closed;
    QObject::connect(window, &QObject::destroyed, &closed, &QEventLoop::quit);
    closed.exec();
}

void HelpClose()
{
    HelpWindowClose();
}

void HelpSetOpener(HelpOpener opener)
{
    gHelpOpener = std::move(opener);
}
