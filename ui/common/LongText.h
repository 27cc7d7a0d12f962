#pragma once

#include <QString>

class QLineEdit;

// What a grid cell or a list entry shows of a stored text: the text itself,
// or, for a long one (a document pasted into a description), its first
// kLongTextShown characters and "…". Qt measures and lays out the whole of a
// text each time it is shown, so a text of a megabyte froze a window; the cut
// keeps every window quick. What is stored, and what an edit box holds, stay
// whole.
constexpr qsizetype kLongTextShown = 1000;
QString LongTextCut(const QString& text);

// A text box over a stored text that may be long (a name): the box shows
// LongTextCut of it and keeps the whole, as a box holding a megabyte takes
// most of a second over each key (and one holds 32,767 characters at most).
// Its "…" stands for the rest: an edit elsewhere in the box is made to the
// whole, one that takes the "…" out takes the rest with it.
void LongTextSet(QLineEdit* box, const QString& text);
// The whole text the box holds: what it shows, the rest in place of its "…".
QString LongTextOf(const QLineEdit* box);
