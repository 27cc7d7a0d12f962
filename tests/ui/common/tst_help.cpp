#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/MessageBox.h"
#include "ui/common/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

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
    void linksBackAndContents();
    void helpOverAQuestionComesFirst();
};

void TestHelp::f1ShowsTheWindowsPage_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("run window") << 720 << u"runs.html"_s << u"Logging runs – Tarmigo Help"_s
                                << u"Entering a run"_s;
    QTest::newRow("main window") << 410 << u"main-window.html"_s
                                 << u"The main window – Tarmigo Help"_s << u"The main window"_s;
    QTest::newRow("no context") << 0 << u"index.html"_s << u"Contents – Tarmigo Help"_s
                                << u"Contents"_s;
}

void TestHelp::f1ShowsTheWindowsPage()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, heading);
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

    // Asked again, the one window shows the page.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(HelpWindow(), help);
    QCOMPARE(QApplication::topLevelWidgets().count(help), 1);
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
