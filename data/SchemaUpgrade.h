#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

// Brings a database file to the current schema. The file records no version:
// each one-time step recognises by a presence test whether its changes are
// there; steps 4 and 8 (the display formats and the column visibility)
// repair the catalogue at every start. Each step is one
// transaction, so a step cut short leaves the file as it was before it, and
// the next start runs it again. The file records only that an upgrade is
// under way (PRAGMA user_version), so that a start after one was cut short
// keeps the copy of the file from before it.
struct UpgradeResult {
    // The steps that changed the file, by their number in the order they
    // run (1 the car-setup table ... 10 the expense indexes).
    QList<int> stepsActed;
    bool backedUp = false;
    // An upgrade cut short was taken up again.
    bool resumed = false;
};

// backupPath: where a copy of the file is kept before the first change of
// any step; empty for none (a file just installed from the template). The
// copy is taken only when some step will act, only of a Tarmigo database,
// and not when an upgrade is resumed. Throws DataError when the copy or a
// step fails; the steps before it stay done.
UpgradeResult SchemaUpgrade(Database& db, const QString& backupPath);

// Keeps a consistent copy of the open database at path, replacing any file
// there only once the copy is whole and on the disk. A failure, said in a
// racer's words with the engine's text as the detail, leaves no part behind.
void DatabaseBackup(Database& db, const QString& path);

// The nozzle diameter of one round nozzle of the given area, rounded to
// three decimals; none for an area that is not a finite number above 0.
std::optional<double> NozzleDiameter(double area);
