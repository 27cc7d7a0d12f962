/*
 * Puts each file question to the innermost living FileScript, or to Qt's file dialog when none
 * lives.
 */
#include "ui/common/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {
FileScript* gFileScript = nullptr;
}

std::optional<QString> FileAsk(const FileRequest& request)
{
    if (gFileScript) {
        // Recorded before the answers are looked at, so a request left unanswered still shows in
        // shown().
        gFileScript->m_shown.push_back(request);
        if (gFileScript->m_answers.empty())
            return std::nullopt;
        const FileScript::Answer answer = gFileScript->m_answers.front();
        gFileScript->m_answers.pop_front();
        if (!answer.chosen)
            return std::nullopt;
        return answer.path;
    }
    QWidget* owner = QApplication::activeWindow();
    const QString chosen =
        request.mode == FileRequest::Mode::Save
            ? QFileDialog::getSaveFileName(owner, request.title, request.proposed, request.filter)
            : QFileDialog::getOpenFileName(owner, request.title, request.proposed, request.filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

FileScript::FileScript()
    : m_outer(gFileScript)
{
    gFileScript = this;
}

// Scripts nest like a stack: destroy them in reverse order of creation, or gFileScript is left
// pointing at a dead one.
FileScript::~FileScript()
{
    gFileScript = m_outer;
}
