#include "app/Startup.h"

#include "app/BusyCursor.h"
#include "app/ErrorReport.h"
#include "data/Database.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

const QString kDatabaseName = QStringLiteral("Tarmigo.mdb");

void InstallFailure(const QString& templatePath, const QString& databasePath)
{
    const QString cr = QStringLiteral("\r");
    MsgRequest request;
    request.text = QStringLiteral("Error installing database for the first time.") + cr +
                   QStringLiteral("Failed to copy file:") + cr + QStringLiteral("    ") +
                   QDir::toNativeSeparators(templatePath) + cr + QStringLiteral("to:") + cr +
                   QStringLiteral("    ") + QDir::toNativeSeparators(databasePath) + cr + cr +
                   QStringLiteral("Program Ending.");
    request.icon = MsgIcon::Critical;
    MsgShow(request);
}

bool CopyInto(const QString& templatePath, const QString& databasePath)
{
    QFile source(templatePath);
    if (!QDir().mkpath(QFileInfo(databasePath).absolutePath()) || !source.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile part(databasePath + QStringLiteral(".XXXXXX"));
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

QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DatabasePath()
{
    return QDir(DataFolder()).filePath(kDatabaseName);
}

QString TemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("Upgrade/") + kDatabaseName);
}

bool DataInit()
{
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return true;
    ErrorMessage(DataError(kErrCantOpen, kDataSource,
                           QStringLiteral("The SQLite database driver of Qt is not installed.")),
                 QStringLiteral("DataInit()"));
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
        ErrorMessage(error, QStringLiteral("DataOpen()"));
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
    SchemaUpgrade(gDb, outcome == InstallOutcome::Installed ? QString()
                                                            : gDb.path() + QStringLiteral(".bak"));
}
