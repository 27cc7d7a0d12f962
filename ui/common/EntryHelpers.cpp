/*
 * Converts typed dates, times, numbers and names into display text or values to save, and gives
 * entry fields the matching behaviour. The conversions are free functions without state. Set-up
 * functions such as DateEntry and DecimalEntry set flags on one EntryFilter per field, which
 * watches focus and key events and calls the conversions when a key arrives or the user leaves.
 * BeginningKeeper, a separate child object, moves the caret of an unfocused line edit to the
 * start. FocusGiveBack tells EntryFilter of a returning focus through a property on the field.
 */
#include "ui/common/EntryHelpers.h"

#include "calc/NumberText.h"
#include "data/Database.h"
#include "ui/common/LongText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// ASCII digits only; QChar::isDigit would also take the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Nothing typed into a date box: blanks, mask prompts and separators only.
bool DateTextEmpty(QStringView text)
{
    for (QChar c : text)
        if (c != u' ' && c != u'_' && c != u'/')
            return false;
    return true;
}

// Null, an invalid date, unreadable text and other types all give nullopt, so callers have a
// single failure to test. A date with a time loses the time.
std::optional<QDate> DateOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional(value.toDateTime().date())
                                            : std::nullopt;
    case QMetaType::QString:
        return DateRead(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

// ---- Dates and times -------------------------------------------------------

QString DateMaskEmpty()
{
    return u"__/__/____"_s;
}

QString TimeMaskEmpty()
{
    return u"__:__ __"_s;
}

// Rewrites the leading run of digits and slashes: with the month read first, 3/4/2024 becomes
// 03/04/2024, and whatever follows the run is dropped. A run without a slash, an unreadable one or
// a year up to 1000 returns the whole text unchanged. An empty mask starts with a prompt, so its
// run is empty and it stays as it is.
QString DateFix(QStringView text)
{
    qsizetype n = 0;
    while (n < text.size() && (IsDigit(text[n]) || text[n] == u'/'))
        ++n;
    const QStringView run = text.first(n);
    if (run.contains(u'/')) {
        const auto date = DateRead(run);
        if (date && date->year() > 1000)
            return date->toString(u"MM/dd/yyyy");
    }
    return text.toString();
}

QString DateToMaskText(const QVariant& value)
{
    const auto date = DateOf(value);
    if (!date)
        return DateMaskEmpty();
    // DateFix adds the leading zeros: the fourth of March 2024 goes in as 3/4/2024 and comes out
    // as 03/04/2024.
    return DateFix(date->toString(u"M/d/yyyy"));
}

QString ValueToMaskText(const QVariant& value, const QLineEdit* box)
{
    // A string without characters counts as no value, so a masked box is handed its prompts and
    // not an empty text.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) {
        if (!box)
            return QString();
        // The box's own rendering of an empty text: prompts and literals.
        QLineEdit empty;
        empty.setInputMask(box->inputMask());
        return empty.displayText();
    }
    return value.toString();
}

bool TimeText(QStringView text)
{
    return TimeRead(text).has_value();
}

QString TimeToMaskText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return TimeMaskEmpty();
    // Stays unset for an invalid time, an unreadable text or another type, and each of these ends
    // in the empty mask below.
    std::optional<QTime> time;
    switch (value.metaType().id()) {
    case QMetaType::QTime:
        if (value.toTime().isValid())
            time = value.toTime();
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            time = value.toDateTime().time();
        break;
    case QMetaType::QString:
        time = TimeRead(value.toString());
        break;
    default:
        break;
    }
    if (!time)
        return TimeMaskEmpty();
    // Always the C locale's AM and PM, as the mask expects.
    return time->toString(u"hh:mm AP");
}

// ---- Numbers -----------------------------------------------------------------

bool KeyIsNumeric(int key)
{
    // Takes character codes: NumericTextOk and NumberKeyRefused pass it QChar::unicode(), not
    // QKeyEvent::key().
    return key == u'.' || key == kKeyBackspace || key == u'-' || (key >= u'0' && key <= u'9');
}

