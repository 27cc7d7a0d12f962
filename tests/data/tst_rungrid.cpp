/*
 * Checks which columns a view gives the run grid, in what order, and what text a stored value
 * becomes in a cell. The column tests mostly go through ViewColumns, which resolves a view to
 * layout ids and has RunGridColumns turn these into columns; the text tests store a run and read
 * it back through FieldText or GridRowTextBuild. The helpers read the view and the catalogue from
 * gDb anew at each call, so a test changes catalogue, layout or view rows first and calls the
 * helper afterwards.
 */
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/RunGrid.h"
#include "tests/support/RunFixture.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the grid, so comparing the joined captions checks the sequence of the columns
// as well as their presence.
QStringList Captions(const QList<GridColumn>& columns)
{
    QStringList captions;
    for (const GridColumn& c : columns)
        captions << c.caption;
    return captions;
}

// Drops the problem text of the resolved view: if the view falls back, the caller just gets the
// other view's columns. Tests of the fallback itself therefore call ViewResolve directly.
QList<GridColumn> ViewColumns(qint32 viewId, bool filter = false)
{
    const ResolvedView view = ViewResolve(gDb, viewId);
    return RunGridColumns(ColumnCatalogue::Read(gDb), view.layoutIds, filter);
}

// The run's text in a grid of the key column and the column of one field.
QString FieldText(qint64 run, const QString& field)
{
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    // Without any layout ids the list still holds the key column, so the field's column added next
    // stands at index 1, which is the cell returned.
    QList<GridColumn> columns = RunGridColumns(catalogue, {}, false);
    // The field must be in the catalogue and the run must exist, as both results are dereferenced
    // unchecked.
    columns << GridColumnOf(*catalogue.byField(field));
    const auto record = RunRead(gDb, run);
    const QStringList cells = GridRowCells(gDb, columns, *record);
    return cells.value(1);
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each test function. A
// display format changed for one row of rowText_data therefore does not reach the next, which gets
// a fixture of its own.
class TestRunGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void init() { m_db = std::make_unique<RunFixture>(); }
    // Releasing the fixture here matters for the next init: make_unique builds the new object
    // before the assignment would destroy an old one, so without this reset two fixtures would
    // exist at once.
    void cleanup() { m_db.reset(); }

    void builtInViewColumns_data();
    void builtInViewColumns();
    void catalogueWords_data();
    void catalogueWords();
    void layoutRowsThatMakeNoColumn();
    void catalogueServesAsLayout();
    void customCaptionFollowsCatalogue();
    void missingLayoutFallsBack();
    void incompleteLayoutFallsBack_data();
    void incompleteLayoutFallsBack();
    void failedLayoutReadIsThrown();
    void filterAddsRunNumberAndEvent();
    void rowText_data();
    void rowText();
    void rowTextShape();
    void brokenLookupFoundOncePerLoad();

private:
    std::unique_ptr<RunFixture> m_db;
};

void TestRunGrid::builtInViewColumns_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("captions");
    // Pieces shared by several rows. Adjacent literals join before the suffix and arg apply, so
    // the placeholders may stand in any part of the caption list.
    const QString intervals = u"60-330' et|330-660' et|660-1000' et|1000-1320' et"_s;
    const QString custom = u"Custom1|Custom2|Custom3|Custom4|Custom5|Custom6"_s;
    QTest::newRow("quarter mile")
        << 1
        << u"Key|Date|Time|Run #|Event|Result|Lane|Dial In|R/T|60'|330'|1/8 ET|"
           "1/8 MPH|1000'|1/4 ET|1/4 MPH|MOV|%1|Temp|Humidity|Baro|Density Alt|"
           "Corr Factor|%2"_s.arg(intervals, custom);
    // Spells out two intervals instead of using the shared four, because this layout has no
    // interval beyond 660 feet.
    QTest::newRow("eighth mile")
        << 2
        << u"Key|Date|Time|Run #|Event|Result|Lane|Dial In|R/T|60'|330'|1/8 ET|"
           "1/8 MPH|60-330' et|330-660' et|MOV|Temp|Humidity|Baro|Density Alt|"
           "Corr Factor|%1"_s.arg(custom);
    // The order belongs to each layout and not to the catalogue: Corr Factor comes before Density
    // Alt here, but after it in the two rows above.
    QTest::newRow("pro") << 3
                         << u"Key|Date|Time|Run #|Full Run|Event|Result|Opponent|"
                            "Lane|R/T|Vehicle R/T|60'|330'|1/8 ET|1/8 MPH|1000'|"
                            "1/4 ET|1/4 MPH|60-330' et|330-660' et|660-1000' et|"
                            "1000-1320' et|MOV|Temp|Humidity|Baro|Corr Factor|"
                            "Density Alt|Air Density|EGT|%1"_s.arg(custom);
    QTest::newRow("throttle stop")
        << 4
        << u"Key|Date|Time|Run #|Event|Result|Throttle Stop 1|Throttle Stop 2|"
           "Throttle Stop 3|Throttle Stop 4|Dial In|R/T|60'|330'|1/8 ET|1/8 MPH|"
           "1000'|1/4 ET|1/4 MPH|MOV|%1|Temp|Humidity|Baro|Air Density|"
           "Corr Factor|Density Alt|%2"_s.arg(intervals, custom);
}

