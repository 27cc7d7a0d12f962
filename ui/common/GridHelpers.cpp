/*
 * Lookups, row writes and selection moves made through DataGrid's own interface, with no state
 * kept between calls.
 */
#include "ui/common/GridHelpers.h"

#include "ui/common/BusyCursor.h"

#include <QStringList>

bool GridColumnByName(const DataGrid& grid, const QString& name)
{
    for (const GridColumn& column : grid.columns())
        if (column.name == name)
            return column.shown;
    return false;
}

std::optional<int> GridFindRow(const DataGrid& grid, int column, const QVariant& value)
{
    return grid.findRow(value, column);
}

void GridRowFromTabText(DataGrid& grid, const QString& text)
{
    const int row = grid.currentRow();
    if (row < 0)
        return;
    // Every cell is written: one that the text leaves empty must not keep
    // the old run's value.
    const QStringList fields = text.split(u'\t');
    // The columns set the count: with three of them, "a", tab, "b" writes "a", "b" and an empty
    // text, while fields past the last column are dropped.
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCellText(row, c, fields.value(c).trimmed());
}

int GridRowAfterDelete(DataGrid& grid, int removed)
{
    const int n = grid.rowCount();
    if (n == 0)
        return -1;
    grid.clearSelection();
    // Here n counts the rows left: with 5 left, removed 4 or more gives row 4, removed 2 gives row
    // 1, and removed 0 gives the top row.
    int row = 0;
    if (removed >= n - 1)
        row = n - 1;
    else if (removed > 0)
        row = removed - 1;
    else
        row = grid.topRow();
    grid.addSelectedRow(row);
    grid.setCurrentRow(row);
    return row;
}

QVariant VariantOrZero(const QVariant& value)
{
    return value.isValid() ? value : QVariant(0);
}

void GridSortByColumn(DataGrid& grid, int column)
{
    const BusyCursor busy;
    grid.gridModel()->sortRows(std::max(0, column));
}
