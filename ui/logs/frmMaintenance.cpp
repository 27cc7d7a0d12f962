#include "ui/logs/frmMaintenance.h"

#include "calc/NumberText.h"
#include "data/MaintenanceRecord.h"
#include "data/Message.h"
#include "data/ToolbarLists.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>

#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kGridCaption = u"Maintenance Detail for selected Car(s)"_s;

QList<GridColumn> Columns()
{
    GridColumn key = GridColumnNamed(u"lMaintenance_id"_s, 3200, GridAlign::Left, GridType::Number);
    key.shown = false;
    return {
        key,
        GridColumnNamed(u"Car"_s, 2778, GridAlign::Left),
        GridColumnNamed(u"Maintenance Description"_s, 4710, GridAlign::Left),
        GridColumnNamed(u"RUNS: Scheduled"_s, 2593, GridAlign::Right, GridType::Number),
        GridColumnNamed(u"...Made"_s, 1270, GridAlign::Right, GridType::Number),
        GridColumnNamed(u"...Remaining"_s, 2778, GridAlign::Right),
        GridColumnNamed(u"Completed"_s, 1720, GridAlign::Centre),
        GridColumnNamed(u"...Date"_s, 1799, GridAlign::Left, GridType::Date, GridCellForm::Day)};
}

// The widest text each column of the grid holds, beside its caption; the
// car and the description take what room is left.
const char16_t* const kWidestText[] = {
    nullptr, nullptr, nullptr, u"99999", u"99999", u"(PAST DUE) -9999", u"Y", u"00/00/0000",
};
constexpr int kCarColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kRemainingColumn = 5;

// A run count typed past what a count holds (IntOrZero's 32 bits) on the
// side above zero; below zero the count's own rule speaks.
bool CountTooLarge(const QString& text)
{
    return !IntOrZero(text) && NumberStrict(text).value_or(0) > 0;
}

QString CountTooLargeText(const QString& count)
{
    return count + u" is too large (enter %1 or less)"_s.arg(std::numeric_limits<qint32>::max());
}

// A run count as a whole number: what the box holds, rounded; 0 for a text
// that is no number.
qint64 WholeNumber(const QString& text)
{
    const std::optional<double> number = NumberStrict(text);
    if (!number || !std::isfinite(*number) || std::abs(*number) > 9.0e15)
        return 0;
    return std::llround(*number);
}

} // namespace

QString MaintenanceNotesPlaceholder()
{
    return u"<Type maintenance description here>"_s;
}

frmMaintenance::frmMaintenance(QWidget* owner)
    : LogWindow(owner, {u"frmMaintenance"_s, u"Maintenance"_s, 890}, u"Maintenance"_s,
                {MaintenanceDeleteAllowed, MaintenanceDelete})
{
    ControlsBuild();
    DeleteNameSet(cboCar);
    efCar = FilterComboAdd(u"ID_efprompt5"_s, u"Car:"_s, u"ID_efCar"_s);
    efStatus =
        FilterComboAdd(u"ID_Status"_s, u"Status:"_s, u"ID_efStatus"_s, u"Maintenance Status"_s);
    ActivationFocusSet(cboCar);

    ListSortedSet(cboCar, true);
    ComboWatch(cboCar, [](QComboBox* combo) { ListIndexSet(combo, combo->count() > 0 ? 0 : -1); });
    FieldWatch(rtbMaintenanceNotes_tx);
    for (QLineEdit* runs : {txtScheduledRuns, txtRunsMade}) {
        FieldWatch(runs);
        runs->setValidator(new NumericValidator(runs));
        runs->installEventFilter(this);
    }
    DateEntry(mebMaintenance_dt);
    FieldWatch(mebMaintenance_dt);
    FieldWatch(chkCompleted);
    connect(chkCompleted, &QCheckBox::toggled, this,
            [this] { ReportUnexpected([&] { chkCompleted_Click(); }); });
    connect(btnMarkCompleted, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { btnMarkCompleted_Click(); }); });

    // The style sets: bold, red and yellow, swapped between the two.
    ssdbgMaintenances->setCellStyler([this](int row, int column) -> std::optional<GridCellStyle> {
        if (column != 5)
            return std::nullopt;
        const DataGrid* grid = ssdbgMaintenances;
        if (grid->cellText(row, 6) != u"N")
            return std::nullopt;
        const MaintenanceLevel level = MaintenanceClassify(
            false, WholeNumber(grid->cellText(row, 3)), WholeNumber(grid->cellText(row, 4)));
        if (level == MaintenanceLevel::Critical)
            return GridCellStyle{Qt::yellow, Qt::red, true}; // "Pastdue"
        if (level == MaintenanceLevel::Upcoming)
            return GridCellStyle{Qt::red, Qt::yellow, true}; // "Upcoming"
        return std::nullopt;
    });

    LogLoad();
    m_alertPending = false;
}

