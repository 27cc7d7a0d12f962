#include "ui/common/NotesView.h"

#include "ui/common/RecordWindow.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A cut goes after the last blank in this many characters before the limit.
constexpr qsizetype kBlankReach = 256;

// The state of a paragraph that goes on the line before it: the break
// between them is a cut of the box's own.
constexpr int kContinues = 1;

// The text with "\n" at the cuts, and where they are, in ascending order.
QString CutText(const QString& notes, std::vector<qsizetype>& cuts)
{
    QString text = notes;
    // Qt ends a paragraph at each of these; one "\n" each keeps the places.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');

    QString shown;
    shown.reserve(text.size() + text.size() / NotesEdit::kNotesParagraph + 1);
    qsizetype lineStart = 0; // in shown
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        shown += c;
        if (c == u'\n') {
            lineStart = shown.size();
            continue;
        }
        if (shown.size() - lineStart < NotesEdit::kNotesParagraph)
            continue;
        // Cut after the last blank near the end, else here, but never
        // between the two halves of a character.
        qsizetype cut = shown.size();
        for (qsizetype j = shown.size() - 1; j > shown.size() - kBlankReach; --j)
            if (shown.at(j) == u' ' || shown.at(j) == u'\t') {
                cut = j + 1;
                break;
            }
        if (cut == shown.size() && shown.at(cut - 1).isHighSurrogate() && i + 1 < text.size())
            continue;
        if (cut == shown.size() && i + 1 == text.size())
            break;
        shown.insert(cut, u'\n');
        cuts.push_back(cut);
        lineStart = cut + 1;
    }
    return shown;
}

} // namespace

NotesEdit::NotesEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{}

void NotesEdit::setNotes(const QString& text, const std::optional<QVariant>& stored)
{
    std::vector<qsizetype> cuts;
    const QString shown = CutText(text, cuts);
    setUndoRedoEnabled(false);
    setPlainText(shown);
    auto cut = cuts.begin();
    for (QTextBlock block = document()->begin().next(); block.isValid() && cut != cuts.end();
         block = block.next()) {
        if (block.position() - 1 != *cut)
            continue;
        block.setUserState(kContinues);
        ++cut;
    }
    setUndoRedoEnabled(cuts.empty());
    m_shown = notes();
    m_stored = stored;
}

QString NotesEdit::notes() const
{
    return noteText(0, document()->characterCount() - 1);
}

std::optional<QVariant> NotesEdit::storedUnchanged() const
{
    if (!m_stored || notes() != m_shown)
        return std::nullopt;
    return m_stored;
}

QVariant NotesEdit::notesValue(const QString& placeholder) const
{
    if (const std::optional<QVariant> stored = storedUnchanged()) {
        // Null and the empty text are both no note.
        if (stored->isNull() ||
            (stored->metaType() == QMetaType::fromType<QString>() && stored->toString().isEmpty()))
            return NullValue();
        return *stored;
    }
    return NotesValue(notes(), placeholder);
}

QString NotesEdit::noteText(int from, int to) const
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        // The break before the paragraph, when it lies in the range.
        if (start > from && block.userState() != kContinues)
            text += u'\n';
        const int begin = std::max(from, start) - start;
        const int end = std::min(to, start + block.length() - 1) - start;
        if (end > begin)
            text += QStringView(block.text()).mid(begin, end - begin);
    }
    // A break within a paragraph (Shift+Enter) is a line end like any other.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QMimeData* NotesEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* mime = new QMimeData;
    mime->setText(noteText(cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
}

NotesView::NotesView(QWidget* parent)
    : NotesEdit(parent)
{
    setReadOnly(true);
}