void TestRunGrid::builtInViewColumns()
{
    QFETCH(int, view);
    QFETCH(QString, captions);
    const QList<GridColumn> columns = ViewColumns(view);
    // Comes before the indexing below: on a mismatch QCOMPARE leaves the function, so an empty
    // list never reaches columns[0].
    QCOMPARE(Captions(columns).join(u'|'), captions);
    QCOMPARE(columns[0].name, u"lRun_id"_s);
    // The key column is part of the grid but hidden; the loop starts at 1 because it is the one
    // exception.
    QVERIFY(!columns[0].shown);
    for (qsizetype i = 1; i < columns.size(); ++i)
        QVERIFY(columns[i].shown);
}

// Type and alignment are compared as plain numbers, so the enumerators must keep these values. A
// positive width grows by a fifth, 500 to 600 and 1500 to 1800, while zero, a negative width and
// Null all give 0.
void TestRunGrid::catalogueWords_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("twips");
    QTest::newRow("number right") << "Number"
                                  << "R" << QVariant(500) << 5 << 1 << 600;
    // The words are matched with their case: "number" gets type 8 like an unknown word, not 5, and
    // "r" gets alignment 0, not the 1 of "R".
    QTest::newRow("lower-case words") << "number"
                                      << "r" << QVariant(0) << 8 << 0 << 0;
    QTest::newRow("time is a date") << "Time"
                                    << "C" << QVariant(-5) << 7 << 2 << 0;
    QTest::newRow("boolean, no width") << "Boolean"
                                       << "" << QVariant::fromValue(nullptr) << 11 << 0 << 0;
    // An unknown data type is no error. It falls back to type 8, while its alignment and width are
    // still read as usual.
    QTest::newRow("unknown word") << "Currency"
                                  << "L" << QVariant(1500) << 8 << 0 << 1800;
}

void TestRunGrid::catalogueWords()
{
    QFETCH(QString, dataType);
    QFETCH(QString, alignment);
    QFETCH(QVariant, width);
    QFETCH(int, type);
    QFETCH(int, align);
    QFETCH(int, twips);
    // Built by hand and passed straight to GridColumnOf, so the words tested need not occur in the
    // stored catalogue.
    CatalogueRow row;
    row.fieldName = u"iTemp_val"_s;
    row.dataType = dataType;
    row.alignment = alignment;
    row.width = width;
    const GridColumn c = GridColumnOf(row);
    QCOMPARE(static_cast<int>(c.type), type);
    QCOMPARE(static_cast<int>(c.align), align);
    QCOMPARE(c.widthTwips, twips);
    // The word is kept as it was spelled, even where the type derived from it is a fallback.
    QCOMPARE(c.dataType, dataType);
}

void TestRunGrid::layoutRowsThatMakeNoColumn()
{
    // A hidden layout row, the car-setup list's column and an id the
    // catalogue lacks make no column; the others close up.
    m_db->addView(u"(67, 10, 'ID_Runs', 'Date', -1), "
                  "(71, 5, 'ID_Runs', 'Run #', 0), (8675309, 15, 'ID_CarSetup', 'Type', -1), "
                  "(4242, 17, 'ID_Runs', 'Gone', -1), (190, 20, 'ID_Runs', '1/4 ET', -1)"_s);
    // Run # has the lowest order, 5, and would stand before Date if its row were visible. The key
    // leads although no layout row names it.
    QCOMPARE(Captions(ViewColumns(9)).join(u'|'), u"Key|Date|1/4 ET"_s);
}

