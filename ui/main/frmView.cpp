/*
 * Runs the modal dialog in which the user picks the columns of the run grid, orders them and
 * stores the choice as a named view. Form_Load fills the two view boxes, and ViewListsLoad splits
 * the columns between the left list (not in the grid) and the right list (in the grid). The
 * buttons move entries between the lists, and TargetIds hands the right list's order to the main
 * window on OK or to the database on Save. Entries carry a catalogue or view id as their key,
 * where 0 in the custom view box means that no view is stored yet. Changes to the right list set
 * m_changed, which makes QueryUnload ask before the window closes.
 */
#include "ui/main/frmView.h"

#include "data/ColumnCatalogue.h"
#include "data/Message.h"
#include "data/RunGrid.h"
#include "data/ToolbarLists.h"
#include "data/Views.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/Help.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/frmEditFields.h"
#include "ui/main/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;

// Stands in the custom view box with key 0 when there is no stored view to select.
// sscmdSaveView_Click compares the box's text with it, so it can't become the name of a view.
const QString frmView::kNewViewEntry = u"<New User Defined View>"_s;

namespace {

const QString kCustomViewsTitle = u"Custom Views"_s;

// The selected entry of a single-selection list, -1 for none.
int Selected(const QListWidget* list)
{
    // Qt keeps the current item apart from the selection: after clearSelection() a row is still
    // current but no longer selected. Both are tested, so such a row counts as none.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->currentRow() : -1;
}

// Makes the row both current and selected, as Selected() needs. The change of selection also runs
// SourceButtonsSet or TargetButtonsSet through the connected signals.
void Select(QListWidget* list, int index)
{
    list->clearSelection();
    list->setCurrentRow(index);
}

// A combo box of views: all of them, or only the user's own.
void ViewComboFill(QComboBox* combo, bool onlyCustom)
{
    ListControl list(combo);
    list.clear();
    for (const ViewInfo& view : ViewsRead(gDb))
        if (!onlyCustom || !view.readOnly)
            list.addName(view.name, view.id);
}

void CustomViewsMessage(const QString& text)
{
    MsgRequest box;
    box.text = text;
    box.title = kCustomViewsTitle;
    box.icon = MsgIcon::Information;
    MsgShow(box);
}

} // namespace

