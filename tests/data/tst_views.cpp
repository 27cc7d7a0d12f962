/*
 * Checks saving, naming, reading and deleting list views, and editing the column catalogue they
 * draw on. A view is a row in tblViews that names a layout table; ViewSave and ViewDelete have to
 * keep the two in step, and the tests compare both, or a dump of the database, before and after.
 * The tests share the global gDb, with a FreshDatabase made for each test function and each data
 * row, so ids such as view 1 and column 190 can be relied on.
 */
#include "data/ColumnCatalogue.h"
#include "data/ToolbarLists.h"
#include "data/Views.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The layout rows of a table: "id:order:visible" each, in lOrder.
QStringList LayoutRows(const QString& table)
{
    // The table name is put into the SQL text because a table name can't be a bound parameter. A
    // visible row reads -1, so column 190 in first place gives "190:10:-1".
    QStringList rows;
    for (const Record& r : gDb.query(u"SELECT lLVC_id, lOrder, bVisible_fl, sView_id, "
                                     "sColumnHeader FROM %1 ORDER BY lOrder"_s.arg(table)))
        rows << u"%1:%2:%3"_s.arg(r.key(u"lLVC_id"_s))
                    .arg(r.key(u"lOrder"_s))
                    .arg(r.value(u"bVisible_fl"_s).toInt());
    return rows;
}

qint64 Views()
{
    return gDb.scalar(u"SELECT count(*) FROM tblViews"_s).toLongLong();
}

qint64 AddUserView(const QString& name, const QString& table)
{
    // Writes the tblViews row alone and makes no layout table, which lets a test point a view at a
    // table that is missing or must not be touched. Returns the new view's id.
    return gDb.insert(u"INSERT INTO tblViews (sView_desc, sTable_nm) VALUES (?, ?)"_s,
                      {name, table});
}

} // namespace

class TestViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
    void cleanup() { m_db.reset(); }

    void customTableNames_data();
    void customTableNames();
    void saveNewThenOverThenDelete();
    void firstFreeTableName();
    void failureInTheMiddleRollsBack_data();
    void failureInTheMiddleRollsBack();
    void onlyCustomTablesAreMadeOrDropped();
    void namesAreUnique();
    void layoutItems();
    void catalogueFieldProblems_data();
    void catalogueFieldProblems();
    void catalogueFieldsSaved();

private:
    std::unique_ptr<TestSupport::FreshDatabase> m_db;
};

void TestViews::customTableNames_data()
{
    // Qt Test runs the test function of the same name once for each row added here. The columns
    // must be added before the rows, and each row gives its values in column order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("custom");
    QTest::newRow("first") << u"tblCustomView1"_s << true;
    QTest::newRow("case ignored") << u"TBLCUSTOMVIEW12"_s << true;
    QTest::newRow("no number") << u"tblCustomView"_s << false;
    QTest::newRow("leading zero") << u"tblCustomView01"_s << false;
    QTest::newRow("catalogue") << u"tblListViewColumns"_s << false;
    QTest::newRow("delivered") << u"tbl14MileView"_s << false;
    // The whole name has to match, not just its start: a table name goes into DROP TABLE as plain
    // SQL text, so anything after the number would become part of the statement.
    QTest::newRow("more after") << u"tblCustomView1; DROP TABLE tblRuns"_s << false;
}

void TestViews::customTableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, custom);
    QCOMPARE(IsCustomViewTable(name), custom);
}

