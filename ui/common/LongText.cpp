#include "ui/common/LongText.h"

#include <QLineEdit>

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

// The rest of a long text behind the "…" of the box that shows its beginning.
class LongTextKeeper : public QObject {
public:
    explicit LongTextKeeper(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        setObjectName(kKeeperName);
        QObject::connect(box, &QLineEdit::textChanged, this, &LongTextKeeper::changed);
    }

    static LongTextKeeper* of(const QLineEdit* box)
    {
        return box->findChild<LongTextKeeper*>(kKeeperName, Qt::FindDirectChildrenOnly);
    }

    void set(const QString& text)
    {
        const QString shown = LongTextCut(text);
        m_mark = shown != text ? shown.size() - 1 : -1;
        m_rest = m_mark >= 0 ? text.sliced(m_mark) : QString();
        m_set = shown;
        m_setRest = m_rest;
        m_before = shown;
        m_setting = true;
        m_box->setText(shown);
        m_setting = false;
        // The beginning in view.
        if (m_mark >= 0)
            m_box->home(false);
    }

    QString whole() const
    {
        const QString text = m_box->text();
        if (m_mark < 0)
            return text;
        return text.first(m_mark) + m_rest + text.sliced(m_mark + 1);
    }

private:
    // Follows the "…" through each change of the box, whoever makes it.
    void changed(const QString& text)
    {
        if (m_setting)
            return;
        if (text == m_set) {
            // Back to the text as it was set (an undo): the rest with it.
            m_mark = m_setRest.isEmpty() ? -1 : m_set.size() - 1;
            m_rest = m_setRest;
        } else if (m_mark >= 0) {
            // What changed: the text between the common beginning and end.
            const qsizetype shorter = std::min(m_before.size(), text.size());
            qsizetype begin = 0;
            while (begin < shorter && m_before[begin] == text[begin])
                ++begin;
            qsizetype end = 0;
            while (end < shorter - begin &&
                   m_before[m_before.size() - 1 - end] == text[text.size() - 1 - end])
                ++end;
            if (m_mark >= begin && m_mark < m_before.size() - end) {
                m_mark = -1;
                m_rest.clear();
            } else if (m_mark >= begin) {
                m_mark += text.size() - m_before.size();
            }
        }
        m_before = text;
    }

    QLineEdit* m_box;
    // The index of the "…" in the box; -1 once the box holds its whole text.
    qsizetype m_mark = -1;
    QString m_rest;
    // The box's text before the change.
    QString m_before;
    // What was set, for an undo back to it.
    QString m_set;
    QString m_setRest;
    bool m_setting = false;
};

} // namespace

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
