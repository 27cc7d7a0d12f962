#pragma once

#include "ui/common/DataGrid.h"

#include <QString>
#include <QVariant>

#include <optional>

// Small questions and moves on a DataGrid that the windows share.

// The shown flag of the first column with that name (exact, case included);
// false when no column has it.
bool GridColumnByName(const DataGrid& grid, const QString& name);

// The first row whose cell in the column shows the value's text; none when
// no row does (never "the last row").
std::optional<int> GridFindRow(const DataGrid& grid, int column, const QVariant& value);

// Writes a tab-separated row text into the current row, from column 0 on,
// each field trimmed of blanks; every cell is written, those the text has no
// field for (or a blank one) with the empty text.
void GridRowFromTabText(DataGrid& grid, const QString& text);

// After the row at `removed` was taken out: selects and makes current the
// last row when the removed one was last, else the one before it, else the
// row shown at the top. Returns that row's position, -1 for an empty grid.
int GridRowAfterDelete(DataGrid& grid, int removed);

// The value, or 0 when it holds none that can be read.
QVariant VariantOrZero(const QVariant& value);

// Sorts all rows by the column, ascending and stable, as a header click does
// (a position below 0 means column 0). Runs to its end before anything else
// can touch the grid: no window events are handled during the sort.
void GridSortByColumn(DataGrid& grid, int column);

// DateSortKey lives with the grid's cells (data/GridTable.h).