bool KeyIsDigitOrPoint(int key)
{
    return key == u'.' || (key >= u'0' && key <= u'9');
}

// Checks the characters, not the form of the number: an empty text passes, and so does 1-2.3.
// Trailing blanks are skipped because loaded values carry one.
bool NumericTextOk(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    // Backspace is a permitted key but no part of a number, so it is taken out again here.
    for (QChar c : text.first(end))
        if (!KeyIsNumeric(c.unicode()) || c.unicode() == kKeyBackspace)
            return false;
    return true;
}

bool NumberKeyRefused(const QLineEdit* box, const QKeyEvent* key, int decimals)
{
    // Shortcuts such as Ctrl+V go through to the field untested.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key->text();
    bool digitOrPoint = false;
    for (const QChar c : typed) {
        // Backspace, Tab and Enter carry control characters, which isPrint does not count, so they
        // are not refused.
        if (c.isPrint() && !KeyIsNumeric(c.unicode()))
            return true;
        digitOrPoint = digitOrPoint || KeyIsDigitOrPoint(c.unicode());
    }
    // A minus or a control key adds no decimals, so only digits and points go on to the count; a
    // negative limit turns the count off.
    if (decimals < 0 || !digitOrPoint)
        return false;
    // The text as the key would leave it.
    QString after = box->text();
    // Tried on a copy, since the box has not changed yet. With two decimals allowed, typing 7 over
    // the selected 25 of 1.25 gives 1.7 and passes; typing it at the end gives 1.257 and is
    // refused.
    if (box->hasSelectedText())
        after.replace(box->selectionStart(), box->selectedText().size(), typed);
    else
        after.insert(box->cursorPosition(), typed);
    // Digits before the point are not limited: 7 typed at the start of 1.25 gives 71.25, still
    // with two decimals.
    const qsizetype point = after.indexOf(u'.');
    if (point < 0)
        return false;
    int digits = 0;
    for (const QChar c : QStringView(after).sliced(point + 1)) {
        if (c == u'.')
            return true;
        if (IsDigit(c))
            ++digits;
    }
    return digits > decimals;
}

NumericValidator::NumericValidator(QObject* parent)
    : QValidator(parent)
{}

QValidator::State NumericValidator::validate(QString& input, int&) const
{
    // Never Intermediate: a partial entry such as a lone minus is already Acceptable, so the user
    // can go on typing from it.
    return NumericTextOk(input) ? Acceptable : Invalid;
}

// Fills up with zeros and never cuts: for three decimals, 2.5 becomes 2.500, 7 becomes 7.000 and
// 1.2345 stays. An empty text becomes .000.
QString PadDecimalsTo(QStringView text, int decimals)
{
    // A loaded value carries a trailing blank, which the zeros must not follow.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    QString out = text.first(end).toString();
    if (!out.contains(u'.'))
        out += u'.';
    // For 2.5 this is 3 - 1 - 1 = 1 digit after the point, so two zeros follow when three decimals
    // are asked for.
    const qsizetype after = out.size() - out.indexOf(u'.') - 1;
    // Returns the text as it came, trailing blank included. With 0 decimals 7 stays 7, because the
    // point was added only to the copy.
    if (after >= decimals)
        return text.toString();
    out += QString(decimals - after, u'0');
    return out;
}

void PadDecimalsTo(QLineEdit* box, int decimals)
{
    const QString padded = PadDecimalsTo(box->text(), decimals);
    // setText moves the caret to the end and clears the undo history and the modified mark, so it
    // is called only for a real change.
    if (padded != box->text())
        box->setText(padded);
}

void PadDecimals(QLineEdit* box)
{
    PadDecimalsTo(box, 3);
}

// ---- Names and notes -------------------------------------------------------

bool FirstCharCheck(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // A character without case, such as a blank or a bracket, equals its own upper case and
    // passes.
    return !IsDigit(first) && first == first.toUpper();
}

