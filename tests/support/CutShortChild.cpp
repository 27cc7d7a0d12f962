// A second program for the tests: it starts work on a file and waits to be
// killed in the middle of it, as a crash or a power cut would leave things.
//
//   CutShortChild journal <database> <cache pages> <statement>...
//       runs the statements in one transaction that never ends
//   CutShortChild lock <lock file>
//       holds a lock file as an earlier release held the program's lock
//
// It prints "ready" once the work is under way, and "failed: <why>" when it
// could not start it.

#include <QCoreApplication>
#include <QLockFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "journal") == 0)
        return Journal(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "lock") == 0)
        return Lock(argc, argv);
    return Fail("usage");
}
