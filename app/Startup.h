#pragma once

#include <QString>

// The database's place: Tarmigo.mdb in the per-user data folder.
QString DataFolder();
QString DatabasePath();
// The template installed on first start: Upgrade/Tarmigo.mdb beside the program.
QString TemplatePath();

// Checks that the database engine is there; reports "DataInit()" when not.
bool DataInit();

// Opens the file as the program's database (gDb). On failure reports
// "DataOpen()" and leaves gDb as it was.
bool DataOpen(const QString& path, int busyTimeoutMs = 5000);

enum class InstallOutcome { Present, Installed, Failed };

// Copies the template into place when there is no database yet. The copy is
// written under a temporary name and renamed, so a failed copy never leaves a
// half file that a later start would take for the database. A failure shows
// the install report.
InstallOutcome DatabaseInstall(const QString& templatePath, const QString& databasePath);

// The database part of start-up: finds or installs the file, opens it and
// brings its schema up to date. False when start-up must end; the reason has
// been reported.
bool StartupDatabase();