frmView::frmView(QWidget* owner)
    : QDialog(owner)
    , m_main(qobject_cast<frmMain*>(owner))
{
    // The owner may be null or another kind of window, and Instance() may have no window either.
    // The handlers therefore test m_main before they use it.
    if (!m_main)
        m_main = frmMain::Instance();
    setObjectName(u"frmView"_s);
    setWindowTitle(u"User Defined View Setup"_s);
    setModal(true);

    for (int i = 0; i < 3; ++i)
        lbLabel[i] = NewControl<QLabel>(ControlName(u"lbLabel"_s, i), this);
    lbLabel[0]->setText(u"A&vailable fields:"_s);
    lbLabel[1]->setText(u"Sh&ow these fields in this order:"_s);
    lbLabel[2]->setText(u"Selec&t available fields from:"_s);
    MAKE_CONTROL(lstSource, this);
    MAKE_CONTROL(lstTarget, this);
    for (QListWidget* list : {lstSource, lstTarget}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(150, 160);
        // Lets eventFilter see the focus enter a list, which decides the list that the buttons
        // work on.
        list->installEventFilter(this);
    }
    // Only the left list is sorted. The order of the right list is the order of the grid's
    // columns, so sorting it would destroy the user's arrangement.
    ListSortedSet(lstSource, true);
    lbLabel[0]->setBuddy(lstSource);
    lbLabel[1]->setBuddy(lstTarget);

    MAKE_CONTROL(sscmdAdd, u"&Add ->"_s, this);
    MAKE_CONTROL(sscmdRemove, u"<- &Remove"_s, this);
    MAKE_CONTROL(sscmdAddAll, u"Add All ->>"_s, this);
    MAKE_CONTROL(sscmdRemoveAll, u"<<- Remove All"_s, this);
    MAKE_CONTROL(SSCommand1, u"&Edit Fields"_s, this);
    MAKE_CONTROL(sscmdMoveUp, u"Move &Up"_s, this);
    MAKE_CONTROL(sscmdMoveDown, u"Move &Down"_s, this);
    MAKE_CONTROL(cboViews, this);
    ListSortedSet(cboViews, true);
    // A long view name's entry does not widen the window.
    cboViews->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lbLabel[2]->setBuddy(cboViews);
    MAKE_CONTROL(sscmdOk, u"OK"_s, this);
    MAKE_CONTROL(sscmdCancel, u"Cancel"_s, this);
    MAKE_CONTROL(ssfraSaveView, u"Modify Custom Views"_s, this);
    MAKE_CONTROL(cboCustomViews, ssfraSaveView);
    ListSortedSet(cboCustomViews, true);
    ComboAutoCompleteInstall(cboCustomViews);
    cboCustomViews->installEventFilter(this);
    MAKE_CONTROL(sscmdSaveView, u"&Save View"_s, ssfraSaveView);
    MAKE_CONTROL(sscmdRecallView, u"Recall View"_s, ssfraSaveView);
    MAKE_CONTROL(sscmdDeleteView, u"&Delete View"_s, ssfraSaveView);
    MAKE_CONTROL(sschkDefaultView, u"Set As Default View"_s, ssfraSaveView);
    // Enter in the name box must not press OK.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lbLabel[0]);
    left->addWidget(lstSource, 1);
    left->addWidget(lbLabel[2]);
    left->addWidget(cboViews);
    auto* middle = new QVBoxLayout;
    // A gap as high as the label above the lists, so that the buttons start level with the lists
    // themselves.
    middle->addSpacing(lbLabel[0]->sizeHint().height());
    middle->addWidget(sscmdAdd);
    middle->addWidget(sscmdRemove);
    middle->addSpacing(12);
    middle->addWidget(sscmdAddAll);
    middle->addWidget(sscmdRemoveAll);
    middle->addStretch(1);
    middle->addWidget(SSCommand1);
    auto* right = new QVBoxLayout;
    right->addWidget(lbLabel[1]);
    right->addWidget(lstTarget, 1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(sscmdMoveUp);
    moves->addWidget(sscmdMoveDown);
    right->addLayout(moves);
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(lbLabel[0]->sizeHint().height());
    buttons->addWidget(sscmdOk);
    buttons->addWidget(sscmdCancel);
    buttons->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    lists->addLayout(buttons);

    auto* frame = new QGridLayout(ssfraSaveView);
    frame->addWidget(cboCustomViews, 0, 0);
    frame->addWidget(sscmdSaveView, 0, 1);
    frame->addWidget(sschkDefaultView, 1, 0);
    frame->addWidget(sscmdRecallView, 1, 1);
    frame->addWidget(sscmdDeleteView, 2, 1);
    frame->setColumnStretch(0, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ssfraSaveView, 1);
    bottom->addSpacing(sscmdOk->sizeHint().width() + 6);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    // The shown fields come first, so they have the focus at the opening.
    QWidget* order[] = {lstTarget,       lstSource,     cboViews,       cboCustomViews,
                        sscmdOk,         sscmdCancel,   sscmdAdd,       sscmdRemove,
                        sscmdMoveUp,     sscmdMoveDown, sscmdSaveView,  sscmdDeleteView,
                        sscmdRecallView, sscmdAddAll,   sscmdRemoveAll, SSCommand1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Wraps a handler that works with the database or the main window in ReportUnexpected, because
    // an exception must not pass from a slot into Qt's event loop.
    const auto handle = [this](void (frmView::*handler)()) {
        return [this, handler] { ReportUnexpected([&] { (this->*handler)(); }); };
    };
    connect(lstSource, &QListWidget::itemSelectionChanged, this, &frmView::SourceButtonsSet);
    connect(lstTarget, &QListWidget::itemSelectionChanged, this, &frmView::TargetButtonsSet);
    // A click on the entry already selected counts too.
    connect(lstSource, &QListWidget::itemClicked, this, &frmView::SourceButtonsSet);
    connect(lstTarget, &QListWidget::itemClicked, this, &frmView::TargetButtonsSet);
    // A double-click does what the button would do, and only while the button is enabled.
    connect(lstSource, &QListWidget::itemDoubleClicked, this, [this] {
        if (sscmdAdd->isEnabled())
            sscmdAdd_Click();
    });
    connect(lstTarget, &QListWidget::itemDoubleClicked, this, [this] {
        if (sscmdRemove->isEnabled())
            sscmdRemove_Click();
    });
    connect(sscmdAdd, &QPushButton::clicked, this, &frmView::sscmdAdd_Click);
    connect(sscmdRemove, &QPushButton::clicked, this, &frmView::sscmdRemove_Click);
    connect(sscmdAddAll, &QPushButton::clicked, this, &frmView::sscmdAddAll_Click);
    connect(sscmdRemoveAll, &QPushButton::clicked, this, &frmView::sscmdRemoveAll_Click);
    connect(sscmdMoveUp, &QPushButton::clicked, this, [this] { TargetMove(-1); });
    connect(sscmdMoveDown, &QPushButton::clicked, this, [this] { TargetMove(1); });
    connect(sscmdOk, &QPushButton::clicked, this, handle(&frmView::sscmdOk_Click));
    connect(sscmdCancel, &QPushButton::clicked, this, &frmView::sscmdCancel_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmView::SSCommand1_Click);
    connect(sscmdSaveView, &QPushButton::clicked, this, handle(&frmView::sscmdSaveView_Click));
    connect(sscmdRecallView, &QPushButton::clicked, this, handle(&frmView::sscmdRecallView_Click));
    connect(sscmdDeleteView, &QPushButton::clicked, this, handle(&frmView::sscmdDeleteView_Click));
    connect(cboCustomViews, &QComboBox::editTextChanged, this, &frmView::cboCustomViews_Change);
    // This connection must stand before Form_Load runs, since choosing the first view there is
    // what fills the two lists.
    ListClickConnect(cboViews, this, handle(&frmView::ViewListsLoad));

    HelpContextSet(this, 530);
    // Comes last because it uses the controls and the connections made above.
    ReportUnexpected([this] { Form_Load(); });
}

void frmView::Form_Load()
{
    ViewComboFill(cboCustomViews, true);
    // A current view that is not among the user's own, such as a read-only one, is not found here.
    // The box then gets the placeholder with key 0.
    const int shown = ListFindItemData(cboCustomViews, m_main ? m_main->CurrentViewId() : 0);
    if (shown >= 0) {
        ListIndexSet(cboCustomViews, shown);
    } else {
        ListControl(cboCustomViews).add(kNewViewEntry, 0);
        ListIndexSet(cboCustomViews, 0);
    }
    // The custom view box is settled first, because selecting an entry in this one runs
    // ViewListsLoad, which reads the custom view's key.
    ViewComboFill(cboViews, false);
    if (cboViews->count() > 0)
        ListIndexSet(cboViews, 0); // loads the lists
    else
        ViewListsLoad();
    lstTarget->setFocus();
}

// Fills the left list from the view chosen in cboViews and the right list from the custom view.
// Both are filtered by the columns the main grid holds at this moment, so the grid must already
// show a view before its columns can appear on the right.
void frmView::ViewListsLoad()
{
    lstSource->clear();
    lstTarget->clear();
    // Runs on every way out, early returns and exceptions included. Nothing is selected after a
    // refill, so the four buttons go off, and Save follows whether the right list has entries.
    const auto disable = qScopeGuard([this] {
        for (QPushButton* b : {sscmdAdd, sscmdRemove, sscmdMoveUp, sscmdMoveDown})
            b->setEnabled(false);
        sscmdSaveView->setEnabled(lstTarget->count() > 0);
    });
    if (!m_main)
        return;
    const QString listKey = m_main->CurrentView().isEmpty() ? kRunListKey : m_main->CurrentView();
    const DataGrid& grid = *m_main->ssdbgMain;
    const int chosen = cboViews->currentIndex();
    const QString source =
        chosen >= 0 ? ViewTableName(gDb, ListControl(cboViews).key(chosen)) : QString();
    if (source.isEmpty())
        return;
    // The right list takes its order from the custom view's table. With key 0, or when that view
    // has no table, the view chosen in cboViews serves for both lists.
    QString target;
    if (const qint64 custom = CustomViewKey(); custom != 0)
        target = ViewTableName(gDb, custom);
    if (target.isEmpty())
        target = source;
    try {
        ListControl available(lstSource);
        // With view fields a, b, c and lRun_id and a grid showing only b, the left list gets a and
        // c. lRun_id is held back, so it is not offered as a field to add.
        for (const LayoutItem& item : ViewLayoutItems(gDb, source, listKey))
            if (!GridColumnByName(grid, item.fieldName) && item.fieldName != u"lRun_id")
                available.add(item.header, item.id);
        ListControl shown(lstTarget);
        for (const LayoutItem& item : ViewLayoutItems(gDb, target, listKey))
            if (GridColumnByName(grid, item.fieldName))
                shown.add(item.header, item.id);
    } catch (const DataError& e) {
        // The lists keep what was added before the error. When reading the left list fails, the
        // right one stays empty and the guard turns Save off.
        ErrorMessage(e, u"ViewListsLoad()"_s);
    }
}

// Runs when the left list gets the focus, a click or a new selection. Add and Remove exclude each
// other: the list used last decides which can be pressed.
void frmView::SourceButtonsSet()
{
    sscmdAdd->setEnabled(Selected(lstSource) >= 0);
    sscmdRemove->setEnabled(false);
    sscmdSaveView->setEnabled(lstTarget->count() > 0);
}

void frmView::TargetButtonsSet()
{
    // With three entries, row 0 allows only Move Down, row 1 both, and row 2 only Move Up. A
    // single entry is row 0 with n = 1, so neither is allowed.
    const int n = lstTarget->count();
    const int selected = Selected(lstTarget);
    if (selected >= 0) {
        sscmdRemove->setEnabled(true);
        if (selected == 0) {
            sscmdMoveDown->setEnabled(n > 1);
            sscmdMoveUp->setEnabled(false);
        } else if (selected != n - 1) {
            sscmdMoveUp->setEnabled(true);
            sscmdMoveDown->setEnabled(true);
        } else {
            sscmdMoveUp->setEnabled(n > 1);
            sscmdMoveDown->setEnabled(false);
        }
    } else {
        for (QPushButton* b : {sscmdRemove, sscmdMoveUp, sscmdMoveDown})
            b->setEnabled(false);
    }
    sscmdAdd->setEnabled(false);
    sscmdSaveView->setEnabled(n > 0);
}

bool frmView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == lstSource)
            SourceButtonsSet();
        else if (watched == lstTarget)
            TargetButtonsSet();
    } else if (event->type() == QEvent::FocusOut && watched == cboCustomViews) {
        // Turns a typed name into an entry as soon as the user leaves the box.
        cboCustomViews_LostFocus();
    }
    // The event is passed on, so the control still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

