/*
 * Turns the run grid's columns into rows of conditions and hands the ticked ones to the main
 * window as its run filter. Form_Load seeds the rows from the current run when the window opens or
 * is reset, and editing a row ticks it. Apply checks the ticked rows, tries them on the database,
 * stores the filter through SetRunFilter, then closes and lets the grid follow. m_lookupNames,
 * filled by Form_Load, decides which editors a row offers; m_fresh makes the first showing after a
 * close load again.
 */
#include "ui/main/frmFilter.h"

#include "calc/NumberText.h"
#include "data/ColumnCatalogue.h"
#include "data/Message.h"
#include "data/RunContext.h"
#include "data/RunFilter.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// The condition grid's columns, by name.
const QString kFieldName = u"FieldName"_s;
const QString kDataType = u"DataType"_s;
const QString kField = u"Field"_s;
const QString kOperator = u"Operator"_s;
const QString kValue = u"Value"_s;
const QString kValue2 = u"Value2"_s;
const QString kInclude = u"IncludeNew"_s;

// Compared with the text of the operator cell, so it must be spelled exactly as in the list from
// FilterOperatorTexts.
const QString kBetween = u"Between"_s;
const QString kNotApplicable = u"N/A"_s;

GridColumn FilterColumn(const QString& name, const QString& caption, int widthTwips,
                        bool shown = true, GridType type = GridType::Text)
{
    GridColumn c;
    c.name = name;
    c.caption = caption;
    c.widthTwips = widthTwips;
    c.shown = shown;
    c.type = type;
    c.align = type == GridType::Boolean ? GridAlign::Centre : GridAlign::Left;
    return c;
}

// Each line ends in a line break, the last one too.
QString Lines(std::initializer_list<const char16_t*> lines)
{
    QString text;
    for (const char16_t* line : lines)
        text += QString::fromUtf16(line) + kCrLf;
    return text;
}

// The value a condition starts from: what the run holds, not its rounded
// display, so that an unchanged number finds its run.
QString SeedText(const DataGrid& grid, int row, int column, FilterKind kind)
{
    // With no current run the conditions start with empty values.
    if (row < 0)
        return QString();
    const QVariant value = grid.value(row, column);
    // A run holding 7.4863 but shown as 7.49 must seed 7.4863: "Between 7.49 and 7.49" would miss
    // it.
    if (kind == FilterKind::Number && IsNumeric(value))
        return NumberPlain(value.toDouble());
    // Both date types give the same month-first text, and a time of day is dropped.
    if (kind == FilterKind::Date) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(u"MM/dd/yyyy"_s);
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date().toString(u"MM/dd/yyyy"_s);
    }
    // Look-ups, plain text and values that did not hold the expected type start from what the grid
    // displays.
    return grid.cellText(row, column);
}

} // namespace

