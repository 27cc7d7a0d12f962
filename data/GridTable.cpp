/*
 * Keeps a grid's cells in equal blocks of rows and its texts in a separate list, and turns cells
 * into shown text and sort keys. A cell holds either a number or an index into the text list, so
 * rows are moved, sorted and widened by copying cells while the texts stay where they are. What a
 * number means depends on its column: GridCellText picks the reading from the column's form, then
 * its type. Dates and times become one sortable number through DateTextParts and DateStamp, and
 * DateStampParts takes it apart again. GridSortOrder only computes an order of rows, which reorder
 * can then apply.
 */
#include "data/GridTable.h"

#include "calc/Currency.h"
#include "calc/DateText.h"
#include "calc/DisplayFormat.h"
#include "calc/NumberText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

GridColumn GridColumnNamed(const QString& caption, int widthTwips, GridAlign align, GridType type,
                           GridCellForm form)
{
    GridColumn c;
    c.name = caption;
    c.caption = caption;
    c.widthTwips = widthTwips;
    c.align = align;
    c.type = type;
    c.form = form;
    return c;
}

GridCell GridCell::number(double value)
{
    // The grid shows no value that is not finite.
    if (!std::isfinite(value))
        return GridCell();
    return GridCell(std::bit_cast<quint64>(value));
}

namespace {

// About this much of a block's cells: below the size from which the C
// library maps fresh pages for each block, so blocks freed by one fill
// serve the next.
constexpr size_t kBlockBytes = 64 * 1024;

// log2 of the rows a block of a table this wide holds: at most
// kBlockBytes / sizeof(GridCell), which a row number's int holds easily.
int BlockShift(int columns)
{
    // Counting at least one column keeps rowBytes above zero, without which the loop below would
    // not end. With 8-byte cells, 7 columns take 56 bytes a row: 56 << 10 is 57,344 and fits in
    // 65,536, 56 << 11 does not, so the shift is 10 and a block holds 1,024 rows. A row wider than
    // a block gives shift 0, one row to a block.
    const size_t rowBytes = sizeof(GridCell) * static_cast<size_t>(std::max(columns, 1));
    int shift = 0;
    while ((rowBytes << (shift + 1)) <= kBlockBytes)
        ++shift;
    return shift;
}

} // namespace

// The mask is computed from m_blockShift, so the class has to declare the shift before the mask. A
// shift of 10 gives the mask 1,023: the high bits of a row number choose the block, the low ten
// the row within it.
GridTable::GridTable(int columns)
    : m_columns(columns)
    , m_blockShift(BlockShift(columns))
    , m_blockMask((1 << m_blockShift) - 1)
{
    // Index 0 is the empty text from the start. add returns it without a lookup, and callers use
    // GridCell::text(0) for a blank cell.
    m_texts.emplace_back();
    m_textIndex.insert(QByteArray(), 0);
}

quint32 GridTable::intern(QByteArrayView utf8)
{
    // Looked up in place: only a new text is copied and converted.
    const QByteArray key = QByteArray::fromRawData(utf8.data(), utf8.size());
    const auto it = m_textIndex.constFind(key);
    if (it != m_textIndex.constEnd())
        return it.value();
    const auto index = static_cast<quint32>(m_texts.size());
    m_texts.push_back(QString::fromUtf8(utf8));
    // The index gets its own copy of the bytes, since key merely points at the caller's and would
    // dangle once those are gone.
    m_textIndex.insert(QByteArray(utf8.data(), utf8.size()), index);
    return index;
}

// The text is not entered in m_textIndex, which saves the hashing for texts that seldom repeat.
// The same text can therefore stand under several indexes, so two different indexes do not prove
// two different texts.
quint32 GridTable::add(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return 0;
    const auto index = static_cast<quint32>(m_texts.size());
    m_texts.push_back(QString::fromUtf8(utf8));
    return index;
}

quint32 GridTable::intern(const QString& text)
{
    // The temporary UTF-8 bytes live until the call returns, and intern copies what it keeps.
    return intern(QByteArrayView(text.toUtf8()));
}

void GridTable::setText(int row, int column, const QString& text)
{
    setCell(row, column, GridCell::text(intern(text)));
}

