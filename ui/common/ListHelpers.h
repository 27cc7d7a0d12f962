#pragma once

#include <QList>
#include <QString>

#include <functional>

class Database;
struct ListEntry;
class QComboBox;
class QListWidget;
class QObject;
class QWidget;

// The list boxes and combo boxes of the windows, seen one way: an ordered
// set of entries from 0, each with a text and a 64-bit key (the id of the row
// it stands for, 0 for an added first entry such as "<None>"), and a
// selected entry, -1 for none.
//
// A list may be sorted: each added entry then takes its place in
// alphabetical order without regard to case. A list has a "click": the
// user's choice of an entry, and every selection made by ListIndexSet, even
// of the entry already selected; the record windows load their record on it.

class ListControl {
public:
    ListControl(QComboBox* combo);
    ListControl(QListWidget* list);

    QWidget* widget() const;
    QComboBox* combo() const { return m_combo; }

    int count() const;
    QString text(int index) const;
    qint64 key(int index) const;
    int index() const;

    // Adds an entry, at its sorted place when the list is sorted; returns
    // the index it got.
    int add(const QString& text, qint64 key);
    // Adds the entry of a stored name: a long one shows its beginning
    // (LongTextCut) and keeps the whole for name().
    int addName(const QString& name, qint64 key);
    // Adds the entries as add() (or, with `names`, addName()) adds them one
    // after another, the list's first entry and its order the same, in one
    // step: a list of hundreds fills at once.
    void addAll(const QList<ListEntry>& entries, bool names);
    // The whole name of an entry: its text, unless addName cut it.
    QString name(int index) const;
    void remove(int index);
    void clear();

private:
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};

// Whether the list keeps its entries sorted without regard to case.
void ListSortedSet(ListControl list, bool sorted);
bool ListSorted(ListControl list);

// Runs the handler on every click of the list, for as long as the receiver lives.
void ListClickConnect(ListControl list, QObject* receiver, std::function<void()> handler);

// Selects the entry (-1: none) and raises the list's click, also when the
// entry was already selected. A combo box shows the entry's text.
void ListIndexSet(ListControl list, int index);

// Empties the list and fills it from a table: the first entry, when not
// empty, with the key 0; then each row's text column with its key column
// (addName), in the order the database gives them. A database error reaches
// the caller with the list already empty.
void ListFill(ListControl list, Database& db, const QString& keyColumn, const QString& textColumn,
              const QString& table, const QString& firstEntry = {});

// The index of the first entry with the key; -1 when none has it.
int ListFindItemData(ListControl list, qint64 key);

// The index of the first entry whose text or whole name begins with the
// text, trimmed of blanks and compared without regard to case; the empty
// text matches the first entry, and -1 means none does. A locked combo box
// (its text read-only) cannot be completed: its selected index comes back
// unchanged.
int ListFindPrefix(ListControl list, const QString& text);
// The same on a combo tool of a toolbar.
int ComboFindPrefix(QComboBox* tool, const QString& text);

// The key of the entry a look-up combo has chosen: the current entry while
// the text is still its text; 0 when the text was typed over or none is chosen.
qint64 ComboChosenKey(const QComboBox* combo);
// The text a combo box holds: the whole name of its current entry while it
// shows that entry's text (addName), else the text it shows.
QString ComboChosenName(const QComboBox* combo);

// The entry whose whole name is the typed one, blanks around and case aside;
// -1 for none.
int ComboFindText(const QComboBox* combo, const QString& typed);

// An entry of the combo is current and the box shows its text.
bool ComboEntryChosen(const QComboBox* combo);
// The first step of every leaving rule: a text that names an entry in full,
// blanks and case aside, chooses it (with its click), before anything falls
// back to another entry or offers to add the name. True when an entry is
// chosen.
bool ComboChooseNamed(QComboBox* combo);
// Chooses the entry of a row just added to the combo's table, adding it
// unless the list holds that key already.
void ComboChooseAdded(QComboBox* combo, const QString& name, qint64 key);

// The whole text a look-up combo remembers: its text when it took the
// focus, then the whole name of each entry chosen. A choice is an edit of
// the record when it differs (ComboChoiceNew); Enter chooses its entry again.
QString ComboRemembered(const QComboBox* combo);
void ComboRememberedSet(QComboBox* combo, const QString& text);
// Whether the combo's whole text differs from the remembered one, which it
// then becomes.
bool ComboChoiceNew(QComboBox* combo);

// Chooses the entry to select after the one at `removed` was taken out, and
// selects it (with its click): with n entries left, the entry at `removed`
// while removed < n - 2, else the last one. `removed` is moved on by one
// when the last entry is chosen. Returns the selected index, -1 when the
// list is empty (then nothing is selected and `removed` is left alone).
int ListSelectAfterRemove(ListControl list, int& removed);

// The type-ahead of a look-up combo box, run as a key typed in it is
// released. A letter, the space bar or a mark (every printable key but the
// digits) completes the typed text from the first entry that begins with it,
// blanks before it aside (selecting that entry, with its click), and selects
// the completed rest, so the next key typed replaces it; Enter chooses the
// remembered entry again (ComboRemembered) and selects the whole text. A
// typed text that no entry begins with stands as the user typed it, letters
// the entry had cased included, so "fuel pump" stays apart from "Fuel";
// Enter then brings back nothing over it. Other keys do nothing, so
// Backspace and Delete can shorten a completion.
void ComboAutoComplete(QComboBox* combo, int key);

// Makes a look-up combo box editable and type ahead by ComboAutoComplete, in
// place of Qt's own completer and its insertion of typed texts on Enter; its
// edit field keeps a long name whole (LongTextInstall), and the box takes
// its width from its window, not from its entries. Only a key typed in the
// box completes: not one pressed with Ctrl, Alt or Meta (a command), nor one
// whose press went elsewhere. A paste, by key, menu, middle button or drop,
// completes as typing does. Undo and redo take back whole steps, the keys
// typed one after the other and their completion together.
void ComboAutoCompleteInstall(QComboBox* combo);