frmFilter::frmFilter(QWidget* owner)
    : QWidget(owner)
    , m_main(qobject_cast<frmMain*>(owner))
{
    // The owner may be another kind of widget. m_main can still be null after this, so the methods
    // that use it test it first.
    if (!m_main)
        m_main = frmMain::Instance();
    setObjectName(u"frmFilter"_s);
    setWindowTitle(u"Filter Run Data"_s);
    HelpContextSet(this, 520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    MAKE_CONTROL(splFilter, Qt::Vertical, this);
    splFilter->setChildrenCollapsible(false);
    layout->addWidget(splFilter);

    MAKE_CONTROL(ssdbgFilter, splFilter);
    // The first two columns are hidden: they carry the field's name and data type from Form_Load
    // to Apply. Form_Load adds its cells in this same order.
    ssdbgFilter->setColumns(
        {FilterColumn(kFieldName, kFieldName, 0, false),
         FilterColumn(kDataType, kDataType, 0, false), FilterColumn(kField, u"Field"_s, 1800),
         FilterColumn(kOperator, u"Operator"_s, 1200), FilterColumn(kValue, u"Value 1"_s, 1900),
         FilterColumn(kValue2, u"and Value 2 (between)"_s, 1900),
         FilterColumn(kInclude, u"Include"_s, 800, true, GridType::Boolean)});
    ssdbgFilter->setColumnEditor(kOperator, CellEditor::dropDown(FilterOperatorTexts()));
    ssdbgFilter->setColumnEditor(kValue, CellEditor::text());
    ssdbgFilter->setColumnEditor(kValue2, CellEditor::text());
    ssdbgFilter->setColumnEditor(kInclude, CellEditor::checkBox());
    // A look-up compares names: "=" alone, and its names to choose from; a
    // second value means something only to "Between".
    ssdbgFilter->setCellEditors([this](int row, int column) -> std::optional<CellEditor> {
        // Asked per cell, so the answer follows the row's present state: choosing "Between" opens
        // the second value for editing, and another operator locks it.
        const QString& name = ssdbgFilter->column(column).name;
        const auto lookup = m_lookupNames.constFind(cell(row, kFieldName));
        if (lookup != m_lookupNames.constEnd()) {
            if (name == kOperator)
                return CellEditor::dropDown({u"="_s});
            if (name == kValue)
                return CellEditor::dropDown(*lookup, false);
        }
        if (name == kValue2 && cell(row, kOperator) != kBetween)
            return CellEditor::readOnly();
        // No special case: the editor set for the whole column applies.
        return std::nullopt;
    });
    // An exception must not escape from a slot into Qt's event loop, so handlers that may throw
    // run inside ReportUnexpected.
    connect(ssdbgFilter, &DataGrid::changed, this, [this](int row, int column) {
        ReportUnexpected([&] { ssdbgFilter_Change(row, column); });
    });
    connect(ssdbgFilter, &DataGrid::comboDropDown, this,
            [this](int row, int column) { ssdbgFilter_ComboDropDown(row, column); });
    connect(ssdbgFilter, &DataGrid::comboCloseUp, this,
            [this](int row, int column) { ssdbgFilter_ComboCloseUp(row, column); });

    auto* bottom = new QWidget(splFilter);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(bottom);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* message = new QVBoxLayout(panel);
    MAKE_CONTROL(lbMessage, panel);
    // The legend contains "<" and ">", which must not be taken for markup.
    lbMessage->setTextFormat(Qt::PlainText);
    lbMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longer text, the legend: six lines and the break after the last.
    lbMessage->setMinimumHeight(lbMessage->fontMetrics().lineSpacing() * 7);
    message->addWidget(lbMessage);
    row->addWidget(panel, 1);

    auto* buttons = new QVBoxLayout();
    MAKE_CONTROL(sscmdApply, u"&Apply"_s, bottom);
    MAKE_CONTROL(sscmdReset, u"&Reset"_s, bottom);
    MAKE_CONTROL(sscmdClose, u"&Close"_s, bottom);
    for (QPushButton* button : {sscmdApply, sscmdReset, sscmdClose})
        buttons->addWidget(button);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(sscmdApply, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { sscmdApply_Click(); }); });
    connect(sscmdReset, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { sscmdReset_Click(); }); });
    connect(sscmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Extra height goes to the grid; the message and buttons keep theirs.
    splFilter->setStretchFactor(0, 1);
    splFilter->setStretchFactor(1, 0);
    resize(720, 460);
}

QString frmFilter::cell(int row, const QString& column) const
{
    return ssdbgFilter->cellText(row, ssdbgFilter->columnIndex(column));
}

void frmFilter::showEvent(QShowEvent* event)
{
    // Every opening starts afresh from the run grid as it is now; coming
    // back from the task bar keeps what the user was doing.
    if (m_fresh) {
        // Cleared before loading, so a load that fails is reported once and not repeated each time
        // the window is restored.
        m_fresh = false;
        ReportUnexpected([&] { Form_Load(); });
    }
    QWidget::showEvent(event);
}

