/*
 * Prints grids and a window to PDF files and reads them back with Poppler's command line tools, so
 * the checks are on what reaches the paper. Fill builds a grid whose cells name their own row and
 * column, GridPrintRequest turns it into a request, and PrintToPdf writes that into the temporary
 * folder the tests share. The page texts then show which cells landed on which page. Marker
 * replacement, a cancelled print and a failed write are tested without reading a PDF.
 */
#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Printing.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Name and caption are the same text, so a hidden column that got printed would show up under its
// name.
GridColumn Column(const QString& caption, bool shown = true)
{
    GridColumn c;
    c.name = caption;
    c.caption = caption;
    c.shown = shown;
    return c;
}

// A grid of a hidden key and `columns` shown columns "Column 00" ...; the
// cell of row r and column c reads "r<r>c<c>", with `extra` added to it.
void Fill(DataGrid& grid, int columns, int rows, const QString& extra = {})
{
    QList<GridColumn> all{Column(u"key"_s, false)};
    for (int c = 0; c < columns; ++c)
        all << Column(u"Column %1"_s.arg(c, 2, 10, QChar(u'0')));
    grid.setColumns(all);
    for (int r = 0; r < rows; ++r) {
        // The first cell belongs to the hidden key, so shown column c is grid column c + 1.
        QStringList cells{QString::number(r)};
        for (int c = 0; c < columns; ++c)
            cells << u"r%1c%2"_s.arg(r, 2, 10, QChar(u'0')).arg(c, 2, 10, QChar(u'0')) + extra;
        grid.addRowCells(cells);
    }
}

// Tabs part the left, middle and right texts of a line; the footer's two closing tabs leave its
// middle and right empty.
const PrintPageTexts kTexts{u"Page <page number>\tTarmigo Drag Racing Logbook\tDragster Runs"_s,
                            u"Printed <date> <time>\t\t"_s};

// "Page n", the title in the middle, the grid's title, and the footer.
void CheckHeaderAndFooter(const QStringList& pages)
{
    // The pattern accepts any date and time, so the check does not depend on when the test runs.
    static const QRegularExpression footer(u"Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M"_s);
    // An empty list passes unchecked, so callers make sure beforehand that there are pages.
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        // Runs of blanks and line ends become one blank, so the width of the gaps between the
        // three header parts does not matter.
        const QString lines = page.simplified();
        QVERIFY2(
            lines.startsWith(u"Page %1 Tarmigo Drag Racing Logbook Dragster Runs"_s.arg(i + 1)),
            qPrintable(page.left(200)));
        QVERIFY2(footer.match(page).hasMatch(), qPrintable(page.right(200)));
        QVERIFY(lines.endsWith(footer.match(page).captured()));
    }
}

// The height of the first word of the PDF that reads `word`: the size its
// text was printed at; 0 when there is none.
double WordHeight(const QString& path, const QString& word)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-bbox"_s, path, u"-"_s});
    if (!reader.waitForFinished(30000))
        return 0;
    // Captures the top and bottom edges of the word's box. The word must fill the whole element,
    // yet "r00c00 wide text" still matches for "r00c00", because the blanks make it three words.
    const QRegularExpression box(u"<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" "
                                 "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">"_s +
                                 QRegularExpression::escape(word) + u"</word>"_s);
    const auto match = box.match(QString::fromUtf8(reader.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(2).toDouble() - match.captured(1).toDouble() : 0;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void markers_data();
    void markers();
    void everyPageHasItsHeaderFooterAndCaptions();
    void wideViews_data();
    void wideViews();
    void windowImage();
    void scriptDeclines();
    void unwritableFileIsTold();

private:
    QString pdf(const QString& name) const { return m_dir.filePath(name); }
    // The folder and the PDFs in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Qt Test runs none of the test functions when a check fails here, so a missing tool is told once
// instead of as many unreadable PDFs.
void TestPrinting::initTestCase()
{
    TestSupport::InitEnvironment();
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(),
             "pdftotext is missing: tools/deps.sh installs poppler-utils");
}

void TestPrinting::markers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("result");
    // The 59 seconds must be dropped, not rounded: 14:05:59 prints as 02:05 PM.
    const QDateTime afternoon(QDate(2026, 5, 2), QTime(14, 5, 59));
    QTest::newRow("page number") << u"Page <page number>\tx"_s << 12 << afternoon
                                 << u"Page 12\tx"_s;
    QTest::newRow("date and time, afternoon")
        << u"Printed <date> <time>\t\t"_s << 1 << afternoon << u"Printed 05/02/2026 02:05 PM\t\t"_s;
    // The hour after midnight is 12 AM on the twelve-hour clock, so 00:07 must not read 00:07 AM.
    QTest::newRow("morning") << u"<time>"_s << 1 << QDateTime(QDate(2026, 12, 31), QTime(0, 7))
                             << u"12:07 AM"_s;
    QTest::newRow("each marker every time")
        << u"<page number>/<page number>"_s << 3 << afternoon << u"3/3"_s;
    // Markers match by exact case, and an unknown one stays in the text as it is.
    QTest::newRow("nothing to replace")
        << u"<Page Number> <today>"_s << 3 << afternoon << u"<Page Number> <today>"_s;
}

