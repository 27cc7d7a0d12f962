/*
 * Runs the common life of a window that edits one stored record at a time, with or without a list
 * of records beside the fields. Tool clicks, list clicks and key presses lead to shared steps that
 * load, clear, save or delete through virtual methods. Those steps share the current key and three
 * flags: m_dataChanged protects edits, m_showMode hides the window's own field changes, and
 * m_recordAdd with key 0 marks a record not yet stored. A derived constructor registers its list,
 * name box and fields, then calls FormLoad last. After that, activation reads the shown record
 * again, and closing asks about edits before the window is deleted.
 */
#include "ui/common/RecordWindow.h"

#include "data/Database.h"
#include "data/Message.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/EditCommands.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/LongText.h"
#include "ui/common/Printing.h"
#include "ui/common/RecordServices.h"
#include "ui/common/frmAbout.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The texts are zero-terminated literals, so the table can be constexpr; ToolsBuild turns them
// into QStrings.
struct ToolDef {
    const char16_t* id;
    const char16_t* caption;
    const char16_t* tip;         // empty: the caption
    const char16_t* description; // the status tip
    // A tool with false still becomes an action that Tool(id) finds, but ToolsBuild hides it and
    // connects no click to it.
    bool command;                // false: on no band and in no shown menu
};

// Every tool of a record toolbar.
constexpr ToolDef kTools[] = {
    {u"ID_New", u"&New", u"", u"Creates a new document.", true},
    {u"ID_Delete", u"&Delete", u"Delete", u"Delete the current record.", true},
    {u"ID_Save", u"&Save", u"", u"Saves the active document.", true},
    {u"ID_SaveandClose", u"&Save and Close", u"", u"Saves the active document.", true},
    {u"ID_SaveandNew", u"Save and &New", u"Save and New", u"Save and create a new record", true},
    {u"ID_Print", u"&Print", u"Print", u"Prints the selected text to the default printer.", true},
    {u"ID_Cut", u"Cu&t", u"", u"Removes the selected text and places it on the Clipboard.", true},
    {u"ID_Copy", u"&Copy", u"", u"Copies the selected text to the Clipboard.", true},
    {u"ID_Paste", u"&Paste", u"",
     u"Inserts the contents of the Clipboard at the insertion point, and replaces any selection.",
     true},
    {u"ID_SelectAll", u"Select &All", u"Select All", u"Select all text", true},
    {u"ID_Close", u"&Close", u"", u"Closes the active document.", true},
    {u"ID_Contents", u"Contents", u"Help Contents", u"Display Help Contents", true},
    {u"ID_About", u"&About Tarmigo Drag", u"", u"", true},
    {u"ID_Open", u"&Open", u"", u"", false},
    {u"ID_Find", u"&Find", u"", u"", false},
    {u"ID_Views", u"Views", u"", u"", false},
    {u"ID_Exit", u"E&xit", u"", u"", false},
    {u"ID_PrintForm", u"Print &Form", u"", u"", false},
    {u"ID_Previous", u"Pre&vious", u"", u"", false},
    {u"ID_Next", u"Ne&xt", u"", u"", false},
    {u"ID_PrevItem", u"&Previous Item", u"", u"", false},
    {u"ID_FirstItem", u"&First Item", u"", u"", false},
    {u"ID_NextItem", u"&Next Item", u"", u"", false},
    {u"ID_LastItem", u"&Last Item", u"", u"", false},
};

QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// These ids tie ToolsBuild, which names the two pop-up menus, to atbToolBar_ToolDropDown, which
// finds them again by that name.
const QString kMenuPrevious = u"ID_mnuPrevious"_s;
const QString kMenuNext = u"ID_mnuNext"_s;

} // namespace

QStringList RecordWindow::StandardBand()
{
    return {u"ID_New"_s,        u"ID_Delete"_s, u"ID_Save"_s, u"ID_SaveandClose"_s,
            u"ID_SaveandNew"_s, QString(),      u"ID_Print"_s};
}

