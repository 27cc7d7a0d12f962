#include "data/Database.h"
#include "data/Message.h"
#include "tests/support/RunWindowKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/RecordWindow.h"
#include "ui/main/frmMain.h"
#include "ui/runlog/frmRun.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A look-up box of a window the main toolbar opens, and what it looks up.
struct LookupKind {
    const char* name;
    QString tool;
    QString window;
    QString box;
    QString from;   // a field Enter moves on from into the box
    QString prefix; // typed, it completes to the target
    QString target;
    QString other; // the entry above the target
    QString table; // the look-up table, its key and name
    QString keyColumn;
    QString nameColumn;
    QString records; // where the record stores the key
    QString recordKey;
    QString stored;
};

// clang-format off
const LookupKind kKinds[] = {
    {"opponent", u"ID_NewRun"_s, u"frmRun"_s, u"cboOpponents"_s, u"mebRun_tm"_s,
     u"jo"_s, u"Jones"_s, u"Smith"_s,
     u"tblOpponent"_s, u"lOpponent_id"_s, u"sOpponent_nm"_s, u"tblRuns"_s, u"lRun_id"_s, u"lOpponent_id"_s},
    {"result", u"ID_NewRun"_s, u"frmRun"_s, u"cboRunTypes"_s, u"SSChkFullRun_fl"_s,
     u"l"_s, u"Loss"_s, u"Win"_s,
     u"tblRunType"_s, u"lRunType_id"_s, u"sRunType_nm"_s, u"tblRuns"_s, u"lRun_id"_s, u"lRunType_id"_s},
    {"run event", u"ID_NewRun"_s, u"frmRun"_s, u"cboEvents"_s, u"cboEvents"_s,
     u"fa"_s, u"Fall Classic"_s, u"Summer Bracket"_s,
     u"tblEvents"_s, u"lEvent_id"_s, u"sEvent_nm"_s, u"tblRuns"_s, u"lRun_id"_s, u"lEvent_id"_s},
    {"track", u"ID_Events"_s, u"frmEvent"_s, u"cboTracks"_s, u"txtEvent_nm"_s,
     u"fa"_s, u"Far Dragway"_s, u"Home Raceway"_s,
     u"tblTracks"_s, u"lTrack_id"_s, u"sTrack_nm"_s, u"tblEvents"_s, u"lEvent_id"_s, u"lTrack_id"_s},
    {"class", u"ID_Events"_s, u"frmEvent"_s, u"cboEventClass"_s, u"cboTracks"_s,
     u"pro"_s, u"Pro ET"_s, u"Super Pro"_s,
     u"tblEventClass"_s, u"lEventClass_id"_s, u"sEventClass_nm"_s, u"tblEvents"_s, u"lEvent_id"_s, u"lEventClass_id"_s},
    {"category", u"ID_Expenses"_s, u"frmExpense"_s, u"cboExpenseCategory"_s, u"mebExpense_dt"_s,
     u"ti"_s, u"Tires"_s, u"Fuel"_s,
     u"tblExpenseCategory"_s, u"lExpenseCategory_id"_s, u"sExpenseCategory_nm"_s, u"tblExpenses"_s, u"lExpense_id"_s, u"lExpenseCategory_id"_s},
    {"expense car", u"ID_Expenses"_s, u"frmExpense"_s, u"cboCar"_s, u"cboExpenseCategory"_s,
     u"al"_s, u"Altered"_s, u"Dragster"_s,
     u"tblCars"_s, u"lCar_id"_s, u"sCar_nm"_s, u"tblExpenses"_s, u"lExpense_id"_s, u"lCar_id"_s},
    {"expense event", u"ID_Expenses"_s, u"frmExpense"_s, u"cboEvent"_s, u"cboCar"_s,
     u"fa"_s, u"Fall Classic"_s, u"Summer Bracket"_s,
     u"tblEvents"_s, u"lEvent_id"_s, u"sEvent_nm"_s, u"tblExpenses"_s, u"lExpense_id"_s, u"lEvent_id"_s},
    {"maintenance car", u"ID_Maintenance"_s, u"frmMaintenance"_s, u"cboCar"_s, u"cboCar"_s,
     u"dr"_s, u"Dragster"_s, u"Altered"_s,
     u"tblCars"_s, u"lCar_id"_s, u"sCar_nm"_s, u"tblMaintenance"_s, u"lMaintenance_id"_s, u"lCar_id"_s},
};
// clang-format on

