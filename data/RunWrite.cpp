/*
 * Writes a run as one INSERT or UPDATE, built from paired lists of columns and values. Column
 * names go into the statement text, so they are first checked against the fixed run columns, while
 * the values are bound as parameters. The caption functions work on the catalogue instead, pairing
 * array index 0 to 5 with the field names Custom1 to Custom6.
 */
#include "data/RunWrite.h"

#include "data/Schema.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Only the program's own run columns reach the statements.
void ColumnsCheck(const RunValues& run)
{
    // Built at the first call and kept in lower case, since SQLite ignores case in column names.
    // The key is left out, so an attempt to write lRun_id ends in the error below.
    static const QSet<QString> known = [] {
        QSet<QString> names;
        for (const QString& column : RunColumns())
            if (column != u"lRun_id")
                names.insert(column.toLower());
        return names;
    }();
    Q_ASSERT(run.columns.size() == run.values.size());
    for (const QString& column : run.columns)
        if (!known.contains(column.toLower()))
            throw DataError(kErrItemNotFound, kDataSource,
                            u"Item not found in this collection: "_s + column);
}

QString CustomFieldName(int i)
{
    return u"Custom"_s + QString::number(i + 1);
}

} // namespace

void RunValues::set(const QString& column, const QVariant& value)
{
    // A column set again under the same spelling keeps its place and takes the later value, so the
    // two lists stay paired by position.
    const qsizetype at = columns.indexOf(column);
    if (at >= 0) {
        values[at] = value;
        return;
    }
    columns << column;
    values << value;
}

qint64 RunInsert(Database& db, const RunValues& run)
{
    ColumnsCheck(run);
    // SQLite accepts no empty column list, so a run without values needs this form and takes the
    // declared defaults.
    if (run.columns.isEmpty())
        return db.insert(u"INSERT INTO tblRuns DEFAULT VALUES"_s);
    QStringList marks;
    marks.fill(u"?"_s, run.columns.size());
    return db.insert(u"INSERT INTO tblRuns (%1) VALUES (%2)"_s.arg(SqlColumnList(run.columns),
                                                                   marks.join(u", "_s)),
                     run.values);
}

bool RunUpdate(Database& db, qint64 runId, const RunValues& run)
{
    ColumnsCheck(run);
    QStringList assignments;
    for (const QString& column : run.columns)
        assignments << SqlName(column) + u" = ?"_s;
    // An UPDATE with nothing to assign would be a syntax error; looking for the key gives the same
    // answer.
    if (assignments.isEmpty())
        return db.scalar(u"SELECT 1 FROM tblRuns WHERE lRun_id = ?"_s, {runId}).isValid();
    // The key is bound last, to match the mark in the WHERE clause. SQLite counts a matched row
    // even when its values stay the same.
    return db.exec(u"UPDATE tblRuns SET %1 WHERE lRun_id = ?"_s.arg(assignments.join(u", "_s)),
                   run.values + QVariantList{runId}) > 0;
}

qint64 RunNewestId(Database& db)
{
    // Nulls sort first, so a run without a date is never the newest while
    // any run has one.
    return db
        .scalar(u"SELECT lRun_id FROM tblRuns ORDER BY dtRun_dt DESC, dtRun_tm DESC, "
                "lRun_id DESC LIMIT 1"_s)
        .toLongLong();
}

std::array<std::optional<QString>, 6> CustomCaptionsRead(Database& db)
{
    std::array<std::optional<QString>, 6> captions;
    for (int i = 0; i < 6; ++i) {
        const std::optional<Record> row =
            db.first(u"SELECT sColumnHeader FROM tblListViewColumns WHERE sFieldName = ? "
                     "ORDER BY lLVC_id LIMIT 1"_s,
                     {CustomFieldName(i)});
        if (row)
            captions[static_cast<std::size_t>(i)] = row->text(u"sColumnHeader"_s);
    }
    return captions;
}

void CustomCaptionsWrite(Database& db, const std::array<QString, 6>& captions)
{
    // Rows that share a field name all take the caption, including the one with the lowest key,
    // which the read picks.
    for (int i = 0; i < 6; ++i)
        db.exec(u"UPDATE tblListViewColumns SET sColumnHeader = ? WHERE sFieldName = ?"_s,
                {captions[static_cast<std::size_t>(i)], CustomFieldName(i)});
}
