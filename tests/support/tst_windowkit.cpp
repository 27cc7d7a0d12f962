/*
 * These tests drive a small sample window through WindowDriver and check both what a step does and
 * how it fails. A step goes by control or tool name to the driver, which acts on the widget, and
 * the test then reads the widget's own state. Around each test function, and each row of a data
 * table, init() makes a new database and cleanup() closes the windows before dropping it. A step
 * that is meant to fail must first announce its warning to QTest, since the wording of the log is
 * checked as well.
 */
#include "data/DataPaths.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A small record window: fields of each kind, a save tool and a button that
// asks before it clears.
class Window : public QWidget {
public:
    // The widgets are made by their member initialisers, which run before this body, so they can
    // be named and laid out here at once. The names set here are what the driver looks up, so they
    // must match the strings in the tests.
    Window()
    {
        setObjectName(u"frmSample"_s);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtName);
        layout->addWidget(txtDate);
        txtName->setObjectName(u"txtName"_s);
        txtDate->setObjectName(u"txtDate"_s);
        txtDate->setInputMask(u"99/99/9999"_s);
        DateEntry(txtDate);
        rtbNotes->setObjectName(u"rtbNotes"_s);
        cboClass->setObjectName(u"cboClass"_s);
        cboClass->setEditable(true);
        cboClass->addItems({u"Super Pro"_s, u"Pro ET"_s});
        cmdClear->setObjectName(u"cmdClear"_s);
        grid->setObjectName(u"ssdbgMain"_s);
        layout->addWidget(rtbNotes);
        layout->addWidget(cboClass);
        layout->addWidget(cmdClear);
        layout->addWidget(grid);
        save->setObjectName(u"ID_Save"_s);
        addAction(save);
        // The count lets a test tell a tool that ran from one that was refused: it stays at 1 when
        // the disabled tool is triggered.
        connect(save, &QAction::triggered, this, [this] { ++saves; });
        connect(cmdClear, &QPushButton::clicked, this, [this] {
            MsgRequest ask;
            ask.text = u"Clear the name?"_s;
            ask.buttons = MsgButtons::YesNo;
            // Counted from 0, so 1 is the No button of a Yes/No box. An unanswered box therefore
            // leaves the name as it is.
            ask.defaultButton = 1;
            if (MsgShow(ask) == MsgResult::Yes)
                txtName->clear();
        });
    }

    // Each widget has the window as its parent, which deletes it, so the raw pointers need no
    // clean-up.
    QLineEdit* txtName = new QLineEdit(this);
    QLineEdit* txtDate = new QLineEdit(this);
    QPlainTextEdit* rtbNotes = new QPlainTextEdit(this);
    QComboBox* cboClass = new QComboBox(this);
    QPushButton* cmdClear = new QPushButton(u"Clear"_s, this);
    DataGrid* grid = new DataGrid(this);
    QAction* save = new QAction(u"Save"_s, this);
    int saves = 0;
};

} // namespace

class TestWindowKit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
    void cleanup()
    {
        // Windows are closed while the database still exists, so whatever they do on closing can
        // still reach it.
        TestSupport::CloseWindows();
        m_db.reset();
    }

    void typingReplacesWhatAFieldHolds();
    void leavingAFieldRunsItsRule();
    void toolsAndButtonsAsTheUserHasThem();
    void boxesAreAnsweredInOrder();
    void everyGridModelIsWatched();
    void eachTestHasItsOwnRows_data();
    void eachTestHasItsOwnRows();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

// The fields are filled beforehand because typing into an empty field would not show that the old
// content is replaced. In the failing steps QTest::ignoreMessage does more than quiet the log: the
// test also fails if the announced warning does not come.
void TestWindowKit::typingReplacesWhatAFieldHolds()
{
    Window w;
    TestSupport::WindowDriver ui(&w);
    QVERIFY(ui.show());
    w.txtName->setText(u"old"_s);
    w.rtbNotes->setPlainText(u"old notes"_s);
    QVERIFY(ui.type(u"txtName"_s, u"Dragster"_s));
    QVERIFY(ui.type(u"rtbNotes"_s, u"Cool air"_s));
    QVERIFY(ui.type(u"cboClass"_s, u"Stock"_s));
    QCOMPARE(w.txtName->text(), u"Dragster"_s);
    QCOMPARE(w.rtbNotes->toPlainText(), u"Cool air"_s);
    QCOMPARE(w.cboClass->currentText(), u"Stock"_s);
    QVERIFY(ui.choose(u"cboClass"_s, u"Pro ET"_s));
    QCOMPARE(w.cboClass->currentText(), u"Pro ET"_s);

    // What the user cannot do fails the step.
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: frmSample has no control txtNoSuch");
    QVERIFY(!ui.type(u"txtNoSuch"_s, u"x"_s));
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: cmdClear is no text field");
    QVERIFY(!ui.type(u"cmdClear"_s, u"x"_s));
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: cboClass has no entry \"Gas\" to choose");
    QVERIFY(!ui.choose(u"cboClass"_s, u"Gas"_s));
    w.txtName->setEnabled(false);
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: txtName is disabled");
    QVERIFY(!ui.type(u"txtName"_s, u"x"_s));
}

