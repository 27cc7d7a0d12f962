/*
 * Routes each message request to whoever can answer it: the innermost living MsgScript first, then
 * the installed presenter, and failing both, stderr with the default answer. The two globals hold
 * that choice, and scripts nest by remembering the one they replaced.
 */
#include "data/Message.h"

#include <cstdio>

namespace {
MsgPresenter gPresenter;
// Not owned: points at the script constructed last, null outside scripts.
MsgScript* gScript = nullptr;
} // namespace

std::vector<MsgResult> MsgButtonList(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgResult::Ok};
    case MsgButtons::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel:
        return {MsgResult::Retry, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    }
    return {MsgResult::Ok};
}

MsgResult MsgDefaultAnswer(const MsgRequest& request)
{
    const auto list = MsgButtonList(request.buttons);
    const auto index = static_cast<size_t>(request.defaultButton);
    // A negative position turns into a huge size_t and so fails the same test as one past the end;
    // both give the first button. The list is never empty.
    return index < list.size() ? list[index] : list.front();
}

MsgResult MsgShow(const MsgRequest& request)
{
    if (gScript) {
        gScript->m_shown.push_back(request);
        MsgResult result = MsgDefaultAnswer(request);
        // Scripted answers are used up one per box.
        if (!gScript->m_answers.empty()) {
            result = gScript->m_answers.front();
            gScript->m_answers.pop_front();
        }
        return gScript->m_shower ? gScript->m_shower(request, result) : result;
    }
    if (gPresenter)
        return gPresenter(request);
    // Nothing can show it: keep the text where someone may read it.
    std::fprintf(stderr, "%s\n", qUtf8Printable(request.text));
    return MsgDefaultAnswer(request);
}

void MsgSetPresenter(MsgPresenter presenter)
{
    gPresenter = std::move(presenter);
}

MsgScript::MsgScript()
    : m_outer(gScript)
{
    gScript = this;
}

MsgScript::~MsgScript()
{
    // Correct only when nested scripts end in reverse order of their making.
    gScript = m_outer;
}

QStringList MsgScript::texts() const
{
    QStringList list;
    for (const auto& request : m_shown)
        list << request.text;
    return list;
}