void GridTable::reserve(int rows)
{
    // Rounds up to whole blocks: with 1,024 rows to a block, 1,025 rows give (1,025 + 1,023) >> 10
    // = 2. Room is made for the list of blocks alone; appendRow allocates the cells.
    m_blocks.reserve((static_cast<size_t>(std::max(rows, 0)) + static_cast<size_t>(m_blockMask)) >>
                     m_blockShift);
}

int GridTable::appendRow()
{
    // A table without columns only counts its rows.
    if (m_columns == 0)
        return m_rows++;
    // Only the last block may be partly filled. Each block reserves its full size at once, so
    // appending rows does not move the cells of earlier ones.
    if (m_blocks.empty() || m_blocks.back().size() == static_cast<size_t>(blockRows()) * width()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(static_cast<size_t>(blockRows()) * width());
    }
    // Within the block's capacity: nothing is moved.
    std::vector<GridCell>& last = m_blocks.back();
    last.resize(last.size() + width());
    return m_rows++;
}

void GridTable::copyRow(int from, int to)
{
    const GridCell* source = rowCells(from);
    std::copy(source, source + m_columns, rowCells(to));
}

void GridTable::insertRow(int position)
{
    appendRow();
    if (m_columns == 0)
        return;
    // Runs from the end towards position so that each row is copied before it is overwritten.
    // Inserting at 1 in a table of 3 rows copies row 2 to 3, then 1 to 2, and blanks row 1. A
    // position equal to the old row count simply appends.
    for (int r = m_rows - 1; r > position; --r)
        copyRow(r - 1, r);
    std::fill_n(rowCells(position), m_columns, GridCell());
}

void GridTable::removeRow(int position)
{
    if (m_columns == 0) {
        --m_rows;
        return;
    }
    // Closes the gap from the top down, then drops the last row, which is now a duplicate. The
    // position must name an existing row.
    for (int r = position; r + 1 < m_rows; ++r)
        copyRow(r + 1, r);
    --m_rows;
    std::vector<GridCell>& last = m_blocks.back();
    last.resize(last.size() - width());
    // An emptied block has to go: the next removeRow takes a row's width off the last block and
    // needs one there.
    if (last.empty())
        m_blocks.pop_back();
}

void GridTable::clearRows()
{
    // The texts and their index stay, so text indexes handed out earlier remain valid and a refill
    // finds its repeated names again.
    m_blocks.clear();
    m_rows = 0;
}

void GridTable::insertColumn(int position)
{
    // The width decides how many rows fit a block, so the rows are laid out anew in a second
    // table. Position may run from 0 to the current column count; the new column's cells keep
    // their default value.
    GridTable wider(m_columns + 1);
    wider.reserve(m_rows);
    for (int r = 0; r < m_rows; ++r) {
        const GridCell* row = m_columns > 0 ? rowCells(r) : nullptr;
        GridCell* to = wider.rowCells(wider.appendRow());
        std::copy(row, row + position, to);
        std::copy(row + position, row + m_columns, to + position + 1);
    }
    // Only the layout and the blocks are taken over. The copied cells still hold indexes into this
    // table's texts, and the second table's list has none of them.
    m_columns = wider.m_columns;
    m_blockShift = wider.m_blockShift;
    m_blockMask = wider.m_blockMask;
    m_blocks = std::move(wider.m_blocks);
}

void GridTable::reorder(const std::vector<int>& order)
{
    if (m_columns == 0)
        return;
    std::vector<std::vector<GridCell>> blocks;
    blocks.reserve(m_blocks.size());
    // order[i] is the old row that moves to place i, the form GridSortOrder returns. It should
    // name each row once, because m_rows is left as it is.
    for (size_t i = 0; i < order.size(); ++i) {
        // The low bits are zero at the first row of each block, so every block but the last is
        // filled completely, as appendRow expects.
        if ((i & static_cast<size_t>(m_blockMask)) == 0) {
            blocks.emplace_back();
            blocks.back().reserve(static_cast<size_t>(blockRows()) * width());
        }
        const GridCell* row = rowCells(order[i]);
        blocks.back().insert(blocks.back().end(), row, row + m_columns);
    }
    m_blocks = std::move(blocks);
}

