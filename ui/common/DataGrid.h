#pragma once

#include "data/GridTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>

class GridCellDelegate;
class GridSelection;

// How the user edits a cell. A cell is read-only until its column, or the
// window for that one cell, gives it another kind.
enum class CellEdit {
    ReadOnly,
    Text,     // typed into
    DropDown, // chosen from a list
    CheckBox, // ticked: its value is yes (-1) or no (0)
};

struct CellEditor {
    CellEdit kind = CellEdit::ReadOnly;
    // DropDown: the entries, in the order offered.
    QStringList items;
    // DropDown: only an entry of the list can be chosen; when false, any
    // text can be typed as well.
    bool listOnly = true;

    static CellEditor readOnly() { return {}; }
    static CellEditor text() { return {CellEdit::Text, {}, true}; }
    static CellEditor checkBox() { return {CellEdit::CheckBox, {}, true}; }
    static CellEditor dropDown(const QStringList& items, bool listOnly = true)
    {
        return {CellEdit::DropDown, items, listOnly};
    }
};

// The editor of one cell, asked whenever the cell is shown or edited; none
// leaves the cell to its column's editor.
using CellEditorOf = std::function<std::optional<CellEditor>(int row, int column)>;
// ---- Cell styles -------------------------------------------------------------
// A cell's own colours and weight (the style sets of a window). The window
// is asked for them as the cell is drawn, from what the row holds, so the
// styles follow their rows through sorts and refills.
struct GridCellStyle {
    QColor fore; // invalid: the grid's own
    QColor back; // invalid: the grid's own
    bool bold = false;
};
// None: the cell looks as the grid's others do.
using GridCellStyler = std::function<std::optional<GridCellStyle>(int row, int column)>;

// The rows of a DataGrid: typed cells, shown through each column's rules.
// Qt::DisplayRole gives a cell's shown text, Qt::UserRole its value (value()).
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The user's edits: Qt::EditRole for text and drop-down cells,
    // Qt::CheckStateRole for check boxes. A change is reported by cellEdited.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const QList<GridColumn>& columns() const { return m_columns; }
    const GridTable& table() const { return m_table; }

    // Replaces columns and rows in one reset.
    void setContent(QList<GridColumn> columns, GridTable table);
    void insertGridColumn(int position, const GridColumn& column);

    int appendCells(const QStringList& cells);
    void setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    // What a cell holds, not how it shows: a number as a double, a date
    // column's stamp as a QDate, QTime or QDateTime, a yes/no column's as a
    // bool, a text as it stands (a look-up column holds the name); an invalid
    // QVariant for an empty cell or a position outside the grid.
    QVariant value(int row, int column) const;
    // The first row whose cell in the column holds the value: numbers compare
    // by value (a text cell that reads as a number too), dates by their
    // stamp, texts exactly; an empty value finds an empty cell.
    std::optional<int> findRow(const QVariant& value, int column = 0) const;
    void removeGridRow(int row);
    void removeAllRows();
    // Puts the rows in the order of the column; persistent indexes follow
    // their rows.
    void sortRows(int column);

    // Editors, by column name; they stay while columns of that name do.
    void setColumnEditor(const QString& column, const CellEditor& editor);
    void setCellEditors(CellEditorOf editorOf);
    CellEditor cellEditor(int row, int column) const;
    bool hasEditors() const { return !m_editors.isEmpty() || m_editorOf; }
    // A check box cell: a number not 0, or a text that reads as yes.
    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

    // A row marked as wrong shows in a warning colour, the reason as its tip;
    // the mark moves with its row.
    void setRowMark(int row, const QString& reason);
    void clearRowMarks();
    QString rowMark(int row) const { return m_marks.value(row); }

    // The text a cell shows, made when the view first asks for its row and
    // kept while the row is among those shown lately; a long text shows its
    // beginning (LongTextCut), its cell keeps it whole.
    const QString& shownText(int row, int column) const;

    // Cell styles (see GridCellStyle); an empty styler styles nothing.
    void setCellStyler(GridCellStyler styler);
    std::optional<GridCellStyle> cellStyle(int row, int column) const;

signals:
    // The user changed the cell (not code).
    void cellEdited(int row, int column);

private:
    void rowsMoved(const std::vector<int>& newPosition);
    QVariant cellStyleData(const QModelIndex& index, int role) const;
    void shownTextsForget() { m_shownTexts.clear(); }

    QList<GridColumn> m_columns;
    GridTable m_table;
    mutable QHash<int, std::vector<QString>> m_shownTexts;
    QHash<QString, CellEditor> m_editors;
    CellEditorOf m_editorOf;
    QHash<int, QString> m_marks;
    GridCellStyler m_styler;
};