void KindRows()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
        QTest::newRow(kKinds[i].name) << i;
}

// A name of more than a list shows, and what the list shows of it.
QString LongName(const QString& end)
{
    return u"Night"_s.repeated(200) + end;
}

QString Beginning(const QString& text)
{
    return text.left(1000) + u'\u2026';
}

} // namespace

// The look-up boxes of every window the main toolbar opens, moved through
// as a racer does: typing completes from the list, Enter and the leaving
// rules choose what the racer chose or typed now, a paste chooses the entry
// it names, and no name is listed twice.
class TestLookupBoxes : public RunWindowTest {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init();
    void cleanup();

    void commandKeysAreNoTyping_data();
    void commandKeysAreNoTyping();
    void enterBringsBackNoEarlierChoice_data() { KindRows(); }
    void enterBringsBackNoEarlierChoice();
    void enterKeepsTheLatestChoice_data() { KindRows(); }
    void enterKeepsTheLatestChoice();
    void aPasteChoosesWhatItNames_data();
    void aPasteChoosesWhatItNames();
    void everyWayOfPastingCompletes_data();
    void everyWayOfPastingCompletes();
    void aNameTypedInFullIsChosenOnLeaving_data() { KindRows(); }
    void aNameTypedInFullIsChosenOnLeaving();
    void aNameAddedElsewhereIsNotAddedTwice();
    void undoTakesBackTheTypingAndItsCompletion_data() { KindRows(); }
    void undoTakesBackTheTypingAndItsCompletion();
    void lookAlikeNamesAreTwoChoices_data();
    void lookAlikeNamesAreTwoChoices();

private:
    // Opens the kind's window by its tool, on a new record, and drives it.
    bool openNew(const LookupKind& kind);
    // Fills what a save needs, but the kind's own box.
    bool fill(const LookupKind& kind);
    QComboBox* box(const LookupKind& kind) const;
    RecordWindow* window() const;
    QVariant stored(const LookupKind& kind) const;
    qint64 rows(const LookupKind& kind) const;
    qint64 keyOf(const LookupKind& kind, const QString& name) const;

    std::unique_ptr<TestSupport::WindowDriver> m_drv;
};

void TestLookupBoxes::init()
{
    kitInit();
    gDb.runScript(
        u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES ('Fuel'), ('Tires');"
        "INSERT INTO tblOpponent (sOpponent_nm) VALUES ('Smith'), ('Jones');"
        "INSERT INTO tblEventClass (sEventClass_nm) VALUES ('Super Pro'), ('Pro ET');"_s);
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
    m_drv.reset();
    kitCleanup();
}

bool TestLookupBoxes::openNew(const LookupKind& kind)
{
    if (kind.window == u"frmRun") {
        // Under a chosen event the run window's event box is locked.
        if (!m_ui->choose(u"ID_EventList"_s, u"<All Events>"_s) || !open(kind.tool))
            return false;
        m_drv = std::make_unique<TestSupport::WindowDriver>(runWindow());
        return true;
    }
    if (!m_ui->trigger(kind.tool))
        return false;
    m_drv = std::make_unique<TestSupport::WindowDriver>(TestSupport::OpenWindow(kind.window));
    return m_drv->show() &&
           QTest::qWaitFor([this] { return QApplication::activeWindow() == m_drv->window(); }) &&
           m_drv->trigger(u"ID_New"_s);
}

