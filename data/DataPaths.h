#pragma once

#include <QString>

// The database's place: Tarmigo.mdb in the per-user data folder.
QString DataFolder();
QString DatabasePath();
// The lock that keeps a second Tarmigo away from a database file: beside the
// file itself (a link followed), with ".lock" added; beside databasePath
// while there is no file yet, or when it leads to what is no file.
QString ProgramLockPathOf(const QString& databasePath);
// The lock of the program's own database.
QString ProgramLockPath();
// The template installed on first start: Upgrade/Tarmigo.mdb beside the program.
QString TemplatePath();

// How long a statement waits for another program's lock on the file.
constexpr int kBusyTimeoutMs = 5000;