// Sets the flag that QueryUnload reads. Cancel, a successful save and the delete command clear it.
void frmView::TargetChanged()
{
    m_changed = true;
}

// Moves the selected entry with its key to the other list; without a selection it does nothing.
// The receiving list is selected first and the giving list last, so the buttons end up fitting the
// giving list and the same button can be pressed again.
void frmView::ItemMove(QListWidget* from, QListWidget* to)
{
    const int i = Selected(from);
    if (i < 0)
        return;
    ListControl source(from);
    const qint64 key = source.key(i);
    const int at = ListControl(to).add(source.text(i), key);
    Select(to, at);
    // The entry is looked up by its key again, so the removal does not depend on the row number
    // taken before the other steps.
    source.remove(ListFindItemData(source, key));
    TargetChanged();
    if (from->count() > 0) {
        // Selects the entry that moved up into the gap, or the new last one. Of four entries,
        // removing row 1 selects row 1, and removing row 3 leaves three and selects row 2.
        Select(from, std::min(i, from->count() - 1));
        from->setFocus();
    } else {
        to->setFocus();
    }
}

void frmView::sscmdAdd_Click()
{
    ItemMove(lstSource, lstTarget);
}

void frmView::sscmdRemove_Click()
{
    ItemMove(lstTarget, lstSource);
}

