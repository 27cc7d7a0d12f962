/*
 * Runs a window that lists records in a grid, narrowed by date and combo filters, and edits one of
 * them in an area below. Filter changes and saves lead to FillGrid, which has the derived window's
 * GridFill add the rows and then selects the shown record's row again by its key. A picked row
 * goes through ssdbg_SelChange, which settles pending edits before it loads the record.
 * LogFrameBuild must run before LogLoad, because m_grid is null until then. RecordAdd and
 * RecordKey decide together which row belongs to the shown record; a new record has none.
 */
#include "ui/logs/LogWindow.h"

#include "calc/DateText.h"
#include "data/Message.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EditCommands.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/RecordServices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* ToolLabel(const QString& id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(id);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(6, 0, 3, 0);
    return label;
}

} // namespace

// Only the filter tools are made here. The grid belongs to the derived window, which hands it over
// through LogFrameBuild.
LogWindow::LogWindow(QWidget* owner, RecordKind kind, const QString& selectionWord, LogStore store)
    : RecordWindow(owner, std::move(kind))
    , m_selectionWord(selectionWord)
    , m_store(store)
{
    ToolsAdd();
}

LogWindow::~LogWindow() = default;

void LogWindow::ToolsAdd()
{
    atbToolBar->addSeparator();
    // The action that wraps the widget gets the widget's name, so the object name has to be set
    // before this is called.
    const auto widgetTool = [](QToolBar* band, QWidget* widget) {
        band->addWidget(widget)->setObjectName(widget->objectName());
    };
    widgetTool(atbToolBar, ToolLabel(u"ID_efprompt2"_s, u"Show dates from"_s, atbToolBar));
    efDateFrom = new QLineEdit(atbToolBar);
    efDateFrom->setObjectName(u"ID_efDateFrom"_s);
    widgetTool(atbToolBar, efDateFrom);
    widgetTool(atbToolBar, ToolLabel(u"ID_efprompt3"_s, u"to"_s, atbToolBar));
    efDateTo = new QLineEdit(atbToolBar);
    efDateTo->setObjectName(u"ID_efDateTo"_s);
    widgetTool(atbToolBar, efDateTo);
    for (QLineEdit* tool : {efDateFrom, efDateTo}) {
        // The width is measured on eleven characters plus 12 pixels, while mm/dd/yyyy takes ten
        // (2+1+2+1+4), so a full date fits with room to spare.
        tool->setMaximumWidth(tool->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 12);
        tool->setMaxLength(10);
        tool->installEventFilter(this);
    }

    atbFilter = new QToolBar(u"Filter"_s, this);
    atbFilter->setObjectName(u"Filter"_s);
    atbFilter->setMovable(false);
    atbFilter->setFloatable(false);
    atbFilter->setContextMenuPolicy(Qt::PreventContextMenu);
    // The cast relies on the window's layout being a QVBoxLayout. The filter band goes directly
    // under the toolbar.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(atbToolBar) + 1, atbFilter);
}

QComboBox* LogWindow::FilterComboAdd(const QString& promptId, const QString& prompt,
                                     const QString& id, const QString& tip)
{
    atbFilter->addWidget(ToolLabel(promptId, prompt, atbFilter))->setObjectName(promptId);
    auto* combo = new QComboBox(atbFilter);
    combo->setObjectName(id);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(16);
    // However long a name, the band keeps its width.
    combo->setMaximumWidth(Twips(this, 4800));
    if (!tip.isEmpty())
        combo->setToolTip(tip);
    atbFilter->addWidget(combo)->setObjectName(id);
    // Qt sends activated only for a choice by the user, so setCurrentIndex from code does not
    // refill the grid.
    connect(combo, &QComboBox::activated, this,
            [this, id] { ReportUnexpected([&] { atbToolBar_CtlClick(id); }); });
    return combo;
}

