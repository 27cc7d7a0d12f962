#include "ui/common/ListHelpers.h"

#include "data/Database.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A combo box or a list box, as a test row names it.
struct Lists {
    QComboBox combo;
    QListWidget box;
    ListControl pick(const QString& kind) { return kind == u"combo" ? ListControl(&combo) : &box; }
};

QStringList Texts(ListControl list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.text(i);
    return texts;
}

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

    void fillFromTable_data();
    void fillFromTable();
    void fillRefusesNamesTheSchemaLacks();
    void sortedInsertion_data();
    void sortedInsertion();
    void clickOnEveryChoice_data();
    void clickOnEveryChoice();
    void selectAfterRemove_data();
    void selectAfterRemove();
    void findPrefix_data();
    void findPrefix();
    void typeAhead();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Database m_db;
};

void TestListHelpers::initTestCase()
{
    TestSupport::InitEnvironment();
    m_dir = std::make_unique<QTemporaryDir>();
    m_db.open(TestSupport::CopyTemplate(m_dir->path()));
    // Keys far above 32 bits, as a long-used file may hold.
    m_db.exec(u"INSERT INTO tblTracks (lTrack_id, sTrack_nm) VALUES (5000000001, 'mesa'), "
              "(7, 'Alamo'), (5000000000, NULL), (3, 'Big Country')"_s);
}

void TestListHelpers::cleanupTestCase()
{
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
    QTest::newRow("combo, sorted, <None>")
        << u"combo"_s << true << u"tblTracks"_s << u"<None>"_s
        << QStringList{u""_s, u"<None>"_s, u"Alamo"_s, u"Big Country"_s, u"mesa"_s}
        << QList<qint64>{5000000000, 0, 7, 3, 5000000001};
    QTest::newRow("list box, in the database's order")
        << u"list"_s << false << u"tblTracks"_s << QString()
        << QStringList{u"Big Country"_s, u"Alamo"_s, u""_s, u"mesa"_s}
        << QList<qint64>{3, 7, 5000000000, 5000000001};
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
    list.add(u"left from before"_s, 99);
    const QString key = table == u"tblTracks" ? u"lTrack_id"_s : u"lOpponent_id"_s;
    const QString text = table == u"tblTracks" ? u"sTrack_nm"_s : u"sOpponent_nm"_s;
    ListFill(list, m_db, key, text, table, first);
    QCOMPARE(Texts(list), texts);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.key(i), keys[i]);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(ListFindItemData(list, keys[i]), texts.indexOf(list.text(i)));
    QCOMPARE(ListFindItemData(list, 5000000002), -1);
}

// A name the schema lacks never reaches SQL; the list is left empty.
void TestListHelpers::fillRefusesNamesTheSchemaLacks()
{
    QListWidget box;
    ListControl list(&box);
    list.add(u"old"_s, 1);
    for (const auto& [table, column] :
         {std::pair{u"tblTracks; DROP TABLE tblRuns"_s, u"sTrack_nm"_s},
          std::pair{u"tblTracks"_s, u"sTrack_nm FROM tblRuns --"_s}}) {
        try {
            ListFill(list, m_db, u"lTrack_id"_s, column, table);
            QFAIL("no error");
        } catch (const DataError& error) {
            QCOMPARE(error.number(), kErrItemNotFound);
        }
        QCOMPARE(list.count(), 0);
    }
    QVERIFY(m_db.tableName(u"tblRuns"_s));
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

    ListSortedSet(list, false);
    QCOMPARE(list.add(u"Aaa"_s, 9), int(order.size()));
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
    ListClickConnect(list, &receiver, [&] { clicks << list.index(); });

    FillTexts(list, {u"a"_s, u"b"_s, u"c"_s});
    ListIndexSet(list, 1);
    ListIndexSet(list, 1);
    QCOMPARE(clicks, (QList<int>{1, 1}));
    list.remove(1);
    list.add(u"aa"_s, 4);
    QCOMPARE(clicks.size(), 2);

    QWidget* widget = list.widget();
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    if (kind == u"combo") {
        emit lists.combo.activated(2);
    } else {
        lists.box.setFocus();
        QTest::keyClick(&lists.box, Qt::Key_Down);
    }
    QCOMPARE(clicks.size(), 3);

    ListIndexSet(list, -1);
    QCOMPARE(list.index(), -1);
    QCOMPARE(clicks.last(), -1);
    list.clear();
    QCOMPARE(clicks.size(), 4);

    // A handler whose receiver is gone is not called.
    {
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
        ListIndexSet(list, removed);
        int clicks = 0;
        QObject receiver;
        ListClickConnect(list, &receiver, [&] { ++clicks; });
        list.remove(removed);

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
    QTest::newRow("blanks trimmed, any case") << classes << u"  sup"_s << -2 << 1;
    QTest::newRow("longer than some entries") << classes << u"SUPER S"_s << -2 << 2;
    QTest::newRow("empty text: the first") << classes << QString() << -2 << 0;
    QTest::newRow("none begins with it") << classes << u"Top"_s << -2 << -1;
    QTest::newRow("empty list") << QStringList() << QString() << -2 << -1;
    QTest::newRow("locked, nothing selected") << classes << u"sup"_s << -1 << -1;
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

// Typed as a user types: each letter completes from the list and selects the
// completed rest; Enter selects the whole text; other keys leave it be.
void TestListHelpers::typeAhead()
{
    QComboBox combo;
    ComboAutoCompleteInstall(&combo);
    FillTexts(&combo, {u"Pro Stock"_s, u"Super Gas"_s, u"Super Street"_s});
    ListIndexSet(&combo, -1);
    int clicks = 0;
    QObject receiver;
    ListClickConnect(&combo, &receiver, [&] { ++clicks; });
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.setFocus();
    QLineEdit* edit = combo.lineEdit();

    QTest::keyClick(&combo, Qt::Key_S);
    QCOMPARE(combo.currentText(), u"Super Gas"_s);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(edit->selectionStart(), 1);
    QCOMPARE(edit->selectedText(), u"uper Gas"_s);
    QCOMPARE(clicks, 1);

    // The next keys replace the completed rest.
    QTest::keyClicks(&combo, u"uper s"_s);
    QCOMPARE(combo.currentText(), u"Super Street"_s);
    QCOMPARE(edit->selectedText(), u"treet"_s);

    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(edit->selectedText(), u"Super Street"_s);

    // Backspace shortens a completion; digits and the keypad complete nothing.
    QTest::keyClick(&combo, Qt::Key_End);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QCOMPARE(combo.currentText(), u"Super Stree"_s);
    edit->clear();
    QTest::keyClick(&combo, Qt::Key_1);
    QTest::keyClick(&combo, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(combo.currentText(), u"12"_s);

    // A text no entry begins with is never added to the list on Enter.
    edit->clear();
    QTest::keyClicks(&combo, u"Zed"_s);
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentText(), u"Zed"_s);
}

QTEST_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
