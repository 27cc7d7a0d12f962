#pragma once

#include <QString>

class frmMain;

// The main window's backup and restore ("ID_CopyToDiskette" and
// "ID_CopyFromDiskette"): the database is copied to and from a file the
// user chooses.

// Writes a consistent copy of the open database to the chosen file.
void DatabaseBackupCommand(frmMain& main);

// Replaces the database with a chosen copy: the copy is checked and brought
// up to date first, the user confirms, every other window closes through its
// own close (one that refuses cancels the restore), the data there was is
// kept as Tarmigo.mdb.bak, and every list and the grid are read again from
// the restored file. A refused or failed restore is reported and leaves the
// database in use as it was.
void DatabaseRestoreCommand(frmMain& main);
