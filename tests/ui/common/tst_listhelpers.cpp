/*
 * Checks the list helpers on real combo boxes and list boxes: filling from a table, sorted
 * insertion, selection with its click, prefix search and completion while typing. Tests that cover
 * both kinds of control work through a ListControl, so the same steps and expected values serve
 * each. The database is a temporary copy opened once before the tests and used by the two that
 * call ListFill; the others add their entries by hand. Completion is driven by key events to a
 * shown and focused box, because its outcome depends on where a key was pressed and let go.
 */
#include "ui/common/ListHelpers.h"

#include "data/Database.h"
#include "data/ToolbarLists.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A combo box or a list box, as a test row names it.
struct Lists {
    // The ListControl from pick() refers to one of these two widgets, so the Lists must stay in
    // scope as long as that handle is used.
    QComboBox combo;
    QListWidget box;
    // A kind other than "combo" gives the list box, so a misspelt kind in a data row raises no
    // error.
    ListControl pick(const QString& kind) { return kind == u"combo" ? ListControl(&combo) : &box; }
};

QStringList Texts(ListControl list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.text(i);
    return texts;
}

// Keys are the position in texts plus 1: the first text gets key 1, and none gets 0. typeAhead()
// relies on this, as it reads a chosen key of 0 as no entry chosen.
void FillTexts(ListControl list, const QStringList& texts)
{
    list.clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        list.add(texts[i], i + 1);
}

} // namespace

class TestListHelpers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls a slot ending in _data first, then the slot of the same name once for each row
    // it made. The names must therefore match, and QFETCH must use the column names and types
    // declared there.
    void fillFromTable_data();
    void fillFromTable();
    void fillRefusesNamesTheSchemaLacks();
    void sortedInsertion_data();
    void sortedInsertion();
    void addAllAsOneByOne_data();
    void addAllAsOneByOne();
    void clickOnEveryChoice_data();
    void clickOnEveryChoice();
    void selectAfterRemove_data();
    void selectAfterRemove();
    void findPrefix_data();
    void findPrefix();
    void typeAhead_data();
    void typeAhead();
    void typeAheadOtherKeys();
    void keysTypedElsewhereCompleteNothing();
    void enterChoosesWhatTheBoxShowedOnEntering();

private:
    // Declared before m_db, so it is destroyed after it: the directory is removed only once the
    // database in it has been let go.
    std::unique_ptr<QTemporaryDir> m_dir;
    Database m_db;
};

void TestListHelpers::initTestCase()
{
    TestSupport::InitEnvironment();
    m_dir = std::make_unique<QTemporaryDir>();
    // The rows below go into a copy, which leaves the template as it is for other tests.
    m_db.open(TestSupport::CopyTemplate(m_dir->path()));
    // Keys far above 32 bits, as a long-used file may hold.
    m_db.exec(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (5000000001, 'mesa'), "
              "(7, 'Alamo'), (5000000000, NULL), (3, 'Big Country')"_s);
}

void TestListHelpers::cleanupTestCase()
{
    // Closing here releases the file before m_dir deletes the directory that holds it.
    m_db.close();
}

void TestListHelpers::fillFromTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<qint64>>("keys");
    // The NULL name becomes an empty text and sorts ahead of <None>, and "mesa" comes after "Big
    // Country" because case is ignored. Key 5000000001 is above 4294967295; cut to 32 bits it
    // would come back as 705032705.
    QTest::newRow("combo, sorted, <None>")
        << u"combo"_s << true << u"tblTracks"_s << u"<None>"_s
        << QStringList{u""_s, u"<None>"_s, u"Alamo"_s, u"Big Country"_s, u"mesa"_s}
        << QList<qint64>{5000000000, 0, 7, 3, 5000000001};
    // The rows were inserted with keys 5000000001, 7, 5000000000 and 3, yet are expected by rising
    // key. The null first text means that no extra entry leads the list.
    QTest::newRow("list box, in the database's order")
        << u"list"_s << false << u"tblTracks"_s << QString()
        << QStringList{u"Big Country"_s, u"Alamo"_s, u""_s, u"mesa"_s}
        << QList<qint64>{3, 7, 5000000000, 5000000001};
    // With no rows in the table the first entry still appears, and its key is 0.
    QTest::newRow("empty table, <None> alone")
        << u"list"_s << true << u"tblOpponent"_s << u"<None>"_s << QStringList{u"<None>"_s}
        << QList<qint64>{0};
}

