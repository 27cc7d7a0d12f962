#include "ui/common/NotesView.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A cut goes after the last blank in this many characters before the limit.
constexpr qsizetype kBlankReach = 256;

} // namespace

NotesView::NotesView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

void NotesView::setNotes(const QString& notes)
{
    QString text = notes;
    // Qt ends a paragraph at each of these; one "\n" each keeps the places.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');

    m_cuts.clear();
    m_shown.clear();
    m_shown.reserve(text.size() + text.size() / kNotesParagraph + 1);
    qsizetype lineStart = 0; // in m_shown
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        m_shown += c;
        if (c == u'\n') {
            lineStart = m_shown.size();
            continue;
        }
        if (m_shown.size() - lineStart < kNotesParagraph)
            continue;
        // Cut after the last blank near the end, else here, but never
        // between the two halves of a character.
        qsizetype cut = m_shown.size();
        for (qsizetype j = m_shown.size() - 1; j > m_shown.size() - kBlankReach; --j)
            if (m_shown.at(j) == u' ' || m_shown.at(j) == u'\t') {
                cut = j + 1;
                break;
            }
        if (cut == m_shown.size() && m_shown.at(cut - 1).isHighSurrogate() && i + 1 < text.size())
            continue;
        if (cut == m_shown.size() && i + 1 == text.size())
            break;
        m_shown.insert(cut, u'\n');
        m_cuts.push_back(cut);
        lineStart = cut + 1;
    }
    setPlainText(m_shown);
}

QString NotesView::notes() const
{
    return noteText(0, m_shown.size());
}

QString NotesView::noteText(qsizetype from, qsizetype to) const
{
    QString text;
    text.reserve(to - from);
    auto cut = std::lower_bound(m_cuts.begin(), m_cuts.end(), from);
    for (qsizetype i = from; i < to; ++i) {
        if (cut != m_cuts.end() && *cut == i) {
            ++cut;
            continue;
        }
        text += m_shown.at(i);
    }
    return text;
}

QMimeData* NotesView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || document()->characterCount() - 1 != m_shown.size())
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* mime = new QMimeData;
    mime->setText(noteText(cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
}