// Text whose first character passes FirstCharCheck counts as already cased and is returned
// untouched, so McDONALD stays; john smith becomes John Smith.
QString ProperCase(QStringView text)
{
    if (FirstCharCheck(text))
        return text.toString();
    const qsizetype n = text.size();
    auto up = [&](qsizetype i) { return text[i].toUpper(); };
    // Compares the text in upper case, so `what` must be given in upper case. A range reaching
    // outside the text gives false.
    auto startsWith = [&](qsizetype from, QStringView what) {
        if (from < 0 || from + what.size() > n)
            return false;
        for (qsizetype k = 0; k < what.size(); ++k)
            if (up(from + k) != what[k])
                return false;
        return true;
    };
    // These cover a prefix at the very start: mcdonald becomes McDonald through positions 2 and 3,
    // macdonald becomes MacDonald through positions 2 to 4. Inside the text the loop looks back
    // for the blank and prefix instead: in john macdonald the d at index 8 finds " MAC" at index 4
    // and is raised.
    const bool mc = startsWith(0, u"MC");
    const bool mac = startsWith(0, u"MAC");

    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const qsizetype pos = i + 1;
        const QChar before = i > 0 ? text[i - 1] : QChar();
        QChar result;
        // The first branch that fits decides, so separators come before the prefixes and lower
        // case is what remains. After an apostrophe a letter is raised, as in o'brien to O'Brien,
        // but one followed by a blank is kept as typed, so bob's car becomes Bob's Car. A line
        // starts afresh only after CR LF, not after a lone LF.
        if (pos == 1 || before == u' ')
            result = c.toUpper();
        else if (i >= 2 && text[i - 2] == u'\r' && before == u'\n')
            result = c.toUpper();
        else if (before == u'.' || before == u'-')
            result = c.toUpper();
        else if (before == u'\'')
            result = i + 1 < n && text[i + 1] == u' ' ? c : c.toUpper();
        else if (mc && (pos == 2 || pos == 3))
            result = pos == 2 ? c.toLower() : c.toUpper();
        else if (mac && pos >= 2 && pos <= 4)
            result = pos < 4 ? c.toLower() : c.toUpper();
        else if (pos >= 5 && (startsWith(i - 4, u" MAC") || startsWith(i - 3, u" MC")))
            result = c.toUpper();
        else
            result = c.toLower();
        out += result;
    }
    return out;
}

// Blanks before the bracket are skipped, and no closing bracket is needed. Empty or blank text is
// no placeholder.
bool IsPlaceholder(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i < text.size() && text[i] == u'<';
}

QString PlaceholderClear(QStringView text)
{
    return IsPlaceholder(text) ? QString() : text.toString();
}

namespace {

// Selects the whole placeholder so that the first key typed replaces it. A null field passes both
// casts as null and nothing happens, which the call with the focus widget relies on.
void PlaceholderSelectAll(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        if (IsPlaceholder(edit->text()))
            edit->selectAll();
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(field)) {
        if (IsPlaceholder(notes->toPlainText()))
            notes->selectAll();
    }
}

void SelectLineText(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

} // namespace

void PlaceholderSelectAll()
{
    PlaceholderSelectAll(QApplication::focusWidget());
}

void SelectAllOnFocus()
{
    SelectLineText(QApplication::focusWidget());
}

// ---- Values to save ---------------------------------------------------------

QVariant TextOrNull(QStringView text)
{
    // Only an empty text gives Null; blanks alone give "". Blanks are cut at both ends, but tabs
    // and line breaks stay.
    if (text.isEmpty())
        return NullValue();
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    // An empty but not null text: the database stores "", not Null.
    return from == to ? u""_s : text.sliced(from, to - from).toString();
}

// Three outcomes: Null for a blank text, the number, or nullopt for a text that is no number, so
// the caller can tell a missing entry from a wrong one. Here tabs and line breaks count as blank
// too.
std::optional<QVariant> NumberOrNull(QStringView text)
{
    if (text.trimmed().isEmpty())
        return NullValue();
    if (const auto number = NumberStrict(text))
        return QVariant(*number);
    return std::nullopt;
}

