#pragma once

#include <QString>

#include <deque>
#include <optional>
#include <vector>

// Every file the user chooses is asked for through FileAsk(), so that tests
// can answer with a FileScript and no test ever blocks on a dialog.

struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    // The file proposed: its folder and name.
    QString proposed;
    // "Tarmigo databases (*.mdb);;All files (*)"
    QString filter;
};

// The file chosen; none when the user cancelled. A file to save over is
// confirmed by the dialog itself.
std::optional<QString> FileAsk(const FileRequest& request);

// While a FileScript lives, no dialog is shown: every request is recorded and
// answered from the scripted answers in order, then cancelled.
class FileScript {
public:
    FileScript();
    ~FileScript();
    FileScript(const FileScript&) = delete;
    FileScript& operator=(const FileScript&) = delete;

    void answer(const QString& path) { m_answers.push_back({true, path}); }
    void cancel() { m_answers.push_back({false, QString()}); }
    const std::vector<FileRequest>& shown() const { return m_shown; }

private:
    friend std::optional<QString> FileAsk(const FileRequest& request);
    struct Answer {
        bool chosen;
        QString path;
    };
    std::deque<Answer> m_answers;
    std::vector<FileRequest> m_shown;
    FileScript* m_outer = nullptr;
};