RecordWindow::RecordWindow(QWidget* owner, RecordKind kind)
    : QWidget(owner, Qt::Window)
    , m_kind(std::move(kind))
{
    setObjectName(m_kind.formName);
    // Closing deletes the object, so a record window has to be created with new, and a pointer
    // kept elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_kind.recordWord);
    HelpContextSet(this, m_kind.helpContextId);
    // Has to come after m_kind is set, because it reads the band from there, and before the
    // layout, which takes the menu bar and toolbar it creates.
    ToolsBuild();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mnuBar);
    layout->addWidget(atbToolBar);
    m_body = new QWidget(this);
    m_body->setObjectName(u"pnlBody"_s);
    layout->addWidget(m_body, 1);
}

RecordWindow::~RecordWindow() = default;

// Creates one action per table row, then hands the same action to menu and band. Enabling or
// disabling it through Tool(id) therefore changes both places at once.
void RecordWindow::ToolsBuild()
{
    QHash<QString, QAction*> tools;
    for (const ToolDef& def : kTools) {
        // The click handler below keeps its own copy of this id, since the loop variable is gone
        // by the time a click arrives.
        const QString id = S(def.id);
        auto* tool = new QAction(S(def.caption), this);
        tool->setObjectName(id);
        if (*def.tip)
            tool->setToolTip(S(def.tip));
        tool->setStatusTip(S(def.description));
        if (def.command)
            connect(tool, &QAction::triggered, this,
                    [this, id] { ReportUnexpected([&] { atbToolBar_ToolClick(id); }); });
        else
            tool->setVisible(false);
        tools.insert(id, tool);
    }
    // All three start off together. SaveToolsToggle flips each one from its own state, so they
    // have to stay equal from here on.
    for (const char16_t* id : {u"ID_Save", u"ID_SaveandClose", u"ID_SaveandNew"})
        tools.value(S(id))->setEnabled(false);
    tools.value(u"ID_New"_s)->setShortcut(QKeySequence::New);
    tools.value(u"ID_Save"_s)->setShortcut(QKeySequence::Save);
    tools.value(u"ID_Print"_s)->setShortcut(QKeySequence::Print);

    mnuBar = new QMenuBar(this);
    mnuBar->setObjectName(u"Menu Bar"_s);
    mnuBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Builds a menu from tool ids, with an empty id giving a separator. The parent decides who
    // finds it later: the pop-ups below are direct children of the window, the shown menus belong
    // to the menu bar.
    const auto menu = [&](QWidget* parent, const QString& id, const QString& title,
                          const QStringList& items) {
        auto* m = new QMenu(title, parent);
        m->setObjectName(id);
        m->menuAction()->setObjectName(id);
        for (const QString& item : items) {
            if (item.isEmpty())
                m->addSeparator();
            else
                m->addAction(tools.value(item));
        }
        return m;
    };
    mnuBar->addMenu(menu(mnuBar, u"ID_mnuFile"_s, u"&File"_s,
                         {u"ID_New"_s, u"ID_Save"_s, u"ID_SaveandNew"_s, QString(), u"ID_Delete"_s,
                          QString(), u"ID_Print"_s, QString(), u"ID_Close"_s}));
    mnuBar->addMenu(menu(mnuBar, u"ID_mnuEdit"_s, u"&Edit"_s,
                         {u"ID_Cut"_s, u"ID_Copy"_s, u"ID_Paste"_s, QString(), u"ID_SelectAll"_s}));
    mnuBar->addMenu(
        menu(mnuBar, u"ID_mnuHelp"_s, u"&Help"_s, {u"ID_Contents"_s, QString(), u"ID_About"_s}));
    // Menus on no band: they hold the tools without commands.
    menu(this, u"ID_mnuView"_s, u"&View"_s, {u"ID_Previous"_s, u"ID_Next"_s});
    menu(this, kMenuPrevious, QString(), {u"ID_PrevItem"_s, u"ID_FirstItem"_s});
    menu(this, kMenuNext, QString(), {u"ID_NextItem"_s, u"ID_LastItem"_s});

    atbToolBar = new QToolBar(u"Standard"_s, this);
    atbToolBar->setObjectName(u"Standard"_s);
    atbToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    atbToolBar->setMovable(false);
    atbToolBar->setFloatable(false);
    atbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Each non-empty id has to be one from kTools, because the lookup gives null for an unknown
    // one.
    for (const QString& id : m_kind.standardBand) {
        if (id.isEmpty())
            atbToolBar->addSeparator();
        else
            atbToolBar->addAction(tools.value(id));
    }
}

