/*
 * Runs cut, copy, paste and select-all on the text field that holds the focus, and switches the
 * matching toolbar actions on or off. EditToolClick reads the focus widget and the clipboard,
 * edits through helpers that branch on the three field classes, and ends in EditToolsUpdate.
 * EditToolsFollow calls that same function from the focus, clipboard and selection signals, so
 * both paths apply one set of rules.
 */
#include "ui/common/EditCommands.h"

#include "ui/common/EntryHelpers.h"
#include "ui/common/LongText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

void ToolEnable(QObject* toolbar, const QString& id, bool enabled)
{
    // The search goes through all levels below the given object, so the action need not be its
    // direct child.
    if (auto* tool = toolbar->findChild<QAction*>(id))
        tool->setEnabled(enabled);
}

// The whole of a long text a box shows the beginning of.
QString SelectedText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return LongTextSelected(line);
    // Taken through the fragment because its plain text separates paragraphs with newlines, where
    // QTextCursor::selectedText would give U+2029.
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->textCursor().selection().toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->textCursor().selection().toPlainText();
    return QString();
}

bool ReadOnly(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->isReadOnly();
    // A control of another class, or null, counts as read-only, so ReplaceSelection returns before
    // it looks for a class to edit.
    return true;
}

// Replaces the selection as typing would: a line edit keeps its mask and
// validator, and a long text whole.
void ReplaceSelection(QWidget* control, const QString& text)
{
    // insertPlainText changes a document even while its box is read-only, so the state has to be
    // tested here.
    if (ReadOnly(control))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(control))
        LongTextInsert(line, text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->insertPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->insertPlainText(text);
}

void SelectAll(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
}

} // namespace

bool IsEditToolId(const QString& id)
{
    return id == u"ID_Cut" || id == u"ID_Copy" || id == u"ID_Paste" || id == u"ID_SelectAll";
}

void EditToolClick(const QString& id, QObject* toolbar)
{
    QWidget* focus = QApplication::focusWidget();
    if (IsTextControl(focus)) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (id == u"ID_Cut" || id == u"ID_Copy") {
            const QString selected = SelectedText(focus);
            clipboard->clear();
            if (!selected.isEmpty())
                clipboard->setText(selected);
            // Comes after the text has reached the clipboard. In a read-only field
            // ReplaceSelection does nothing, so Cut acts as Copy there.
            if (id == u"ID_Cut" && !selected.isEmpty())
                ReplaceSelection(focus, QString());
        } else if (id == u"ID_Paste") {
            ReplaceSelection(focus, clipboard->text());
        } else if (id == u"ID_SelectAll") {
            SelectAll(focus);
        }
    }
    // Runs for a focus outside the text fields too, where it refreshes only Paste.
    EditToolsUpdate(focus, toolbar);
}

void EditToolsUpdate(QWidget* control, QObject* toolbar)
{
    if (!toolbar)
        return;
    if (IsTextControl(control)) {
        const auto* line = qobject_cast<const QLineEdit*>(control);
        const bool selected = line ? line->hasSelectedText() : !SelectedText(control).isEmpty();
        ToolEnable(toolbar, u"ID_Cut"_s, selected && !ReadOnly(control));
        ToolEnable(toolbar, u"ID_Copy"_s, selected);
    }
    ToolEnable(toolbar, u"ID_Paste"_s, !QGuiApplication::clipboard()->text().isEmpty());
}

void EditToolsFollow(QWidget* window, QObject* toolbar)
{
    // The connections below last as long as the window and may outlive the toolbar; the guarded
    // pointer is null by then and update does nothing.
    const QPointer<QObject> tools(toolbar);
    // Only the focused field counts: a line edit losing the focus drops its
    // selection, which must not turn the tools off.
    const auto update = [window, tools](QWidget* control) {
        // focusChanged and dataChanged are told for the whole application, so the window test
        // keeps fields of other windows from driving this toolbar.
        if (tools && control && control == QApplication::focusWidget() &&
            control->window() == window)
            EditToolsUpdate(control, tools);
    };
    QObject::connect(qApp, &QApplication::focusChanged, window,
                     [update](QWidget*, QWidget* now) { update(now); });
    // A clipboard change while another window has the focus is passed over; Paste catches up when
    // the focus returns to a control of this window.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, window,
                     [update] { update(QApplication::focusWidget()); });
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        // The edit field of a combo box is no text field of its own.
        if (qobject_cast<QComboBox*>(line->parentWidget()))
            continue;
        QObject::connect(line, &QLineEdit::selectionChanged, window,
                         [update, line] { update(line); });
    }
    for (QPlainTextEdit* plain : window->findChildren<QPlainTextEdit*>())
        QObject::connect(plain, &QPlainTextEdit::selectionChanged, window,
                         [update, plain] { update(plain); });
    for (QTextEdit* rich : window->findChildren<QTextEdit*>())
        QObject::connect(rich, &QTextEdit::selectionChanged, window,
                         [update, rich] { update(rich); });
}