void LogWindow::LogFrameBuild(DataGrid* grid, const QString& caption, const QStringList& labels)
{
    MAKE_CONTROL(lblGridCaption, caption, FormBody());
    lblGridCaption->setTextFormat(Qt::PlainText);
    lblGridCaption->setAlignment(Qt::AlignCenter);
    lblGridCaption->setFrameShape(QFrame::StyledPanel);
    QFont bold = lblGridCaption->font();
    bold.setBold(true);
    lblGridCaption->setFont(bold);

    MAKE_CONTROL(SSPanel1, FormBody());
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    // The position in labels becomes the index in lbLabel, by which the window later lays the
    // labels out; the order of the texts matters.
    for (int i = 0; i < labels.size(); ++i) {
        auto* label = NewControl<QLabel>(ControlName(u"lbLabel"_s, i), labels[i], SSPanel1);
        label->setTextFormat(Qt::PlainText);
        lbLabel << label;
    }
    if (!lbLabel.isEmpty())
        lbLabel[0]->setFont(bold);

    auto* body = new QVBoxLayout(FormBody());
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(0);
    body->addWidget(lblGridCaption);
    // Spare height is shared 3 to 2 between the grid and the edit area.
    body->addWidget(grid, 3);
    body->addSpacing(6);
    body->addWidget(SSPanel1, 2);

    m_grid = grid;
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the edit area; the arrow keys move among the rows.
    m_grid->setTabKeyNavigation(false);
    // A row the racer picks, by a click or a key, is asked about before the
    // grid moves; the grid itself always shows the row of the record shown.
    m_grid->setRowPick([this](int row) { ReportUnexpected([&] { ssdbg_SelChange(row); }); });
}

void LogWindow::DeleteNameSet(QComboBox* field)
{
    m_deleteName = field;
}

void LogWindow::ActivationFocusSet(QWidget* field)
{
    m_activationFocus = field;
}

// Being in m_comboLeft is what makes eventFilter treat the combo as watched. Watching the same
// combo again replaces its handler.
void LogWindow::ComboWatch(QComboBox* combo, std::function<void(QComboBox*)> left)
{
    ComboAutoCompleteInstall(combo);
    m_comboLeft.insert(combo, std::move(left));
    ListClickConnect(combo, this, [this, combo] {
        if (ComboChoiceNew(combo))
            ActiveControlChangeMark(combo);
    });
    combo->installEventFilter(this);
}

// ---- Loading ------------------------------------------------------------------

