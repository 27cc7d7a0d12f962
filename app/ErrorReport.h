#pragma once

#include "data/Database.h"

#include <QString>

#include <functional>

// The general report of an error: its number, source and description, titled
// with the caller's source ("DataOpen()"); an empty source gives no title.
void ErrorMessage(const DataError& error, const QString& source);

// The error step of a record save: a broken unique key tells the user the
// record already exists and drops the pending change (cancelPending); any
// other error gets the general report and the change stays pending.
void DuplicateRecordCheck(const DataError& error, const std::function<void()>& cancelPending);
