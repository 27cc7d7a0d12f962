/*
 * Builds the main window and carries out its commands. One table of tools becomes shared actions
 * for the menus and toolbars, and their clicks reach a single dispatcher, atbMain_ToolClick, which
 * acts itself or opens a window from a table. The shared state is m_context: the toolbar lists and
 * the filter write the car, event, track, view and conditions there, RunList builds the caption
 * from it, and GridFill loads the grid from it. Notes, record count and the delete tool follow the
 * grid. The constructor makes tools and panes but loads no data; Form_Load_Stuff must run
 * afterwards to fill the lists and show the first runs.
 */
#include "ui/main/frmMain.h"

#include "calc/PageLeadin.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "data/RunGrid.h"
#include "data/ToolbarLists.h"
#include "ui/common/Controls.h"
#include "ui/common/DataGrid.h"
#include "ui/common/EditCommands.h"
#include "ui/common/Edition.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ExpenseLedger.h"
#include "ui/common/GridHelpers.h"
#include "ui/common/Help.h"
#include "ui/common/Launch.h"
#include "ui/common/ListHelpers.h"
#include "ui/common/Logo.h"
#include "ui/common/LongText.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"
#include "ui/common/frmAbout.h"
#include "ui/common/frmSplash.h"
#include "ui/logs/frmExpense.h"
#include "ui/logs/frmMaintenance.h"
#include "ui/main/DatabaseCommands.h"
#include "ui/main/GridPrint.h"
#include "ui/main/RunGrid.h"
#include "ui/main/ToolIcons.h"
#include "ui/main/WindowOpen.h"
#include "ui/main/frmFilter.h"
#include "ui/main/frmView.h"
#include "ui/records/frmCar.h"
#include "ui/records/frmEvent.h"
#include "ui/records/frmTrack.h"
#include "ui/runlog/frmRun.h"
#include "ui/tuneup/frmTuneUp.h"
#include "ui/weather/frmETPrediction.h"
#include "ui/weather/frmTestTune.h"
#include "ui/weather/frmWeather.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QToolBar>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Set as the constructor's last steps begin and cleared first thing in the destructor, so code
// that asks through Instance gets either a fully built window or null.
frmMain* gMain = nullptr;

// One row of the tool table. The id serves as the action's object name and as its key in m_tools;
// the description becomes the status tip, which event() shows in the help panel. An empty tip
// leaves the tooltip to Qt, which then takes it from the caption.
struct ToolDef {
    QString id;
    QString caption;
    QString tip;
    QString description;
};

// Does at run time what the _s suffix does for a literal, so it also accepts ids that a loop takes
// from an array of char16_t pointers, where the suffix cannot be used.
QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Every tool of the main window. A tool that stands in several places is one
// action, so its state is the same everywhere.
const QList<ToolDef>& ToolDefs()
{
    // Built on the first call and kept. Ids must be unique: AddTool takes the first row that
    // matches, so a second row with the same id would never be read.
    static const QList<ToolDef> defs{
        {S(u"ID_Filter"), S(u"&Filter"), S(u"Filter Run Data"), S(u"Filters Run Data")},
        {S(u"ID_ViewSetup"), S(u"View Setup"), S(u"View Setup"), {}},
        {S(u"ID_New"), S(u"&New"), S(u"New"), S(u"Creates a new document.")},
        {S(u"ID_Open"), S(u"&Open"), S(u"Open"), S(u"Opens an existing document.")},
        {S(u"ID_Delete"), S(u"&Delete"), S(u"Delete"), S(u"Delete the current record.")},
        {S(u"ID_Print"), S(u"&Print"), S(u"Print"),
         S(u"Prints the selected text to the default printer.")},
        {S(u"ID_Runs"), S(u"&Runs"), S(u"Runs"), S(u"View run list.")},
        {S(u"ID_NewRun"), S(u"New Run"), S(u"New Run"), {}},
        {S(u"ID_Events"), S(u"E&vents"), S(u"Events"), S(u"View event list.")},
        {S(u"ID_Cars"), S(u"&Cars"), S(u"Cars"), S(u"View car list.")},
        {S(u"ID_Tracks"), S(u"&Tracks"), S(u"Tracks"), S(u"View tracks list")},
        {S(u"ID_Expenses"), S(u"E&xpenses"), S(u"Expenses"), S(u"View expenses list.")},
        {S(u"ID_Maintenance"), S(u"&Maintenance"), S(u"Maintenance"),
         S(u"View Maintenance Reminders")},
        {S(u"ID_Weather"), S(u"&Weather"), S(u"Weather"), {}},
        {S(u"ID_ETTS"), S(u"ET/TS"), S(u"ET/TS Prediction"), {}},
        {S(u"ID_TuneUp"), S(u"Tune Up"), S(u"Tune Up"), {}},
        {S(u"ID_TestTune"), S(u"Test/Tune"), S(u"Test/Tune"), {}},
        {S(u"ID_CopyToDiskette"), S(u"&Back Up Database..."), S(u"Copy The Database To A File"),
         S(u"Writes a copy of the database to a file you choose.")},
        {S(u"ID_CopyFromDiskette"), S(u"&Restore Database..."),
         S(u"Replace The Database With A Copy"),
         S(u"Replaces the database with a copy you choose.")},
        {S(u"ID_Exit"), S(u"E&xit"), {}, S(u"Exits the application.")},
        {S(u"ID_Cut"),
         S(u"Cu&t"),
         {},
         S(u"Removes the selected text and places it on the Clipboard.")},
        {S(u"ID_Copy"), S(u"&Copy"), {}, S(u"Copies the selected text to the Clipboard.")},
        {S(u"ID_Paste"),
         S(u"&Paste"),
         {},
         S(u"Inserts the contents of the Clipboard at the insertion point, and replaces any "
           u"selection.")},
        {S(u"ID_Calculator"), S(u"Calculator"), S(u"Calculator"), S(u"Calculator")},
        {S(u"ID_Contents"), S(u"Contents"), S(u"Help Contents"), S(u"Display Help Contents")},
        {S(u"ID_About"), S(u"&About Tarmigo"), {}, {}},
        // Tools kept for the command tag that stand on no bar or menu.
        {S(u"ID_Save"), S(u"Save"), {}, {}},
        {S(u"ID_Close"), S(u"Close"), {}, {}},
        {S(u"ID_PrintForm"), S(u"Print Form"), {}, {}},
        {S(u"ID_CompactDatabase"), S(u"Compact Database"), {}, {}},
        {S(u"ID_RepairDatabase"), S(u"Repair Database"), {}, {}},
        {S(u"ID_DefaultView"), S(u"Default View"), {}, {}},
    };
    return defs;
}

// ---- The window opening table ---------------------------------------------
//
// How the main toolbar opens each window: one line per tool id, with the
// function that opens it. A tool with no line here stays disabled, so a new
// window adds exactly its line (and its include), in one of these forms:
//
//     {u"ID_Cars"_s, OwnedWindowShow<frmCar>},                // modeless, owned, one instance
//     {u"ID_TestTune"_s, OwnedWindowShowBusy<frmTestTune>},   // the same, busy pointer meanwhile
//     {u"ID_ViewSetup"_s, ModalWindowShow<frmView>},          // modal over the main window
//     {u"ID_ETTS"_s, [](frmMain& main) { main.ETPredictionShow(); }}, // anything else
//
// The dispatcher (atbMain_ToolClick) has already stored the id as the last
// command and kept the full-edition tools ("ID_ETTS", "ID_TuneUp",
// "ID_TestTune") from the basic edition. The line of "ID_Filter" opens the
// filter window when the filter tool is pressed; releasing it is the
// dispatcher's. The grid's open and delete paths ("ID_New", "ID_NewRun",
// "ID_Open", "ID_Delete") and the per-car windows ("ID_ETTS", "ID_TuneUp")
// are the dispatcher's own: their tools come on when the run window's link
// and the per-car factories are installed. Windows the W(QWidget* owner)
// helpers of ui/main/WindowOpen.h show are made on first use and kept with
// the main window.
using WindowOpener = void (*)(frmMain&);