// View 9 names the catalogue table itself as its layout. The expected names are the key followed
// by the visible run rows in catalogue order.
void TestRunGrid::catalogueServesAsLayout()
{
    gDb.exec(u"INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES "
             "(9, 'Everything', 'tblListViewColumns')"_s);
    const QList<GridColumn> columns = ViewColumns(9);
    QStringList expected{u"lRun_id"_s};
    for (const Record& r :
         gDb.query(u"SELECT sFieldName FROM tblListViewColumns WHERE sView_id = 'ID_Runs' "
                   "AND bVisible_fl <> 0 ORDER BY lOrder"_s))
        expected << r.value(0).toString();
    QStringList names;
    for (const GridColumn& c : columns)
        names << c.name;
    QCOMPARE(names, expected);
    // Equality alone would not catch a doubled key: were the catalogue's own row of the key
    // visible, the expected list would hold it twice too.
    QCOMPARE(names.count(u"lRun_id"_s), 1);
}

void TestRunGrid::customCaptionFollowsCatalogue()
{
    gDb.exec(
        u"UPDATE tblListViewColumns SET sColumnHeader = 'Tire Temp' WHERE sFieldName = 'Custom1'"_s);
    // The change is made once in the catalogue and must show in two views, so the caption is not
    // taken from the header stored in a layout table.
    QVERIFY(Captions(ViewColumns(1)).contains(u"Tire Temp"_s));
    QVERIFY(Captions(ViewColumns(3)).contains(u"Tire Temp"_s));
}

void TestRunGrid::missingLayoutFallsBack()
{
    // View 9 names a table that does not exist. The default flag is cleared everywhere and then
    // set on view 2, so that landing on 2 shows the flag is followed and not simply the first view
    // taken.
    gDb.runScript(u"INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES (9, 'Mine', "
                  "'tblCustomView3');"
                  "UPDATE tblViews SET bDefault_fl = 0;"
                  "UPDATE tblViews SET bDefault_fl = -1 WHERE lView_id = 2"_s);
    ResolvedView view = ViewResolve(gDb, 9);
    QVERIFY(view.problem);
    QVERIFY(view.problem->contains(u"tblCustomView3"_s));
    QCOMPARE(view.view.id, 2); // the default of the delivered views

    // With every delivered layout gone, the catalogue itself serves.
    for (const char* t : {"tbl14MileView", "tbl18MileView", "tblProView", "tblThrottleStopView"})
        gDb.exec(u"DROP TABLE %1"_s.arg(QLatin1String(t)));
    view = ViewResolve(gDb, 1);
    QVERIFY(view.problem);
    QCOMPARE(view.view.table, kCatalogueTable);
    // The fallback must bring ids along, or the grid would be left with little more than its key
    // column.
    QVERIFY(!view.layoutIds.empty());
}

// Each row creates a layout table that lacks one needed column and names that column for the
// expected message.
void TestRunGrid::incompleteLayoutFallsBack_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("lacking");
    QTest::newRow("no order") << "lLVC_id INTEGER, bVisible_fl INTEGER"
                              << "lOrder";
    QTest::newRow("no visible flag") << "lLVC_id INTEGER, lOrder INTEGER"
                                     << "bVisible_fl";
}

void TestRunGrid::incompleteLayoutFallsBack()
{
    QFETCH(QString, columns);
    QFETCH(QString, lacking);
    gDb.runScript(u"CREATE TABLE tblCustomView2 (%1);"
                  "INSERT INTO tblViews (lView_id, sView_desc, sTable_nm) VALUES "
                  "(9, 'Mine', 'tblCustomView2')"_s.arg(columns));
    const ResolvedView view = ViewResolve(gDb, 9);
    // The default flags are untouched in this test, so the fallback is view 1, the "Quarter Mile"
    // of the message.
    QCOMPARE(view.view.id, 1);
    QCOMPARE(*view.problem,
             u"The layout table \"tblCustomView2\" of the view \"Mine\" has no "
             "column \"%1\".\r\nThe view \"Quarter Mile\" is shown instead."_s.arg(lacking));
}

void TestRunGrid::failedLayoutReadIsThrown()
{
    // A layout whose rows cannot be read (its content table is gone) is a
    // failure of the database, not a missing layout: no fallback hides it.
    m_db->addUnreadableView();
    QVERIFY_THROWS_EXCEPTION(DataError, ViewResolve(gDb, 9));
}

