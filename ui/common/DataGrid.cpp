/*
 * Shows a table of typed columns, lets its cells be edited in place and turns key and mouse input
 * into row picks. GridModel holds the cells and hands out their texts, values, marks and styles;
 * DataGrid is the view over it, and a second view laid over its left edge keeps leading columns in
 * sight, sharing the model and the selection. An edit runs from an editor through GridCellDelegate
 * to GridModel::setData, which raises cellEdited. In bound mode the edited row is remembered and
 * handed to the row writer once the current row changes.
 */
#include "ui/common/DataGrid.h"

#include "calc/NumberText.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <utility>

using namespace Qt::StringLiterals;

// --- model -------------------------------------------------------------------

namespace {
// Rows whose shown texts are kept: a few screens full.
constexpr qsizetype kShownRowsKept = 512;
} // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// DisplayRole gives the text cut for painting, EditRole the whole text and UserRole the typed
// value, so editors and callers must not read a cell through DisplayRole.
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rowCount() ||
        index.column() >= m_table.columnCount())
        return {};
    const GridColumn& column = m_columns[index.column()];
    // hasEditors() comes first so that a grid without editors skips the editor lookup, which would
    // otherwise run for each cell and role painted.
    const bool checkBox =
        hasEditors() && cellEditor(index.row(), index.column()).kind == CellEdit::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        // A check box shows its tick, not a word.
        if (checkBox)
            return {};
        return shownText(index.row(), index.column());
    case Qt::EditRole:
        return cellText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!checkBox)
            return {};
        return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // A row mark wins over the styler's background; the styler's text colour and font still
        // apply to a marked row.
        if (m_marks.contains(index.row()))
            return QColor(255, 214, 214);
        return cellStyleData(index, role);
    case Qt::ToolTipRole:
        if (m_marks.contains(index.row()))
            return m_marks.value(index.row());
        return {};
    case Qt::UserRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment h = column.align == GridAlign::Right    ? Qt::AlignRight
                                : column.align == GridAlign::Centre ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return cellStyleData(index, role);
    }
}

// Makes the texts of a whole row at the first request and keeps them, since painting asks for the
// same cells again and again. The caller must have checked row and column. The reference points
// into the cache, so use it before anything that can drop the row: an edit, a sort, or a request
// for another row.
const QString& GridModel::shownText(int row, int column) const
{
    auto it = m_shownTexts.find(row);
    if (it == m_shownTexts.end()) {
        // At 512 rows the whole cache goes, not just the oldest row; the rows on screen are simply
        // made again at the next paint.
        if (m_shownTexts.size() >= kShownRowsKept)
            m_shownTexts.clear();
        std::vector<QString> texts;
        texts.reserve(static_cast<size_t>(m_table.columnCount()));
        for (int c = 0; c < m_table.columnCount(); ++c)
            texts.push_back(LongTextCut(GridCellText(m_columns[c], m_table.cell(row, c), m_table)));
        it = m_shownTexts.insert(row, std::move(texts));
    }
    return (*it)[static_cast<size_t>(column)];
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // The base flags make a cell selectable and enabled. Editability is added per cell, so one
    // column can hold both editable and read-only cells.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || !hasEditors())
        return flags;
    switch (cellEditor(index.row(), index.column()).kind) {
    case CellEdit::Text:
    case CellEdit::DropDown:
        return flags | Qt::ItemIsEditable;
    case CellEdit::CheckBox:
        return flags | Qt::ItemIsUserCheckable;
    case CellEdit::ReadOnly:
        break;
    }
    return flags;
}

// The way in for edits made by the user. It stores a changed value and then emits cellEdited,
// which the direct setters setCellText and setChecked do not, so filling the grid from code does
// not count as an edit. True means the value was accepted, even when it equalled the old one.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_table.rowCount() ||
        index.column() >= m_table.columnCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    const CellEditor editor = cellEditor(row, column);
    if (role == Qt::CheckStateRole && editor.kind == CellEdit::CheckBox) {
        const bool checked = value.toInt() == Qt::Checked;
        // Compared as ticked or not, so a cell that already holds 1 is not rewritten to -1 by a
        // request to tick it.
        if (checked != isChecked(row, column)) {
            setChecked(row, column, checked);
            emit cellEdited(row, column);
        }
        return true;
    }
    if (role != Qt::EditRole ||
        (editor.kind != CellEdit::Text && editor.kind != CellEdit::DropDown))
        return false;
    const QString text = value.toString();
    // A list-only cell refuses a text outside its list, compared exactly with case; half-typed or
    // foreign text never reaches the table this way.
    if (editor.kind == CellEdit::DropDown && editor.listOnly && !editor.items.contains(text))
        return false;
    // The delegate commits at each key and again when the editor closes; the comparison keeps the
    // later commits from raising cellEdited for a text already stored.
    if (text != cellText(row, column)) {
        setCellText(row, column, text);
        emit cellEdited(row, column);
    }
    return true;
}