// A view saved under a new name gets its own table; saving over it keeps its
// row and holds exactly the new columns; deleting takes both away.
void TestViews::saveNewThenOverThenDelete()
{
    // 1/4 ET (190), Date (67), Run # (71), an id the catalogue lacks (9999).
    const SavedView saved = ViewSave(gDb, 0, u"Quarter Runs"_s, {190, 67, 9999, 71}, false);
    // Id 0 asks for a new view, and the first custom table in a fresh database gets number 1.
    QCOMPARE(saved.table, u"tblCustomView1"_s);
    // The order given is kept, not sorted by id. The unknown 9999 is skipped without leaving a
    // gap: 71 came fourth but gets 30, not 40.
    QCOMPARE(LayoutRows(saved.table), (QStringList{u"190:10:-1"_s, u"67:20:-1"_s, u"71:30:-1"_s}));
    const auto row = gDb.first(u"SELECT * FROM tblViews WHERE lView_id = ?"_s, {saved.id});
    QVERIFY(row);
    QCOMPARE(row->text(u"sView_desc"_s), u"Quarter Runs"_s);
    QCOMPARE(row->text(u"sTable_nm"_s), saved.table);
    QVERIFY(!row->yesNo(u"bReadOnlyView_fl"_s));
    QVERIFY(!row->yesNo(u"bDefault_fl"_s));
    // The layout table holds its own copy of the caption, taken from the catalogue when the view
    // is saved.
    QCOMPARE(gDb.scalar(u"SELECT sColumnHeader FROM tblCustomView1 WHERE lLVC_id = 190"_s),
             QVariant(u"1/4 ET"_s));

    const qint64 views = Views();
    // With an existing id the save replaces that view's layout. The empty name means the view
    // keeps the one it has, and the final true makes it the default.
    const SavedView over = ViewSave(gDb, saved.id, QString(), {71}, true);
    QCOMPARE(over.id, saved.id);
    QCOMPARE(over.table, saved.table);
    QCOMPARE(Views(), views);
    QCOMPARE(LayoutRows(saved.table), QStringList{u"71:10:-1"_s});
    QCOMPARE(gDb.scalar(u"SELECT sView_desc FROM tblViews WHERE lView_id = ?"_s, {saved.id}),
             QVariant(u"Quarter Runs"_s));
    // Proves that this is the one default view. With two defaults group_concat would give a text
    // such as "1,12", which does not convert to a number and so yields 0 instead of the id.
    QCOMPARE(gDb.scalar(u"SELECT group_concat(lView_id) FROM tblViews WHERE bDefault_fl <> 0"_s)
                 .toLongLong(),
             saved.id);

    QVERIFY(ViewDelete(gDb, saved.id));
    QVERIFY(!gDb.tableName(saved.table));
    QCOMPARE(Views(), views - 1);
    // Deleting a view that is already gone returns false and does not throw.
    QVERIFY(!ViewDelete(gDb, saved.id));
}

void TestViews::firstFreeTableName()
{
    // Numbers 1 and 3 are taken by tables, so the gap at 2 is used before 4.
    gDb.runScript(u"CREATE TABLE tblCustomView1 (lLVC_id INTEGER);"
                  "CREATE TABLE tblCustomView3 (lLVC_id INTEGER)"_s);
    QCOMPARE(CustomViewTableName(gDb), u"tblCustomView2"_s);
    // A name a view holds is taken too, even when its table is gone.
    AddUserView(u"Lost"_s, u"tblCustomView2"_s);
    // Now 1 and 3 are taken as tables and 2 by the view row, which leaves 4.
    QCOMPARE(CustomViewTableName(gDb), u"tblCustomView4"_s);
}

// The failure comes after the old layout was dropped and the new one made:
// nothing of the save stays.
void TestViews::failureInTheMiddleRollsBack_data()
{
    QTest::addColumn<bool>("overExisting");
    QTest::newRow("new view") << false;
    QTest::newRow("over a view") << true;
}

