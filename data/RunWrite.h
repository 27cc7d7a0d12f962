#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

// The writes of the run window's save. None opens a transaction of its own
// that would commit apart: the window wraps the whole save (the run, the
// captions, the car's tune-up, the maintenance count) in one, so a failure
// anywhere leaves the file as it was.

// The values of one run, column by column; every column is a tblRuns column
// of RunColumns() but the key.
struct RunValues {
    QStringList columns;
    QVariantList values;
    void set(const QString& column, const QVariant& value);
};

// Adds the run in one insert; returns the key the database gave it.
qint64 RunInsert(Database& db, const RunValues& run);
// Writes the columns of a stored run in one update by its key; false when no
// run has the key.
bool RunUpdate(Database& db, qint64 runId, const RunValues& run);

// The key of the newest run of all cars: the latest date, then the latest
// time, then the highest key; 0 when there is no run. Reads one row through
// the index on run date and time.
qint64 RunNewestId(Database& db);

// The captions of the six custom fields: the header of the catalogue row
// "Custom1" … "Custom6" (the first such row), none for a missing row; a Null
// header reads as the empty text.
std::array<std::optional<QString>, 6> CustomCaptionsRead(Database& db);
// Writes the six captions exactly as given (blanks kept) into the catalogue
// rows of the custom fields. A missing row is not added.
void CustomCaptionsWrite(Database& db, const std::array<QString, 6>& captions);