void frmView::sscmdAddAll_Click()
{
    ListControl source(lstSource);
    ListControl target(lstTarget);
    // A key already on the right is not added twice and does not count as a change. The left list
    // is emptied in either case.
    for (int i = 0; i < source.count(); ++i)
        if (ListFindItemData(target, source.key(i)) < 0) {
            target.add(source.text(i), source.key(i));
            TargetChanged();
        }
    lstTarget->clearSelection();
    source.clear();
    lstTarget->setFocus();
    // Called directly because setFocus() brings no focus event when the list already has the
    // focus.
    TargetButtonsSet();
}

void frmView::sscmdRemoveAll_Click()
{
    ListControl source(lstSource);
    ListControl target(lstTarget);
    for (int i = 0; i < target.count(); ++i)
        source.add(target.text(i), target.key(i));
    // Tested before the list is cleared, as the count is 0 afterwards. Emptying an empty list is
    // no change.
    if (target.count() > 0)
        TargetChanged();
    lstSource->clearSelection();
    target.clear();
    lstSource->setFocus();
    SourceButtonsSet();
}

void frmView::TargetMove(int step)
{
    const int i = Selected(lstTarget);
    const int to = i + step;
    // The test of i is needed on its own: without a selection i is -1, and a step of 1 would give
    // the valid-looking row 0.
    if (i < 0 || to < 0 || to >= lstTarget->count())
        return;
    // takeItem() hands over the ownership of the item and insertItem() gives it back, so text and
    // key travel together. Moving row 1 of four down gives to = 2; three entries remain after the
    // take, and inserting at 2 puts it on its final row.
    QListWidgetItem* item = lstTarget->takeItem(i);
    lstTarget->insertItem(to, item);
    Select(lstTarget, to);
    TargetChanged();
}

