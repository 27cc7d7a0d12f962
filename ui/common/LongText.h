#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;

// What a grid cell or a list entry shows of a stored text: the text itself,
// or, for a long one (a document pasted into a description), its first
// kLongTextShown characters and "…". Qt measures and lays out the whole of a
// text each time it is shown, so a text of a megabyte froze a window; the cut
// keeps every window quick. What is stored, and what an edit box holds, stay
// whole.
constexpr qsizetype kLongTextShown = 1000;
QString LongTextCut(const QString& text);

// A text box over a text that may be long (a stored name, a pasted
// document): the box shows the beginning of a long text and keeps the rest
// behind its "…", as a box holding a megabyte takes most of a second over
// each key (and one holds 32,767 characters at most). Each "…" so placed
// stands for its rest through every change of the box: an edit elsewhere is
// made to the whole, one that takes the "…" out takes the rest with it, undo
// and redo bring back the rest of the state they return to, Cut and Copy
// (keys, context menu) put the whole of what they take on the clipboard, and
// a long paste or drop is kept whole behind a "…" of its own.

// Makes the box keep long texts whole, before it is given one.
void LongTextInstall(QLineEdit* box);
// Sets the box's text (LongTextInstall'ing it when the text is long).
void LongTextSet(QLineEdit* box, const QString& text);
// The whole text the box holds: what it shows, each rest in place of its "…".
QString LongTextOf(const QLineEdit* box);
// The whole of the box's selection.
QString LongTextSelected(const QLineEdit* box);
// Replaces the selection, or inserts at the caret, as a paste does: one step
// of the box's undo; a long text shows its beginning and "…".
void LongTextInsert(QLineEdit* box, const QString& text);
// The box's own context menu, its Cut, Copy and Paste taking whole texts;
// the caller shows it and deletes it.
QMenu* LongTextMenu(QLineEdit* box);
// The command of a text box's context menu that carries the key.
QAction* MenuCommand(const QMenu* menu, QKeySequence::StandardKey key);