void TestListHelpers::fillFromTable()
{
    QFETCH(QString, kind);
    QFETCH(bool, sorted);
    QFETCH(QString, table);
    QFETCH(QString, first);
    QFETCH(QStringList, texts);
    QFETCH(QList<qint64>, keys);
    Lists lists;
    ListControl list = lists.pick(kind);
    ListSortedSet(list, sorted);
    // ListFill must drop this entry: were it kept, the texts compared below would have one too
    // many.
    list.add(u"left from before"_s, 99);
    const QString key = table == u"tblTracks" ? u"lTrack_id"_s : u"lOpponent_id"_s;
    const QString text = table == u"tblTracks" ? u"sTrack_nm"_s : u"sOpponent_nm"_s;
    ListFill(list, m_db, key, text, table, first);
    QCOMPARE(Texts(list), texts);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.key(i), keys[i]);
    // The texts within a row differ from one another, so indexOf gives back i and the search by
    // key must land on the same entry.
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(ListFindItemData(list, keys[i]), texts.indexOf(list.text(i)));
    QCOMPARE(ListFindItemData(list, 5000000002), -1);
}

// A name the schema lacks never reaches SQL; the list is left empty.
void TestListHelpers::fillRefusesNamesTheSchemaLacks()
{
    QListWidget box;
    ListControl list(&box);
    // An entry that is there beforehand makes the count of 0 below mean something: the list is
    // emptied even though the fill fails.
    list.add(u"old"_s, 1);
    // The first pair has a bad table name with a good column, the second a good table with a bad
    // column, so each of the two names is checked by itself.
    for (const auto& [table, column] :
         {std::pair{u"tblTracks; DROP TABLE tblRuns"_s, u"sTrack_nm"_s},
          std::pair{u"tblTracks"_s, u"sTrack_nm FROM tblRuns --"_s}}) {
        try {
            ListFill(list, m_db, u"lTrack_id"_s, column, table);
            // Reached only if ListFill did not throw; QFAIL then records the failure and leaves
            // the test.
            QFAIL("no error");
        } catch (const DataError& error) {
            QCOMPARE(error.number(), kErrItemNotFound);
        }
        QCOMPARE(list.count(), 0);
    }
    QVERIFY(m_db.tableName(u"tblRuns"_s));
    // Searching an empty list for key 0 gives -1, so 0 is not mistaken for a match.
    QCOMPARE(ListFindItemData(list, 0), -1);
}

void TestListHelpers::sortedInsertion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QList<int>>("newIndex");
    QTest::addColumn<QStringList>("order");
    const QStringList added{u"super gas"_s, u"Pro Stock"_s, u"Top Fuel"_s,
                            u"SUPER GAS"_s, u"pro mod"_s,   u"Alcohol"_s};
    // The index each add returns at that moment, not the final place. "Top Fuel" goes to 2 behind
    // "Pro Stock" and "super gas"; "SUPER GAS" then also gets 2, just after its equal at 1, and
    // pushes "Top Fuel" on to 3.
    const QList<int> newIndex{0, 0, 2, 2, 0, 0};
    const QStringList order{u"Alcohol"_s,   u"pro mod"_s,   u"Pro Stock"_s,
                            u"super gas"_s, u"SUPER GAS"_s, u"Top Fuel"_s};
    QTest::newRow("combo") << u"combo"_s << added << newIndex << order;
    QTest::newRow("list box") << u"list"_s << added << newIndex << order;
}

