#include "data/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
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

QString ProgramLockPath()
{
    return DatabasePath() + u".lock"_s;
}

QString TemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"Upgrade/"_s + kDatabaseName);
}
