#include "ui/common/ModalDialog.h"

#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window shown and active, as the one a box is shown over.
QPointer<QWidget> ActiveWindow()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) {
        delete window;
        return nullptr;
    }
    return window;
}

// Calls the step on the modal dialog once one is up, then again at each
// showing while the step asks for more.
void OnModal(std::function<bool(QDialog*)> step)
{
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || step(dialog))
            OnModal(step);
    });
}

} // namespace

class TestModalDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void cleanup() { MsgSetPresenter({}); }

    void aBoxOutlivesItsWindow_data();
    void aBoxOutlivesItsWindow();
    void aDialogOutlivesItsParent();
};

void TestModalDialog::aBoxOutlivesItsWindow_data()
{
    QTest::addColumn<bool>("closed"); // closed, so deleted later; else deleted at once
    QTest::newRow("closed") << true;
    QTest::newRow("deleted") << false;
}

// The window under a "Save Changes ?" goes away while the box waits: the
// box is shown again on its own and the user's answer reaches the caller.
void TestModalDialog::aBoxOutlivesItsWindow()
{
    QFETCH(bool, closed);
    InstallMessageBoxes();
    const QPointer<QWidget> window = ActiveWindow();
    QVERIFY(window);
    int showings = 0;
    OnModal([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return false;
        if (showings == 0) {
            ++showings;
            if (box->parentWidget() != window.data())
                return false; // no window to take away: the test fails below
            if (closed)
                window->close();
            else
                delete window.data();
            return true;
        }
        if (window)
            return true; // its deletion is still to come
        ++showings;
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        return false;
    });
    MsgRequest request;
    request.text = u"Data Has Been Changed\r\nSave Changes ?"_s;
    request.buttons = MsgButtons::YesNoCancel;
    request.icon = MsgIcon::Question;
    QCOMPARE(MsgShow(request), MsgResult::No);
    QCOMPARE(showings, 2);
    QVERIFY(window.isNull());
}

// Any dialog run on the stack over a window survives the window.
void TestModalDialog::aDialogOutlivesItsParent()
{
    const QPointer<QWidget> window = ActiveWindow();
    QVERIFY(window);
    QDialog dialog(window);
    int showings = 0;
    OnModal([&](QDialog* shown) {
        if (shown != &dialog)
            return false;
        if (++showings == 1) {
            delete window.data();
            return true;
        }
        shown->accept();
        return false;
    });
    QCOMPARE(DialogExec(dialog), int(QDialog::Accepted));
    QCOMPARE(showings, 2);
    QVERIFY(!dialog.parentWidget());
}

QTEST_MAIN(TestModalDialog)
#include "tst_modaldialog.moc"