// Editors are kept by column name, not position, so they stay right when a column is inserted and
// survive setContent. The dataChanged over the whole grid makes the views ask for flags and paint
// again.
void GridModel::setColumnEditor(const QString& column, const CellEditor& editor)
{
    m_editors.insert(column, editor);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setCellEditors(CellEditorOf editorOf)
{
    m_editorOf = std::move(editorOf);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The per-cell function is asked first and may decline by returning no value; then the column's
// editor applies. A column without one, or a position outside the table, gets a default
// CellEditor.
CellEditor GridModel::cellEditor(int row, int column) const
{
    if (row < 0 || row >= m_table.rowCount() || column < 0 || column >= m_table.columnCount())
        return {};
    if (m_editorOf)
        if (std::optional<CellEditor> own = m_editorOf(row, column))
            return *own;
    return m_editors.value(m_columns[column].name);
}

// Reads a tick from whatever the cell holds. A stored number is ticked when it is not 0, so -1 and
// 1 both count. A text is tried as a number first, then as True, Yes or On in any case; an empty
// cell and other words are unticked.
bool GridModel::isChecked(int row, int column) const
{
    if (row < 0 || row >= m_table.rowCount() || column < 0 || column >= m_table.columnCount())
        return false;
    const GridCell cell = m_table.cell(row, column);
    if (cell.isNull())
        return false;
    if (cell.isNumber() && !GridCellIsShownText(m_columns[column], cell))
        return cell.number() != 0.0;
    const QString text = GridCellText(m_columns[column], cell, m_table).trimmed();
    if (const auto n = NumberStrict(text))
        return *n != 0.0;
    return text.compare(u"True"_s, Qt::CaseInsensitive) == 0 ||
           text.compare(u"Yes"_s, Qt::CaseInsensitive) == 0 ||
           text.compare(u"On"_s, Qt::CaseInsensitive) == 0;
}

void GridModel::setChecked(int row, int column, bool checked)
{
    if (row < 0 || row >= m_table.rowCount() || column < 0 || column >= m_table.columnCount())
        return;
    // Yes is stored as -1, as every yes/no value of the program.
    m_table.setCell(row, column, GridCell::number(checked ? -1.0 : 0.0));
    // Must come before dataChanged, because the views may answer that signal by asking for the
    // shown text at once.
    shownTextsForget();
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

// The reason becomes the row's tool tip and its presence colours the row; an empty reason takes
// the mark away. Marks are kept by row number, so code that moves or removes rows has to move them
// too.
void GridModel::setRowMark(int row, const QString& reason)
{
    if (row < 0 || row >= m_table.rowCount())
        return;
    if (reason.isEmpty())
        m_marks.remove(row);
    else
        m_marks.insert(row, reason);
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::clearRowMarks()
{
    // The row numbers are copied and the marks cleared before the first signal, so a view that
    // repaints in answer already sees unmarked rows.
    const QList<int> rows = m_marks.keys();
    m_marks.clear();
    for (const int row : rows)
        if (row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Carries the marks along with a reordering. newPosition is indexed by the old row and holds the
// new one, and needs an entry for each marked row.
void GridModel::rowsMoved(const std::vector<int>& newPosition)
{
    QHash<int, QString> moved;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        moved.insert(newPosition[static_cast<size_t>(it.key())], it.value());
    m_marks = std::move(moved);
}

// Replaces columns and rows in one model reset, which also drops marks, cached texts and the
// views' current index and selection. Editors and the styler stay.
void GridModel::setContent(QList<GridColumn> columns, GridTable table)
{
    beginResetModel();
    m_marks.clear();
    shownTextsForget();
    m_columns = std::move(columns);
    m_table = std::move(table);
    // Columns and table must agree in width, because data() checks an index against the table and
    // then looks it up in the columns. A table of another width is replaced by one without rows.
    if (m_table.columnCount() != m_columns.size())
        m_table = GridTable(static_cast<int>(m_columns.size()));
    endResetModel();
}

void GridModel::insertGridColumn(int position, const GridColumn& column)
{
    // A position past either end is brought back to it: 99 in a grid of three columns appends at
    // 3. Columns and table are then changed at the same position so that they stay in step.
    position = std::clamp(position, 0, static_cast<int>(m_columns.size()));
    beginInsertColumns({}, position, position);
    shownTextsForget();
    m_columns.insert(position, column);
    m_table.insertColumn(position);
    endInsertColumns();
}

// Adds a row at the end and returns its number. Cells beyond the last column are dropped, and
// columns without a cell stay as appendRow made them: with four columns, two cells fill columns 0
// and 1.
int GridModel::appendCells(const QStringList& cells)
{
    const int row = m_table.rowCount();
    beginInsertRows({}, row, row);
    m_shownTexts.remove(row);
    m_table.appendRow();
    const int n = std::min(static_cast<int>(cells.size()), m_table.columnCount());
    for (int c = 0; c < n; ++c)
        m_table.setText(row, c, cells[c]);
    endInsertRows();
    return row;
}

// Checks no bounds: row and column must lie in the table, as DataGrid::setCellText and setData see
// to. Only this row's shown texts are dropped, the others being unaffected.
void GridModel::setCellText(int row, int column, const QString& text)
{
    m_table.setText(row, column, text);
    m_shownTexts.remove(row);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

QString GridModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_table.rowCount() || column < 0 || column >= m_table.columnCount())
        return QString();
    return GridCellText(m_columns[column], m_table.cell(row, column), m_table);
}

// Gives the cell as a typed value rather than as text: a bool, date, time or number by the
// column's type, a string for text cells, and an invalid QVariant for an empty cell or a position
// outside the table.
QVariant GridModel::value(int row, int column) const
{
    if (row < 0 || row >= m_table.rowCount() || column < 0 || column >= m_table.columnCount())
        return {};
    const GridCell cell = m_table.cell(row, column);
    if (cell.isNull())
        return {};
    if (cell.isText())
        return m_table.text(cell.textIndex());
    // Where GridCellIsShownText says the text is what counts, the number is not handed out, in
    // keeping with findRow, which compares such cells by text.
    if (GridCellIsShownText(m_columns[column], cell))
        return GridCellText(m_columns[column], cell, m_table);
    const GridType type = m_columns[column].type;
    if (type == GridType::Boolean)
        return cell.number() != 0.0;
    if (type == GridType::Date) {
        const DateParts p = DateStampParts(cell.number());
        const QTime time(p.hour, p.minute, p.second);
        // Year 0 marks a stamp with a time and no date. Otherwise a time of exactly midnight means
        // a plain date, so a QDate comes back instead of a QDateTime.
        if (p.year == 0)
            return time;
        const QDate date(p.year, p.month, p.day);
        return time == QTime(0, 0) ? QVariant(date) : QVariant(QDateTime(date, time));
    }
    return cell.number();
}

// Finds the first row whose cell equals the value, from the top down; of several equal rows the
// upper one wins. The value is prepared once as text and, where it can be, as a number, and each
// cell is compared in the form it is stored in. A null value has an empty text and so finds the
// first empty cell.
std::optional<int> GridModel::findRow(const QVariant& value, int column) const
{
    if (column < 0 || column >= m_table.columnCount())
        return std::nullopt;
    const bool date = m_columns[column].type == GridType::Date;
    const QString text = GridValueText(value);
    // The value as the number a number cell would hold, if it is one.
    std::optional<double> number;
    if (date)
        number = DateSortKey(value);
    else if (value.isValid() && !value.isNull())
        number = IsNumeric(value) ? std::optional(value.toDouble()) : NumberStrict(text);
    for (int r = 0; r < m_table.rowCount(); ++r) {
        const GridCell cell = m_table.cell(r, column);
        if (cell.isNull()) {
            if (text.isEmpty())
                return r;
        } else if (cell.isNumber() && !GridCellIsShownText(m_columns[column], cell)) {
            // Compared exactly, with no rounding tolerance; in a date column both sides are date
            // sort keys.
            if (number && *number == cell.number())
                return r;
        } else {
            const QString cellText = GridCellText(m_columns[column], cell, m_table);
            if (cellText == text)
                return r;
            // A text the window added to a number or date column holds its number.
            if (number && !date && IsNumeric(value) && NumberStrict(cellText) == number)
                return r;
            if (number && date && DateSortKey(cellText) == number)
                return r;
        }
    }
    return std::nullopt;
}

// The row must exist. Marks below it move up by one: with marks on rows 2 and 5, removing row 3
// leaves them on 2 and 4. A mark on the removed row goes with it.
void GridModel::removeGridRow(int row)
{
    beginRemoveRows({}, row, row);
    shownTextsForget();
    m_table.removeRow(row);
    QHash<int, QString> marks;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        if (it.key() != row)
            marks.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
    m_marks = std::move(marks);
    endRemoveRows();
}

void GridModel::removeAllRows()
{
    beginResetModel();
    // The rows' texts go with them.
    m_table = GridTable(static_cast<int>(m_columns.size()));
    m_marks.clear();
    shownTextsForget();
    endResetModel();
}

// Sorts in place while current cell, selection and marks stay with their rows. Views save
// persistent indexes when layoutAboutToBeChanged arrives, so that signal must come before the
// table changes and the indexes must be remapped before layoutChanged.
void GridModel::sortRows(int column)
{
    const std::vector<int> order = GridSortOrder(m_table, m_columns.value(column), column);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPosition(order.size());
    // order lists old rows by new place; this turns it round. For the order 2, 0, 1 the new
    // positions are 1, 2, 0: old row 0 moves to 1, old row 1 to 2 and old row 2 to the top.
    for (size_t i = 0; i < order.size(); ++i)
        newPosition[static_cast<size_t>(order[i])] = static_cast<int>(i);
    m_table.reorder(order);
    shownTextsForget();
    rowsMoved(newPosition);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newPosition[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- editing -----------------------------------------------------------------

namespace {

// A drop-down cell's editor; it tells when its list opens and closes.
class GridDropDown : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Both may stay empty. dropDown runs before the list appears, closeUp after it has gone.
    std::function<void()> dropDown;
    std::function<void()> closeUp;

    void showPopup() override
    {
        if (dropDown)
            dropDown();
        m_open = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Qt may ask to hide a list that is not open; the flag gives one closeUp per opening. It
        // is cleared before the call, so a listener that hides the list again does not start a
        // second one.
        if (m_open && closeUp) {
            m_open = false;
            closeUp();
        }
    }

private:
    bool m_open = false;
};

} // namespace

// The editors of the cells. Every key typed and every choice goes to the cell
// at once, so the cell always holds what the user sees, also while typing.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

    // The editor made last by this delegate, or null once it is destroyed. DataGrid uses it to
    // commit or find an open editor without knowing its cell.
    QWidget* openEditor() const { return m_open; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // Qt declares this method const, but the open editor has to be remembered and commitData
        // is a non-const signal.
        auto* self = const_cast<GridCellDelegate*>(this);
        const CellEditor editor = m_grid->cellEditor(index.row(), index.column());
        QWidget* made = nullptr;
        if (editor.kind == CellEdit::Text) {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            // A cell's text of any length comes back whole.
            LongTextInstall(edit);
            // textEdited comes from typing only, not from setText, so filling the editor in
            // setEditorData does not commit back into the model.
            connect(edit, &QLineEdit::textEdited, self,
                    [self, edit] { emit self->commitData(edit); });
            made = edit;
        } else if (editor.kind == CellEdit::DropDown) {
            auto* combo = new GridDropDown(parent);
            // A long name in the list shows its beginning; the cell gets it whole.
            ListControl list(combo);
            for (const QString& item : editor.items)
                list.addName(item, 0);
            combo->setEditable(!editor.listOnly);
            // Without this, pressing Enter in an editable list would add the typed text to the
            // list's entries.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // activated is raised by the user's choice and not by setCurrentIndex, so showing the
            // cell's value does not count as one. An editable list also commits on typing; a
            // list-only one has no line edit.
            connect(combo, &QComboBox::activated, self,
                    [self, combo] { emit self->commitData(combo); });
            if (QLineEdit* line = combo->lineEdit())
                connect(line, &QLineEdit::textEdited, self,
                        [self, combo] { emit self->commitData(combo); });
            // A persistent index follows the cell when rows move while the list is open and turns
            // invalid when its row is removed; then the signals are left out instead of naming a
            // wrong row.
            const QPersistentModelIndex at(index);
            QPointer<DataGrid> grid(m_grid);
            combo->dropDown = [grid, at] {
                if (grid && at.isValid())
                    emit grid->comboDropDown(at.row(), at.column());
            };
            combo->closeUp = [grid, at] {
                if (grid && at.isValid())
                    emit grid->comboCloseUp(at.row(), at.column());
            };
            made = combo;
        }
        // Check-box and read-only cells reach this with null, and the view then opens no editor.
        self->m_open = made;
        return made;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // A new editor can be made before an old one is destroyed; only the editor still on record
        // clears the record.
        if (editor == m_open)
            const_cast<GridCellDelegate*>(this)->m_open = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell changes under its own editor at every key: leave the
        // editor (and its cursor) alone while they agree.
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            if (LongTextOf(edit) != text)
                LongTextSet(edit, text);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A list-only box with nothing chosen must not stop here, since its empty name can
            // equal an empty cell while an entry for that cell is still to be looked up.
            if (ComboChosenName(combo) == text &&
                (combo->isEditable() || combo->currentIndex() >= 0))
                return;
            // Looks for the cell's text without regard to case and takes the first hit. No hit
            // gives -1, which leaves a list-only box showing nothing.
            const ListControl list(combo);
            int at = 0;
            while (at < list.count() && list.name(at).compare(text, Qt::CaseInsensitive) != 0)
                ++at;
            if (at == list.count())
                at = -1;
            combo->setCurrentIndex(at);
            // The editor keeps the cell's own spelling. With abc in the cell and ABC in the list,
            // the entry ABC is current but the line still shows abc; only an exact match shows the
            // list's text, which may be shortened.
            if (combo->isEditable())
                combo->setEditText(at >= 0 && list.name(at) == text ? list.text(at) : text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, LongTextOf(edit), Qt::EditRole);
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            // A list that shows no entry has nothing to give.
            if (combo->isEditable() || combo->currentIndex() >= 0)
                model->setData(index, ComboChosenName(combo), Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const CellEdit kind = m_grid->cellEditor(index.row(), index.column()).kind;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        if (kind == CellEdit::DropDown) {
            // The arrow says the cell has a list; the text keeps clear of it.
            const int size = std::min(opt.rect.height() - 4, 9);
            // The panel is drawn over the full cell first. The base paint below gets a narrower
            // rectangle and would leave the strip under the arrow without background or selection
            // colour.
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
            QStyleOptionViewItem text = option;
            // In a row 20 pixels high the arrow is 9 pixels: the text ends 14 pixels before the
            // right edge and the arrow starts 12 before it. In rows lower than 13 pixels the arrow
            // shrinks with the height.
            text.rect.setRight(option.rect.right() - size - 5);
            QStyledItemDelegate::paint(painter, text, index);
            QStyleOption arrow;
            arrow.initFrom(opt.widget);
            arrow.state = opt.state;
            arrow.rect = QRect(opt.rect.right() - size - 3,
                               opt.rect.top() + (opt.rect.height() - size) / 2, size, size);
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, opt.widget);
            return;
        }
        if (kind != CellEdit::CheckBox) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // A check box stands alone in the middle of its cell.
        const bool checked = opt.checkState == Qt::Checked;
        // With the indicator and text removed, the item drawing paints only background, selection
        // and focus; the box is then drawn by itself at the centre.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem box = opt;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
        box.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
        box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        box.state |= checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
    }

    // For check boxes this stands in for Qt's own handling, which reacts only to clicks on the
    // indicator where Qt would place it, not in the middle where paint() draws it. Other kinds of
    // cell go to the base class. True means the event was used.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!event || m_grid->cellEditor(index.row(), index.column()).kind != CellEdit::CheckBox)
            return event && QStyledItemDelegate::editorEvent(event, model, option, index);
        // Reads the state at the moment of the click and asks for the opposite; storing and
        // cellEdited are left to setData.
        const auto toggle = [&] {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        };
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // A click anywhere in the cell ticks it.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            return mouse->button() == Qt::LeftButton &&
                   option.rect.contains(mouse->position().toPoint()) && toggle();
        }
        case QEvent::MouseButtonDblClick:
            // Reported as handled without another tick.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return (key == Qt::Key_Space || key == Qt::Key_Select) && toggle();
        }
        default:
            return false;
        }
    }

private:
    DataGrid* m_grid;
    // Clears itself when Qt deletes the editor, so openEditor() cannot return a dead widget.
    QPointer<QWidget> m_open;
};
// --- cell styles -------------------------------------------------------------

void GridModel::setCellStyler(GridCellStyler styler)
{
    m_styler = std::move(styler);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Nothing is returned without a styler or outside the table, so a styler may rely on a valid row
// and column.
std::optional<GridCellStyle> GridModel::cellStyle(int row, int column) const
{
    if (!m_styler || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return std::nullopt;
    return m_styler(row, column);
}

QVariant GridModel::cellStyleData(const QModelIndex& index, int role) const
{
    // Checked before the styler is called, so the many other roles a view asks for do not cost a
    // call each.
    if (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole)
        return {};
    const std::optional<GridCellStyle> style = cellStyle(index.row(), index.column());
    if (!style)
        return {};
    if (role == Qt::FontRole) {
        if (!style->bold)
            return {};
        // Only the weight is set. Qt resolves an item's font against the view's font, so family
        // and size still come from the grid.
        QFont font;
        font.setBold(true);
        return font;
    }
    const QColor& color = role == Qt::ForegroundRole ? style->fore : style->back;
    // A colour left unset comes back as no value, and the view falls back to its palette.
    return color.isValid() ? QVariant(color) : QVariant();
}

// --- view --------------------------------------------------------------------

namespace {

// An item view paints all it shows again when its window gains or loses the
// activation, for an inactive selection's colours. Where the palette gives
// both states the same colours that paint changes nothing, and the rows of
// a wide grid take as long to paint as a window takes to open: the main
// window's grid would paint again each time another window opens over it.
bool ActivationRepaintNeedless(const QWidget& view, const QEvent* event)
{
    // Views that find this true pass the event to QAbstractScrollArea directly, stepping over the
    // item view's handler that would start the repaint.
    return (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
           view.palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// The view of a grid's leading columns.
class GridLeadingView : public QTableView {
public:
    explicit GridLeadingView(QWidget* parent)
        : QTableView(parent)
    {}

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (ActivationRepaintNeedless(*this, event))
            return QAbstractScrollArea::viewportEvent(event);
        return QTableView::viewportEvent(event);
    }
};

// The column header. Its height comes from measuring every caption, which
// a grid loaded again and again with the same captions need not repeat.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {}

    // Measures again only when the captions differ from last time. A hidden column counts as an
    // empty caption, so showing or hiding a column with a caption also leads to a new measure.
    QSize sizeHint() const override
    {
        QStringList captions;
        if (QAbstractItemModel* m = model()) {
            captions.reserve(m->columnCount());
            for (int c = 0; c < m->columnCount(); ++c)
                captions << (isSectionHidden(c) ? QString()
                                                : m->headerData(c, Qt::Horizontal).toString());
        }
        if (!m_hint.isValid() || captions != m_captions) {
            m_hint = QHeaderView::sizeHint();
            m_captions = captions;
        }
        return m_hint;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The captions do not change with the font or style but their height does, so the kept
        // size must be thrown away here.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        QHeaderView::changeEvent(event);
    }
    bool viewportEvent(QEvent* event) override
    {
        if (ActivationRepaintNeedless(*this, event))
            return QAbstractScrollArea::viewportEvent(event);
        return QHeaderView::viewportEvent(event);
    }

private:
    // Mutable because sizeHint() is const. An invalid size means nothing is kept yet.
    mutable QStringList m_captions;
    mutable QSize m_hint;
};

// A text's width, kept by text: a grid loaded again measures the same
// captions and texts.
int TextWidth(QHash<QString, int>& widths, const QFontMetrics& metrics, const QString& text)
{
    constexpr qsizetype kMostKept = 2048;
    if (const auto it = widths.constFind(text); it != widths.constEnd())
        return *it;
    if (widths.size() >= kMostKept)
        widths.clear();
    const int width = metrics.horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

} // namespace

// The grid's selection: with a row pick, the changes the view's handling of
// the user's input asks for wait for it.
class GridSelection : public QItemSelectionModel {
public:
    explicit GridSelection(DataGrid* grid)
        : QItemSelectionModel(grid->model(), grid)
        , m_grid(grid)
    {}

    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        // A held change is dropped here, not queued; only its row is noted in heldForPick. The
        // window's pick decides afterwards what becomes current.
        if (!m_grid->heldForPick(index, command))
            QItemSelectionModel::setCurrentIndex(index, command);
    }
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        // The first range's top-left cell stands for the whole selection, which is enough in a
        // grid that selects single rows.
        const QModelIndex first =
            selection.isEmpty() ? QModelIndex() : QModelIndex(selection.first().topLeft());
        if (!m_grid->heldForPick(first, command))
            QItemSelectionModel::select(selection, command);
    }

private:
    DataGrid* m_grid;
};

// The order matters in places: the selection model is built on the grid's model, and the leading
// view takes over the finished selection model. Both views get a delegate of their own, so that
// each keeps track of its own open editor.
DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
    , m_fixed(new GridLeadingView(this))
    , m_delegate(new GridCellDelegate(this))
    , m_fixedDelegate(new GridCellDelegate(this))
{
    // Replaced before sectionClicked and sectionResized are connected below; connections to the
    // default header would be lost with it.
    setHorizontalHeader(new GridHeader(this));
    setModel(m_model);
    // setModel has made a default selection model, and setSelectionModel does not delete the old
    // one, so it is deleted by hand once replaced.
    QItemSelectionModel* made = selectionModel();
    setSelectionModel(new GridSelection(this));
    delete made;
    setItemDelegate(m_delegate);
    connect(m_model, &GridModel::cellEdited, this, &DataGrid::changed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Sorting comes first, so a listener to headClicked already finds the rows in their new order.
    // Both headers share this function and the column numbers are the same in both views.
    const auto headClick = [this](int section) {
        sortRowsBy(section);
        emit headClicked(section);
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, headClick);

    // The leading columns: the same rows and selection, on top at the left.
    m_fixed->setHorizontalHeader(new GridHeader(m_fixed));
    m_fixed->setModel(m_model);
    m_fixed->setItemDelegate(m_fixedDelegate);
    // One selection model for both views: a row chosen in either is highlighted across the full
    // width, and both have the same current cell.
    m_fixed->setSelectionModel(selectionModel());
    m_fixed->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fixed->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keyboard focus stays with the main grid, so keys always pass through its own handlers.
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setWordWrap(false);
    m_fixed->setAlternatingRowColors(true);
    m_fixed->verticalHeader()->setVisible(false);
    m_fixed->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views need equal row heights, or the leading cells would drift from the rest of their
    // rows while scrolling.
    m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fixed->horizontalHeader()->setSectionsClickable(true);
    m_fixed->horizontalHeader()->setHighlightSections(false);
    m_fixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->setStyleSheet(u"QTableView { border-right: 1px solid palette(mid); }"_s);
    m_fixed->hide();
    connect(m_fixed->horizontalHeader(), &QHeaderView::sectionClicked, this, headClick);
    connect(m_fixed, &QTableView::clicked, this, &QTableView::clicked);
    connect(m_fixed, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
    // The leading view handles its own mouse input; the filter lets the grid raise dblClicked for
    // its cells too.
    m_fixed->viewport()->installEventFilter(this);
    // The bars drive each other. The exchange ends by itself because setValue emits nothing when
    // the value is unchanged.
    connect(m_fixed->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fixed->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section < m_split) {
                    m_fixed->setColumnWidth(section, size);
                    placeSplit();
                }
            });
}

// Sets visibility and width of each column from its definition and a sample of its texts. Called
// after each change of columns; it writes over widths the user has dragged.
void DataGrid::applyColumnLayout()
{
    // Catalogue widths suit a small font: a column is widened
    // where its caption or the texts of its first rows would not fit.
    constexpr int kSampleRows = 25;
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const QFontMetrics cells = fontMetrics();
    const QFontMetrics captions = horizontalHeader()->fontMetrics();
    // Kept widths hold for one font only; either font changing empties both maps.
    if (font() != m_measuredFont || horizontalHeader()->font() != m_measuredCaptionFont) {
        m_textWidths.clear();
        m_captionWidths.clear();
        m_measuredFont = font();
        m_measuredCaptionFont = horizontalHeader()->font();
    }
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn& col = column(c);
        setColumnHidden(c, !col.shown);
        // There are 1440 twips to an inch, so 720 twips at 96 dpi are 48 pixels. A column without
        // a width starts from the header's default.
        int width = col.widthTwips > 0 ? col.widthTwips * dpi / 1440
                                       : horizontalHeader()->defaultSectionSize();
        if (col.shown) {
            // The longest text stands for the others: measuring is slow.
            // The first rows are the ones shown first: their texts are made
            // once for the measure and the paint.
            QString longest;
            for (int r = 0; r < std::min(rowCount(), kSampleRows); ++r)
                if (const QString& text = m_model->shownText(r, c); text.size() > longest.size())
                    longest = text;
            const int fit = std::max(TextWidth(m_captionWidths, captions, col.caption),
                                     TextWidth(m_textWidths, cells, longest)) +
                            padding;
            // The defined width is the minimum and three times it the limit. For 48 pixels, a need
            // of 30 gives 48, a need of 100 gives 100 and a need of 200 gives 144, so one long
            // text cannot take over the grid.
            width = std::max(width, std::min(fit, 3 * width));
        }
        horizontalHeader()->resizeSection(c, width);
    }
    placeSplit();
}

// Sets up the columns with no rows; rows already in the grid are dropped.
void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    setContent(columns, GridTable(static_cast<int>(columns.size())));
}