// A sorted list puts each new entry at its place without regard to case,
// after the entries it equals, and tells where it went.
void TestListHelpers::sortedInsertion()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, added);
    QFETCH(QList<int>, newIndex);
    QFETCH(QStringList, order);
    Lists lists;
    ListControl list = lists.pick(kind);
    ListSortedSet(list, true);
    for (qsizetype i = 0; i < added.size(); ++i)
        QCOMPARE(list.add(added[i], i + 1), newIndex[i]);
    QCOMPARE(Texts(list), order);
    // Each key stays with its text.
    QCOMPARE(list.key(int(order.indexOf(u"Top Fuel"_s))), 3);

    // Turning sorting off keeps the present order but appends from then on: "Aaa" lands at index
    // 6, where a sorted list would put it at 0.
    ListSortedSet(list, false);
    QCOMPARE(list.add(u"Aaa"_s, 9), int(order.size()));
}

void TestListHelpers::addAllAsOneByOne_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("placeholder");
    QTest::newRow("sorted names") << true << true << false;
    QTest::newRow("sorted texts") << true << false << false;
    QTest::newRow("in the order given") << false << true << false;
    QTest::newRow("sorted, a box that selects none by itself") << true << true << true;
}

// A long list added in one step stands as after adding its entries one by
// one: the same order (equal names in the order given), keys and whole
// names, and the same entry selected.
void TestListHelpers::addAllAsOneByOne()
{
    QFETCH(bool, sorted);
    QFETCH(bool, names);
    QFETCH(bool, placeholder);
    // 100,015 characters long, so that a name shortened by one way of adding and not by the other
    // shows up when name() is compared.
    const QString longName = u"Bracket Finals "_s + QString(100000, u'x');
    // The three spellings of "super gas" are equal without case and carry the keys 11, 14 and 16,
    // so the key comparison shows whether a sorted addAll keeps equal names in the order given.
    const QList<ListEntry> entries{{u"<None>"_s, 0},     {u"super gas"_s, 11},
                                   {u"Pro Stock"_s, 12}, {longName, 13},
                                   {u"SUPER GAS"_s, 14}, {u"2019 Winternationals"_s, 15},
                                   {u"Super Gas"_s, 16}, {u""_s, 17}};
    QComboBox oneByOne;
    QComboBox atOnce;
    for (QComboBox* box : {&oneByOne, &atOnce}) {
        // Set before the entries go in, because QComboBox selects the first entry put into an
        // empty box only when it has no placeholder. That selection then moves with its entry as
        // others are inserted above it, which addAll has to match.
        if (placeholder)
            box->setPlaceholderText(u"Pick one"_s);
        ListSortedSet(box, sorted);
    }
    for (const ListEntry& entry : entries) {
        if (names)
            ListControl(&oneByOne).addName(entry.text, entry.key);
        else
            ListControl(&oneByOne).add(entry.text, entry.key);
    }
    ListControl(&atOnce).addAll(entries, names);

    const ListControl expected(&oneByOne);
    const ListControl list(&atOnce);
    QCOMPARE(Texts(list), Texts(expected));
    for (int i = 0; i < list.count(); ++i) {
        QCOMPARE(list.key(i), expected.key(i));
        QCOMPARE(list.name(i), expected.name(i));
    }
    QCOMPARE(atOnce.currentIndex(), oneByOne.currentIndex());
    QCOMPARE(atOnce.currentText(), oneByOne.currentText());
}

void TestListHelpers::clickOnEveryChoice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("combo") << u"combo"_s;
    QTest::newRow("list box") << u"list"_s;
}