void frmMaintenance::ControlsBuild()
{
    MAKE_CONTROL(ssdbgMaintenances, FormBody());
    ssdbgMaintenances->setColumns(Columns());
    LogFrameBuild(ssdbgMaintenances, kGridCaption,
                  {u"Edit Area (use this area to make changes or enter a new maintenance item)"_s,
                   u"Car:"_s, u"Maintenance Description:"_s, u"Schedule after"_s,
                   u"runs, of which"_s, u"runs have been made already."_s});
    MAKE_CONTROL(cboCar, SSPanel1);
    // Room for a car's name in the window's font, beside its label.
    cboCar->setMinimumContentsLength(24);
    MAKE_CONTROL(rtbMaintenanceNotes_tx, SSPanel1);
    rtbMaintenanceNotes_tx->setTabChangesFocus(true);
    MAKE_CONTROL(txtScheduledRuns, SSPanel1);
    MAKE_CONTROL(txtRunsMade, SSPanel1);
    for (QLineEdit* runs : {txtScheduledRuns, txtRunsMade}) {
        runs->setMaximumWidth(Twips(this, 900));
        runs->setAlignment(Qt::AlignRight);
    }
    MAKE_CONTROL(chkCompleted, u"Completed on date"_s, SSPanel1);
    MAKE_CONTROL(mebMaintenance_dt, SSPanel1);
    mebMaintenance_dt->setMaximumWidth(Twips(this, 1400));
    MAKE_CONTROL(btnMarkCompleted, u"Mark this maintenance item COMPLETED today!"_s, SSPanel1);
    lbLabel[1]->setBuddy(cboCar);
    lbLabel[2]->setBuddy(rtbMaintenanceNotes_tx);

    auto* fields = new QGridLayout(SSPanel1);
    fields->addWidget(lbLabel[0], 0, 0, 1, 3);
    fields->addWidget(lbLabel[1], 1, 0);
    // Beside its label: a box of its own width leaves the column its room.
    fields->addWidget(cboCar, 1, 1, Qt::AlignLeft);
    fields->addWidget(lbLabel[2], 2, 0, 1, 2);
    fields->addWidget(rtbMaintenanceNotes_tx, 3, 0, 1, 2);
    auto* runs = new QHBoxLayout;
    runs->addWidget(lbLabel[3]);
    runs->addWidget(txtScheduledRuns);
    runs->addWidget(lbLabel[4]);
    runs->addWidget(txtRunsMade);
    runs->addWidget(lbLabel[5]);
    runs->addStretch(1);
    fields->addLayout(runs, 4, 0, 1, 2);
    auto* done = new QHBoxLayout;
    done->addWidget(chkCompleted);
    done->addWidget(mebMaintenance_dt);
    done->addStretch(1);
    done->addWidget(btnMarkCompleted);
    fields->addLayout(done, 5, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(3, 1);

    TabOrderSet({ssdbgMaintenances, cboCar, rtbMaintenanceNotes_tx, txtScheduledRuns, txtRunsMade,
                 chkCompleted, mebMaintenance_dt, btnMarkCompleted});
    resize(Twips(this, 13000), Twips(this, 7600));
}

void frmMaintenance::showEvent(QShowEvent* event)
{
    LogWindow::showEvent(event);
    if (!m_columnsFit) {
        m_columnsFit = true;
        ColumnsFit();
    }
}

void frmMaintenance::ColumnsFit()
{
    // The columns' stored widths are wider than the window on a 1024 x 768 screen:
    // each column keeps what its caption and texts need and gives up the
    // same share of the rest, until every column is in view. The room counts
    // a vertical scroll bar, which the rows bring soon enough.
    DataGrid* grid = ssdbgMaintenances;
    int room = grid->maximumViewportSize().width() - grid->verticalScrollBar()->sizeHint().width();
    QFont bold = grid->font();
    bold.setBold(true);
    const int padding =
        2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 8;
    struct Fit {
        int column;
        int need;
        int width;
    };
    std::vector<Fit> fits;
    int total = 0;
    int needs = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        int need = grid->horizontalHeader()->sectionSizeHint(c);
        if (c < int(std::size(kWidestText)) && kWidestText[c]) {
            const QFontMetrics metrics(c == kRemainingColumn ? bold : grid->font());
            need = std::max(need, metrics.horizontalAdvance(QString::fromUtf16(kWidestText[c])) +
                                      padding);
        }
        if (c == kCarColumn) {
            // Whose item a row is: the names listed, up to the column's own width.
            QSet<QString> names;
            for (int r = 0; r < grid->rowCount(); ++r)
                names.insert(grid->model()->index(r, c).data().toString());
            int widest = 0;
            for (const QString& name : names)
                widest = std::max(widest, grid->fontMetrics().horizontalAdvance(name) + padding);
            need = std::max(need, std::min(widest, grid->columnWidth(c)));
        }
        const int width = std::max(grid->columnWidth(c), need);
        fits.push_back({c, need, width});
        total += width;
        needs += need;
    }
    if (needs > room) {
        // A font larger than the one the widths suit: the window widens by
        // what the columns need more, within a 1024 x 768 screen or the
        // screen it is on, the wider of the two.
        const int frame = frameGeometry().width() - width();
        const int widest = std::max(1024, screen()->availableGeometry().width()) - frame;
        const int grow = std::min(needs - room, widest - width());
        if (grow > 0) {
            resize(width() + grow, height());
            room += grow;
        }
    }
    if (total <= room)
        return;
    const double share = needs < room ? double(room - needs) / double(total - needs) : 0.0;
    int used = 0;
    for (Fit& fit : fits) {
        fit.width = fit.need + int(std::floor((fit.width - fit.need) * share));
        used += fit.width;
    }
    for (const Fit& fit : fits) {
        // What the rounding leaves goes to the description.
        const int extra = fit.column == kDescriptionColumn ? std::max(0, room - used) : 0;
        grid->setColumnWidth(fit.column, fit.width + extra);
    }
}