bool TestLookupBoxes::fill(const LookupKind& kind)
{
    TestSupport::WindowDriver& ui = *m_drv;
    const auto choose = [&](const QString& name, const QString& entry) {
        return name == kind.box || ui.choose(name, entry);
    };
    if (kind.window == u"frmRun")
        return choose(u"cboEvents"_s, u"Spring Nationals"_s) && choose(u"cboRunTypes"_s, u"Win"_s);
    if (kind.window == u"frmEvent")
        return ui.type(u"txtEvent_nm"_s, u"Test Meet"_s) &&
               choose(u"cboTracks"_s, u"Home Raceway"_s) &&
               ui.type(u"mebEventStart_dt"_s, u"05012026"_s) &&
               ui.type(u"mebEventEnd_dt"_s, u"05022026"_s) &&
               choose(u"cboEventClass"_s, u"Super Pro"_s);
    if (kind.window == u"frmExpense")
        return choose(u"cboExpenseCategory"_s, u"Fuel"_s) &&
               ui.type(u"txtExpense_amt"_s, u"12.50"_s);
    return choose(u"cboCar"_s, u"Altered"_s) &&
           ui.type(u"rtbMaintenanceNotes_tx"_s, u"Oil change"_s) &&
           ui.type(u"txtScheduledRuns"_s, u"10"_s);
}

QComboBox* TestLookupBoxes::box(const LookupKind& kind) const
{
    return m_drv->control<QComboBox>(kind.box);
}

RecordWindow* TestLookupBoxes::window() const
{
    return qobject_cast<RecordWindow*>(m_drv->window());
}

QVariant TestLookupBoxes::stored(const LookupKind& kind) const
{
    return gDb.scalar(
        u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(kind.stored, kind.records, kind.recordKey),
        {window()->RecordKey()});
}

qint64 TestLookupBoxes::rows(const LookupKind& kind) const
{
    return gDb.scalar(u"SELECT count(*) FROM %1"_s.arg(kind.table)).toLongLong();
}

qint64 TestLookupBoxes::keyOf(const LookupKind& kind, const QString& name) const
{
    return gDb
        .scalar(
            u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(kind.keyColumn, kind.table, kind.nameColumn),
            {name})
        .toLongLong();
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

// A completion of an earlier record is not chosen again when the racer
// moves through the new record's box with Enter: the box keeps what the
// new record shows, and the save stores it.
void TestLookupBoxes::enterBringsBackNoEarlierChoice()
{
    QFETCH(int, kind);
    const LookupKind& k = kKinds[kind];
    QVERIFY(openNew(k));
    QVERIFY(fill(k));
    QVERIFY(m_drv->type(k.box, k.prefix));
    QCOMPARE(ComboChosenName(box(k)), k.target);
    QVERIFY(m_drv->trigger(u"ID_SaveandNew"_s));
    QVERIFY(m_drv->boxes().shown().empty());
    QCOMPARE(stored(k).toLongLong(), qint64(0)); // the new record: nothing stored yet
    const QString shown = ComboChosenName(box(k));
    QVERIFY(shown != k.target);

    QVERIFY(m_drv->focus(k.from));
    const auto inBox = [&] { return QApplication::focusWidget() == box(k); };
    bool entered = inBox();
    for (int i = 0; i < 6 && !(entered && !inBox()); ++i) {
        TestSupport::KeyStroke(Qt::Key_Return);
        entered = entered || inBox();
    }
    QVERIFY(entered);
    QVERIFY(!inBox());
    QCOMPARE(ComboChosenName(box(k)), shown);
    if (shown.isEmpty())
        return; // a box left empty stores nothing: the checks say so
    QVERIFY(fill(k));
    QVERIFY(m_drv->trigger(u"ID_Save"_s));
    QVERIFY(m_drv->boxes().shown().empty());
    QCOMPARE(stored(k).toLongLong(), keyOf(k, shown));
}

// Type-ahead, then the entry above picked with the Up key: Enter keeps that
// entry, whether its release reaches the box or the next field.
void TestLookupBoxes::enterKeepsTheLatestChoice()
{
    QFETCH(int, kind);
    const LookupKind& k = kKinds[kind];
    QVERIFY(openNew(k));
    QVERIFY(m_drv->type(k.box, k.prefix));
    QCOMPARE(ComboChosenName(box(k)), k.target);
    QTest::keyClick(box(k), Qt::Key_Up);
    QCOMPARE(ComboChosenName(box(k)), k.other);
    QTest::keyClick(box(k), Qt::Key_Return);
    QCOMPARE(ComboChosenName(box(k)), k.other);
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, k.other));
}

void TestLookupBoxes::aPasteChoosesWhatItNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("whole");
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        QTest::addRow("%s, its name", kKinds[i].name) << i << true;
        QTest::addRow("%s, its beginning", kKinds[i].name) << i << false;
    }
}

