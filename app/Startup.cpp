#include "app/Startup.h"

#include "data/Database.h"
#include "data/DatabaseFile.h"
#include "data/LinkWalk.h"
#include "data/Message.h"
#include "data/SchemaUpgrade.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Gives the file at from the name to, which must not be taken by anything,
// a link included; the file is never copied through a link. 0, else the
// system's error.
int NameTake(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot refuse in the rename itself: a second name
    // is refused where any file or link is, and then the first goes.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST)
        return errno;
    // Nor any second name (a disk of another system's kind).
    struct stat info {};
    if (::lstat(target.constData(), &info) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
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
    std::optional<StagedCopy> staged;
    try {
        staged.emplace(FileCopyBeside(templatePath, databasePath, kErrCantOpen));
    } catch (const DataError& error) {
        return CopyFailure{error.description(), error.detail()};
    }
    if (const int error = NameTake(staged->path(), databasePath); error != 0)
        return CopyFailure{u"The copy could not take its name."_s,
                           QString::fromLocal8Bit(std::strerror(error))};
    staged->keep();
    return std::nullopt;
}

// Why a database name that passes through a link leads to no file, in a
// racer's words; none when it leads to one, or when no link is on the way
// (the first start then makes the file).
std::optional<QString> LinkProblem(const QString& databasePath)
{
    const LinkWalk walk = LinkWalkOf(databasePath);
    if (walk.links == 0 || walk.end == LinkWalk::End::Found)
        return std::nullopt;
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    const QString link = u"Your Tarmigo database '%1' is a link"_s.arg(native(databasePath));
    QString problem;
    QString remedy = u"Connect the drive that holds the file, or put the file back"_s;
    switch (walk.end) {
    case LinkWalk::End::Loop:
        return link +
               u", and the links lead round in a loop at '%1': they never reach a "
               "file. Tarmigo has made no new database in its place. Make the link "
               "lead to your database file, then start Tarmigo again."_s.arg(native(walk.stop));
    case LinkWalk::End::Missing:
        problem = u"there is no such file."_s;
        break;
    case LinkWalk::End::FolderMissing:
        problem = u"the folder '%1' is not there."_s.arg(native(walk.stop));
        break;
    case LinkWalk::End::NotAFolder:
        problem = u"'%1' is a file, not a folder."_s.arg(native(walk.stop));
        remedy = u"Make the link lead to your database file"_s;
        break;
    case LinkWalk::End::Refused:
        problem = u"Tarmigo may not look into the folder '%1'."_s.arg(native(walk.stop));
        remedy = u"Let Tarmigo into that folder"_s;
        break;
    case LinkWalk::End::Found:
        break;
    }
    return link + u" to '%1', and %2 Tarmigo has made no new database in its place. %3, "
                  "then start Tarmigo again."_s.arg(native(walk.path), problem, remedy);
}

// How often the lock is tried while other starts take and drop it.
constexpr int kLockAttempts = 20;

bool PathExists(const QByteArray& name)
{
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0;
}

// Whether the open file is the one at path now (not a link to it).
bool SameFile(int fd, const QString& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// What the lock says after its holder's number when the holder is ending.
constexpr char kEndingLine[] = "ending\n";

// Whether the lock open at fd says that its holder is ending.
bool LockSaysEnding(int fd)
{
    char content[64] = {};
    const ssize_t size = ::pread(fd, content, sizeof content - 1, 0);
    return size > 0 && QByteArrayView(content, size).contains(QByteArrayView(kEndingLine));
}

// Another Tarmigo holds the lock: running, or at its end.
void RunningReport(const QString& databasePath, bool ending)
{
    MsgRequest request;
    request.text =
        (ending ? u"Tarmigo is ending with your database"_s
                : u"Tarmigo is already running with your database"_s) +
        u"\r    "_s + QDir::toNativeSeparators(databasePath) + u"\r"_s +
        (ending ? u"It is writing what is left to write. Wait a moment, then start Tarmigo "
                  "again."_s
                : u"Only one Tarmigo at a time can keep your records: switch to the Tarmigo "
                  "window that is open."_s);
    request.icon = MsgIcon::Exclamation;
    MsgShow(request);
}

// What stands at the lock's place, when it cannot be opened as a lock.
QString LockPlaceWords(int error, const QByteArray& name)
{
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return u"It is a folder, not a file."_s;
        if (S_ISLNK(info.st_mode))
            return u"It is a link, not a file."_s;
    }
    if (error == EACCES || error == EPERM)
        return u"Tarmigo is not allowed to open it."_s;
    return u"It cannot be opened."_s;
}

void LockPlaceReport(const QString& lockPath, const QString& databasePath, const QString& words,
                     int error)
{
    MsgRequest request;
    request.text = u"Tarmigo cannot start with your database"_s + u"\r    "_s +
                   QDir::toNativeSeparators(databasePath) + u"\r"_s +
                   u"because of the file that keeps a second Tarmigo away from it:"_s +
                   u"\r    "_s + QDir::toNativeSeparators(lockPath) + u"\r"_s + words +
                   u" Move it away or rename it, then start Tarmigo again."_s;
    request.icon = MsgIcon::Exclamation;
    if (error != 0)
        request.detail = QString::fromLocal8Bit(std::strerror(error));
    MsgShow(request);
}

} // namespace