size_t GridTable::bytesUsed() const
{
    // An estimate from capacities, not sizes, so reserved but unused room counts too. The front()
    // inside sizeof is not evaluated, which makes it fine for a table without blocks.
    size_t bytes =
        m_blocks.capacity() * sizeof(m_blocks.front()) + m_texts.capacity() * sizeof(QString);
    for (const std::vector<GridCell>& block : m_blocks)
        bytes += block.capacity() * sizeof(GridCell);
    for (const QString& t : m_texts)
        bytes += static_cast<size_t>(t.capacity()) * sizeof(QChar);
    // A hash node holds the text's bytes and its index.
    for (auto it = m_textIndex.cbegin(); it != m_textIndex.cend(); ++it)
        bytes += sizeof(QByteArray) + 16 + static_cast<size_t>(it.key().capacity());
    return bytes;
}

QString YesNoText(bool yes, const QString& pattern)
{
    if (pattern.compare(u"Yes/No"_s, Qt::CaseInsensitive) == 0)
        return yes ? u"Yes"_s : u"No"_s;
    if (pattern.compare(u"On/Off"_s, Qt::CaseInsensitive) == 0)
        return yes ? u"On"_s : u"Off"_s;
    // Any other pattern, the empty one included, shows True or False.
    return yes ? u"True"_s : u"False"_s;
}

QString GridCellText(const GridColumn& column, GridCell cell, const GridTable& table)
{
    if (cell.isNull())
        return QString();
    // A text cell is shown as it stands, whatever the column's form. CurrencyCell relies on this
    // for amounts too large to keep as a number.
    if (cell.isText())
        return table.text(cell.textIndex());
    const double value = cell.number();
    switch (column.form) {
    case GridCellForm::Lookup:
        return column.lookup ? column.lookup->value(static_cast<qint64>(value)) : QString();
    case GridCellForm::DateStamp:
        return DateStampText(value);
    case GridCellForm::YesNo:
        return YesNoText(value != 0.0, column.format);
    case GridCellForm::Day:
        return DayText(QDate::fromJulianDay(static_cast<qint64>(value)));
    case GridCellForm::Currency:
        return CurrencyText(static_cast<qint64>(value));
    case GridCellForm::Type:
        // This form has no reading of its own and leaves the choice to the column's type and
        // format below.
        break;
    }
    if (column.type == GridType::Date)
        return DateStampText(value);
    if (column.type == GridType::Boolean)
        return YesNoText(value != 0.0, column.format);
    if (!column.format.isEmpty() && IsNumberPattern(column.format))
        return FormatNumber(value, column.format);
    return NumberPlain(value);
}

// Tells GridSortOrder when a cell's number is not what the column should sort by, as with a lookup
// key behind a name, so that the key is read from the shown text instead. A stamp in a Date column
// and a flag in a Boolean column already agree with their type and give false.
bool GridCellIsShownText(const GridColumn& column, GridCell cell)
{
    if (!cell.isNumber())
        return false;
    switch (column.form) {
    case GridCellForm::Lookup:
    case GridCellForm::Day:
    case GridCellForm::Currency:
        return true;
    case GridCellForm::DateStamp:
        return column.type != GridType::Date;
    case GridCellForm::YesNo:
        return column.type != GridType::Boolean;
    case GridCellForm::Type:
        break;
    }
    return false;
}

// --- dates -----------------------------------------------------------------

namespace {

bool ReadDatePart(QStringView text, DateParts& parts)
{
    // Fills only the date fields, and only on success, so DateTextParts can read a date and a time
    // into the same parts.
    const auto date = DateRead(text);
    if (!date)
        return false;
    parts.year = date->year();
    parts.month = date->month();
    parts.day = date->day();
    return true;
}

bool ReadTimePart(QStringView text, DateParts& parts)
{
    const auto time = TimeRead(text);
    if (!time)
        return false;
    parts.hour = time->hour();
    parts.minute = time->minute();
    parts.second = time->second();
    return true;
}

} // namespace