void TestPrinting::markers()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QDateTime, at);
    QFETCH(QString, result);
    QCOMPARE(PrintMarkersReplace(text, page, at), result);
}

void TestPrinting::everyPageHasItsHeaderFooterAndCaptions()
{
    DataGrid grid;
    Fill(grid, 4, 150);
    const PrintRequest request = GridPrintRequest(grid, kTexts, u"Dragster Runs"_s);
    QCOMPARE(request.orientation, QPageLayout::Landscape);
    // What is printed is the grid as it stood when asked.
    grid.removeAllRows();
    QVERIFY(PrintToPdf(request, pdf(u"rows.pdf"_s)));

    const QStringList pages = TestSupport::PdfPageTexts(pdf(u"rows.pdf"_s));
    // Three pages or more include one that is neither first nor last, so the repeated header and
    // captions are tested there too.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    CheckHeaderAndFooter(pages);
    QString all;
    for (const QString& page : pages) {
        for (int c = 0; c < 4; ++c)
            QVERIFY(page.contains(u"Column %1"_s.arg(c, 2, 10, QChar(u'0'))));
        QVERIFY(!page.contains(u"key"_s));
        all += page;
    }
    // Every row once, in order.
    qsizetype at = 0;
    for (int r = 0; r < 150; ++r) {
        const QString cell = u"r%1c03"_s.arg(r, 2, 10, QChar(u'0'));
        // The "c" after the row number keeps rows apart: "r14c03" is not found inside "r149c03".
        QCOMPARE(all.count(cell), 1);
        const qsizetype next = all.indexOf(cell);
        // Holds for row 0 as well, where at is still 0, because the page header comes before the
        // first cell.
        QVERIFY(next > at);
        at = next;
    }
}

void TestPrinting::wideViews_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("size"); // of the print: full, smaller, or any
    QTest::newRow("fits") << 5 << QString() << false << u"full"_s;
    QTest::newRow("scaled to fit") << 14 << u" wide text"_s << false << u"smaller"_s;
    // As large as the fewest pages across allow.
    QTest::newRow("split across pages") << 40 << u" wide text"_s << true << u"any"_s;
}

