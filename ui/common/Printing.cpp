/*
 * Turns a data grid or a window's image into a PrintRequest, whose render function draws every
 * page on the printer it is handed. PrintShow passes a request to the preview dialog or, while a
 * PrintScript lives, records it there and prints it to the script's file if it has one. A preview
 * may ask for the pages more than once, so a render works only from data captured when the request
 * was made. A grid render measures the columns, plans a scale and bands of columns, then draws
 * each run of rows band by band.
 */
#include "ui/common/Printing.h"

#include "data/GridTable.h"
#include "data/Message.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ModalDialog.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The innermost living PrintScript, or null while prints go to the preview. It is not owned: each
// script puts itself here and puts the one before it back.
PrintScript* gScript = nullptr;

// Below this the print grows too small to read: a wider view is split.
constexpr double kMinScale = 0.6;
// The repeated leading columns take at most this share of a band.
constexpr double kMaxFixedShare = 0.4;

QFont PrintFont(bool bold = false)
{
    QFont font(u"Sans Serif"_s, 9);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

bool BeginOrTell(QPainter& painter, QPrinter& printer)
{
    // The output file name chooses the message: it is empty for a real printer and set for a PDF.
    // The false returned here becomes the result of the render.
    if (painter.begin(&printer))
        return true;
    MsgRequest request;
    request.text = printer.outputFileName().isEmpty()
                       ? u"The printer %1 could not be started."_s.arg(printer.printerName())
                       : u"The file %1 could not be written."_s.arg(printer.outputFileName());
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
    return false;
}

// The page's own area, in the painter's coordinates.
QRectF PageArea(const QPrinter& printer)
{
    // The painter's origin is already the corner of the printable area, so only the size is taken;
    // keeping the rectangle's own offset would add the margins a second time.
    return QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
}

// A header or footer: left, middle and right parts.
void DrawParts(QPainter& painter, const QRectF& rect, const QString& text, int page,
               const QDateTime& printedAt)
{
    const QStringList parts = PrintMarkersReplace(text, page, printedAt).split(u'\t');
    // value() gives an empty string for a part that is not there, so a text without tabs prints at
    // the left alone. Parts beyond the third join the right one: "a", "b", "c", "d" print as "a",
    // "b" and "c d".
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, parts.value(0));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, parts.value(1));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, parts.mid(2).join(u' '));
}