// The click comes with every selection code makes, the same entry included,
// and with the user's choice; filling and emptying the list raise none.
void TestListHelpers::clickOnEveryChoice()
{
    QFETCH(QString, kind);
    Lists lists;
    ListControl list = lists.pick(kind);
    QList<int> clicks;
    QObject receiver;
    // Connected before the list is filled, so a click raised by filling would be counted in the
    // comparison below.
    ListClickConnect(list, &receiver, [&] { clicks << list.index(); });

    FillTexts(list, {u"a"_s, u"b"_s, u"c"_s});
    ListIndexSet(list, 1);
    // Selecting index 1 again changes nothing in the widget, yet must give a second click; a
    // handler tied only to changes of the index would miss it.
    ListIndexSet(list, 1);
    QCOMPARE(clicks, (QList<int>{1, 1}));
    // Removes the selected entry, which makes the widget move its own selection; the count must
    // stay at 2 all the same.
    list.remove(1);
    list.add(u"aa"_s, 4);
    QCOMPARE(clicks.size(), 2);

    QWidget* widget = list.widget();
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    if (kind == u"combo") {
        // Stands in for the user's choice: QComboBox emits activated for a choice by the user, not
        // for setCurrentIndex.
        emit lists.combo.activated(2);
    } else {
        lists.box.setFocus();
        QTest::keyClick(&lists.box, Qt::Key_Down);
    }
    QCOMPARE(clicks.size(), 3);

    // Clearing the selection is a selection too: it brings the fourth click, with index -1. The
    // clear() that follows adds none.
    ListIndexSet(list, -1);
    QCOMPARE(list.index(), -1);
    QCOMPARE(clicks.last(), -1);
    list.clear();
    QCOMPARE(clicks.size(), 4);

    // A handler whose receiver is gone is not called.
    {
        // This receiver dies at the end of the block while the first one lives on. Were its
        // handler still called, a 100 would be in clicks after the next selection instead of the 0
        // from the first handler alone.
        QObject gone;
        ListClickConnect(list, &gone, [&] { clicks << 100; });
    }
    FillTexts(list, {u"x"_s});
    ListIndexSet(list, 0);
    QCOMPARE(clicks.last(), 0);
}

void TestListHelpers::selectAfterRemove_data()
{
    QTest::addColumn<int>("before"); // entries before the removal
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("selected");
    // The index as ListSelectAfterRemove leaves it. In these rows it goes up by one when two or
    // fewer entries followed the removed one, except when the list is left empty, and the
    // selection is that index held to the last entry. Removing 4 of five gives 5 and selects 3;
    // removing 1 of five leaves 1 and selects 1.
    QTest::addColumn<int>("removedAfter");
    QTest::newRow("left empty") << 1 << 0 << -1 << 0;
    QTest::newRow("last of five") << 5 << 4 << 3 << 5;
    QTest::newRow("first of five") << 5 << 0 << 0 << 0;
    QTest::newRow("third of five: the last") << 5 << 2 << 3 << 3;
    QTest::newRow("second of five") << 5 << 1 << 1 << 1;
    QTest::newRow("second of four: the last of three") << 4 << 1 << 2 << 2;
    QTest::newRow("first of two") << 2 << 0 << 0 << 1;
}

void TestListHelpers::selectAfterRemove()
{
    QFETCH(int, before);
    QFETCH(int, removed);
    QFETCH(int, selected);
    QFETCH(int, removedAfter);
    for (const QString& kind : {u"combo"_s, u"list"_s}) {
        Lists lists;
        ListControl list = lists.pick(kind);
        QStringList texts;
        for (int i = 0; i < before; ++i)
            texts << QString::number(i);
        FillTexts(list, texts);
        // Done before the click is connected, so that the count below holds only what
        // ListSelectAfterRemove raises.
        ListIndexSet(list, removed);
        int clicks = 0;
        QObject receiver;
        ListClickConnect(list, &receiver, [&] { ++clicks; });
        list.remove(removed);

        // Passed by reference and changed by the call, hence a copy of removed, which stays as
        // fetched.
        int index = removed;
        QCOMPARE(ListSelectAfterRemove(list, index), selected);
        QCOMPARE(list.index(), selected);
        QCOMPARE(index, removedAfter);
        // The selection loads its record through the click.
        QCOMPARE(clicks, selected >= 0 ? 1 : 0);
    }
}

