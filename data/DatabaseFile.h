#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>

// The database file as a whole: whether a file can serve as a Tarmigo
// database, a consistent copy of the open one, a file copied in beside it
// (the first install's template, a file chosen for a restore), and putting a
// chosen file in its place. Failures are thrown as DataError.

// A file refused as a Tarmigo database; the description says why.
constexpr int kErrNotTarmigoFile = 3343;
// A file that the running program keeps for its database, which a copy may
// not replace.
constexpr int kErrFileInUse = 3045;
// A place a copy cannot be written to: a folder that is not there or takes
// no file, links that lead nowhere, what is not an ordinary file, a file
// whose rights the copy cannot take. The description names the place and
// says what to do.
constexpr int kErrCopyPlace = 3044;

// How much of a file the check reads.
enum class FileCheck {
    // The program's own database, at every start: quick on years of runs.
    Own,
    // A file from elsewhere (a restore): every page, and what it holds.
    Chosen,
};

// Why the file cannot serve as a Tarmigo database, in a racer's words; none
// when it can. It must be an ordinary readable file (never a pipe or a
// device, which are not read), a whole SQLite file that holds the core
// tables, each of them readable. A chosen file must also pass the engine's
// integrity check and hold no triggers, views or virtual tables (a Tarmigo
// file has none; they would run their own code when the program writes).
// A change to it that a kill or a power cut left unfinished (its journal
// lies beside it) is first undone by SQLite, as any open that may write
// does; the file is then what it was before that change. A journal that
// another database left cannot be told from the file's own, so the own
// database is checked page by page after such an undoing. Apart from that
// the file is only read. A file that another program holds locked, or whose
// unfinished change cannot be undone (a read-only folder), is the open's to
// report: for the own database no problem is found, a chosen one is refused.
std::optional<QString> TarmigoFileProblem(const QString& path, FileCheck check = FileCheck::Chosen);

// The copy of the database that the schema upgrade and a restore keep:
// path + ".bak".
QString BackupPathOf(const QString& databasePath);

// A sentence naming the kept copy, for reports about a database that cannot
// be used; empty when there is no copy.
QString BackupSentence(const QString& databasePath);

// Throws kErrNotTarmigoFile, naming the file, why (TarmigoFileProblem,
// FileCheck::Own) and the kept copy, when the file at path cannot serve as
// the program's own database. Asked at every start before the open, and by
// the schema upgrade before its copy takes the place of the kept one.
void TarmigoFileRequire(const QString& path);

// The start-up's open: opens the file at path into db when it is a Tarmigo
// database (TarmigoFileRequire) that can be read and written. Otherwise
// throws DataError, in a racer's words with the path, and db keeps what it
// had.
void TarmigoDatabaseOpen(Database& db, const QString& path, int busyTimeoutMs);

// What the database was doing when it failed after the open.
enum class DatabaseWork { Upgrade, Load };

// A failure after the open, said for the user: it names the database, says
// what went wrong in a racer's words and, for the upgrade, names the kept
// copy; the engine's text becomes the detail. An error already said for the
// user (one with a detail, or a refused file), and one of a load that is not
// the engine's, is passed on as it is.
DataError DatabaseFailure(const DataError& error, const QString& path, DatabaseWork work);

// Writes a consistent copy of the open database to path, replacing a file
// there, which keeps its mode and access list and, where the system lets
// it, its group. A link is followed to the file it leads to, which takes
// the copy: the link stays a link. The engine writes the copy under a
// staged name beside that file, it reaches the disk, then takes the file's
// name. What a kill left of an earlier copy there (StagingLeftoversRemove)
// goes first. Refused: the files the running program keeps for the
// database (the file, its lock, its journals: kErrFileInUse), a place that
// takes no copy and a file whose rights the copy cannot take
// (kErrCopyPlace). A failed copy leaves the place as it was and no staged
// file behind.
void DatabaseCopyTo(Database& db, const QString& path);

// A copy being written beside its target, under a name of the program's
// own: the target's name, a mark no racer would type and six letters or
// digits. It is locked while this object lives, so that no other Tarmigo's
// clean-up takes it for a leftover while it is written. It goes, with what
// SQLite put beside it, unless kept.
class StagedCopy {
public:
    // An empty file beside target (which may be missing). Throws DataError
    // naming the folder, with the system's text as the detail.
    explicit StagedCopy(const QString& target);
    StagedCopy(StagedCopy&& other) noexcept;
    StagedCopy& operator=(StagedCopy&&) = delete;
    StagedCopy(const StagedCopy&) = delete;
    ~StagedCopy();

    const QString& path() const { return m_path; }
    // The file, open for reading and writing.
    int handle() const { return m_fd; }
    // Lets go of the file and leaves it as it is: done once it has taken its
    // place (before the database there is opened, whose locks the system
    // would drop with this one), or as a kill leaves it. Returns its path.
    QString keep();

private:
    QString m_path;
    int m_fd = -1;
};

// Copies a file byte for byte to a staged copy beside `beside`, making the
// folder when it is missing; the copy is on the disk when it is returned.
// Throws DataError in a racer's words (naming the folder) with the system's
// text as the detail: unreadableNumber when the source cannot be read or is
// no ordinary file, kErrDiskFull for a full disk or a source larger than the
// free space, else kErrCantOpen. A failed copy leaves no file behind.
StagedCopy FileCopyBeside(const QString& source, const QString& beside, int unreadableNumber);

// Removes what a kill left of the program's own copies beside the database
// at databasePath: the staged copies of a first install or a restore and of
// a safety copy, each with what SQLite kept beside it. Only names of exactly
// the program's shape go, and only ordinary files of the racer's with no
// other name that no program is writing (StagedCopy): a file the racer made
// stays, whatever its name, and so do another user's and another Tarmigo's.
void StagingLeftoversRemove(const QString& databasePath);

// A file chosen to replace the database: copied beside the database file
// (the one a link leads to) under a temporary name, with the journal of a
// change to it cut short, checked (TarmigoFileProblem, which undoes that
// change in the copy) and brought to the current schema, all before the
// database in use is touched. The chosen file is only read. The copy is
// removed unless it is installed.
class RestoreFile {
public:
    // Throws DataError: kErrNotTarmigoFile when the file is refused (the
    // database's own file among them), another number when the copy or the
    // upgrade fails.
    RestoreFile(const QString& source, const QString& databasePath);
    ~RestoreFile();
    RestoreFile(const RestoreFile&) = delete;
    RestoreFile& operator=(const RestoreFile&) = delete;

    const QString& source() const { return m_source; }

    // Keeps a copy of the open database at backupPath, puts the checked file
    // in the database file's place in one rename (a link to it stays a link;
    // the file's mode and access list stay, and its group where the system
    // lets it) and opens it on db. When the copy cannot be kept, or the
    // file's rights cannot be given to the checked file, nothing changes and
    // db stays open. When the new file cannot be put in place or opened, the
    // database that was there is opened again (from backupPath when it had
    // already been replaced) and the error is thrown.
    void install(Database& db, const QString& backupPath);

private:
    QString m_source;
    QString m_databasePath;
    std::optional<StagedCopy> m_staged; // until it takes the database's place
};