QAction* RecordWindow::Tool(const QString& id) const
{
    // Direct children only: a record window owned by this one is also a child and has actions with
    // the same ids, which a deep search could return instead.
    for (QAction* tool : findChildren<QAction*>(id, Qt::FindDirectChildrenOnly))
        return tool;
    return nullptr;
}

// Toolbar, menus, shortcuts and the list's keys all come through here, so an override sees every
// one of them. An id that matches no branch falls through without effect.
void RecordWindow::atbToolBar_ToolClick(const QString& id)
{
    if (id == u"ID_Contents") {
        HelpShow();
    } else if (id == u"ID_Print") {
        PrintShow(WindowPrintRequest(this), this);
    } else if (id == u"ID_About") {
        frmAbout::Open();
    } else if (IsEditToolId(id)) {
        EditToolClick(id, this);
    } else if (id == u"ID_New") {
        RecordNew();
    } else if (id == u"ID_Save" || id == u"ID_SaveandClose" || id == u"ID_SaveandNew") {
        RecordSaveByTool(id);
    } else if (id == u"ID_Delete") {
        // Deletes the record in the fields, which is key 0 while a new one is being entered;
        // RecordDelete answers that with its not-found message.
        RecordDelete(m_key);
    } else if (id == u"ID_Close") {
        close();
    }
}

void RecordWindow::atbToolBar_ToolDropDown(const QString& id, const QPoint& position)
{
    const QString popup = id == u"ID_Previous" ? kMenuPrevious
                          : id == u"ID_Next"   ? kMenuNext
                                               : QString();
    if (popup.isEmpty())
        return;
    if (auto* menu = findChild<QMenu*>(popup, Qt::FindDirectChildrenOnly))
        menu->popup(position);
}

// ---- What the window hands over ------------------------------------------------

void RecordWindow::RecordListSet(QListWidget* list)
{
    m_list = list;
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    ListSortedSet(m_list, true);
    ListClickConnect(m_list, this, [this] { ReportUnexpected([&] { lstRecords_Click(); }); });
    // In a new record the entry of the record shown before stays current,
    // unselected; a press on it chooses it too.
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (m_recordAdd && m_list->row(item) == m_rowAtPress)
            ReportUnexpected([&] { lstRecords_Click(); });
    });
    // Both filters are needed: key presses arrive at the list itself, mouse presses at its
    // viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

void RecordWindow::NameBoxSet(QLineEdit* box)
{
    m_nameBox = box;
}

// Wires a text box into change marking and the entry helpers. Edits count from this moment unless
// m_showMode is set, so a text put in by code outside the load and clear steps marks the record as
// changed.
void RecordWindow::FieldWatch(QLineEdit* box, FieldRules rules)
{
    connect(box, &QLineEdit::textChanged, this, [this, box] { ActiveControlChangeMark(box); });
    // A pasted document, or a long stored text, is kept whole.
    LongTextInstall(box);
    BeginningInViewInstall(box);
    if (rules.selectAll)
        SelectAllOnFocusInstall(box);
    if (rules.properCase)
        NameEntry(box);
    if (rules.enterMovesOn) {
        // The list tells eventFilter which boxes turn Enter into Tab; the filter on the box alone
        // would not be enough.
        m_enterBoxes << box;
        box->installEventFilter(this);
    }
}

void RecordWindow::FieldWatch(QPlainTextEdit* notes)
{
    connect(notes, &QPlainTextEdit::textChanged, this,
            [this, notes] { ActiveControlChangeMark(notes); });
    NotesEntry(notes);
}