void TestWindowKit::leavingAFieldRunsItsRule()
{
    // Keys go into the masked box and the focus moves on as the user's does:
    // the date box completes its year when it is left.
    Window w;
    TestSupport::WindowDriver ui(&w);
    QVERIFY(ui.show());
    // Six digits fill the mask from the left, its slashes being skipped: 010203 shows as
    // 01/02/03__ with two places open. Moving the focus to txtName makes the year 03 into 2003.
    QVERIFY(ui.type(u"txtDate"_s, u"010203"_s));
    QCOMPARE(w.txtDate->displayText(), u"01/02/03__"_s);
    QVERIFY(ui.focus(u"txtName"_s));
    QCOMPARE(w.txtDate->text(), u"01/02/2003"_s);
}

void TestWindowKit::toolsAndButtonsAsTheUserHasThem()
{
    Window w;
    TestSupport::WindowDriver ui(&w);
    QVERIFY(ui.show());
    QVERIFY(ui.trigger(u"ID_Save"_s));
    QCOMPARE(w.saves, 1);
    w.save->setEnabled(false);
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: the tool ID_Save is disabled");
    QVERIFY(!ui.trigger(u"ID_Save"_s));
    QCOMPARE(w.saves, 1);
    QTest::ignoreMessage(QtWarningMsg, "WindowDriver: frmSample has no tool ID_Nothing");
    QVERIFY(!ui.trigger(u"ID_Nothing"_s));
    w.cmdClear->hide();
    QTest::ignoreMessage(QtWarningMsg,
                         "WindowDriver: cmdClear cannot be clicked (hidden or disabled)");
    QVERIFY(!ui.click(u"cmdClear"_s));
}

void TestWindowKit::boxesAreAnsweredInOrder()
{
    Window w;
    TestSupport::WindowDriver ui(&w);
    QVERIFY(ui.show());
    w.txtName->setText(u"Dragster"_s);
    // Unanswered, the box takes its default button: No.
    QVERIFY(ui.click(u"cmdClear"_s));
    QCOMPARE(w.txtName->text(), u"Dragster"_s);
    // The click handler waits for the result of MsgShow, so the answer has to be queued before the
    // click. It serves one box.
    ui.answer(MsgResult::Yes);
    QVERIFY(ui.click(u"cmdClear"_s));
    QCOMPARE(w.txtName->text(), QString());
    QCOMPARE(ui.boxes().texts(), (QStringList{u"Clear the name?"_s, u"Clear the name?"_s}));
}

void TestWindowKit::everyGridModelIsWatched()
{
    Window w;
    // No tester may exist before a driver does, or the count below would prove nothing. Two
    // drivers on one window must still leave a single tester on the model.
    QVERIFY(!w.grid->gridModel()->findChild<QAbstractItemModelTester*>());
    TestSupport::WindowDriver ui(&w);
    TestSupport::WindowDriver again(&w);
    QCOMPARE(w.grid->gridModel()->findChildren<QAbstractItemModelTester*>().size(), 1);
}

void TestWindowKit::eachTestHasItsOwnRows_data()
{
    QTest::addColumn<int>("pass");
    QTest::newRow("first") << 1;
    QTest::newRow("second") << 2;
}

void TestWindowKit::eachTestHasItsOwnRows()
{
    // Each row of the table finds the template as delivered, whatever the
    // one before it added.
    QFETCH(int, pass);
    QCOMPARE(gDb.path(), DatabasePath());
    // The template holds one car. The first pass adds another, so a database shared between the
    // passes would show 2 here on the second.
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblCars"_s).toInt(), 1);
    QVERIFY(gDb.tables().contains(u"tblCarSetup"_s)); // upgraded
    gDb.exec(u"INSERT INTO tblCars (sCar_nm) VALUES (?)"_s, {u"Car %1"_s.arg(pass)});
}

QTEST_MAIN(TestWindowKit)
#include "tst_windowkit.moc"