void TestPrinting::wideViews()
{
    QFETCH(int, columns);
    QFETCH(QString, extra);
    QFETCH(bool, split);
    QFETCH(QString, size);
    DataGrid grid;
    Fill(grid, columns, 60, extra);
    grid.setSplitColumns(2); // the key and the first shown column stay
    QVERIFY(PrintToPdf(GridPrintRequest(grid, kTexts, u"Dragster Runs"_s), pdf(u"wide.pdf"_s)));
    const QStringList pages = TestSupport::PdfPageTexts(pdf(u"wide.pdf"_s));
    QVERIFY(!pages.isEmpty());
    CheckHeaderAndFooter(pages);

    // No column is cut: each caption and each cell of the last row whole on
    // some page.
    QString all = pages.join(u'\f');
    for (int c = 0; c < columns; ++c) {
        QVERIFY(all.contains(u"Column %1"_s.arg(c, 2, 10, QChar(u'0'))));
        // The extra text is looked for together with the cell, so a cell cut short or broken over
        // two lines fails.
        QVERIFY(all.contains(u"r59c%1"_s.arg(c, 2, 10, QChar(u'0')) + extra));
    }
    // The fixed column starts every page.
    for (const QString& page : pages)
        QVERIFY(page.contains(u"Column 00"_s));
    // The size of the print, against a grid that fits with room to spare;
    // never below 60 %.
    DataGrid one;
    Fill(one, 1, 1);
    QVERIFY(PrintToPdf(GridPrintRequest(one, kTexts, u"One"_s), pdf(u"one.pdf"_s)));
    const double full = WordHeight(pdf(u"one.pdf"_s), u"r00c00"_s);
    const double printed = WordHeight(pdf(u"wide.pdf"_s), u"r00c00"_s);
    QVERIFY(full > 0 && printed > 0);
    // With a full height of 10, a print of 9.8 counts as full and one of 9.6 as smaller; the check
    // below accepts nothing under 5.9. The margins absorb small differences in the measured
    // heights.
    if (size != u"any")
        QCOMPARE(printed < full * 0.97, size == u"smaller");
    QVERIFY(printed >= full * 0.59);

    // For 40 columns this is "Column 39". Missing from the first page, it shows that the columns
    // went on to another one.
    const QString lastCaption = u"Column %1"_s.arg(columns - 1, 2, 10, QChar(u'0'));
    QCOMPARE(!pages.front().contains(lastCaption), split);
    if (split) {
        // The next band of the first rows follows at once, beside the first.
        QVERIFY(pages[1].contains(u"r00c00"_s));
        QVERIFY(!pages[1].contains(u"Column 01"_s));
    }
}

void TestPrinting::windowImage()
{
    QWidget window;
    window.setWindowTitle(u"Dragster - Car"_s);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(u"Car Name"_s));
    window.resize(480, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's title becomes the document name, which is checked again below as the PDF's
    // title, and its shape picks the orientation: 480 by 240 is wider than high, so landscape.
    const PrintRequest request = WindowPrintRequest(&window);
    QCOMPARE(request.documentName, u"Dragster - Car"_s);
    QCOMPARE(request.orientation, QPageLayout::Landscape);
    QVERIFY(PrintToPdf(request, pdf(u"window.pdf"_s)));

    QProcess info;
    info.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {pdf(u"window.pdf"_s)});
    QVERIFY(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(text.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(u"Title:\\s+Dragster - Car\\n"_s)), qPrintable(text));
    const auto size = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+)"_s).match(text);
    QVERIFY(size.hasMatch());
    // The page itself must be wider than high, not only the request marked as landscape.
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());

    window.resize(240, 480);
    QCOMPARE(WindowPrintRequest(&window).orientation, QPageLayout::Portrait);
}

void TestPrinting::scriptDeclines()
{
    DataGrid grid;
    Fill(grid, 3, 3);
    PrintScript script; // no file: the user cancels
    QVERIFY(!PrintShow(GridPrintRequest(grid, kTexts, u"Runs"_s), nullptr));
    // The request is recorded although the print was cancelled, so the script shows what the user
    // would have been asked to print.
    QCOMPARE(script.requests().size(), size_t(1));
    QCOMPARE(script.requests().front().documentName, u"Runs"_s);
}

void TestPrinting::unwritableFileIsTold()
{
    DataGrid grid;
    Fill(grid, 3, 3);
    // The folder in this path is never created, so the file cannot be opened for writing.
    const QString path = pdf(u"no such folder/runs.pdf"_s);
    MsgScript boxes;
    QVERIFY(!PrintToPdf(GridPrintRequest(grid, kTexts, u"Runs"_s), path));
    // Exactly one message is expected, and it names the full path that was asked for.
    QCOMPARE(boxes.texts(), QStringList{u"The file %1 could not be written."_s.arg(path)});
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
