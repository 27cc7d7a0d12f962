#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Small questions every window asks the database. Table and column names
// are checked against the schema (without case) and quoted; values are bound.

// True when no row of the table has the key in the column, that is when a
// record the column refers to may be deleted. An empty argument is a
// parameter error: reported, and false.
bool TableDelCheck(Database& db, const QString& table, const QString& column, const QVariant& key);

// The value of strFind in the first row whose strLook equals vntSearchVal:
// a null QVariant when that column is Null, the empty text when there is no
// such row. Wrong names, or a value never assigned (an invalid QVariant), are
// reported and give the empty text.
QVariant TableLookup(Database& db, const QString& strTable, const QString& strLook,
                     const QString& strFind, const QVariant& vntSearchVal);

// Adds a name to a look-up table (key first, name second) and returns the
// key the database gave it; a name the table holds already, blanks around
// and case aside, is not added again: its row's key comes back.
qint64 RecordAddName(Database& db, const QString& name, const QString& table);

// The parameters a look-up names, as its report of wrong ones calls them.
enum class LookupParameter { Table, Look, Find, SearchValue };
// One line of that report: the parameter's name, aligned, and the value given.
QString LookupParameterLine(LookupParameter parameter, const QString& value);
// The report of wrong look-up parameters, one line each under "The following
// parameters are in error", titled "TableLookup()". Nothing for no lines.
void LookupParametersReport(const QStringList& lines);

bool TableExists(Database& db, const QString& table);
// The table must exist; for a missing one the item-not-found error is thrown.
bool FieldExists(Database& db, const QString& table, const QString& column);