// Read for two purposes: CommandExists enables a tool at start because its id is here, and
// WindowOpen looks the function up when the tool is clicked. One line therefore both switches a
// tool on and gives it its action.
const QHash<QString, WindowOpener>& WindowOpeners()
{
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // of WindowOpener. One that needs the main window must take it from its parameter.
    static const QHash<QString, WindowOpener> table{
        {u"ID_About"_s, [](frmMain&) { frmAbout::Open(); }},
        {u"ID_Filter"_s, OwnedWindowShow<frmFilter>},
        {u"ID_Weather"_s, [](frmMain& main) { frmWeather::Open(&main); }},
        {u"ID_TestTune"_s, OwnedWindowShowBusy<frmTestTune>},
        {u"ID_Cars"_s, OwnedWindowShow<frmCar>},
        {u"ID_Tracks"_s, OwnedWindowShow<frmTrack>},
        {u"ID_Events"_s, OwnedWindowShowBusy<frmEvent>},
        {u"ID_Maintenance"_s, OwnedWindowShow<frmMaintenance>},
        {u"ID_ViewSetup"_s, ModalWindowShow<frmView>},
        {u"ID_Expenses"_s, OwnedWindowShow<frmExpense>},
    };
    return table;
}

// The commands of the dispatcher itself.
bool BuiltInCommand(const QString& id)
{
    // Keep this set in step with the branches of atbMain_ToolClick: an id listed here starts
    // enabled whether or not a branch handles it. ID_Velmark has no row in the tool table; it is
    // reached by a double-click on the logo.
    static const QSet<QString> ids{u"ID_Contents"_s,
                                   u"ID_Velmark"_s,
                                   u"ID_Delete"_s,
                                   u"ID_Runs"_s,
                                   u"ID_Calculator"_s,
                                   u"ID_CopyToDiskette"_s,
                                   u"ID_CopyFromDiskette"_s,
                                   u"ID_Exit"_s,
                                   u"ID_Cut"_s,
                                   u"ID_Copy"_s,
                                   u"ID_Paste"_s};
    // AddTool asks this while the actions are being made, so printing is switched on or off for
    // the life of the window by the answer given then.
    return ids.contains(id) || (id == u"ID_Print" && GridPrintAvailable());
}

// The constructor hides these same three tools in the basic edition, and the dispatcher tests the
// id again, because a command can also be started by id without its button. A tool added here
// belongs in the constructor's loop too.
bool FullEditionOnly(const QString& id)
{
    return id == u"ID_ETTS" || id == u"ID_TuneUp" || id == u"ID_TestTune";
}

// Sizes are given in twips, 1440 to the inch.
int Twips(const QWidget* widget, int twips)
{
    // At 96 dots per inch 1620 twips give 1620 * 96 / 1440 = 108 pixels, and 555 give 37. Dividing
    // by 1440.0 keeps the fraction until qRound; an integer division would cut it off.
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

} // namespace

// Takes the first argument that contains the key, at any position and with matching case, and
// returns what follows the first equals sign from there on. With the key "dir=", the argument
// "/dir=C:\Data" is cut to "dir=C:\Data" and gives "C:\Data". Without an equals sign the text from
// the key onward is returned, and without a match an empty string.
QString CommandLineValue(const QStringList& arguments, const QString& key)
{
    for (const QString& argument : arguments) {
        const qsizetype at = argument.indexOf(key);
        if (at < 0)
            continue;
        QString value = argument.mid(at);
        const qsizetype equals = value.indexOf(QLatin1Char('='));
        if (equals >= 0)
            value = value.mid(equals + 1);
        return value;
    }
    return QString();
}

// An argument that ends right after "dir=" gives an empty value and counts as no argument at all:
// both fall back to the folder under the user's home.
QString WeatherFolderFrom(const QStringList& arguments)
{
    const QString folder = CommandLineValue(arguments, u"dir="_s);
    return folder.isEmpty() ? QDir::home().filePath(u"Skyvane"_s) : folder;
}

