#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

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

// A column of a table as declared: its name and the declaration after it
// ("TEXT COLLATE NOCASE", "INTEGER NOT NULL DEFAULT 0").
struct ColumnDef {
    QString name;
    QString declaration;
};

std::vector<ColumnDef> TableColumnDefs(Database& db, const QString& table);

// The column definitions of a CREATE TABLE statement, table constraints left out.
std::vector<ColumnDef> ParseCreateTable(const QString& sql);
