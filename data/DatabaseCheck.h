#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

// Whether a file is a Tarmigo database. Start-up asks it of the file it is
// about to open, and a restore of the file it is about to put in place, so
// that neither an empty file, another program's database nor a damaged one
// ever stands where the user's records were, nor replaces the copy kept of
// them.

// The tables every start reads (the schema upgrade and the main window);
// every release of the program had them.
const QStringList& CoreTables();

struct DatabaseCheck {
    enum class Verdict { Tarmigo, Empty, Foreign, Damaged };
    Verdict verdict = Verdict::Tarmigo;
    // Foreign: the core tables the file lacks, in CoreTables() order.
    QStringList missingTables;
    // The engine's own account: the tables it found, or the damage.
    QString detail;
    bool ok() const { return verdict == Verdict::Tarmigo; }
};

enum class CheckDepth {
    // The core tables are there and each can be read.
    Tables,
    // Also the engine's check of every page: for a file from elsewhere.
    Integrity,
};

// Checks an open database. A failure of the engine that is no damage (a
// lock, a full disk) is thrown as DataError.
DatabaseCheck TarmigoDatabaseCheck(Database& db, CheckDepth depth = CheckDepth::Tables);

// What is wrong with the file at path, in a racer's words and naming it;
// empty when the check found nothing.
QString DatabaseCheckText(const DatabaseCheck& check, const QString& path);

// The copy of the database that the schema upgrade keeps: path + ".bak".
QString BackupPathOf(const QString& databasePath);

// A sentence naming the kept copy, for reports about a database that cannot
// be used; empty when there is no copy.
QString BackupSentence(const QString& databasePath);

// Opens the file at path into db when it is a Tarmigo database. Otherwise
// throws DataError, in a racer's words with the path (and the kept copy when
// the file itself is bad), and db keeps what it had.
void TarmigoDatabaseOpen(Database& db, const QString& path, int busyTimeoutMs);

// What the database was doing when it failed after the open.
enum class DatabaseWork { Upgrade, Load };

// A failure after the open, said for the user: it names the database, says
// what went wrong in a racer's words and, for the upgrade, names the kept
// copy; the engine's text becomes the detail. An error already said for the
// user (one with a detail), and one of a load that is not the engine's, is
// passed on as it is.
DataError DatabaseFailure(const DataError& error, const QString& path, DatabaseWork work);
