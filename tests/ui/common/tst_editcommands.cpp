/*
 * These tests drive the Cut, Copy, Paste and Select All commands against real widgets and the
 * application clipboard. A fresh window is built and made active before each test run, because the
 * commands and the on/off state of their tools depend on which field has the focus. A test then
 * fills a field, selects in it, runs a command and compares the text, the clipboard and the tools.
 * Commands run either by triggering a tool, which works only while it is enabled, or by calling
 * EditToolClick directly, which bypasses that state.
 */
#include "ui/common/EditCommands.h"

#include "tests/support/TestSupport.h"
#include "ui/common/EntryHelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A record window with the four edit tools on its toolbar and one field of
// each kind.
class EditWindow : public QWidget {
public:
    EditWindow()
    {
        auto* bar = new QToolBar(this);
        // The id serves as the object name too, which is how tool() finds the action again. The
        // lambda copies it, since the list ends with the loop.
        for (const QString& id : {u"ID_Cut"_s, u"ID_Copy"_s, u"ID_Paste"_s, u"ID_SelectAll"_s}) {
            auto* tool = new QAction(id, this);
            tool->setObjectName(id);
            bar->addAction(tool);
            connect(tool, &QAction::triggered, this, [this, id] { EditToolClick(id, this); });
        }
        auto* layout = new QVBoxLayout(this);
        // The field members are initialized before the constructor body runs, so they already
        // exist here.
        for (QWidget* field : std::initializer_list<QWidget*>{bar, line, notes, combo, number})
            layout->addWidget(field);
        combo->setEditable(true);
        // The first item added to an empty combo box becomes current, so currentText() is "Super
        // Gas" from the start.
        combo->addItem(u"Super Gas"_s);
        NumericEntry(number);
        EditToolsFollow(this, this);
    }

    QAction* tool(const QString& id) const { return findChild<QAction*>(id); }
    bool on(const QString& id) const { return tool(id)->isEnabled(); }
    // QAction ignores trigger() while disabled, so clicking a tool that is off runs nothing.
    void click(const QString& id) { tool(id)->trigger(); }

    QLineEdit* line = new QLineEdit(this);
    QPlainTextEdit* notes = new QPlainTextEdit(this);
    QComboBox* combo = new QComboBox(this);
    QLineEdit* number = new QLineEdit(this);
};

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// The field's text and selection, one way for both kinds.
QString TextOf(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    // Anything that is not a line edit is taken to be a QPlainTextEdit without a check, so a combo
    // box must not be passed here or to Select.
    return static_cast<QPlainTextEdit*>(field)->toPlainText();
}

// Gives the field the focus and selects length characters from start; a length of 0 only places
// the caret at start.
void Select(QWidget* field, int start, int length)
{
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setSelection(start, length);
        return;
    }
    auto* notes = static_cast<QPlainTextEdit*>(field);
    QTextCursor cursor = notes->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection shows in the widget only once the cursor is
    // set back.
    notes->setTextCursor(cursor);
}

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();

    void commandsOnATextField_data();
    void commandsOnATextField();
    void toolsFollowTheSelectionAndTheClipboard();
    void comboBoxChangesNothing();
    void readOnlyFieldIsOnlyCopied();
    void pasteKeepsToTheFieldsRules();

private:
    // The window has no parent, so this pointer owns it; init() replaces it for every test
    // function and data row.
    std::unique_ptr<EditWindow> m_window;
};