namespace {

char16_t CharAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t CharAt(QByteArrayView text, qsizetype i)
{
    return static_cast<unsigned char>(text[i]);
}

template<typename View> int Digits(View text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = CharAt(text, i);
        // A sign is refused like any other non-digit, so -1 cannot be mistaken for a value.
        // Callers make sure the range lies within the text and is at most four digits long.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored forms "yyyy-mm-dd", "hh:mm:ss" and "yyyy-mm-dd hh:mm:ss", read
// without building pieces: the grid reads two of them per run.
template<typename View> bool ReadStoredForm(View t, DateParts& p)
{
    // Where the time begins: 0 for a time alone, 11 behind a date and its separator. "2024-03-05
    // 14:30:00" has 19 characters, which leaves the 8 of "hh:mm:ss".
    qsizetype at = 0;
    if (t.size() >= 10 && CharAt(t, 4) == u'-' && CharAt(t, 7) == u'-') {
        p.year = Digits(t, 0, 4);
        p.month = Digits(t, 5, 2);
        p.day = Digits(t, 8, 2);
        // On failure p may be partly filled, so callers discard it and start again with fresh
        // parts. Years below 100 are left to DateRead.
        if (p.year < 100 || p.month < 0 || p.day < 0 || !QDate::isValid(p.year, p.month, p.day))
            return false;
        if (t.size() == 10)
            return true;
        if (CharAt(t, 10) != u' ' && CharAt(t, 10) != u'T')
            return false;
        at = 11;
    }
    if (t.size() - at != 8 || CharAt(t, at + 2) != u':' || CharAt(t, at + 5) != u':')
        return false;
    p.hour = Digits(t, at, 2);
    p.minute = Digits(t, at + 3, 2);
    p.second = Digits(t, at + 6, 2);
    return p.hour >= 0 && p.minute >= 0 && p.second >= 0 &&
           QTime::isValid(p.hour, p.minute, p.second);
}

} // namespace

std::optional<DateParts> DateTextParts(QByteArrayView utf8)
{
    // Tries the bytes first, so that a stored form needs no QString. Other text is converted and
    // goes through the wider reading of the overload below.
    if (DateParts stored; ReadStoredForm(utf8, stored))
        return stored;
    return DateTextParts(QStringView(QString::fromUtf8(utf8)));
}

std::optional<DateParts> DateTextParts(QStringView text)
{
    if (DateParts stored; ReadStoredForm(text, stored))
        return stored;
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    DateParts parts;
    // A slash or hyphen marks a date; without one the whole text must be a time.
    const bool hasDate = text.contains(u'/') || text.contains(u'-');
    if (!hasDate)
        return ReadTimePart(text, parts) ? std::optional(parts) : std::nullopt;
    // Cutting at the first space keeps a later one within the time: "3/5/2024 2:30 PM" splits into
    // "3/5/2024" and "2:30 PM". If either half cannot be read, the whole text gives none.
    qsizetype cut = text.indexOf(u' ');
    if (cut < 0)
        cut = text.indexOf(u'T');
    if (!ReadDatePart(cut < 0 ? text : text.left(cut), parts))
        return std::nullopt;
    if (cut >= 0 && !ReadTimePart(text.mid(cut + 1), parts))
        return std::nullopt;
    return parts;
}

double DateStamp(const DateParts& p)
{
    // A time of day alone is dated 30 December 1899 in older files: no date.
    const double k = (p.year == 0 || p.year == 1899)
                         ? 0.0
                         : (static_cast<double>(p.year) * 12 + p.month) * 31 + p.day;
    // Every month counts as 31 days, so stamps sort correctly but their difference is not a length
    // of time. 5 March 2024 at midnight gives k = (2024 * 12 + 3) * 31 + 5 = 753,026 and the stamp
    // 65,061,446,400.
    return ((k * 24 + p.hour) * 60 + p.minute) * 60 + p.second;
}

DateParts DateStampParts(double stamp)
{
    // Undoes DateStamp from the seconds upwards, and expects a stamp of zero or more.
    auto s = static_cast<qint64>(std::llround(stamp));
    DateParts p;
    p.second = static_cast<int>(s % 60);
    s /= 60;
    p.minute = static_cast<int>(s % 60);
    s /= 60;
    p.hour = static_cast<int>(s % 24);
    const qint64 k = s / 24;
    if (k > 0) {
        // Days and months count from 1, hence the steps down by one: without them day 31 would
        // fall into the next month and December into the next year. For k = 753,026, 753,025 % 31
        // is 4, so day 5; ym is 24,291, and 24,290 gives month 3 of year 2024.
        p.day = static_cast<int>((k - 1) % 31) + 1;
        const qint64 ym = (k - 1) / 31; // Y * 12 + M
        p.month = static_cast<int>((ym - 1) % 12) + 1;
        p.year = static_cast<int>((ym - 1) / 12);
    }
    return p;
}

QString DateStampText(double stamp)
{
    const DateParts p = DateStampParts(stamp);
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    QString time;
    // Midnight on a date is left out, but a stamp without a date shows its time even then: 0 reads
    // "12:00:00 AM".
    if (p.year == 0 || p.hour || p.minute || p.second) {
        const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        time = two(h12) + u':' + two(p.minute) + u':' + two(p.second) +
               (p.hour < 12 ? u" AM"_s : u" PM"_s);
    }
    if (p.year == 0)
        return time;
    QString date =
        two(p.month) + u'/' + two(p.day) + u'/' + QString::number(p.year).rightJustified(4, u'0');
    return time.isEmpty() ? date : date + u' ' + time;
}

QString DayText(const QDate& day)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(day.month()) + u'/' + two(day.day()) + u'/' +
           QString::number(day.year()).rightJustified(4, u'0');
}