std::optional<QVariant> DateOrNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return NullValue();
    // Tested before DateOf, so that a mask nobody filled in is saved as Null and not put to
    // DateRead as a date.
    if (value.metaType().id() == QMetaType::QString && DateTextEmpty(value.toString()))
        return NullValue();
    const auto date = DateOf(value);
    if (!date)
        return std::nullopt;
    return QVariant(*date);
}

std::optional<qint32> IntOrZero(const QVariant& value)
{
    // Null, unreadable text and types not listed below count as 0; nullopt is kept for numbers
    // that do not fit.
    if (!value.isValid() || value.isNull())
        return 0;
    double number = 0;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        number = SqlYesNo(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // A 64-bit integer can lose its low digits as a double only beyond 2^53, far outside the
        // range accepted below.
        number = value.toDouble();
        break;
    case QMetaType::QString: {
        const auto read = NumberStrict(value.toString());
        if (!read)
            return 0;
        number = *read;
        break;
    }
    default:
        return 0;
    }
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(number);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // casting such a value to qint32 would be undefined. 2.5 has become 2 by now, and 3.5 has
    // become 4.
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

// ---- Fields ------------------------------------------------------------------

namespace {

// Set by FocusGiveBack while it gives the field the focus.
constexpr char kFocusBack[] = "tarmigoFocusBack";

// The behaviour attached to one field, kept as its child.
class EntryFilter : public QObject {
public:
    explicit EntryFilter(QWidget* field)
        : QObject(field)
        , m_field(field)
    {
        field->installEventFilter(this);
    }

    // Returns the filter the field already has, so several set-up calls add up on one object. The
    // class has no Q_OBJECT macro, hence dynamic_cast.
    static EntryFilter* Of(QWidget* field)
    {
        for (QObject* child : field->children())
            if (auto* filter = dynamic_cast<EntryFilter*>(child))
                return filter;
        return new EntryFilter(field);
    }

    bool selectAll = false;
    bool placeholderSelect = false;
    bool dateFix = false;
    bool properCase = false;
    // When both Enter flags are set, moving on wins, as the key handler tests it first.
    bool enterMovesOn = false;
    bool enterSwallowed = false;
    // Below 0 the text is not padded on leaving.
    int padDecimals = -1;
    // Set only for a QLineEdit: the key handler casts the field to one without a test.
    bool numberKeys = false;
    // The decimals the keys may type; -1 for any number.
    int keyDecimals = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Coming back to the field is no entering: its text stays unselected.
            const bool back = m_away || m_field->property(kFocusBack).toBool();
            m_away = false;
            // Counts returns as well, so a selection still waiting from an earlier visit finds
            // another number and gives up.
            ++m_visits;
            // Used up by one arrival; an invalid QVariant removes the property, so the next
            // FocusIn counts as an entering again.
            m_field->setProperty(kFocusBack, QVariant());
            if (back)
                break;
            // After the field's own focus handling, which moves the caret of
            // a masked box and, on a click, places it where the mouse is.
            if (selectAll || placeholderSelect) {
                // Only while this visit lasts: the focus may have left and
                // come back by then.
                QTimer::singleShot(0, this, [this, visit = m_visits] {
                    if (!m_field->hasFocus() || visit != m_visits)
                        return;
                    if (auto* box = qobject_cast<QPlainTextEdit*>(m_field); box && selectAll)
                        box->selectAll();
                    else if (selectAll)
                        SelectLineText(m_field);
                    if (placeholderSelect)
                        PlaceholderSelectAll(m_field);
                });
            }
            break;
        }
        case QEvent::FocusOut: {
            // A context menu, a drop-down or another program takes the focus
            // for a moment: the user has not left the field, and padding now
            // would spoil a Paste from the context menu.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                Leave();
            // The menu bar is in this list but not in the test above: going there runs the leaving
            // rules, yet the return does not select the text again.
            m_away = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                     reason == Qt::MenuBarFocusReason;
            break;
        }
        case QEvent::KeyPress: {
            const auto* press = static_cast<QKeyEvent*>(event);
            const int key = press->key();
            if (numberKeys &&
                NumberKeyRefused(static_cast<QLineEdit*>(m_field), press, keyDecimals))
                return true;
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                break;
            // Enter is turned into a Tab sent to the field itself, so the usual focus order
            // applies. The Tab passes this filter once more, where no rule holds it back.
            if (enterMovesOn) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(m_field, &tab);
                return true;
            }
            if (enterSwallowed)
                return true;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void Leave()
    {
        auto* edit = qobject_cast<QLineEdit*>(m_field);
        if (edit && dateFix) {
            // displayText keeps a prompt in every unfilled place, while text() leaves the blanks
            // out, so DateFix sees the date as the user does.
            const QString fixed = DateFix(edit->displayText());
            if (fixed != edit->displayText())
                edit->setText(fixed);
        }
        if (edit && padDecimals >= 0)
            PadDecimalsTo(edit, padDecimals);
        if (properCase) {
            if (edit) {
                // A long name is cased whole.
                const QString text = LongTextOf(edit);
                const QString cased = ProperCase(text);
                if (cased != text)
                    LongTextSet(edit, cased);
            } else if (auto* box = qobject_cast<QPlainTextEdit*>(m_field)) {
                // Proper case starts each line afresh after its CR LF.
                const QString text = box->toPlainText();
                // toPlainText parts its lines with a lone LF. Without the detour through CR LF the
                // first letter of each later line would be lowered; with it, bob and ann on two
                // lines become Bob and Ann.
                QString lines = text;
                lines.replace(u'\n', u"\r\n"_s);
                const QString cased = ProperCase(lines).replace(u"\r\n"_s, u"\n"_s);
                // setPlainText resets the caret and the undo history, so text already cased is
                // left alone.
                if (cased != text)
                    box->setPlainText(cased);
            } else if (auto* combo = qobject_cast<QComboBox*>(m_field);
                       combo && combo->isEditable() && combo->lineEdit()) {
                const QString text = LongTextOf(combo->lineEdit());
                const QString cased = ProperCase(text);
                if (cased != text)
                    LongTextSet(combo->lineEdit(), cased);
            }
        }
    }

    QWidget* m_field;
    // The focus went to a menu, a box or another window, and comes back.
    bool m_away = false;
    int m_visits = 0;
};

} // namespace