void frmFilter::closeEvent(QCloseEvent* event)
{
    // The tool's tick shows whether a filter is in force, not whether this window is open. Closing
    // without Apply therefore puts it back to match the filter that still stands.
    if (m_main)
        m_main->Tool(u"ID_Filter"_s)->setChecked(m_main->RunFilterActive());
    m_fresh = true;
    event->accept();
}

void frmFilter::FilterHelpShow()
{
    lbMessage->setText(Lines({u"Click in appropriate column to:", u"- Choose an operator",
                              u"- Change comparison value", u"- Click include checkbox",
                              u"Click Apply to activate filter."}));
}

void frmFilter::OperatorLegendShow()
{
    lbMessage->setText(
        Lines({u"Between Value 1 and Value 2", u"=  Equal To", u">  Greater Than", u"<  Less Than",
               u">= Greater Than or Equal To", u"<= Less Than or Equal To"}));
}

// Rebuilds every row from the run grid, dropping edits, ticks and marks. A filter already in force
// is not read back into the rows.
void frmFilter::Form_Load()
{
    FilterHelpShow();
    ssdbgFilter->removeAllRows();
    m_lookupNames.clear();
    if (!m_main)
        return;
    const DataGrid& runs = *m_main->ssdbgMain;
    const int current = runs.currentRow();
    const ColumnCatalogue catalogue = ColumnCatalogue::Read(gDb);
    const int include = ssdbgFilter->columnIndex(kInclude);
    // Starts at 1 because column 0 of the run grid is the key, which is no condition for the user.
    for (int c = 1; c < runs.columnCount(); ++c) {
        const GridColumn& column = runs.column(c);
        const FilterKind kind = FilterKindOf(catalogue, column.name, column.dataType);
        const QString seed = SeedText(runs, current, c, kind);
        const bool lookup = kind == FilterKind::Lookup;
        // Having an entry here, even an empty list of names, is what makes the cell editors treat
        // the row as a look-up.
        if (lookup)
            m_lookupNames.insert(column.name, FilterLookupNames(gDb, catalogue, column.name));
        // A run holding 12.5 gives "Between 12.5 and 12.5", which finds that value until the user
        // widens it. A look-up gives "=", the name and "N/A".
        const int row = ssdbgFilter->addRowCells({column.name, column.dataType, column.caption,
                                                  lookup ? u"="_s : kBetween, seed,
                                                  lookup ? kNotApplicable : seed, QString()});
        // Nothing is included until the user edits or ticks a row.
        ssdbgFilter->setChecked(row, include, false);
    }
}

void frmFilter::sscmdReset_Click()
{
    Form_Load();
    ssdbgFilter->setFocus();
}

void frmFilter::ssdbgFilter_Change(int row, int column)
{
    const QString& name = ssdbgFilter->column(column).name;
    // Any edit includes the row, except one to the Include box itself, which could otherwise never
    // be cleared.
    if (name != kInclude)
        ssdbgFilter->setChecked(row, ssdbgFilter->columnIndex(kInclude), true);
    // Leaving "Between" replaces the second value with "N/A"; coming back copies Value 1 into it,
    // so a range of 10 to 20 returns as 10 to 10.
    if (name == kOperator)
        ssdbgFilter->setCellText(row, ssdbgFilter->columnIndex(kValue2),
                                 cell(row, kOperator) == kBetween ? cell(row, kValue)
                                                                  : kNotApplicable);
    // The row is the user's again: its mark waits for the next Apply.
    ssdbgFilter->setRowMark(row, QString());
}

void frmFilter::ssdbgFilter_ComboDropDown(int, int column)
{
    if (ssdbgFilter->column(column).name == kOperator)
        OperatorLegendShow();
}

void frmFilter::ssdbgFilter_ComboCloseUp(int, int)
{
    FilterHelpShow();
}