// A listed name pasted over the box's text, in any case, is chosen as it
// would be typed: nothing is offered to add, and no other entry is taken in
// its place. A pasted beginning completes as typing does.
void TestLookupBoxes::aPasteChoosesWhatItNames()
{
    QFETCH(int, kind);
    QFETCH(bool, whole);
    const LookupKind& k = kKinds[kind];
    const qint64 before = rows(k);
    QVERIFY(openNew(k));
    QVERIFY(m_drv->focus(k.box));
    QApplication::clipboard()->setText(whole ? k.target.toLower() : k.prefix);
    TestSupport::KeyStroke(Qt::Key_A, Qt::ControlModifier);
    TestSupport::KeyStroke(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ComboChosenName(box(k)), k.target);
    TestSupport::KeyStroke(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != box(k));
    QCOMPARE(m_drv->boxes().texts(), QStringList());
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, k.target));
    QCOMPARE(rows(k), before);
}

void TestLookupBoxes::everyWayOfPastingCompletes_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << u"Ctrl+V"_s;
    QTest::newRow("Shift+Insert") << u"Shift+Insert"_s;
    QTest::newRow("context menu") << u"menu"_s;
    QTest::newRow("drop") << u"drop"_s;
    QTest::newRow("middle button") << u"middle"_s;
}

// However the racer pastes, the text completes; the undo takes the paste back.
void TestLookupBoxes::everyWayOfPastingCompletes()
{
    QFETCH(QString, way);
    const LookupKind& k = kKinds[0]; // the opponent
    QVERIFY(openNew(k));
    QComboBox* combo = box(k);
    QVERIFY(m_drv->focus(k.box));
    combo->lineEdit()->selectAll();
    QApplication::clipboard()->setText(u"Jo"_s);
    if (way == u"middle") {
        if (!QApplication::clipboard()->supportsSelection())
            QSKIP("This desktop has no selection to paste with the middle button");
        QApplication::clipboard()->setText(u"Jo"_s, QClipboard::Selection);
    }
    if (way == u"drop" || way == u"middle")
        // Both land where the mouse is, not over the selection.
        combo->lineEdit()->del();
    const QString before = combo->currentText();
    if (way == u"Ctrl+V") {
        TestSupport::KeyStroke(Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        TestSupport::KeyStroke(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        // The menu's Paste, as the racer clicks it.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* paste = menu ? MenuCommand(menu, QKeySequence::Paste) : nullptr;
            if (paste)
                paste->trigger();
            if (menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                combo->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(combo, &event);
        // As a desktop does once the menu is gone.
        m_drv->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_drv->window()));
        combo->setFocus(Qt::PopupFocusReason);
    } else if (way == u"middle") {
        QTest::mouseClick(combo->lineEdit(), Qt::MiddleButton);
    } else {
        QVERIFY(TestSupport::DropText(combo->lineEdit(), QPoint(2, combo->lineEdit()->height() / 2),
                                      u"Jo"_s));
    }
    QCOMPARE(combo->currentText(), u"Jones"_s);
    QCOMPARE(ComboChosenKey(combo), keyOf(k, u"Jones"_s));
    TestSupport::KeyStroke(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), before);
    QCOMPARE(ComboEntryChosen(combo), !before.isEmpty()); // "<None>" again
}

// A typo mended with Backspace leaves the whole name, uncompleted: leaving
// the box chooses its entry before any rule offers to add the text or takes
// another entry.
void TestLookupBoxes::aNameTypedInFullIsChosenOnLeaving()
{
    QFETCH(int, kind);
    const LookupKind& k = kKinds[kind];
    const qint64 before = rows(k);
    QVERIFY(openNew(k));
    QVERIFY(m_drv->type(k.box, k.target.toLower() + u'x'));
    QTest::keyClick(box(k), Qt::Key_Backspace);
    QVERIFY(!ComboEntryChosen(box(k)));
    TestSupport::KeyStroke(Qt::Key_Tab);
    QCOMPARE(m_drv->boxes().texts(), QStringList());
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, k.target));
    QCOMPARE(rows(k), before);
}