// One line, placed as the column's alignment says.
QTextOption CellOption(GridAlign align)
{
    Qt::Alignment flags = Qt::AlignLeft;
    if (align == GridAlign::Right)
        flags = Qt::AlignRight;
    else if (align == GridAlign::Centre)
        flags = Qt::AlignHCenter;
    QTextOption option(flags | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

// The grid as it stood when the print was asked for.
struct GridCopy {
    QList<GridColumn> columns;
    GridTable table;
    // Column numbers in ascending order, used to index `columns`, the table and the width lists
    // alike; `fixed` counts entries from the front of this list.
    std::vector<int> shown;
    int fixed = 0; // how many of the shown columns are the grid's fixed ones
};

// The pages across: bands of whole columns, each fitting the page width,
// the fixed leading columns repeated on each. A column wider than a band on
// its own is narrowed to the band (its texts are cut short, the column is
// not): `widths` are narrowed with it.
std::vector<std::vector<int>> Bands(const GridCopy& grid, std::vector<double>& widths,
                                    double pageWidth)
{
    std::vector<int> lead;
    double leadWidth = 0;
    for (size_t i = 0; i < static_cast<size_t>(grid.fixed); ++i) {
        lead.push_back(grid.shown[i]);
        leadWidth += widths[static_cast<size_t>(grid.shown[i])];
    }
    // Fixed columns wider than 40 % of the page are not repeated. On a page 1000 wide, 450 of them
    // clear the lead; the loop below then starts at entry 0, so they still print once, as ordinary
    // columns.
    if (leadWidth > pageWidth * kMaxFixedShare) {
        lead.clear();
        leadWidth = 0;
    }
    // After this each column fits beside the lead: with a page of 1000 and a lead of 300 none is
    // wider than 700. The lead's own columns are too narrow to be touched.
    for (int c : grid.shown)
        widths[static_cast<size_t>(c)] =
            std::min(widths[static_cast<size_t>(c)], pageWidth - leadWidth);

    std::vector<std::vector<int>> bands;
    std::vector<int> band = lead;
    double used = leadWidth;
    for (size_t i = lead.size(); i < grid.shown.size(); ++i) {
        const int c = grid.shown[i];
        const double width = widths[static_cast<size_t>(c)];
        // A band closes only when it holds a column besides the lead, so none repeats the lead
        // alone. With a page of 1000, a lead of 300 and columns of 400, 400 and 200, the first
        // band ends at 700, since 1100 would not fit, and the second takes the other two up to
        // 900.
        if (used + width > pageWidth && band.size() > lead.size()) {
            bands.push_back(band);
            band = lead;
            used = leadWidth;
        }
        band.push_back(c);
        used += width;
    }
    // The last band is still open here, and pushing it without a test means the result is never
    // empty.
    bands.push_back(band);
    return bands;
}

struct PageLayout {
    double scale = 1.0;
    std::vector<std::vector<int>> bands;
    std::vector<double> widths;
};

// Full size when the view fits the paper; else scaled down to fit, to no
// less than kMinScale; else split into as few bands as that smallest size
// needs, printed as large as those bands allow.
PageLayout Plan(const GridCopy& grid, const std::vector<double>& widths, double paperWidth)
{
    double total = 0;
    for (int c : grid.shown)
        total += widths[static_cast<size_t>(c)];
    PageLayout layout;
    layout.widths = widths;
    // On paper 600 wide a view of 800 needs 480 at the smallest scale, so it stays whole at 0.75;
    // a view of 1200 would need 720 and is split.
    if (total * kMinScale <= paperWidth) {
        layout.scale = std::min(1.0, paperWidth / total);
        layout.bands = {grid.shown};
        return layout;
    }
    // Bands narrows the widths it is given, so the count runs on a scratch copy, and each trial
    // below starts again from the natural widths.
    std::vector<double> smallest = widths;
    const size_t fewest = Bands(grid, smallest, paperWidth / kMinScale).size();
    // Tries 1.00, 0.95 and so on down to 0.65, and takes the first scale that needs no more bands
    // than kMinScale does. When none will do, kMinScale itself is used after the loop.
    for (int step = 0; step < 8; ++step) {
        layout.scale = 1.0 - step * 0.05;
        layout.widths = widths;
        layout.bands = Bands(grid, layout.widths, paperWidth / layout.scale);
        if (layout.bands.size() <= fewest)
            return layout;
    }
    layout.scale = kMinScale;
    layout.widths = widths;
    layout.bands = Bands(grid, layout.widths, paperWidth / kMinScale);
    return layout;
}

bool RenderGrid(QPrinter& printer, const GridCopy& grid, const PrintPageTexts& texts)
{
    QPainter painter;
    if (!BeginOrTell(painter, printer))
        return false;
    // Read once, so that all pages carry the same time even when drawing them runs past a minute.
    const QDateTime printedAt = QDateTime::currentDateTime();
    const QFont font = PrintFont();
    const QFont bold = PrintFont(true);
    // Measured against the printer, so that widths and heights are in the pixels the painter draws
    // in; screen metrics would size the columns for another resolution.
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF boldMetrics(bold, &printer);
    const double pad = metrics.averageCharWidth() * 0.6;
    const double rowHeight = metrics.height() * 1.35;
    const double bandHeight = metrics.height() * 2.2;

    // Each column as wide as its caption and its widest text, and a hair
    // more, so that no text that fits is cut short by rounding.
    const int rows = grid.table.rowCount();
    // Indexed by column number, not by place in `shown`; hidden columns keep a width of 0 that is
    // not read.
    std::vector<double> natural(static_cast<size_t>(grid.columns.size()), 0.0);
    for (int c : grid.shown) {
        const GridColumn& column = grid.columns[c];
        double width = boldMetrics.horizontalAdvance(column.caption);
        for (int r = 0; r < rows; ++r)
            width = std::max(width, metrics.horizontalAdvance(
                                        GridCellText(column, grid.table.cell(r, c), grid.table)));
        natural[static_cast<size_t>(c)] = std::ceil(width + 2 * pad + 1);
    }

    const QRectF paper = PageArea(printer);
    const PageLayout layout = Plan(grid, natural, paper.width());
    const std::vector<double>& widths = layout.widths;
    const double scale = layout.scale;
    // Everything is laid out in unscaled units and shrunk by the painter, so the page counts as
    // larger: paper 6000 wide at scale 0.75 offers 8000 units.
    const double pageWidth = paper.width() / scale;
    const double pageHeight = paper.height() / scale;
    const std::vector<std::vector<int>>& bands = layout.bands;
    const double body = pageHeight - 2 * bandHeight - rowHeight;
    // At least one row a page, or the loop over the rows would not advance on very low paper. With
    // a font height of h and a page of 60h, the body is 54.25h and holds 40 rows of 1.35h.
    const int perPage = std::max(1, static_cast<int>(std::floor(body / rowHeight)));

    std::vector<QTextOption> options;
    for (const GridColumn& column : grid.columns)
        options.push_back(CellOption(column.align));
    // Width 0 makes a cosmetic pen, one pixel thin at every scale.
    const QPen rule(QColor(0x80, 0x80, 0x80), 0);
    const QPen light(QColor(0xd0, 0xd0, 0xd0), 0);
    int page = 0;
    // The test for 0 lets a grid without rows still print its header, captions and footer. With
    // 100 rows, 40 a page and two bands, `first` runs 0, 40, 80 and six pages come out.
    for (int first = 0; first == 0 || first < rows; first += perPage) {
        const int last = std::min(rows, first + perPage);
        for (const std::vector<int>& band : bands) {
            // Starting the painter has already opened the first page, so a new one is asked for
            // only from the second on. After the increment `page` is the number to print, counted
            // from 1.
            if (page++ > 0)
                printer.newPage();
            // Paired with the restore below: without it the scales would multiply from page to
            // page, 0.75 and then 0.5625.
            painter.save();
            painter.scale(scale, scale);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawParts(painter, QRectF(0, 0, pageWidth, bandHeight), texts.header, page, printedAt);
            DrawParts(painter, QRectF(0, pageHeight - bandHeight, pageWidth, bandHeight),
                      texts.footer, page, printedAt);

            double width = 0;
            for (int c : band)
                width += widths[static_cast<size_t>(c)];
            double y = bandHeight;
            painter.fillRect(QRectF(0, y, width, rowHeight), QColor(0xe8, 0xe8, 0xe8));
            painter.setFont(bold);
            double x = 0;
            for (int c : band) {
                const double w = widths[static_cast<size_t>(c)];
                const QRectF cell(x + pad, y, w - 2 * pad, rowHeight);
                painter.drawText(
                    cell,
                    boldMetrics.elidedText(grid.columns[c].caption, Qt::ElideRight, cell.width()),
                    options[static_cast<size_t>(c)]);
                x += w;
            }
            painter.setFont(font);
            y += rowHeight;
            painter.setPen(rule);
            painter.drawLine(QPointF(0, y), QPointF(width, y));
            for (int r = first; r < last; ++r) {
                painter.setPen(Qt::black);
                x = 0;
                for (int c : band) {
                    const double w = widths[static_cast<size_t>(c)];
                    const QRectF cell(x + pad, y, w - 2 * pad, rowHeight);
                    const QString text =
                        GridCellText(grid.columns[c], grid.table.cell(r, c), grid.table);
                    painter.drawText(cell, metrics.elidedText(text, Qt::ElideRight, cell.width()),
                                     options[static_cast<size_t>(c)]);
                    x += w;
                }
                y += rowHeight;
                painter.setPen(light);
                painter.drawLine(QPointF(0, y), QPointF(width, y));
            }
            painter.restore();
        }
    }
    return painter.end();
}

bool ShowPreview(const PrintRequest& request, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.documentName);
    printer.setPageOrientation(request.orientation);
    QPrintPreviewDialog preview(&printer, parent);
    // The captured reference cannot outlive the request, because the preview and this connection
    // end with the function.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&request](QPrinter* target) { request.render(*target); });
    return DialogExec(preview) == QDialog::Accepted;
}

} // namespace

