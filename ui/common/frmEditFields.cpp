/*
 * Shows the column catalogue as an editable grid and saves changed lines one at a time. Form_Load
 * fills the grid; for a changed line the grid calls RowWrite, which reads the stored row afresh,
 * checks the cells against it and then saves. After a refusal or a failed save, RowShow puts the
 * stored values back. The column order set in the constructor is shared by Form_Load and RowShow,
 * so a change to it must reach all three.
 */
#include "ui/common/frmEditFields.h"

#include "data/ColumnCatalogue.h"
#include "data/Message.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"lLVC_id"_s;
const QString kHeader = u"sColumnHeader"_s;
const QString kFormat = u"sDisplayFormat"_s;
const QString kType = u"sDataType"_s;
const QString kAlign = u"sAlignment"_s;
const QString kWidth = u"lColumnWidth"_s;

GridColumn FieldColumn(const QString& name, int widthTwips, bool shown = true)
{
    GridColumn c;
    c.name = name;
    c.caption = name;
    c.widthTwips = widthTwips;
    c.shown = shown;
    return c;
}

QString WidthText(const QVariant& width)
{
    // A null width becomes an empty cell, which keeps it apart from a stored 0, shown as "0".
    return width.isNull() || !width.isValid() ? QString() : width.toString();
}

} // namespace

frmEditFields::frmEditFields(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmEditFields"_s);
    setWindowTitle(u"Edit Fields"_s);
    setModal(true);
    HelpContextSet(this, 530);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch();
    MAKE_CONTROL(sscmdOk, u"OK"_s, this);
    // Buttons in a dialog are auto-default; without this, Enter pressed while editing could
    // trigger OK and close the window.
    sscmdOk->setAutoDefault(false);
    top->addWidget(sscmdOk);
    layout->addLayout(top);
    MAKE_CONTROL(ssdbgEditFields, this);
    layout->addWidget(ssdbgEditFields);

    // The id column is hidden but must stay: RowWrite finds the catalogue row by it.
    ssdbgEditFields->setColumns({FieldColumn(kKey, 0, false), FieldColumn(kHeader, 2000),
                                 FieldColumn(kFormat, 1600), FieldColumn(kType, 1100),
                                 FieldColumn(kAlign, 1000), FieldColumn(kWidth, 1200)});
    ssdbgEditFields->setColumnEditor(kHeader, CellEditor::text());
    ssdbgEditFields->setColumnEditor(kFormat, CellEditor::text());
    ssdbgEditFields->setColumnEditor(kType, CellEditor::dropDown(CatalogueDataTypes()));
    ssdbgEditFields->setColumnEditor(kAlign, CellEditor::dropDown(CatalogueAlignments()));
    ssdbgEditFields->setColumnEditor(kWidth, CellEditor::text());
    ssdbgEditFields->setRowWriter([this](int row) { ReportUnexpected([&] { RowWrite(row); }); });
    connect(sscmdOk, &QPushButton::clicked, this, &QDialog::accept);

    resize(640, 420);
    ReportUnexpected([this] { Form_Load(); });
}

void frmEditFields::Form_Load()
{
    // Emptying the grid first keeps a repeated load from listing rows twice.
    ssdbgEditFields->removeAllRows();
    for (const CatalogueRow& row : CatalogueRowsAll(gDb))
        ssdbgEditFields->addRowCells({QString::number(row.id), row.header, row.displayFormat,
                                      row.dataType, row.alignment, WidthText(row.width)});
    if (ssdbgEditFields->rowCount() > 0)
        ssdbgEditFields->setCurrentRow(0);
}

void frmEditFields::RowShow(int row, const CatalogueRow& stored)
{
    // The header is column 1, after the hidden id, so the offsets reach format 2, type 3,
    // alignment 4 and width 5. They hold only while these five columns stay neighbours in this
    // order.
    const int c = ssdbgEditFields->columnIndex(kHeader);
    ssdbgEditFields->setCellText(row, c, stored.header);
    ssdbgEditFields->setCellText(row, c + 1, stored.displayFormat);
    ssdbgEditFields->setCellText(row, c + 2, stored.dataType);
    ssdbgEditFields->setCellText(row, c + 3, stored.alignment);
    ssdbgEditFields->setCellText(row, c + 4, WidthText(stored.width));
}

void frmEditFields::RowWrite(int row)
{
    const auto cell = [this, row](const QString& column) {
        return ssdbgEditFields->cellText(row, ssdbgEditFields->columnIndex(column));
    };
    const qint64 id = cell(kKey).toLongLong();
    const std::optional<CatalogueRow> stored = CatalogueRowRead(gDb, id);
    if (!stored)
        return; // deleted meanwhile: nothing to write over
    const CatalogueFieldsEdit edit{cell(kHeader), cell(kFormat), cell(kType), cell(kAlign),
                                   cell(kWidth)};
    // The checks come before the save, so a line with even one problem changes nothing in the
    // database, and the user sees all its reasons in one message.
    const QStringList problems = CatalogueFieldsProblems(*stored, edit);
    if (!problems.isEmpty()) {
        RowShow(row, *stored);
        MsgRequest box;
        box.text = u"The column \"%1\" keeps its stored values:"_s.arg(stored->fieldName) +
                   u"\r\n"_s + problems.join(u"\r\n"_s);
        box.title = u"Edit Fields"_s;
        box.icon = MsgIcon::Exclamation;
        MsgShow(box);
        return;
    }
    if (const std::optional<DataError> error =
            CatchUnexpected([&] { CatalogueFieldsSave(gDb, id, edit); })) {
        // Without this the grid would go on showing values that the save didn't store.
        RowShow(row, *stored);
        MsgRequest failure = SaveFailure(*error);
        failure.title = u"Edit Fields"_s;
        MsgShow(failure);
    }
}

void frmEditFields::done(int result)
{
    // Whichever way it closes, a changed line is written first.
    ssdbgEditFields->rowWriteBack();
    // Closing goes ahead whatever became of the line: after a refusal the user sees the message
    // and the dialog still closes.
    QDialog::done(result);
}
