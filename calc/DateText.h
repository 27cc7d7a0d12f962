#pragma once

#include <QDate>
#include <QStringView>
#include <QTime>

#include <optional>

// Reading dates and times of day typed by the user or stored as text. The
// program reads one form whatever the system's locale: month/day/year.

// A date month/day/year ("1/2/03", "01/02/2003") or yyyy-mm-dd, blanks
// around allowed. A year of one or two digits is windowed: 00-29 are 20xx,
// 30-99 are 19xx; a longer one stands as typed and must lie in 100-9999.
// Anything else, 2/30/2003 included, is no date.
std::optional<QDate> DateRead(QStringView text);

// A time of day "h:mm" or "h:mm:ss", blanks around allowed. With "AM" or
// "PM" after it ("A" and "P" do too, any case) it is on the 12-hour clock,
// where the hour is 0-12 and 0 counts as 12; without, on the 24-hour clock.
std::optional<QTime> TimeRead(QStringView text);