QString PrintMarkersReplace(const QString& text, int page, const QDateTime& printedAt)
{
    QString result = text;
    result.replace(u"<page number>"_s, QString::number(page));
    result.replace(u"<date>"_s, printedAt.date().toString(u"MM/dd/yyyy"));
    // AP switches hh to the 12-hour clock: 14:05 prints as "02:05 PM".
    result.replace(u"<time>"_s, printedAt.time().toString(u"hh:mm AP"));
    return result;
}

bool PrintShow(const PrintRequest& request, QWidget* parent)
{
    if (gScript) {
        // Recorded before printing, so requests() also holds those that were declined or failed.
        gScript->m_requests.push_back(request);
        return !gScript->m_path.isEmpty() && PrintToPdf(request, gScript->m_path);
    }
    return ShowPreview(request, parent);
}

bool PrintToPdf(const PrintRequest& request, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(request.documentName);
    printer.setPageOrientation(request.orientation);
    // The file is opened when the render starts its painter, so a path that cannot be written
    // shows up there, as false.
    return request.render(printer);
}

// Scripts nest: each remembers the one it replaces. They must end in the reverse order of their
// making, as local variables do, for the destructor to put the right one back.
PrintScript::PrintScript(QString pdfPath)
    : m_path(std::move(pdfPath))
    , m_outer(gScript)
{
    gScript = this;
}