// The order matters: BuildTools has to come before the factories and the run window link, because
// these end in CommandReady, which uses the action that Tool returns without testing it for null.
// No list or run is read here.
frmMain::frmMain(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
    , m_etPrediction(u"Can't load another ET Prediction window!"_s)
    , m_tuneUp(u"Can't load another Tune Up window!"_s)
{
    setObjectName(u"frmMain"_s);
    // While this is set, choosing an event, track or car only updates the context. Form_Load_Stuff
    // clears it once the lists are filled, so the grid is not loaded for each list in turn.
    m_formLoading = true;
    m_gridLockCount = 0;
    m_weatherFolder = WeatherFolderFrom(arguments);
    HelpInit();
    m_proEdition = ::ProEdition();
    setWindowTitle(ProgramTitle() + u" - "_s + VersionText());
    setWindowIcon(ProgramIcon());
    HelpContextSet(this, 410);

    BuildTools();
    BuildPanes();
    // ID_ETTS gets its factory in both editions and so is enabled in both; in the basic edition it
    // is this hiding, with the dispatcher's own test, that keeps it out of use.
    for (const char16_t* id : {u"ID_ETTS", u"ID_TuneUp", u"ID_TestTune"})
        Tool(S(id))->setVisible(m_proEdition);
    // Without a factory ID_TuneUp stays disabled, since it is neither in the built-in set nor in
    // the window table. Installing the factory is what switches it on.
    if (m_proEdition)
        SetTuneUpFactory([](QWidget* owner) { return new frmTuneUp(owner); });
    TuneUpDefaultFactorySet([] { return frmTuneUp::Instance(); });
    EditToolsFollow(this, this);
    EditToolsUpdate(nullptr, this);
    SetETPredictionFactory([](QWidget* owner) { return new frmETPrediction(owner); });
    // Hands over the link by which runs are opened and deleted in their own window. Installing it
    // enables ID_New, ID_NewRun and ID_Open, which start out disabled.
    SetRunWindowLink(RunWindowLinkMake(*this));

    resize(1024, 700);
    setMinimumSize(640, 420);
    // Only a finished window is handed out.
    gMain = this;
    MainWindowSet(this);
    // The run window's maintenance alert reaches the maintenance window here.
    MaintenanceReminderLoaderSet([]() -> MaintenanceReminder* {
        // The main window is looked up at the time of the call instead of being captured, because
        // the loader stays registered after this window is gone. It then returns null and not a
        // window built on a dead owner.
        return gMain ? OwnedWindowLoad<frmMaintenance>(*gMain) : nullptr;
    });
}

// Child windows are destroyed by the QWidget base destructor, which runs after this body. Clearing
// both pointers here means that a child asking for the main window during its own destruction gets
// null, not a half-destroyed object.
frmMain::~frmMain()
{
    // Windows deleted with this one find no main window.
    if (gMain == this)
        gMain = nullptr;
    // Cleared only while it still points here, so that a main window registered later is not lost
    // when this one goes.
    if (MainWindow() == this)
        MainWindowSet(nullptr);
}

frmMain* frmMain::Instance()
{
    return gMain;
}

// Makes the one QAction for an id from its table row and records it in m_tools. It starts enabled
// when CommandExists knows the id; other tools wait for CommandReady or, for commands with
// neither, stay disabled.
QAction* frmMain::AddTool(const QString& id)
{
    for (const ToolDef& def : ToolDefs()) {
        if (def.id != id)
            continue;
        auto* action = new QAction(def.caption, this);
        action->setObjectName(id);
        action->setIcon(ToolIcon(id));
        // The icon shows on the toolbars only; the same action in a menu appears as plain text.
        action->setIconVisibleInMenu(false);
        if (!def.tip.isEmpty())
            action->setToolTip(def.tip);
        action->setStatusTip(def.description);
        const bool ready = CommandExists(id);
        // m_ready remembers that a command can be carried out at all, apart from whether its
        // action is enabled at the moment. DeleteToolSetup needs the difference, because the
        // delete tool is switched off and on again while the program runs.
        action->setEnabled(ready);
        if (ready)
            m_ready.insert(id);
        // The checked state that triggered carries is dropped here. Qt has already flipped a
        // checkable action by then, so FilterToggle reads the new state from the action itself.
        connect(action, &QAction::triggered, this,
                UserAction([this, id] { atbMain_ToolClick(id); }));
        m_tools.insert(id, action);
        return action;
    }
    // Tells the compiler that the loop always returns, so calling this with an id that has no
    // table row is undefined behaviour and not a null result. BuildTools keeps to the rule by
    // passing only ids from the table.
    Q_UNREACHABLE();
    return nullptr;
}

// A list is registered twice: its toolbar action in m_tools and the combo box in m_lists. Qt shows
// and hides a widget on a toolbar through that action, so visibility goes through Tool and the
// contents through ToolList.
void frmMain::AddListTool(QToolBar* bar, const QString& id, int width, const QString& tip)
{
    auto* list = NewControl<QComboBox>(id, bar);
    list->setFixedWidth(width);
    // Keeps long car or event names from driving the size the box asks for; the width is the fixed
    // one given by the caller.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setToolTip(tip);
    // The activated signal comes only when the user picks an entry, not when code sets the index.
    // Code that selects an entry and wants its effect has to call atbMain_CtlClick or load the
    // grid itself.
    connect(list, &QComboBox::activated, this, UserAction([this, id] { atbMain_CtlClick(id); }));
    QAction* action = bar->addWidget(list);
    action->setObjectName(id);
    m_tools.insert(id, action);
    m_lists.insert(id, list);
}

// The label's action is registered like a tool, so that RunList can show a caption together with
// the list it belongs to.
void frmMain::AddLabelTool(QToolBar* bar, const QString& id, const QString& caption)
{
    auto* label = NewControl<QLabel>(id, caption, bar);
    label->setContentsMargins(8, 0, 4, 0);
    QAction* action = bar->addWidget(label);
    action->setObjectName(id);
    m_tools.insert(id, action);
}

// All actions are made first, since the menus and bars below fetch them by id. List and label
// tools enter m_tools only as their bar is built, so code that uses ID_Views must come after the
// corner bar has been filled.
void frmMain::BuildTools()
{
    for (const ToolDef& def : ToolDefs())
        AddTool(def.id);

    // The menu bar, with the filter and the views at its end.
    QMenuBar* bar = menuBar();
    bar->setObjectName(u"Menu Bar"_s);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Registers the menu's own action under its id as well, so a menu can be found, hidden or
    // listed in the same way as a tool.
    auto menu = [&](const QString& id, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->menuAction()->setObjectName(id);
        m_tools.insert(id, m->menuAction());
        return m;
    };
    QMenu* file = menu(S(u"ID_mnuFile"), S(u"&File"));
    file->addAction(Tool(S(u"ID_New")));
    file->addAction(Tool(S(u"ID_Open")));
    file->addSeparator();
    file->addAction(Tool(S(u"ID_Delete")));
    file->addSeparator();
    file->addAction(Tool(S(u"ID_CopyToDiskette")));
    file->addAction(Tool(S(u"ID_CopyFromDiskette")));
    file->addSeparator();
    file->addAction(Tool(S(u"ID_Print")));
    file->addSeparator();
    file->addAction(Tool(S(u"ID_Exit")));

    QMenu* edit = menu(S(u"ID_mnuEdit"), S(u"&Edit"));
    edit->addAction(Tool(S(u"ID_Cut")));
    edit->addAction(Tool(S(u"ID_Copy")));
    edit->addAction(Tool(S(u"ID_Paste")));

    QMenu* view = menu(S(u"ID_mnuView"), S(u"V&iew"));
    view->addAction(Tool(S(u"ID_Events")));
    view->addAction(Tool(S(u"ID_Runs")));
    view->addSeparator();
    view->addAction(Tool(S(u"ID_Cars")));
    view->addAction(Tool(S(u"ID_Tracks")));
    view->addAction(Tool(S(u"ID_Expenses")));
    view->addAction(Tool(S(u"ID_Maintenance")));
    view->addSeparator();
    view->addAction(Tool(S(u"ID_Filter")));
    QMenu* views = view->addMenu(S(u"Views"));
    views->setObjectName(u"mnuViews"_s);
    view->addAction(Tool(S(u"ID_ViewSetup")));

    QMenu* utilities = menu(S(u"ID_Utilities"), S(u"&Utilities"));
    utilities->addAction(Tool(S(u"ID_Calculator")));

    QMenu* help = menu(S(u"ID_mnuHelp"), S(u"&Help"));
    help->addAction(Tool(S(u"ID_Contents")));
    help->addSeparator();
    help->addAction(Tool(S(u"ID_About")));

    auto* corner = new QToolBar(bar);
    corner->setObjectName(u"MenuBarTools"_s);
    corner->setIconSize(QSize(16, 16));
    corner->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    corner->addAction(Tool(S(u"ID_Filter")));
    // Pressed means that a filter is in force or is just being set up in the filter window. The
    // View menu holds the same action, so its tick and this button cannot disagree.
    Tool(S(u"ID_Filter"))->setCheckable(true);
    corner->addAction(Tool(S(u"ID_ViewSetup")));
    AddListTool(corner, S(u"ID_Views"), 125, S(u"Views"));
    bar->setCornerWidget(corner, Qt::TopRightCorner);

    // The View menu's list of views is the toolbar's list.
    connect(views, &QMenu::aboutToShow, this, [this, views] {
        // The entries are made anew each time the menu opens, so they match the list as it is at
        // that moment. Clearing also deletes the previous entries, which belong to the menu.
        views->clear();
        QComboBox* list = ToolList(S(u"ID_Views"));
        for (int i = 0; i < list->count(); ++i) {
            QAction* entry = views->addAction(list->itemText(i));
            entry->setCheckable(true);
            entry->setChecked(i == list->currentIndex());
            // The index is captured by value and stays right because the menu is refilled at every
            // opening. Setting the index in code does not emit activated, hence the direct call to
            // atbMain_CtlClick.
            connect(entry, &QAction::triggered, this, UserAction([this, list, i] {
                        list->setCurrentIndex(i);
                        atbMain_CtlClick(S(u"ID_Views"));
                    }));
        }
        // A disabled line stands in for the entries, so that the submenu does not open empty.
        if (list->count() == 0)
            views->addAction(S(u"(none)"))->setEnabled(false);
    });
    // The submenu has no tool id of its own. It follows the list's action, so hiding or disabling
    // ID_Views on the toolbar does the same to the menu.
    connect(Tool(S(u"ID_Views")), &QAction::changed, this, [this, views] {
        views->menuAction()->setVisible(Tool(S(u"ID_Views"))->isVisible());
        views->menuAction()->setEnabled(Tool(S(u"ID_Views"))->isEnabled());
    });

    auto* standard = new QToolBar(S(u"Standard"), this);
    standard->setObjectName(S(u"Standard"));
    standard->setIconSize(QSize(16, 16));
    standard->addAction(Tool(S(u"ID_New")));
    standard->addAction(Tool(S(u"ID_Open")));
    standard->addAction(Tool(S(u"ID_Delete")));
    standard->addSeparator();
    standard->addAction(Tool(S(u"ID_Print")));
    standard->addSeparator();
    AddLabelTool(standard, S(u"ID_CarsLabel"), S(u"Car:"));
    AddListTool(standard, S(u"ID_CarList"), 125, S(u"Cars"));
    AddLabelTool(standard, S(u"ID_EventsLabel"), S(u"Event:"));
    AddListTool(standard, S(u"ID_EventList"), 150, S(u"Events"));
    AddLabelTool(standard, S(u"ID_TracksLabel"), S(u"Track:"));
    AddListTool(standard, S(u"ID_TrackList"), 125, S(u"Tracks"));

    auto* navigation = new QToolBar(S(u"Navigation"), this);
    navigation->setObjectName(S(u"Navigation"));
    navigation->setIconSize(QSize(24, 24));
    navigation->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char16_t* id :
         {u"ID_Runs", u"ID_NewRun", u"ID_Events", u"ID_Cars", u"ID_Tracks", u"ID_Expenses",
          u"ID_Maintenance", u"ID_Weather", u"ID_ETTS", u"ID_TuneUp", u"ID_TestTune"})
        navigation->addAction(Tool(S(id)));

    for (QToolBar* toolbar : {standard, navigation}) {
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        // Without this a right-click would reach the main window, whose standard menu offers to
        // hide toolbars, and the user could lose the buttons.
        toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    corner->setMovable(false);
    addToolBar(Qt::TopToolBarArea, standard);
    // Starts a second row, so that the navigation buttons with their text below do not share a
    // line with the lists.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, navigation);
}

// Stacks three panes in a vertical splitter: the caption strip with the logo, the run grid and the
// notes. The status bar comes last because MainStatusBarAttach takes both its panels and the grid,
// which must exist by then.
void frmMain::BuildPanes()
{
    MAKE_CONTROL(splMain, Qt::Vertical, this);
    splMain->setChildrenCollapsible(false);

    auto* top = new QWidget(splMain);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    MAKE_CONTROL(pnlTitleBar, top);
    // The caption contains names typed by the user. As plain text, a name with angle brackets is
    // shown as written instead of being read as markup.
    pnlTitleBar->setTextFormat(Qt::PlainText);
    pnlTitleBar->setFrameShape(QFrame::StyledPanel);
    pnlTitleBar->setFrameShadow(QFrame::Sunken);
    pnlTitleBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont = pnlTitleBar->font();
    titleFont.setBold(true);
    titleFont.setStretch(QFont::SemiCondensed);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    pnlTitleBar->setFont(titleFont);
    // Ignoring the width of the text lets a long car or event name be cut at the edge; otherwise
    // the label would force the whole window to grow.
    pnlTitleBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The logo pane keeps its size whatever the splitter does.
    MAKE_CONTROL(pnlLogo, top);
    const QSize logoSize(Twips(this, 1620), Twips(this, 555));
    pnlLogo->setFixedSize(logoSize);
    pnlLogo->setPixmap(LogoBanner(logoSize));
    // A label has no signal for a double-click, so eventFilter below watches for it.
    pnlLogo->installEventFilter(this);
    row->addWidget(pnlTitleBar, 1);
    row->addWidget(pnlLogo, 0);
    // A little more than the logo's 555 twips, so the logo fits: at 96 dots per inch the strip is
    // 38 pixels high and the logo 37.
    top->setFixedHeight(Twips(this, 570));

    MAKE_CONTROL(ssdbgMain, splMain);
    connect(ssdbgMain, &QAbstractItemView::clicked, this,
            UserAction([this] { ssdbgMain_Click(); }));
    // Notes follow the current run, also when the keys move it.
    connect(ssdbgMain->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            UserAction([this] { NotesShow(); }));
    connect(ssdbgMain, &DataGrid::focusReceived, this,
            UserAction([this] { ssdbgMain_GotFocus(); }));
    connect(ssdbgMain, &DataGrid::dblClicked, this, UserAction([this] { ssdbgMain_DblClick(); }));
    connect(ssdbgMain, &DataGrid::keyPressed, this,
            UserAction(
                [this](int key, Qt::KeyboardModifiers shift) { ssdbgMain_KeyDown(key, shift); }));

    // Notes are shown here and edited in the run window.
    MAKE_CONTROL(rtbNotes, splMain);
    rtbNotes->setPlaceholderText(u"Notes of the selected run"_s);

    splMain->addWidget(top);
    splMain->addWidget(ssdbgMain);
    splMain->addWidget(rtbNotes);
    // Height gained by enlarging the window goes to the grid and the notes in the ratio 3 to 1;
    // the caption strip gets none.
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 3);
    splMain->setStretchFactor(2, 1);
    // The starting heights. At 96 dots per inch they ask for 38, 408 and 66 pixels, and the
    // splitter shares out what is left over or lacking.
    splMain->setSizes({Twips(this, 570), Twips(this, 3060) * 2, Twips(this, 990)});
    setCentralWidget(splMain);

    stbMain = statusBar();
    stbMain->setObjectName(u"stbMain"_s);
    for (const char16_t* key : {u"Msg", u"Help", u"Error"}) {
        auto* panel = NewControl<QLabel>(S(key), stbMain);
        panel->setTextFormat(Qt::PlainText);
        panel->setContentsMargins(4, 0, 4, 0);
        m_panels.insert(S(key), panel);
    }
    m_panels.value(S(u"Msg"))->setMinimumWidth(160);
    m_panels.value(S(u"Error"))->setMinimumWidth(120);
    // Only the middle panel has a stretch factor, so the help text takes the spare width while the
    // other two keep to what they need.
    stbMain->addWidget(m_panels.value(S(u"Msg")), 0);
    stbMain->addWidget(m_panels.value(S(u"Help")), 1);
    stbMain->addWidget(m_panels.value(S(u"Error")), 0);
    MainStatusBarAttach({m_panels.value(S(u"Help")), m_panels.value(S(u"Msg")), ssdbgMain});
}

