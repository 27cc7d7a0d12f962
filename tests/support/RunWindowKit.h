#pragma once

#include "tests/support/RunFixture.h"
#include "tests/support/WindowKit.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class frmMain;
class frmRun;

// What the run window tests share: a RunFixture database, the main window
// over it and the run window it opens, driven through the main toolbar.
//   init():    kitInit(); add the test's runs; QVERIFY(mainShow());
//   cleanup(): kitCleanup();
class RunWindowTest : public QObject {
protected:
    void kitInit();
    // Makes car 7 the default, then shows the main window with its grid loaded.
    [[nodiscard]] bool mainShow(const QStringList& arguments = {});
    // Closes every window, answering No to a save prompt, and drops the database.
    void kitCleanup();

    // Opens the run window by a main toolbar tool, active as for the user,
    // and drives it as m_run; null when none opened.
    frmRun* open(const QString& tool);
    // Makes the grid row of the run current, as a click does, and opens it;
    // null when the grid has no such row.
    frmRun* openRun(qint64 runId);
    // A new run under the main window's event, chosen first unless empty.
    frmRun* openNew(const QString& event = QString());
    frmRun* runWindow() const;

    std::unique_ptr<RunFixture> m_db;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<TestSupport::WindowDriver> m_ui;
    std::unique_ptr<TestSupport::WindowDriver> m_run;
};
