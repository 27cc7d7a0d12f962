#pragma once

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QVariantList>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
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
// from which every other window is opened. It holds the context the other
// windows read: the current car, event, track and view and the run filter.
class frmMain : public QMainWindow {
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
    void SetPageLeadin(const QString& text) { m_pageLeadin = text; }
    const QString& WeatherFolder() const { return m_weatherFolder; }

    // Grid lock: the run and tune-up windows hold one while they are open;
    // the run grid takes no input until every lock is released.
    void ForbidSelectDifferentRun();
    void AllowSelectDifferentRun();
    int GridLockCount() const { return m_gridLockCount; }

    // The context. Writing a value changes nothing else: no list, no grid.
    QString CurrentCarDesc() const { return m_currentCarDesc; }
    void SetCurrentCarDesc(const QString& value) { m_currentCarDesc = value; }
    int CurrentCarId() const { return m_currentCarId; }
    void SetCurrentCarId(int value) { m_currentCarId = value; }
    QString CurrentEventDesc() const { return m_currentEventDesc; }
    void SetCurrentEventDesc(const QString& value) { m_currentEventDesc = value; }
    int CurrentEventId() const { return m_currentEventId; }
    void SetCurrentEventId(int value) { m_currentEventId = value; }
    QString CurrentTrackDesc() const { return m_currentTrackDesc; }
    void SetCurrentTrackDesc(const QString& value) { m_currentTrackDesc = value; }
    int CurrentTrackId() const { return m_currentTrackId; }
    void SetCurrentTrackId(int value) { m_currentTrackId = value; }
    QString CurrentView() const { return m_currentView; }
    void SetCurrentView(const QString& value) { m_currentView = value; }
    QString RunFilterString() const { return m_runFilterString; }
    void SetRunFilterString(const QString& value) { m_runFilterString = value; }
    QString RunFilterSQL() const { return m_runFilterSQL; }
    void SetRunFilterSQL(const QString& value) { m_runFilterSQL = value; }
    // The values bound to the placeholders of RunFilterSQL, in order.
    QVariantList RunFilterParams() const { return m_runFilterParams; }
    void SetRunFilterParams(const QVariantList& value) { m_runFilterParams = value; }
    bool RunFilterActive() const { return m_runFilterActive; }
    void SetRunFilterActive(bool value) { m_runFilterActive = value; }

    // The toolbar lists and a choice in one of them.
    void CarsLoad();
    void EventsLoad();
    void TrackLoad();
    void ViewsLoad();
    void atbMain_CtlClick(const QString& id);
    // Enables the delete tool while the grid shows the run list.
    void DeleteToolSetup();

    // Runs the command of a tool, as a click on it would. Every id, also one
    // without a command, is kept as the last command.
    void atbMain_ToolClick(const QString& id);
    // The id of the last command: "ID_New" asks the run window for a new run.
    const QString& LastCommand() const { return m_lastCommand; }
    void SetLastCommand(const QString& id) { m_lastCommand = id; }

    // Fills the run grid for a list key.
    void GridLoad(const QString& listKey);
    // The grid's row click, also run by the grid load: notes and delete tool.
    void ssdbgMain_Click();
    void ssdbgMain_GotFocus();
    // Shows the notes of the grid's current run.
    void NotesShow();

    // Finishes the load once the database is current: lists, grid, notes.
    void Form_Load_Stuff();
    bool FormLoading() const { return m_formLoading; }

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
    QPlainTextEdit* rtbNotes = nullptr;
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
    void EditCommand(const QString& id);
    // Refills a car, event or track list and takes its selection as the context.
    void ContextListLoad(const QString& id, const struct ToolbarList& fill, int& currentId,
                         QString& currentDesc);
    // Closes every other open window through its own close; false when one refused.
    bool CloseOtherWindows();

    bool m_proEdition = false;
    QString m_pageLeadin;
    QString m_weatherFolder;
    bool m_formLoading = false;
    int m_gridLockCount = 0;
    QString m_lastCommand;

    int m_currentCarId = 0;
    QString m_currentCarDesc;
    int m_currentEventId = 0;
    QString m_currentEventDesc;
    int m_currentTrackId = 0;
    QString m_currentTrackDesc;
    QString m_currentView;
    QString m_runFilterString;
    QString m_runFilterSQL;
    QVariantList m_runFilterParams;
    bool m_runFilterActive = false;

    QHash<QString, QAction*> m_tools;
    QSet<QString> m_ready; // tools whose command exists
    QHash<QString, QComboBox*> m_lists;
    QHash<QString, QLabel*> m_panels;
};