// The same rule by which EntryFilter runs its leaving steps: a popup or a change of window is no
// leaving, the menu bar is.
bool FieldLeft(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

void DateEntry(QLineEdit* box)
{
    // The prompt after the semicolon must stay the underscore that DateMaskEmpty writes and
    // DateTextEmpty counts as nothing typed.
    box->setInputMask(u"99/99/9999;_"_s);
    BoxWidthFit(box, {u"00/00/0000"_s, u"__/__/____"_s});
    auto* filter = EntryFilter::Of(box);
    filter->selectAll = true;
    filter->dateFix = true;
}

void TimeEntry(QLineEdit* box)
{
    // The > raises the letters after it, so a typed pm matches the PM that TimeToMaskText writes.
    box->setInputMask(u"99:99 >aa;_"_s);
    BoxWidthFit(box, {u"00:00 AM"_s, u"00:00 PM"_s, u"__:__ __"_s});
    EntryFilter::Of(box)->selectAll = true;
}

void NumericEntry(QLineEdit* box)
{
    auto* filter = EntryFilter::Of(box);
    filter->numberKeys = true;
    // Keeps Enter from going on to the window, where it could press the default button.
    // keyDecimals stays -1, so the number of decimals is free.
    filter->enterSwallowed = true;
}

// One figure serves both as the typing limit and as the padding: with 2, a third decimal cannot be
// typed and 1.5 becomes 1.50 on leaving.
void DecimalEntry(QLineEdit* box, int decimals)
{
    auto* filter = EntryFilter::Of(box);
    filter->numberKeys = true;
    filter->keyDecimals = decimals;
    filter->enterMovesOn = true;
    filter->padDecimals = decimals;
}

void NameEntry(QWidget* field)
{
    EntryFilter::Of(field)->properCase = true;
}

void NotesEntry(QWidget* field)
{
    EntryFilter::Of(field)->placeholderSelect = true;
}

// Makes room for the widest sample, since digits, letters and prompts can differ in width. A
// widest sample of 64 pixels, 10 around it and a caret of 1 give a minimum of 75.
void BoxWidthFit(QLineEdit* box, const QStringList& samples)
{
    const QFontMetrics metrics = box->fontMetrics();
    int text = 0;
    for (const QString& sample : samples)
        text = std::max(text, metrics.horizontalAdvance(sample));
    // What the box adds around its text: its size hint is room for 17 "x"
    // besides frame and margins; and the caret after the text.
    const int around = box->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    const int width =
        text + around + box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box);
    box->setMinimumWidth(width);
    // A lower limit is raised to the new minimum, a higher one stays.
    if (box->maximumWidth() < width)
        box->setMaximumWidth(width);
}