// ---- Lists and grid -------------------------------------------------------------------

void frmMaintenance::ListsFill()
{
    ListFill(cboCar, gDb, u"lCar_id"_s, u"sCar_nm"_s, u"tblCars"_s);
    FilterFill(efCar, u"<All Cars>"_s, CarListRead(gDb).entries);
    FilterFill(efStatus, {},
               {{u"<All Maintenance>"_s, int(MaintenanceStatus::All)},
                {u"<Upcoming Maintenance>"_s, int(MaintenanceStatus::Upcoming)},
                {u"<Critical Maintenance>"_s, int(MaintenanceStatus::Critical)}});
}

void frmMaintenance::GridFill()
{
    MaintenanceFilter filter;
    filter.from = FilterDate(efDateFrom);
    filter.to = FilterDate(efDateTo);
    filter.carId = FilterKey(efCar);
    const qint64 status = FilterKey(efStatus);
    if (status == int(MaintenanceStatus::Upcoming) || status == int(MaintenanceStatus::Critical))
        filter.status = MaintenanceStatus(status);
    // The stored values kept in one table, shown as the grid shows them.
    const std::vector<MaintenanceRow> rows = MaintenanceRowsRead(gDb, filter);
    GridTable table(ssdbgMaintenances->columnCount());
    table.reserve(static_cast<int>(rows.size()));
    for (const MaintenanceRow& row : rows) {
        const int at = table.appendRow();
        table.setCell(at, 0, GridCell::number(static_cast<double>(row.id)));
        table.setText(at, 1, row.carName);
        table.setText(at, 2, row.notes);
        table.setCell(at, 3, GridCell::number(static_cast<double>(row.scheduled)));
        table.setCell(at, 4, GridCell::number(static_cast<double>(row.made)));
        table.setText(at, 5, MaintenanceRemainingText(row.completed, row.scheduled, row.made));
        table.setText(at, 6, row.completed ? u"Y"_s : u"N"_s);
        if (!row.completed)
            table.setText(at, 7, u" "_s);
        else if (row.date)
            table.setCell(at, 7, GridCell::number(static_cast<double>(row.date->toJulianDay())));
        else
            table.setText(at, 7, QString());
    }
    ssdbgMaintenances->setContent(ssdbgMaintenances->columns(), std::move(table));
    // The columns take their stored widths again with the rows: fit them anew.
    if (m_columnsFit)
        ColumnsFit();
    lblGridCaption->setText(kGridCaption);
}