void RecordWindow::FieldWatch(QPlainTextEdit* box, FieldRules rules)
{
    MultiLineTextBoxSet(box);
    // Tab would otherwise type a tab character into the box and hold the focus there.
    box->setTabChangesFocus(true);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { ActiveControlChangeMark(box); });
    if (rules.selectAll)
        SelectAllOnFocusInstall(box);
    if (rules.properCase)
        NameEntry(box);
}

void RecordWindow::FieldWatch(QAbstractButton* check)
{
    connect(check, &QAbstractButton::toggled, this,
            [this, check] { ActiveControlChangeMark(check); });
}

// Has to run from the derived constructor: it reaches RecordFieldsLoad and RecordFieldsClear,
// which are pure virtual here, and it needs the list and name box already registered. Without a
// list it loads nothing.
void RecordWindow::FormLoad()
{
    const BusyCursor busy;
    EditToolsFollow(this, this);
    if (m_list) {
        ListFromEntries(RecordListRead());
        if (m_list->count() > 0)
            ListIndexSet(m_list, 0);
        else
            RecordNewState();
        // RecordNewState leaves the caption alone, so the "New" caption is set here.
        if (m_recordAdd)
            CaptionSet();
    }
    EditToolsUpdate(nullptr, this);
    Tool(u"ID_Cut"_s)->setEnabled(false);
    Tool(u"ID_Copy"_s)->setEnabled(false);
}

// A store without a table name gives an empty list, and no query is made.
QList<ListEntry> RecordWindow::RecordListRead()
{
    const RecordStore& store = m_kind.store;
    if (store.table.isEmpty())
        return {};
    return ListEntriesRead(gDb, store.table, store.keyColumn, store.nameColumn);
}

// A store without a rule function forbids the delete, which keeps the delete tool off.
bool RecordWindow::RecordDeleteAllowed(qint64 key)
{
    return m_kind.store.deleteAllowed && m_kind.store.deleteAllowed(gDb, key);
}

// Without a write function this returns false, which RecordDelete shows as a record in use.
bool RecordWindow::RecordDeleteWrite(qint64 key)
{
    return m_kind.store.deleteWrite && m_kind.store.deleteWrite(gDb, key);
}

void RecordWindow::MainWindowAfterSave()
{
    if (m_kind.store.mainList)
        MainListAfterSave(*m_kind.store.mainList);
}

void RecordWindow::MainWindowAfterDelete(qint64 key)
{
    if (m_kind.store.mainList)
        MainListAfterDelete(*m_kind.store.mainList, key);
}

void RecordWindow::ListPanesBuild(QSplitter* splitter, const QList<QWidget*>& panes,
                                  const QList<int>& widths)
{
    splitter->setChildrenCollapsible(false);
    for (QWidget* pane : panes)
        splitter->addWidget(pane);
    QList<int> sizes;
    for (const int width : widths)
        sizes << Twips(this, width);
    splitter->setSizes(sizes);
    auto* body = new QHBoxLayout(FormBody());
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(splitter);
}