void TestListHelpers::findPrefix_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("locked"); // the selection of a locked combo, or -2 for not locked
    QTest::addColumn<int>("found");
    const QStringList classes{u"Pro Stock"_s, u"super gas"_s, u"SUPER STREET"_s, u"Sup"_s};
    // Trimmed to "sup", the text fits index 1 as well as "Sup" at index 3: the first entry that
    // begins with it wins over an exact match.
    QTest::newRow("blanks trimmed, any case") << classes << u"  sup"_s << -2 << 1;
    QTest::newRow("longer than some entries") << classes << u"SUPER S"_s << -2 << 2;
    QTest::newRow("empty text: the first") << classes << QString() << -2 << 0;
    QTest::newRow("none begins with it") << classes << u"Top"_s << -2 << -1;
    QTest::newRow("empty list") << QStringList() << QString() << -2 << -1;
    QTest::newRow("locked, nothing selected") << classes << u"sup"_s << -1 << -1;
    // "sup" would be found at index 1, but a locked combo answers with its current index, here 3.
    QTest::newRow("locked keeps its selection") << classes << u"sup"_s << 3 << 3;
}

void TestListHelpers::findPrefix()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(int, locked);
    QFETCH(int, found);
    QComboBox combo;
    combo.setEditable(true);
    FillTexts(&combo, entries);
    // A read-only edit field is what locks the combo. The selection is set first, and the row ends
    // here because the checks below are for lists that are not locked.
    if (locked > -2) {
        ListIndexSet(&combo, locked);
        combo.lineEdit()->setReadOnly(true);
        QCOMPARE(ListFindPrefix(&combo, text), found);
        return;
    }
    QCOMPARE(ListFindPrefix(&combo, text), found);
    QCOMPARE(ComboFindPrefix(&combo, text), found);
    QListWidget box;
    FillTexts(&box, entries);
    QCOMPARE(ListFindPrefix(&box, text), found);
}

namespace {

// A look-up combo box with the entries and a count of its clicks, shown and
// focused so that keys reach it as the keyboard's do.
struct TypeAheadCombo {
    QComboBox combo;
    QObject receiver;
    int clicks = 0;

    // The order matters: deselecting before the click is connected lets clicks start at 0 and the
    // box start with no entry chosen. The handler keeps this pointer, so the object must stay
    // where it was built.
    explicit TypeAheadCombo(const QStringList& entries)
    {
        ComboAutoCompleteInstall(&combo);
        FillTexts(&combo, entries);
        ListIndexSet(&combo, -1);
        ListClickConnect(&combo, &receiver, [this] { ++clicks; });
    }
    // The focus is set only once the window is exposed. False means that the window did not appear
    // or did not get the focus, and the caller must stop, as the key checks would then prove
    // nothing.
    bool show()
    {
        combo.show();
        if (!QTest::qWaitForWindowExposed(&combo))
            return false;
        combo.setFocus();
        return combo.hasFocus();
    }
};

} // namespace

