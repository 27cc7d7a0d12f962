#include "tests/support/TestSupport.h"
#include "ui/common/NotesView.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString Repeated(const QString& piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

} // namespace

class TestNotesView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::InitEnvironment(); }
    void anyNoteShowsInShortParagraphs_data();
    void anyNoteShowsInShortParagraphs();
    void editsKeepTheNoteWithoutTheCuts_data();
    void editsKeepTheNoteWithoutTheCuts();
    void storedNoteComesBackUntilEdited();
};

void TestNotesView::anyNoteShowsInShortParagraphs_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown"); // the note as the pane keeps it
    QTest::addColumn<bool>("cut");
    const QString run = Repeated(u"x"_s, 1024 * 1024);
    const QString words = Repeated(u"launched at 4500 "_s, 1024 * 1024);
    const QString wide = Repeated(u"\U0001F3C1"_s, 300 * 1024);
    QTest::newRow("short lines") << u"Cool air\nShifted at 7200\r\nNew plugs\r"_s
                                 << u"Cool air\nShifted at 7200\nNew plugs\n"_s << false;
    QTest::newRow("1 MB without a blank") << run << run << true;
    QTest::newRow("1 MB of words") << words << words << true;
    QTest::newRow("flags, two halves each") << wide << wide << true;
    QTest::newRow("long line between short ones")
        << u"first\n"_s + words + u"\nlast "_s << u"first\n"_s + words + u"\nlast "_s << true;
}

void TestNotesView::anyNoteShowsInShortParagraphs()
{
    QFETCH(QString, note);
    QFETCH(QString, shown);
    QFETCH(bool, cut);
    NotesView view;
    view.resize(800, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setNotes(note);
    QCOMPARE(view.notes(), shown);

    // No paragraph is long enough to be slow to lay out, and none ends
    // inside a character.
    qsizetype longest = 0;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        longest = std::max<qsizetype>(longest, block.length() - 1);
        const QString text = block.text();
        QVERIFY(text.isEmpty() || !text.back().isHighSurrogate());
    }
    QVERIFY2(longest <= NotesView::kNotesParagraph, qPrintable(QString::number(longest)));
    QCOMPARE(view.toPlainText() != shown, cut);

    // What the user copies is the note, without the pane's cuts.
    view.selectAll();
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), shown);
    QTextCursor part = view.textCursor();
    part.setPosition(5000);
    part.setPosition(13000, QTextCursor::KeepAnchor);
    view.setTextCursor(part);
    view.copy();
    if (shown.size() > 13000) {
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.size() > 13000 - 5000 - 4);
        QVERIFY(shown.contains(copied));
    }
}

void TestNotesView::editsKeepTheNoteWithoutTheCuts_data()
{
    // A note of three paragraphs in the box: cuts at 4096 and 8192, so the
    // box's place 5001 is the note's 5000.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("note"); // what the box holds after the edit
    const QString run(10000, u'x');
    QTest::newRow("a letter typed in the second paragraph")
        << u"letter"_s << QString(run).insert(5000, u'Z');
    QTest::newRow("a line broken in the second paragraph")
        << u"enter"_s << QString(run).insert(5000, u'\n');
    QTest::newRow("a line pasted in the second paragraph")
        << u"paste"_s << QString(run).insert(5000, u"one\ntwo"_s);
    QTest::newRow("all typed over") << u"over"_s << u"new"_s;
}

// The user edits a box that shows a long line in paragraphs: what it gives
// back is the note with the edit, never with the box's own cuts.
void TestNotesView::editsKeepTheNoteWithoutTheCuts()
{
    QFETCH(QString, edit);
    QFETCH(QString, note);
    NotesEdit box;
    box.resize(800, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setNotes(QString(10000, u'x'));
    QVERIFY(box.document()->blockCount() == 3);
    // Undo steps would lose track of the cuts.
    QVERIFY(!box.isUndoRedoEnabled());
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(5001);
    box.setTextCursor(cursor);
    if (edit == u"letter") {
        QTest::keyClicks(&box, u"Z"_s);
    } else if (edit == u"enter") {
        QTest::keyClick(&box, Qt::Key_Return);
    } else if (edit == u"paste") {
        QApplication::clipboard()->setText(u"one\r\ntwo"_s);
        box.paste();
    } else {
        box.selectAll();
        QTest::keyClicks(&box, u"new"_s);
    }
    QCOMPARE(box.notes(), note);
    QCOMPARE(box.notesValue(u"<Type notes here>"_s).toString(), note.trimmed());

    box.setNotes(u"short"_s);
    QVERIFY(box.isUndoRedoEnabled());
}

// A note shown as it was stored comes back as stored, line ends and blanks
// included, while the box shows it unchanged, also after an edit the user
// took back; after an edit that stays, the box's text is stored.
void TestNotesView::storedNoteComesBackUntilEdited()
{
    const QString stored = u"Cool air\r\nShifted at 7200  "_s;
    NotesEdit box;
    box.setNotes(stored + u' ', stored);
    QCOMPARE(box.notes(), u"Cool air\nShifted at 7200   "_s);
    QCOMPARE(box.notesValue(u"<Type notes here>"_s), QVariant(stored));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, u"!"_s);
    QCOMPARE(box.storedUnchanged(), std::nullopt);
    QCOMPARE(box.notesValue(u"<Type notes here>"_s), QVariant(u"Cool air\nShifted at 7200   !"_s));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.storedUnchanged(), std::optional(stored));

    // A new text without a stored note: the box's text is what counts.
    box.setNotes(u"<Type notes here>"_s);
    QCOMPARE(box.storedUnchanged(), std::nullopt);
    QVERIFY(box.notesValue(u"<Type notes here>"_s).isNull());
    // An empty stored note stays Null.
    box.setNotes(u"<Type notes here>"_s, QString());
    QVERIFY(box.notesValue(u"<Type notes here>"_s).isNull());
}

QTEST_MAIN(TestNotesView)
#include "tst_notesview.moc"
