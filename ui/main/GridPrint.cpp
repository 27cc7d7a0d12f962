/*
 * Composes the page texts around the run grid's caption and passes the grid to the print preview,
 * returning its result.
 */
#include "ui/main/GridPrint.h"

#include "ui/common/Printing.h"
#include "ui/main/frmMain.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Printed in the middle of each page, in both editions.
const QString kLongTitle = u"Tarmigo Drag Racing Logbook"_s;

} // namespace

bool GridPrintAvailable()
{
    return true;
}

bool GridPrint(frmMain& main)
{
    const QString title = main.pnlTitleBar->text().trimmed();
    PrintPageTexts texts;
    // Tabs part the left, middle and right texts; the footer's two trailing tabs leave its middle
    // and right empty.
    texts.header = u"Page <page number>\t"_s + kLongTitle + u'\t' + title;
    texts.footer = u"Printed <date> <time>\t\t"_s;
    return PrintShow(GridPrintRequest(*main.ssdbgMain, texts, title), &main);
}
