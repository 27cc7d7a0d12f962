#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Work cut short by a kill, done by a second program (CutShortChild) so that
// what is left on the disk is what a crash or a power cut leaves.
namespace CutShort {

// A save cut short at one point of its writing.
struct Save {
    QString name;
    QStringList statements;
    // The writer's page cache: small, and changed pages reach the file
    // before the commit.
    int cachePages = 2000;
};

// Saves cut short at the points where a kill leaves the file in another
// state: the change only in the journal, pages of the file written over, the
// file grown, a table made as the upgrade makes one. They run on a current
// database made by DatabaseMake().
const QList<Save>& Saves();

// A current database at path with rows for the saves to work on, enough to
// fill many pages; what it holds, as TestSupport::Dump gives it.
QString DatabaseMake(const QString& path);

// Runs the save's statements on the file in a transaction and kills the
// writer before it ends, leaving the file with its journal beside it. False,
// with the reason on the test log, when the writer could not get that far.
[[nodiscard]] bool SaveKilled(const QString& path, const Save& save);

// Takes a lock at lockPath in a second program, as an earlier release took
// the program's lock (a file naming the program), and kills it: the lock
// file stays, held by no one.
[[nodiscard]] bool LockLeftByAKill(const QString& lockPath);

// Backs the database at path up to target as the program does, in a second
// program, and kills it in the middle of the copy, once the copy's file and
// its journal are there.
[[nodiscard]] bool BackUpKilled(const QString& path, const QString& target);

} // namespace CutShort
