#pragma once

#include <QString>
#include <QtGlobal>

class DataGrid;
class QWidget;

// The main window's car, event and track lists, kept in step by the record
// windows.
enum class MainList {
    Cars,   // "ID_CarList", CurrentCarId
    Events, // "ID_EventList", CurrentEventId
    Tracks, // "ID_TrackList", CurrentTrackId
};

// The main window as every other window reaches it: the run context, the
// lists, the run grid and its lock, the page lead-in and the weather folder.
// frmMain is the one in the program and installs itself; a test may install
// a stand-in of its own. Only ui/main knows frmMain.
class MainWindowLink {
public:
    MainWindowLink() = default;
    virtual ~MainWindowLink();
    MainWindowLink(const MainWindowLink&) = delete;
    MainWindowLink& operator=(const MainWindowLink&) = delete;

    // The main window itself: the owner of the windows it opens.
    virtual QWidget* MainWidget() = 0;

    // The run context.
    virtual qint64 CurrentCarId() const = 0;
    virtual qint64 CurrentEventId() const = 0;
    // The list the grid shows: "ID_Runs".
    virtual QString CurrentView() const = 0;
    // The id of the last command: "ID_New" asks the run window for a new run.
    virtual const QString& LastCommand() const = 0;
    virtual void SetLastCommand(const QString& id) = 0;

    // The lists. After a save the list is read again and the current record
    // stays current, its entry selected and its description the entry's
    // text; the run grid is left as it is. Should the current record no
    // longer be listed (there was none before the first car), the list's own
    // choice becomes current and the grid follows it.
    virtual void ListAfterSave(MainList list) = 0;
    // After a delete the list is read again; the current record stays
    // current unless it was the one deleted, when the list's own choice
    // takes its place; the main window then takes the selection as its
    // choice and fills the grid.
    virtual void ListAfterDelete(MainList list, qint64 deletedKey) = 0;
    // Refills the views list after the run window renamed a custom field.
    virtual void ViewsLoad() = 0;

    // The run grid, and the notes pane that shows its current run.
    virtual DataGrid* MainGrid() const = 0;
    virtual void NotesShow() = 0;
    // Grid lock: the run and tune-up windows hold one while they are open;
    // the run grid takes no input until every lock is released.
    virtual void ForbidSelectDifferentRun() = 0;
    virtual void AllowSelectDifferentRun() = 0;

    // The page lead-in: entries of the per-car windows, one line feed apart.
    virtual void AddPageLeadin(const QString& line) = 0;
    virtual void ClearPageLeadin() = 0;
    virtual QString GetPageLeadin() const = 0;
    // Called by the weather window on each recalculation: the new weather
    // goes to every open ET-prediction and tune-up window.
    virtual void CalcAllETPrediction(const QString& corrFactor, const QString& densityAlt) = 0;
    virtual void CalcAllTuneUp(const QString& airDensity) = 0;

    // The weather program's folder.
    virtual const QString& WeatherFolder() const = 0;
};

// The installed main window, or null while there is none.
MainWindowLink* MainWindow();
// Installs the main window; null removes it.
void MainWindowSet(MainWindowLink* main);

// The record windows' part in the lists: nothing while there is no main
// window.
void MainListAfterSave(MainList list);
void MainListAfterDelete(MainList list, qint64 deletedKey);