GridCell CurrencyCell(GridTable& table, qint64 amount)
{
    // A double holds every whole number up to 2^53 exactly. Larger amounts are kept as their shown
    // text, so no digit is lost.
    constexpr qint64 kExact = qint64(1) << 53;
    if (amount > -kExact && amount < kExact)
        return GridCell::number(static_cast<double>(amount));
    return GridCell::text(table.intern(CurrencyText(amount)));
}

std::optional<double> DateSortKey(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    DateParts p;
    switch (value.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        p = {d.year(), d.month(), d.day(), 0, 0, 0};
        break;
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        // The year stays 0, so a time alone becomes its seconds since midnight and sorts before
        // dated values.
        p.hour = t.hour();
        p.minute = t.minute();
        p.second = t.second();
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        p = {dt.date().year(), dt.date().month(),  dt.date().day(),
             dt.time().hour(), dt.time().minute(), dt.time().second()};
        break;
    }
    case QMetaType::QString: {
        const auto parts = DateTextParts(value.toString());
        if (!parts)
            return std::nullopt;
        p = *parts;
        break;
    }
    default:
        return std::nullopt;
    }
    return DateStamp(p);
}

// --- sorting ---------------------------------------------------------------

std::vector<int> GridSortOrder(const GridTable& table, const GridColumn& column, int c)
{
    const int rows = table.rowCount();
    std::vector<int> order(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        order[static_cast<size_t>(i)] = i;
    if (c < 0 || c >= table.columnCount())
        return order;

    GridType type = column.type;
    // A table with a single column sorts as text, whatever the column's type.
    if (table.columnCount() < 2)
        type = GridType::Text;

    if (type == GridType::Text || type == GridType::Boolean) {
        // The texts are built once per row, since the sort compares each of them many times.
        // Comparison goes by character code, so "10" comes before "9" and "Z" before "a"; rows
        // with equal text keep their order.
        std::vector<QString> keys(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            keys[static_cast<size_t>(r)] = GridCellText(column, table.cell(r, c), table);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return QString::compare(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)],
                                    Qt::CaseSensitive) < 0;
        });
        return order;
    }
    if (type != GridType::Number && type != GridType::Date)
        return order;

    // A cell without a key sorts below every key.
    constexpr double kNoKey = -std::numeric_limits<double>::infinity();
    std::vector<double> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const GridCell cell = table.cell(r, c);
        double key = kNoKey;
        // An empty cell counts as 0 among numbers, but in a Date column it keeps kNoKey and comes
        // first.
        if (cell.isNull()) {
            if (type == GridType::Number)
                key = 0.0;
        } else if (cell.isNumber() && !GridCellIsShownText(column, cell)) {
            key = cell.number();
        } else {
            // Text cells, and numbers that stand for something else, are read back from what the
            // grid shows.
            const QString text = GridCellText(column, cell, table);
            if (type == GridType::Date) {
                if (const auto k = DateSortKey(text))
                    key = *k;
            } else if (const auto n = NumberStrict(text)) {
                key = *n;
            } else if (text.trimmed().isEmpty()) {
                // Blank text counts as 0, like an empty cell; text that is no number keeps kNoKey
                // and sorts before all numbers.
                key = 0.0;
            }
        }
        keys[static_cast<size_t>(r)] = key;
    }
    // Stable, so rows with equal keys stay in their present order and an earlier sort by another
    // column survives within them.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    return order;
}
