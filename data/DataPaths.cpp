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
    // database is one file share one lock.
    const QString file = QFileInfo(databasePath).canonicalFilePath();
    return (file.isEmpty() ? databasePath : file) + u".lock"_s;
}

QString ProgramLockPath()
{
    return ProgramLockPathOf(DatabasePath());
}

QString TemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"Upgrade/"_s + kDatabaseName);
}