// Returns null for an id that was not registered. Most callers here use the result directly, so
// they must pass ids that BuildTools has set up.
QAction* frmMain::Tool(const QString& id) const
{
    return m_tools.value(id, nullptr);
}

// Includes menus, lists and labels as well as the commands of the table, since all of them are
// kept in m_tools. Sorting makes the result independent of the order in the container.
QStringList frmMain::ToolIds() const
{
    QStringList ids = m_tools.keys();
    ids.sort();
    return ids;
}

// Null for an id that is not a list; atbMain_CtlClick relies on this to ignore such ids.
QComboBox* frmMain::ToolList(const QString& id) const
{
    return m_lists.value(id, nullptr);
}

QLabel* frmMain::StatusPanel(const QString& key) const
{
    return m_panels.value(key, nullptr);
}

// The lock is counted, so several holders can overlap. After two calls here one
// AllowSelectDifferentRun leaves the grid disabled, and the second enables it. Each caller must
// release exactly once.
void frmMain::ForbidSelectDifferentRun()
{
    ++m_gridLockCount;
    ssdbgMain->setEnabled(false);
}

void frmMain::AllowSelectDifferentRun()
{
    --m_gridLockCount;
    if (m_gridLockCount <= 0) {
        // A surplus release is brought back to zero. If the count stayed at -1, two later locks
        // would bring it only to 1, and the first release would enable the grid while one holder
        // still needed it disabled.
        m_gridLockCount = 0;
        ssdbgMain->setEnabled(true);
    }
}

