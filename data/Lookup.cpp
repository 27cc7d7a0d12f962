/*
 * Answers small questions about rows, tables and columns through Database, taking the names as the
 * schema gives them before any SQL is built. Wrong arguments end in two ways: TableLookup, and
 * TableDelCheck for empty ones, show a message and return a plain value, while a table that
 * requireTable does not find ends the call with an error. Both messages pass through
 * ParameterError.
 */
#include "data/Lookup.h"

#include "data/Message.h"

using namespace Qt::StringLiterals;

namespace {

void ParameterError(const QString& text, const QString& title, MsgIcon icon)
{
    MsgRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    MsgShow(request);
}

// Zero and a text of blanks are not empty: they count as keys to search for.
bool IsEmptyArgument(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
}

} // namespace

bool TableDelCheck(Database& db, const QString& table, const QString& column, const QVariant& key)
{
    if (table.isEmpty() || column.isEmpty() || IsEmptyArgument(key)) {
        ParameterError(u"TableDelCheck() Parameter Error"_s, u"TableDelCheck()"_s,
                       MsgIcon::Exclamation);
        return false;
    }
    const QString t = db.requireTable(table);
    const QString c = db.requireColumn(t, column);
    // The constant 1 is selected, not the column, so a hit gives a valid value whatever the row
    // holds.
    const QVariant found =
        db.scalar(u"SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(SqlName(t), SqlName(c)), {key});
    return !found.isValid();
}

QVariant TableLookup(Database& db, const QString& strTable, const QString& strLook,
                     const QString& strFind, const QVariant& vntSearchVal)
{
    const auto table = db.tableName(strTable);
    std::optional<QString> look;
    std::optional<QString> find;
    QString line;
    // The chain stops at the first wrong argument, so the report has one line. The order matters:
    // the column checks need the table's name, and look and find are set inside their own
    // conditions. A null value that is still valid passes.
    if (!table) {
        line = LookupParameterLine(LookupParameter::Table, strTable);
    } else if (!(look = db.columnName(*table, strLook))) {
        line = LookupParameterLine(LookupParameter::Look, strLook);
    } else if (!(find = db.columnName(*table, strFind))) {
        line = LookupParameterLine(LookupParameter::Find, strFind);
    } else if (!vntSearchVal.isValid()) {
        line = LookupParameterLine(LookupParameter::SearchValue, QString());
    }
    if (!line.isEmpty()) {
        LookupParametersReport({line});
        return u""_s;
    }

    // The first row in the table's own order, as the look-up always did.
    const auto row = db.first(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1"_s.arg(
                                  SqlName(*find), SqlName(*table), SqlName(*look)),
                              {vntSearchVal});
    if (!row)
        return u""_s;
    // Null and no row stay apart: the first gives NullValue(), the second the empty text.
    const QVariant value = row->value(0);
    return value.isNull() ? NullValue() : value;
}

qint64 RecordAddName(Database& db, const QString& name, const QString& table)
{
    const QString t = db.requireTable(table);
    const QStringList columns = db.columns(t);
    // The columns are taken by position, so a table with fewer than two would put at(1) out of
    // range.
    if (columns.size() < 2)
        throw DataError(kErrItemNotFound, kDataSource,
                        u"The table '%1' has no name column."_s.arg(t));
    const QString key = SqlName(columns.at(0));
    const QString text = SqlName(columns.at(1));
    // One row a name: a name the table holds already (case aside, as the
    // column compares) gives that row's key.
    Transaction work(db);
    // With rows 3 "Oak" and 7 "oak ", the name " OAK" gives 3, the lowest key. The search and the
    // insert share one transaction, and both returns commit it first.
    if (const auto row = db.first(
            u"SELECT %1 FROM %2 WHERE trim(%3) = trim(?) COLLATE NOCASE ORDER BY %1 LIMIT 1"_s.arg(
                key, SqlName(t), text),
            {name})) {
        work.commit();
        return row->value(0).toLongLong();
    }
    // The name is stored as given, with any blanks around it; trimming is done only for the
    // comparison.
    const qint64 added =
        db.insert(u"INSERT INTO %1 (%2) VALUES (?)"_s.arg(SqlName(t), text), {name});
    work.commit();
    return added;
}

QString LookupParameterLine(LookupParameter parameter, const QString& value)
{
    // Each label is padded to twelve characters, so the colons stand under each other.
    switch (parameter) {
    case LookupParameter::Table:
        return u"    strTable: "_s + value;
    case LookupParameter::Look:
        // The look-up column's line has always ended the report with a line break.
        return u"     strLook: "_s + value + kCrLf;
    case LookupParameter::Find:
        return u"     strFind: "_s + value;
    case LookupParameter::SearchValue:
        return u"vntSearchVal: "_s + value;
    }
    return value;
}

void LookupParametersReport(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // A strLook line brings its own line break, so a line joined after it is set off by a blank
    // one.
    ParameterError(u"The following parameters are in error"_s + kCrLf + lines.join(kCrLf),
                   u"TableLookup()"_s, MsgIcon::Critical);
}

bool TableExists(Database& db, const QString& table)
{
    // Asks tableName, not requireTable, so a missing table is an answer here and no error.
    return db.tableName(table).has_value();
}

bool FieldExists(Database& db, const QString& table, const QString& column)
{
    const QString t = db.requireTable(table);
    return db.columnName(t, column).has_value();
}