// Ends in one of three ways: the filter is stored and the window closes, the filter is removed and
// the window closes, or the user is told what is wrong and both the window and the earlier filter
// stay.
void frmFilter::sscmdApply_Click()
{
    if (!m_main)
        return;
    // A value still being typed counts.
    ssdbgFilter->commitEdit();
    // Marks from the last attempt go first, so a corrected row does not keep its old reason.
    ssdbgFilter->clearRowMarks();
    const int include = ssdbgFilter->columnIndex(kInclude);
    std::vector<FilterEntry> entries;
    // Runs parallel to entries and leads back to the grid: with rows 2 and 5 ticked, a problem
    // with entry 1 belongs to row 5.
    std::vector<int> rows;
    for (int r = 0; r < ssdbgFilter->rowCount(); ++r) {
        if (!ssdbgFilter->isChecked(r, include))
            continue;
        entries.push_back({cell(r, kFieldName), cell(r, kDataType), cell(r, kField),
                           cell(r, kOperator), cell(r, kValue), cell(r, kValue2)});
        rows.push_back(r);
    }
    // Must be read before SetRunFilter changes it; it tells whether the grid now shows filtered
    // runs and needs filling again.
    const bool wasActive = m_main->RunFilterActive();
    // Applying with nothing ticked is how a filter is removed; the grid is left alone if none was
    // in force.
    if (entries.empty()) {
        m_main->SetRunFilter({});
        FilterHandOver(wasActive);
        return;
    }

    RunFilter filter;
    try {
        const FilterReading reading = RunFilterRead(gDb, ColumnCatalogue::Read(gDb), entries);
        if (!reading.problems.empty()) {
            // Nothing is applied while a ticked row cannot be used: each is
            // marked, and the user is told why.
            QHash<int, QStringList> reasons;
            QStringList lines;
            for (const FilterProblem& p : reading.problems) {
                const int row = rows[static_cast<size_t>(p.entry)];
                // One row can have several problems: its mark joins all the reasons, while the
                // message lists each on its own line.
                reasons[row] << p.reason;
                lines << u"  "_s + entries[static_cast<size_t>(p.entry)].caption + u": "_s +
                             p.reason;
            }
            for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
                ssdbgFilter->setRowMark(it.key(), it.value().join(u' '));
            const int first = rows[static_cast<size_t>(reading.problems.front().entry)];
            // Takes the user to the Value 1 cell of the first row reported.
            ssdbgFilter->setCurrentIndex(
                ssdbgFilter->model()->index(first, ssdbgFilter->columnIndex(kValue)));
            MsgRequest box;
            box.text = u"The filter cannot use these conditions:"_s + kCrLf + lines.join(kCrLf) +
                       kCrLf + kCrLf +
                       u"Correct the marked rows, or clear their Include box, and click "
                       "Apply again."_s;
            box.icon = MsgIcon::Exclamation;
            MsgShow(box);
            return;
        }
        filter.active = true;
        filter.description = reading.description;
        filter.conditions = reading.conditions;
        // The new filter is tried on a context of its own, so finding no runs leaves the main
        // window's filter unchanged and the conditions here ready for editing.
        RunContext context = m_main->Context();
        context.filter = filter;
        if (!RunFilterFindsRuns(gDb, context)) {
            MsgRequest box;
            box.text = u"No records for selected filter"_s;
            MsgShow(box);
            return;
        }
    } catch (const DataError& e) {
        // The filter goes: the grid must not stand under a filter that failed.
        ErrorMessage(e, ProgramTitle());
        m_main->SetRunFilter({});
        FilterHandOver(wasActive);
        return;
    }
    // Stored before the hand-over, because closing reads it for the tool's tick.
    m_main->SetRunFilter(filter);
    FilterHandOver(true);
}

// Closes the window, then has the run grid follow the filter just stored if asked to. Callers have
// already made sure that m_main is not null.
void frmFilter::FilterHandOver(bool gridFollows)
{
    close();
    if (gridFollows)
        m_main->FilterApply();
}
