#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class DataGrid;
class QPrinter;
class QWidget;

// Printing. Every print goes through PrintShow: Qt's print preview, from
// which the user prints with Qt's print dialog, on a printer or into a PDF
// file ("Print to File (PDF)"), or cancels. Tests hold a PrintScript, so no
// dialog ever opens.
//
// What to print is a PrintRequest. Two makers are here:
//  - GridPrintRequest: the rows of a data grid, with its column captions on
//    every page, a page header and footer, and views too wide for the paper
//    scaled down or split across pages so that no column is cut;
//  - WindowPrintRequest: an image of a window on one page (the "ID_Print"
//    of the record windows: PrintShow(WindowPrintRequest(this), this)).

// A page header or footer: the parts between tab characters print at the
// left, in the middle and at the right of the page. "<page number>",
// "<date>" and "<time>" stand for the page's number and the date and time of
// printing.
struct PrintPageTexts {
    QString header;
    QString footer;
};

// The text with its markers replaced: the page number, the date as
// mm/dd/yyyy and the time as hh:mm AM.
QString PrintMarkersReplace(const QString& text, int page, const QDateTime& printedAt);

struct PrintRequest {
    // The name of the print job, and the PDF's title.
    QString documentName;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // Draws every page on the printer given, which is set up and ready;
    // false when the printer would not start (the user was told).
    std::function<bool(QPrinter& printer)> render;
};

// Offers the request in the print preview, parented to the window given;
// true when the user printed it.
bool PrintShow(const PrintRequest& request, QWidget* parent);

// Prints the request into a PDF file, as "Print to File (PDF)" does; false
// when the file cannot be written.
bool PrintToPdf(const PrintRequest& request, const QString& path);

// While a PrintScript lives, PrintShow opens no dialog: each request is
// recorded and printed into the script's PDF file, or declined when the
// script has no file.
class PrintScript {
public:
    explicit PrintScript(QString pdfPath = {});
    ~PrintScript();
    PrintScript(const PrintScript&) = delete;
    PrintScript& operator=(const PrintScript&) = delete;

    const std::vector<PrintRequest>& requests() const { return m_requests; }

private:
    friend bool PrintShow(const PrintRequest& request, QWidget* parent);
    QString m_path;
    std::vector<PrintRequest> m_requests;
    PrintScript* m_outer = nullptr;
};

// The grid's shown columns and all its rows, as they stand when the request
// is made. Each page carries the header, the column captions and the
// footer. A view wider than the page is scaled down to fit, to no less than
// 60 %; a view wider still is split into bands of whole columns, the grid's
// fixed leading columns repeated on each, and printed band by band for each
// run of rows, so the pages of one run of rows lie side by side.
PrintRequest GridPrintRequest(const DataGrid& grid, const PrintPageTexts& texts,
                              const QString& documentName);

// An image of the window as it is now, on one page in the orientation that
// suits its shape, at the window's size on the screen, or smaller to fit.
PrintRequest WindowPrintRequest(QWidget* window);