// A category another window added after this one filled its list: typed
// and agreed to, it is chosen, not added a second time.
void TestLookupBoxes::aNameAddedElsewhereIsNotAddedTwice()
{
    const LookupKind& k = kKinds[5]; // the category
    QVERIFY(openNew(k));
    gDb.exec(u"INSERT INTO tblExpenseCategory (sExpenseCategory_nm) VALUES ('Brakes')"_s);
    m_drv->answer(MsgResult::Yes);
    QVERIFY(m_drv->type(k.box, u"brakes"_s));
    TestSupport::KeyStroke(Qt::Key_Tab);
    QCOMPARE(m_drv->boxes().texts(), QStringList{u"Add Brakes"_s});
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblExpenseCategory WHERE sExpenseCategory_nm = ?"_s,
                        {u"Brakes"_s})
                 .toInt(),
             1);
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, u"Brakes"_s));
    QCOMPARE(box(k)->count(), 3);
}

// Ctrl+A, the beginning of a listed name (completed), Ctrl+Z: the box is back
// to what it held, its entry chosen; redo types and completes again.
void TestLookupBoxes::undoTakesBackTheTypingAndItsCompletion()
{
    QFETCH(int, kind);
    const LookupKind& k = kKinds[kind];
    QVERIFY(openNew(k));
    QVERIFY(m_drv->choose(k.box, k.other));
    QVERIFY(m_drv->focus(k.box));
    TestSupport::KeyStroke(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box(k), k.prefix);
    QCOMPARE(ComboChosenName(box(k)), k.target);
    TestSupport::KeyStroke(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box(k)->currentText(), k.other);
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, k.other));
    // The desktop's own key for redo.
    const QKeyCombination redo = QKeySequence(QKeySequence::Redo)[0];
    TestSupport::KeyStroke(redo.key(), redo.keyboardModifiers());
    QCOMPARE(box(k)->currentText(), k.target);
    QCOMPARE(ComboChosenKey(box(k)), keyOf(k, k.target));
}

void TestLookupBoxes::lookAlikeNamesAreTwoChoices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
        for (const char* how : {"list", "typed", "pasted"})
            QTest::addRow("%s, %s", kKinds[i].name, how) << i << QString::fromLatin1(how);
}

// Two entries that begin with the same thousand characters, all their list
// shows: after a save with the first, the second chosen from the list, typed
// whole or pasted whole is a change, and the save stores it.
void TestLookupBoxes::lookAlikeNamesAreTwoChoices()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    const LookupKind& k = kKinds[kind];
    const QString first = LongName(u" Alpha"_s);
    const QString second = LongName(u" Bravo"_s);
    gDb.exec(u"INSERT INTO %1 (%2) VALUES (?), (?)"_s.arg(k.table, k.nameColumn), {first, second});
    if (k.window == u"frmRun")
        // A new list of events the run window reads as it opens.
        m_main->Form_Load_Stuff();
    QVERIFY(openNew(k));
    QVERIFY(fill(k));
    QVERIFY(m_drv->choose(k.box, Beginning(first)));
    QVERIFY(m_drv->trigger(u"ID_Save"_s));
    QVERIFY(m_drv->boxes().shown().empty());
    QCOMPARE(stored(k).toLongLong(), keyOf(k, first));
    QVERIFY(!window()->DataChanged());

    QComboBox* combo = box(k);
    QVERIFY(m_drv->focus(k.box));
    if (how == u"list") {
        TestSupport::KeyStroke(Qt::Key_Down);
    } else if (how == u"typed") {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, second.toLower());
    } else {
        QApplication::clipboard()->setText(second);
        combo->lineEdit()->selectAll();
        TestSupport::KeyStroke(Qt::Key_V, Qt::ControlModifier);
    }
    // Chosen as the racer moves on, before any leaving rule.
    QCOMPARE(ComboChosenKey(combo), keyOf(k, second));
    QCOMPARE(combo->currentText(), Beginning(second));
    QVERIFY(window()->DataChanged());
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(ComboChosenKey(combo), keyOf(k, second));
    QVERIFY(m_drv->trigger(u"ID_Save"_s));
    QVERIFY(m_drv->boxes().shown().empty());
    QCOMPARE(stored(k).toLongLong(), keyOf(k, second));
}

QTEST_MAIN(TestLookupBoxes)
#include "tst_lookupboxes.moc"