// ---- The item ------------------------------------------------------------------------

bool frmMaintenance::RecordFieldsLoad(qint64 key)
{
    const std::optional<MaintenanceRow> item = MaintenanceRead(gDb, key);
    if (!item)
        return false;
    // The car by its key, whatever order the lists have.
    ComboShow(cboCar, item->carId);
    rtbMaintenanceNotes_tx->setNotes(NotesText(item->notes, MaintenanceNotesPlaceholder()),
                                     item->storedNotes);
    chkCompleted->setChecked(item->completed);
    mebMaintenance_dt->setText(DateToMaskText(item->date ? QVariant(*item->date) : QVariant()));
    txtScheduledRuns->setText(QString::number(item->scheduled));
    txtRunsMade->setText(QString::number(item->made));
    m_madeShown = item->made;
    return true;
}

void frmMaintenance::RecordFieldsClear()
{
    // The car of the car filter, found by its key.
    ComboShow(cboCar, FilterKey(efCar));
    rtbMaintenanceNotes_tx->setNotes(MaintenanceNotesPlaceholder());
    txtScheduledRuns->setText(u"1"_s);
    txtRunsMade->setText(u"0"_s);
    m_madeShown.reset();
    chkCompleted->setChecked(false);
    // A new item selects no row; any row then loads its item.
    GridSelectKey(0);
}

bool frmMaintenance::RecordValidate()
{
    if (ComboChosenKey(cboCar) == 0) {
        DataEntryErrorShow(u"Please select a car"_s, cboCar);
        return false;
    }
    const std::optional<qint32> scheduled = IntOrZero(txtScheduledRuns->text());
    const std::optional<qint32> made = IntOrZero(txtRunsMade->text());
    const auto scheduledRefused = [this] {
        DataEntryErrorShow(CountTooLarge(txtScheduledRuns->text())
                               ? CountTooLargeText(u"Scheduled number of runs"_s)
                               : u"Scheduled number of runs is required (enter 1 or more)"_s,
                           txtScheduledRuns);
        return false;
    };
    const auto madeRefused = [this] {
        DataEntryErrorShow(CountTooLarge(txtRunsMade->text())
                               ? CountTooLargeText(u"Number of runs made so far"_s)
                               : u"Runs made so far cannot be negative (enter 0 or more)"_s,
                           txtRunsMade);
        return false;
    };
    if (chkCompleted->isChecked()) {
        if (!DateRead(mebMaintenance_dt->displayText())) {
            DataEntryErrorShow(u"Invalid Maintenance Date, Use MM/DD/YYYY Format"_s,
                               mebMaintenance_dt);
            return false;
        }
    } else {
        if (!scheduled || *scheduled <= 0)
            return scheduledRefused();
        if (!made || *made < 0)
            return madeRefused();
    }
    // Whatever the item, a count must fit its column.
    if (!scheduled)
        return scheduledRefused();
    if (!made)
        return madeRefused();
    return true;
}

