#pragma once

#include "data/DataPaths.h"

#include <QString>

#include <memory>
#include <optional>

// Checks that the database engine is there; reports "DataInit()" when not.
bool DataInit();

// Opens the file as the program's database (gDb). On failure reports
// "DataOpen()" and leaves gDb as it was.
bool DataOpen(const QString& path, int busyTimeoutMs = kBusyTimeoutMs);

// One Tarmigo at a time keeps records in a database file: a second one
// writing there would undo the first one's saves, and a restore in one would
// leave the other writing to a file that is gone. The lock belongs to the
// file itself (ProgramLockPath), so two names of one file share it.
//
// The system holds the lock for the program and lets go of it when the
// program ends in any way, a kill included: a lock file that no running
// program holds is taken over, whatever it holds. The file goes when the
// program ends as it should.
class ProgramLock {
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // False where no lock could be made at all (a folder that takes no new
    // file): start-up goes on, and the open says what is wrong.
    bool held() const { return m_fd >= 0; }
    // Says in the lock that the program is ending: a second start meanwhile
    // is told so, not to switch to a window that is gone.
    void endingMark();

private:
    friend std::unique_ptr<ProgramLock> ProgramLockTake(const QString&, const QString&);
    int m_fd = -1;
    QString m_path;
};

// Takes the lock at lockPath for the database at databasePath, held while
// the result lives. Null when start-up must end, the user told why: another
// Tarmigo holds it (or is ending), or the lock's place holds what cannot be a lock (a
// folder, a link, a device or a pipe, a file Tarmigo may not open, a file
// with a second name). Nothing has been written then.
std::unique_ptr<ProgramLock> ProgramLockTake(const QString& lockPath = ProgramLockPath(),
                                             const QString& databasePath = DatabasePath());

enum class InstallOutcome { Present, Installed, Failed };

// Copies the template into place when there is no database yet. The copy is
// written under a temporary name, flushed to the disk and renamed, so neither
// a failed copy nor a power cut leaves a half file that a later start would
// take for the database. A failure shows the install report. A database
// name that passes through a link and leads to no file is no first start:
// the report names the place the links lead to and why no file is there (no
// such file, a folder not there, a loop of links), nothing is installed,
// and the result is Failed.
InstallOutcome DatabaseInstall(const QString& templatePath, const QString& databasePath);

// The first steps of start-up, with the program's lock held: checks the
// engine, removes what a kill left of the program's own copies, installs the
// template when there is no database yet and opens the file. Empty when
// start-up must end; the reason has been reported.
std::optional<InstallOutcome> StartupOpen(const QString& templatePath = TemplatePath(),
                                          int busyTimeoutMs = kBusyTimeoutMs);

// Brings the open database's schema up to date, keeping a copy of a file that
// was not just installed. Throws DataError when a step fails.
void StartupUpgrade(InstallOutcome outcome);
