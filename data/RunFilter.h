#pragma once

#include "data/ColumnCatalogue.h"
#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

struct RunContext;

// The run filter as data: conditions on run columns, read from what the user
// typed, and the statement they make with the car, event and track current at
// each load. No text the user typed ever becomes SQL: field and table names
// come from the catalogue and are checked against the schema whenever a
// statement is made, operators are fixed texts, values are bound.

enum class FilterOp { Between, Equal, LessEqual, GreaterEqual, Less, Greater };

// "Between", "=", "<=", ">=", "<", ">": the operators offered, in this order.
const QStringList& FilterOperatorTexts();
std::optional<FilterOp> FilterOpRead(const QString& text);
QString FilterOpText(FilterOp op);

// How a column's values compare, by its catalogue type word (exact, case
// included): "Text" (a look-up when the catalogue shows the column through a
// look-up table), "Date", "Time", "Boolean"; anything else is a number.
enum class FilterKind { Text, Lookup, Date, Time, Boolean, Number };
FilterKind FilterKindOf(const ColumnCatalogue& catalogue, const QString& field,
                        const QString& dataType);

// A look-up compares names, not keys: it only takes "=".
bool FilterOpAllowed(FilterKind kind, FilterOp op);

// The names a look-up column shows, for the user to choose from: each once,
// without blanks around it, in alphabetical order; none when the catalogue's
// look-up names a table or column the database lacks.
QStringList FilterLookupNames(Database& db, const ColumnCatalogue& catalogue, const QString& field);

// One condition as the user gave it: a ticked row of the filter window.
struct FilterEntry {
    QString field;    // the catalogue's sFieldName
    QString dataType; // the catalogue's sDataType
    QString caption;  // the column's caption in the run grid
    QString op;       // the operator's text
    QString value1;
    QString value2; // the second value of "Between"
};

// One usable condition. Values are what is bound: a text (Text, and the name
// of a Lookup), a double (Number), a QDate, a QTime or a bool; a null QVariant
// for an empty value, which finds the runs whose cell is empty.
struct FilterCondition {
    QString field; // a tblRuns column
    FilterKind kind = FilterKind::Text;
    FilterOp op = FilterOp::Equal;
    QVariant value1;
    QVariant value2;
    // Number: the decimals the grid shows (the column's display pattern), so
    // a value matches the runs that show it; -1 compares exactly.
    int decimals = -1;
    // Lookup: the table and its column of names; its key column bears the
    // name of the runs' column.
    QString lookupTable;
    QString lookupName;
};

// The filter in force: while active, its conditions choose the runs of the
// current car, event and track.
struct RunFilter {
    bool active = false;
    // What the user asked for, in words, for the filter tool's tip.
    QString description;
    std::vector<FilterCondition> conditions;
};

// A condition the filter cannot use, and why, in the user's words.
struct FilterProblem {
    int entry = 0; // position in the entries given
    QString reason;
};

struct FilterReading {
    std::vector<FilterCondition> conditions;
    QString description;
    // Nothing may be applied while there is one.
    std::vector<FilterProblem> problems;
};

// Reads the entries into conditions and their description. A value that does
// not read as its column's kind, a look-up name its table lacks, an operator
// the column does not take, or a field the runs do not have is a problem of
// its entry; every entry is looked at, so all problems are told at once.
FilterReading RunFilterRead(Database& db, const ColumnCatalogue& catalogue,
                            const std::vector<FilterEntry>& entries);

// A statement and the values bound to its placeholders, in order.
struct FilterStatement {
    QString sql;
    QVariantList params;
};

// The runs the context's filter lets through, of its car and (when not 0) its
// event and track: "SELECT * FROM tblRuns WHERE ...", without ORDER BY. Names
// are checked against the schema: one that is gone throws the item-not-found
// error. Empty while no filter is in force.
FilterStatement RunFilterStatement(Database& db, const RunContext& context);

// The same conditions alone, for a statement of one's own on tblRuns (columns
// qualified by "tblRuns.").
QString RunFilterWhere(Database& db, const RunContext& context, QVariantList& params);

// True when the context's filter finds at least one run.
bool RunFilterFindsRuns(Database& db, const RunContext& context);
