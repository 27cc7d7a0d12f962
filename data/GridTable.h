#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The rows of a grid as typed cells, without widgets: the store behind every
// data grid of the program, filled by the loaders of the data layer and shown
// by ui/common/DataGrid.

// How a header click compares the cells of a column; the numbers are the
// variant type codes the catalogue's type words stand for.
enum class GridType { Text = 8, Number = 5, Date = 7, Boolean = 11 };

enum class GridAlign { Left = 0, Right = 1, Centre = 2 };

// How a number cell shows where the column's type alone does not say it:
// the stored value is kept and made a text only when the cell is shown.
enum class GridCellForm {
    Type,      // by the column's type
    DateStamp, // a date field's stamp, shown as a date and time
    YesNo,     // a yes/no field's value, shown through the column's format
    Lookup,    // a look-up's key, shown as the name the look-up gives it
    Day,       // a day's Julian day number, shown "mm/dd/yyyy"
    Currency,  // ten-thousandths of a unit, shown "###,###,##0.00"
};

// The names of a look-up column by key; a key without one shows empty.
using GridLookup = QHash<qint64, QString>;

struct GridColumn {
    // The catalogue's field name: other windows find columns by it.
    QString name;
    QString caption;
    // The catalogue's type word as it stands ("Number", "Date" ...); the run
    // filter reads it back.
    QString dataType;
    GridType type = GridType::Text;
    GridAlign align = GridAlign::Left;
    // Width in twips (1/1440 inch); 0 keeps the grid's default width.
    int widthTwips = 0;
    // Display pattern such as "###,##0.000"; empty for the plain form.
    QString format;
    bool shown = true;
    GridCellForm form = GridCellForm::Type;
    // Lookup: the names of the keys, shared by every copy of the column.
    std::shared_ptr<const GridLookup> lookup;
};

// A column of a window's own grid, named by its caption.
GridColumn GridColumnNamed(const QString& caption, int widthTwips,
                           GridAlign align = GridAlign::Left, GridType type = GridType::Text,
                           GridCellForm form = GridCellForm::Type);

// One cell in eight bytes: empty, a number, or a text of the table's pool.
// Texts and the empty cell live in the NaN space of the double, which holds
// no number the grid shows.
class GridCell {
public:
    GridCell() = default;
    static GridCell number(double value);
    static GridCell text(quint32 index) { return GridCell(kTextTag | index); }

    bool isNull() const { return m_bits == kNull; }
    bool isText() const { return (m_bits & kTagMask) == kTextTag; }
    bool isNumber() const { return !isNull() && !isText(); }
    double number() const { return std::bit_cast<double>(m_bits); }
    quint32 textIndex() const { return static_cast<quint32>(m_bits & 0xffffffffu); }
    bool operator==(const GridCell&) const = default;

private:
    explicit GridCell(quint64 bits)
        : m_bits(bits)
    {}
    static constexpr quint64 kTagMask = 0xffff000000000000ull;
    static constexpr quint64 kTextTag = 0xfff9000000000000ull;
    static constexpr quint64 kNull = 0xfffa000000000000ull;
    quint64 m_bits = kNull;
};

// The cells of all rows, one row's cells side by side, and the texts they
// name. Equal texts are kept once: a text read from the database is found by
// its UTF-8 bytes, so a text already kept costs no conversion.
//
// The rows are kept in blocks of a fixed number of rows (a power of two,
// about 64 KiB of cells each). A block never moves: the table grows by a
// block at a time without copying what it holds, holds at most one block's
// rows more than it has, and needs no shrinking once a fill is done.
class GridTable {
public:
    explicit GridTable(int columns = 0);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    GridCell cell(int row, int column) const { return rowCells(row)[column]; }
    void setCell(int row, int column, GridCell cell) { rowCells(row)[column] = cell; }
    // The cells of a row, side by side; they stay where they are while rows
    // are added after them.
    const GridCell* rowCells(int row) const
    {
        return m_blocks[blockOf(row)].data() + static_cast<size_t>(row & m_blockMask) * width();
    }
    GridCell* rowCells(int row)
    {
        return m_blocks[blockOf(row)].data() + static_cast<size_t>(row & m_blockMask) * width();
    }
    void setText(int row, int column, const QString& text);
    const QString& text(quint32 index) const { return m_texts[index]; }
    quint32 intern(const QString& text);
    quint32 intern(QByteArrayView utf8);
    // Keeps a text without looking for an equal one: for a column whose
    // texts seldom repeat, where the look-up costs more than it saves.
    quint32 add(QByteArrayView utf8);

