#pragma once

#include "data/ColumnCatalogue.h"
#include "data/Database.h"
#include "data/GridTable.h"
#include "data/RunContext.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

// The run grid as data: the column catalogue, the views and their layouts,
// and the rows of runs built by the catalogue's rules.

// The catalogue's words as the grid takes them: exact, case included.
GridType GridTypeOf(const QString& dataType);
GridAlign GridAlignOf(const QString& alignment);
// The grid width in twips of a catalogue width: 1.2 times it, or 0 (the grid's
// default) for 0, a negative value or Null.
int GridWidthOf(const QVariant& columnWidth);
// A grid column made from a catalogue row.
GridColumn GridColumnOf(const CatalogueRow& row);

// One row of tblViews.
struct ViewInfo {
    qint64 id = 0;
    QString name;
    QString table;
    bool readOnly = false;
    bool isDefault = false;
};
// Every view, the delivered ones first, then by name.
std::vector<ViewInfo> ViewsRead(Database& db);

// The catalogue ids a layout table shows, in ascending lOrder. A missing
// table, or one without the layout columns, throws the item-not-found error.
std::vector<qint64> ViewLayoutIds(Database& db, const QString& layoutTable);

// The view a grid shows. When the chosen view's layout table is missing or
// lacks a layout column, the grid falls back to a delivered view (the default
// one first), or to the catalogue itself, and `problem` says what is wrong.
// Any other failure of the database is thrown.
struct ResolvedView {
    ViewInfo view;
    std::vector<qint64> layoutIds;
    std::optional<QString> problem;
};
ResolvedView ViewResolve(Database& db, qint64 viewId);

// The columns of a run grid: the hidden key column, then the layout's
// columns that the run list's catalogue has. With a run filter in force the
// run number (position 1) and the event (position 4) are added when the
// view does not show them.
QList<GridColumn> RunGridColumns(const ColumnCatalogue& catalogue,
                                 const std::vector<qint64>& layoutIds, bool filterActive);

// Turns run records into grid cells by the catalogue, keeping each value as
// it is stored: numbers, look-up keys, yes/no values and date stamps as
// number cells that take their shown form (the pattern, the name, the word,
// the date) only when shown; texts kept once each. Each look-up table is
// read once, when the builder is made.
class RunRowBuilder {
public:
    RunRowBuilder(Database& db, const ColumnCatalogue& catalogue, const QList<GridColumn>& columns);

    // The tblRuns column of each grid column, checked and quoted, without a
    // qualifier; empty where the runs have no such column.
    QStringList selectList() const;
    // The look-ups of these columns that name a table or column the database
    // lacks, one line each in the look-ups' report form. Their cells stay empty.
    const QStringList& problems() const { return m_problems; }
    // The columns whose field the runs lack. Their cells stay empty.
    const QStringList& missingFields() const { return m_missingFields; }
    // The tables the look-ups read.
    const QStringList& lookupTables() const { return m_lookupTables; }

    // Gives the columns the builder was made for the forms of their cells and
    // their look-ups' names; the rows it adds show through them.
    void shape(QList<GridColumn>& columns) const;
    // Adds one run; values[i] is grid column i's value.
    void append(GridTable& table, const QVariantList& values) const;
    // Adds one run read by selectList(): value i is grid column i's.
    void append(GridTable& table, const RowView& row) const;
    // The values of a record, in grid column order.
    QVariantList valuesOf(const Record& run) const;

    // One value as the statement gives it.
    using Value = RowView::Field;

private:
    enum class Rule { Plain, NumberPattern, Lookup, YesNo, DateTime, Missing };
    struct ColumnRule {
        Rule rule = Rule::Plain;
        QString field; // the runs' spelling, empty when missing
        // The look-up's names, for the column and for checking a key.
        std::shared_ptr<const GridLookup> lookup;
        // The catalogue calls the column a number: a text there that names
        // no finite number ("NaN", "inf") is shown empty.
        bool numberColumn = false;
    };
    GridCell cellOf(GridTable& table, const ColumnRule& rule, const Value& value) const;

    std::vector<ColumnRule> m_rules;
    QStringList m_problems;
    QStringList m_missingFields;
    QStringList m_lookupTables;
};

// What a run grid of a view shows, kept for the loads that follow until the
// views, the layout, the catalogue, a look-up table or the schema change: the
// view (with its problem, if it fell back), the columns, shaped, and the
// builder of their rows.
struct RunGridPlan {
    ResolvedView view;
    QList<GridColumn> columns;
    std::shared_ptr<const RunRowBuilder> builder;
};
// The plan of the context's view; with a layout (catalogue ids in the order
// shown) the plan of those columns for the context's view.
std::shared_ptr<const RunGridPlan> RunGridPlanRead(Database& db, const RunContext& context,
                                                   const std::vector<qint64>* layoutIds = nullptr);

// The run statement of a grid: the runs of the context's car, narrowed by
// its event and track (0 = all) and, while one is in force, by the run
// filter's conditions; ordered by run date and time. The select list holds
// quoted tblRuns columns without a qualifier (RunRowBuilder::selectList), an
// empty entry for NULL. Values are bound: params receives them. A filter on a
// column the schema no longer has throws the item-not-found error.
QString RunGridStatement(Database& db, const RunContext& context, const QStringList& selectList,
                         QVariantList& params);

// Everything a run grid shows: its columns and rows, the view they follow
// (with its problem, if it fell back) and the catalogue's problems, each
// found once for the whole load.
struct RunGridData {
    QList<GridColumn> columns;
    GridTable table;
    ResolvedView view;
    QStringList catalogueProblems; // look-up lines, as RunRowBuilder::problems
    QStringList missingFields;
    // The failure of the run statement: the columns stand, the table has no rows.
    std::optional<DataError> rowsFailure;
};
// The grid of the context's view, car, event, track and filter.
RunGridData RunGridRead(Database& db, const RunContext& context);
// The same with a layout of its own in place of the view's: catalogue ids in
// the order shown, as the view editor applies them. The view stays the
// context's; nothing falls back.
RunGridData RunGridRead(Database& db, const RunContext& context,
                        const std::vector<qint64>& layoutIds);

// The grid row text of one run: the cells of the grid's columns, joined by
// tabs, field 0 the run's key. A tab inside a value becomes a blank, so the
// fields always line up with the columns. Broken look-ups are reported.
QString GridRowTextBuild(Database& db, const QList<GridColumn>& columns, const Record& run);
// The same as cell texts, one per column.
QStringList GridRowCells(Database& db, const QList<GridColumn>& columns, const Record& run);

// The one report of the catalogue's problems: wrong look-up names in the
// look-ups' own report, then the fields the runs lack under the title given.
void CatalogueProblemsReport(const QStringList& lookupLines, const QStringList& missingFields,
                             const QString& title);

// The notes of a run; nullopt when no run has the key (deleted elsewhere).
std::optional<QString> RunNotes(Database& db, qint64 runId);

// Deletes a run, in one transaction; false when no run had the key.
bool RunDelete(Database& db, qint64 runId);
