#include "ui/common/RecordServices.h"

#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/DataGrid.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A record window's fields: two text boxes, a check box, a label coloured by
// its window for its own reasons, and a notes box.
struct RecordWindow {
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* number = new QLineEdit(&window);
    QCheckBox* carry = new QCheckBox(u"Carry forward"_s, &window);
    QLabel* warning = new QLabel(u"Over the limit"_s, &window);
    QPlainTextEdit* notes = new QPlainTextEdit(&window);

    RecordWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* field : std::initializer_list<QWidget*>{name, number, carry, warning, notes})
            layout->addWidget(field);
        QPalette blue = warning->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        warning->setPalette(blue);
    }

    void show()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

QColor Normal(const QWidget* control)
{
    return QApplication::palette(control).color(QPalette::Text);
}

} // namespace

class TestRecordServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }

    void savePromptAnswers_data();
    void savePromptAnswers();
    void savePromptKeys_data();
    void savePromptKeys();
    void changeColourMarksTheEditedField();
    void saveResetsEveryField();
    void statusTexts();
};

void TestRecordServices::savePromptAnswers_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("unload"); // FormUnload, else DataChangedPrompt with its own title
    QTest::newRow("yes") << MsgResult::Yes << true;
    QTest::newRow("no") << MsgResult::No << true;
    QTest::newRow("cancel") << MsgResult::Cancel << true;
    QTest::newRow("other line, no") << MsgResult::No << false;
}

// The prompt says what the record windows say, brings a minimised window back
// first, and hands back the user's answer.
void TestRecordServices::savePromptAnswers()
{
    QFETCH(MsgResult, answer);
    QFETCH(bool, unload);
    QWidget window;
    window.show();
    window.showMinimized();
    QVERIFY(window.windowState() & Qt::WindowMinimized);

    MsgScript script;
    script.answer(answer);
    const QString title = unload ? u"Form Unload"_s : u"Different Expense Line Selected"_s;
    const MsgResult result = unload ? FormUnload(&window) : DataChangedPrompt(&window, title);
    QCOMPARE(result, answer);
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QCOMPARE(script.shown().size(), size_t(1));
    const MsgRequest& box = script.shown().front();
    QCOMPARE(box.text, u"Data Has Been Changed\r\nSave Changes ?"_s);
    QCOMPARE(box.title, std::optional<QString>(title));
    QCOMPARE(box.icon, MsgIcon::Question);
    QCOMPARE(box.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(MsgDefaultAnswer(box), MsgResult::Yes);
}

void TestRecordServices::savePromptKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<MsgResult>("answer");
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << MsgResult::Cancel;
    QTest::newRow("Enter is the default, Yes") << int(Qt::Key_Return) << MsgResult::Yes;
}

// The dialog the user sees: Escape and Enter answer as the prompt promises.
void TestRecordServices::savePromptKeys()
{
    QFETCH(int, key);
    QFETCH(MsgResult, answer);
    InstallMessageBoxes();
    QString shownText;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        QTest::keyClick(box, Qt::Key(key));
    });
    QWidget window;
    window.show();
    QCOMPARE(FormUnload(&window), answer);
    QCOMPARE(shownText, u"Data Has Been Changed\nSave Changes ?"_s);
    MsgSetPresenter({});
}

// An edit turns the focused field red; notes boxes are never marked, nor is
// anything while the focus is in one.
void TestRecordServices::changeColourMarksTheEditedField()
{
    RecordWindow form;
    form.show();
    form.name->setFocus();
    SetForeColor(form.name, ChangedForeColor());
    QCOMPARE(ForeColor(form.name), QColor(Qt::red));
    QVERIFY(ForeColorMarked(form.name));

    form.notes->setFocus();
    SetForeColor(form.notes, ChangedForeColor());
    SetForeColor(form.number, ChangedForeColor());
    QCOMPARE(ForeColor(form.notes), Normal(form.notes));
    QCOMPARE(ForeColor(form.number), Normal(form.number));
    QVERIFY(!ForeColorMarked(form.number));

    // The weather button's colour comes back from a timer, focus or not.
    SetForeColor(form.name, QColor());
    QCOMPARE(ForeColor(form.name), Normal(form.name));
}

// After a save every field goes back to its own colour, also the one that
// has the focus and also while the focus is in the notes.
void TestRecordServices::saveResetsEveryField()
{
    RecordWindow form;
    form.show();
    for (QWidget* field : std::initializer_list<QWidget*>{form.name, form.carry, form.number}) {
        field->setFocus();
        SetForeColor(field, ChangedForeColor());
    }
    QCOMPARE(form.carry->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(form.number->hasFocus());

    SetFormForeColor(&form.window);
    for (QWidget* field : std::initializer_list<QWidget*>{form.name, form.carry, form.number})
        QVERIFY(!ForeColorMarked(field));
    QCOMPARE(ForeColor(form.number), Normal(form.number));
    QCOMPARE(form.carry->palette().color(QPalette::WindowText),
             QApplication::palette(form.carry).color(QPalette::WindowText));
    QCOMPARE(form.warning->palette().color(QPalette::WindowText), QColor(Qt::blue));

    form.number->setFocus();
    SetForeColor(form.number, ChangedForeColor());
    form.name->setFocus();
    SetForeColor(form.name, ChangedForeColor());
    form.notes->setFocus();
    SetFormForeColor(&form.window);
    QCOMPARE(ForeColor(form.name), Normal(form.name));
    QCOMPARE(ForeColor(form.number), Normal(form.number));
}

void TestRecordServices::statusTexts()
{
    QLabel help;
    QLabel count;
    DataGrid grid;
    grid.setColumns({GridColumn{}});
    // Before the main window hands over its bar nothing is written.
    MainStatusBarAttach({});
    StatusHelpText();
    StatusRecordCount();
    QCOMPARE(help.text(), QString());

    MainStatusBarAttach({&help, &count, &grid});
    help.setText(u"Opens an existing document."_s);
    StatusHelpText();
    QCOMPARE(help.text(), u"Press F1 for Help"_s);
    StatusRecordCount();
    QCOMPARE(count.text(), u"0 Record(s)"_s);
    for (int i = 0; i < 12; ++i)
        grid.addRow(QString::number(i));
    StatusRecordCount();
    QCOMPARE(count.text(), u"12 Record(s)"_s);
    MainStatusBarAttach({});
}

QTEST_MAIN(TestRecordServices)
#include "tst_recordservices.moc"
