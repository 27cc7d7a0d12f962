#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The look-up boxes of every window the main toolbar opens: typing
// completes from the list, a key pressed with Ctrl is a command.
class TestLookupBoxes : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void commandKeysAreNoTyping_data();
    void commandKeysAreNoTyping();
};

void TestLookupBoxes::init()
{
    kitInit();
    gDb.runScript(
        u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES ('Fuel'), ('Tyres');"
        "INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Smith'), ('Jones');"_s);
    QVERIFY(mainShow());
}

void TestLookupBoxes::cleanup()
{
    {
        // The window tried is left with edits: it closes without saving.
        MsgScript boxes;
        for (int i = 0; i < 3; ++i)
            boxes.answer(MsgResult::No);
        TestSupport::CloseWindows();
    }
    kitCleanup();
}

void TestLookupBoxes::commandKeysAreNoTyping_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::newRow("category") << u"ID_Expenses"_s << u"frmExpense"_s << u"cboExpenseCategory"_s
                              << u"Fuel"_s;
    QTest::newRow("car") << u"ID_Maintenance"_s << u"frmMaintenance"_s << u"cboCar"_s
                         << u"Altered"_s;
    QTest::newRow("event") << u"ID_NewRun"_s << u"frmRun"_s << u"cboEvents"_s << u"Fall Classic"_s;
    QTest::newRow("track") << u"ID_Events"_s << u"frmEvent"_s << u"cboTracks"_s << u"Far Dragway"_s;
    QTest::newRow("opponent") << u"ID_NewRun"_s << u"frmRun"_s << u"cboOpponents"_s << u"Smith"_s;
}

// Ctrl+A selects the whole entry, also when Ctrl is let go before the A
// key; Ctrl+C copies it and the letters typed then replace it.
void TestLookupBoxes::commandKeysAreNoTyping()
{
    QFETCH(QString, tool);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, entry);
    if (window == u"frmRun")
        // Under a chosen event the run window's event box is locked.
        QVERIFY(m_ui->choose(u"ID_EventList"_s, u"<All Events>"_s));
    QVERIFY(m_ui->trigger(tool));
    TestSupport::WindowDriver ui(TestSupport::OpenWindow(window));
    QVERIFY(ui.show());
    QVERIFY(ui.choose(box, entry));
    auto* combo = ui.control<QComboBox>(box);
    QVERIFY(combo);
    QVERIFY(ui.focus(box));
    QApplication::clipboard()->setText(u"before"_s);

    QTest::keyPress(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(combo, Qt::Key_A);
    QCOMPARE(combo->lineEdit()->selectedText(), entry);
    QTest::keyClick(combo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), entry);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, u"Zed"_s);
    QCOMPARE(combo->currentText(), u"Zed"_s);
}

QTEST_MAIN(TestLookupBoxes)
#include "tst_lookupboxes.moc"
