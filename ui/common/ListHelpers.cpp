#include "ui/common/ListHelpers.h"

#include "data/ToolbarLists.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/LongText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char kSorted[] = "tarmigoSorted";
// The text the last completion showed, and the user's own letters for the
// part of it they typed.
constexpr char kCompleted[] = "tarmigoCompleted";
constexpr char kTyped[] = "tarmigoTyped";
// The whole text a look-up combo had when it took the focus, then the whole
// name of each entry chosen: a choice is an edit when it differs, and Enter
// chooses its entry again.
constexpr char kRemembered[] = "tarmigoRemembered";
// The racer typed a text no entry begins with: Enter brings nothing back over it.
constexpr char kTypedOver[] = "tarmigoTypedOver";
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
        // Enter chooses the latest choice again, whatever the window made of it.
        if (auto* combo = qobject_cast<QComboBox*>(parent());
            combo && combo->isEditable() && ComboEntryChosen(combo))
            combo->setProperty(kRemembered, ComboChosenName(combo));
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

// The edit field of an editable combo holds the text and nothing behind it.
void EditShows(QComboBox* combo, const QString& text)
{
    if (QLineEdit* edit = combo->lineEdit(); edit && LongTextOf(edit) != text)
        LongTextSet(edit, text);
}

bool Locked(const ListControl& list)
{
    const QComboBox* combo = list.combo();
    return combo && combo->isEditable() && combo->lineEdit() && combo->lineEdit()->isReadOnly();
}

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

void ListControl::addAll(const QList<ListEntry>& entries, bool names)
{
    auto* model = m_combo ? qobject_cast<QStandardItemModel*>(m_combo->model()) : nullptr;
    if (!model || count() > 0 || m_combo->modelColumn() != 0 ||
        m_combo->rootModelIndex().isValid() || m_combo->maxCount() < entries.size()) {
        for (const ListEntry& entry : entries) {
            if (names)
                addName(entry.text, entry.key);
            else
                add(entry.text, entry.key);
        }
        return;
    }
    struct Shown {
        QString text;
        qsizetype entry;
    };
    std::vector<Shown> shown;
    shown.reserve(static_cast<size_t>(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        shown.push_back({names ? LongTextCut(entries[i].text) : entries[i].text, i});
    // One by one, each entry of a sorted list goes after those that sort
    // before it or equal it: a stable sort.
    if (ListSorted(*this))
        std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
            return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
        });
    QList<QStandardItem*> items;
    items.reserve(entries.size());
    for (const Shown& entry : shown) {
        auto* item = new QStandardItem(entry.text);
        const ListEntry& added = entries[entry.entry];
        item->setData(QVariant::fromValue(added.key), kKeyRole);
        if (names && entry.text != added.text)
            item->setData(added.text, kNameRole);
        items << item;
    }
    const Quiet quiet(widget());
    model->invisibleRootItem()->appendRows(items);
    // A box that was empty selects the entry added first, wherever it went.
    if (m_combo->currentIndex() == 0)
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].entry == 0)
                m_combo->setCurrentIndex(static_cast<int>(i));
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
            // Also when the entry was selected already: the edit field shows
            // it, and no rest of another name behind it (two long names may
            // begin alike; ComboChosenName gives the entry's whole name).
            if (combo->isEditable())
                EditShows(combo, index >= 0 ? combo->itemText(index) : QString());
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
    QList<ListEntry> entries = ListEntriesRead(db, table, keyColumn, textColumn);
    if (!firstEntry.isEmpty())
        entries.prepend({firstEntry, 0});
    list.addAll(entries, true);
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

bool ComboEntryChosen(const QComboBox* combo)
{
    const int at = combo->currentIndex();
    return at >= 0 && combo->itemText(at) == combo->currentText();
}

bool ComboChooseNamed(QComboBox* combo)
{
    if (ComboEntryChosen(combo))
        return true;
    const QString text = ComboChosenName(combo);
    if (text.trimmed().isEmpty())
        return false;
    const int at = ComboFindText(combo, text);
    if (at < 0)
        return false;
    ListIndexSet(combo, at);
    return true;
}

void ComboChooseAdded(QComboBox* combo, const QString& name, qint64 key)
{
    int at = ListFindItemData(combo, key);
    if (at < 0)
        at = ListControl(combo).addName(name, key);
    ListIndexSet(combo, at);
}

QString ComboRemembered(const QComboBox* combo)
{
    return combo->property(kRemembered).toString();
}

void ComboRememberedSet(QComboBox* combo, const QString& text)
{
    combo->setProperty(kRemembered, text);
}