void LogWindow::LogLoad()
{
    const BusyCursor busy;
    m_filterLoading = true;
    // The flag is cleared on every way out, an exception included; left set, it would stop the
    // filter combos from refilling the grid.
    const auto loaded = qScopeGuard([this] { m_filterLoading = false; });
    // The filters come before the grid they choose the rows of, as they
    // stand above it; the window's fields follow the grid.
    QList<QWidget*> filters{efDateFrom, efDateTo};
    for (QComboBox* combo : atbFilter->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        filters << combo;
    TabOrderSet(filters << m_grid);
    FormLoad();
    // FilterComboAdd leaves its combos without entries, so at this first fill FilterKey gives 0
    // for them. ListsFill selects their first entries afterwards, which causes no second fill.
    FillGrid();
    // A failure to read the lists is reported and the window still opens with its grid.
    if (const std::optional<DataError> error = CatchUnexpected([&] { ListsFill(); }))
        ErrorMessage(*error, ProgramTitle());
    // A first row that holds no key counts like an empty grid: the window starts on a new record.
    const qint64 key = m_grid->rowCount() > 0 ? GridRowKey(0) : 0;
    if (key != 0) {
        GridSelectKey(key);
        RecordLoad(key);
    } else {
        RecordNew();
    }
    EditToolsUpdate(nullptr, this);
    // Comes after the general update so that Cut and Copy start disabled whatever that update
    // chose.
    Tool(u"ID_Cut"_s)->setEnabled(false);
    Tool(u"ID_Copy"_s)->setEnabled(false);
}

void LogWindow::CaptionSet()
{
    setWindowTitle(windowTitle());
}

// ---- The grid -----------------------------------------------------------------

void LogWindow::FillGrid()
{
    const BusyCursor busy;
    m_grid->removeAllRows();
    if (const std::optional<DataError> error = CatchUnexpected([&] { GridFill(); })) {
        // GridFill may have added some rows before it failed; a partial list must not stay.
        m_grid->removeAllRows();
        ErrorMessage(*error, ProgramTitle());
    }
    // Only the selection is set and nothing is loaded, so edits in progress survive a change of
    // filter. A new record, or one the filters leave out, selects no row.
    GridSelectKey(RecordAdd() ? 0 : RecordKey());
}

bool LogWindow::RecordLoad(qint64 key)
{
    if (!RecordShow(key, false))
        return false;
    GridFocus();
    return true;
}

void LogWindow::GridFocus()
{
    // While the constructor loads the first record the window is not shown yet, and the focus is
    // left alone.
    if (m_grid->isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
}

qint64 LogWindow::GridRowKey(int row) const
{
    // Callers count on 0 for a row outside the grid: DeleteNextKey asks for the row past the last,
    // and RecordDelete asks for row -1 when the grid is empty.
    if (row < 0 || row >= m_grid->rowCount())
        return 0;
    return ReadKey(m_grid->value(row, 0)).value_or(0);
}

void LogWindow::GridSelectKey(qint64 key)
{
    QItemSelectionModel* selection = m_grid->selectionModel();
    // Keys are matched as text against column 0. The key 0 stands for no record and is not looked
    // up.
    const std::optional<int> row =
        key != 0 ? GridFindRow(*m_grid, 0, QString::number(key)) : std::nullopt;
    if (!row) {
        // Clearing the selection leaves the current cell in place, so that is reset separately.
        selection->clearSelection();
        selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex at = m_grid->gridModel()->index(*row, m_grid->firstShownColumn());
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    static_cast<QAbstractItemView*>(m_grid)->scrollTo(at);
}

void LogWindow::ssdbg_SelChange(int row)
{
    const qint64 key = GridRowKey(row);
    // A new record counts as key 0, so any row with a key differs from it and can be picked.
    const qint64 shown = RecordAdd() ? 0 : RecordKey();
    // A row without a key cannot be chosen.
    if (key == 0 || key == shown)
        return;
    if (DataChanged()) {
        switch (DataChangedPrompt(this, u"Different "_s + m_selectionWord + u" Line Selected"_s)) {
        // FormSave can refill the grid and move the rows, so from here on the key read at the top
        // is used and not the row number.
        case MsgResult::Yes:
            if (!FormSave())
                return;
            break;
        // Only the flags and colours are reset here; RecordLoad below overwrites the fields.
        case MsgResult::No:
            SetDataChanged(false);
            SetRecordAdd(false);
            SetFormForeColor(this);
            break;
        // The grid has not moved yet, so leaving here keeps the old row selected.
        default:
            return;
        }
    }
    GridSelectKey(key);
    // The record may have gone since the grid was filled; the selection then returns to the record
    // still shown.
    if (!RecordLoad(key))
        GridSelectKey(RecordAdd() ? 0 : RecordKey());
}

// ---- Filters --------------------------------------------------------------------

std::optional<QDate> LogWindow::FilterDate(const QLineEdit* tool)
{
    return DateRead(tool->text());
}

qint64 LogWindow::FilterKey(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    // The result is 0 both when nothing is chosen and for the "all" entry that FilterFill puts
    // first. The const_cast is there because ListControl wants a changeable combo; only a key is
    // read.
    return index >= 0 ? ListControl(const_cast<QComboBox*>(combo)).key(index) : 0;
}

void LogWindow::FilterSelect(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
}

void LogWindow::FilterFill(QComboBox* combo, const QString& all, const QList<ListEntry>& entries)
{
    ListControl list(combo);
    list.clear();
    QList<ListEntry> shown;
    // The "all" text has to come first, because the entry at index 0 is the one selected at the
    // end. With no entries nothing gets selected.
    if (!all.isEmpty())
        shown.push_back({all, 0});
    for (const ListEntry& entry : entries)
        shown.push_back({LongTextCut(entry.text), entry.key});
    list.addAll(shown, false);
    FilterSelect(combo, 0);
}

void LogWindow::ComboShow(QComboBox* combo, qint64 key)
{
    ListIndexSet(combo, ListFindItemData(combo, key));
    // Remembering the name just set keeps it from being taken for a choice by the user; it must
    // follow the index, which the name is read from.
    ComboRememberedSet(combo, ComboChosenName(combo));
}

void LogWindow::atbToolBar_CtlClick(const QString& id)
{
    // Which combo was used does not matter, since GridFill reads all the filters anew.
    Q_UNUSED(id)
    if (!m_filterLoading)
        FillGrid();
}

void LogWindow::atbToolBar_ToolLostFocus(const QString& id)
{
    QLineEdit* tool = id == u"ID_efDateFrom" ? efDateFrom
                      : id == u"ID_efDateTo" ? efDateTo
                                             : nullptr;
    if (!tool)
        return;
    const std::optional<QDate> date = FilterDate(tool);
    // 5 January 2024 is rewritten as 01/05/2024, and a text that is no date is emptied, so the box
    // shows the filter that is in force.
    tool->setText(date ? date->toString(u"MM/dd/yyyy"_s) : QString());
    FillGrid();
}

// ---- Delete -----------------------------------------------------------------------

void LogWindow::RecordDelete(qint64 key)
{
    // A new record is not stored yet, so there is nothing to delete.
    if (key == 0 || RecordAdd())
        return;
    MsgRequest question;
    question.text = DeleteQuestion();
    question.title = u"Delete"_s;
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = 1;
    if (MsgShow(question) != MsgResult::Yes)
        return;
    // Asked before the delete, while the record's row is still in the grid. With keys 11, 12 and
    // 13, deleting 12 gives 13; deleting 13 gives 0, and the last row of the refilled grid, 12, is
    // chosen further down.
    qint64 next = DeleteNextKey(key);
    bool deleted = false;
    try {
        deleted = RecordDeleteWrite(key);
    } catch (const DataError& error) {
        SaveFailedReport(error, WriteAction::Delete);
        return;
    }
    // The store refused the delete, so the record stays shown and only the delete tool is brought
    // up to date.
    if (!deleted) {
        DeleteToolSetup();
        return;
    }
    SetDataChanged(false);
    // Nothing is shown until the next record is: the grid selects no row.
    SetRecordAdd(true);
    FillGrid();
    // For an emptied grid this asks for row -1 and gets 0, which leads to the new record below.
    if (next == 0)
        next = GridRowKey(m_grid->rowCount() - 1);
    SetRecordAdd(false);
    if (next != 0) {
        GridSelectKey(next);
        // When the next record cannot be loaded either, the window falls through to a new record.
        if (RecordLoad(next))
            return;
    }
    // Nothing left to show: a new record.
    SetDataChanged(false);
    RecordNew();
    GridSelectKey(0);
}

qint64 LogWindow::DeleteNextKey(qint64 key) const
{
    const std::optional<int> row = GridFindRow(*m_grid, 0, QString::number(key));
    // Gives 0 when the record is not listed, when its row is the last, and when the row after it
    // holds no key.
    return row ? GridRowKey(*row + 1) : 0;
}

QString LogWindow::DeleteQuestion() const
{
    const QString name = m_deleteName ? m_deleteName->currentText().trimmed() : QString();
    // With the title Expenses and the name Fuel this reads "Delete The Expenses Record For
    // (Fuel)". Without a name field the brackets stay empty.
    return u"Delete The "_s + windowTitle() + u" Record For ("_s + name + u")"_s;
}

bool LogWindow::RecordDeleteAllowed(qint64 key)
{
    // The store's rule looks at the database as a whole, not at one record. When it cannot be
    // read, the error is shown and the delete is not allowed.
    Q_UNUSED(key)
    bool allowed = false;
    if (const std::optional<DataError> error =
            CatchUnexpected([&] { allowed = m_store.deleteAllowed(gDb); }))
        ErrorMessage(*error, ProgramTitle());
    return allowed;
}

bool LogWindow::RecordDeleteWrite(qint64 key)
{
    // A DataError is left to RecordDelete, which catches and reports it.
    return m_store.deleteWrite(gDb, key);
}

void LogWindow::MainWindowAfterSave()
{
    FillGrid();
}

// ---- Activation and fields ---------------------------------------------------------

void LogWindow::FirstActivation() {}

void LogWindow::RecordRefresh() {}

bool LogWindow::event(QEvent* event)
{
    // The base class handles the event first, so that the focus set below has the last word.
    const bool done = RecordWindow::event(event);
    if (m_activation.userReturns(event) && m_activationFocus && m_activationFocus->isVisible())
        m_activationFocus->setFocus(Qt::OtherFocusReason);
    return done;
}

bool LogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == efDateFrom || watched == efDateTo) {
        if (FieldLeft(event)) {
            const QString id = watched->objectName();
            ReportUnexpected([&] { atbToolBar_ToolLostFocus(id); });
        }
        // The event is passed on, so the date box still handles losing the focus itself.
        return RecordWindow::eventFilter(watched, event);
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && m_comboLeft.contains(combo)) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // On to the next field once the key is done with, as a Tab
                // would: a release that comes first still selects the text.
                QTimer::singleShot(0, combo, [combo] {
                    // The event can live on the stack because sendEvent delivers it before
                    // returning and does not take ownership.
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(combo, &tab);
                });
            }
            break;
        }
        default:
            // A name typed or pasted in full chooses its entry before the
            // window's own rule for any other text.
            if (FieldLeft(event) && !combo->currentText().isEmpty())
                ReportUnexpected([&] {
                    // Only a text that names no entry reaches the window's handler: in frmExpense,
                    // a new category is offered for adding, and an unknown car falls back to the
                    // first entry. An emptied box does not get here.
                    if (!ComboChooseNamed(combo))
                        m_comboLeft.value(combo)(combo);
                });
            break;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}