void TestRunGrid::filterAddsRunNumberAndEvent()
{
    // The default view shows both already: nothing is added.
    QCOMPARE(ViewColumns(1, true).size(), ViewColumns(1, false).size());

    m_db->addView(u"(67, 10, 'ID_Runs', 'Date', -1), "
                  "(70, 20, 'ID_Runs', 'Time', -1), (190, 30, 'ID_Runs', '1/4 ET', -1), "
                  "(78, 40, 'ID_Runs', '1/4 MPH', -1)"_s);
    const QList<GridColumn> columns = ViewColumns(9, true);
    // The run number goes right behind the key and the event behind the first two columns of the
    // view's own layout.
    QCOMPARE(Captions(columns).join(u'|'), u"Key|Run #|Date|Time|Event|1/4 ET|1/4 MPH"_s);
    // The added run number sorts as a number, as its catalogue row says.
    QCOMPARE(columns[1].type, GridType::Number);

    // A view of one column: the event goes after the last column.
    gDb.exec(u"UPDATE tblCustomView1 SET bVisible_fl = 0 WHERE lLVC_id <> 67"_s);
    QCOMPARE(Captions(ViewColumns(9, true)).join(u'|'), u"Key|Run #|Date|Event"_s);
}

// In the format column "-" leaves the catalogue's display format alone, an empty text stores Null
// there, and anything else is stored as the new format.
void TestRunGrid::rowText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format"); // "-": as delivered
    QTest::addColumn<QString>("text");
    const QVariant null = QVariant::fromValue(nullptr);
    QTest::newRow("pattern pads") << "i14Mile_et" << QVariant(10.1) << "-"
                                  << "10.100";
    QTest::newRow("pattern groups and rounds") << "i14Mile_et" << QVariant(1234.5678) << "-"
                                               << "1,234.568";
    // With four decimals the dropped digit is a 5. Rounding half to even would give 1.0012.
    QTest::newRow("half away from zero") << "iCorrFactor_val" << QVariant(1.00125) << "-"
                                         << "1.0013";
    // Away from zero also holds below zero: the result is -1,235 and not -1,234.
    QTest::newRow("whole pattern") << "iDensityAlt_val" << QVariant(-1234.5) << "-"
                                   << "-1,235";
    QTest::newRow("empty number") << "i14Mile_et" << null << "-"
                                  << "";
    QTest::newRow("plain whole number") << "lRun_num" << QVariant(12) << "-"
                                        << "12";
    QTest::newRow("plain fraction") << "iTemp_val" << QVariant(0.125) << ""
                                    << "0.125";
    // The sum is 0.30000000000000004 as a double; limited to 15 significant digits it reads 0.3.
    QTest::newRow("plain 15 digits") << "iTemp_val" << QVariant(0.1 + 0.2) << ""
                                     << "0.3";
    QTest::newRow("text read as number") << "Custom1" << QVariant(u"1.2"_s) << "###,##0.00"
                                         << "1.20";
    // With the same pattern as the row before, a text that is no number passes through unchanged
    // instead of becoming empty or 0.
    QTest::newRow("text kept") << "Custom1" << QVariant(u"soft"_s) << "###,##0.00"
                               << "soft";
    // Texts that name no finite number, stored in number columns.
    QTest::newRow("NaN in a number") << "i14Mile_et" << QVariant(u"NaN"_s) << "-"
                                     << "";
    QTest::newRow("infinity in a plain number") << "iTemp_val" << QVariant(u" -Infinity"_s) << ""
                                                << "";
    // The column's type decides: a number column shows such a text as empty, a text column shows
    // it as it stands.
    QTest::newRow("inf in a text column kept") << "Custom1" << QVariant(u"inf"_s) << "-"
                                               << "inf";
    QTest::newRow("look-up name") << "lRunType_id" << QVariant(2) << "-"
                                  << "Win";
    QTest::newRow("look-up key 0") << "lOpponent_id" << QVariant(0) << "-"
                                   << "";
    // A key without a row in the look-up table gives an empty cell. The check at the end of
    // rowText also requires that no message appears for it.
    QTest::newRow("look-up key missing") << "lRunType_id" << QVariant(99) << "-"
                                         << "";
    QTest::newRow("look-up takes no pattern") << "lEvent_id" << QVariant(3) << "0.00"
                                              << "Fall Classic";
    QTest::newRow("yes") << "bFullRun_fl" << QVariant(-1) << "-"
                         << "True";
    QTest::newRow("no") << "bFullRun_fl" << QVariant(0) << "-"
                        << "False";
    QTest::newRow("yes as Yes/No") << "bFullRun_fl" << QVariant(-1) << "Yes/No"
                                   << "Yes";
    // The pattern is recognised in lower case too, but the text shown keeps its capital.
    QTest::newRow("yes as yes/no") << "bFullRun_fl" << QVariant(-1) << "yes/no"
                                   << "Yes";
    QTest::newRow("no as On/Off") << "bFullRun_fl" << QVariant(0) << "On/Off"
                                  << "Off";
    // A date stored without a time shows no time part, and a time stored alone shows no date.
    QTest::newRow("date alone") << "dtRun_dt" << QVariant(u"2024-05-01"_s) << "-"
                                << "05/01/2024";
    QTest::newRow("date and time") << "dtRun_dt" << QVariant(u"2024-05-01 13:05:09"_s) << "-"
                                   << "05/01/2024 01:05:09 PM";
    QTest::newRow("time alone") << "dtRun_tm" << QVariant(u"13:05:00"_s) << "-"
                                << "01:05:00 PM";
    // A time of zero is still a time: it must not be mistaken for a missing one and come out
    // empty.
    QTest::newRow("midnight alone") << "dtRun_tm" << QVariant(u"00:00:00"_s) << "-"
                                    << "12:00:00 AM";
    QTest::newRow("unreadable date kept") << "dtRun_dt" << QVariant(u"soon"_s) << "-"
                                          << "soon";
}

