/*
 * Turns a DataError into a message box, and thrown exceptions into a DataError that can be shown.
 * ErrorMessage puts the raw number, source and description in front of the user, while SaveFailure
 * leads with the outcome in plain words and moves those raw lines to the detail. ReportUnexpected
 * runs its work through CatchUnexpected and hands whatever was caught to ErrorMessage.
 */
#include "ui/common/ErrorReport.h"

#include "data/Message.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The general report's own lines: number, source and description.
QString ErrorLines(const DataError& error)
{
    return u"Error # "_s + QString::number(error.number()) + kCrLf + u"Source   "_s +
           error.source() + kCrLf + kCrLf + error.description();
}

// Our own errors carry SQLite's codes where they stand for the same.
bool EngineCode(const DataError& error)
{
    // An engine error counts whatever its number; from another source only 1 to 255 do, so 19
    // passes but 0 and 2067 do not.
    return error.source() == kEngineSource || (error.number() > 0 && error.number() < 256);
}

} // namespace

void ErrorMessage(const DataError& error, const QString& source)
{
    MsgRequest request;
    request.text = ErrorLines(error);
    request.title = source;
    request.icon = MsgIcon::Exclamation;
    request.detail = error.detail();
    request.help = HelpOnReports();
    MsgShow(request);
}

QString FailureRemedy(const DataError& error)
{
    return EngineCode(error) ? EngineProblemRemedy(error.number()) : QString();
}

MsgRequest SaveFailure(const DataError& error, WriteAction action, const QString& own)
{
    const bool save = action == WriteAction::Save;
    const QString nothing = save ? u"Nothing was saved"_s : u"Nothing was deleted"_s;
    const QString words = EngineCode(error) ? EngineProblemWords(error.number()) : QString();
    QString text;
    // The engine's wording wins, even for an error of our own with a matching code. An engine
    // error without wording gets the general sentence, and its description shows only in the
    // detail.
    if (!words.isEmpty())
        text = nothing + u": "_s + words + u'.' + kCrLf + EngineProblemRemedy(error.number());
    else if (error.source() != kEngineSource && !error.description().isEmpty())
        text = nothing + u". "_s + error.description();
    else
        text = nothing + u": the database refused the change."_s + kCrLf +
               u"Try again; should it fail again, close Tarmigo and start it again."_s;
    if (save)
        text += kCrLf + u"What you typed is still in the window."_s;
    MsgRequest request;
    request.text = own.isEmpty() ? text : own + kCrLf + kCrLf + text;
    request.icon = MsgIcon::Exclamation;
    request.detail = ErrorLines(error);
    if (!error.detail().isEmpty())
        request.detail += kCrLf + error.detail();
    return request;
}

void SaveFailedReport(const DataError& error, WriteAction action, const QString& own)
{
    MsgShow(SaveFailure(error, action, own));
}

void DuplicateRecordCheck(const DataError& error, const std::function<void()>& cancelPending)
{
    // Any other error returns before cancelPending, so the pending edit is kept.
    if (!error.isDuplicateKey()) {
        SaveFailedReport(error);
        return;
    }
    MsgRequest request;
    request.text = u"Duplicates Existing Record, Cannot Save"_s;
    request.title = u"Duplicate Record Error"_s;
    request.icon = MsgIcon::Critical;
    request.help = HelpOnReports();
    MsgShow(request);
    if (cancelPending)
        cancelPending();
}

std::optional<DataError> CatchUnexpected(const std::function<void()>& work)
{
    // DataError is caught first and returned with its number and source intact; other standard
    // exceptions become number 0 with their what() text. Anything else thrown passes through to
    // the caller.
    try {
        work();
    } catch (const DataError& error) {
        return error;
    } catch (const std::exception& error) {
        return DataError(0, kDataSource, QString::fromLocal8Bit(error.what()));
    }
    return std::nullopt;
}

bool ReportUnexpected(const std::function<bool()>& deliver)
{
    // False means either that deliver returned false or that it threw; only the throw shows a
    // message.
    bool result = false;
    if (const std::optional<DataError> error = CatchUnexpected([&] { result = deliver(); })) {
        ErrorMessage(*error, ProgramTitle());
        return false;
    }
    return result;
}
