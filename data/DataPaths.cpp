#include "data/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString kDatabaseName = u"Tarmigo.mdb"_s;

} // namespace

QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DatabasePath()
{
    return QDir(DataFolder()).filePath(kDatabaseName);
}

QString ProgramLockPathOf(const QString& databasePath)
{
    // The file itself, wherever its links lie: two data folders whose
    // database is one file share one lock. Nothing is put beside what is
    // no file (a device, a folder), which the start refuses.
    const QFileInfo file(QFileInfo(databasePath).canonicalFilePath());
    return (file.isFile() ? file.filePath() : databasePath) + u".lock"_s;
}

QString ProgramLockPath()
{
    return ProgramLockPathOf(DatabasePath());
}

QString TemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"Upgrade/"_s + kDatabaseName);
}
