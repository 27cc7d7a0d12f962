#pragma once

#include "ui/common/DataGrid.h"
#include "ui/common/MainWindowLink.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

namespace TestSupport {

// A main window of the test's own, for a window tested without the whole of
// frmMain: it holds the context the test sets, an empty grid, and counts what
// the window asks of it. It is the installed main window while it lives; the
// one before it comes back after.
class FakeMainWindow : public QWidget, public MainWindowLink {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    QWidget* MainWidget() override { return this; }
    qint64 CurrentCarId() const override { return carId; }
    qint64 CurrentEventId() const override { return eventId; }
    QString CurrentView() const override { return view; }
    const QString& LastCommand() const override { return lastCommand; }
    void SetLastCommand(const QString& id) override { lastCommand = id; }
    void ListAfterSave(MainList list) override { listsSaved << list; }
    void ListAfterDelete(MainList list, qint64 deletedKey) override
    {
        listsDeleted << qMakePair(list, deletedKey);
    }
    void ViewsLoad() override { ++viewsLoads; }
    DataGrid* MainGrid() const override { return grid; }
    void NotesShow() override { ++notesShown; }
    void ForbidSelectDifferentRun() override { ++gridLocks; }
    void AllowSelectDifferentRun() override { --gridLocks; }
    void AddPageLeadin(const QString& line) override;
    void ClearPageLeadin() override { pageLeadin.clear(); }
    QString GetPageLeadin() const override { return pageLeadin; }
    void CalcAllETPrediction(const QString& corrFactor, const QString& densityAlt) override
    {
        pushes << corrFactor + u'|' + densityAlt;
    }
    void CalcAllTuneUp(const QString& airDensity) override { pushes << airDensity; }
    const QString& WeatherFolder() const override { return weatherFolder; }

    qint64 carId = 0;
    qint64 eventId = 0;
    QString view;
    QString lastCommand;
    QString weatherFolder;
    QString pageLeadin;
    DataGrid* grid = nullptr;
    // What the window asked for, in order.
    QList<MainList> listsSaved;
    QList<QPair<MainList, qint64>> listsDeleted;
    QStringList pushes;
    int viewsLoads = 0;
    int notesShown = 0;
    int gridLocks = 0;

private:
    MainWindowLink* m_before = nullptr;
};

} // namespace TestSupport
