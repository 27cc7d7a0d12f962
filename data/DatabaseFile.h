#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>

// The database file as a whole: whether a file can serve as a Tarmigo
// database, a consistent copy of the open one, and putting a chosen file in
// its place. Failures are thrown as DataError.

// A file refused as a Tarmigo database; the description says why.
constexpr int kErrNotTarmigoFile = 3343;

// Why the file cannot serve as a Tarmigo database, in a racer's words; none
// when it can. It must be readable, a whole SQLite file that passes the
// engine's integrity check, hold the core tables, and hold no triggers,
// views or virtual tables (a Tarmigo file has none; they would run their own
// code when the program writes). The file is opened read-only and never
// changed.
std::optional<QString> TarmigoFileProblem(const QString& path);

// Writes a consistent copy of the open database to path, replacing a file
// there: the engine writes it under a temporary name beside path, it reaches
// the disk, then takes the name. The database's own file is refused. A failed
// copy leaves path as it was and no temporary file behind.
void DatabaseCopyTo(Database& db, const QString& path);

// A file chosen to replace the database: copied beside the database under a
// temporary name, checked (TarmigoFileProblem) and brought to the current
// schema, all before the database in use is touched. The copy is removed
// unless it is installed.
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
    // in the database's place in one rename and opens it on db. When the
    // copy cannot be kept, nothing changes and db stays open. When the new
    // file cannot be put in place or opened, the database that was there is
    // opened again (from backupPath when it had already been replaced) and
    // the error is thrown.
    void install(Database& db, const QString& backupPath);

private:
    QString m_source;
    QString m_databasePath;
    QString m_staged;
    bool m_installed = false;
};
