#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

// The table of the runs.
inline const QString kRunsTable = QStringLiteral("tblRuns");

// The kinds a column is declared with, and how each is stored in SQLite.
enum class ColumnKind { Counter, Integer, Number, Text, Memo, YesNo, DateTime, Currency };

QString SqlColumnType(ColumnKind kind);

// "ALTER TABLE <table> ADD COLUMN <column> <type>".
void AddColumn(Database& db, const QString& table, const QString& column, ColumnKind kind);

// The column groups shared by tblRuns, tblCarSetup and tblCars, in their
// stored order.
const QStringList& SetupColumns();
const QStringList& BaseTuneColumns();
const QStringList& NozzleColumns();
const QStringList& TimeSlipColumns();
const QStringList& WeatherColumns();
const QStringList& CustomColumns();

// Every column of the tables that carry the groups: the table's own columns,
// then its groups. Every read and write of a run, a car or a car setup names
// its columns from these lists.
// tblRuns: the run's own columns and all six groups.
const QStringList& RunColumns();
// tblCars: the car's own columns and the setup, base, nozzle and custom groups.
const QStringList& CarColumns();
// tblCarSetup: a copy of a run's columns, its category and its distance.
const QStringList& CarSetupColumns();

// A column's declaration built from what the engine reports of it: "TEXT
// COLLATE NOCASE", "INTEGER NOT NULL DEFAULT 0", with "PRIMARY KEY" and
// "AUTOINCREMENT" when withKey is set.
QString ColumnDeclaration(const ColumnInfo& column, bool withKey);

// A column of a table as declared: its name and the declaration after it.
struct ColumnDef {
    QString name;
    QString declaration;
};

// The columns of a table as the engine reports them, never read from the
// stored CREATE text (whose comments and quotes a parser could misread).
std::vector<ColumnDef> TableColumnDefs(Database& db, const QString& table);