namespace {

// Refills a toolbar list whole and selects the entry the fill chose, without
// reporting a choice: the fills write the context themselves. The entries
// are chosen by key.
void ListFill(QComboBox* list, const ToolbarList& fill)
{
    // Clearing and refilling changes the current index several times; with the signals blocked
    // nobody reacts to these passing states.
    const QSignalBlocker quiet(list);
    ListControl entries(list);
    entries.clear();
    for (const ListEntry& entry : fill.entries)
        entries.addName(entry.text, entry.key);
    list->setCurrentIndex(fill.selected);
}

// A car or a view chosen in the toolbar whose choice could not be kept for
// the next start: it is shown all the same, and the racer learns what was
// lost. `what` is "car" or "view".
void ChoiceNotKeptReport(const DataError& error, const QString& name, const QString& what)
{
    // Plain words where the error is one the racer can do something about.
    const QString remedy = FailureRemedy(error);
    const QString words = remedy.isEmpty() ? u"the database refused the change"_s
                                           : EngineProblemWords(error.number());
    MsgRequest request;
    // A long name shows its beginning: a box over a megabyte would not open.
    request.text = u"'%1' could not be kept as the %2 to open at the next start: %3."_s.arg(
                       LongTextCut(name.trimmed()), what, words) +
                   u"\r\n"_s +
                   (remedy.isEmpty() ? u"Choose the %1 again to keep it."_s.arg(what) : remedy);
    request.icon = MsgIcon::Exclamation;
    // The number is filled in first, then source and description together in one call. The joint
    // call replaces both at once, so a percent sign followed by a digit inside the source text is
    // not taken for a placeholder.
    request.detail = u"Error # %1\r\nSource   %2\r\n\r\n%3"_s.arg(error.number())
                         .arg(error.source(), error.description());
    MsgShow(request);
}

} // namespace

// Refills the car list and takes its selected entry into the context; EventsLoad and TrackLoad do
// the same for theirs. None of them loads the grid, so the caller has to run ID_Runs when the runs
// should follow.
void frmMain::CarsLoad()
{
    SplashStatus(u"Loading Cars..."_s);
    ContextListLoad(S(u"ID_CarList"), CarListRead(gDb), m_context.carId, m_context.carDesc);
}

void frmMain::EventsLoad()
{
    SplashStatus(u"Loading Events..."_s);
    ContextListLoad(S(u"ID_EventList"), EventListRead(gDb), m_context.eventId, m_context.eventDesc);
}

void frmMain::TrackLoad()
{
    SplashStatus(u"Loading Tracks..."_s);
    ContextListLoad(S(u"ID_TrackList"), TrackListRead(gDb), m_context.trackId, m_context.trackDesc);
}

// The last two parameters refer to fields of m_context and are written together, so that the id
// used to select runs and the name shown in the caption come from the same entry.
void frmMain::ContextListLoad(const QString& id, const ToolbarList& fill, qint64& currentId,
                              QString& currentDesc)
{
    QComboBox* list = ToolList(id);
    ListFill(list, fill);
    // When nothing is selected, as in an empty list, there is no data to read: the id becomes 0
    // and the description an empty text.
    currentId = list->currentData().toLongLong();
    currentDesc = list->currentText();
}

// Only the id goes into the context, because the caption built by RunList does not mention the
// view.
void frmMain::ViewsLoad()
{
    SplashStatus(u"Loading Views..."_s);
    QComboBox* list = ToolList(S(u"ID_Views"));
    ListFill(list, ViewListRead(gDb));
    m_context.viewId = list->currentData().toLongLong();
}

// Takes up a choice the user made in a toolbar list. A view only reloads the grid, while event,
// track and car go through ID_Runs, because the caption names them too. The grid is brought up to
// date first, and only then is the choice stored for the next start.
void frmMain::atbMain_CtlClick(const QString& id)
{
    QComboBox* list = ToolList(id);
    if (!list)
        return;
    if (id == u"ID_Views") {
        ViewGridLoad();
        // The user's own choice is the view of the next start, kept as the
        // car is.
        const QString table = ViewTableName(gDb, m_context.viewId);
        // The name is copied into the handler below. If the report comes after the user has picked
        // something else, it still names the view that could not be kept.
        const QString view = ComboChosenName(list);
        const auto notKept = [view](const DataError& e) {
            ChoiceNotKeptReport(e, view, u"view"_s);
        };
        // An empty table name means there is nothing to store. A failure can arrive in two ways,
        // through the handler passed along or as an error raised by the call itself, and both end
        // in the same message.
        if (!table.isEmpty())
            if (const std::optional<DataError> error =
                    CatchUnexpected([&] { DefaultViewKeep(gDb, table, this, notKept); }))
                notKept(*error);
    } else if (id == u"ID_EventList") {
        m_context.eventDesc = list->currentText();
        m_context.eventId = list->currentData().toLongLong();
        // During a load the context is still updated but the grid is left alone, as the runs are
        // loaded once all the lists are ready.
        if (!m_formLoading)
            atbMain_ToolClick(S(u"ID_Runs"));
    } else if (id == u"ID_TrackList") {
        m_context.trackDesc = list->currentText();
        m_context.trackId = list->currentData().toLongLong();
        if (!m_formLoading)
            atbMain_ToolClick(S(u"ID_Runs"));
    } else if (id == u"ID_CarList") {
        m_context.carDesc = list->currentText();
        m_context.carId = list->currentData().toLongLong();
        if (!m_formLoading)
            atbMain_ToolClick(S(u"ID_Runs"));
        // Kept for the next start without the racer waiting for the disk.
        // The choice stands even when it cannot be kept: the grid and
        // caption follow the list.
        const QString car = ComboChosenName(list);
        // Holds its own copy of the car's name, for the same reason as with the view: the list may
        // show another car by the time the report is made.
        const auto notKept = [car](const DataError& e) { ChoiceNotKeptReport(e, car, u"car"_s); };
        if (const std::optional<DataError> error =
                CatchUnexpected([&] { DefaultCarKeep(gDb, m_context.carId, this, notKept); }))
            notKept(*error);
    }
}

// The text and its values come from two separate calls that each build the statement from
// m_context. They fit together only if the context does not change between this call and
// RunFilterParams.
QString frmMain::RunFilterSQL() const
{
    return RunFilterStatement(gDb, m_context).sql;
}

QVariantList frmMain::RunFilterParams() const
{
    return RunFilterStatement(gDb, m_context).params;
}

// The caller puts the new filter into the context beforehand. Going through ID_Runs, not straight
// to the grid, also renews the caption and the filter tool's tip. When the grid shows another list
// nothing is reloaded.
void frmMain::FilterApply()
{
    if (m_context.listKey == kRunListKey)
        atbMain_ToolClick(S(u"ID_Runs"));
}

// This only ever switches the tool on. Starting a new run switches it off in the dispatcher, and
// the next click, focus or load of the grid brings it back through here.
void frmMain::DeleteToolSetup()
{
    // A command whose window does not exist yet stays disabled.
    if (m_context.listKey == u"ID_Runs" && m_ready.contains(S(u"ID_Delete")))
        Tool(S(u"ID_Delete"))->setEnabled(true);
}

// Passing no layout leaves the columns to the view named in the context; GridLayoutApply is the
// caller that brings its own.
void frmMain::GridLoad(const QString& listKey)
{
    GridFill(listKey, std::nullopt);
}

