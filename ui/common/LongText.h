#pragma once

#include <QString>

// What a grid cell or a list entry shows of a stored text: the text itself,
// or, for a long one (a document pasted into a description), its first
// kLongTextShown characters and "…". Qt measures and lays out the whole of a
// text each time it is shown, so a text of a megabyte froze a window; the cut
// keeps every window quick. What is stored, and what an edit box holds, stay
// whole.
constexpr qsizetype kLongTextShown = 1000;
QString LongTextCut(const QString& text);