void TestRunGrid::rowText()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    // Must run before FieldText, which reads the catalogue and with it the format.
    if (format != u"-"_s)
        gDb.exec(u"UPDATE tblListViewColumns SET sDisplayFormat = ? WHERE sFieldName = ?"_s,
                 {format.isEmpty() ? NullValue() : QVariant(format), field});
    const qint64 run = m_db->addRun(7, 1, {{field, value}});
    // Created before the text is built, so that a message shown while building it is recorded for
    // the check below.
    MsgScript script;
    QCOMPARE(FieldText(run, field), text);
    QVERIFY(script.shown().empty());
}

void TestRunGrid::rowTextShape()
{
    const qint64 run = m_db->addRun(7, 1, {{u"sRunNotes_tx"_s, u"left\tright"_s}});
    const auto record = RunRead(gDb, run);
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);

    // The key column alone: the key, without a tab.
    QList<GridColumn> columns = RunGridColumns(catalogue, {}, false);
    QCOMPARE(GridRowTextBuild(gDb, columns, *record), QString::number(run));

    // Five columns, three of them empty: four tabs; a tab in a value is a blank.
    for (const char* f : {"i14Mile_et", "sLane_nm", "sRunNotes_tx", "iTemp_val"})
        columns << GridColumnOf(*catalogue.byField(QLatin1String(f)));
    // The cells are the key, an empty time, an empty lane, the notes and an empty temperature. A
    // tab left inside the notes would count as a separator and push the temperature one cell to
    // the right.
    QCOMPARE(GridRowTextBuild(gDb, columns, *record),
             QString::number(run) + u"\t\t\tleft right\t"_s);
}

// Three runs use the broken look-up, yet the list of problems has one entry: the fault is noted
// per load and not per row. All three rows are still delivered.
void TestRunGrid::brokenLookupFoundOncePerLoad()
{
    gDb.exec(u"UPDATE tblListViewColumns SET sLookupTable_nm = 'tblNoSuch' WHERE sFieldName = "
             "'lRunType_id'"_s);
    for (int i = 0; i < 3; ++i)
        m_db->addRun(7, 1, {{u"lRunType_id"_s, 2}});
    RunContext context;
    // Matches the car the runs above were added for; with another car the row count below would
    // not hold.
    context.carId = 7;
    context.viewId = 1;
    const RunGridData data = RunGridRead(gDb, context);
    QCOMPARE(data.table.rowCount(), 3);
    QCOMPARE(data.catalogueProblems, QStringList{u"    strTable: tblNoSuch"_s});
}

// The guiless main creates a core application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRunGrid)
#include "tst_rungrid.moc"