// Shows the grid with the given layout and returns to the run that was current. The run is
// remembered by its key from column 0, because a refilled grid need not have it at the same row
// number.
void frmMain::GridLayoutApply(const std::vector<qint64>& layoutIds)
{
    const int row = ssdbgMain->currentRow();
    const std::optional<qint64> key =
        row >= 0 ? ReadKey(ssdbgMain->value(row, 0)) : std::optional<qint64>();
    // Before the first load no list is recorded yet, and the run list is then taken.
    GridFill(m_context.listKey.isEmpty() ? kRunListKey : m_context.listKey, layoutIds);
    if (!key)
        return;
    // When the run is no longer in the grid, the current row stays wherever the fill has put it.
    if (const std::optional<int> found = ssdbgMain->findRow(*key)) {
        ssdbgMain->setCurrentRow(*found);
        ssdbgMain->addSelectedRow(*found);
        NotesShow();
    }
}

// The list is read again first, so that a view added meanwhile can be found. For an id that is not
// in it the grid is not reloaded, though the context then holds the view that the fresh list has
// selected.
void frmMain::ViewChoose(qint64 viewId)
{
    ViewsLoad();
    QComboBox* list = ToolList(S(u"ID_Views"));
    const int index = list->findData(viewId);
    if (index < 0)
        return;
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    // Shown, not chosen: the default view stays as the user left it.
    ViewGridLoad();
}

// Reads the list back into the context before loading, so the view shown and the view named in the
// toolbar agree. The same list key is loaded again and the caption is left as it is.
void frmMain::ViewGridLoad()
{
    m_context.viewId = ToolList(S(u"ID_Views"))->currentData().toLongLong();
    GridLoad(m_context.listKey);
}

// The single place where the grid is filled. The list key is stored first, because NotesShow and
// DeleteToolSetup test it further down, and everything that depends on the rows is refreshed after
// the load.
void frmMain::GridFill(const QString& listKey, const std::optional<std::vector<qint64>>& layout)
{
    m_context.listKey = listKey;
    const RunGridLoaded loaded = RunGridLoad(gDb, *ssdbgMain, m_context, m_gridReported, layout);
    // A view that could not be shown gives way to the one that was.
    if (loaded.viewId != m_context.viewId) {
        QComboBox* views = ToolList(S(u"ID_Views"));
        const int index = views->findData(loaded.viewId);
        // If the view that was shown is not in the list, both the list and the context keep the
        // view that was asked for.
        if (index >= 0) {
            const QSignalBlocker quiet(views);
            views->setCurrentIndex(index);
            m_context.viewId = loaded.viewId;
        }
    }
    StatusHelpText();
    StatusRecordCount();
    NotesShow();
    DeleteToolSetup();
    // The focus is moved only when this window is the active one, so a reload started from another
    // window, such as the filter, does not disturb the keyboard there.
    if (ssdbgMain->isVisible() && isActiveWindow()) {
        ssdbgMain->setFocus();
        ssdbgMain_Click();
    }
}

void frmMain::ssdbgMain_Click()
{
    NotesShow();
    if (ssdbgMain->isVisible())
        DeleteToolSetup();
}

// When the grid gets the focus with no row selected, the first row in view is made current and
// selected, so that Enter and Delete have a run to work on. An empty grid is left as it is.
void frmMain::ssdbgMain_GotFocus()
{
    if (ssdbgMain->selectedRowList().isEmpty() && ssdbgMain->rowCount() > 0) {
        ssdbgMain->setCurrentRow(ssdbgMain->topRow());
        ssdbgMain->addSelectedRow(ssdbgMain->topRow());
    }
    NotesShow();
    DeleteToolSetup();
}

// Reads the notes from the database for the current row on each call, and does nothing unless the
// grid shows runs. It can be called at any time, also with no row current.
void frmMain::NotesShow()
{
    if (m_context.listKey != kRunListKey)
        return;
    // Without a current run the pane must not keep another car's notes.
    const int row = ssdbgMain->currentRow();
    if (row < 0) {
        rtbNotes->setNotes(QString());
        return;
    }
    const std::optional<QString> notes =
        RunNotes(gDb, ReadKey(ssdbgMain->value(row, 0)).value_or(0));
    // A space is added after notes that were found. A run with empty notes thus gives a single
    // space, while no result gives an empty text.
    const QString text = notes ? *notes + u' ' : QString();
    // A load asks for the notes more than once; laying them out again for
    // the same text only costs time.
    if (rtbNotes->notes() != text)
        rtbNotes->setNotes(text);
}

// Takes ownership of the link. Passing null removes the run window and disables the three tools
// that need it.
void frmMain::SetRunWindowLink(std::unique_ptr<RunWindowLink> link)
{
    m_runWindow = std::move(link);
    for (const char16_t* id : {u"ID_New", u"ID_NewRun", u"ID_Open"})
        CommandReady(S(id), m_runWindow != nullptr);
}

// Opens the run window for a double-click and also for ID_New, ID_NewRun and ID_Open. Which of
// them it was is told by m_lastCommand alone, so the dispatcher must store the id before calling
// this.
void frmMain::ssdbgMain_DblClick()
{
    if (m_context.listKey != kRunListKey || !m_runWindow)
        return;
    RunWindowRequest request;
    const int row = ssdbgMain->currentRow();
    // With no rows there is no run to open, so even a double-click or ID_Open then starts a new
    // one.
    request.newRun =
        m_lastCommand == u"ID_NewRun" || m_lastCommand == u"ID_New" || ssdbgMain->rowCount() == 0;
    if (request.newRun) {
        // Brings both ways of asking for a new run to one tag, so that the single test after Open
        // can clear it.
        m_lastCommand = u"ID_New"_s;
        request.caption = u"New"_s;
    } else {
        if (row < 0)
            return;
        request.runId = ReadKey(ssdbgMain->value(row, 0)).value_or(0);
        // The window is named after the text in the grid's first shown column. If that reads "Test
        // 3", the caption becomes "Test 3 - Run ", and a new run gives "New - Run ".
        request.caption = ssdbgMain->cellText(row, ssdbgMain->firstShownColumn()).trimmed();
    }
    request.caption += u" - Run "_s;
    if (m_context.filter.active)
        request.caption += u" (Filter Active)"_s;
    m_runWindow->Open(request);
    // The request carries the new run; a tag left behind would turn the next
    // double-click on a run into a new run.
    if (request.newRun && m_lastCommand == u"ID_New")
        m_lastCommand.clear();
}

// The keys go through the dispatcher just like tool clicks, so m_lastCommand is set in the same
// way and a new run is recognised as one.
void frmMain::ssdbgMain_KeyDown(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Delete:
        // A key press does not pass through the action, so its enabled state has to be tested
        // here; otherwise Delete would work while the tool is greyed.
        if (Tool(S(u"ID_Delete"))->isEnabled())
            atbMain_ToolClick(S(u"ID_Delete"));
        break;
    case Qt::Key_Insert:
        atbMain_ToolClick(S(u"ID_New"));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        atbMain_ToolClick(S(u"ID_Open"));
        break;
    default:
        break;
    }
}

