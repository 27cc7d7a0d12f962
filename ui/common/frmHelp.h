#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;
class QToolBar;

// The help viewer: the shipped help pages, shown by the program itself so
// that the help opens on a machine without a browser. One window for the
// whole program; a page asked for while it is open replaces the one shown.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page (a local file) and brings the window up; false, and
    // nothing shown, when the file cannot be read.
    bool PageShow(const QUrl& page);
    QUrl Page() const;

    QToolBar* atbToolBar = nullptr;
    QTextBrowser* rtbHelp = nullptr;

private:
    QAction* ToolAdd(const QString& id, const QString& caption, const QKeySequence& keys);
    QUrl m_contents;
};

// The one help window, made on first use; null before and after HelpClose.
frmHelp* HelpWindow();
frmHelp* HelpWindowLoad();
void HelpWindowClose();
