#pragma once

#include "data/DataPaths.h"

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// Checks that the database engine is there; reports "DataInit()" when not.
bool DataInit();

// Opens the file as the program's database (gDb). On failure reports
// "DataOpen()" and leaves gDb as it was.
bool DataOpen(const QString& path, int busyTimeoutMs = kBusyTimeoutMs);

// One Tarmigo at a time keeps records in the data folder: a second one
// writing there would undo the first one's saves, and a restore in one would
// leave the other writing to a file that is gone. The lock at lockPath is
// held while the result lives; one left by a Tarmigo that did not end (a
// crash, a kill) is taken over. Null when another Tarmigo holds it: the user
// has been told, and nothing has been written. Where no lock can be made (a
// folder that takes no file), start-up goes on without one and the open
// says what is wrong.
std::unique_ptr<QLockFile> ProgramLockTake(const QString& lockPath = ProgramLockPath(),
                                           const QString& databasePath = DatabasePath());

enum class InstallOutcome { Present, Installed, Failed };

// Copies the template into place when there is no database yet. The copy is
// written under a temporary name, flushed to the disk and renamed, so neither
// a failed copy nor a power cut leaves a half file that a later start would
// take for the database. A failure shows
// the install report.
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