// Who deletes depends on what is open. In the expense list it is the visible expense window, and
// for runs an open run window; only when none is open does this method ask and delete by itself.
// The other lists are ignored.
void frmMain::RecordDelete()
{
    if (m_context.listKey == u"ID_Expenses") {
        // The expense window deletes the expense it shows, when it is open.
        for (QObject* child : children())
            if (auto* ledger = dynamic_cast<ExpenseLedger*>(child);
                ledger && qobject_cast<QWidget*>(child)->isVisible()) {
                // Only the first visible expense window is asked, and the loop ends there, so its
                // list of children is not walked further after the deletion.
                ledger->ExpenseRecordDelete();
                break;
            }
        return;
    }
    if (m_context.listKey != kRunListKey)
        return;
    if (m_runWindow && m_runWindow->IsOpen()) {
        // The open window deletes the run itself, so that no record vanishes from under its
        // fields.
        m_runWindow->RunRecordDelete();
        return;
    }
    // The run is deleted here, by its key: no hidden run window is loaded
    // for it, so nothing is left holding the grid lock.
    const int row = ssdbgMain->currentRow();
    if (row < 0)
        return;
    const std::optional<qint64> runId = ReadKey(ssdbgMain->value(row, 0));
    if (!runId)
        return;
    // The run is read again before asking, since the grid may be older than the database. If it
    // has gone meanwhile, the user is told and nothing is deleted.
    const std::optional<Record> run = RunRead(gDb, *runId);
    if (!run) {
        MsgRequest missing;
        missing.text = u"Record id "_s + QString::number(*runId) + u" NOT Found"_s;
        MsgShow(missing);
        return;
    }
    // The question names the run by its date, for instance (03/09/2024). A run without a date
    // shows empty brackets.
    const std::optional<QDate> day = run->date(u"dtRun_dt"_s);
    MsgRequest confirm;
    confirm.text =
        u"Delete The Run Record For ("_s + (day ? day->toString(u"MM/dd/yyyy") : QString()) + u')';
    confirm.title = u"Delete"_s;
    confirm.icon = MsgIcon::Question;
    confirm.buttons = MsgButtons::YesNo;
    confirm.defaultButton = 1;
    if (MsgShow(confirm) != MsgResult::Yes)
        return;
    RunDelete(gDb, *runId);
    // The row is looked up by key and not by the number taken before the question. A negative
    // result means the grid holds no such row, and then no neighbour is selected.
    const int removed = ssdbgMain->removeRowByKey(*runId);
    if (removed >= 0)
        GridRowAfterDelete(*ssdbgMain, removed);
    StatusRecordCount();
    NotesShow();
}

// The second half of starting up, to be run once the window is constructed. The four lists come
// first because each writes its selected entry into the context, from which ID_Runs then builds
// the caption and loads the grid.
void frmMain::Form_Load_Stuff()
{
    ViewsLoad();
    EventsLoad();
    TrackLoad();
    CarsLoad();
    m_formLoading = false;
    SplashStatus(u"Loading Runs..."_s);
    atbMain_ToolClick(u"ID_Runs"_s);
    SplashStatus(u"Updating Notes..."_s);
    ssdbgMain_Click();
    SplashStatus(u"Please wait..."_s);
}

// Starts again from the database: the filter is dropped, all four lists are read anew and the runs
// are loaded once at the end.
void frmMain::DataReload()
{
    m_context.filter = RunFilter{};
    // Setting the check in code does not emit triggered, so FilterToggle does not run and the grid
    // is not loaded ahead of the lists.
    Tool(S(u"ID_Filter"))->setChecked(false);
    // The lists set the context without filling the grid; it is filled once.
    m_formLoading = true;
    // Clears the flag even if one of the loads throws. If it stayed set, later choices of a car,
    // event or track would no longer reload the grid.
    const auto loaded = qScopeGuard([this] { m_formLoading = false; });
    ViewsLoad();
    EventsLoad();
    TrackLoad();
    CarsLoad();
    m_formLoading = false;
    atbMain_ToolClick(S(u"ID_Runs"));
}

bool frmMain::CommandExists(const QString& id)
{
    return BuiltInCommand(id) || WindowOpeners().contains(id);
}

// The meeting point of tool clicks, grid keys and list choices. The id is stored before anything
// else, also for a command that is then refused, because ssdbgMain_DblClick reads it to tell a new
// run from an existing one. An id without a branch goes to WindowOpen, which does nothing when the
// table has no line for it.
void frmMain::atbMain_ToolClick(const QString& id)
{
    m_lastCommand = id;
    if (FullEditionOnly(id) && !m_proEdition)
        return;
    if (id == u"ID_Contents") {
        HelpShow();
    } else if (id == u"ID_Velmark") {
        MakerPageOpen();
    } else if (id == u"ID_New" || id == u"ID_NewRun") {
        if (m_runWindow) {
            // Switched off before the window opens, as a run being entered is not yet a record
            // that could be deleted.
            Tool(S(u"ID_Delete"))->setEnabled(false);
            ssdbgMain_DblClick();
        }
    } else if (id == u"ID_Open") {
        ssdbgMain_DblClick();
    } else if (id == u"ID_Delete") {
        RecordDelete();
    } else if (id == u"ID_Runs") {
        // The tool's tip, "Runs", becomes part of the caption over the grid, so changing that tip
        // changes the caption as well.
        RunList(Tool(id)->toolTip());
    } else if (id == u"ID_Filter") {
        FilterToggle();
    } else if (id == u"ID_Print") {
        if (ssdbgMain->rowCount() > 0)
            GridPrint(*this);
    } else if (id == u"ID_ETTS") {
        ETPredictionShow();
    } else if (id == u"ID_TuneUp") {
        TuneUpShow();
    } else if (id == u"ID_Calculator") {
        CalculatorStart();
    } else if (id == u"ID_CopyToDiskette") {
        DatabaseBackupCommand(*this);
    } else if (id == u"ID_CopyFromDiskette") {
        DatabaseRestoreCommand(*this);
    } else if (id == u"ID_Exit") {
        // Goes through closeEvent, so leaving by the menu asks the open windows in the same way as
        // closing by the title bar, and can be stopped by them.
        close();
    } else if (id == u"ID_Cut" || id == u"ID_Copy" || id == u"ID_Paste") {
        EditToolClick(id, this);
    } else {
        WindowOpen(id);
    }
}

void frmMain::WindowOpen(const QString& id)
{
    if (const WindowOpener open = WindowOpeners().value(id, nullptr))
        open(*this);
}

void frmMain::FilterToggle()
{
    // Pressed: the filter window; the filter takes effect when it applies it.
    if (Tool(S(u"ID_Filter"))->isChecked()) {
        WindowOpen(S(u"ID_Filter"));
        return;
    }
    // Released: the filter is emptied before the list is run again, because both the caption and
    // the grid are built from the context.
    m_context.filter = RunFilter{};
    atbMain_ToolClick(S(u"ID_Runs"));
}

void frmMain::CalculatorStart()
{
    if (ProgramStart(CalculatorProgram()))
        return;
    MsgRequest request;
    request.text = u"Can't locate calc.exe on your computer!"_s;
    MsgShow(request);
}

void frmMain::MakerPageOpen()
{
    const QUrl address(MakerUrl());
    if (UrlOpen(address))
        return;
    MsgRequest request;
    request.text =
        u"The maker's web page could not be opened:"_s + QLatin1Char('\r') + u"    "_s + MakerUrl();
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}

// Sets the caption first and loads the grid last. For the car "Blue", the event "Spring" and the
// track "North" it reads " Blue Runs for Spring at North"; with a filter in force it reads " Blue
// Runs (Filter Active)", leaving out event and track.
void frmMain::RunList(const QString& tip)
{
    QString caption = QLatin1Char(' ') + m_context.carDesc + QLatin1Char(' ') + tip;
    if (m_context.filter.active) {
        caption += u" (Filter Active)"_s;
        // The conditions in force can be read by pointing at the filter tool. The text is
        // shortened, as a description may be very long, and the other branch puts the usual tip
        // back.
        Tool(S(u"ID_Filter"))->setToolTip(LongTextCut(m_context.filter.description));
    } else {
        caption +=
            u" for "_s + m_context.eventDesc.trimmed() + u" at "_s + m_context.trackDesc.trimmed();
        Tool(S(u"ID_Filter"))->setToolTip(S(u"Filter Run Data"));
    }
    pnlTitleBar->setText(caption);
    for (const char16_t* id : {u"ID_Filter", u"ID_Views", u"ID_ViewSetup", u"ID_DefaultView",
                               u"ID_EventList", u"ID_EventsLabel", u"ID_CarList", u"ID_CarsLabel"})
        Tool(S(id))->setVisible(true);
    GridLoad(u"ID_Runs"_s);
}