void TestEditCommands::init()
{
    m_window = std::make_unique<EditWindow>();
    m_window->show();
    m_window->activateWindow();
    // Without an active window no field would really hold the focus, and the checks would fail for
    // the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Each case runs on both field kinds, with the prefix keeping row names apart. The last two
// columns are the tool states expected after the command, not before it.
void TestEditCommands::commandsOnATextField_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("cutCopyOn");
    QTest::addColumn<bool>("pasteOn");
    for (const bool notes : {false, true}) {
        const QByteArray kind = notes ? "notes: " : "line: ";
        // Removing 3 characters at position 2 takes "rbu" out of "Carburetor" and leaves
        // "Caretor"; the caret then has no selection, so Cut and Copy go off.
        QTest::newRow(kind + "cut the selection")
            << notes << u"ID_Cut"_s << 2 << 3 << u"x"_s << u"Carburetor"_s.remove(2, 3) << u"rbu"_s
            << false << true;
        // Copying an empty selection is expected to empty the clipboard rather than keep "x",
        // which also turns Paste off.
        QTest::newRow(kind + "copy with nothing selected")
            << notes << u"ID_Copy"_s << 4 << 0 << u"x"_s << u"Carburetor"_s << QString() << false
            << false;
        QTest::newRow(kind + "paste over the selection")
            << notes << u"ID_Paste"_s << 0 << 4 << u"Ba"_s << u"Bauretor"_s << u"Ba"_s << false
            << true;
        // Position 10 is the end of the ten-letter word, so the paste appends.
        QTest::newRow(kind + "paste at the caret")
            << notes << u"ID_Paste"_s << 10 << 0 << u" jet"_s << u"Carburetor jet"_s << u" jet"_s
            << false << true;
        QTest::newRow(kind + "select all") << notes << u"ID_SelectAll"_s << 3 << 0 << u"x"_s
                                           << u"Carburetor"_s << u"x"_s << true << true;
    }
}

void TestEditCommands::commandsOnATextField()
{
    QFETCH(bool, notes);
    QFETCH(QString, command);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, cutCopyOn);
    QFETCH(bool, pasteOn);
    // The cast gives both branches a common type; the two widget pointers do not convert to each
    // other.
    QWidget* field = notes ? static_cast<QWidget*>(m_window->notes) : m_window->line;
    if (notes)
        m_window->notes->setPlainText(u"Carburetor"_s);
    else
        m_window->line->setText(u"Carburetor"_s);
    QGuiApplication::clipboard()->setText(clipboardBefore);
    Select(field, start, length);

    // Called as a toolbar calls it: Copy may still be on from an earlier field.
    EditToolClick(command, m_window.get());
    QCOMPARE(TextOf(field), text);
    QCOMPARE(Clipboard(), clipboard);
    QCOMPARE(m_window->on(u"ID_Cut"_s), cutCopyOn);
    QCOMPARE(m_window->on(u"ID_Copy"_s), cutCopyOn);
    QCOMPARE(m_window->on(u"ID_Paste"_s), pasteOn);
    QVERIFY(m_window->on(u"ID_SelectAll"_s));
    QVERIFY(field->hasFocus());
    // Tool states alone don't show how much was selected, so the selection is dropped, made again
    // through the tool and copied: the clipboard must hold the whole word.
    if (command == u"ID_SelectAll") {
        Select(field, 0, 0);
        m_window->click(command);
        m_window->click(u"ID_Copy"_s);
        QCOMPARE(Clipboard(), u"Carburetor"_s);
    }
}

