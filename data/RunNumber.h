#pragma once

#include "data/Database.h"

// The number of a car's next run at an event: the highest stored number of
// that event and car, its fraction dropped, plus one; 1 when there is none.
// Runs are numbered per event and car, so event 0 (all events) always gives
// 1; numbers left free by deleted runs are not used again.
qint64 RunNumberNext(Database& db, qint64 eventId, qint64 carId);

// A number lRun_num can hold: a whole number within the column's Long range.
bool RunNumberWhole(double number);
