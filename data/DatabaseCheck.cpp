/*
 * Decides whether a database file can serve as the program's own, and words the failures for the
 * user. The open tries the path on a throwaway connection, runs the check there and turns a bad
 * verdict into a DataError, adding a sentence on the .bak copy when one exists. Only after a good
 * verdict is the caller's connection opened on the same path. Failures that come later, in the
 * upgrade or the load, are reworded separately from the error's number and description.
 */
#include "data/DatabaseCheck.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// SQLite's extended codes carry the primary code in the low byte, so the mask catches each
// variant: 779 (SQLITE_CORRUPT_INDEX) & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(const DataError& error)
{
    const int primary = error.number() & 0xff;
    return primary == kErrCorrupt || primary == kErrNotADatabase;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

const QStringList& CoreTables()
{
    static const QStringList tables{u"tblRuns"_s,       u"tblCars"_s,
                                    u"tblEvents"_s,     u"tblTracks"_s,
                                    u"tblViews"_s,      u"tblListViewColumns"_s,
                                    u"tbl14MileView"_s, u"tbl18MileView"_s,
                                    u"tblProView"_s,    u"tblThrottleStopView"_s};
    return tables;
}

DatabaseCheck TarmigoDatabaseCheck(Database& db, CheckDepth depth)
{
    DatabaseCheck check;
    try {
        const QStringList tables = db.tables();
        // SQLite opens a file of zero bytes without complaint, as a database with no tables.
        // Tested first, since the next step would call it Foreign with all the core tables
        // missing.
        if (tables.isEmpty()) {
            check.verdict = DatabaseCheck::Verdict::Empty;
            check.detail = u"The file holds no tables."_s;
            return check;
        }
        for (const QString& table : CoreTables())
            if (!db.tableName(table))
                check.missingTables << table;
        // Must return before the reads below: selecting from a missing table fails with an error
        // that is not damage, which would be thrown instead of giving a verdict.
        if (!check.missingTables.isEmpty()) {
            check.verdict = DatabaseCheck::Verdict::Foreign;
            check.detail = u"Tables found: "_s + tables.join(u", "_s);
            return check;
        }
        // A table whose pages are gone fails on its first read.
        for (const QString& table : CoreTables())
            db.scalar(u"SELECT 1 FROM %1 LIMIT 1"_s.arg(SqlName(table)));
        if (depth == CheckDepth::Integrity) {
            QStringList problems;
            for (const Record& row : db.query(u"PRAGMA quick_check(5)"_s))
                problems << row.value(0).toString();
            // A sound file gives exactly one row, "ok"; a damaged one gives up to five rows of
            // findings. A result with no rows counts as damage too.
            if (problems != QStringList{u"ok"_s}) {
                check.verdict = DatabaseCheck::Verdict::Damaged;
                check.detail = problems.join(u'\n');
            }
        }
    } catch (const DataError& error) {
        // Any statement above can land here, even the first listing of the tables.
        if (!IsDamage(error))
            throw;
        check.verdict = DatabaseCheck::Verdict::Damaged;
        check.detail = error.detail().isEmpty() ? error.description() : error.detail();
    }
    return check;
}

QString DatabaseCheckText(const DatabaseCheck& check, const QString& path)
{
    switch (check.verdict) {
    case DatabaseCheck::Verdict::Tarmigo:
        return QString();
    case DatabaseCheck::Verdict::Empty:
        return u"The file '%1' holds no Tarmigo records: it is empty."_s.arg(Native(path));
    case DatabaseCheck::Verdict::Foreign:
        // All three values go into one arg() call, so a path that itself contains "%3" is not
        // filled in by a later replacement. One missing table reads "the table tblCars", two read
        // "the tables tblRuns, tblCars".
        return u"The file '%1' is not a Tarmigo database: it lacks the table%2 %3."_s.arg(
            Native(path), check.missingTables.size() > 1 ? u"s"_s : QString(),
            check.missingTables.join(u", "_s));
    case DatabaseCheck::Verdict::Damaged:
        return u"The database '%1' is damaged."_s.arg(Native(path));
    }
    return QString();
}

QString BackupPathOf(const QString& databasePath)
{
    return databasePath + u".bak"_s;
}

QString BackupSentence(const QString& databasePath)
{
    const QString backup = BackupPathOf(databasePath);
    // A folder of that name does not count as a copy.
    if (!QFileInfo(backup).isFile())
        return QString();
    return u"The last copy Tarmigo kept of your records is '%1'."_s.arg(Native(backup));
}

void TarmigoDatabaseOpen(Database& db, const QString& path, int busyTimeoutMs)
{
    auto withBackup = [&path](const QString& text) {
        const QString sentence = BackupSentence(path);
        return sentence.isEmpty() ? text : text + u' ' + sentence;
    };
    {
        // The file is looked at on a connection of its own, so that db
        // keeps its database when this one is refused.
        Database probe;
        try {
            probe.open(path, busyTimeoutMs);
        } catch (const DataError& error) {
            if (!IsDamage(error))
                throw;
            throw DataError(error.number(), error.source(), withBackup(error.description()),
                            error.detail());
        }
        // Runs at the default depth, Tables, so an open does not pay for quick_check.
        const DatabaseCheck check = TarmigoDatabaseCheck(probe);
        if (!check.ok())
            throw DataError(check.verdict == DatabaseCheck::Verdict::Damaged ? kErrCorrupt
                                                                             : kErrNotADatabase,
                            kDataSource, withBackup(DatabaseCheckText(check, path)), check.detail);
    }
    // The probe's scope has ended, so its connection is gone before this one opens.
    db.open(path, busyTimeoutMs);
}

DataError DatabaseFailure(const DataError& error, const QString& path, DatabaseWork work)
{
    // An error already worded keeps its text: a Foreign refusal, for instance, carries the list of
    // tables found as its detail. An upgrade error is reworded whatever its source.
    if (!error.detail().isEmpty() ||
        (work == DatabaseWork::Load && error.source() != kEngineSource))
        return error;
    QString reason = EngineProblemWords(error.number());
    // Without words for the number, the engine's text decides: "no such table: tblCars" gives the
    // first reason, other texts the second.
    if (reason.isEmpty())
        reason = error.description().startsWith(u"no such"_s)
                     ? u"a table or column that Tarmigo needs is missing from it"_s
                     : u"the database refused a change or a question"_s;
    QString text;
    if (work == DatabaseWork::Upgrade) {
        text = u"Tarmigo could not bring the database '%1' up to date: %2. The step that "
               "failed changed nothing."_s.arg(Native(path), reason);
        if (const QString sentence = BackupSentence(path); !sentence.isEmpty())
            text += u' ' + sentence;
    } else {
        text = u"Tarmigo could not read your records from the database '%1': %2."_s.arg(
            Native(path), reason);
    }
    return DataError(error.number(), error.source(), text, error.description());
}