void DataGrid::setContent(const QList<GridColumn>& columns, GridTable table)
{
    m_model->setContent(columns, std::move(table));
    applyColumnLayout();
}

void DataGrid::insertColumn(int position, const GridColumn& column)
{
    m_model->insertGridColumn(position, column);
    applyColumnLayout();
}

void DataGrid::clearGrid()
{
    // Set to zero before the columns go, so the layout run inside setContent does not place a
    // split over columns that no longer exist.
    m_split = 0;
    setContent({}, GridTable());
    placeSplit();
}

void DataGrid::setSplitColumns(int count)
{
    // The leading columns cannot scroll away: they are the key and the
    // columns that name a run.
    m_split = std::clamp(count, 0, columnCount());
    placeSplit();
}

// Hidden leading columns take no room, so they are left out of the sum.
int DataGrid::splitWidth() const
{
    int width = 0;
    for (int c = 0; c < m_split; ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

// Brings the leading view into line with the grid: visible columns, widths, place, header height
// and scroll position. It can be called at any time and is run after each change of layout or
// size.
void DataGrid::placeSplit()
{
    // With no columns to the right of the split there is nothing to scroll past it, so the overlay
    // is hidden.
    if (m_split <= 0 || columnCount() <= m_split) {
        m_fixed->hide();
        return;
    }
    for (int c = 0; c < columnCount(); ++c) {
        // The leading view sees the same model with all its columns, so those right of the split
        // have to be hidden in it one by one.
        m_fixed->setColumnHidden(c, c >= m_split || isColumnHidden(c));
        if (c < m_split)
            m_fixed->setColumnWidth(c, columnWidth(c));
    }
    m_fixed->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), splitWidth(),
                         viewport()->height() + horizontalHeader()->height());
    m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_fixed->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_fixed->show();
    // The view is a child lying over the grid's own header and viewport; it has to be the topmost
    // to cover them.
    m_fixed->raise();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeSplit();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeSplit();
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The base class counts a cell beneath the leading columns as visible, because it knows
    // nothing of the view lying over it.
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // A cell that moves under the fixed columns scrolls into view beside them.
    if (m_fixed->isVisible() && action == MoveLeft && current.column() >= m_split &&
        visualRect(current).topLeft().x() < splitWidth()) {
        const int shift = columnViewportPosition(current.column()) - splitWidth();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The fixed columns never scroll sideways to show a cell of their own,
    // but the cell's row still comes into view.
    if (index.column() < m_split && m_fixed->isVisible()) {
        // The base call may scroll sideways to a cell that is already in sight in the leading
        // view; putting the value back keeps only the vertical part.
        const int across = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::scrollTo(index, hint);
}

// Takes the cells in column order, hidden columns included, separated by tabs. Returns the new
// row's number.
int DataGrid::addRow(const QString& rowText)
{
    return addRowCells(rowText.split(u'\t'));
}

int DataGrid::addRowCells(const QStringList& cells)
{
    return m_model->appendCells(cells);
}

// Rewrites the row with this key in place, or appends one if the key is not found; either way the
// row's number is returned. Missing cells are blanked: two cells for a grid of four columns empty
// columns 2 and 3.
int DataGrid::replaceRow(const QVariant& key, const QString& rowText)
{
    const auto row = findRow(key);
    if (!row)
        return addRow(rowText);
    const QStringList cells = rowText.split(u'\t');
    for (int c = 0; c < columnCount(); ++c)
        m_model->setCellText(*row, c, cells.value(c));
    return *row;
}

// Returns the number the row had before it was removed, or -1 if no row has the key. Rows below it
// have moved up by one, so that number now belongs to the next row, if there is one.
int DataGrid::removeRowByKey(const QVariant& key)
{
    const auto row = findRow(key);
    if (!row)
        return -1;
    removeRow(*row);
    return *row;
}

void DataGrid::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        m_model->removeGridRow(row);
}

void DataGrid::removeAllRows()
{
    m_model->removeAllRows();
}

std::optional<int> DataGrid::findRow(const QVariant& value, int column) const
{
    return m_model->findRow(value, column);
}

QString DataGrid::cellText(int row, int column) const
{
    return m_model->cellText(row, column);
}

QVariant DataGrid::value(int row, int column) const
{
    return m_model->value(row, column);
}

int DataGrid::columnIndex(const QString& name) const
{
    const QList<GridColumn>& all = columns();
    for (qsizetype c = 0; c < all.size(); ++c)
        if (all[c].name == name)
            return static_cast<int>(c);
    // Names are compared exactly, with case. Callers must test for -1 before using the result as a
    // column.
    return -1;
}

void DataGrid::setCellText(int row, int column, const QString& text)
{
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        m_model->setCellText(row, column, text);
}

// Joins the whole texts, hidden columns included, in the form addRow takes apart again.
QString DataGrid::rowText(int row) const
{
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << cellText(row, c);
    return cells.join(u'\t');
}

int DataGrid::firstShownColumn() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

int DataGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Moves the current cell but leaves the selection alone; a caller that wants the row highlighted
// adds addSelectedRow, as sortRowsBy does. A row outside the grid leaves no cell current.
void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    // A shown column is needed because QTableView does not scroll to a cell in a hidden one.
    const QModelIndex i = m_model->index(row, firstShownColumn());
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    scrollTo(i);
}

