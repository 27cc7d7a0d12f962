#pragma once

#include "data/DataPaths.h"

#include <QString>

#include <optional>

// Checks that the database engine is there; reports "DataInit()" when not.
bool DataInit();

// Opens the file as the program's database (gDb). On failure reports
// "DataOpen()" and leaves gDb as it was.
bool DataOpen(const QString& path, int busyTimeoutMs = kBusyTimeoutMs);

enum class InstallOutcome { Present, Installed, Failed };

// Copies the template into place when there is no database yet. The copy is
// written under a temporary name, flushed to the disk and renamed, so neither
// a failed copy nor a power cut leaves a half file that a later start would
// take for the database. A failure shows
// the install report.
InstallOutcome DatabaseInstall(const QString& templatePath, const QString& databasePath);

// The first steps of start-up: checks the engine, installs the template when
// there is no database yet and opens the file. Empty when start-up must end;
// the reason has been reported.
std::optional<InstallOutcome> StartupOpen(const QString& templatePath = TemplatePath(),
                                          int busyTimeoutMs = kBusyTimeoutMs);

// Brings the open database's schema up to date, keeping a copy of a file that
// was not just installed. Throws DataError when a step fails.
void StartupUpgrade(InstallOutcome outcome);