// The ids from top to bottom, which is the column order for both GridLayoutApply and ViewSave.
std::vector<qint64> frmView::TargetIds() const
{
    std::vector<qint64> ids;
    const ListControl target(lstTarget);
    for (int i = 0; i < target.count(); ++i)
        ids.push_back(target.key(i));
    return ids;
}

void frmView::sscmdOk_Click()
{
    // The grid changes before the question about saving, so it already shows the new columns if
    // the user answers Yes and stays in the window. An empty list leaves the grid as it is.
    if (lstTarget->count() > 0 && m_main)
        m_main->GridLayoutApply(TargetIds());
    if (QueryUnload())
        accept();
}

void frmView::sscmdCancel_Click()
{
    // Clearing the flag and calling the base class directly closes the window without the
    // question.
    m_changed = false;
    QDialog::reject();
}

// Escape and the title bar's close button arrive here, so unlike the Cancel button they ask about
// unsaved changes.
void frmView::reject()
{
    if (QueryUnload())
        QDialog::reject();
}

// True means that the window may close. The flag is left alone, so after a Yes the next attempt to
// close asks again unless the view was saved in between.
bool frmView::QueryUnload()
{
    if (!m_changed)
        return true;
    MsgRequest box;
    box.text = u"The current view has been changed but not saved.  If you don't save the current "
               "view as a custom view, changes will be temporary.  Would you like to save the "
               "current view as a custom view?"_s;
    box.icon = MsgIcon::Question;
    box.buttons = MsgButtons::YesNo;
    // Yes keeps the window open for saving.
    return MsgShow(box) != MsgResult::Yes;
}

void frmView::SSCommand1_Click()
{
    frmEditFields fields;
    DialogExec(fields);
}

// Typing in an editable combo box does not move its current index, so the index alone could point
// to an entry that the text no longer names.
int frmView::CustomViewIndex() const
{
    return ComboEntryChosen(cboCustomViews) ? cboCustomViews->currentIndex() : -1;
}

// 0 covers both no chosen entry and an entry without a stored view, so callers need a single test.
qint64 frmView::CustomViewKey() const
{
    const int index = CustomViewIndex();
    return index >= 0 ? ListControl(cboCustomViews).key(index) : 0;
}

void frmView::cboCustomViews_LostFocus()
{
    // The name of a listed view chooses it.
    if (ComboChooseNamed(cboCustomViews))
        return;
    const QString text = ComboChosenName(cboCustomViews);
    if (text.trimmed().isEmpty())
        return;
    // A name not yet listed becomes an entry with key 0, which makes the next save create a view
    // instead of replacing one.
    ListIndexSet(cboCustomViews, ListControl(cboCustomViews).addName(ProperCase(text), 0));
}

void frmView::cboCustomViews_Change()
{
    // An emptied box falls back to its first entry. The count is tested because an empty list has
    // no entry 0.
    if (cboCustomViews->currentText().isEmpty() && cboCustomViews->count() > 0)
        ListIndexSet(cboCustomViews, 0);
}

