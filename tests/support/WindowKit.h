#pragma once

// How to write a window test
// --------------------------
// One test program per window, one QObject class, every test function on its
// own database:
//
//   class TestFrmCars : public QObject {
//       Q_OBJECT
//   private slots:
//       void initTestCase() { TestSupport::InitEnvironment(); }
//       void init() { m_db = std::make_unique<TestSupport::FreshDatabase>(); }
//       void cleanup() { TestSupport::CloseWindows(); m_db.reset(); }
//       void savesANewCar();
//   private:
//       std::unique_ptr<TestSupport::FreshDatabase> m_db;
//   };
//
//   void TestFrmCars::savesANewCar()
//   {
//       frmMain main;
//       TestSupport::WindowDriver ui(&main);
//       QVERIFY(ui.show());
//       QVERIFY(ui.trigger(u"ID_Cars"_s));                // as the toolbar click does
//       TestSupport::WindowDriver cars(TestSupport::OpenWindow(u"frmCars"_s));
//       QVERIFY(cars.type(u"txtCarName"_s, u"dragster"_s));
//       cars.answer(MsgResult::Yes);                      // the next box's answer
//       QVERIFY(cars.trigger(u"ID_Save"_s));
//       QCOMPARE(cars.boxes().texts(), QStringList{...}); // every box that was shown
//       QCOMPARE(m_db->db().scalar(u"SELECT sCar_nm FROM tblCars ..."_s), ...);
//   }
//
// - Rows a test needs are inserted by the test into its own database; never
//   delete another test's rows, never rely on the order of the functions
//   (tst_frmmain also runs reversed in CI).
// - Drive the window as a user does: controls by objectName (the control's
//   member name), tools by their id, combo choices by their text. Each driver
//   call returns false, and says why on the test log, when the user could not
//   have done it (no such control, a disabled tool): wrap it in QVERIFY.
// - While a driver lives no message box is shown: each is recorded and
//   answered from answer(), else by its default button. With several drivers
//   alive, the one made last gets the boxes. After showBoxes() they are also
//   shown and clicked, for tests of focus and activation.
// - Grid cells are edited as the user does: clickCell, typeInCell and
//   chooseInCell click into the cell and use its own editor.
// - Every grid model the window has when its driver is made is watched by
//   QAbstractItemModelTester; a grid tested alone is a WatchedGrid.
// - Cases that differ only in data are one function with a _data table.

#include "data/Message.h"
#include "tests/support/TestSupport.h"
#include "ui/common/DataGrid.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QObject;

namespace TestSupport {

// Drives one window as its user would.
class WindowDriver {
public:
    explicit WindowDriver(QWidget* window);
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    QWidget* window() const { return m_window; }

    // Shows the window and waits until it is the active one, so that focus
    // moves as it does for the user.
    [[nodiscard]] bool show();

    // The window's control of that objectName and type; nullptr (and a line
    // on the log) when there is none.
    template<typename T = QWidget> T* control(const QString& name) const
    {
        T* found = m_window ? m_window->findChild<T*>(name) : nullptr;
        if (!found)
            missing(name);
        return found;
    }
    // The tool of that id (a QAction's objectName); nullptr when there is none.
    QAction* tool(const QString& id) const;

    // Gives the control the focus, as a click into it does; the control that
    // had it is left.
    [[nodiscard]] bool focus(const QString& name);
    // Focuses the field, selects what it holds and types the text key by key
    // (line edits, masked or not; editable combo boxes; plain-text boxes).
    [[nodiscard]] bool type(const QString& name, const QString& text);
    // Clicks a button (push, radio, check or tool button).
    [[nodiscard]] bool click(const QString& name);
    // Picks the entry with that text in a combo box, as the user does from its list.
    [[nodiscard]] bool choose(const QString& name, const QString& text);
    // Runs a tool by its id; false when no tool has it or it is disabled or hidden.
    [[nodiscard]] bool trigger(const QString& id);

    // Cells of a DataGrid, found by the grid's name, the row and the name of
    // the column. Clicks into the cell (a check box ticks or unticks).
    [[nodiscard]] bool clickCell(const QString& grid, int row, const QString& column);
    // Clicks into the cell and types the text into its editor, over what it
    // held (text cells and drop-down cells that take typing).
    [[nodiscard]] bool typeInCell(const QString& grid, int row, const QString& column,
                                  const QString& text);
    // Clicks into the cell, opens its list and clicks the entry with that text.
    [[nodiscard]] bool chooseInCell(const QString& grid, int row, const QString& column,
                                    const QString& text);

    // The message boxes shown while the driver lives, and the answers to give.
    MsgScript& boxes() { return m_boxes; }
    void answer(MsgResult result) { m_boxes.answer(result); }
    // From now on each box is also shown for real, as a modal dialog over the
    // active window, and answered by a click once it is active: for tests of
    // what a box does to the activation and the focus of the windows.
    // `afterEach` runs as each box has closed and the window under it is
    // made active again, as a desktop does (where the user's focus goes next).
    void showBoxes(std::function<void()> afterEach = {});
    // showBoxes(), and once each box is answered the window is active again
    // with the focus in `field`, as a desktop gives it back. A question that
    // came back by itself for ever would keep the test from ending: past a
    // dozen boxes the focus goes to the window instead.
    void showBoxesFocusBack(QWidget* field);

private:
    void missing(const QString& name) const;
    // The cell's grid, scrolled to show it, and its index; null when there is
    // no such grid, row or shown column.
    DataGrid* cell(const QString& grid, int row, const QString& column, QModelIndex& index) const;
    // The editor of the cell after a click into it; null for a cell without one.
    QWidget* openCell(const QString& grid, int row, const QString& column);

    QPointer<QWidget> m_window;
    MsgScript m_boxes;
};

// Puts a QAbstractItemModelTester on every grid model under root (the models
// of DataGrid); it fails the running test when a model breaks its contract.
void WatchModels(QObject* root);

// A DataGrid whose model is watched from the start, for tests of a grid alone.
class WatchedGrid : public DataGrid {
public:
    WatchedGrid() { WatchModels(this); }
};

// The visible top-level window of that objectName, e.g. a window the main
// toolbar opened; nullptr when none is open.
QWidget* OpenWindow(const QString& name);

// Closes every visible top-level window, for cleanup().
void CloseWindows();

// Waits until no box is open and what followed the last one (the activation,
// the focus, what they set off) has run.
void BoxesSettle();

// A key as a desktop delivers it: the press to the widget with the focus,
// then what the press set off (a move to the next field) runs, then the
// release goes to the widget that has the focus by then.
void KeyStroke(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Drags a text from another program over the widget and drops it at `at`,
// as a mouse does: false when the widget took no part of it.
[[nodiscard]] bool DropText(QWidget* target, const QPoint& at, const QString& text);

// True when the box draws the whole text, caret after it, without scrolling
// it: the room inside its frame and margins, as the box lays out its line.
[[nodiscard]] bool TextShownWhole(const QLineEdit* box, const QString& text);

} // namespace TestSupport
