#include "app/Startup.h"

#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Why the first copy failed: in a racer's words for the report, and the
// system's own text for its detail.
struct CopyFailure {
    QString words;
    QString system;
};

void InstallFailure(const QString& templatePath, const QString& databasePath,
                    const CopyFailure& failure)
{
    const QString cr = u"\r"_s;
    MsgRequest request;
    request.text = u"Error installing database for the first time."_s + cr +
                   u"Failed to copy file:"_s + cr + u"    "_s +
                   QDir::toNativeSeparators(templatePath) + cr + u"to:"_s + cr + u"    "_s +
                   QDir::toNativeSeparators(databasePath) + cr + failure.words + cr + cr +
                   u"Program Ending."_s;
    request.icon = MsgIcon::Critical;
    request.detail = failure.system;
    request.help = HelpOnReports();
    MsgShow(request);
}

std::optional<CopyFailure> CopyInto(const QString& templatePath, const QString& databasePath)
{
    QFile source(templatePath);
    if (!QFileInfo(templatePath).isFile())
        return CopyFailure{u"The template database is missing."_s,
                           QString::fromLocal8Bit(std::strerror(ENOENT))};
    if (!source.open(QIODevice::ReadOnly))
        return CopyFailure{u"The template database cannot be read."_s, source.errorString()};
    if (source.size() == 0)
        return CopyFailure{u"The template database is empty."_s, QString()};
    source.close();
    QString staged;
    try {
        staged = FileCopyBeside(templatePath, databasePath, kErrCantOpen);
    } catch (const DataError& error) {
        return CopyFailure{error.description(), error.detail()};
    }
    // rename() refuses to replace a file that appeared meanwhile.
    QFile part(staged);
    if (!part.rename(databasePath)) {
        const CopyFailure failure{u"The copy could not take its name."_s, part.errorString()};
        QFile::remove(staged);
        return failure;
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<QLockFile> ProgramLockTake(const QString& lockPath, const QString& databasePath)
{
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Never stale by age: a Tarmigo may run for days. A lock whose program
    // is gone is stale all the same.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0) || lock->error() != QLockFile::LockFailedError)
        return lock;
    MsgRequest request;
    request.text = u"Tarmigo is already running with your database"_s + u"\r    "_s +
                   QDir::toNativeSeparators(databasePath) + u"\r"_s +
                   u"Only one Tarmigo at a time can keep your records: switch to the Tarmigo "
                   "window that is open."_s;
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
    return nullptr;
}

bool DataInit()
{
    const std::optional<QString> problem = DatabaseEngineProblem();
    if (!problem)
        return true;
    ErrorMessage(DataError(kErrCantOpen, kDataSource, *problem), u"DataInit()"_s);
    return false;
}

bool DataOpen(const QString& path, int busyTimeoutMs)
{
    try {
        // The pointer is normal again before any report is shown.
        BusyCursor busy;
        TarmigoDatabaseOpen(gDb, path, busyTimeoutMs);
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
    const std::optional<CopyFailure> failure = CopyInto(templatePath, databasePath);
    if (!failure)
        return InstallOutcome::Installed;
    // Another start may have put it there meanwhile.
    if (QFileInfo::exists(databasePath))
        return InstallOutcome::Present;
    InstallFailure(templatePath, databasePath, *failure);
    return InstallOutcome::Failed;
}

std::optional<InstallOutcome> StartupOpen(const QString& templatePath, int busyTimeoutMs)
{
    if (!DataInit())
        return std::nullopt;
    const QString path = DatabasePath();
    StagingLeftoversRemove(path);
    const InstallOutcome outcome = DatabaseInstall(templatePath, path);
    if (outcome == InstallOutcome::Failed || !DataOpen(path, busyTimeoutMs))
        return std::nullopt;
    return outcome;
}

void StartupUpgrade(InstallOutcome outcome)
{
    BusyCursor busy;
    // A file just made from the template needs no safety copy.
    const QString path = gDb.path();
    try {
        SchemaUpgrade(gDb, outcome == InstallOutcome::Installed ? QString() : BackupPathOf(path));
    } catch (const DataError& error) {
        throw DatabaseFailure(error, path, DatabaseWork::Upgrade);
    }
}
