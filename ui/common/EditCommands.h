#pragma once

#include <QString>

class QObject;
class QWidget;

// The edit commands of a window's toolbar: "ID_Cut", "ID_Copy", "ID_Paste"
// and "ID_SelectAll" act on the focused text field (IsTextControl) through
// the system clipboard, in plain text. The tools are the window's QActions
// whose objectName is the tool id; a tool the window lacks is passed over.
// The truth is always read from the focused field and the clipboard: the
// commands keep no state.

bool IsEditToolId(const QString& id);

// Runs one edit command on the focused field, then brings the tools up to
// date. Cut and Copy put exactly the selected text on the clipboard (the
// empty text when nothing is selected), Paste replaces the selection (or
// inserts at the caret) as typing would, obeying the field's mask and key
// rules. A read-only field is copied from but never changed. Nothing is
// edited when the focus is not in a text field.
void EditToolClick(const QString& id, QObject* toolbar);

// Cut and Copy follow the selection of a text field (Cut stays off in a
// read-only one); for any other control they keep their state. Paste is on
// while the clipboard holds text. Select All is never turned off.
void EditToolsUpdate(QWidget* control, QObject* toolbar);

// Keeps the window's edit tools in step with the focus, the selection of its
// text fields (those it holds now) and the clipboard.
void EditToolsFollow(QWidget* window, QObject* toolbar);