qint64 frmMaintenance::RecordWrite(qint64 key)
{
    MaintenanceValues item;
    item.carId = ComboChosenKey(cboCar);
    item.completed = chkCompleted->isChecked();
    item.scheduled = IntOrZero(txtScheduledRuns->text()).value_or(0);
    item.made = IntOrZero(txtRunsMade->text()).value_or(0);
    item.date = DateOrNull(mebMaintenance_dt->displayText()).value_or(NullValue());
    item.notes = rtbMaintenanceNotes_tx->notesValue(MaintenanceNotesPlaceholder());
    item.madeShown = m_madeShown;
    if (key == 0)
        return MaintenanceAdd(gDb, item);
    MaintenanceUpdate(gDb, key, item);
    return key;
}

void frmMaintenance::MainWindowAfterSave()
{
    LogWindow::MainWindowAfterSave();
    // The save loads the item again, and a load gives the grid the focus.
    GridFocus();
}

void frmMaintenance::MaintenanceRecordDelete()
{
    RecordDelete(RecordKey());
}

// ---- Completed -----------------------------------------------------------------------

void frmMaintenance::chkCompleted_Click()
{
    mebMaintenance_dt->setText(chkCompleted->isChecked() ? DateToMaskText(QDate::currentDate())
                                                         : DateMaskEmpty());
    // Loading an item moves no focus.
    if (!ShowMode() && mebMaintenance_dt->isVisible())
        mebMaintenance_dt->setFocus(Qt::OtherFocusReason);
}

void frmMaintenance::btnMarkCompleted_Click()
{
    chkCompleted->setChecked(true);
    FormSave();
}

// ---- The alert -------------------------------------------------------------------------

void frmMaintenance::ShowParameters(qint64 carId, int status)
{
    m_alertPending = true;
    const int car = ListFindItemData(efCar, carId);
    FilterSelect(efCar, car >= 0 ? car : 0);
    const int at = ListFindItemData(efStatus, status);
    FilterSelect(efStatus, at >= 0 ? at : 0);
    FillGrid();
}

void frmMaintenance::Alert()
{
    if (!m_alertPending)
        return;
    QApplication::beep();
    MsgRequest note;
    note.text = u"NOTE: Upcoming or Critical Maintenance Items exist for this car"_s;
    MsgShow(note);
}

void frmMaintenance::RunsCounted(qint64 carId)
{
    if (!isVisible())
        return;
    // A list of another car's items shows no count that changed: it keeps
    // the order and the row the racer has.
    const qint64 listed = FilterKey(efCar);
    if (listed == 0 || listed == carId)
        FillGrid();
    if (RecordAdd() || RecordKey() == 0 || !m_madeShown)
        return;
    const std::optional<MaintenanceRow> item = MaintenanceRead(gDb, RecordKey());
    if (!item || item->made == *m_madeShown)
        return;
    // A count the user typed over stays for the save to write.
    const std::optional<qint32> typed = IntOrZero(txtRunsMade->text());
    if (!typed || *typed != *m_madeShown)
        return;
    const bool showing = ShowMode();
    SetShowMode(true);
    txtRunsMade->setText(QString::number(item->made));
    SetShowMode(showing);
    m_madeShown = item->made;
}

// ---- Field events ----------------------------------------------------------------------

bool frmMaintenance::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtScheduledRuns || watched == txtRunsMade) && FieldLeft(event)) {
        // The whole-number form: a zero or an empty box shows empty.
        auto* box = static_cast<QLineEdit*>(watched);
        // A number too large for a count stays as typed, for the check to name.
        if (NumberStrict(box->text()) && IntOrZero(box->text())) {
            const qint64 whole = WholeNumber(box->text());
            const QString shown = whole == 0 ? QString() : QString::number(whole);
            if (shown != box->text())
                box->setText(shown);
        }
    }
    return LogWindow::eventFilter(watched, event);
}
