#include "ui/common/LongText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

QString LongTextCut(const QString& text)
{
    if (text.size() <= kLongTextShown)
        return text;
    qsizetype size = kLongTextShown;
    // A character outside the basic plane stays whole.
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size) + u'\u2026';
}

namespace {

const QString kKeeperName = u"tarmigoLongText"_s;
// States of a box remembered for its undo and redo.
constexpr qsizetype kStatesKept = 64;

// A "…" of the box at `at`, and the rest it stands for.
struct Mark {
    qsizetype at;
    QString rest;
};
using Marks = QList<Mark>;

// The rest of each long text behind the "…" the box shows in its place.
class LongTextKeeper : public QObject {
public:
    explicit LongTextKeeper(QLineEdit* box)
        : QObject(box)
        , m_box(box)
        , m_before(box->text())
    {
        setObjectName(kKeeperName);
        connect(box, &QLineEdit::textChanged, this, &LongTextKeeper::changed);
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                &LongTextKeeper::clipboardChanged);
        box->installEventFilter(this);
        // An editable combo box takes the keys for its edit field.
        if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
            combo && combo->lineEdit() == box)
            combo->installEventFilter(this);
    }

    static LongTextKeeper* of(const QLineEdit* box)
    {
        return box->findChild<LongTextKeeper*>(kKeeperName, Qt::FindDirectChildrenOnly);
    }

    void set(const QString& text)
    {
        const QString shown = LongTextCut(text);
        m_marks.clear();
        if (shown != text)
            m_marks.push_back({shown.size() - 1, text.sliced(shown.size() - 1)});
        m_states.clear();
        m_order.clear();
        ++m_setting;
        m_box->setText(shown);
        --m_setting;
        m_before = shown;
        remember();
        // The beginning in view.
        if (!m_marks.isEmpty())
            m_box->home(false);
    }

    // The whole of what the box shows from `from` to `to`.
    QString whole(qsizetype from, qsizetype to) const
    {
        const QString text = m_box->text();
        QString result;
        for (const Mark& mark : m_marks) {
            if (mark.at < from || mark.at >= to)
                continue;
            result += QStringView(text).sliced(from, mark.at - from);
            result += mark.rest;
            from = mark.at + 1;
        }
        result += QStringView(text).sliced(from, to - from);
        return result;
    }

    QString whole() const { return whole(0, m_box->text().size()); }

    QString selected() const
    {
        if (!m_box->hasSelectedText())
            return QString();
        const qsizetype start = m_box->selectionStart();
        return whole(start, start + m_box->selectionLength());
    }

    void copy(QClipboard::Mode mode = QClipboard::Clipboard)
    {
        const QString text = selected();
        if (text.isEmpty())
            return;
        ++m_copying;
        QGuiApplication::clipboard()->setText(text, mode);
        --m_copying;
    }

    void cut()
    {
        copy();
        if (!m_box->isReadOnly())
            m_box->del();
    }

    void insert(const QString& text)
    {
        const QString before = m_box->text();
        const qsizetype start =
            m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const qsizetype removed = m_box->hasSelectedText() ? m_box->selectionLength() : 0;
        if (text.size() <= kLongTextShown &&
            before.size() - removed + text.size() <= m_box->maxLength()) {
            m_box->insert(text);
            return;
        }
        const QString shown = LongTextCut(text);
        Marks marks = shifted(start, start + removed, shown.size() - removed);
        marks.push_back({start + shown.size() - 1, text.sliced(shown.size() - 1)});
        std::sort(marks.begin(), marks.end(),
                  [](const Mark& a, const Mark& b) { return a.at < b.at; });
        ++m_setting;
        m_box->insert(shown);
        --m_setting;
        if (m_box->text() == before.first(start) + shown + before.sliced(start + removed)) {
            m_marks = marks;
            m_before = m_box->text();
            remember();
        } else {
            // The box took it otherwise (its own rules).
            changed(m_box->text());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box && event->type() != QEvent::KeyPress)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) && marked()) {
                copy();
                return true;
            }
            if (key->matches(QKeySequence::Cut) && marked()) {
                cut();
                return true;
            }
            if (key->matches(QKeySequence::Paste) && !m_box->isReadOnly() &&
                needed(QGuiApplication::clipboard()->text())) {
                insert(QGuiApplication::clipboard()->text());
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            if (marked() || needed(QGuiApplication::clipboard()->text())) {
                menu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString text = drop->mimeData()->text();
            if (!m_box->isReadOnly() && needed(text)) {
                m_box->deselect();
                m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
                insert(text);
                drop->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection of another program.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (mouse->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
                !m_box->isReadOnly() && needed(clipboard->text(QClipboard::Selection))) {
                m_box->deselect();
                insert(clipboard->text(QClipboard::Selection));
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
    // A text the box cannot take as it stands.
    bool needed(const QString& text) const
    {
        return text.size() > kLongTextShown || text.size() > m_box->maxLength();
    }

    // The selection holds a "…" of a rest.
    bool marked() const
    {
        if (!m_box->hasSelectedText())
            return false;
        const qsizetype start = m_box->selectionStart();
        const qsizetype end = start + m_box->selectionLength();
        return std::any_of(m_marks.cbegin(), m_marks.cend(),
                           [&](const Mark& mark) { return mark.at >= start && mark.at < end; });
    }

    // The box's own menu, its Cut, Copy and Paste taking whole texts.
    void menu(const QPoint& at)
    {
        const QPointer<QMenu> menu = LongTextMenu(m_box);
        menu->exec(at);
        delete menu;
    }

    // The selection another program pastes by the middle button is the
    // whole of what the box has selected.
    void clipboardChanged(QClipboard::Mode mode)
    {
        if (mode == QClipboard::Selection && m_copying == 0 && m_box->hasFocus() && marked() &&
            QGuiApplication::clipboard()->text(mode) == m_box->selectedText())
            copy(QClipboard::Selection);
    }

    // The marks after text from..to was replaced by text `delta` characters
    // longer: those in it go, those after it move.
    Marks shifted(qsizetype from, qsizetype to, qsizetype delta) const
    {
        Marks marks;
        for (const Mark& mark : m_marks) {
            if (mark.at < from)
                marks.push_back(mark);
            else if (mark.at >= to)
                marks.push_back({mark.at + delta, mark.rest});
        }
        return marks;
    }

    // Follows each "…" through each change of the box, whoever makes it.
    void changed(const QString& text)
    {
        if (m_setting > 0)
            return;
        if (const auto state = m_states.constFind(text); state != m_states.cend()) {
            // Back to an earlier state (an undo, a redo): its rests with it.
            m_marks = *state;
        } else if (!m_marks.isEmpty()) {
            // What changed: the text between the common beginning and end.
            // Beside a "…" typed next to a rest's "…" that is ambiguous; an
            // edit ends at the caret, so what follows the caret is the end.
            const qsizetype caret = std::min<qsizetype>(m_box->cursorPosition(), text.size());
            const qsizetype shorter = std::min(m_before.size(), text.size());
            qsizetype end = 0;
            while (end < std::min(shorter, text.size() - caret) &&
                   m_before[m_before.size() - 1 - end] == text[text.size() - 1 - end])
                ++end;
            qsizetype begin = 0;
            while (begin < shorter - end && m_before[begin] == text[begin])
                ++begin;
            m_marks = shifted(begin, m_before.size() - end, text.size() - m_before.size());
        }
        m_before = text;
        remember();
    }

    // The latest state shown so: two long texts that begin alike show one text.
    void remember()
    {
        if (m_marks.isEmpty())
            return;
        m_order.removeOne(m_before);
        if (m_order.size() >= kStatesKept)
            m_states.remove(m_order.takeFirst());
        m_states.insert(m_before, m_marks);
        m_order.push_back(m_before);
    }

    QLineEdit* m_box;
    // In the order of the text, each at the index of its "…".
    Marks m_marks;
    // The box's text before the change.
    QString m_before;
    // The marks of the texts the box has held, for its undo and redo.
    QHash<QString, Marks> m_states;
    QStringList m_order;
    int m_setting = 0;
    int m_copying = 0;
};

} // namespace

QAction* MenuCommand(const QMenu* menu, QKeySequence::StandardKey key)
{
    // Known by the key it names, whatever the language.
    const QString named = u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (action->text().endsWith(named))
            return action;
    return nullptr;
}

QMenu* LongTextMenu(QLineEdit* box)
{
    QMenu* menu = box->createStandardContextMenu();
    LongTextKeeper* keeper = LongTextKeeper::of(box);
    if (!keeper)
        return menu;
    const auto take = [&](QKeySequence::StandardKey key, auto handler) {
        if (QAction* action = MenuCommand(menu, key)) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, keeper, handler);
        }
    };
    take(QKeySequence::Cut, [keeper] { keeper->cut(); });
    take(QKeySequence::Copy, [keeper] { keeper->copy(); });
    take(QKeySequence::Paste, [keeper] { keeper->insert(QGuiApplication::clipboard()->text()); });
    return menu;
}

void LongTextInstall(QLineEdit* box)
{
    if (!LongTextKeeper::of(box))
        new LongTextKeeper(box);
}

void LongTextSet(QLineEdit* box, const QString& text)
{
    LongTextKeeper* keeper = LongTextKeeper::of(box);
    if (!keeper && text.size() <= kLongTextShown) {
        box->setText(text);
        return;
    }
    if (!keeper)
        keeper = new LongTextKeeper(box);
    keeper->set(text);
}

QString LongTextOf(const QLineEdit* box)
{
    const LongTextKeeper* keeper = LongTextKeeper::of(box);
    return keeper ? keeper->whole() : box->text();
}

QString LongTextSelected(const QLineEdit* box)
{
    const LongTextKeeper* keeper = LongTextKeeper::of(box);
    return keeper ? keeper->selected() : box->selectedText();
}

void LongTextInsert(QLineEdit* box, const QString& text)
{
    // A masked box, or one with rules of its own, judges a paste by them.
    if (!box->inputMask().isEmpty() || box->validator()) {
        box->insert(text);
        return;
    }
    LongTextInstall(box);
    LongTextKeeper::of(box)->insert(text);
}
