#include "data/GridTable.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rows = std::vector<std::vector<double>>;

// A table of `rows` rows, cell (r, c) holding r * 100 + c, and the same as
// plain rows to check it against.
GridTable Numbered(int rows, int columns, Rows& expected)
{
    GridTable table(columns);
    expected.clear();
    for (int r = 0; r < rows; ++r) {
        const int at = table.appendRow();
        std::vector<double> row;
        for (int c = 0; c < columns; ++c) {
            row.push_back(r * 100 + c);
            table.setCell(at, c, GridCell::number(row.back()));
        }
        expected.push_back(row);
    }
    return table;
}

// The table's cells as plain rows; an empty cell reads -1.
Rows Cells(const GridTable& table)
{
    Rows rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        std::vector<double> row;
        for (int c = 0; c < table.columnCount(); ++c) {
            const GridCell cell = table.cell(r, c);
            row.push_back(cell.isNull() ? -1 : cell.number());
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

class TestGridTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }

    void rowsStayWhereTheyAreAsTheTableGrows();
    void holdsNoMoreThanOneBlockBeyondItsRows();
    void editsAcrossBlocks_data();
    void editsAcrossBlocks();
    void removingRowsEmptiesBlocks();
    void tableWithoutColumnsCountsItsRows();
};

// A fill never moves what it has filled, so it copies nothing as it grows.
void TestGridTable::rowsStayWhereTheyAreAsTheTableGrows()
{
    GridTable table(7);
    table.setCell(table.appendRow(), 3, GridCell::number(42));
    const GridCell* first = table.rowCells(0);
    const int rows = table.blockRows() * 5 + 3;
    while (table.rowCount() < rows)
        table.appendRow();
    QCOMPARE(table.rowCells(0), first);
    QCOMPARE(table.cell(0, 3).number(), 42.0);
    QVERIFY(table.cell(rows - 1, 3).isNull());
}

// Nothing to give back once a fill is done: the cells held are the rows'
// and at most one block's more.
void TestGridTable::holdsNoMoreThanOneBlockBeyondItsRows()
{
    constexpr int kColumns = 27;
    GridTable table(kColumns);
    const size_t empty = table.bytesUsed();
    const size_t row = kColumns * sizeof(GridCell);
    for (const int rows : {1, 1000, 100000}) {
        while (table.rowCount() < rows)
            table.appendRow();
        const size_t cells = table.bytesUsed() - empty;
        const auto held = static_cast<size_t>(rows);
        QVERIFY2(cells >= held * row, qPrintable(QString::number(cells)));
        // The list of blocks costs a little too: a few pointers a block.
        const auto block = static_cast<size_t>(table.blockRows());
        const size_t blocks = held / block + 2;
        QVERIFY2(cells <= (held + block) * row + blocks * 64,
                 qPrintable(u"%1 rows hold %2 bytes"_s.arg(rows).arg(cells)));
    }
}

void TestGridTable::editsAcrossBlocks_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("at"); // in blocks: -1 the last row, else at * blockRows + shift
    QTest::addColumn<int>("shift");

    QTest::newRow("insert first") << u"insert"_s << 0 << 0;
    QTest::newRow("insert at a block's start") << u"insert"_s << 1 << 0;
    QTest::newRow("insert at a block's end") << u"insert"_s << 1 << -1;
    QTest::newRow("insert after the last") << u"insert"_s << -1 << 1;
    QTest::newRow("remove first") << u"remove"_s << 0 << 0;
    QTest::newRow("remove at a block's start") << u"remove"_s << 2 << 0;
    QTest::newRow("remove at a block's end") << u"remove"_s << 2 << -1;
    QTest::newRow("remove the last") << u"remove"_s << -1 << 0;
    QTest::newRow("reverse") << u"reverse"_s << 0 << 0;
    QTest::newRow("column first") << u"column"_s << 0 << 0;
    QTest::newRow("column between") << u"column"_s << 0 << 2;
    QTest::newRow("column last") << u"column"_s << 0 << 3;
}

// Row and column edits keep every other cell where a plain table of rows
// would have it, whatever block the rows are in.
void TestGridTable::editsAcrossBlocks()
{
    QFETCH(QString, edit);
    QFETCH(int, at);
    QFETCH(int, shift);
    Rows expected;
    GridTable probe(3);
    // Two whole blocks and half of a third: the last block is not full.
    const int rows = probe.blockRows() * 5 / 2;
    GridTable table = Numbered(rows, 3, expected);
    const int row = at < 0 ? rows - 1 + shift : at * table.blockRows() + shift;

    if (edit == u"insert") {
        table.insertRow(row);
        expected.insert(expected.begin() + row, std::vector<double>(3, -1));
    } else if (edit == u"remove") {
        table.removeRow(row);
        expected.erase(expected.begin() + row);
    } else if (edit == u"reverse") {
        std::vector<int> order;
        for (int r = rows - 1; r >= 0; --r)
            order.push_back(r);
        table.reorder(order);
        std::reverse(expected.begin(), expected.end());
    } else {
        table.insertColumn(shift);
        for (std::vector<double>& cells : expected)
            cells.insert(cells.begin() + shift, -1);
    }
    QCOMPARE(table.rowCount(), static_cast<int>(expected.size()));
    QCOMPARE(Cells(table), expected);

    // Rows added after the edit go on from there.
    const int added = table.appendRow();
    QCOMPARE(added, static_cast<int>(expected.size()));
    QVERIFY(table.cell(added, 0).isNull());
    table.setCell(added, 0, GridCell::number(7));
    QCOMPARE(table.cell(added, 0).number(), 7.0);
    QCOMPARE(Cells(table).front(), expected.front());
}

// Removing rows until blocks are empty, from the end and from the front:
// the cells left stay right, the emptied blocks are given back, and the
// table fills again from there.
void TestGridTable::removingRowsEmptiesBlocks()
{
    Rows expected;
    GridTable probe(3);
    const int block = probe.blockRows();
    GridTable table = Numbered(block * 2 + 1, 3, expected);
    const size_t full = table.bytesUsed();

    while (table.rowCount() > block - 1) {
        table.removeRow(table.rowCount() - 1);
        expected.pop_back();
    }
    QCOMPARE(Cells(table), expected);
    QVERIFY2(table.bytesUsed() < full - static_cast<size_t>(block) * 3 * sizeof(GridCell),
             qPrintable(QString::number(table.bytesUsed())));

    // Then from the front, across the block boundary, down to no row.
    while (table.rowCount() < block + 1) {
        const int at = table.appendRow();
        table.setCell(at, 0, GridCell::number(at));
        expected.push_back({double(at), -1, -1});
    }
    while (table.rowCount() > 0) {
        table.removeRow(0);
        expected.erase(expected.begin());
        if (table.rowCount() == block - 1)
            QCOMPARE(Cells(table), expected);
    }
    QCOMPARE(table.appendRow(), 0);
    QVERIFY(table.cell(0, 2).isNull());
}

void TestGridTable::tableWithoutColumnsCountsItsRows()
{
    GridTable table;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(table.appendRow(), i);
    table.insertRow(1);
    table.removeRow(0);
    table.reorder({2, 1, 0});
    QCOMPARE(table.rowCount(), 3);
    table.insertColumn(0);
    QCOMPARE(table.columnCount(), 1);
    QCOMPARE(table.rowCount(), 3);
    QVERIFY(table.cell(2, 0).isNull());
}

QTEST_GUILESS_MAIN(TestGridTable)
#include "tst_gridtable.moc"