void TestListHelpers::typeAhead_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("chosen"); // the entry whose text it is; -1 for a typed text

    const QStringList classes{u"Pro Stock"_s, u"Super Gas"_s, u"Super Street"_s};
    QTest::newRow("a letter") << classes << u"s"_s << u"Super Gas"_s << u"uper Gas"_s << 1;
    // Before the last key the text is "Super Gas" with "Gas" selected; typing "s" replaces that
    // part, and "super s" now fits only "Super Street".
    QTest::newRow("the next keys replace the rest")
        << classes << u"super s"_s << u"Super Street"_s << u"treet"_s << 2;
    // The leading blanks are dropped from the text, and the selection starts after the two letters
    // typed.
    QTest::newRow("blanks before the name")
        << classes << u"  su"_s << u"Super Gas"_s << u"per Gas"_s << 1;
    // The entry's own capital replaces the typed one, and with nothing left to complete nothing is
    // selected.
    QTest::newRow("a name typed in full")
        << QStringList{u"Jones"_s} << u"jones"_s << u"Jones"_s << QString() << 0;
    QTest::newRow("no entry begins with it") << classes << u"zed"_s << u"zed"_s << QString() << -1;

    // A blank after a whole name: the name as typed, blank and all.
    QTest::newRow("a blank after a name")
        << QStringList{u"Fuel"_s} << u"fuel pump"_s << u"fuel pump"_s << QString() << -1;
    // "pro" alone fits the entry, but the text ends as "pro stock" in small letters: once the user
    // types past the name, the typed spelling stands and no entry is chosen.
    QTest::newRow("a blank after a class")
        << QStringList{u"Pro"_s} << u"pro stock"_s << u"pro stock"_s << QString() << -1;
    QTest::newRow("a blank towards a longer name")
        << QStringList{u"Fuel"_s, u"Fuel Pump"_s} << u"fuel p"_s << u"Fuel Pump"_s << u"ump"_s << 1;

    // Marks complete as letters do; digits do not, but are part of the text.
    QTest::newRow("an apostrophe")
        << QStringList{u"Oakes"_s, u"O'Neil"_s} << u"o'"_s << u"O'Neil"_s << u"Neil"_s << 1;
    QTest::newRow("a point") << QStringList{u"Stanley"_s, u"St. Clair"_s} << u"st."_s
                             << u"St. Clair"_s << u" Clair"_s << 1;
    // "Smith" comes first and fits up to the hyphen, which has to move the choice on to
    // "Smith-Jones".
    QTest::newRow("a hyphen") << QStringList{u"Smith"_s, u"Smith-Jones"_s} << u"smith-"_s
                              << u"Smith-Jones"_s << u"Jones"_s << 1;
    QTest::newRow("digits") << QStringList{u"12 Valve"_s} << u"12"_s << u"12"_s << QString() << -1;
    QTest::newRow("a blank after digits")
        << QStringList{u"12 Valve"_s} << u"12 "_s << u"12 Valve"_s << u"Valve"_s << 0;
    // After "b" the rest of "B2 Dragster" is selected and the 2 replaces it without completing;
    // the blank then completes to the entry again.
    QTest::newRow("digits after a letter") << QStringList{u"B2 Dragster"_s, u"Bracket"_s}
                                           << u"b2 "_s << u"B2 Dragster"_s << u"Dragster"_s << 0;
}

// Typed key by key as the user types: each completing key selects the first
// entry that begins with the text and selects the completed rest.
void TestListHelpers::typeAhead()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, chosen);
    TypeAheadCombo box(entries);
    QVERIFY(box.show());
    QTest::keyClicks(&box.combo, keys);
    QCOMPARE(box.combo.currentText(), text);
    QCOMPARE(box.combo.lineEdit()->selectedText(), selected);
    // ComboChosenKey, not currentIndex alone, decides whether an entry is chosen; 0 is turned into
    // -1 to fit the column.
    QCOMPARE(ComboChosenKey(&box.combo) != 0 ? box.combo.currentIndex() : -1, chosen);
}

