#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The help pages open in the program's own window: no browser is needed.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::InitEnvironment();
        HelpInit();
    }
    void cleanup()
    {
        HelpClose();
        QTRY_VERIFY(!HelpWindow());
    }

    void f1ShowsTheWindowsPage_data();
    void f1ShowsTheWindowsPage();
    void pagesTakeTheirStyle();
    void helpFromAModalWindowCanBeUsed();
    void linksBackAndContents();
    void helpOverAQuestionComesFirst();
};

void TestHelp::f1ShowsTheWindowsPage_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("section"); // the heading at the top of the view
    QTest::newRow("run window") << 720 << u"runs.html"_s << u"Logging runs – Tarmigo Help"_s
                                << u"Entering a run"_s << QString();
    QTest::newRow("main window") << 410 << u"main-window.html"_s
                                 << u"The main window – Tarmigo Help"_s << u"The main window"_s
                                 << QString();
    QTest::newRow("no context") << 0 << u"index.html"_s << u"Contents – Tarmigo Help"_s
                                << u"Contents"_s << QString();
    QTest::newRow("run filter") << 520 << u"main-window.html"_s
                                << u"The main window – Tarmigo Help"_s << u"The main window"_s
                                << u"Filtering the runs"_s;
    QTest::newRow("view setup") << 530 << u"main-window.html"_s
                                << u"The main window – Tarmigo Help"_s << u"The main window"_s
                                << u"Choosing the columns: View Setup"_s;
    QTest::newRow("car setups") << 620 << u"tune-up.html"_s << u"Tune-up – Tarmigo Help"_s
                                << u"Tune-up"_s << u"Car setups: your reference runs"_s;
}

void TestHelp::f1ShowsTheWindowsPage()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QString, section);
    QWidget window;
    HelpContextSet(&window, context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MsgScript boxes;
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(boxes.texts(), QStringList());
    frmHelp* help = HelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Page().fileName(), page);
    QCOMPARE(help->windowTitle(), title);
    QVERIFY2(help->rtbHelp->toPlainText().contains(heading),
             qPrintable(help->rtbHelp->toPlainText().left(200)));
    if (!section.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QTextBlock top = help->rtbHelp->cursorForPosition(QPoint(8, 8)).block();
        QCOMPARE(top.text(), section);
    }

    // Asked again, the one window shows the page.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(HelpWindow(), help);
    QCOMPARE(QApplication::topLevelWidgets().count(help), 1);
}

// Every page takes the look of the help's style sheet: its section
// headings are in their colour.
void TestHelp::pagesTakeTheirStyle()
{
    const QDir pages = QFileInfo(HelpFile()).dir();
    const QStringList files = pages.entryList({u"*.html"_s});
    QVERIFY(files.size() >= 8);
    for (const QString& file : files) {
        frmHelp help;
        QVERIFY(help.PageShow(QUrl::fromLocalFile(pages.filePath(file))));
        bool styled = false;
        for (QTextBlock block = help.rtbHelp->document()->begin(); block.isValid();
             block = block.next())
            if (block.blockFormat().headingLevel() == 2)
                styled = block.charFormat().foreground().color() == QColor(0x2a, 0x4f, 0x88);
        QVERIFY2(styled, qPrintable(file));
    }
}

// A modal window blocks every other: the help F1 opens from it is usable at
// once, and stays open on its own once the modal window is gone.
void TestHelp::helpFromAModalWindowCanBeUsed()
{
    auto modal = std::make_unique<QDialog>();
    HelpContextSet(modal.get(), 530);
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowActive(modal.get()));
    QTest::keyClick(modal.get(), Qt::Key_F1);
    QPointer<frmHelp> help = HelpWindow();
    QVERIFY(help);
    QCOMPARE(QApplication::activeModalWidget(), modal.get());
    QVERIFY(help->parentWidget() == modal.get() || help->isModal());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // A click reaches it, through the window system, which keeps the clicks
    // of a blocked window from it: Contents leads to the contents page.
    auto* contents = qobject_cast<QToolButton*>(
        help->atbToolBar->widgetForAction(help->findChild<QAction*>(u"ID_Contents"_s)));
    QVERIFY(contents);
    QTest::mouseClick(help->window()->windowHandle(), Qt::LeftButton, {},
                      contents->mapTo(help->window(), contents->rect().center()));
    QCOMPARE(help->Page().fileName(), u"index.html"_s);
    // Closed, or gone at once, the modal window leaves the help open.
    modal->close();
    QVERIFY(help->isVisible());
    QVERIFY(!help->parentWidget());
    modal->show();
    QVERIFY(QTest::qWaitForWindowActive(modal.get()));
    QTest::keyClick(modal.get(), Qt::Key_F1);
    QCOMPARE(help->parentWidget(), modal.get());
    modal.reset();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->parentWidget());
}

// A link leads to another page of the help; Back, Forward and Contents move
// among them.
void TestHelp::linksBackAndContents()
{
    HelpContextShow(720);
    frmHelp* help = HelpWindow();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QAction* back = help->findChild<QAction*>(u"ID_Back"_s);
    QAction* forward = help->findChild<QAction*>(u"ID_Forward"_s);
    QAction* contents = help->findChild<QAction*>(u"ID_Contents"_s);
    QVERIFY(back && forward && contents);
    QVERIFY(!back->isEnabled());

    // The page's first link, reached by the keyboard, is the contents.
    help->rtbHelp->setFocus();
    QTest::keyClick(help->rtbHelp, Qt::Key_Tab);
    QTest::keyClick(help->rtbHelp, Qt::Key_Return);
    QCOMPARE(help->Page().fileName(), u"index.html"_s);
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(help->Page().fileName(), u"runs.html"_s);
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(help->Page().fileName(), u"index.html"_s);

    HelpContextShow(310);
    QCOMPARE(help->Page().fileName(), u"weather.html"_s);
    contents->trigger();
    QCOMPARE(help->Page().fileName(), u"index.html"_s);
}

// A report shown before the main window has loaded blocks every window: its
// Help button shows the help over it, and the report comes back once the
// help is closed.
void TestHelp::helpOverAQuestionComesFirst()
{
    InstallMessageBoxes();
    HelpOnReportsSet(true);
    const auto restore = qScopeGuard([] {
        HelpOnReportsSet(false);
        MsgSetPresenter({});
    });
    bool helpModal = false;
    bool boxBack = false;
    int tries = 0;
    // The box comes back once the help window is gone.
    std::function<void()> answerAgain = [&] {
        auto* again = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!again) {
            if (++tries < 200)
                QTimer::singleShot(10, answerAgain);
            return;
        }
        boxBack = true;
        QTest::mouseClick(again->button(QMessageBox::Ok), Qt::LeftButton);
    };
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTimer::singleShot(0, [&] {
            frmHelp* help = HelpWindow();
            helpModal = help && help->isVisible() && QApplication::activeModalWidget() == help;
            QTimer::singleShot(0, answerAgain);
            if (help)
                help->close();
        });
        QTest::mouseClick(box->button(QMessageBox::Help), Qt::LeftButton);
    });
    ErrorMessage(DataError(14, u"SQLite"_s, u"The database '/x' cannot be opened."_s),
                 u"DataOpen()"_s);
    QVERIFY(helpModal);
    QVERIFY(boxBack);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
