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

QTEST_MAIN(TestNotesView)
#include "tst_notesview.moc"