void TestViews::failureInTheMiddleRollsBack()
{
    QFETCH(bool, overExisting);
    // The existing view is saved before the trigger is created, so this first save can't be hit by
    // it.
    const qint64 id = overExisting ? ViewSave(gDb, 0, u"Mine"_s, {67, 70}, false).id : 0;
    // The trigger fires when bDefault_fl is updated, which the save below brings about by asking
    // to be the default view.
    gDb.exec(u"CREATE TRIGGER failDefault AFTER UPDATE OF bDefault_fl ON tblViews "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    // Taken after the trigger and the first save, so the dump differs later only if the failed
    // save left something behind.
    const QString before = TestSupport::Dump(gDb);
    try {
        ViewSave(gDb, id, u"Other"_s, {190}, true);
        QFAIL("the save went through");
    } catch (const DataError& e) {
        // The trigger's own text must be in the error; otherwise the save may have failed earlier,
        // for another reason, and the rollback of the later steps would go untested.
        QVERIFY(e.description().contains(u"disk full"_s));
    }
    QCOMPARE(gDb.transactionDepth(), 0);
    QCOMPARE(TestSupport::Dump(gDb), before);
}

// Whatever tblViews names, only tblCustomView<n> tables are made or dropped.
void TestViews::onlyCustomTablesAreMadeOrDropped()
{
    // These two rows point at tables the application needs: the column catalogue and the layout of
    // a delivered view.
    const qint64 onCatalogue = AddUserView(u"All"_s, u"tblListViewColumns"_s);
    const qint64 onDelivered = AddUserView(u"Copy"_s, u"tbl14MileView"_s);
    const QStringList delivered = LayoutRows(u"tbl14MileView"_s);
    const qint64 catalogueRows =
        gDb.scalar(u"SELECT count(*) FROM tblListViewColumns"_s).toLongLong();

    // Saving over the view on the catalogue must not replace that table. The view gets a custom
    // table of its own and its row is changed to name it.
    const SavedView saved = ViewSave(gDb, onCatalogue, QString(), {67}, false);
    QVERIFY(IsCustomViewTable(saved.table));
    QCOMPARE(gDb.scalar(u"SELECT sTable_nm FROM tblViews WHERE lView_id = ?"_s, {onCatalogue}),
             QVariant(saved.table));
    // Here the view's row goes but tbl14MileView stays. The next delete also drops a table,
    // because that view has named a custom one since the save.
    QVERIFY(ViewDelete(gDb, onDelivered));
    QVERIFY(ViewDelete(gDb, onCatalogue));
    QVERIFY(!gDb.tableName(saved.table));
    QCOMPARE(gDb.scalar(u"SELECT count(*) FROM tblListViewColumns"_s).toLongLong(), catalogueRows);
    QCOMPARE(LayoutRows(u"tbl14MileView"_s), delivered);

    // The delivered views themselves are out of reach.
    QVERIFY_THROWS_EXCEPTION(DataError, ViewSave(gDb, 1, QString(), {67}, false));
    // View 1 is delivered, so deleting it throws, unlike a missing id, which returns false.
    QVERIFY_THROWS_EXCEPTION(DataError, ViewDelete(gDb, 1));
    QCOMPARE(LayoutRows(u"tbl14MileView"_s), delivered);
    QVERIFY(gDb.scalar(u"SELECT count(*) FROM tblViews WHERE lView_id = 1"_s).toInt() == 1);
}

void TestViews::namesAreUnique()
{
    // The lookup ignores case and outer blanks, so this finds view 1. The whole name must match,
    // as "Quarter" alone finds nothing.
    QCOMPARE(ViewIdByName(gDb, u" quarter MILE "_s), std::optional<qint64>(1));
    QCOMPARE(ViewIdByName(gDb, u"Quarter"_s), std::nullopt);
    const qint64 views = Views();
    try {
        ViewSave(gDb, 0, u"PRO"_s, {67}, false);
        QFAIL("a second view named Pro was saved");
    } catch (const DataError& e) {
        // Callers can tell a name already in use from other database errors by this flag. "PRO"
        // clashes with the delivered "Pro" because case doesn't count.
        QVERIFY(e.isDuplicateKey());
    }
    // A name of blanks alone is refused for a new view.
    QVERIFY_THROWS_EXCEPTION(DataError, ViewSave(gDb, 0, u"  "_s, {67}, false));
    QCOMPARE(Views(), views);
    // The refused saves must not leave a layout table behind either.
    QVERIFY(!gDb.tableName(u"tblCustomView1"_s));
}

void TestViews::layoutItems()
{
    // The four rows cover the cases: 190 is hidden and has an outdated caption, 67 is ordinary,
    // 9999 is not in the catalogue and 70 belongs to another list. Their lOrder values differ from
    // the insert order to show the sorting.
    gDb.runScript(u"CREATE TABLE tblCustomView5 (lLVC_id INTEGER, lOrder INTEGER, sView_id TEXT, "
                  "sColumnHeader TEXT, bVisible_fl INTEGER);"
                  "INSERT INTO tblCustomView5 VALUES (190, 30, 'ID_Runs', 'Old ET', 0), "
                  "(67, 10, 'ID_Runs', 'Date', -1), (9999, 20, 'ID_Runs', 'Gone', -1), "
                  "(70, 40, 'ID_CarSetup', 'Time', -1)"_s);
    QStringList items;
    // The field name comes from the catalogue, as the layout table has no column for it. Header
    // and field name go in with one arg() call, so a "%3" inside a caption would not be taken for
    // a placeholder.
    for (const LayoutItem& item : ViewLayoutItems(gDb, u"tblCustomView5"_s, u"ID_Runs"_s))
        items << u"%1 %2 %3"_s.arg(item.id).arg(item.header, item.fieldName);
    // The layout's own caption copy, in its order; a hidden row too.
    QCOMPARE(items, (QStringList{u"67 Date dtRun_dt"_s, u"190 Old ET i14Mile_et"_s}));

    // The catalogue can be read as a layout too, and then gives an item for each of its rows in
    // the asked list.
    const std::vector<LayoutItem> all = ViewLayoutItems(gDb, kCatalogueTable, u"ID_Runs"_s);
    QCOMPARE(static_cast<qint64>(all.size()),
             gDb.scalar(u"SELECT count(*) FROM tblListViewColumns WHERE sView_id = 'ID_Runs'"_s)
                 .toLongLong());
    QVERIFY_THROWS_EXCEPTION(DataError, ViewLayoutItems(gDb, u"tblNoSuch"_s, u"ID_Runs"_s));
}

void TestViews::catalogueFieldProblems_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("type Number") << u"type"_s << u"Number"_s << false;
    QTest::newRow("type lower case") << u"type"_s << u"number"_s << true;
    QTest::newRow("type unknown") << u"type"_s << u"Currency"_s << true;
    // A type must be given, whereas an empty width or format is accepted as none.
    QTest::newRow("type empty") << u"type"_s << QString() << true;
    QTest::newRow("align C") << u"align"_s << u"C"_s << false;
    QTest::newRow("align lower case") << u"align"_s << u"r"_s << true;
    QTest::newRow("align word") << u"align"_s << u"Right"_s << true;
    QTest::newRow("width") << u"width"_s << u"800"_s << false;
    QTest::newRow("width none") << u"width"_s << QString() << false;
    QTest::newRow("width 0") << u"width"_s << u"0"_s << true;
    QTest::newRow("width negative") << u"width"_s << u"-5"_s << true;
    QTest::newRow("width fraction") << u"width"_s << u"1.5"_s << true;
    QTest::newRow("width text") << u"width"_s << u"wide"_s << true;
    // Eleven digits go beyond a 32-bit int, whose largest value is 2147483647, so this must be
    // reported and not wrap round to some other width.
    QTest::newRow("width huge") << u"width"_s << u"99999999999"_s << true;
    QTest::newRow("format number") << u"format"_s << u"##0.00"_s << false;
    QTest::newRow("format yes/no") << u"format"_s << u"on/off"_s << false;
    QTest::newRow("format none") << u"format"_s << QString() << false;
    QTest::newRow("format date mask") << u"format"_s << u"mm/dd/yyyy"_s << true;
    QTest::newRow("format word") << u"format"_s << u"Currency"_s << true;
}

