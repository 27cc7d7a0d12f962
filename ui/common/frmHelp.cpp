/*
 * Shows local help pages in one shared window. HelpWindowLoad makes the window or returns the
 * existing one, and PageShow then checks a page, loads it and brings the window up. Closing the
 * window deletes it, after which the next HelpWindowLoad makes a new one.
 */
#include "ui/common/frmHelp.h"

#include "ui/common/Controls.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The QPointer turns null by itself when the window is deleted, so no close handler has to reset
// it.
QPointer<frmHelp> gHelpWindow;

} // namespace

frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmHelp"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    MAKE_CONTROL(atbToolBar, this);
    MAKE_CONTROL(rtbHelp, this);
    rtbHelp->setOpenLinks(true);
    // A page of the help opens here; a link out of it opens where the
    // desktop opens such links.
    rtbHelp->setOpenExternalLinks(true);
    QAction* back = ToolAdd(u"ID_Back"_s, u"Back"_s, QKeySequence::Back);
    QAction* forward = ToolAdd(u"ID_Forward"_s, u"Forward"_s, QKeySequence::Forward);
    QAction* contents = ToolAdd(u"ID_Contents"_s, u"Contents"_s, QKeySequence());
    // Both start disabled because there is no history yet; the browser's signals below switch them
    // from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, rtbHelp, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, rtbHelp, &QTextBrowser::forward);
    connect(contents, &QAction::triggered, this, [this] {
        // The address is empty until PageShow has accepted a first page, and until then the button
        // does nothing.
        if (m_contents.isValid())
            rtbHelp->setSource(m_contents);
    });
    connect(rtbHelp, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(rtbHelp, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(rtbHelp, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(rtbHelp->documentTitle()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(atbToolBar);
    layout->addWidget(rtbHelp);
    resize(760, 680);
}

QAction* frmHelp::ToolAdd(const QString& id, const QString& caption, const QKeySequence& keys)
{
    QAction* tool = atbToolBar->addAction(caption);
    tool->setObjectName(id);
    tool->setShortcut(keys);
    return tool;
}

bool frmHelp::PageShow(const QUrl& page)
{
    QFile file(page.toLocalFile());
    // The test comes before any change, so after a failure an open window keeps its page and its
    // contents address.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Opening only proved that the file can be read; the browser loads it by itself.
    file.close();
    // The contents page lies beside every other page.
    m_contents = page.resolved(QUrl(u"index.html"_s));
    // A page already shown is read again, so changes to its file appear.
    if (rtbHelp->source() == page)
        rtbHelp->reload();
    else
        rtbHelp->setSource(page, QTextDocument::HtmlResource);
    show();
    raise();
    activateWindow();
    return true;
}

QUrl frmHelp::Page() const
{
    return rtbHelp->source();
}

frmHelp* HelpWindow()
{
    return gHelpWindow;
}

frmHelp* HelpWindowLoad()
{
    if (!gHelpWindow)
        gHelpWindow = new frmHelp;
    return gHelpWindow;
}

void HelpWindowClose()
{
    // The deletion follows from the event loop, so HelpWindow() may still return the closed window
    // for a moment.
    if (gHelpWindow)
        gHelpWindow->close();
}
