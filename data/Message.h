#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Every message box of the program is described by a MsgRequest and shown
// through MsgShow(). The layers below the windows know no widgets, so the
// presenter is installed from above (app/MessageBox); tests script answers
// instead, so no test ever blocks on a dialog.

// The line break inside a message's text.
inline const QString kCrLf = QStringLiteral("\r\n");

enum class MsgIcon { None, Information, Exclamation, Critical, Question };

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MsgRequest {
    QString text;
    // No title: the program's title is shown.
    std::optional<QString> title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // Position of the default button among the buttons, from 0.
    int defaultButton = 0;
    // Shown on demand under the text: the engine's or the system's own
    // words behind a report written for the user.
    QString detail;
    // A Help button that opens the help pages and leaves the box open.
    bool help = false;
};

// The buttons of a set, in the order they appear.
std::vector<MsgResult> MsgButtonList(MsgButtons buttons);

// The answer given when the box is dismissed without a choice, or when no
// presenter is installed: the default button.
MsgResult MsgDefaultAnswer(const MsgRequest& request);

MsgResult MsgShow(const MsgRequest& request);

using MsgPresenter = std::function<MsgResult(const MsgRequest&)>;
void MsgSetPresenter(MsgPresenter presenter);

// While a MsgScript lives, no box is shown: every request is recorded and
// answered from the scripted answers in order, then by its default button.
class MsgScript {
public:
    MsgScript();
    ~MsgScript();
    MsgScript(const MsgScript&) = delete;
    MsgScript& operator=(const MsgScript&) = delete;

    void answer(MsgResult result) { m_answers.push_back(result); }
    // Shows every box as well, through the presenter, which gets the request
    // and the answer the script gives and returns the answer: for tests of
    // what a box's showing does to the windows around it.
    using Shower = std::function<MsgResult(const MsgRequest&, MsgResult)>;
    void showWith(Shower shower) { m_shower = std::move(shower); }
    const std::vector<MsgRequest>& shown() const { return m_shown; }
    // Texts of the boxes shown so far, for compact assertions.
    QStringList texts() const;

private:
    friend MsgResult MsgShow(const MsgRequest& request);
    std::deque<MsgResult> m_answers;
    std::vector<MsgRequest> m_shown;
    Shower m_shower;
    MsgScript* m_outer = nullptr;
};