QList<int> DataGrid::selectedRowList() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model promises no order, so the rows are sorted from top to bottom here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::addSelectedRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Gives -1 for a grid without rows. Otherwise a viewport that finds no row at its upper edge falls
// back to row 0.
int DataGrid::topRow() const
{
    if (rowCount() == 0)
        return -1;
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

void DataGrid::sortRowsBy(int column)
{
    const int current = currentRow();
    // The row is found again by its value in column 0, which therefore has to tell rows apart; its
    // number is worthless after the sort.
    const QVariant key = current >= 0 ? value(current, 0) : QVariant();
    GridSortByColumn(*this, column);
    if (current < 0)
        return;
    if (const auto row = findRow(key)) {
        clearSelection();
        addSelectedRow(*row);
        setCurrentRow(*row);
    }
}

// The constructor switches all edit triggers off. Setting an editor switches them on for both
// views, and the model's flags then decide cell by cell.
void DataGrid::editingAllow()
{
    // A cell with an editor opens it as soon as it is made current, as a
    // spreadsheet does; the read-only ones still open nothing.
    const EditTriggers triggers =
        CurrentChanged | DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed;
    setEditTriggers(triggers);
    m_fixed->setEditTriggers(triggers);
}

void DataGrid::setColumnEditor(const QString& column, const CellEditor& editor)
{
    m_model->setColumnEditor(column, editor);
    editingAllow();
}

void DataGrid::setCellEditors(CellEditorOf editorOf)
{
    m_model->setCellEditors(std::move(editorOf));
    editingAllow();
}

QWidget* DataGrid::cellEditorWidget() const
{
    if (QWidget* editor = m_delegate->openEditor())
        return editor;
    return m_fixedDelegate->openEditor();
}

void DataGrid::commitEdit()
{
    // The two views need different ways: commitData works on the grid's own editors, and it is
    // protected in the leading view, so there the delegate writes the text straight into the
    // shared current cell. Without an open editor nothing happens.
    if (QWidget* editor = m_delegate->openEditor())
        commitData(editor);
    else if (QWidget* fixed = m_fixedDelegate->openEditor())
        m_fixedDelegate->setModelData(fixed, m_model, m_fixed->currentIndex());
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Sent before the view acts on the key, so a listener still sees the old current row.
    emit keyPressed(event->key(), event->modifiers());
    userInput([&] { QTableView::keyPressEvent(event); });
}

void DataGrid::keyboardSearch(const QString& search)
{
    userInput([&] { QTableView::keyboardSearch(search); });
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    userInput([&] { QTableView::mousePressEvent(event); });
}

void DataGrid::mouseMoveEvent(QMouseEvent* event)
{
    userInput([&] { QTableView::mouseMoveEvent(event); });
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    userInput([&] { QTableView::mouseReleaseEvent(event); });
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The pick, if there is one, has run by the time dblClicked is sent, so listeners find the
    // grid as the pick left it.
    userInput([&] { QTableView::mouseDoubleClickEvent(event); });
    if (event->button() == Qt::LeftButton)
        emit dblClicked();
}

void DataGrid::setRowPick(RowPick pick)
{
    m_rowPick = std::move(pick);
}

// Runs the view's own handling of an input event and, if a row pick is set, calls the pick once
// afterwards with the row the event reached. While handle() runs, GridSelection asks heldForPick
// about each change, and changes to another row are held back.
void DataGrid::userInput(const std::function<void()>& handle)
{
    // Handlers can call each other, as a key press leads to keyboardSearch; the inner call only
    // passes through, so one event gives at most one pick.
    if (!m_rowPick || m_inInput) {
        handle();
        return;
    }
    m_pickedRow = -1;
    {
        const QScopedValueRollback input(m_inInput, true);
        handle();
    }
    // The view is done with the event: the pick may fill the grid anew.
    const int row = std::exchange(m_pickedRow, -1);
    if (row >= 0 && row < rowCount()) {
        // A copy, so the running function stays alive even if it sets another row pick.
        const RowPick pick = m_rowPick;
        pick(row);
    }
}

// Returns true when a selection change must not happen now. With row 3 selected and a click on row
// 7, the view asks to make row 7 current: 7 is noted and the change held, further requests for it
// are held as well, and userInput then calls the pick with 7. Outside user input, changes go
// through, so code can select freely.
bool DataGrid::heldForPick(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (m_focusEntering)
        return true;
    if (!m_inInput)
        return false;
    const QItemSelection selected = selectionModel()->selection();
    // The row counted as shown is the selected one, not the current one; -1 means nothing is
    // selected, and then any valid row counts as a new choice.
    const int shown = selected.isEmpty() ? -1 : selected.first().top();
    if (index.isValid() && index.row() != shown) {
        // The first row the event reaches is the one chosen.
        if (m_pickedRow < 0)
            m_pickedRow = index.row();
        return true;
    }
    // Within the row shown the current cell moves; the row stays selected.
    return (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) ||
           (!index.isValid() && (command & QItemSelectionModel::Clear));
}

bool DataGrid::viewportEvent(QEvent* event)
{
    if (ActivationRepaintNeedless(*this, event))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fixed->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit dblClicked(); // the press before it made the row current
    return QTableView::eventFilter(watched, event);
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    {
        // The view makes its first row current as it takes the focus: for a
        // grid with a row pick that is no choice.
        const QScopedValueRollback entering(m_focusEntering, bool(m_rowPick));
        QTableView::focusInEvent(event);
    }
    // Sent after the guard has ended, so a listener may set the current row without being held.
    emit focusReceived();
}

namespace {

bool IsNumericType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Goes by the stored type, not the content: an int 12 is numeric, while the string 12 and a bool
// are not. Null and invalid values are not numeric either.
bool IsNumeric(const QVariant& value)
{
    return value.isValid() && !value.isNull() && IsNumericType(value.metaType().id());
}

// The text findRow compares with: numbers through NumberPlain, other values through toString, and
// null as an empty string.
QString GridValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return IsNumeric(value) ? NumberPlain(value.toDouble()) : value.toString();
}

// --- bound mode --------------------------------------------------------------

void DataGrid::setRowWriter(RowWriter writer)
{
    // The signals are connected when the first writer is set; replacing it later only swaps the
    // function, which the connections read through the member.
    const bool first = !m_rowWriter;
    m_rowWriter = std::move(writer);
    if (!first)
        return;
    // Held as a persistent index, so it follows the row through a sort and turns invalid if the
    // row is removed, leaving nothing to write.
    connect(m_model, &GridModel::cellEdited, this,
            [this](int row, int) { m_changedRow = m_model->index(row, 0); });
    // After a reset the rows are new ones, and an edit of an old row must not be written under a
    // new row's number.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { m_changedRow = QPersistentModelIndex(); });
    // The view has taken the open editor's text before the row changes.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Moving between cells of the edited row writes nothing; the row is written once,
                // when it is left.
                if (m_changedRow.isValid() && current.row() != m_changedRow.row())
                    rowWriteBack();
            });
}

// Writes the edited row now instead of waiting for the row to be left. Without an edited row or a
// writer it only commits the open editor.
void DataGrid::rowWriteBack()
{
    // Comes first because text still in an editor may be what marks the row as changed.
    commitEdit();
    if (!m_changedRow.isValid() || !m_rowWriter)
        return;
    const int row = m_changedRow.row();
    // Forgotten before the writer runs: a writer that moves the current row would otherwise come
    // back here and write the same row again.
    m_changedRow = QPersistentModelIndex();
    m_rowWriter(row);
}
