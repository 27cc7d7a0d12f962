#pragma once

#include "data/RunContext.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/NotesView.h"
#include "ui/common/RunWindowLink.h"
#include "ui/main/PerCarRegistry.h"
#include "ui/main/RunGrid.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QSplitter;
class QStatusBar;
class DataGrid;

// The value of an option on the command line: the first argument holding the
// key (case counts, also inside a longer word), from the text after the
// key's "=" to the end of that argument. One argument is one value, so a
// folder may hold blanks. Empty when no argument holds the key.
QString CommandLineValue(const QStringList& arguments, const QString& key);

// The weather program's folder: "dir=" from the command line, else ~/Skyvane.
QString WeatherFolderFrom(const QStringList& arguments);

// The program's main window: the run grid of the current car and the bars
// from which every other window is opened, the one place that knows them
// all. It holds the context the other windows read through MainWindowLink:
// the current car, event, track and view and the run filter.
class frmMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    // Loads the window without showing it. arguments: the command line after
    // the program's name.
    explicit frmMain(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window, while it exists.
    static frmMain* Instance();

    bool ProEdition() const { return m_proEdition; }
    const QString& PageLeadin() const { return m_pageLeadin; }
    const QString& WeatherFolder() const override { return m_weatherFolder; }

    // Grid lock: the run and tune-up windows hold one while they are open;
    // the run grid takes no input until every lock is released.
    void ForbidSelectDifferentRun() override;
    void AllowSelectDifferentRun() override;
    int GridLockCount() const { return m_gridLockCount; }

    // The context. Writing a value changes nothing else: no list, no grid.
    const RunContext& Context() const { return m_context; }
    QString CurrentCarDesc() const { return m_context.carDesc; }
    void SetCurrentCarDesc(const QString& value) { m_context.carDesc = value; }
    qint64 CurrentCarId() const override { return m_context.carId; }
    void SetCurrentCarId(qint64 value) { m_context.carId = value; }
    QString CurrentEventDesc() const { return m_context.eventDesc; }
    void SetCurrentEventDesc(const QString& value) { m_context.eventDesc = value; }
    qint64 CurrentEventId() const override { return m_context.eventId; }
    void SetCurrentEventId(qint64 value) { m_context.eventId = value; }
    QString CurrentTrackDesc() const { return m_context.trackDesc; }
    void SetCurrentTrackDesc(const QString& value) { m_context.trackDesc = value; }
    qint64 CurrentTrackId() const { return m_context.trackId; }
    void SetCurrentTrackId(qint64 value) { m_context.trackId = value; }
    // The list the grid shows: "ID_Runs".
    QString CurrentView() const override { return m_context.listKey; }
    void SetCurrentView(const QString& value) { m_context.listKey = value; }
    // The lView_id chosen in the views list.
    qint64 CurrentViewId() const { return m_context.viewId; }
    // The run filter: its description, and its statement with the values
    // bound to it, made from its conditions with the current car, event and
    // track (empty while no filter is in force). Reading the statement checks
    // its names against the schema: a DataError when one is gone.
    QString RunFilterString() const { return m_context.filter.description; }
    void SetRunFilterString(const QString& value) { m_context.filter.description = value; }
    QString RunFilterSQL() const;
    QVariantList RunFilterParams() const;
    bool RunFilterActive() const { return m_context.filter.active; }
    void SetRunFilterActive(bool value) { m_context.filter.active = value; }
    // Sets the filter; the grid follows at the next load (FilterApply).
    void SetRunFilter(const RunFilter& filter) { m_context.filter = filter; }
    // After the filter window applied a filter: the run list again, now under it.
    void FilterApply();

    QWidget* MainWidget() override { return this; }
    DataGrid* MainGrid() const override { return ssdbgMain; }

    // The toolbar lists and a choice in one of them.
    void ListAfterSave(MainList list) override;
    void ListAfterDelete(MainList list, qint64 deletedKey) override;
    void CarsLoad();
    void EventsLoad();
    void TrackLoad();
    void ViewsLoad() override;
    void atbMain_CtlClick(const QString& id);
    // Enables the delete tool while the grid shows the run list.
    void DeleteToolSetup();

    // Runs the command of a tool, as a click on it would. Every id, also one
    // without a command, is kept as the last command.
    void atbMain_ToolClick(const QString& id);
    // The id of the last command: "ID_New" asks the run window for a new run.
    const QString& LastCommand() const override { return m_lastCommand; }
    void SetLastCommand(const QString& id) override { m_lastCommand = id; }

    // Fills the run grid for a list key.
    void GridLoad(const QString& listKey);
    // The view editor's OK: the grid of the current list (the run list when
    // it has none yet) with these catalogue columns in this order in place
    // of the view's, loaded as GridLoad loads it; the run that was current
    // stays current when it is still there. The views list and its choice
    // stay; the next GridLoad brings the view's own columns back.
    void GridLayoutApply(const std::vector<qint64>& layoutIds);
    // Refills the views list and selects the view with that key in it; the
    // grid shows it, but unlike the user's choice it does not become the
    // default view. Only refills the list when no view has the key.
    void ViewChoose(qint64 viewId);
    // The grid's row click, also run by the grid load: notes and delete tool.
    void ssdbgMain_Click();
    void ssdbgMain_GotFocus();
    // Shows the notes of the grid's current run; empties the pane when the
    // grid has no current run.
    void NotesShow() override;
    // The open-record path (double-click, Enter, Insert, "ID_New",
    // "ID_NewRun", "ID_Open"): the run window for a new run when the last
    // command asked for one or the grid is empty, else for the current run.
    void ssdbgMain_DblClick();
    // Delete, Insert and Enter on the grid run "ID_Delete" (while that tool
    // is enabled), "ID_New" and "ID_Open".
    void ssdbgMain_KeyDown(int key, Qt::KeyboardModifiers shift);
    // "ID_Delete": deletes the grid's current run after the user confirms;
    // an open run window deletes its own run instead.
    void RecordDelete();
    // The run window as the open-record path and the delete reach it,
    // installed in the constructor. Without one, "ID_New", "ID_NewRun" and
    // "ID_Open" stay disabled and the path opens nothing.
    void SetRunWindowLink(std::unique_ptr<RunWindowLink> link);

    // Per-car windows: up to 100 ET-prediction and 100 tune-up windows, one
    // per car, found by car id (slots 1 to 100; see ui/common/PerCarWindow.h).
    // The window kinds install their factories here; a command whose kind
    // has none stays disabled.
    using ETPredictionFactory = std::function<ETPredictionWindow*(QWidget* owner)>;
    using TuneUpFactory = std::function<TuneUpWindow*(QWidget* owner)>;
    void SetETPredictionFactory(ETPredictionFactory factory);
    void SetTuneUpFactory(TuneUpFactory factory);
    // The slot of the car's open window, or 0; frees slots of closed windows.
    int FindpETPrediction(qint64 carId);
    int FindpTuneUp(qint64 carId);
    // Whether the slot holds an open window; frees it when its window was closed.
    bool ValidpETPrediction(int slot);
    bool ValidpTuneUp(int slot);
    // The open window of a slot, or null.
    ETPredictionWindow* pETPrediction(int slot) const;
    TuneUpWindow* pTuneUp(int slot) const;
    // "ID_ETTS" and "ID_TuneUp": the current car's window, brought to the
    // front and reloaded when it is open, else opened in the lowest free slot.
    void ETPredictionShow();
    void TuneUpShow();
    // Called by the weather window on each recalculation: writes the values
    // into the new-value boxes of every open window, in slot order, and has
    // each recalculate and report its lead-in entry.
    void CalcAllETPrediction(const QString& corrFactor, const QString& densityAlt) override;
    void CalcAllTuneUp(const QString& airDensity) override;
    // The page lead-in: entries of the per-car windows, one line feed apart.
    void AddPageLeadin(const QString& line) override;
    void ClearPageLeadin() override;
    QString GetPageLeadin() const override { return m_pageLeadin; }
    // The current car's number; none when there is no current car.
    std::optional<QString> GetCar_num();

    // Finishes the load once the database is current: lists, grid, notes.
    void Form_Load_Stuff();
    // After the database file was replaced: every list and the grid read
    // again from the new file; the run filter goes, its values belonged to
    // the file that was.
    void DataReload();
    // Closes every other open window through its own close; false when one
    // refused (its user chose Cancel).
    bool CloseOtherWindows();
    bool FormLoading() const { return m_formLoading; }

    // Whether a tool's command is there from the start: built into the
    // dispatcher or a line of the window opening table. A tool without one
    // stays disabled until what it needs is installed (the run window's
    // link, a per-car factory).
    static bool CommandExists(const QString& id);

    // A tool by its id: the one action behind its every button and menu entry.
    QAction* Tool(const QString& id) const;
    QStringList ToolIds() const;
    // The list of a combo tool: "ID_CarList", "ID_EventList", "ID_TrackList", "ID_Views".
    QComboBox* ToolList(const QString& id) const;
    // A status-bar panel: "Msg", "Help" or "Error".
    QLabel* StatusPanel(const QString& key) const;

    QSplitter* splMain = nullptr;
    QLabel* pnlTitleBar = nullptr;
    QLabel* pnlLogo = nullptr;
    DataGrid* ssdbgMain = nullptr;
    NotesView* rtbNotes = nullptr;
    QStatusBar* stbMain = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTools();
    void BuildPanes();
    QAction* AddTool(const QString& id);
    void AddListTool(class QToolBar* bar, const QString& id, int width, const QString& tip);
    void AddLabelTool(QToolBar* bar, const QString& id, const QString& caption);
    void RunList(const QString& tip);
    void FilterToggle();
    void CalculatorStart();
    void MakerPageOpen();
    // Opens the window of a tool by its line in the opening table.
    void WindowOpen(const QString& id);
    void GridFill(const QString& listKey, const std::optional<std::vector<qint64>>& layout);
    // The grid of the view selected in the views list.
    void ViewGridLoad();
    // Refills a car, event or track list and takes its selection as the context.
    void ContextListLoad(const QString& id, const struct ToolbarList& fill, qint64& currentId,
                         QString& currentDesc);
    void PerCarWindowShow(PerCarRegistry& registry, const QString& kind);
    void CommandReady(const QString& id, bool ready);

    bool m_proEdition = false;
    QString m_pageLeadin;
    QString m_weatherFolder;
    bool m_formLoading = false;
    int m_gridLockCount = 0;
    QString m_lastCommand;

    RunContext m_context;
    ReportedOnce m_gridReported;

    std::unique_ptr<RunWindowLink> m_runWindow;
    PerCarRegistry m_etPrediction;
    PerCarRegistry m_tuneUp;

    QHash<QString, QAction*> m_tools;
    QSet<QString> m_ready; // tools whose command exists
    QHash<QString, QComboBox*> m_lists;
    QHash<QString, QLabel*> m_panels;
};