PrintScript::~PrintScript()
{
    gScript = m_outer;
}

PrintRequest GridPrintRequest(const DataGrid& grid, const PrintPageTexts& texts,
                              const QString& documentName)
{
    // Shared, because copying a PrintRequest copies its render function; all the copies then read
    // one grid copy, and later changes to the grid do not reach it.
    auto copy = std::make_shared<GridCopy>();
    copy->columns = grid.columns();
    copy->table = grid.gridModel()->table();
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        copy->shown.push_back(c);
        // Hidden columns are not counted: with three split columns of which one is hidden, `fixed`
        // is 2, matching the first two entries of `shown`.
        if (c < grid.splitColumns())
            ++copy->fixed;
    }
    PrintRequest request;
    request.documentName = documentName;
    request.orientation = QPageLayout::Landscape;
    request.render = [copy, texts](QPrinter& printer) { return RenderGrid(printer, *copy, texts); };
    return request;
}

PrintRequest WindowPrintRequest(QWidget* window)
{
    // Grabbed now, before a preview can cover or change the window.
    const QPixmap image = window->grab();
    const double dpi = window->logicalDpiX() > 0 ? window->logicalDpiX() : 96.0;
    PrintRequest request;
    request.documentName = window->windowTitle();
    request.orientation =
        image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    request.render = [image, dpi](QPrinter& printer) {
        QPainter painter;
        if (!BeginOrTell(painter, printer))
            return false;
        // The window's own size on paper, made smaller only to fit the page.
        const QRectF page = PageArea(printer);
        // Device-independent size leaves out the screen's pixel ratio. A window 960 wide at 96 dpi
        // becomes 12000 pixels at 1200 dpi, ten inches on both.
        QSizeF size = image.deviceIndependentSize() * (printer.resolution() / dpi);
        if (size.width() > page.width() || size.height() > page.height())
            size.scale(page.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Centred across the page and set at its top.
        painter.drawPixmap(QRectF(QPointF((page.width() - size.width()) / 2, 0), size), image,
                           QRectF(image.rect()));
        return painter.end();
    };
    return request;
}
