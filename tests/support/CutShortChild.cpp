// A second program for the tests: it starts work on a file and waits to be
// killed in the middle of it, as a crash or a power cut would leave things.
//
//   CutShortChild journal <database> <cache pages> <statement>...
//       runs the statements in one transaction that never ends
//   CutShortChild lock <lock file>
//       holds a lock file as an earlier release held the program's lock
//   CutShortChild backup <database> <target>
//       backs the database up to target as the program does, and stops at
//       the copy's first write to its file
//
// It prints "ready" once the work is under way, and "failed: <why>" when it
// could not start it.

#include "data/Database.h"
#include "data/DatabaseFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

int Fail(const char* why)
{
    std::printf("failed: %s\n", why);
    std::fflush(stdout);
    return 2;
}

[[noreturn]] void WaitForTheKill()
{
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

int Journal(int argc, char** argv)
{
    if (argc < 4)
        return Fail("usage");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(db));
    // A small page cache makes SQLite write changed pages into the file
    // before the commit, the journal keeping what they held.
    const std::string cache = std::string("PRAGMA cache_size = ") + argv[3];
    if (sqlite3_exec(db, cache.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(db));
    for (int i = 4; i < argc; ++i)
        if (sqlite3_exec(db, argv[i], nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail(sqlite3_errmsg(db));
    WaitForTheKill();
}

int Lock(int argc, char** argv)
{
    if (argc < 3)
        return Fail("usage");
    QLockFile lock(QString::fromLocal8Bit(argv[2]));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return Fail("the lock is held");
    WaitForTheKill();
}

// SQLite's own file system, except that a write to a database file whose
// name begins with gStopName waits there for the kill.
sqlite3_vfs* gSystem = nullptr;
sqlite3_vfs gStopping;
sqlite3_io_methods gStoppingFile;
std::string gStopName;

int StoppingWrite(sqlite3_file*, const void*, int, sqlite3_int64)
{
    WaitForTheKill();
}

int StoppingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = gSystem->xOpen(gSystem, name, file, flags, outFlags);
    const bool stops =
        name && (flags & SQLITE_OPEN_MAIN_DB) &&
        QFileInfo(QString::fromLocal8Bit(name)).fileName().toStdString().starts_with(gStopName);
    if (rc == SQLITE_OK && stops && file->pMethods) {
        gStoppingFile = *file->pMethods;
        gStoppingFile.xWrite = StoppingWrite;
        file->pMethods = &gStoppingFile;
    }
    return rc;
}

int Backup(int argc, char** argv)
{
    if (argc < 4)
        return Fail("usage");
    const QString target = QString::fromLocal8Bit(argv[3]);
    gStopName = QFileInfo(target).fileName().toStdString();
    gSystem = sqlite3_vfs_find(nullptr);
    gStopping = *gSystem;
    gStopping.zName = "stopping";
    gStopping.pNext = nullptr;
    gStopping.xOpen = StoppingOpen;
    if (sqlite3_vfs_register(&gStopping, 1) != SQLITE_OK)
        return Fail("no file system");
    try {
        Database db;
        db.open(QString::fromLocal8Bit(argv[2]));
        DatabaseCopyTo(db, target);
    } catch (const DataError& error) {
        return Fail(error.what());
    }
    return Fail("the copy was never written");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "journal") == 0)
        return Journal(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "lock") == 0)
        return Lock(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "backup") == 0)
        return Backup(argc, argv);
    return Fail("usage");
}