namespace {

constexpr char kBeginningKeeper[] = "tarmigoBeginningKeeper";

// Lets an unfocused line edit show the start of its text, where a long one would otherwise stay
// scrolled to its end. It moves the caret when the user leaves and when code sets a text.
class BeginningKeeper : public QObject {
public:
    explicit BeginningKeeper(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        setObjectName(QString::fromLatin1(kBeginningKeeper));
        // The edit field of a combo box has the focus through the box.
        if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
            combo && combo->lineEdit() == box)
            combo->installEventFilter(this);
        else
            box->installEventFilter(this);
        // A text set by code (an edit is the racer's, wherever the caret is).
        connect(box, &QLineEdit::textChanged, this, [this] {
            // setText clears the modified mark and typing sets it, which tells the two apart.
            if (!m_box->hasFocus() && !m_box->isModified())
                homeLater();
        });
        // The box may hold a text already, for which no signal will come.
        homeLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Leaving for good; a box or another window over it leaves the caret
        // where it is.
        if (FieldLeft(event))
            homeLater();
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the event is done with: a save leaves the box for its leaving
    // rules, which may rewrite it, and gives it the focus back with the caret
    // where it was.
    void homeLater()
    {
        QTimer::singleShot(0, this, [this] {
            // Asked when the timer fires, not when it was started, because the focus may have
            // returned meanwhile. home(false) also drops the selection.
            if (!m_box->hasFocus())
                m_box->home(false);
        });
    }

    QLineEdit* m_box;
};

} // namespace

void BeginningInViewInstall(QLineEdit* box)
{
    // A repeated call finds the keeper by its object name and adds no second one.
    if (!box->findChild<QObject*>(QString::fromLatin1(kBeginningKeeper),
                                  Qt::FindDirectChildrenOnly))
        new BeginningKeeper(box);
}

void FocusGiveBack(QWidget* field)
{
    // Must come before setFocus: FocusIn is delivered within that call when the window is active,
    // and EntryFilter reads the mark there. The removal below serves fields without a filter and
    // those that had the focus already, where no FocusIn comes.
    field->setProperty(kFocusBack, true);
    field->setFocus(Qt::ActiveWindowFocusReason);
    // In a window not active yet the mark waits for the focus to arrive.
    if (field->hasFocus())
        field->setProperty(kFocusBack, QVariant());
}

void SelectAllOnFocusInstall(QLineEdit* box)
{
    EntryFilter::Of(box)->selectAll = true;
}

void SelectAllOnFocusInstall(QPlainTextEdit* box)
{
    EntryFilter::Of(box)->selectAll = true;
}

bool IsTextControl(const QWidget* control)
{
    // Null gives false, as qobject_cast passes it through, so the focus widget can be handed in
    // unchecked.
    return qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}
