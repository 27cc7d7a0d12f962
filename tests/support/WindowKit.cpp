/*
 * Drives windows as a user would: finds controls by object name, checks that they can be used,
 * then sends mouse, key or action events. A refused step logs a warning and returns false or null,
 * so the test fails at the step and the log tells why. Cell methods build on each other: cell()
 * checks and scrolls, openCell() clicks and opens the editor, and typeInCell() and chooseInCell()
 * work in that editor. Message boxes block their caller, so their answers are queued before the
 * box opens. The free functions cover top-level windows, drops, key strokes and model checks.
 */
#include "tests/support/WindowKit.h"

#include "ui/common/DataGrid.h"
#include "ui/common/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {

// Lets the warnings name the window even when there is none.
QString NameOf(const QWidget* window)
{
    return window ? window->objectName() : u"(no window)"_s;
}

} // namespace

// Shows real message boxes and clicks the scripted answer in each. MsgBoxExec() does not return
// until the box closes, so the click has to be queued first: the zero timer fires inside the box's
// own event loop, when the box is already the active modal widget.
void WindowDriver::showBoxes(std::function<void()> afterEach)
{
    m_boxes.showWith([afterEach](const MsgRequest& request, MsgResult answer) {
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                qWarning("WindowDriver: the box was not shown");
                return;
            }
            if (!QTest::qWaitForWindowActive(box))
                qWarning("WindowDriver: the box did not become active");
            // Without a button for the answer the box is rejected, as otherwise it would stay open
            // and the test would hang.
            if (QAbstractButton* button = MsgBoxButton(box, answer))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->reject();
        });
        // As a window manager does, the window the box was shown over is
        // active again once it closes.
        const QPointer<QWidget> under = QApplication::activeWindow();
        const MsgResult given = MsgBoxExec(request);
        // The pointer is null when no window was active or when it was destroyed while the box was
        // open.
        if (under)
            under->activateWindow();
        // Runs after the old window was asked to become active, so a focus change made here has
        // the last word.
        if (afterEach)
            afterEach();
        return given;
    });
}

void WindowDriver::showBoxesFocusBack(QWidget* field)
{
    const QPointer<QWidget> back(field);
    showBoxes([this, back] {
        if (!back)
            return;
        // A field that raises a box whenever the focus returns to it would go on forever. Once
        // more than 12 boxes are on record the focus goes to the window instead, which breaks the
        // circle and lets the test fail on the count.
        if (m_boxes.shown().size() > 12)
            back->window()->setFocus(Qt::OtherFocusReason);
        else
            back->setFocus(Qt::ActiveWindowFocusReason);
    });
}

// Watching starts here, so models already in the window are checked during the whole test. Models
// created later need another WatchModels() call.
WindowDriver::WindowDriver(QWidget* window)
    : m_window(window)
{
    if (!window)
        qWarning("WindowDriver: no window to drive");
    else
        WatchModels(window);
}

bool WindowDriver::show()
{
    if (!m_window)
        return false;
    m_window->show();
    m_window->activateWindow();
    // Focus and key events depend on the active window, so a window that is merely visible does
    // not count as shown.
    if (!QTest::qWaitForWindowActive(m_window)) {
        qWarning("WindowDriver: %s did not become active", qUtf8Printable(NameOf(m_window)));
        return false;
    }
    return true;
}

void WindowDriver::missing(const QString& name) const
{
    qWarning("WindowDriver: %s has no control %s", qUtf8Printable(NameOf(m_window)),
             qUtf8Printable(name));
}

QAction* WindowDriver::tool(const QString& id) const
{
    if (!m_window)
        return nullptr;
    // A combo tool's own action carries the id too; the tool is the command.
    for (QAction* action : m_window->findChildren<QAction*>(id))
        if (!qobject_cast<QWidgetAction*>(action))
            return action;
    qWarning("WindowDriver: %s has no tool %s", qUtf8Printable(NameOf(m_window)),
             qUtf8Printable(id));
    return nullptr;
}

// A hidden or disabled widget is refused, because setFocus() on it would not give it the focus now
// and the test would go on in the wrong field.
bool WindowDriver::focus(const QString& name)
{
    QWidget* widget = control(name);
    if (!widget)
        return false;
    if (!widget->isEnabled() || !widget->isVisible()) {
        qWarning("WindowDriver: %s cannot take the focus (hidden or disabled)",
                 qUtf8Printable(name));
        return false;
    }
    widget->setFocus(Qt::MouseFocusReason);
    // Lets events queued by the focus change run before the caller looks at the result.
    QApplication::processEvents();
    return true;
}