void frmView::sscmdSaveView_Click()
{
    // A keyboard shortcut can press the button while the box keeps the focus, so the typed name is
    // turned into an entry here too.
    cboCustomViews_LostFocus();
    if (cboCustomViews->currentText() == kNewViewEntry) {
        CustomViewsMessage(u"Can't use default name, another View Name must be entered.\r\n"
                           "Type new name in box or choose an existing view to replace."_s);
        cboCustomViews->setFocus();
        return;
    }
    const int index = CustomViewIndex();
    const qint64 key = index >= 0 ? ListControl(cboCustomViews).key(index) : 0;
    // A long name whole, as it was stored or typed.
    const QString name = ComboChosenName(cboCustomViews);
    // The checks of the name apply only to a new view. A stored one is replaced under its key, and
    // looking up its name would find the view itself.
    if (key == 0) {
        if (name.trimmed().isEmpty()) {
            CustomViewsMessage(u"View Name must be entered."_s);
            cboCustomViews->setFocus();
            return;
        }
        // Views are told apart by name in every list: one name, one view.
        if (ViewIdByName(gDb, name)) {
            CustomViewsMessage(u"A view named '%1' already exists.\r\n"
                               "Type another name, or choose that view to save over it."_s.arg(
                                   LongTextCut(name.trimmed())));
            cboCustomViews->setFocus();
            return;
        }
    }
    SavedView saved;
    // On an error the function ends with m_changed still set, so closing the window still asks
    // about the unsaved columns.
    if (const std::optional<DataError> error = CatchUnexpected([&] {
            saved = ViewSave(gDb, key, name, TargetIds(), sschkDefaultView->isChecked());
        })) {
        MsgRequest failure = SaveFailure(*error);
        failure.title = u"Save View"_s;
        MsgShow(failure);
        return;
    }
    m_changed = false;
    // Gives the new entry its stored id. If the view was stored as 12, the next save reads 12 and
    // replaces it; with 0 left in place it would be refused as a name that already exists.
    if (key == 0 && index >= 0)
        cboCustomViews->setItemData(index, QVariant::fromValue(saved.id), Qt::UserRole);
    // Refills the main window's views list and shows the saved view. ViewChoose does not make it
    // the default; the check box does that through ViewSave.
    if (m_main)
        m_main->ViewChoose(saved.id);
}

void frmView::sscmdRecallView_Click()
{
    cboCustomViews_LostFocus();
    const qint64 key = CustomViewKey();
    if (key == 0)
        return;
    const QString table = ViewTableName(gDb, key);
    if (table.isEmpty())
        return;
    // The default view is set by its table name, not by its id, which is why the table is looked
    // up first.
    if (sschkDefaultView->isChecked())
        DefaultViewSet(gDb, table);
    // Must come before ViewListsLoad, which puts on the right only the columns that the grid
    // already shows.
    if (m_main)
        m_main->ViewChoose(key);
    ViewListsLoad();
}

void frmView::sscmdDeleteView_Click()
{
    cboCustomViews_LostFocus();
    m_changed = false;
    const int index = CustomViewIndex();
    const qint64 key = index >= 0 ? ListControl(cboCustomViews).key(index) : 0;
    // The placeholder and a name not saved yet have key 0, so there is nothing in the database to
    // delete.
    if (key == 0)
        return;
    MsgRequest ask;
    ask.text = u"Delete The View '"_s + cboCustomViews->currentText().trimmed() + u"'"_s;
    ask.title = u"Delete View"_s;
    ask.icon = MsgIcon::Question;
    ask.buttons = MsgButtons::YesNo;
    ask.defaultButton = 1;
    if (MsgShow(ask) != MsgResult::Yes)
        return;
    // The entries leave the boxes only after the database has deleted the view, so a failure
    // leaves both boxes as they were.
    if (const std::optional<DataError> error = CatchUnexpected([&] { ViewDelete(gDb, key); })) {
        MsgRequest failure = SaveFailure(*error, WriteAction::Delete);
        failure.title = u"Delete View"_s;
        MsgShow(failure);
        return;
    }
    ListControl custom(cboCustomViews);
    custom.remove(index);
    // The box keeps at least one entry, so that index 0 can be selected below.
    if (custom.count() == 0)
        custom.add(kNewViewEntry, 0);
    ListIndexSet(cboCustomViews, 0);
    ListControl all(cboViews);
    // The entry is found by its key, since this box also holds the read-only views and its row
    // numbers differ from those of the custom view box.
    if (const int entry = ListFindItemData(all, key); entry >= 0)
        all.remove(entry);
    // Follows the choice in the custom view box, because the reload takes the right list's view
    // from there.
    ListIndexSet(cboViews, 0); // reloads the lists
    // The main window's own list still holds the deleted view until it is read again.
    if (m_main)
        m_main->ViewsLoad();
}
