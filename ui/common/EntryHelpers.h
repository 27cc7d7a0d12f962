#pragma once

#include "calc/DateText.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QValidator>
#include <QVariant>

#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The shared behaviour of data-entry fields: dates, times, numbers, names
// and notes, and the conversions between what a field shows and what is
// stored. The text rules are plain functions; the Entry installers at the
// end attach them to a window's fields.

// ---- Dates and times -------------------------------------------------------

// The text of an empty masked date box, and of an empty masked time box.
QString DateMaskEmpty(); // "__/__/____"
QString TimeMaskEmpty(); // "__:__ __"

// A partly typed date completed as the box leaves: the leading digits and
// "/" of the text, when they make a date after the year 1000, as mm/dd/yyyy
// ("01/02/03__" gives "01/02/2003"); otherwise the text unchanged.
QString DateFix(QStringView text);

// What a masked date box shows for a stored value (a date, or a text that
// reads as one): mm/dd/yyyy, or the empty mask.
QString DateToMaskText(const QVariant& value);

// What a masked box shows for a stored value: the value as text, or for Null
// and the empty text the box's empty mask with its literals ("(___) ___-____").
QString ValueToMaskText(const QVariant& value, const QLineEdit* box);

// True when the text reads as a time of day.
bool TimeText(QStringView text);

// What a masked time box shows: "hh:mm AM" on the 12-hour clock, or the
// empty mask for Null or a value that is no time.
QString TimeToMaskText(const QVariant& value);

// ---- Numbers -----------------------------------------------------------------

// Key codes of the key-press rules.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

// The plain numeric key test: digits, ".", "-" and Backspace.
bool KeyIsNumeric(int key);
bool KeyIsDigitOrPoint(int key);

// A typed key that a number field refuses: a character other than a digit,
// ".", "-" and Backspace; with decimals of 0 or more also a digit or point
// that would leave two points, or more digits after the point than that, in
// the text the key makes of the field's (its selection replaced). Keys that
// type nothing and the edit shortcuts pass. Only typing is ruled: a paste
// keeps what was pasted, for the leaving rules and the strict reading at
// save to judge.
bool NumberKeyRefused(const QLineEdit* box, const QKeyEvent* key, int decimals = -1);

// The plain numeric rule on a whole text: digits, "." and "-" anywhere, and
// trailing blanks, which loaded values carry.
bool NumericTextOk(QStringView text);

// Holds a whole text to the plain numeric rule, a paste included.
class NumericValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumericValidator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
};

// The text with a "." and zeros appended up to the given decimals: "12"
// gives "12.000", "12.5000" stays, and the empty text gives ".000". Trailing
// blanks go when zeros are added: "12.5 " gives "12.500".
QString PadDecimalsTo(QStringView text, int decimals);
void PadDecimalsTo(QLineEdit* box, int decimals);
void PadDecimals(QLineEdit* box); // three decimals

// ---- Names and notes -------------------------------------------------------

// Capitalises a typed name: "john mcdonald" gives "John McDonald",
// "mary macintosh" "Mary MacIntosh", "o'brien-smith" "O'Brien-Smith". A text
// that starts with a capital (or a blank or a mark) is taken as already cased.
QString ProperCase(QStringView text);

// True when the first character is no digit and equals its upper case: the
// text counts as already cased. False for the empty text.
bool FirstCharCheck(QStringView text);

// A placeholder such as "<None>" or "<Type notes here>": the first character
// after leading blanks is "<". It is never stored.
bool IsPlaceholder(QStringView text);

// The text to save from a notes field: empty for a placeholder.
QString PlaceholderClear(QStringView text);

// Selects the whole text of the focused field when it shows a placeholder
// (line edits and plain-text notes), so that typing replaces it.
void PlaceholderSelectAll();

// Selects the whole text of the focused field when it is a line edit
// (masked or not); notes fields are left alone.
void SelectAllOnFocus();

// ---- Values to save ---------------------------------------------------------

// Null for the empty text; otherwise the text without blanks around it, so
// blanks alone give the empty text, which is not Null. Only blanks go: a
// note's line breaks and tabs at its ends are the user's.
QVariant TextOrNull(QStringView text);

// The value to save from a number field, by the strict reading: Null for a
// field that is empty or blank, the number for a text that is one. The keys
// of a number field let "1-2", "--", "-" or "." through; those give no value,
// and the window refuses the save with the field's own message.
std::optional<QVariant> NumberOrNull(QStringView text);

// The date to save from a date field or a stored value: a QDate, or Null for
// an empty field (an empty mask included). A text that is no date, such as
// 02/30/2003, gives no value: the window reports it.
std::optional<QVariant> DateOrNull(const QVariant& value);

// A whole number to save: a number or a numeric text rounded to the nearest
// integer (halves to even), 0 for Null or a text that is no number. A value
// beyond 32 bits gives no value: the window reports it.
std::optional<qint32> IntOrZero(const QVariant& value);

// ---- Fields ------------------------------------------------------------------

// Leaving a field means the focus moved on; a context menu, a drop-down or
// another window taking it for a while is no leaving.

// True for a focus-out that leaves the field for good: not a drop-down, a
// context menu, a message box or another window taking the focus a while.
bool FieldLeft(const QEvent* event);

// A masked date box: wide enough for its date, selects all on entering,
// completes the date on leaving.
void DateEntry(QLineEdit* box);
// A masked time box: wide enough for its time, selects all on entering.
void TimeEntry(QLineEdit* box);
// A plain numeric field: the numeric keys (NumberKeyRefused), whatever is
// pasted; Enter is swallowed.
void NumericEntry(QLineEdit* box);
// A time-slip field: the decimal keys, Enter moves to the next field, leaving
// pads the decimals.
void DecimalEntry(QLineEdit* box, int decimals = 3);
// A name field (line edit or editable combo box): proper case on leaving.
void NameEntry(QWidget* field);
// A notes field (line edit or plain-text edit): a placeholder is selected
// whole when the field gets the focus.
void NotesEntry(QWidget* field);
// Any line edit: its whole text is selected when it is entered (Tab, Enter,
// a click, a shortcut, the program moving the focus there). The focus coming
// back to it, as a box, a menu or another window over it closes, leaves the
// text and the caret as they were.
void SelectAllOnFocusInstall(QLineEdit* box);
// A multi-line text box (an address, not a notes box) does the same.
void SelectAllOnFocusInstall(QPlainTextEdit* box);

// The box is at least as wide as each sample text needs in its font (the
// font the program runs with), frame and margins included: a date box shows
// its whole date.
void BoxWidthFit(QLineEdit* box, const QStringList& samples);
// A text wider than the box shows its beginning while the box does not have
// the focus: when code sets it, and when the racer leaves the box.
void BeginningInViewInstall(QLineEdit* box);

// Gives the focus back to a field the program took it from for a moment (to
// run its leaving rules before a save), as a desktop gives it back when a box
// closes: nothing of its text is selected.
void FocusGiveBack(QWidget* field);

// Text boxes take the edit commands: line edits and plain or rich text boxes.
bool IsTextControl(const QWidget* control);