// The tools follow what the user does: selecting by keys and mouse, moving
// the focus, and another program filling the clipboard.
void TestEditCommands::toolsFollowTheSelectionAndTheClipboard()
{
    QGuiApplication::clipboard()->clear();
    m_window->line->setText(u"Blue Dart"_s);
    m_window->line->setFocus();
    QTest::keyClick(m_window->line, Qt::Key_Home);
    QVERIFY(!m_window->on(u"ID_Cut"_s));
    QTest::keyClick(m_window->line, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(m_window->on(u"ID_Cut"_s));
    QVERIFY(m_window->on(u"ID_Copy"_s));
    QVERIFY(!m_window->on(u"ID_Paste"_s));

    // Only the clipboard changes here, so Paste must follow it without a move of focus or
    // selection.
    QGuiApplication::clipboard()->setText(u"Altered"_s);
    QVERIFY(m_window->on(u"ID_Paste"_s));

    // The focus moves to an empty notes box: nothing to cut there.
    m_window->notes->setFocus();
    QVERIFY(!m_window->on(u"ID_Cut"_s));
    QTest::keyClicks(m_window->notes, u"Rain"_s);
    // Shift+Left from the end selects just the "n", so the cut leaves "Rai".
    QTest::keyClick(m_window->notes, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(m_window->on(u"ID_Copy"_s));
    m_window->click(u"ID_Cut"_s);
    QCOMPARE(Clipboard(), u"n"_s);
    QCOMPARE(m_window->notes->toPlainText(), u"Rai"_s);
}

// With the focus in a combo box the commands edit nothing, Cut and Copy keep
// their state and Paste follows the clipboard.
void TestEditCommands::comboBoxChangesNothing()
{
    m_window->line->setText(u"Blue Dart"_s);
    // Turns Cut and Copy on, giving them a state to keep once the combo box has the focus.
    Select(m_window->line, 0, 4);
    QVERIFY(m_window->on(u"ID_Cut"_s));
    QGuiApplication::clipboard()->setText(u"Gas"_s);

    m_window->combo->setFocus();
    // With everything selected, a command that did act on the combo box would change its text or
    // the clipboard.
    m_window->combo->lineEdit()->selectAll();
    for (const QString& id : {u"ID_Cut"_s, u"ID_Paste"_s, u"ID_SelectAll"_s}) {
        m_window->click(id);
        QCOMPARE(m_window->combo->currentText(), u"Super Gas"_s);
    }
    QCOMPARE(Clipboard(), u"Gas"_s);
    QVERIFY(m_window->on(u"ID_Cut"_s));
    QVERIFY(m_window->on(u"ID_Copy"_s));
    // Starting from an empty clipboard, a Copy that took the selected "Super Gas" would turn Paste
    // on.
    QGuiApplication::clipboard()->setText(QString());
    m_window->click(u"ID_Copy"_s);
    QVERIFY(!m_window->on(u"ID_Paste"_s));
    QVERIFY(m_window->on(u"ID_Copy"_s));
}

void TestEditCommands::readOnlyFieldIsOnlyCopied()
{
    m_window->notes->setPlainText(u"Cool air"_s);
    m_window->notes->setReadOnly(true);
    QGuiApplication::clipboard()->setText(u"x"_s);
    Select(m_window->notes, 0, 4);
    m_window->click(u"ID_Copy"_s);
    QVERIFY(!m_window->on(u"ID_Cut"_s));
    QVERIFY(m_window->on(u"ID_Copy"_s));
    m_window->click(u"ID_Cut"_s);
    m_window->click(u"ID_Paste"_s);
    QCOMPARE(m_window->notes->toPlainText(), u"Cool air"_s);
    QCOMPARE(Clipboard(), u"Cool"_s);
}

// A number field keeps what is pasted, for its leaving rules and the save to
// judge; a masked field takes what its mask takes.
void TestEditCommands::pasteKeepsToTheFieldsRules()
{
    m_window->number->setText(u"12"_s);
    // The caret goes behind "12", so pasting "5 lb" gives "125 lb", letters included.
    Select(m_window->number, 2, 0);
    QGuiApplication::clipboard()->setText(u"5 lb"_s);
    m_window->click(u"ID_Paste"_s);
    QCOMPARE(m_window->number->text(), u"125 lb"_s);

    m_window->line->setInputMask(u"(999) 999-9999;_"_s);
    Select(m_window->line, 0, 0);
    // The mask has digit places only, so "abc" is dropped and the ten digits fill it.
    QGuiApplication::clipboard()->setText(u"555abc1234567"_s);
    m_window->click(u"ID_Paste"_s);
    QCOMPARE(m_window->line->displayText(), u"(555) 123-4567"_s);
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
