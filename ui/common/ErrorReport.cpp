#include "ui/common/ErrorReport.h"

#include "data/Message.h"
#include "ui/common/Edition.h"
#include "ui/common/Help.h"

#include <exception>

using namespace Qt::StringLiterals;

void ErrorMessage(const DataError& error, const QString& source)
{
    const QString crlf = u"\r\n"_s;
    MsgRequest request;
    request.text = u"Error # "_s + QString::number(error.number()) + crlf + u"Source   "_s +
                   error.source() + crlf + crlf + error.description();
    request.title = source;
    request.icon = MsgIcon::Exclamation;
    request.detail = error.detail();
    request.help = HelpOnReports();
    MsgShow(request);
}

void DuplicateRecordCheck(const DataError& error, const std::function<void()>& cancelPending)
{
    if (!error.isDuplicateKey()) {
        ErrorMessage(error, QString());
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
    bool result = false;
    if (const std::optional<DataError> error = CatchUnexpected([&] { result = deliver(); })) {
        ErrorMessage(*error, ProgramTitle());
        return false;
    }
    return result;
}
