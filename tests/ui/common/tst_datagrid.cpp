/*
 * These tests fix how DataGrid and its helpers hold, show, sort, find and edit cells. Rows come in
 * two ways: as tab-separated text through addRow, whose cells stay text, or as a GridTable of
 * typed values through setContent, whose cells show a text made from the value. Fill and FillTyped
 * build one grid of each kind, and Keys reads back the key column, so that an expected order can
 * be written as a short list of keys. The editing tests work on EditWindow through a WindowDriver
 * and count the grid's changed signal, which stands for the user's changes and not for those made
 * by code.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"
#include "ui/common/DataGrid.h"
#include "ui/common/GridHelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The caption repeats the name, so header texts can be checked against the column's name. A hidden
// column still holds its cells and still counts in the column numbers.
GridColumn Column(const QString& name, GridType type, bool shown = true)
{
    GridColumn c;
    c.name = name;
    c.caption = name;
    c.type = type;
    c.shown = shown;
    return c;
}

// A grid of a key column and one value column of the type, one row per value,
// keyed 1, 2, 3 ... in the order given.
void Fill(DataGrid& grid, GridType type, const QStringList& values)
{
    // The key column is hidden, so the values are in column 1 although they are the first column
    // on the screen.
    grid.setColumns({Column(u"key"_s, GridType::Number, false), Column(u"value"_s, type)});
    // Keys start at 1 while rows start at 0: the value in row 0 has key 1. A value must hold no
    // tab, which would split it into further cells.
    for (qsizetype i = 0; i < values.size(); ++i)
        grid.addRow(QString::number(i + 1) + u'\t' + values[i]);
}

QStringList Cells(const char* cells)
{
    // Empty parts are kept, so "1||-1" gives three cells with an empty one in the middle.
    return QString::fromLatin1(cells).split(u'|');
}

QString Keys(const DataGrid& grid)
{
    // Reads column 0 from the top row down. After a sort the keys tell where each row went: "2 3
    // 1" means that the row added first is now last.
    QStringList keys;
    for (int r = 0; r < grid.rowCount(); ++r)
        keys << grid.cellText(r, 0);
    return keys.join(u' ');
}

} // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }

    void sortOrders_data();
    void sortOrders();
    void sortOfOneColumnIsText();
    void sortOfTypedDates();
    void headerClickKeepsTheRunSelected();
    void dateSortKey_data();
    void dateSortKey();
    void findRow();
    void valuesBehindTheTexts();
    void valuesShownAsTexts_data();
    void valuesShownAsTexts();
    void shownTextsFollowTheCells();
    void emptiedGridLetsItsTextsGo();
    void aLongTextShowsItsBeginning_data();
    void aLongTextShowsItsBeginning();
    void rowsFoundByValue_data();
    void rowsFoundByValue();
    void rowAfterDelete_data();
    void rowAfterDelete();
    void rowFromTabText_data();
    void rowFromTabText();
    void columnByName();
    void variantOrZero_data();
    void variantOrZero();
    void rowsByKey();
    void columnsFollowTheirDescription();
    void aRowPickMovesNothingItself_data();
    void aRowPickMovesNothingItself();

    // Editing.
    void typingChangesTheCellAtEveryKey();
    void aLongCellTextComesBackWhole();
    void dropDownTakesOnlyItsEntries();
    void dropDownThatTakesTyping();
    void checkBoxTicksByClickAndSpace();
    void readOnlyCellsOpenNoEditor();
    void cellEditorsBeforeTheColumns();
    void rowMarksMoveWithTheirRows();

    // Painting.
    void activationPaintsTheRowsOnlyForOtherColours_data();
    void activationPaintsTheRowsOnlyForOtherColours();
};

namespace {

// A window with a grid of every cell kind: the key, a read-only field, an
// operator list, a text value, an event name list that takes typing, and a
// check box.
class EditWindow : public QWidget {
public:
    // The two rows differ on purpose. Row 0 has the operator Between and an unticked box, row 1
    // has = and a ticked one, and the tests rely on these starting values.
    EditWindow()
    {
        setObjectName(u"frmEdit"_s);
        grid = new DataGrid(this);
        grid->setObjectName(u"ssdbgEdit"_s);
        grid->resize(700, 200);
        resize(720, 220);
        GridColumn include = Column(u"Include"_s, GridType::Boolean);
        grid->setColumns({Column(u"key"_s, GridType::Number, false),
                          Column(u"Field"_s, GridType::Text), Column(u"Operator"_s, GridType::Text),
                          Column(u"Value"_s, GridType::Text), Column(u"Event"_s, GridType::Text),
                          include});
        // The editors are set after the columns because they are given by column name. Field gets
        // none, which makes it the read-only column of the tests.
        grid->setColumnEditor(u"Operator"_s, CellEditor::dropDown({u"Between"_s, u"="_s, u"<"_s}));
        grid->setColumnEditor(u"Value"_s, CellEditor::text());
        // Unlike the Operator list, this one also takes a text that is not among its entries, as
        // dropDownThatTakesTyping shows with "Fall".
        grid->setColumnEditor(
            u"Event"_s, {CellEdit::DropDown, {u"Spring Nationals"_s, u"Summer Bracket"_s}, false});
        grid->setColumnEditor(u"Include"_s, CellEditor::checkBox());
        // The last field is the check box as text: 0 is unticked, and the -1 of the next row is
        // ticked.
        grid->addRow(u"1\tET\tBetween\t10.5\tSpring Nationals\t0"_s);
        grid->addRow(u"2\tLane\t=\tL\t\t-1"_s);
    }
    // Looks the column up by name, so the tests keep working when a column is added before it. An
    // unknown name gives -1.
    int column(const char16_t* name) const { return grid->columnIndex(QString::fromUtf16(name)); }
    DataGrid* grid;
};

using Change = QPair<int, int>;

// Reduces the recorded signals to (row, column) pairs in the order they came, so that one
// comparison checks how many there were and where. It suits signals whose first two arguments are
// the row and the column.
QList<Change> Changes(const QSignalSpy& spy)
{
    QList<Change> changes;
    for (const QList<QVariant>& args : spy)
        changes << Change{args.at(0).toInt(), args.at(1).toInt()};
    return changes;
}

} // namespace

// The cell holds what the user sees at every key, so a value still being
// typed counts; code that writes a cell tells no change.
void TestDataGrid::typingChangesTheCellAtEveryKey()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    QSignalSpy changed(window.grid, &DataGrid::changed);
    const int value = window.column(u"Value");
    QVERIFY(ui.typeInCell(u"ssdbgEdit"_s, 1, u"Value"_s, u"R's"_s));
    QCOMPARE(window.grid->cellText(1, value), u"R's"_s);
    QVERIFY(window.grid->cellEditorWidget());
    // "R's" has three characters and gives three signals, all for row 1. Selecting and replacing
    // the old "L" adds none of its own.
    QCOMPARE(Changes(changed), (QList<Change>{{1, value}, {1, value}, {1, value}}));
    // Leaving the cell with what it holds changes nothing more.
    QTest::keyClick(window.grid->cellEditorWidget(), Qt::Key_Tab);
    QCOMPARE(changed.size(), 3);
    // Both writes come from code, one to a text cell and one to a check box, so the count must
    // stay at 3. A window that writes cells while it handles changed would otherwise call itself
    // again.
    window.grid->setCellText(0, value, u"9"_s);
    window.grid->setChecked(0, window.column(u"Include"), true);
    QCOMPARE(changed.size(), 3);
}

// A cell's text longer than an edit box holds: the editor shows its
// beginning, and leaving the cell, or typing after the text, keeps it whole.
void TestDataGrid::aLongCellTextComesBackWhole()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    const int value = window.column(u"Value");
    // The piece has 13 characters: 13 × 3077 = 40,001, and the 7 added make 40,008. That is past
    // the 32,767 characters a QLineEdit takes by default, so the editor cannot hold the text
    // whole.
    const QString text = u"Hoosier 33.5 "_s.repeated(3077) + u"x"_s.repeated(7);
    QCOMPARE(text.size(), 40'008);
    window.grid->setCellText(0, value, text);
    QSignalSpy changed(window.grid, &DataGrid::changed);
    QVERIFY(ui.clickCell(u"ssdbgEdit"_s, 0, u"Value"_s));
    auto* editor = qobject_cast<QLineEdit*>(window.grid->cellEditorWidget());
    QVERIFY(editor);
    // The bound is loose on purpose: it proves that the editor got just a beginning, not where
    // exactly the text was cut.
    QVERIFY(editor->text().size() < 1100);
    // Leaving without a key typed must not write the shortened text back. The cell keeps its
    // 40,008 characters and no change is told.
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(window.grid->cellText(0, value) == text);
    QCOMPARE(changed.size(), 0);
    QVERIFY(ui.clickCell(u"ssdbgEdit"_s, 0, u"Value"_s));
    // The second click may open another editor widget, so the pointer is fetched again instead of
    // using the one from before the Tab.
    editor = qobject_cast<QLineEdit*>(window.grid->cellEditorWidget());
    QVERIFY(editor);
    // End goes to the end of the shown beginning, yet the typed " x" must land after the whole
    // text, behind the part the editor does not show.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, u" x"_s);
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(window.grid->cellText(0, value) == text + u" x"_s);
}

void TestDataGrid::dropDownTakesOnlyItsEntries()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    QSignalSpy changed(window.grid, &DataGrid::changed);
    QSignalSpy dropped(window.grid, &DataGrid::comboDropDown);
    QSignalSpy closed(window.grid, &DataGrid::comboCloseUp);
    const int op = window.column(u"Operator");
    // One choice from the list must give exactly one change, one opening and one closing, all for
    // the same cell.
    QVERIFY(ui.chooseInCell(u"ssdbgEdit"_s, 0, u"Operator"_s, u"<"_s));
    QCOMPARE(window.grid->cellText(0, op), u"<"_s);
    QCOMPARE(Changes(changed), QList<Change>{Change(0, op)});
    QCOMPARE(Changes(dropped), QList<Change>{Change(0, op)});
    QCOMPARE(Changes(closed), QList<Change>{Change(0, op)});
    // Nothing else can be typed or written into it.
    QVERIFY(!ui.typeInCell(u"ssdbgEdit"_s, 0, u"Operator"_s, u"LIKE"_s));
    // Writing through the model goes past the editor, so this shows that the model itself refuses
    // a text that is not in the list. The refused write leaves the cell at "<" and the change
    // count at 1.
    QVERIFY(!window.grid->model()->setData(window.grid->model()->index(0, op), u"LIKE"_s));
    QCOMPARE(window.grid->cellText(0, op), u"<"_s);
    QCOMPARE(changed.size(), 1);
}

void TestDataGrid::dropDownThatTakesTyping()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    const int event = window.column(u"Event");
    // Row 1 starts with an empty Event cell, so the choice fills a blank, while the typing below
    // replaces the "Spring Nationals" of row 0.
    QVERIFY(ui.chooseInCell(u"ssdbgEdit"_s, 1, u"Event"_s, u"Summer Bracket"_s));
    QCOMPARE(window.grid->cellText(1, event), u"Summer Bracket"_s);
    QVERIFY(ui.typeInCell(u"ssdbgEdit"_s, 0, u"Event"_s, u"Fall"_s));
    QCOMPARE(window.grid->cellText(0, event), u"Fall"_s);
}

void TestDataGrid::checkBoxTicksByClickAndSpace()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    QSignalSpy changed(window.grid, &DataGrid::changed);
    const int include = window.column(u"Include");
    // The index stays good for the whole test because no row or column is added, removed or moved.
    const QModelIndex cell = window.grid->model()->index(0, include);
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A tick shows alone, without a word.
    QVERIFY(cell.data(Qt::DisplayRole).toString().isEmpty());
    // The click both ticks the box and makes row 0 current. The Space key below depends on that:
    // it goes to the grid and unticks the current cell again, which makes two changes in all.
    QVERIFY(ui.clickCell(u"ssdbgEdit"_s, 0, u"Include"_s));
    QVERIFY(window.grid->isChecked(0, include));
    QCOMPARE(window.grid->value(0, include), QVariant(true));
    QCOMPARE(window.grid->currentRow(), 0);
    QTest::keyClick(window.grid, Qt::Key_Space);
    QVERIFY(!window.grid->isChecked(0, include));
    QCOMPARE(Changes(changed), (QList<Change>{{0, include}, {0, include}}));
    // Rows added as text read their words and numbers.
    QVERIFY(window.grid->isChecked(1, include));
    // A check box is changed in place, so neither the click nor the Space key may leave an editor
    // widget open.
    QVERIFY(!window.grid->cellEditorWidget());
}

// Read-only is tried by each way in: the item flags, typing in the cell, a key sent to the grid,
// and a direct write to the model. None may alter the cell or tell a change.
void TestDataGrid::readOnlyCellsOpenNoEditor()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    QSignalSpy changed(window.grid, &DataGrid::changed);
    const QModelIndex field = window.grid->model()->index(0, window.column(u"Field"));
    QVERIFY(!(window.grid->model()->flags(field) & Qt::ItemIsEditable));
    QVERIFY(!ui.typeInCell(u"ssdbgEdit"_s, 0, u"Field"_s, u"x"_s));
    QTest::keyClicks(window.grid, u"x"_s);
    QVERIFY(!window.grid->model()->setData(field, u"x"_s));
    QCOMPARE(window.grid->cellText(0, window.column(u"Field")), u"ET"_s);
    QVERIFY(changed.isEmpty());
    // A grid given no editor edits nothing at all.
    TestSupport::WatchedGrid plain;
    Fill(plain, GridType::Text, Cells("a|b"));
    // Without any editor the view has no edit trigger either, so no key or click starts an edit in
    // such a grid.
    QCOMPARE(plain.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(plain.model()->flags(plain.model()->index(0, 1)) & Qt::ItemIsEditable));
}

// A window can give one cell its own editor, such as a second value that
// only an operator of two values uses.
void TestDataGrid::cellEditorsBeforeTheColumns()
{
    EditWindow window;
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    const int value = window.column(u"Value");
    DataGrid* grid = window.grid;
    // The function reads the operator when it is asked about a cell, so the answer follows the
    // row's current content. An empty optional means no special editor, and the column's own is
    // used.
    grid->setCellEditors([grid, value](int row, int column) -> std::optional<CellEditor> {
        if (column == value && grid->cellText(row, grid->columnIndex(u"Operator"_s)) != u"Between")
            return CellEditor::readOnly();
        return std::nullopt;
    });
    // Row 1 has the operator =, so its Value cell is read-only and keeps "L". Row 0 has Between
    // and takes the new text.
    QVERIFY(!ui.typeInCell(u"ssdbgEdit"_s, 1, u"Value"_s, u"x"_s));
    QVERIFY(ui.typeInCell(u"ssdbgEdit"_s, 0, u"Value"_s, u"11"_s));
    QCOMPARE(grid->cellText(0, value), u"11"_s);
    QCOMPARE(grid->cellText(1, value), u"L"_s);
}

// A mark belongs to the row's data and not to its position. "c" is marked in row 0, moves to row 2
// when a, b, c are sorted, and to row 1 once "a" is removed.
void TestDataGrid::rowMarksMoveWithTheirRows()
{
    TestSupport::WatchedGrid grid;
    Fill(grid, GridType::Text, Cells("c|a|b"));
    grid.setRowMark(0, u"not a number"_s); // "c"
    // This index is read before the sort and not after it, since it stands for a position that
    // another row takes over. The last check makes a new one.
    const QModelIndex first = grid.model()->index(0, 1);
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), u"not a number"_s);
    QVERIFY(first.data(Qt::BackgroundRole).value<QColor>().isValid());
    grid.sortRowsBy(1);
    QCOMPARE(grid.cellText(2, 1), u"c"_s);
    QCOMPARE(grid.rowMark(2), u"not a number"_s);
    QVERIFY(grid.rowMark(0).isEmpty());
    grid.removeRow(0);
    QCOMPARE(grid.rowMark(1), u"not a number"_s);
    grid.clearRowMarks();
    QVERIFY(grid.rowMark(1).isEmpty());
    QVERIFY(!grid.model()->index(1, 1).data(Qt::BackgroundRole).isValid());
}

void TestDataGrid::sortOrders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("keys");
    // The keys listed are the expected order. Here -2, 1, 9, 10 and 1,000.5 have the keys 4 5 2 1
    // 3, so the comma must be read as a group mark and not end the number.
    QTest::newRow("numbers by value")
        << int(GridType::Number) << Cells("10|9|1,000.5|-2|1") << "4 5 2 1 3";
    QTest::newRow("empty counts as 0") << int(GridType::Number) << Cells("1||-1") << "3 2 1";
    // A text that is no number goes before even -7, and the rows after it are still sorted.
    QTest::newRow("junk first, sort goes on")
        << int(GridType::Number) << Cells("5|n/a|-7") << "2 3 1";
    // 1.0 and 1 are equal, as are 2 and 2.000, so in each pair the row added first stays first: 2
    // before 4, and 1 before 3.
    QTest::newRow("equal keys keep order")
        << int(GridType::Number) << Cells("2|1.0|2.000|1") << "2 4 1 3";
    // From the top: the empty cell, the time without a date, the last evening of 2023, then May 1
    // at midnight and at one o'clock.
    QTest::newRow("dates, time alone first, empty before")
        << int(GridType::Date)
        << Cells("05/01/2024|12/31/2023 11:00:00 PM|10:30:00 AM||05/01/2024 01:00:00 AM")
        << "4 3 2 1 5";
    // Texts compare by character code: "10" goes before "9" because 1 is less than 9, and the
    // capital B before both small letters.
    QTest::newRow("texts by code") << int(GridType::Text) << Cells("a|B|9|10|b") << "4 3 2 1 5";
    QTest::newRow("yes/no as text")
        << int(GridType::Boolean) << Cells("True|False|True") << "2 1 3";
}

void TestDataGrid::sortOrders()
{
    QFETCH(int, type);
    QFETCH(QStringList, values);
    QFETCH(QString, keys);
    TestSupport::WatchedGrid grid;
    Fill(grid, static_cast<GridType>(type), values);
    // Sorting goes through the helper with the column number 1, the value column. WatchedGrid has
    // its model tester running meanwhile, so a sort that breaks the model's rules fails here too.
    GridSortByColumn(grid, 1);
    QCOMPARE(Keys(grid), keys);
    // Always ascending: a second sort changes nothing.
    GridSortByColumn(grid, 1);
    QCOMPARE(Keys(grid), keys);
}

void TestDataGrid::sortOfOneColumnIsText()
{
    TestSupport::WatchedGrid grid;
    // The column is declared as Number, yet the expected order 1, 10, 9 is that of texts; by value
    // it would be 1, 9, 10. With one column, Keys reads the sorted values themselves.
    grid.setColumns({Column(u"n"_s, GridType::Number)});
    for (const char* v : {"9", "10", "1"})
        grid.addRow(QLatin1String(v));
    GridSortByColumn(grid, -1); // below 0: column 0
    QCOMPARE(Keys(grid), u"1 10 9"_s);
}

void TestDataGrid::sortOfTypedDates()
{
    // Cells a loader fills with date stamps sort and show like date texts.
    GridColumn date = Column(u"dtRun_dt"_s, GridType::Date);
    GridTable table(2);
    const char* texts[] = {"2024-05-01", "1999-06-12 08:00:00", "2023-12-31"};
    for (int i = 0; i < 3; ++i) {
        const int r = table.appendRow();
        table.setCell(r, 0, GridCell::number(i + 1));
        // The result of DateTextParts is dereferenced unchecked, so the texts in the list must be
        // ones it can read as a date.
        table.setCell(r, 1,
                      GridCell::number(DateStamp(*DateTextParts(QString::fromLatin1(texts[i])))));
    }
    TestSupport::WatchedGrid grid;
    // The table is moved into the grid and must not be used after this line.
    grid.setContent({Column(u"key"_s, GridType::Number, false), date}, std::move(table));
    grid.addRow(u"4\t06/12/1999"_s); // a row the run window adds as text
    GridSortByColumn(grid, 1);
    // The text row 06/12/1999 has no time and goes before the stamp of the same day at 08:00.
    // Stamps and texts are thus compared by the same key, in one column that holds both.
    QCOMPARE(Keys(grid), u"4 2 3 1"_s);
    // Row 1 is now the row with key 2. Its cell holds a number but reads as a date text, with the
    // time since it is not midnight.
    QCOMPARE(grid.cellText(1, 1), u"06/12/1999 08:00:00 AM"_s);
}

void TestDataGrid::aRowPickMovesNothingItself_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("picked");
    QTest::newRow("a click") << "click" << 2;
    QTest::newRow("Down") << "down" << 1;
    QTest::newRow("End") << "end" << 2;
    QTest::newRow("the beginning of a text typed") << "type" << 2;
    QTest::newRow("a text from an input method") << "compose" << 2;
    QTest::newRow("a click in the row shown") << "click shown" << -1;
    QTest::newRow("the focus coming in") << "focus" << -1;
}

// With a row pick the user's choice of a row goes to the window, before
// anything moves; the window's own selection goes through.
void TestDataGrid::aRowPickMovesNothingItself()
{
    // The grid starts with row 0 current and selected, except in the focus case, which starts with
    // no row. After the input the test checks three things: which rows were reported, that the
    // selection was still the old one when the report came, and that the grid has not moved since.
    QFETCH(QString, input);
    QFETCH(int, picked);
    QWidget window;
    auto* other = new QLineEdit(&window);
    // WatchedGrid takes no parent in its constructor, so the parent is set afterwards. The window
    // then owns the grid and deletes it.
    auto* grid = new TestSupport::WatchedGrid;
    grid->setParent(&window);
    grid->move(0, 30);
    grid->resize(300, 200);
    Fill(*grid, GridType::Text, {u"Alpha"_s, u"Bravo"_s, u"Charlie"_s});
    QList<int> picks;
    QList<int> selectedAtPick;
    grid->setRowPick([&](int row) {
        picks << row;
        // Taken inside the call, this shows the order: a grid that moved first and reported
        // afterwards would give the picked row here instead of row 0.
        selectedAtPick = grid->selectedRowList();
    });
    const bool shown = input != u"focus";
    if (shown) {
        grid->setCurrentRow(0);
        grid->addSelectedRow(0);
    }
    TestSupport::WindowDriver ui(&window);
    QVERIFY(ui.show());
    other->setFocus();
    // The reason matters: an item view of Qt without a current cell takes one when the focus comes
    // in by Tab, but not when it comes by the mouse. Here the grid must stay without a row, which
    // the next line checks.
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentRow(), shown ? 0 : -1);
    const auto click = [&](int row) {
        const QModelIndex at = grid->model()->index(row, 1);
        // Mouse events of a scroll area belong to its viewport, and visualRect gives the cell's
        // place in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    };
    if (input == u"click")
        click(2);
    else if (input == u"click shown")
        click(0);
    else if (input == u"down")
        QTest::keyClick(grid, Qt::Key_Down);
    else if (input == u"end")
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    else if (input == u"type")
        QTest::keyClick(grid, Qt::Key_C);
    else if (input == u"compose") {
        // An input method delivers its text as an event of its own, not as a key press, so a
        // search that listens to keys alone would miss it. The small c finds "Charlie", row 2.
        QInputMethodEvent composed;
        composed.setCommitString(u"c"_s);
        QApplication::sendEvent(grid, &composed);
    }
    QCOMPARE(picks, picked < 0 ? QList<int>{} : QList<int>{picked});
    if (picked >= 0)
        QCOMPARE(selectedAtPick, QList<int>{0});
    QCOMPARE(grid->currentRow(), shown ? 0 : -1);
    QCOMPARE(grid->selectedRowList(), shown ? QList<int>{0} : QList<int>{});
    // The window's own choice.
    grid->setCurrentRow(1);
    // The old selection is cleared first because addSelectedRow adds to what is selected. Row 1
    // was not selected by any input above, so finding it selected proves that calls from code pass
    // the row pick.
    grid->clearSelection();
    grid->addSelectedRow(1);
    QCOMPARE(grid->selectedRowList(), QList<int>{1});
}

void TestDataGrid::headerClickKeepsTheRunSelected()
{
    TestSupport::WatchedGrid grid;
    Fill(grid, GridType::Number, Cells("30|10|20"));
    // The grid is shown with a real size because the header must be laid out before a click can be
    // aimed at a section.
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentRow(0);
    grid.addSelectedRow(0);
    QSignalSpy clicked(&grid, &DataGrid::headClicked);
    QHeaderView* header = grid.horizontalHeader();
    // The point is 5 pixels into section 1, the shown column, and halfway down the header, so that
    // it hits the caption and not the border where a drag resizes.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(Keys(grid), u"2 3 1"_s);
    // The row with 30 was current and selected in row 0. Sorted as 10, 20, 30 it is in row 2, and
    // both the current row and the selection must have gone with it.
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(grid.selectedRowList(), QList<int>{2});
}

void TestDataGrid::dateSortKey_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("key");
    // The key counts seconds over months of 31 days: (2024 × 12 + 5) × 31 + 1 = 753,084 days,
    // times 86,400 gives 65,066,457,600. Real month lengths are left out; the key must keep the
    // order, and the gaps between dates mean nothing.
    const double may1 = ((2024.0 * 12 + 5) * 31 + 1) * 86400;
    // Without a date the key is just the seconds of the day: 10 × 3600 + 30 × 60 = 37,800. That is
    // less than the key of a full date, which is why times alone sort first.
    QTest::newRow("time alone") << QVariant(u"10:30:00"_s) << 37800.0;
    QTest::newRow("time with marker") << QVariant(u"10:30 PM"_s) << 81000.0;
    QTest::newRow("QTime") << QVariant(QTime(10, 30)) << 37800.0;
    QTest::newRow("date at midnight") << QVariant(u"2024-05-01"_s) << may1;
    QTest::newRow("QDate") << QVariant(QDate(2024, 5, 1)) << may1;
    // Two-digit years fall on both sides of the century: 24 is read as 2024 here, and 99 as 1999
    // in the last row.
    QTest::newRow("two-digit year 24") << QVariant(u"05/01/24"_s) << may1;
    QTest::newRow("date and time") << QVariant(u"05/01/2024 12:00:01 AM"_s) << may1 + 1;
    // December 31 gives 24,000 × 31 + 31 = 744,031, and January 1 of the next year 24,001 × 31 + 1
    // = 744,032. The order holds across the turn of the year without two days sharing a key.
    QTest::newRow("two-digit year 99")
        << QVariant(u"12/31/99"_s) << ((1999.0 * 12 + 12) * 31 + 31) * 86400;
}

void TestDataGrid::dateSortKey()
{
    QFETCH(QVariant, value);
    QFETCH(double, key);
    QCOMPARE(DateSortKey(value), std::optional<double>(key));
    // The key is also the stored stamp: it shows as the date it came from.
    QCOMPARE(DateSortKey(DateStampText(key)), std::optional<double>(key));
    // Besides the empty text and the word, these are a month 13, a February 30, an hour 25 and a
    // minute of one digit. Each must give no key at all instead of a nearby date. The text is
    // passed as the message so that a failure names it.
    for (const char* junk : {"", "soon", "13/01/2024", "2024-02-30", "25:00", "10:3"})
        QVERIFY2(!DateSortKey(QString::fromLatin1(junk)), junk);
}

void TestDataGrid::findRow()
{
    TestSupport::WatchedGrid grid;
    // The grid has no columns or rows yet, so asking for column 0 must find nothing and do no
    // harm.
    QCOMPARE(GridFindRow(grid, 0, 7), std::nullopt);
    Fill(grid, GridType::Text, Cells("x|y|z"));
    // New keys replace 1, 2, 3, so that a key cannot be mistaken for a row number: key 7 is in row
    // 1. It is looked up as a number and key 9 as a text, though both cells hold text.
    for (int r = 0; r < 3; ++r)
        grid.setCellText(r, 0, QString::number(5 + 2 * r)); // keys 5, 7, 9
    QCOMPARE(GridFindRow(grid, 0, 7), std::optional<int>(1));
    QCOMPARE(GridFindRow(grid, 0, u"9"_s), std::optional<int>(2));
    QCOMPARE(GridFindRow(grid, 0, 8), std::nullopt);
    QCOMPARE(GridFindRow(grid, 1, u"y"_s), std::optional<int>(1));
}

namespace {

// A loaded grid: key, 1/4 ET under a pattern, run date, full run, event name.
void FillTyped(DataGrid& grid)
{
    // The pattern acts on typed numbers: 1234.5 shows as 1,234.500 while the cell keeps the
    // number.
    GridColumn et = Column(u"i14Mile_et"_s, GridType::Number);
    et.format = u"###,##0.000"_s;
    GridTable table(5);
    // The rows cover both forms of each value: a date alone and one with a time, a yes and a no.
    // The tests use these numbers, so a change here has to be made there as well.
    const struct {
        double key, et;
        const char* date;
        bool full;
        const char* event;
    } rows[] = {{11, 1234.5, "2024-05-01", true, "Spring"},
                {12, 9.9, "2024-05-02 14:05:00", false, "Fall"}};
    for (const auto& r : rows) {
        const int row = table.appendRow();
        table.setCell(row, 0, GridCell::number(r.key));
        table.setCell(row, 1, GridCell::number(r.et));
        table.setCell(row, 2,
                      GridCell::number(DateStamp(*DateTextParts(QString::fromLatin1(r.date)))));
        table.setCell(row, 3, GridCell::number(SqlYesNo(r.full)));
        // A text goes in through the table with setText, while numbers, dates and yes/no values
        // are stored as number cells.
        table.setText(row, 4, QString::fromLatin1(r.event));
    }
    // Row 2 has no values, and rowsFoundByValue counts on it as the empty cell to find. A row
    // added later is therefore row 3.
    table.appendRow(); // an empty row
    grid.setContent(
        {Column(u"lRun_id"_s, GridType::Number, false), et, Column(u"dtRun_dt"_s, GridType::Date),
         Column(u"bFullRun_fl"_s, GridType::Boolean), Column(u"lEvent_id"_s, GridType::Text)},
        std::move(table));
}

} // namespace

void TestDataGrid::valuesBehindTheTexts()
{
    TestSupport::WatchedGrid grid;
    FillTyped(grid);
    QAbstractItemModel* model = grid.model();
    // DisplayRole gives the text on the screen and UserRole the value behind it. The checks below
    // set the two side by side for the same cells.
    const auto shown = [model](int row, int column) {
        return model->index(row, column).data(Qt::DisplayRole).toString();
    };
    const auto held = [model](int row, int column) {
        return model->index(row, column).data(Qt::UserRole);
    };
    QCOMPARE(shown(0, 1), u"1,234.500"_s);
    QCOMPARE(held(0, 1), QVariant(1234.5));
    QCOMPARE(held(0, 0), QVariant(11.0));
    QCOMPARE(shown(0, 2), u"05/01/2024"_s);
    // A stamp at midnight comes back as a QDate and one with a time as a QDateTime, so the type of
    // the value depends on the row and not on the column alone.
    QCOMPARE(held(0, 2), QVariant(QDate(2024, 5, 1)));
    QCOMPARE(held(1, 2), QVariant(QDateTime(QDate(2024, 5, 2), QTime(14, 5))));
    QCOMPARE(shown(0, 3), u"True"_s);
    QCOMPARE(held(0, 3), QVariant(true));
    QCOMPARE(held(1, 3), QVariant(false));
    QCOMPARE(held(1, 4), QVariant(u"Fall"_s));
    QVERIFY(!held(2, 1).isValid());
    QCOMPARE(grid.value(1, 1), QVariant(9.9));
    // The grid has three rows, so row 5 does not exist. An invalid value comes back, the same as
    // for an empty cell.
    QVERIFY(!grid.value(5, 1).isValid());
    // Rows a window adds as text hold their text.
    grid.addRow(u"13	10.25"_s);
    // Although the column is of type Number, the cell added as text gives a text and not a double.
    // Code that reads such a column must accept both.
    QCOMPARE(grid.value(3, 1), QVariant(u"10.25"_s));
}

// Values a loader keeps (look-up keys, stamps, yes/no values, days and
// amounts) in a text column: shown, read back, found and sorted by the text
// they show, as the texts the grid once held.
void TestDataGrid::valuesShownAsTexts_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("sorted");
    // Key 3 is missing from the look-up and shows as an empty text, which sorts first. Alpha then
    // goes before Zeta, giving the keys 3 2 1.
    QTest::newRow("look-up keys") << int(GridCellForm::Lookup) << QList<double>{1, 2, 3}
                                  << QStringList{u"Zeta"_s, u"Alpha"_s, u""_s} << u"3 2 1"_s;
    const auto stamp = [](const char* text) {
        return DateStamp(*DateTextParts(QString::fromLatin1(text)));
    };
    // The order is that of the shown texts and not of time: 05/01/2024, 08:30:00 AM, 12/31/1999.
    // In time order the row from 1999 would go before that of 2024.
    QTest::newRow("date stamps") << int(GridCellForm::DateStamp)
                                 << QList<double>{stamp("2024-05-01"), stamp("1999-12-31 13:00:00"),
                                                  stamp("08:30:00")}
                                 << QStringList{u"05/01/2024"_s, u"12/31/1999 01:00:00 PM"_s,
                                                u"08:30:00 AM"_s}
                                 << u"1 3 2"_s;
    QTest::newRow("yes and no") << int(GridCellForm::YesNo) << QList<double>{-1, 0, -1}
                                << QStringList{u"Yes"_s, u"No"_s, u"Yes"_s} << u"2 1 3"_s;
    // Days are held as Julian day numbers. As texts they sort by month first, so January 2026 goes
    // before November 2025 and December 1899 is last.
    QTest::newRow("days") << int(GridCellForm::Day)
                          << QList<double>{double(QDate(2026, 1, 5).toJulianDay()),
                                           double(QDate(1899, 12, 30).toJulianDay()),
                                           double(QDate(2025, 11, 2).toJulianDay())}
                          << QStringList{u"01/05/2026"_s, u"12/30/1899"_s, u"11/02/2025"_s}
                          << u"1 3 2"_s;
    // Amounts are held in ten-thousandths: -25000 is -2.50 and 12500000 is 1,250.00. The 5 is
    // 0.0005 and rounds to 0.00.
    QTest::newRow("amounts") << int(GridCellForm::Currency) << QList<double>{-25000, 12500000, 5}
                             << QStringList{u"-2.50"_s, u"1,250.00"_s, u"0.00"_s} << u"1 3 2"_s;
}

void TestDataGrid::valuesShownAsTexts()
{
    QFETCH(int, form);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, shown);
    QFETCH(QString, sorted);
    GridColumn column = Column(u"value"_s, GridType::Text);
    column.form = GridCellForm(form);
    // Format and look-up are set for all the forms alike. A form must ignore what it has no use
    // for: the days still show as dates under this pattern.
    column.format = u"Yes/No"_s;
    column.lookup = std::make_shared<const GridLookup>(GridLookup{{1, u"Zeta"_s}, {2, u"Alpha"_s}});
    GridTable table(2);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int r = table.appendRow();
        table.setCell(r, 0, GridCell::number(double(i + 1)));
        table.setCell(r, 1, GridCell::number(values[i]));
    }
    TestSupport::WatchedGrid grid;
    grid.setContent({Column(u"key"_s, GridType::Number, false), column}, std::move(table));
    for (int r = 0; r < grid.rowCount(); ++r) {
        // The same text must come from the model, from cellText and from value, so that code
        // reading the grid cannot tell these cells from plain text ones.
        QCOMPARE(grid.model()->index(r, 1).data().toString(), shown[r]);
        QCOMPARE(grid.cellText(r, 1), shown[r]);
        QCOMPARE(grid.value(r, 1).toString(), shown[r]);
    }
    QCOMPARE(grid.findRow(shown[1], 1), std::optional<int>(1));
    // The part after the first tab leaves out the key, so that just the value column is compared.
    QCOMPARE(grid.rowText(0).section(u'\t', 1), shown[0]);
    GridSortByColumn(grid, 1);
    QCOMPARE(Keys(grid), sorted);
}

// The texts a grid shows are kept for the rows shown: a change of a cell,
// a sort and a removed row show at once.
void TestDataGrid::shownTextsFollowTheCells()
{
    TestSupport::WatchedGrid grid;
    Fill(grid, GridType::Number, {u"3"_s, u"1"_s, u"2"_s});
    const auto shown = [&grid](int row) { return grid.model()->index(row, 1).data().toString(); };
    // This first read is needed: a text that was never asked for could not be out of date after
    // the change below.
    QCOMPARE(shown(0), u"3"_s);
    grid.setCellText(0, 1, u"30"_s);
    QCOMPARE(shown(0), u"30"_s);
    GridSortByColumn(grid, 1);
    // Sorted by value, 30 is last. Row 0 showed "30" just before, so a text kept by row number
    // would still show it here.
    QCOMPARE((QStringList{shown(0), shown(1), shown(2)}), (QStringList{u"1"_s, u"2"_s, u"30"_s}));
    grid.removeRow(0);
    QCOMPARE(shown(0), u"2"_s);
    grid.removeAllRows();
    // The new row takes the place of one that was shown before, so a kept text that outlived the
    // removal would appear in it.
    grid.addRow(u"9\t9"_s);
    QCOMPARE(shown(0), u"9"_s);
}

// Emptied, a grid holds no more than a new one: the texts of its rows go
// too, so that a long ledger's grid costs nothing once it is emptied.
void TestDataGrid::emptiedGridLetsItsTextsGo()
{
    TestSupport::WatchedGrid grid;
    Fill(grid, GridType::Text, {QString(100000, u'x'), u"b"_s});
    QVERIFY(grid.gridModel()->table().bytesUsed() > 100000);
    grid.removeAllRows();
    QCOMPARE(grid.rowCount(), 0);
    // The measure is a new table with as many columns, since the columns stay when the rows go.
    QCOMPARE(grid.gridModel()->table().bytesUsed(), GridTable(grid.columnCount()).bytesUsed());
}

// A cell shows a bounded beginning of a long text, so that measuring and
// painting it stay quick; the cell holds it whole, for reading, editing and
// finding. A character beyond the basic plane is never split.
void TestDataGrid::aLongTextShowsItsBeginning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The piece has 17 characters, and 17 × 65,536 makes 1,114,112. The cell shows the first 1000
    // and an ellipsis.
    const QString words = QString(u"launched at 4500 "_s).repeated(64 * 1024);
    QTest::newRow("1 MB of words") << words << words.left(1000) + u'\u2026';
    // Exactly 1000 characters show whole, without an ellipsis; the next row has one more and is
    // cut.
    QTest::newRow("as long as is shown") << QString(1000, u'x') << QString(1000, u'x');
    QTest::newRow("one past") << QString(1001, u'x') << QString(1000, u'x') + u'\u2026';
    // The flag takes two UTF-16 units, numbers 999 and 1000 counted from 0. A cut after 1000 units
    // would leave half of it, so the shown text stops at 999.
    const QString flag = QString(999, u'x') + u"\U0001F3C1"_s + u"y"_s;
    QTest::newRow("a pair at the cut") << flag << QString(999, u'x') + u'\u2026';
}

void TestDataGrid::aLongTextShowsItsBeginning()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TestSupport::WatchedGrid grid;
    grid.setColumns(
        {Column(u"key"_s, GridType::Number, false), Column(u"notes"_s, GridType::Text)});
    grid.addRowCells({u"1"_s, text});
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QModelIndex cell = grid.model()->index(0, 1);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
    // EditRole carries the whole text while DisplayRole is cut. Anything that copies or saves a
    // cell has to read this role, cellText or value, not what is shown.
    QCOMPARE(cell.data(Qt::EditRole).toString(), text);
    QCOMPARE(grid.cellText(0, 1), text);
    QCOMPARE(grid.value(0, 1).toString(), text);
    QCOMPARE(grid.findRow(text, 1), std::optional(0));
}

void TestDataGrid::rowsFoundByValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("row");
    QTest::newRow("key") << 0 << QVariant(12) << 1;
    // A key matches in whatever form it is asked for: the cell holds the number 11, and the text
    // "11" finds it too, as a 64-bit 12 finds row 1.
    QTest::newRow("key as text") << 0 << QVariant(u"11"_s) << 0;
    QTest::newRow("key as 64-bit") << 0 << QVariant(qint64(12)) << 1;
    QTest::newRow("no such key") << 0 << QVariant(14) << -1;
    // The number, not the text its pattern shows.
    QTest::newRow("number under a pattern") << 1 << QVariant(1234.5) << 0;
    QTest::newRow("typed with group marks") << 1 << QVariant(u"1,234.500"_s) << 0;
    QTest::newRow("date") << 2 << QVariant(QDate(2024, 5, 1)) << 0;
    QTest::newRow("date as the user types it") << 2 << QVariant(u"05/01/2024"_s) << 0;
    // Row 1 has that day with the time 14:05, and a QDate means midnight, so it is not a match.
    QTest::newRow("date alone is not a date and time") << 2 << QVariant(QDate(2024, 5, 2)) << -1;
    QTest::newRow("text exactly") << 4 << QVariant(u"Fall"_s) << 1;
    QTest::newRow("text without case is another") << 4 << QVariant(u"fall"_s) << -1;
    // An invalid value looks for a cell without a value and finds the empty row 2.
    QTest::newRow("empty cell") << 1 << QVariant() << 2;
    // Row 3 holds the text 10.25, and the number 10.25 finds it.
    QTest::newRow("row text added later") << 1 << QVariant(10.25) << 3;
}

void TestDataGrid::rowsFoundByValue()
{
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(int, row);
    TestSupport::WatchedGrid grid;
    FillTyped(grid);
    grid.addRow(u"13	10.25"_s);
    // No result is turned into -1, the value that stands for "not found" in the table above.
    QCOMPARE(grid.findRow(value, column).value_or(-1), row);
    // The key of a found row finds it again, whatever its form.
    if (row >= 0)
        QCOMPARE(grid.findRow(grid.value(row, 0)), std::optional<int>(row));
}

void TestDataGrid::rowAfterDelete_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("row");
    // The row before the removed one is taken: 4 gives 3, and 2 gives 1. With the first row gone
    // there is none before it, so row 0 stays, and an emptied grid gives -1.
    QTest::newRow("last of five") << 5 << 4 << 3;
    QTest::newRow("middle of five") << 5 << 2 << 1;
    QTest::newRow("first of five") << 5 << 0 << 0;
    QTest::newRow("the only row") << 1 << 0 << -1;
}

void TestDataGrid::rowAfterDelete()
{
    QFETCH(int, rows);
    QFETCH(int, removed);
    QFETCH(int, row);
    TestSupport::WatchedGrid grid;
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << QString::number(i);
    Fill(grid, GridType::Text, values);
    // The helper is called after the row is gone, with the number the row had. It returns the row
    // it chose and makes that one current and selected, which the checks below confirm.
    grid.addSelectedRow(removed);
    grid.removeRow(removed);
    QCOMPARE(GridRowAfterDelete(grid, removed), row);
    QCOMPARE(grid.currentRow(), row);
    QCOMPARE(grid.selectedRowList(), row < 0 ? QList<int>{} : QList<int>{row});
}

void TestDataGrid::rowFromTabText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    // A run saved with a field emptied must not show the old value there.
    QTest::newRow("blank last field empties its cell") << u" 2 \t new\t  "_s << u"2\tnew\t"_s;
    QTest::newRow("a short text empties the rest") << u"3"_s << u"3\t\t"_s;
    QTest::newRow("fields beyond the columns are dropped") << u"4\tx\ty\tz"_s << u"4\tx\ty"_s;
}

void TestDataGrid::rowFromTabText()
{
    QFETCH(QString, text);
    QFETCH(QString, row);
    TestSupport::WatchedGrid grid;
    grid.setColumns({Column(u"a"_s, GridType::Text), Column(u"b"_s, GridType::Text),
                     Column(u"c"_s, GridType::Text)});
    grid.addRow(u"0\tfirst\tone"_s);
    grid.addRow(u"1\told\tkept"_s);
    GridRowFromTabText(grid, text); // no current row: nothing is written
    QCOMPARE(grid.rowText(0) + u'|' + grid.rowText(1), u"0\tfirst\tone|1\told\tkept"_s);
    grid.setCurrentRow(1);
    GridRowFromTabText(grid, text);
    // Just the current row is written; row 0 must come through unchanged.
    QCOMPARE(grid.rowText(0) + u'|' + grid.rowText(1), u"0\tfirst\tone|"_s + row);
}

void TestDataGrid::columnByName()
{
    TestSupport::WatchedGrid grid;
    grid.setColumns(
        {Column(u"lRun_id"_s, GridType::Number, false), Column(u"lRun_num"_s, GridType::Number)});
    QVERIFY(GridColumnByName(grid, u"lRun_num"_s));
    // GridColumnByName does not count a hidden column as found, but columnIndex below does and
    // gives 0 for it. Code that wants the key column has to use columnIndex. Both tell capitals
    // from small letters.
    QVERIFY(!GridColumnByName(grid, u"lRun_id"_s));
    QVERIFY(!GridColumnByName(grid, u"LRUN_NUM"_s));
    QVERIFY(!GridColumnByName(grid, u"lEvent_id"_s));
    QCOMPARE(grid.columnIndex(u"lRun_num"_s), 1);
    QCOMPARE(grid.columnIndex(u"lRun_id"_s), 0);
    QCOMPARE(grid.columnIndex(u"LRUN_NUM"_s), -1);
    QCOMPARE(grid.columnIndex(u"lEvent_id"_s), -1);
}

void TestDataGrid::variantOrZero_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // Only a missing value becomes 0; a text is passed on as it is, without being turned into a
    // number.
    QTest::newRow("no value") << QVariant() << QVariant(0);
    QTest::newRow("a text stands") << QVariant(u"x"_s) << QVariant(u"x"_s);
}

void TestDataGrid::variantOrZero()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QCOMPARE(VariantOrZero(value), expected);
}

void TestDataGrid::rowsByKey()
{
    TestSupport::WatchedGrid grid;
    Fill(grid, GridType::Text, Cells("a|b|c"));
    // The return value is the row that was written: key 2 is in row 1, and the new key 4 is added
    // as row 3.
    QCOMPARE(grid.replaceRow(2, u"2\tB"_s), 1);
    QCOMPARE(grid.replaceRow(4, u"4\td"_s), 3); // a new key is added
    QCOMPARE(grid.removeRowByKey(1), 0);
    // The key went with the first call, so the second finds nothing and returns -1. The rows left
    // are 2, 3 and 4.
    QCOMPARE(grid.removeRowByKey(1), -1);
    QCOMPARE(grid.rowText(0) + u'|' + grid.rowText(2), u"2\tB|4\td"_s);
    // A short row text leaves the later cells empty; a long one is cut.
    grid.addRow(u"5"_s);
    grid.addRow(u"6\tf\textra"_s);
    QCOMPARE(grid.rowText(3) + u'|' + grid.rowText(4), u"5\t|6\tf"_s);
}

void TestDataGrid::columnsFollowTheirDescription()
{
    TestSupport::WatchedGrid grid;
    GridColumn wide = Column(u"w"_s, GridType::Number);
    wide.widthTwips = 1440;
    wide.align = GridAlign::Right;
    wide.format = u"###,##0.000"_s;
    grid.setColumns({Column(u"k"_s, GridType::Number, false), wide});
    grid.addRowCells({u"1"_s, u"1234.5"_s});
    QVERIFY(grid.isColumnHidden(0));
    // 1440 twips are one inch, so the width in pixels equals the screen's dots per inch, for
    // example 96 at 96 dpi.
    QCOMPARE(grid.columnWidth(1), grid.logicalDpiX());
    const QModelIndex cell = grid.model()->index(0, 1);
    QCOMPARE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), u"w"_s);
    // Text rows show as they stand, whatever the pattern.
    QCOMPARE(grid.cellText(0, 1), u"1234.5"_s);
    // Unlike removeAllRows, this takes the columns away as well, so setColumns is needed before
    // rows can be added again.
    grid.clearGrid();
    QCOMPARE(grid.columnCount(), 0);
    QCOMPARE(grid.rowCount(), 0);
}

namespace {

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    // Qt drops the filter when this object is destroyed, so a counter may live shorter than its
    // widget.
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, so the paint event still reaches the widget and the
        // counting changes nothing.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestDataGrid::activationPaintsTheRowsOnlyForOtherColours_data()
{
    QTest::addColumn<bool>("inactiveColours");
    QTest::newRow("the same colours, active or not") << false;
    QTest::newRow("a selection of its own when inactive") << true;
}

// Another window taking the activation, and giving it back, paints the
// rows, the leading columns and the captions again only where an inactive
// window shows them in other colours; the main window's wide grid would
// otherwise paint again under every window opened over it.
void TestDataGrid::activationPaintsTheRowsOnlyForOtherColours()
{
    QFETCH(bool, inactiveColours);
    // As a desktop's colours come: for the whole program.
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole program. The guard puts it back even when a check fails and
    // leaves the function early, so that later tests start with the usual colours.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    if (inactiveColours) {
        QPalette colours = before;
        // Just the selection's colour differs for an inactive window, which is why a row is
        // selected below: without one, no row would have to look different.
        colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
        QApplication::setPalette(colours);
    }
    QWidget window;
    window.resize(520, 240);
    // The focus stays in a box beside the grid: the grid shows no focus to
    // paint as the activation comes and goes.
    auto* box = new QLineEdit(&window);
    auto* grid = new DataGrid(&window);
    grid->setGeometry(0, 30, 500, 200);
    grid->setColumns({Column(u"key"_s, GridType::Number), Column(u"Car"_s, GridType::Text),
                      Column(u"ET"_s, GridType::Number)});
    for (const QString& row : {u"1\tDragster\t9.8"_s, u"2\tCamaro\t11.2"_s})
        grid->addRow(row);
    // The first columns are now drawn by a table view of their own inside the grid. It is found as
    // a child below and counted separately.
    grid->setSplitColumns(2);
    grid->selectRow(1);
    TestSupport::WindowDriver driver(&window);
    QVERIFY(driver.show());
    auto* leading = grid->findChild<QTableView*>();
    QVERIFY(leading && leading->isVisible());
    box->setFocus();
    QWidget other;
    other.resize(200, 100);
    TestSupport::WindowDriver otherDriver(&other);
    // Paints still waiting from the set-up are done here, before the counters exist, so that they
    // are not taken for paints of the activation.
    QCoreApplication::processEvents();

    const PaintCount rows(grid->viewport());
    const PaintCount leadingRows(leading->viewport());
    const PaintCount captions(grid->horizontalHeader()->viewport());
    // Showing the other window takes the activation from the first, and driver.show() further down
    // gives it back.
    QVERIFY(otherDriver.show());
    QCoreApplication::processEvents();
    const QList<int> away{rows.paints, leadingRows.paints, captions.paints};
    QVERIFY(driver.show());
    QCoreApplication::processEvents();
    // The counters run on, so the paints of the way back are the totals less those counted on the
    // way out.
    const QList<int> back{rows.paints - away[0], leadingRows.paints - away[1],
                          captions.paints - away[2]};
    for (const QList<int>& paints : {away, back}) {
        if (inactiveColours) {
            // With other colours the rows and the leading columns must both be painted, each way.
            // How often is left open, and the captions are not checked in this case.
            QCOMPARE_GT(paints[0], 0);
            QCOMPARE_GT(paints[1], 0);
        } else {
            // With the same colours not a single paint is allowed, in the captions either.
            QCOMPARE(paints, (QList<int>{0, 0, 0}));
        }
    }
}

// Makes the program's main function with a QApplication, which the widgets need. The include after
// it brings in the code moc writes for the Q_OBJECT class declared in this source.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