// The data grid of every window: a table of rows found by their key in
// column 0, with columns described by GridColumn (caption, width in twips,
// alignment, display pattern, shown flag). Rows come in as typed cells from a
// loader, or as tab-separated row text from the windows; a value never holds
// a tab, so the cells always line up with the columns. A click on a column
// header sorts the rows by it and keeps the current row selected. Cells are
// read-only unless given an editor: text, drop-down list or check box.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    GridModel* gridModel() const { return m_model; }

    // Columns. Setting the columns removes every row.
    void setColumns(const QList<GridColumn>& columns);
    void setContent(const QList<GridColumn>& columns, GridTable table);
    void insertColumn(int position, const GridColumn& column);
    // Removes all rows and columns.
    void clearGrid();
    int columnCount() const { return m_model->columnCount(); }
    const GridColumn& column(int index) const { return m_model->columns()[index]; }
    // The position of the first column with that name (exact, case
    // included); -1 when no column has it.
    int columnIndex(const QString& name) const;
    const QList<GridColumn>& columns() const { return m_model->columns(); }
    // Columns stay in place at the left while the others scroll; 0 for none.
    void setSplitColumns(int count);
    int splitColumns() const { return m_split; }

    // Rows.
    int rowCount() const { return m_model->rowCount(); }
    // Adds a row at the end from its row text (fields split at tabs); returns
    // its position.
    int addRow(const QString& rowText);
    int addRowCells(const QStringList& cells);
    // Writes the row text over the row whose key is given, or adds it when
    // no row has that key; returns the row's position.
    int replaceRow(const QVariant& key, const QString& rowText);
    // Removes the row whose key is given; its former position, or -1.
    int removeRowByKey(const QVariant& key);
    void removeRow(int row);
    void removeAllRows();
    // The first row whose cell in the column holds the value (see GridModel::findRow).
    std::optional<int> findRow(const QVariant& value, int column = 0) const;
    QString cellText(int row, int column) const;
    // The cell's value (see GridModel::value).
    QVariant value(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The row's shown texts joined by tabs.
    QString rowText(int row) const;

    // The first column the user sees (0 when none is shown).
    int firstShownColumn() const;

    // The current row (-1 for none), the selected rows, the row shown at the top.
    int currentRow() const;
    void setCurrentRow(int row);
    QList<int> selectedRowList() const;
    void addSelectedRow(int row);
    int topRow() const;

    // The header-click sort: sorts by the column and selects the row that
    // was current.
    void sortRowsBy(int column);

    // Editing (see CellEditor). The editor of a column is found by its name;
    // the window's CellEditorOf, when it has one, decides first.
    void setColumnEditor(const QString& column, const CellEditor& editor);
    void setCellEditors(CellEditorOf editorOf);
    CellEditor cellEditor(int row, int column) const { return m_model->cellEditor(row, column); }
    bool isChecked(int row, int column) const { return m_model->isChecked(row, column); }
    void setChecked(int row, int column, bool checked)
    {
        m_model->setChecked(row, column, checked);
    }
    // The cell being edited takes what its editor holds now.
    void commitEdit();
    // The open editor of a text cell (a QLineEdit) or of a drop-down cell (a
    // QComboBox); none while no cell is being edited.
    QWidget* cellEditorWidget() const;
    void setRowMark(int row, const QString& reason) { m_model->setRowMark(row, reason); }
    void clearRowMarks() { m_model->clearRowMarks(); }
    QString rowMark(int row) const { return m_model->rowMark(row); }
    // Cell styles (see GridCellStyle).
    void setCellStyler(GridCellStyler styler) { m_model->setCellStyler(std::move(styler)); }
    std::optional<GridCellStyle> cellStyle(int row, int column) const
    {
        return m_model->cellStyle(row, column);
    }

    // Bound mode: the rows stand for records of a table. A row the user
    // changed is handed to the writer when the current row leaves it, and at
    // rowWriteBack() (the window closing). The writer stores the row, or
    // refuses it and puts the stored values back; either way the row counts
    // as written afterwards.
    using RowWriter = std::function<void(int row)>;
    void setRowWriter(RowWriter writer);
    // Takes what the open editor holds and hands a changed row to the writer.
    void rowWriteBack();
    // The row the user changed that is not written yet; -1 for none.
    int changedRow() const { return m_changedRow.isValid() ? m_changedRow.row() : -1; }

    // A grid whose row stands for the record a window shows: the user's
    // choice of another row (a click, a key, the beginning of a text typed)
    // is handed to `pick` and moves nothing by itself. The current row and
    // the selection stay as they are until `pick` selects by code what is to
    // be shown, so a question asked there sees the grid as it was; the focus
    // coming to the grid makes no row current either. (Such a grid keeps its
    // columns unsplit.)
    using RowPick = std::function<void(int row)>;
    void setRowPick(RowPick pick);
    void keyboardSearch(const QString& search) override;

signals:
    // The user changed a cell: at each key typed into it, at the choice of an
    // entry of its list, at each tick. Changes made by code are not told.
    void changed(int row, int column);
    // The list of a drop-down cell opens, and closes.
    void comboDropDown(int row, int column);
    void comboCloseUp(int row, int column);

    void headClicked(int column);
    // A double-click with the left button anywhere among the rows, also
    // below the last row or on a grid without rows.
    void dblClicked();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void focusReceived();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    friend class GridSelection;
    // Runs the view's own handling of the user's input; a row it would have
    // chosen goes to the row pick afterwards.
    void userInput(const std::function<void()>& handle);
    // True for a change of the current row or the selection that waits for
    // the row pick: one the view's handling of the user's input asks for.
    bool heldForPick(const QModelIndex& index, QItemSelectionModel::SelectionFlags command);
    void applyColumnLayout();
    void placeSplit();
    int splitWidth() const;
    void editingAllow();

    GridModel* m_model;
    // The view of the leading columns, laid over the left of the grid.
    QTableView* m_fixed;
    // One each for the grid and the view of its leading columns: a delegate's
    // editors report to every view it serves.
    GridCellDelegate* m_delegate;
    GridCellDelegate* m_fixedDelegate;
    int m_split = 0;
    // Widths of captions and cell texts measured, by text.
    QHash<QString, int> m_captionWidths;
    QHash<QString, int> m_textWidths;
    QFont m_measuredFont;
    QFont m_measuredCaptionFont;
    RowWriter m_rowWriter;
    QPersistentModelIndex m_changedRow;
    RowPick m_rowPick;
    bool m_inInput = false;
    bool m_focusEntering = false;
    int m_pickedRow = -1;
};

// The text of a value as the grid compares it with a text cell: numbers in
// their plain form, everything else as its text.
QString GridValueText(const QVariant& value);
// True for a value of a number type (not a text that reads as one).
bool IsNumeric(const QVariant& value);
