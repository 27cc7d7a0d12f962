/*
 * Lets the user choose a file, then copies the open database gDb to it or installs it in gDb's
 * place, and reports the outcome. Failures come back from CatchUnexpected as an optional
 * DataError, so both commands end in ReportOutcome, where an empty error means success. A restore
 * has to keep its order: check the file, ask, close the other windows, install, reload, report.
 */
#include "ui/main/DatabaseCommands.h"

#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "data/Message.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileDialog.h"
#include "ui/main/frmMain.h"

#include <QDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kFilter = u"Tarmigo databases (*.mdb);;All files (*)"_s;

// Puts the path on an indented line of its own: the texts around it need no break, since one is
// added on both sides.
QString Indented(const QString& path)
{
    return u"\r    "_s + QDir::toNativeSeparators(path) + u"\r"_s;
}

void Report(const QString& text, const QString& title, MsgIcon icon,
            const QString& detail = QString())
{
    MsgRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.detail = detail;
    MsgShow(request);
}

// What to do about a failure, on a line of its own; empty when there is no
// advice.
QString RemedyLine(const DataError& error)
{
    const QString remedy = FailureRemedy(error);
    return remedy.isEmpty() ? QString() : u"\r"_s + remedy;
}

// "The database has been <done> <path>", or that it could not be, and why.
void ReportOutcome(const QString& title, const QString& done, const QString& path,
                   const std::optional<DataError>& error)
{
    // The error's description and advice go into the message itself, while its detail travels
    // separately in the request.
    if (error)
        Report(u"The database could not be "_s + done + Indented(path) + u"\r"_s +
                   error->description() + RemedyLine(*error),
               title, MsgIcon::Exclamation, error->detail());
    else
        Report(u"The database has been "_s + done + Indented(path), title, MsgIcon::Information);
}

} // namespace

void DatabaseBackupCommand(frmMain&)
{
    const QString title = u"Back Up Database"_s;
    const std::optional<QString> path =
        FileAsk({FileRequest::Mode::Save, title, QDir::home().filePath(u"tarmigo.mdb"_s), kFilter});
    if (!path)
        return;
    // Stays empty unless the copy fails. The block below ends the busy pointer before any message
    // box opens.
    std::optional<DataError> error;
    {
        const BusyCursor busy;
        error = CatchUnexpected([&] { DatabaseCopyTo(gDb, *path); });
    }
    ReportOutcome(title, u"backed up to"_s, *path, error);
}

void DatabaseRestoreCommand(frmMain& main)
{
    const QString title = u"Restore Database"_s;
    const std::optional<QString> path =
        FileAsk({FileRequest::Mode::Open, title, QDir::home().filePath(u"tarmigo.mdb"_s), kFilter});
    if (!path)
        return;
    // Worked out before anything is replaced, because the question names this path and install
    // must use the same one.
    const QString backupPath = BackupPathOf(gDb.path());

    std::unique_ptr<RestoreFile> file;
    std::optional<DataError> error;
    {
        const BusyCursor busy;
        // Preparing the file comes before the question, so an unusable choice is refused while all
        // windows are still open and the data is untouched.
        error = CatchUnexpected([&] { file = std::make_unique<RestoreFile>(*path, gDb.path()); });
    }
    if (error) {
        Report(u"The database cannot be restored from"_s + Indented(*path) + u"\r"_s +
                   error->description() + u"\r\rNothing has been changed."_s + RemedyLine(*error),
               title, MsgIcon::Exclamation, error->detail());
        return;
    }

    MsgRequest confirm;
    confirm.text = u"Replace the data you have now with the database in"_s + Indented(*path) +
                   u"\rA copy of the data you have now is kept as"_s + Indented(backupPath) +
                   u"\rRestore the database?"_s;
    confirm.title = title;
    confirm.icon = MsgIcon::Question;
    confirm.buttons = MsgButtons::YesNo;
    confirm.defaultButton = 1;
    // Windows are closed only after a Yes, so answering No costs the user no open window.
    if (MsgShow(confirm) != MsgResult::Yes)
        return;
    // A window with unsaved changes whose user says Cancel keeps everything.
    if (!main.CloseOtherWindows())
        return;

    {
        const BusyCursor busy;
        // Uses the file prepared above, which is why the RestoreFile is kept alive across the
        // question.
        error = CatchUnexpected([&] { file->install(gDb, backupPath); });
    }
    // Whatever file is open now, the lists and the grid show it, never keys
    // of another.
    if (gDb.isOpen())
        ReportUnexpected([&] { main.DataReload(); });
    // Comes after the reload, whose own failure is reported separately and does not hide how the
    // restore went.
    ReportOutcome(title, u"restored from"_s, *path, error);
}