void RecordWindow::TabOrderSet(const QList<QWidget*>& order)
{
    // Links neighbours pairwise, so a list of one or none sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// With 96 dots per inch, 3000 twips become 3000 * 96 / 1440 = 200 pixels. The vertical resolution
// is used for widths as well.
int RecordWindow::Twips(const QWidget* widget, int twips)
{
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

QString RecordWindow::NameShown(const QString& stored) const
{
    return FieldText(stored);
}

void RecordWindow::ListFromEntries(const QList<ListEntry>& entries)
{
    ListControl list(m_list);
    list.clear();
    for (const ListEntry& entry : entries)
        list.addName(entry.text, entry.key);
}

// Moves the highlight without the list's signals, so that no record is loaded and no question
// asked. Key 0 and a key missing from the list both end with nothing selected.
void RecordWindow::ListQuietSelect(qint64 key)
{
    if (!m_list)
        return;
    const int at = key != 0 ? ListFindItemData(m_list, key) : -1;
    const QSignalBlocker quiet(m_list);
    if (at >= 0) {
        m_list->setCurrentRow(at);
    } else {
        // The entry stays current, so that the focus coming to the list
        // chooses nothing by itself.
        m_list->clearSelection();
    }
}

// ---- The record shown -----------------------------------------------------------

bool RecordWindow::RecordShow(qint64 key, bool focusList)
{
    bool found = false;
    {
        // The guard drops the flag on every way out, a DataError from the load included. A flag
        // left on would make ActiveControlChangeMark ignore all later typing.
        m_showMode = true;
        const auto shown = qScopeGuard([this] { m_showMode = false; });
        found = RecordFieldsLoad(key);
        // Still showing: a name field left now is no edit.
        if (found && focusList && m_list && m_list->isVisible())
            m_list->setFocus();
    }
    if (!found) {
        RecordNotFound(key);
        // The fields and m_key still belong to the previous record, so the highlight goes back to
        // that one.
        ListQuietSelect(m_recordAdd ? 0 : m_key);
        return false;
    }
    // Key and flags change only after a successful load, and before the steps below:
    // DeleteToolSetup and the caption work from the new state.
    m_key = key;
    m_recordAdd = false;
    m_dataChanged = false;
    ListQuietSelect(key);
    SetFormForeColor(this);
    DeleteToolSetup();
    CaptionSet();
    return true;
}

void RecordWindow::RecordNotFound(qint64 key)
{
    MsgRequest request;
    request.text = u"Record id "_s + QString::number(key) + u" NOT Found"_s;
    MsgShow(request);
}

void RecordWindow::CaptionSet()
{
    const QString name = m_nameBox ? m_nameBox->text() : QString();
    // Trimming only decides whether there is a name. A box holding just the blank from FieldText
    // counts as empty and gives "New - Car" when the record word is "Car".
    setWindowTitle((name.trimmed().isEmpty() ? u"New"_s : name) + u" - "_s + m_kind.recordWord);
}

void RecordWindow::DeleteToolSetup()
{
    Tool(u"ID_Delete"_s)->setEnabled(!m_recordAdd && m_key != 0 && RecordDeleteAllowed(m_key));
}

// Switches to the chosen record, asking first when there are edits. The key is read at the start
// because the highlight is moved back during the question and a save can change the row order.
void RecordWindow::lstRecords_Click()
{
    const ListControl list(m_list);
    const int index = list.index();
    if (index < 0)
        return;
    const qint64 chosen = list.key(index);
    // A mouse press goes on selecting the entry pressed after this: the list
    // shows the record in the fields again once it is done.
    QTimer::singleShot(0, this, [this] { ListQuietSelect(m_recordAdd ? 0 : m_key); });
    if (!m_dataChanged) {
        RecordShow(chosen);
        return;
    }
    if (chosen == m_key && !m_recordAdd)
        return;
    // While asking, the list shows the record the edits belong to.
    ListQuietSelect(m_recordAdd ? 0 : m_key);
    switch (DataChangedPrompt(this, u"Different "_s + m_kind.recordWord + u" Selected"_s)) {
    case MsgResult::Yes:
        if (!FormSave())
            return;
        break;
    case MsgResult::No:
        // With the flag off, choosing the entry again below takes the direct path to RecordShow
        // instead of asking a second time.
        m_dataChanged = false;
        m_recordAdd = false;
        SetFormForeColor(this);
        break;
    default:
        return;
    }
    // Looked up by key again, since a save may have moved entries: a record renamed from "Alpha"
    // to "Zulu" shifts the rows after it up by one.
    const int at = ListFindItemData(m_list, chosen);
    if (at >= 0)
        ListIndexSet(m_list, at);
}

void RecordWindow::lstRecords_KeyDown(int key)
{
    if (key == Qt::Key_Delete) {
        // The key obeys the tool's state, so Delete does nothing on a new record or on one the
        // rule protects.
        if (Tool(u"ID_Delete"_s)->isEnabled())
            atbToolBar_ToolClick(u"ID_Delete"_s);
    } else if (key == Qt::Key_Insert) {
        atbToolBar_ToolClick(u"ID_New"_s);
    }
}

// ---- Change marking ---------------------------------------------------------------

void RecordWindow::ActiveControlChangeMark(QWidget* control)
{
    // Loading and clearing set the texts too, and without this check each record shown would count
    // as edited at once.
    if (m_showMode)
        return;
    m_dataChanged = true;
    SetForeColor(control, ChangedForeColor());
    // Toggling is right only while the tools are off; a second edit would otherwise switch them
    // off again.
    if (!Tool(u"ID_Save"_s)->isEnabled())
        SaveToolsToggle();
}

void RecordWindow::SaveToolsToggle()
{
    for (const char16_t* id : {u"ID_Save", u"ID_SaveandNew", u"ID_SaveandClose"}) {
        QAction* tool = Tool(S(id));
        tool->setEnabled(!tool->isEnabled());
    }
}

// ---- New, save, delete ----------------------------------------------------------

void RecordWindow::RecordNew()
{
    if (m_dataChanged) {
        // A successful save clears m_dataChanged and then calls RecordNew again, which this time
        // goes straight to RecordNewState. A failed save stops there and keeps the typed fields.
        RecordSaveByTool(u"ID_SaveandNew"_s);
        return;
    }
    RecordNewState();
}

// Expects m_dataChanged to be false already, since it does not reset it; callers save or drop the
// edits first.
void RecordWindow::RecordNewState()
{
    Tool(u"ID_Delete"_s)->setEnabled(false);
    {
        m_showMode = true;
        const auto cleared = qScopeGuard([this] { m_showMode = false; });
        RecordFieldsClear();
    }
    m_recordAdd = true;
    m_key = 0;
    ListQuietSelect(0);
    // While the constructor runs, the box is not visible yet, and FirstActivation gives the focus
    // instead.
    if (m_nameBox && m_nameBox->isVisible())
        m_nameBox->setFocus();
}

// Closing after a successful save brings no prompt, because RecordSave has already cleared
// m_dataChanged.
void RecordWindow::RecordSaveByTool(const QString& id)
{
    if (!FormSave())
        return;
    if (id == u"ID_SaveandClose")
        close();
    else if (id == u"ID_SaveandNew")
        RecordNew();
}

QWidget* RecordWindow::FieldLeave()
{
    QWidget* field = QApplication::focusWidget();
    if (!field || field == m_list || field->window() != this)
        return nullptr;
    // Losing the focus runs what a field does on being left, such as proper case. A shortcut like
    // Save does not move the focus, so without this the name would be stored as typed.
    field->clearFocus();
    return field;
}

bool RecordWindow::FormSave()
{
    // A guarded pointer, because the widget may be deleted before the focus is handed back; it
    // then reads as null.
    const QPointer<QWidget> left = FieldLeave();
    // Whatever comes of the save, the next keys reach the form: a check puts
    // the focus on its field, a load of the record on the list; else the
    // field left gets it back.
    const auto back = qScopeGuard([&] {
        if (left && !focusWidget() && left->isVisible() && left->isEnabled())
            FocusGiveBack(left);
    });
    if (!RecordValidate() || !RecordSave())
        return false;
    DeleteToolSetup();
    SetFormForeColor(this);
    return true;
}

// Writes first, then updates what shows the record. Before the commit a failure leaves key, flags
// and fields alone, so trying again is still the same add or change; after it the result is true
// even if a list could not be updated.
bool RecordWindow::RecordSave()
{
    qint64 key = 0;
    try {
        key = RecordWrite(m_recordAdd ? 0 : m_key);
    } catch (const DataError& error) {
        // The transaction is rolled back: nothing is pending to cancel.
        DuplicateRecordCheck(error, {});
        return false;
    }
    // Committed: whatever fails from here on, the record is saved.
    m_key = key;
    m_recordAdd = false;
    m_dataChanged = false;
    const QString name = m_nameBox ? LongTextOf(m_nameBox).trimmed() : QString();
    if (const std::optional<DataError> error = CatchUnexpected([&] {
            if (m_list) {
                // The entry takes its sorted place, also under a new name.
                ListControl list(m_list);
                // A new record has no entry yet and gives -1, so nothing is removed and the name
                // is simply added.
                const int at = ListFindItemData(list, key);
                if (at >= 0)
                    list.remove(at);
                list.addName(name, key);
            }
            MainWindowAfterSave();
        }))
        ErrorMessage(*error, ProgramTitle());
    if (m_list)
        ListIndexSet(m_list, ListFindItemData(m_list, key));
    else
        RecordShow(key);
    return true;
}

void RecordWindow::RecordInUse(qint64 key)
{
    // The rule has changed since the tool was switched on; for the shown record it is brought into
    // line here.
    if (key == m_key)
        Tool(u"ID_Delete"_s)->setEnabled(false);
    MsgRequest request;
    request.text = u"This Record Is In Use And Cannot Be Deleted"_s;
    request.title = u"Delete"_s;
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}

// Checks the rule before asking and relies on the result of the write afterwards, because the
// answer may change while the question is open. The key may be that of a record not shown, and
// then the fields and their edits stay as they are.
void RecordWindow::RecordDelete(qint64 key)
{
    const int at = m_list ? ListFindItemData(m_list, key) : -1;
    if (key == 0 || (m_list && at < 0)) {
        RecordNotFound(key);
        return;
    }
    const QString name =
        m_list ? ListControl(m_list).text(at) : (m_nameBox ? m_nameBox->text() : QString());
    // The rule may have changed since the tool was set: a run logged meanwhile.
    if (!RecordDeleteAllowed(key)) {
        RecordInUse(key);
        return;
    }
    MsgRequest question;
    // With word "Car", single quotes and the name "My Car" this reads: Delete The My Car  - Car
    // Record For 'My Car'. The double blank comes from NameShown, which adds one after the name.
    question.text = u"Delete The "_s + NameShown(name) + u" - "_s + m_kind.recordWord + u" "_s +
                    u"Record For "_s + m_kind.deleteQuoteOpen + name.trimmed() +
                    m_kind.deleteQuoteClose;
    question.title = u"Delete"_s;
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = 1;
    if (MsgShow(question) != MsgResult::Yes)
        return;
    bool deleted = false;
    try {
        deleted = RecordDeleteWrite(key);
    } catch (const DataError& error) {
        SaveFailedReport(error, WriteAction::Delete);
        return;
    }
    if (!deleted) {
        RecordInUse(key);
        return;
    }
    const bool shown = key == m_key;
    // The edits belong to a record that is gone. Cleared before the list moves on, they cause no
    // question about saving them.
    if (shown) {
        m_dataChanged = false;
        m_recordAdd = false;
    }
    if (m_list) {
        ListControl list(m_list);
        // The row found at the start is not reused, since a refresh on activation can refill the
        // list while the question is open.
        list.remove(ListFindItemData(list, key));
        if (shown) {
            int position = 0;
            if (ListSelectAfterRemove(list, position) < 0) {
                RecordNewState();
                CaptionSet();
            }
        }
    }
    // The delete is already done at this point, so a failure here is reported by itself and undoes
    // nothing.
    if (const std::optional<DataError> error = CatchUnexpected([&] { MainWindowAfterDelete(key); }))
        ErrorMessage(*error, ProgramTitle());
}

// ---- Activation and closing ------------------------------------------------------

bool RecordWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        ReportUnexpected([&] { Form_Activate(); });
    return QWidget::event(event);
}

// The first activation only places the focus, as FormLoad has just read the data. Later ones read
// again unless edits or a new record would be overwritten.
void RecordWindow::Form_Activate()
{
    if (!m_activated) {
        m_activated = true;
        FirstActivation();
        return;
    }
    if (!m_dataChanged && !m_recordAdd && m_key != 0)
        RecordRefresh();
}

void RecordWindow::FirstActivation()
{
    if (m_list && m_list->count() > 0 && !m_recordAdd)
        m_list->setFocus();
    else if (m_nameBox)
        m_nameBox->setFocus();
}

void RecordWindow::RecordRefresh()
{
    if (m_list) {
        const QList<ListEntry> entries = RecordListRead();
        // Equal counts plus every stored key found under the same name mean the list is current. A
        // record deleted and another added keeps the count, yet the new key is not found, so the
        // list is refilled.
        bool same = entries.size() == m_list->count();
        for (int i = 0; same && i < entries.size(); ++i) {
            const int at = ListFindItemData(m_list, entries[i].key);
            same = at >= 0 && ListControl(m_list).name(at) == entries[i].text;
        }
        if (!same)
            ListFromEntries(entries);
        if (ListFindItemData(m_list, m_key) < 0) {
            // Gone meanwhile (a restored database): show what is there now.
            if (m_list->count() > 0) {
                ListIndexSet(m_list, 0);
            } else {
                RecordNewState();
                CaptionSet();
            }
            return;
        }
    }
    // Loads the fields even when the list is unchanged, as other columns may differ. The focus
    // stays where it is, so returning to the window does not pull the user out of a field.
    RecordShow(m_key, false);
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    // Starts as false so that an exception during the questions leaves the window open with its
    // edits.
    bool close = false;
    ReportUnexpected([&] { close = Form_QueryUnload(); });
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

bool RecordWindow::Form_QueryUnload()
{
    if (m_dataChanged) {
        switch (FormUnload(this)) {
        case MsgResult::Yes:
            // A save that fails here cancels the close, and the fields remain as typed.
            FieldLeave();
            if (!RecordValidate() || !RecordSave())
                return false;
            break;
        case MsgResult::No:
            // m_dataChanged stays set, so if an owned window then refuses to close, this window
            // still knows about its edits.
            break;
        default:
            return false;
        }
    }
    // The windows it owns close first, each asking about its own changes.
    for (QWidget* owned : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (owned->isWindow() && owned->isVisible() && !owned->close())
            return false;
    return true;
}

void RecordWindow::Form_Unload()
{
    // The window is deleted once closed (the next opening starts afresh);
    // the window it came from takes over.
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Taken before the list handles the press, because by the time itemPressed arrives the current
    // row has already moved to the pressed entry.
    if (event->type() == QEvent::MouseButtonPress && m_list && watched == m_list->viewport())
        m_rowAtPress = m_list->currentRow();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_list && (key == Qt::Key_Delete || key == Qt::Key_Insert)) {
            ReportUnexpected([&] { lstRecords_KeyDown(key); });
            // Swallowed even when the delete tool is off, so the list does not act on the key
            // itself.
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            m_enterBoxes.contains(qobject_cast<QLineEdit*>(watched))) {
            // Enter is replaced by a Tab sent to the same box, which moves the focus along the tab
            // order. The Tab passes through this filter again and matches none of its cases.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Field texts ------------------------------------------------------------------

QString FieldText(const QString& stored)
{
    // An empty text becomes a single blank, so a check for an empty field has to trim first.
    return stored + u' ';
}

QString NotesPlaceholder()
{
    return u"<Type notes here>"_s;
}

QString NotesText(const QString& stored, const QString& placeholder)
{
    return stored.isEmpty() ? placeholder : FieldText(stored);
}

// Reverses NotesText: "Good run " is stored as "Good run", and an empty note shown as the
// placeholder goes back to Null. The comparison uses the trimmed text, so a placeholder with
// blanks around it would not be recognised.
QVariant NotesValue(const QString& text, const QString& placeholder)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == placeholder)
        return NullValue();
    return trimmed;
}

void DataEntryErrorShow(const QString& text, QWidget* field)
{
    MsgRequest request;
    request.text = text;
    request.title = u"Data Entry Error"_s;
    request.icon = MsgIcon::Critical;
    MsgShow(request);
    // A null field shows just the message, and a hidden one is not given the focus.
    if (field && field->isVisible())
        field->setFocus();
}
