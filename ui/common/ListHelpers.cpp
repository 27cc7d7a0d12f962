#include "ui/common/ListHelpers.h"

#include "data/ToolbarLists.h"
#include "ui/common/LongText.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char kSorted[] = "tarmigoSorted";
constexpr char kCompleted[] = "tarmigoCompleted";
// The whole name of the entry kCompleted shows, for Enter to find again.
constexpr char kCompletedName[] = "tarmigoCompletedName";
// The user's own letters for the part of kCompleted they typed.
constexpr char kTyped[] = "tarmigoTyped";
constexpr int kKeyRole = Qt::UserRole;
// The whole of a name an entry shows the beginning of.
constexpr int kNameRole = Qt::UserRole + 1;

// The click handlers of one list, and a count of the changes made from code
// that must not pass for the user's choice.
class ListClickRelay : public QObject {
public:
    explicit ListClickRelay(QWidget* list)
        : QObject(list)
    {
        setObjectName(u"tarmigoListClick"_s);
        if (auto* combo = qobject_cast<QComboBox*>(list))
            connect(combo, &QComboBox::activated, this, [this] { fire(); });
        else if (auto* box = qobject_cast<QListWidget*>(list))
            connect(box, &QListWidget::currentRowChanged, this, [this] {
                if (quiet == 0)
                    fire();
            });
    }

    static ListClickRelay* of(QWidget* list)
    {
        return list->findChild<ListClickRelay*>(u"tarmigoListClick"_s, Qt::FindDirectChildrenOnly);
    }

    void fire()
    {
        // A handler may add or drop handlers; call those present now.
        const auto handlers = m_handlers;
        for (const auto& [receiver, handler] : handlers)
            if (receiver)
                handler();
    }

    void add(QObject* receiver, std::function<void()> handler)
    {
        m_handlers.emplace_back(receiver, std::move(handler));
    }

    int quiet = 0;

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_handlers;
};

// Changes from code raise no click while it lives.
class Quiet {
public:
    explicit Quiet(QWidget* list)
        : m_relay(ListClickRelay::of(list))
    {
        if (m_relay)
            ++m_relay->quiet;
    }
    ~Quiet()
    {
        if (m_relay)
            --m_relay->quiet;
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    QPointer<ListClickRelay> m_relay;
};

QString WholeName(const QVariant& whole, const QString& text)
{
    return whole.isValid() ? whole.toString() : text;
}

bool Locked(const ListControl& list)
{
    const QComboBox* combo = list.combo();
    return combo && combo->isEditable() && combo->lineEdit() && combo->lineEdit()->isReadOnly();
}

// Completes what is typed into a look-up combo box as each key is released.
class AutoComplete : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key pressed with Ctrl, Alt or Meta is a command (select all, copy,
        // undo), no typing: its release completes nothing, also when the
        // modifier was let go first.
        constexpr Qt::KeyboardModifiers command =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & command)
                m_commandKeys.insert(key->key());
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() && !m_commandKeys.remove(key->key()) &&
                !(key->modifiers() & command))
                ComboAutoComplete(static_cast<QComboBox*>(watched), key->key());
        } else if (event->type() == QEvent::FocusIn) {
            // The letters typed before belong to an earlier visit.
            watched->setProperty(kTyped, QString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<int> m_commandKeys;
};

} // namespace

ListControl::ListControl(QComboBox* combo)
    : m_combo(combo)
{}

ListControl::ListControl(QListWidget* list)
    : m_list(list)
{}

QWidget* ListControl::widget() const
{
    return m_combo ? static_cast<QWidget*>(m_combo) : m_list;
}

int ListControl::count() const
{
    return m_combo ? m_combo->count() : m_list->count();
}

