#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <vector>

// A read-only pane that shows a stored note, of any size, at once.
//
// Qt lays out a whole paragraph as soon as any of it is shown, and breaks a
// run of text without a blank into lines in a time that grows with the
// square of its length: a note of 1 MB on one line froze the main window for
// 44 s, one of 300 KB for 4.5 s. The pane therefore shows a long line as
// paragraphs of at most kNotesParagraph characters, cut after a blank where
// one is near the end; only the paragraphs on the screen are laid out. A
// copy takes the note as it is stored, without those cuts.
class NotesView : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype kNotesParagraph = 4096;

    explicit NotesView(QWidget* parent = nullptr);

    // The pane's only way in: setPlainText() or clear() would leave the
    // cuts of the note before.
    void setNotes(const QString& notes);
    // The note as given, line breaks as the pane shows them ("\r\n" and "\r"
    // read as "\n").
    QString notes() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The text between two places of the pane, without the added cuts.
    QString noteText(qsizetype from, qsizetype to) const;

    QString m_shown;
    // Where the pane's text has a cut of its own, in ascending order.
    std::vector<qsizetype> m_cuts;
};
