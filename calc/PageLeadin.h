#pragma once

#include <QString>

// The page lead-in: the one-line results of the per-car prediction and
// tune-up windows, as the weather program's pager shows them. The pager's
// lines are 17 characters wide; entries are separated by a line feed alone.

constexpr int kPageLeadinWidth = 17;

// One entry: "#" and the car number, dots, then the value ("ET: 7.543"),
// 17 characters in all. When there is no room for a dot the entry takes two
// parts: the head filled up with dots, and the value after dots. A head or a
// value longer than a line is cut into lines of 17, so every line of the
// result is 17 characters long, whatever the lengths.
QString FormatPageLeadin(const QString& carNum, const QString& value);

// The lead-in with one more entry: the entry alone when the lead-in is
// empty, else after a line feed (also for an empty entry).
QString PageLeadinAdd(const QString& leadin, const QString& entry);