// Replaces the content of a text field by selecting it all and sending keys. Each kind of field
// has its own way to select, and a widget of another kind is refused. A disabled field is refused
// too, while a hidden one only goes without the focus.
bool WindowDriver::type(const QString& name, const QString& text)
{
    QWidget* widget = control(name);
    if (!widget)
        return false;
    if (!widget->isEnabled()) {
        qWarning("WindowDriver: %s is disabled", qUtf8Printable(name));
        return false;
    }
    if (widget->isVisible())
        widget->setFocus(Qt::MouseFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (!combo->lineEdit()) {
            qWarning("WindowDriver: %s takes no typing; choose() an entry", qUtf8Printable(name));
            return false;
        }
        // The keys reach the combo box, as the keyboard's do: its edit field
        // has the box as its focus proxy, and the type-ahead listens there.
        combo->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->selectAll();
    } else {
        qWarning("WindowDriver: %s is no text field", qUtf8Printable(name));
        return false;
    }
    // The first key replaces the selection. An empty text sends no key at all, so the old text
    // stays, selected.
    QTest::keyClicks(widget, text);
    return true;
}

bool WindowDriver::click(const QString& name)
{
    auto* button = control<QAbstractButton>(name);
    if (!button)
        return false;
    if (!button->isEnabled() || !button->isVisible()) {
        qWarning("WindowDriver: %s cannot be clicked (hidden or disabled)", qUtf8Printable(name));
        return false;
    }
    // The click lands in the middle of the button and goes through its press and release handling,
    // unlike a direct call of click().
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Selects an entry by its text and reports it as a user's choice. Choosing the entry that is
// already current changes no index, so currentIndexChanged stays silent, but the activated signals
// are still sent.
bool WindowDriver::choose(const QString& name, const QString& text)
{
    auto* combo = control<QComboBox>(name);
    if (!combo)
        return false;
    const int index = combo->findText(text);
    if (index < 0 || !combo->isEnabled()) {
        qWarning("WindowDriver: %s has no entry \"%s\" to choose", qUtf8Printable(name),
                 qUtf8Printable(text));
        return false;
    }
    combo->setCurrentIndex(index);
    // Only the user's choice reports itself as activated.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    return true;
}

bool WindowDriver::trigger(const QString& id)
{
    QAction* action = tool(id);
    if (!action)
        return false;
    if (!action->isEnabled() || !action->isVisible()) {
        qWarning("WindowDriver: the tool %s is %s", qUtf8Printable(id),
                 action->isEnabled() ? "hidden" : "disabled");
        return false;
    }
    action->trigger();
    return true;
}

// Checks shared by the cell methods. On success it sets index and returns the grid; on null the
// index must not be used. Rows count from 0, so a grid of 3 rows accepts 0 to 2, and a hidden
// column is refused because a user could not click there.
DataGrid* WindowDriver::cell(const QString& name, int row, const QString& column,
                             QModelIndex& index) const
{
    auto* grid = control<DataGrid>(name);
    if (!grid)
        return nullptr;
    const int c = grid->columnIndex(column);
    if (c < 0 || grid->isColumnHidden(c) || row < 0 || row >= grid->rowCount()) {
        qWarning("WindowDriver: %s has no shown cell %d/%s", qUtf8Printable(name), row,
                 qUtf8Printable(column));
        return nullptr;
    }
    if (!grid->isEnabled() || !grid->isVisible()) {
        qWarning("WindowDriver: %s cannot be clicked (hidden or disabled)", qUtf8Printable(name));
        return nullptr;
    }
    index = grid->model()->index(row, c);
    // Brings the cell into the viewport, since visualRect() of a cell scrolled away would place
    // the click outside it.
    static_cast<QAbstractItemView*>(grid)->scrollTo(index);
    return grid;
}

bool WindowDriver::clickCell(const QString& name, int row, const QString& column)
{
    QModelIndex index;
    DataGrid* grid = cell(name, row, column, index);
    if (!grid)
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    return true;
}

// Returns the editor of the cell, or null when the cell cannot be edited. The click comes first
// because it also moves the current cell, with whatever the grid does on leaving the old row.
QWidget* WindowDriver::openCell(const QString& name, int row, const QString& column)
{
    QModelIndex index;
    DataGrid* grid = cell(name, row, column, index);
    if (!grid)
        return nullptr;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    // A click into the current cell opens its editor once the double-click
    // time is over; the user waits that long anyway.
    if (!grid->cellEditorWidget() && (grid->model()->flags(index) & Qt::ItemIsEditable))
        grid->edit(index);
    // Read again because edit() may just have created the editor.
    QWidget* editor = grid->cellEditorWidget();
    if (!editor)
        qWarning("WindowDriver: the cell %d/%s of %s is read-only", row, qUtf8Printable(column),
                 qUtf8Printable(name));
    return editor;
}

// Types over the cell's content and leaves the editor open with the text in it. Nothing is
// committed here: the caller does that, for example with a key stroke or by clicking another cell.
bool WindowDriver::typeInCell(const QString& name, int row, const QString& column,
                              const QString& text)
{
    QWidget* editor = openCell(name, row, column);
    if (!editor)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        edit = combo->lineEdit();
    // Reached by a combo box without an edit field, whose lineEdit() is null, and by editors that
    // are neither kind.
    if (!edit) {
        qWarning("WindowDriver: the cell %d/%s takes no typing; chooseInCell() an entry", row,
                 qUtf8Printable(column));
        return false;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return true;
}

bool WindowDriver::chooseInCell(const QString& name, int row, const QString& column,
                                const QString& text)
{
    // The cast passes a null on, so a cell that did not open and an editor without a list both end
    // in the warning below.
    auto* combo = qobject_cast<QComboBox*>(openCell(name, row, column));
    if (!combo) {
        qWarning("WindowDriver: the cell %d/%s has no list", row, qUtf8Printable(column));
        return false;
    }
    const int entry = combo->findText(text);
    if (entry < 0) {
        qWarning("WindowDriver: the list of the cell %d/%s has no entry \"%s\"", row,
                 qUtf8Printable(column), qUtf8Printable(text));
        return false;
    }
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The popup is a window of its own, and a click sent before it is exposed could miss the list.
    if (!QTest::qWaitForWindowExposed(list->window())) {
        qWarning("WindowDriver: the list of the cell %d/%s did not open", row,
                 qUtf8Printable(column));
        return false;
    }
    // On the part of the entry in view: a long one runs past the list's right edge.
    const QRect item = list->visualRect(list->model()->index(entry, combo->modelColumn()))
                           .intersected(list->viewport()->rect());
    // The clipping matters for wide entries: one 300 pixels wide in a list of 120 has its middle
    // at 149, outside the viewport, while the clipped part has it at 59.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    return true;
}

void WatchModels(QObject* root)
{
    if (!root)
        return;
    QList<GridModel*> models = root->findChildren<GridModel*>();
    // findChildren() leaves out the root itself, so a model passed directly is added here.
    if (auto* model = qobject_cast<GridModel*>(root))
        models << model;
    for (GridModel* model : models) {
        // One tester per model, however often a window is watched.
        if (model->findChild<QAbstractItemModelTester*>())
            continue;
        // The model owns the tester. That ends the checks with the model and is also what the
        // search above finds on the next call.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model);
    }
}

// Hidden windows are skipped, because one that was closed but not yet deleted still has its name.
QWidget* OpenWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

// Closing may raise a save prompt, so a test that leaves edits behind has to script the answers
// before the call.
void CloseWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
}

// The focus is looked up again for the release, because the press may have moved it or destroyed
// the widget, as Return in a cell editor can.
void KeyStroke(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* pressed = QApplication::focusWidget())
        QTest::keyPress(pressed, key, modifiers);
    QCoreApplication::processEvents();
    if (QWidget* released = QApplication::focusWidget())
        QTest::keyRelease(released, key, modifiers);
}

// Plays a whole drag of text in order: enter, move, drop. The result is false when the target
// refuses either the entry or the drop; the answer to the move is not looked at. The events only
// point to the mime data, which therefore has to outlive them all.
bool DropText(QWidget* target, const QPoint& at, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    // Qt drops only on the widget that took the drag as it entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Tells whether the text fits into the box without scrolling. The style gives the content area for
// the box's frame, and the text margins come off that.
bool TextShownWhole(const QLineEdit* box, const QString& text)
{
    // What QLineEdit::paintEvent measures its line against.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
                               .marginsRemoved(box->textMargins());
    constexpr int kHorizontalMargin = 2;
    const int room = contents.width() - 2 * kHorizontalMargin;
    // With contents 100 wide the room is 96: a text 95 wide fits, since 95 + 1 is 96, and one 96
    // wide does not.
    return box->fontMetrics().horizontalAdvance(text) + 1 <= room;
}

void BoxesSettle()
{
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
        qWarning("WindowDriver: a box is still open");
    // The modal widget is gone before everything that follows a closed box has run, such as the
    // return of activation and focus. This wait lets those events through.
    QTest::qWait(150);
}

} // namespace TestSupport