// Enter selects the whole completion; Backspace, Delete and the keypad's
// digits complete nothing, and a text no entry begins with is never added.
void TestListHelpers::typeAheadOtherKeys()
{
    // "2 Step" is here so that the keypad's 2 has an entry it could wrongly complete to.
    TypeAheadCombo box({u"Pro Stock"_s, u"Super Gas"_s, u"Super Street"_s, u"2 Step"_s});
    QVERIFY(box.show());
    QComboBox& combo = box.combo;
    QLineEdit* edit = combo.lineEdit();

    QTest::keyClicks(&combo, u"super s"_s);
    // One click for each of the seven keys, the blank included, even where the entry stays the
    // same.
    QCOMPARE(box.clicks, 7);
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(edit->selectedText(), u"Super Street"_s);

    // End drops the selection first; otherwise Backspace would delete the whole selected name
    // instead of its last letter.
    QTest::keyClick(&combo, Qt::Key_End);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QCOMPARE(combo.currentText(), u"Super Stree"_s);
    QTest::keyClick(&combo, Qt::Key_Home);
    QTest::keyClick(&combo, Qt::Key_Delete);
    QCOMPARE(combo.currentText(), u"uper Stree"_s);
    edit->clear();
    QTest::keyClick(&combo, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(combo.currentText(), u"2"_s);

    edit->clear();
    QTest::keyClicks(&combo, u"Zed"_s);
    QTest::keyClick(&combo, Qt::Key_Return);
    // An editable QComboBox by default adds an unknown text as a new entry on Enter, so the count
    // must still be the 4 given at the start.
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.currentText(), u"Zed"_s);
}

// Only a key typed in the box completes as it is let go: not Enter whose
// press moved the focus here, not the letter of a shortcut, and a Ctrl+Return
// let go elsewhere leaves the next plain Enter its own.
void TestListHelpers::keysTypedElsewhereCompleteNothing()
{
    TypeAheadCombo box({u"Hoosier"_s, u"Goodyear"_s});
    QVERIFY(box.show());
    QComboBox& combo = box.combo;
    QLineEdit* edit = combo.lineEdit();
    int shortcuts = 0;
    QShortcut access(QKeySequence(Qt::AltModifier | Qt::Key_G), &combo);
    connect(&access, &QShortcut::activated, [&] { ++shortcuts; });

    QTest::keyClicks(&combo, u"hoo"_s);
    QCOMPARE(edit->selectedText(), u"sier"_s);
    // A release with no press before it in this box. Had it been taken for Enter, the whole of
    // "Hoosier" would be selected instead of "sier".
    QTest::keyRelease(&combo, Qt::Key_Return);
    QCOMPARE(edit->selectedText(), u"sier"_s);
    QTest::keyPress(&combo, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(shortcuts, 1);
    // The shortcut took the press, and Alt is already up when G is let go, so the release looks
    // like that of a plain letter, one that "Goodyear" begins with.
    QTest::keyRelease(&combo, Qt::Key_G);
    QCOMPARE(edit->selectedText(), u"sier"_s);
    // Pressed but not let go here; the plain Enter that follows must still select the whole entry.
    QTest::keyPress(&combo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(edit->selectedText(), u"Hoosier"_s);
}

// Enter chooses the entry the box showed when it took the focus, not one
// completed on an earlier visit.
void TestListHelpers::enterChoosesWhatTheBoxShowedOnEntering()
{
    TypeAheadCombo box({u"Alamo"_s, u"Mesa"_s});
    QVERIFY(box.show());
    QTest::keyClicks(&box.combo, u"a"_s);
    QCOMPARE(box.combo.currentText(), u"Alamo"_s);
    box.combo.clearFocus();
    // Set directly on the widget while it lacks the focus, so the box shows "Mesa" although the
    // last text completed by typing was "Alamo".
    box.combo.setCurrentIndex(1); // the next record's, shown by the window
    box.combo.setFocus();
    QVERIFY(box.combo.hasFocus());
    QTest::keyClick(&box.combo, Qt::Key_Return);
    QCOMPARE(box.combo.currentText(), u"Mesa"_s);
    QCOMPARE(box.combo.lineEdit()->selectedText(), u"Mesa"_s);
}

// Makes the QApplication that the widgets need and runs the test slots. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
