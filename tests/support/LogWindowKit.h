#pragma once

#include "tests/support/TestSupport.h"
#include "tests/support/WindowKit.h"

#include <QObject>
#include <QString>

#include <memory>

class DataGrid;
class frmMain;

// What the log window tests (expenses, maintenance) share: a fresh database
// with the test's rows, the main window over it and the log window that the
// main toolbar opens.
//   init():    QVERIFY(mainShow(rows));
//   cleanup(): kitCleanup();
class LogWindowTest : public QObject {
protected:
    // A fresh database, the rows' script run on it, then the main window shown.
    [[nodiscard]] bool mainShow(const QString& rows);
    // Closes every window, answering No to the prompts, and drops the database.
    void kitCleanup();

    // Opens the window of that objectName by the main toolbar's tool and
    // drives it as ui(); null when none opened or it did not become active.
    QWidget* open(const QString& tool, const QString& name);
    TestSupport::WindowDriver& ui() { return *m_drv; }
    // Types the text over the field; an empty text clears it.
    bool typeOver(const QString& field, const QString& text);
    // Clicks into the grid's row, as the user picks it.
    static void GridRowClick(DataGrid* grid, int row);

    // The ways a racer saves the edits, as rows of a column "how": Ctrl+S,
    // the toolbar's Save, and Yes to the row question over the next row.
    static void SaveWaysData();
    // Saves as the row says; for "Yes", Down in the grid picks the next row.
    [[nodiscard]] bool saveBy(const QString& how, const QString& grid);

    std::unique_ptr<TestSupport::FreshDatabase> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_mainDrv;
    std::unique_ptr<TestSupport::WindowDriver> m_drv;
};