bool ComboChoiceNew(QComboBox* combo)
{
    const QString text = ComboChosenName(combo);
    if (text == ComboRemembered(combo))
        return false;
    ComboRememberedSet(combo, text);
    return true;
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

// The entry a remembered text names: its very name, else the name with
// blanks and case aside; -1 for none.
int EntryNamed(const QComboBox* combo, const QString& name)
{
    if (name.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (ListControl(const_cast<QComboBox*>(combo)).name(i) == name)
            return i;
    return ComboFindText(combo, name);
}

// Completes the text as typed so far from the first entry that begins with
// it, blanks before it aside.
void Complete(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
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
        // The typed text stands as typed, and Enter no longer brings back
        // an earlier choice over it.
        combo->setProperty(kCompleted, QString());
        combo->setProperty(kTyped, QString());
        combo->setProperty(kTypedOver, true);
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
    combo->setProperty(kTyped, lead.toString());
}

// A state of a look-up combo's text, for its undo and redo.
struct TextState {
    QString text;
    int start = 0;
    int length = 0;
    int caret = 0;
    bool operator==(const TextState&) const = default;
};

// The type-ahead of a look-up combo box: completes what is typed as each key
// is released and what is pasted at once, and keeps the box's undo, since a
// completion chooses an entry and that sets the edit field's text anew.
class AutoComplete : public QObject {
public:
    explicit AutoComplete(QComboBox* combo)
        : QObject(combo)
        , m_combo(combo)
        , m_edit(combo->lineEdit())
    {
        setObjectName(u"tarmigoAutoComplete"_s);
        m_last = current();
        connect(m_edit, &QLineEdit::textEdited, this, &AutoComplete::edited);
        connect(m_edit, &QLineEdit::textChanged, this, [this] {
            m_last.text = LongTextOf(m_edit);
            selectionKeep();
        });
        connect(m_edit, &QLineEdit::cursorPositionChanged, this, &AutoComplete::selectionKeep);
        connect(m_edit, &QLineEdit::selectionChanged, this, &AutoComplete::selectionKeep);
        // The combo takes the keys and the context menu for its edit field;
        // a drop and the middle button land on the edit field.
        combo->installEventFilter(this);
        m_edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Not read at each event: the edit field sends some as it is destroyed.
        const auto editable = [this] { return !m_edit->isReadOnly(); };
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == m_combo) {
                // Keys pressed and letters typed before belong to an earlier visit.
                m_typing.clear();
                m_run = false;
                m_combo->setProperty(kTyped, QString());
                m_combo->setProperty(kTypedOver, false);
                ComboRememberedSet(m_combo, ComboChosenName(m_combo));
            }
            break;
        case QEvent::KeyPress:
            if (watched == m_combo)
                return keyPressed(static_cast<QKeyEvent*>(event), editable());
            break;
        case QEvent::KeyRelease:
            if (watched == m_combo) {
                const auto* key = static_cast<QKeyEvent*>(event);
                m_typingPress = false;
                // Only a key typed here completes: not one whose press moved
                // the focus here, went to a shortcut or was a command.
                if (!key->isAutoRepeat() && m_typing.remove(key->key()))
                    ComboAutoComplete(m_combo, key->key());
            }
            break;
        case QEvent::ContextMenu:
            if (watched == m_combo && editable()) {
                menu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            m_run = false;
            m_typingPress = false;
            break;
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection of another program.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (watched == m_edit && mouse->button() == Qt::MiddleButton && editable() &&
                clipboard->supportsSelection()) {
                m_edit->deselect();
                paste(clipboard->text(QClipboard::Selection));
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drag within the box moves its text: the box's own business.
            if (watched == m_edit && editable() && drop->source() != m_edit &&
                drop->mimeData()->hasText()) {
                m_edit->deselect();
                m_edit->setCursorPosition(m_edit->cursorPositionAt(drop->position().toPoint()));
                paste(drop->mimeData()->text());
                drop->acceptProposedAction();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool keyPressed(const QKeyEvent* key, bool editable)
    {
        m_typingPress = false;
        if (editable && key->matches(QKeySequence::Paste)) {
            m_typing.remove(key->key());
            paste(QGuiApplication::clipboard()->text());
            return true;
        }
        if (editable && key->matches(QKeySequence::Undo)) {
            undo();
            return true;
        }
        if (editable && key->matches(QKeySequence::Redo)) {
            redo();
            return true;
        }
        // A key pressed with Ctrl, Alt or Meta is a command (select all,
        // copy, cut): no typing, also when the modifier is let go first.
        constexpr Qt::KeyboardModifiers command =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (key->modifiers() & command) {
            m_typing.remove(key->key());
            m_run = false;
            return false;
        }
        m_typing.insert(key->key());
        const QString text = key->text();
        m_typingPress = (!text.isEmpty() && text.at(0).isPrint()) ||
                        key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (!m_typingPress)
            m_run = false;
        return false;
    }

    TextState current() const
    {
        return {LongTextOf(m_edit), static_cast<int>(m_edit->selectionStart()),
                static_cast<int>(m_edit->selectionLength()), m_edit->cursorPosition()};
    }

    void selectionKeep()
    {
        m_last.start = m_edit->selectionStart();
        m_last.length = m_edit->selectionLength();
        m_last.caret = m_edit->cursorPosition();
    }

    // Each edit of the racer's is a step of the undo, the keys typed one
    // after the other together, as in any text box.
    void edited()
    {
        if (m_own > 0)
            return;
        if (!m_typingPress || !m_run)
            keep(m_last);
        m_run = m_typingPress;
    }

    void keep(const TextState& before)
    {
        if (!m_undo.isEmpty() && m_undo.last() == before)
            return;
        if (m_undo.size() >= kUndoSteps)
            m_undo.removeFirst();
        m_undo.push_back(before);
        m_redo.clear();
    }

    void paste(const QString& text)
    {
        const TextState before = current();
        {
            ++m_own;
            const auto own = qScopeGuard([this] { --m_own; });
            LongTextInsert(m_edit, text);
        }
        if (current() == before)
            return;
        keep(before);
        m_run = false;
        Complete(m_combo);
    }

    void undo()
    {
        if (m_undo.isEmpty())
            return;
        m_redo.push_back(current());
        restore(m_undo.takeLast());
    }

    void redo()
    {
        if (m_redo.isEmpty())
            return;
        m_undo.push_back(current());
        restore(m_redo.takeLast());
    }

    // Back to an earlier text: the entry it names is chosen again.
    void restore(const TextState& state)
    {
        m_run = false;
        m_combo->setProperty(kTyped, QString());
        m_combo->setProperty(kCompleted, QString());
        ++m_own;
        const auto own = qScopeGuard([this] { --m_own; });
        if (LongTextOf(m_edit) != state.text)
            LongTextSet(m_edit, state.text);
        int at = -1;
        for (int i = 0; i < m_combo->count() && at < 0; ++i)
            if (ListControl(m_combo).name(i) == state.text)
                at = i;
        if (at >= 0)
            ListIndexSet(m_combo, at);
        m_combo->setProperty(kTypedOver, at < 0);
        const int size = static_cast<int>(m_edit->text().size());
        if (state.length > 0 && state.start + state.length <= size) {
            if (state.caret == state.start)
                m_edit->setSelection(state.start + state.length, -state.length);
            else
                m_edit->setSelection(state.start, state.length);
        } else {
            m_edit->setCursorPosition(std::min(state.caret, size));
        }
    }

    // The edit field's own menu: its Undo and Redo are the box's, and a paste
    // completes as typing does.
    void menu(const QPoint& at)
    {
        const QPointer<QMenu> menu = LongTextMenu(m_edit);
        const auto take = [&](QKeySequence::StandardKey key, bool enabled, auto handler) {
            if (QAction* action = MenuCommand(menu, key)) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, handler);
                action->setEnabled(enabled);
            }
        };
        take(QKeySequence::Undo, !m_undo.isEmpty(), [this] { undo(); });
        take(QKeySequence::Redo, !m_redo.isEmpty(), [this] { redo(); });
        take(QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
             [this] { paste(QGuiApplication::clipboard()->text()); });
        menu->exec(at);
        delete menu;
    }

    static constexpr qsizetype kUndoSteps = 64;

    QComboBox* m_combo;
    QLineEdit* m_edit;
    // Keys pressed here as typing: each completes as it is let go.
    QSet<int> m_typing;
    // A typing key is being pressed: the edit it makes is typing.
    bool m_typingPress = false;
    // The last edit was typing: the next key typed joins its undo step.
    bool m_run = false;
    // Edits made here, which keep their own undo step.
    int m_own = 0;
    TextState m_last;
    QList<TextState> m_undo;
    QList<TextState> m_redo;
};

} // namespace

void ComboAutoComplete(QComboBox* combo, int key)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    if (CompletesOn(key)) {
        Complete(combo);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!combo->property(kTypedOver).toBool()) {
            const int found = EntryNamed(combo, ComboRemembered(combo));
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
    BeginningInViewInstall(combo->lineEdit());
    // Nor does a long name's entry widen the box, and its window, by
    // thousands of pixels: the box takes the width its window gives it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    new AutoComplete(combo);
    // An entry picked from the list or chosen by the window is no one's
    // typing; its edit field keeps no rest of another name that begins alike.
    const auto chosen = [combo] {
        combo->setProperty(kTyped, QString());
        combo->setProperty(kTypedOver, false);
        if (const int at = combo->currentIndex();
            at >= 0 && combo->lineEdit()->text() == combo->itemText(at))
            EditShows(combo, combo->itemText(at));
    };
    QObject::connect(combo, &QComboBox::activated, combo, chosen);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, chosen);
}