bool frmMain::event(QEvent* event)
{
    // Tool descriptions go to the help panel and leave the others standing;
    // a tool without one, or leaving one, brings the help hint back.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (tip.isEmpty())
            StatusHelpText();
        else if (QLabel* help = StatusPanel(S(u"Help")))
            help->setText(tip);
        // The event ends here. QMainWindow would show the tip as a temporary message of the status
        // bar, which hides the panels while it stands.
        return true;
    }
    return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlLogo && event->type() == QEvent::MouseButtonDblClick) {
        // This runs inside Qt's event delivery, through which no exception may pass, so the
        // command is wrapped here as UserAction wraps those started by signals.
        ReportUnexpected([this] { atbMain_ToolClick(u"ID_Velmark"_s); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Closes the other visible top-level windows one by one and stops at the first that refuses. Those
// closed before it stay closed, even though the program then goes on running.
bool frmMain::CloseOtherWindows()
{
    // The windows are collected before any is closed, because closing changes Qt's own list.
    // Closing one may also delete another; its QPointer then becomes null and is passed over.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !qobject_cast<frmSplash*>(window) &&
            window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            windows << window;
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isVisible() && !window->close())
            return false;
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Each open window asks about its own unsaved changes; a Cancel there
    // keeps the program running.
    if (!CloseOtherWindows()) {
        event->ignore();
        return;
    }
    // Reached only when no window has refused, so an exit that was cancelled does not get as far
    // as closing the help.
    HelpClose();
    event->accept();
}

// --- per-car windows and the page lead-in -------------------------------------

void frmMain::CommandReady(const QString& id, bool ready)
{
    // Updates both the lasting record in m_ready and the action's present state. The action must
    // already exist, so this cannot be called before BuildTools.
    if (ready)
        m_ready.insert(id);
    else
        m_ready.remove(id);
    Tool(id)->setEnabled(ready);
}

void frmMain::SetETPredictionFactory(ETPredictionFactory factory)
{
    const bool ready = static_cast<bool>(factory);
    // The wrapper turns the specific window pointer into the PerCarWindow that the registry works
    // with. The test must come first: a lambda around an empty factory would itself count as a
    // factory and fail only when called.
    if (ready)
        m_etPrediction.SetFactory(
            [factory](QWidget* owner) -> PerCarWindow* { return factory(owner); });
    else
        m_etPrediction.SetFactory({});
    CommandReady(u"ID_ETTS"_s, ready);
}

void frmMain::SetTuneUpFactory(TuneUpFactory factory)
{
    const bool ready = static_cast<bool>(factory);
    if (ready)
        m_tuneUp.SetFactory([factory](QWidget* owner) -> PerCarWindow* { return factory(owner); });
    else
        m_tuneUp.SetFactory({});
    CommandReady(u"ID_TuneUp"_s, ready);
}

int frmMain::FindpETPrediction(qint64 carId)
{
    return m_etPrediction.Find(carId);
}

int frmMain::FindpTuneUp(qint64 carId)
{
    return m_tuneUp.Find(carId);
}

bool frmMain::ValidpETPrediction(int slot)
{
    return m_etPrediction.Valid(slot);
}

bool frmMain::ValidpTuneUp(int slot)
{
    return m_tuneUp.Valid(slot);
}

// Each registry only ever holds windows its own factory made.
ETPredictionWindow* frmMain::pETPrediction(int slot) const
{
    // An empty slot gives null, and the cast keeps it null; the loop in CalcAllETPrediction tests
    // for that.
    return static_cast<ETPredictionWindow*>(m_etPrediction.Live(slot));
}

TuneUpWindow* frmMain::pTuneUp(int slot) const
{
    return static_cast<TuneUpWindow*>(m_tuneUp.Live(slot));
}

// Tells two cases apart: no value means that the current car has no record, while an empty text
// means that the car exists without a number. PerCarWindowShow words its message accordingly.
std::optional<QString> frmMain::GetCar_num()
{
    const std::optional<Record> car = CarRead(gDb, m_context.carId);
    if (!car)
        return std::nullopt;
    return car->text(u"sCar_num"_s);
}

void frmMain::ETPredictionShow()
{
    PerCarWindowShow(m_etPrediction, u"ET Prediction"_s);
}

void frmMain::TuneUpShow()
{
    PerCarWindowShow(m_tuneUp, u"Tune Up"_s);
}

// Shared by both kinds of per-car window. The number is checked before the registry is asked, so a
// car without one gets a message naming the remedy and no window is made for it.
void frmMain::PerCarWindowShow(PerCarRegistry& registry, const QString& kind)
{
    // The window's results are known on the pager by the car number alone.
    const std::optional<QString> number = GetCar_num();
    if (!number || number->trimmed().isEmpty()) {
        MsgRequest request;
        request.icon = MsgIcon::Exclamation;
        request.text =
            number ? u"The car %1 has no car number. Enter its number in the Cars "
                     "window, then open its %2 window."_s.arg(m_context.carDesc.trimmed(), kind)
                   : u"There is no car to open the %1 window for. Add a car in "
                     "the Cars window first."_s.arg(kind);
        MsgShow(request);
        return;
    }
    // The windows are registered by the car's id and not by its number, which serves only for the
    // check above.
    registry.Show(m_context.carId, this);
}

// Passes new weather figures to each open window and lets it calculate at once. Slots count from 1
// up to and including kSlots, and empty ones are skipped. The boxes are filled before cmdCalc_Auto
// is called, and a window may leave a box null when it has none.
void frmMain::CalcAllETPrediction(const QString& corrFactor, const QString& densityAlt)
{
    for (int slot = 1; slot <= PerCarRegistry::kSlots; ++slot) {
        ETPredictionWindow* window = pETPrediction(slot);
        if (!window)
            continue;
        const ETPredictionWindow::NewValueBoxes boxes = window->NewValues();
        for (QLineEdit* box : {boxes.txtNewCorr, boxes.txtTSNewCorr})
            if (box)
                box->setText(corrFactor);
        if (boxes.txtNewDA)
            boxes.txtNewDA->setText(densityAlt);
        window->cmdCalc_Auto();
    }
}

// Works as CalcAllETPrediction does, with one figure: the air density goes into up to three boxes
// of each open window before that window calculates.
void frmMain::CalcAllTuneUp(const QString& airDensity)
{
    for (int slot = 1; slot <= PerCarRegistry::kSlots; ++slot) {
        TuneUpWindow* window = pTuneUp(slot);
        if (!window)
            continue;
        const TuneUpWindow::NewValueBoxes boxes = window->NewValues();
        for (QLineEdit* box : {boxes.txtNewADR, boxes.txtFINewADR, boxes.txtPreNewADR})
            if (box)
                box->setText(airDensity);
        window->cmdCalc_Auto();
    }
}

// Lines gather in m_pageLeadin until ClearPageLeadin empties it; PageLeadinAdd gets the text so
// far and returns the whole new one.
void frmMain::AddPageLeadin(const QString& line)
{
    m_pageLeadin = PageLeadinAdd(m_pageLeadin, line);
}

void frmMain::ClearPageLeadin()
{
    m_pageLeadin.clear();
}