ProgramLock::~ProgramLock()
{
    if (m_fd < 0)
        return;
    // Only the file this program holds: another start may have put a new
    // one in its place.
    if (SameFile(m_fd, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

std::unique_ptr<ProgramLock> ProgramLockTake(const QString& lockPath, const QString& databasePath)
{
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    auto lock = std::make_unique<ProgramLock>();
    lock->m_path = lockPath;
    const QByteArray name = QFile::encodeName(lockPath);
    // Another start may remove the file between the open and the lock:
    // a lock on a file that is no longer there keeps no one away.
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        // Never through a link, which could name a racer's own file.
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0644);
        if (fd < 0 && (errno == EACCES || errno == EPERM) && PathExists(name))
            fd = ::open(name.constData(), O_RDONLY | kFlags); // a lock needs no writing
        if (fd < 0) {
            const int error = errno;
            if (!PathExists(name))
                return lock; // a folder that takes no file: the open says so
            LockPlaceReport(lockPath, databasePath, LockPlaceWords(error, name), error);
            return nullptr;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            LockPlaceReport(lockPath, databasePath,
                            u"It is not an ordinary file but a device, a pipe or a socket."_s, 0);
            return nullptr;
        }
        // The program's own lock has one name; a second is a hard link, and
        // the other name may be one of the racer's files.
        if (info.st_nlink > 1) {
            ::close(fd);
            LockPlaceReport(lockPath, databasePath,
                            u"It is a file with another name as well (a hard link), which may "
                            "be one of your own files."_s,
                            0);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const bool ending = error == EWOULDBLOCK && LockSaysEnding(fd);
            ::close(fd);
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK)
                return lock; // a file system without locks: nothing to keep anyone away
            RunningReport(databasePath, ending);
            return nullptr;
        }
        if (!SameFile(fd, lockPath)) {
            ::close(fd);
            continue;
        }
        // Whom the lock is of, for whoever looks; the lock itself is the
        // system's.
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        const auto size = static_cast<std::size_t>(pid.size());
        if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size) == pid.size())
            ::fsync(fd);
        lock->m_fd = fd;
        return lock;
    }
    RunningReport(databasePath, false);
    return nullptr;
}

void ProgramLock::endingMark()
{
    if (m_fd < 0)
        return;
    const QByteArray content =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' + kEndingLine;
    if (::pwrite(m_fd, content.constData(), static_cast<std::size_t>(content.size()), 0) ==
        content.size())
        ::fsync(m_fd);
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
    // A name that leads elsewhere is no first start: new records there would
    // go where the old ones are awaited (a drive not mounted, a folder moved).
    if (const std::optional<QString> problem = LinkProblem(databasePath)) {
        ErrorMessage(DataError(kErrCantOpen, kDataSource, *problem), u"DataOpen()"_s);
        return InstallOutcome::Failed;
    }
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