void TestViews::catalogueFieldProblems()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    const CatalogueRow stored = *CatalogueRowRead(gDb, 190); // 1/4 ET
    // The fields are filled by position: header, format, type, alignment, width. The width is
    // edited as text, so a Null width becomes an empty string.
    CatalogueFieldsEdit edit{stored.header, stored.displayFormat, stored.dataType, stored.alignment,
                             stored.width.toString()};
    // The unchanged row has no problems, so a problem counted further down comes from the one
    // field that is changed next.
    QVERIFY(CatalogueFieldsProblems(stored, edit).isEmpty());
    if (field == u"type")
        edit.dataType = value;
    else if (field == u"align")
        edit.alignment = value;
    else if (field == u"width")
        edit.width = value;
    else
        edit.displayFormat = value;
    // Exactly one problem is expected for a bad value: one mistake must not be reported twice.
    QCOMPARE(CatalogueFieldsProblems(stored, edit).size(), refused ? 1 : 0);

    // A stored value the editor would refuse does not block other changes.
    CatalogueRow odd = stored;
    // Type, alignment and width are all set to values that would be refused if typed in. The edit
    // repeats them and changes just the header, and the width -3 must count as unchanged when it
    // comes back as the text "-3".
    odd.dataType = u"number"_s;
    odd.alignment = u"x"_s;
    odd.width = -3;
    CatalogueFieldsEdit header{u"ET"_s, stored.displayFormat, u"number"_s, u"x"_s, u"-3"_s};
    QVERIFY(CatalogueFieldsProblems(odd, header).isEmpty());
}

void TestViews::catalogueFieldsSaved()
{
    // The format is empty and the width a single blank; both must be stored as Null, not as empty
    // text.
    QVERIFY(CatalogueFieldsSave(gDb, 190, {u"Quarter ET"_s, u""_s, u"Text"_s, u"C"_s, u" "_s}));
    const CatalogueRow row = *CatalogueRowRead(gDb, 190);
    QCOMPARE(row.header, u"Quarter ET"_s);
    QCOMPARE(row.dataType, u"Text"_s);
    QCOMPARE(row.alignment, u"C"_s);
    QVERIFY(row.width.isNull());
    QVERIFY(gDb.scalar(u"SELECT sDisplayFormat FROM tblListViewColumns WHERE lLVC_id = 190"_s)
                .isNull());
    // The values are valid, so the false result is due to the id, which the catalogue lacks.
    QVERIFY(!CatalogueFieldsSave(gDb, 9999, {u"x"_s, {}, u"Text"_s, u"L"_s, {}}));
    // Every list's rows, the car-setup one and the six custom fields too.
    const std::vector<CatalogueRow> all = CatalogueRowsAll(gDb);
    // The size is cast because QCOMPARE wants both sides of one type, and size() is unsigned.
    QCOMPARE(static_cast<qint64>(all.size()),
             gDb.scalar(u"SELECT count(*) FROM tblListViewColumns"_s).toLongLong());
    QVERIFY(std::any_of(all.cbegin(), all.cend(),
                        [](const CatalogueRow& r) { return r.viewId == u"ID_CarSetup"; }));
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestViews)
#include "tst_views.moc"
