/*
 * Turns a DataError into a MsgRequest for MsgShow, with the duplicate key as the one case that
 * gets its own words and a follow-up step.
 */
#include "app/ErrorReport.h"

#include "data/Message.h"

void ErrorMessage(const DataError& error, const QString& source)
{
    const QString crlf = QStringLiteral("\r\n");
    MsgRequest request;
    request.text = QStringLiteral("Error # ") + QString::number(error.number()) + crlf +
                   QStringLiteral("Source   ") + error.source() + crlf + crlf + error.description();
    request.title = source;
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}

void DuplicateRecordCheck(const DataError& error, const std::function<void()>& cancelPending)
{
    if (!error.isDuplicateKey()) {
        ErrorMessage(error, QString());
        return;
    }
    MsgRequest request;
    request.text = QStringLiteral("Duplicates Existing Record, Cannot Save");
    request.title = QStringLiteral("Duplicate Record Error");
    request.icon = MsgIcon::Critical;
    MsgShow(request);
    // An empty callback is allowed and means there is nothing to drop; otherwise it runs after
    // MsgShow has returned.
    if (cancelPending)
        cancelPending();
}