QString ListControl::text(int index) const
{
    if (m_combo)
        return m_combo->itemText(index);
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

qint64 ListControl::key(int index) const
{
    if (m_combo)
        return m_combo->itemData(index, kKeyRole).toLongLong();
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->data(kKeyRole).toLongLong() : 0;
}

int ListControl::index() const
{
    return m_combo ? m_combo->currentIndex() : m_list->currentRow();
}

int ListControl::add(const QString& text, qint64 key)
{
    int at = count();
    if (ListSorted(*this)) {
        // After the entries that sort before it or equal it.
        int low = 0;
        int high = count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (QString::compare(this->text(middle), text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        at = low;
    }
    const Quiet quiet(widget());
    if (m_combo) {
        m_combo->insertItem(at, text, QVariant::fromValue(key));
    } else {
        auto* item = new QListWidgetItem(text);
        item->setData(kKeyRole, QVariant::fromValue(key));
        m_list->insertItem(at, item);
    }
    return at;
}

int ListControl::addName(const QString& name, qint64 key)
{
    const QString shown = LongTextCut(name);
    const int at = add(shown, key);
    if (shown != name) {
        if (m_combo)
            m_combo->setItemData(at, name, kNameRole);
        else
            m_list->item(at)->setData(kNameRole, name);
    }
    return at;
}

QString ListControl::name(int index) const
{
    const QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    return WholeName(m_combo ? m_combo->itemData(index, kNameRole)
                             : (item ? item->data(kNameRole) : QVariant()),
                     text(index));
}

void ListControl::remove(int index)
{
    const Quiet quiet(widget());
    if (m_combo)
        m_combo->removeItem(index);
    else
        delete m_list->takeItem(index);
}

void ListControl::clear()
{
    const Quiet quiet(widget());
    if (m_combo)
        m_combo->clear();
    else
        m_list->clear();
}

void ListSortedSet(ListControl list, bool sorted)
{
    list.widget()->setProperty(kSorted, sorted);
}

bool ListSorted(ListControl list)
{
    return list.widget()->property(kSorted).toBool();
}

void ListClickConnect(ListControl list, QObject* receiver, std::function<void()> handler)
{
    ListClickRelay* relay = ListClickRelay::of(list.widget());
    if (!relay)
        relay = new ListClickRelay(list.widget());
    relay->add(receiver, std::move(handler));
}

void ListIndexSet(ListControl list, int index)
{
    if (index < -1 || index >= list.count())
        index = -1;
    {
        const Quiet quiet(list.widget());
        if (QComboBox* combo = list.combo()) {
            combo->setCurrentIndex(index);
            // Also when the entry was selected already: the edit field shows it.
            if (combo->isEditable())
                combo->setEditText(index >= 0 ? combo->itemText(index) : QString());
        } else {
            auto* box = static_cast<QListWidget*>(list.widget());
            box->setCurrentRow(index);
            if (index < 0)
                box->clearSelection();
        }
    }
    if (ListClickRelay* relay = ListClickRelay::of(list.widget()))
        relay->fire();
}

void ListFill(ListControl list, Database& db, const QString& keyColumn, const QString& textColumn,
              const QString& table, const QString& firstEntry)
{
    list.clear();
    const QList<ListEntry> entries = ListEntriesRead(db, table, keyColumn, textColumn);
    if (!firstEntry.isEmpty())
        list.add(firstEntry, 0);
    for (const ListEntry& entry : entries)
        list.addName(entry.text, entry.key);
}

int ListFindItemData(ListControl list, qint64 key)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.key(i) == key)
            return i;
    return -1;
}

namespace {

// The entry's whole name begins so: two names that share what their
// entries show are told apart by the rest.
bool EntryBeginsWith(const ListControl& list, int index, QStringView lead)
{
    return list.name(index).startsWith(lead, Qt::CaseInsensitive);
}

} // namespace

int ListFindPrefix(ListControl list, const QString& text)
{
    if (Locked(list))
        return list.index();
    const QString prefix = text.trimmed();
    for (int i = 0; i < list.count(); ++i)
        if (EntryBeginsWith(list, i, prefix))
            return i;
    return -1;
}

int ComboFindPrefix(QComboBox* tool, const QString& text)
{
    return ListFindPrefix(tool, text);
}

qint64 ComboChosenKey(const QComboBox* combo)
{
    const int at = combo->currentIndex();
    if (at < 0 || combo->itemText(at) != combo->currentText())
        return 0;
    return combo->itemData(at, kKeyRole).toLongLong();
}

QString ComboChosenName(const QComboBox* combo)
{
    const int at = combo->currentIndex();
    const QString shown = combo->currentText();
    if (at < 0 || combo->itemText(at) != shown)
        return combo->lineEdit() ? LongTextOf(combo->lineEdit()) : shown;
    return WholeName(combo->itemData(at, kNameRole), shown);
}

int ComboFindText(const QComboBox* combo, const QString& typed)
{
    const QString wanted = typed.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (WholeName(combo->itemData(i, kNameRole), combo->itemText(i))
                .trimmed()
                .compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ListSelectAfterRemove(ListControl list, int& removed)
{
    const int left = list.count();
    if (left == 0)
        return -1;
    ++removed;
    if (removed >= left - 1) {
        ListIndexSet(list, left - 1);
    } else {
        --removed;
        ListIndexSet(list, removed > 0 ? removed : 0);
    }
    return list.index();
}

namespace {

// Letters, the space bar and the marks complete ("O'", "St.", "Smith-"):
// every printable key but the digits, on the main keyboard or the keypad.
bool CompletesOn(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return false;
    return key >= Qt::Key_Space && key < Qt::Key_Escape;
}

// What the user has typed: the edit's text, with the part that the last
// completion wrote in the entry's letters given back in the user's own, for
// as long as the text still begins with that part.
// A long name's completion shows only its beginning and "…", the user's
// letters may run past them: what follows the completion was typed after
// them.
QString TypedText(const QComboBox* combo)
{
    const QString text = LongTextOf(combo->lineEdit());
    const QString typed = combo->property(kTyped).toString();
    const QString completed = combo->property(kCompleted).toString();
    if (typed.isEmpty())
        return text;
    const QStringView theirs =
        QStringView(completed).first(std::min(typed.size(), completed.size()));
    if (!QStringView(text).startsWith(theirs))
        return text;
    return typed + text.sliced(theirs.size());
}

// The first entry that begins with the typed text, blanks at its start
// aside: a blank typed after a name no longer matches that name alone.
int EntryBeginningWith(QComboBox* combo, QStringView lead)
{
    for (int i = 0; i < combo->count(); ++i)
        if (EntryBeginsWith(combo, i, lead))
            return i;
    return -1;
}

} // namespace

void ComboAutoComplete(QComboBox* combo, int key)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    if (CompletesOn(key)) {
        if (Locked(combo)) {
            // Nothing to complete: the entry shown stays.
            if (const int current = ListFindPrefix(combo, edit->text()); current >= 0)
                ListIndexSet(combo, current);
            return;
        }
        const QString typed = TypedText(combo);
        qsizetype blanks = 0;
        while (blanks < typed.size() && typed[blanks].isSpace())
            ++blanks;
        const QStringView lead = QStringView(typed).sliced(blanks);
        const int found = EntryBeginningWith(combo, lead);
        if (found < 0) {
            // The typed text stands as typed, and Enter no longer brings
            // back an earlier completion over it.
            combo->setProperty(kCompleted, QString());
            combo->setProperty(kCompletedName, QString());
            combo->setProperty(kTyped, QString());
            if (LongTextOf(edit) != typed) {
                const int caret = edit->cursorPosition();
                LongTextSet(edit, typed);
                edit->setCursorPosition(caret);
            }
            return;
        }
        ListIndexSet(combo, found);
        // A long name typed past the beginning its entry shows leaves no rest.
        const auto start = static_cast<int>(std::min(lead.size(), edit->text().size()));
        edit->setSelection(start, static_cast<int>(edit->text().size()) - start);
        combo->setProperty(kCompleted, edit->text());
        combo->setProperty(kCompletedName, ListControl(combo).name(found));
        combo->setProperty(kTyped, lead.toString());
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QString completed = combo->property(kCompletedName).toString();
        if (!completed.isEmpty()) {
            const int found = ListFindPrefix(combo, completed);
            if (found >= 0)
                ListIndexSet(combo, found);
        }
        edit->setSelection(0, static_cast<int>(edit->text().size()));
    }
}

void ComboAutoCompleteInstall(QComboBox* combo)
{
    // An editable combo box comes with a completer of its own: drop it after.
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A name of a megabyte typed or pasted is kept whole.
    LongTextInstall(combo->lineEdit());
    // Nor does a long name's entry widen the box, and its window, by
    // thousands of pixels: the box takes the width its window gives it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->installEventFilter(new AutoComplete(combo));
    // An entry picked from the list or chosen by the window is no one's typing.
    const auto forget = [combo] { combo->setProperty(kTyped, QString()); };
    QObject::connect(combo, &QComboBox::activated, combo, forget);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, forget);
}