    // Makes room for the rows' blocks to be listed without growing the list.
    void reserve(int rows);
    // Adds an empty row at the end; returns its position.
    int appendRow();
    void insertRow(int position);
    void removeRow(int position);
    void clearRows();
    // Adds an empty column at the position; the later columns move right.
    void insertColumn(int position);
    // Puts the rows in the order given: order[i] is the old position of the
    // row that goes to position i.
    void reorder(const std::vector<int>& order);

    // The rows a block holds.
    int blockRows() const { return m_blockMask + 1; }
    // Memory held by the cells and texts, for the benchmark's accounting.
    size_t bytesUsed() const;

private:
    size_t width() const { return static_cast<size_t>(m_columns); }
    size_t blockOf(int row) const { return static_cast<size_t>(row) >> m_blockShift; }
    void copyRow(int from, int to);

    int m_columns = 0;
    int m_rows = 0;
    int m_blockShift = 0;
    int m_blockMask = 0;
    // Each block's capacity is blockRows() rows; only the last is not full.
    std::vector<std::vector<GridCell>> m_blocks;
    std::vector<QString> m_texts;
    QHash<QByteArray, quint32> m_textIndex; // by the text's UTF-8 bytes
};

// The text a cell shows in a column, by the column's cell form, then its
// type: number cells of a date column (or of the DateStamp form) are date
// stamps, shown as "mm/dd/yyyy hh:mm:ss AM" (the date alone at midnight, the
// time alone without a date); those of a yes/no column (or of the YesNo
// form) take YesNoText; those of the Lookup form the look-up's name, of the
// Day and Currency forms the day and the amount; other numbers go through
// the display pattern or take their plain form. Texts show as they stand.
QString GridCellText(const GridColumn& column, GridCell cell, const GridTable& table);

// A number cell that stands for a text in its column: a look-up's key, a
// day, an amount, or a date stamp or yes/no value in a column of another
// type. Compared, found
// and read back by the text it shows, as the text it once was.
bool GridCellIsShownText(const GridColumn& column, GridCell cell);

// The form of a yes/no value under a display pattern: "Yes"/"No" for
// "Yes/No", "On"/"Off" for "On/Off" (either without case), else "True"/"False".
QString YesNoText(bool yes, const QString& pattern);

// The order of a header click: ascending and stable. Numbers compare by value
// (an empty cell counts as 0), dates by DateSortKey, texts by character code;
// any other type keeps the order. Cells that give no key (junk in a number
// column, an empty or unreadable date) come first, in their present order.
// A table of one column always compares as text. Returns the new order as
// GridTable::reorder takes it.
std::vector<int> GridSortOrder(const GridTable& table, const GridColumn& column, int columnIndex);

// The sort key of a date and time: k = (Y * 12 + M) * 31 + D, or 0 for a
// time without a date; then ((k * 24 + h) * 60 + m) * 60 + s. Reads date
// types and the texts the program writes: "yyyy-mm-dd", "mm/dd/yyyy" (two-digit
// years 00-29 are 20xx, 30-99 19xx), each with an optional time, and a time
// alone ("hh:mm:ss", "hh:mm AM"). None for a value that is no date or time.
std::optional<double> DateSortKey(const QVariant& value);

// A date stamp's parts, for the display form.
struct DateParts {
    int year = 0, month = 0, day = 0; // year 0: a time without a date
    int hour = 0, minute = 0, second = 0;
};
std::optional<DateParts> DateTextParts(QStringView text);
// The same from UTF-8 bytes, the stored forms read without a conversion.
std::optional<DateParts> DateTextParts(QByteArrayView utf8);
double DateStamp(const DateParts& parts);
DateParts DateStampParts(double stamp);
QString DateStampText(double stamp);
// A day as "mm/dd/yyyy".
QString DayText(const QDate& day);
// The cell of an amount in ten-thousandths: a number of the Currency form,
// or its text where a double would not hold it exactly.
GridCell CurrencyCell(GridTable& table, qint64 amount);
