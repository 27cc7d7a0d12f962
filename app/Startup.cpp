#include "app/Startup.h"

#include "data/Database.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void InstallFailure(const QString& templatePath, const QString& databasePath)
{
    const QString cr = u"\r"_s;
    MsgRequest request;
    request.text = u"Error installing database for the first time."_s + cr +
                   u"Failed to copy file:"_s + cr + u"    "_s +
                   QDir::toNativeSeparators(templatePath) + cr + u"to:"_s + cr + u"    "_s +
                   QDir::toNativeSeparators(databasePath) + cr + cr + u"Program Ending."_s;
    request.icon = MsgIcon::Critical;
    MsgShow(request);
}

bool CopyInto(const QString& templatePath, const QString& databasePath)
{
    QFile source(templatePath);
    if (!QDir().mkpath(QFileInfo(databasePath).absolutePath()) || !source.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile part(databasePath + u".XXXXXX"_s);
    if (!part.open())
        return false;
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty() || part.write(bytes) != bytes.size() || !part.flush() ||
        ::fsync(part.handle()) != 0)
        return false;
    // rename() refuses to replace a file that appeared meanwhile.
    if (!part.rename(databasePath))
        return false;
    part.setAutoRemove(false);
    return true;
}

} // namespace

bool DataInit()
{
    if (QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        return true;
    ErrorMessage(DataError(kErrCantOpen, kDataSource,
                           u"The SQLite database driver of Qt is not installed."_s),
                 u"DataInit()"_s);
    return false;
}

bool DataOpen(const QString& path, int busyTimeoutMs)
{
    try {
        // The pointer is normal again before any report is shown.
        BusyCursor busy;
        gDb.open(path, busyTimeoutMs);
        return true;
    } catch (const DataError& error) {
        ErrorMessage(error, u"DataOpen()"_s);
        return false;
    }
}

InstallOutcome DatabaseInstall(const QString& templatePath, const QString& databasePath)
{
    if (QFileInfo::exists(databasePath))
        return InstallOutcome::Present;
    if (CopyInto(templatePath, databasePath))
        return InstallOutcome::Installed;
    // Another start may have put it there meanwhile.
    if (QFileInfo::exists(databasePath))
        return InstallOutcome::Present;
    InstallFailure(templatePath, databasePath);
    return InstallOutcome::Failed;
}

std::optional<InstallOutcome> StartupOpen(const QString& templatePath, int busyTimeoutMs)
{
    if (!DataInit())
        return std::nullopt;
    const QString path = DatabasePath();
    const InstallOutcome outcome = DatabaseInstall(templatePath, path);
    if (outcome == InstallOutcome::Failed || !DataOpen(path, busyTimeoutMs))
        return std::nullopt;
    return outcome;
}

void StartupUpgrade(InstallOutcome outcome)
{
    BusyCursor busy;
    // A file just made from the template needs no safety copy.
    SchemaUpgrade(gDb, outcome == InstallOutcome::Installed ? QString() : gDb.path() + u".bak"_s);
}
