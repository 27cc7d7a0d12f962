#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QVariant>

#include <optional>

// A notes box that shows a stored note of any size at once, and gives it
// back exactly as stored while the user has not changed it.
//
// Qt lays out a whole paragraph as soon as any of it is shown, and breaks a
// run of text without a blank into lines in a time that grows with the
// square of its length: a note of 1 MB on one line froze a window for more
// than a minute. The box therefore shows a long line as paragraphs of at
// most kNotesParagraph characters, cut after a blank where one is near the
// end; only the paragraphs on the screen are laid out. The cuts are the
// box's own: what it gives back, and what the user copies, is the note
// without them. A box that holds cuts keeps no undo steps, which would lose
// track of them.
//
// The box shows line ends as Qt does, one "\n" each; a note written back
// unchanged keeps its own ("\r\n" included), its blanks and every byte, also
// those of a note that is not UTF-8 (TextBytes).
class NotesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype kNotesParagraph = 4096;

    explicit NotesEdit(QWidget* parent = nullptr);

    // The box's only way in: setPlainText() would leave the cuts of the text
    // before. While the box shows text unchanged, storedUnchanged() gives
    // back stored: the note as the file holds it (Record::stored).
    void setNotes(const QString& text, const std::optional<QVariant>& stored = std::nullopt);
    // The text as the box shows it, without its cuts: line breaks as "\n".
    QString notes() const;
    // The stored note given with the text, while the box still shows that
    // text; none after an edit, or when none was given.
    std::optional<QVariant> storedUnchanged() const;
    // What a notes box stores (NotesValue of ui/common/RecordWindow.h), or
    // the stored note as it was while it is unchanged (Null for an empty one).
    QVariant notesValue(const QString& placeholder) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The text between two places of the box, without its cuts.
    QString noteText(int from, int to) const;

    QString m_shown;
    std::optional<QVariant> m_stored;
};

// The read-only pane of the main window that shows the current run's notes.
class NotesView : public NotesEdit {
    Q_OBJECT
public:
    explicit NotesView(QWidget* parent = nullptr);
};
