#include "data/DatabaseFile.h"

#include "data/DataPaths.h"
#include "data/LinkWalk.h"
#include "data/RegularFile.h"
#include "data/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

// The tables every Tarmigo database has, of every release; the schema
// upgrade reads the four layouts at every start.
const QStringList& CoreTables()
{
    static const QStringList tables{u"tblRuns"_s,       u"tblCars"_s,
                                    u"tblEvents"_s,     u"tblTracks"_s,
                                    u"tblViews"_s,      u"tblListViewColumns"_s,
                                    u"tbl14MileView"_s, u"tbl18MileView"_s,
                                    u"tblProView"_s,    u"tblThrottleStopView"_s};
    return tables;
}

// SQLite's codes for a file that another connection holds.
bool IsLock(int code)
{
    const int primary = code & 0xff;
    return primary == kErrBusy || primary == 6;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

quint32 BigEndian32(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

// What the first 100 bytes and the size say: not SQLite at all, or cut short.
std::optional<QString> HeaderProblem(QFile& file)
{
    if (file.size() == 0)
        return u"It is empty, not a database."_s;
    const QByteArray head = file.read(100);
    if (head.size() < 100 || !head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return u"It is not a database."_s;
    quint32 pageSize =
        (static_cast<quint32>(static_cast<quint8>(head[16])) << 8) | static_cast<quint8>(head[17]);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return u"It is not a database."_s;
    const auto size = static_cast<quint64>(file.size());
    const quint64 pages = BigEndian32(head, 28);
    // The page count in the header holds only while it was written with the
    // last change (the two counters agree).
    const bool pagesValid = BigEndian32(head, 92) == BigEndian32(head, 24);
    if (size % pageSize != 0 || (pagesValid && pages * pageSize > size))
        return u"It is cut short: part of the database is missing."_s;
    return std::nullopt;
}

// What the program's own staging copies carry in their names, and no racer
// would type: a copy is written under the name of its target, this and six
// letters or digits, then takes the target's name. The start removes only
// files of exactly that shape; any other name may be a racer's own copy.
const QString kStagingMark = u".~tarmigo-staging~"_s;
constexpr int kStagingLetters = 6;

QString StagingNameOf(const QString& target)
{
    static constexpr char16_t kLetters[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + kStagingMark;
    for (int i = 0; i < kStagingLetters; ++i)
        name += QChar(kLetters[QRandomGenerator::global()->bounded(
            static_cast<quint32>(std::size(kLetters) - 1))]);
    return name;
}

// Whether the open file is the one at path now: another program may have
// removed it, and put another there, since it was opened.
bool NamesOpenFile(int fd, const QString& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The files SQLite keeps beside a database while a change is under way; a
// kill or a power cut in the middle of a save leaves them behind.
constexpr const char16_t* kJournalSuffixes[] = {u"-journal", u"-wal"};

// How long the undoing of a change cut short waits for another program's
// lock on the file: a program that holds one is still at its change, which
// is then not cut short at all.
constexpr int kRecoverBusyMs = 1000;

// Whether a journal lies beside the file: a change to it may be unfinished.
bool JournalPresent(const QString& path)
{
    for (const char16_t* suffix : kJournalSuffixes)
        if (QFileInfo::exists(path + QString::fromUtf16(suffix)))
            return true;
    return false;
}

// Lets SQLite undo a change that a kill or a power cut left unfinished,
// which it does the first time a connection that may write reads the file;
// the journal beside the file holds the pages as they were before. A
// read-only look cannot, and would take the half-written pages for damage.
// SQLite's result code; SQLITE_OK also when there was nothing to undo.
int JournalRecover(const QString& path)
{
    if (!JournalPresent(path))
        return SQLITE_OK;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &db,
                               SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kRecoverBusyMs);
        code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            code = sqlite3_extended_errcode(db);
    }
    sqlite3_close_v2(db);
    return code;
}

// A read-only connection of its own to a file, gone with the object.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const QString& path)
    {
        const int rc = sqlite3_open_v2(
            QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &m_handle,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc != SQLITE_OK)
            m_error = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                               : QString::fromUtf8(sqlite3_errstr(rc));
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(m_handle); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    const QString& openError() const { return m_error; }

    // The rows of a statement, each as its texts; none, with the engine's
    // text in error, when it fails.
    std::optional<QList<QStringList>> rows(const QString& sql, QString& error) const
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr);
        QList<QStringList> result;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW)
                break;
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                    sqlite3_column_bytes(statement, i));
            result << row;
        }
        if (rc != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(m_handle));
            m_lastCode = sqlite3_extended_errcode(m_handle);
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            return std::nullopt;
        return result;
    }

    // The engine's code of the last failed statement.
    int lastCode() const { return m_lastCode; }

private:
    sqlite3* m_handle = nullptr;
    QString m_error;
    mutable int m_lastCode = 0;
};

// Refuses a copy of size bytes into folder that its disk has no room for,
// before a byte is written: a file from elsewhere can be of any size.
void RoomRequire(qint64 size, const QString& folder)
{
    const QStorageInfo disk(folder);
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    if (free < 0 || size <= free)
        return;
    constexpr qint64 kMegabyte = 1024 * 1024;
    throw DataError(kErrDiskFull, kDataSource,
                    u"It is larger (%1 MB) than the free space on the disk that holds '%2' "
                    "(%3 MB)."_s.arg((size + kMegabyte - 1) / kMegabyte)
                        .arg(Native(folder))
                        .arg(free / kMegabyte));
}

// The file a name leads to, links followed; the name itself while there is
// no such file.
QString LinkedFilePath(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    return file.isEmpty() ? path : file;
}

bool SamePath(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// A path with its folder's links followed and its own name kept; empty when
// the folder is not there.
QString FolderResolved(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// What path is to the database at databasePath, when it is one of the files
// the running program keeps for it: a copy there would be taken for that
// file and removed, or would put the racer's data out of reach.
std::optional<QString> OwnFileOf(const QString& path, const QString& databasePath)
{
    const QString file = LinkedFilePath(databasePath);
    const QString target = FolderResolved(path);
    const auto is = [&](const QString& own) {
        return SamePath(path, own) || (!target.isEmpty() && target == FolderResolved(own));
    };
    if (is(file))
        return u"the database in use"_s;
    if (is(ProgramLockPathOf(databasePath)))
        return u"the lock that keeps a second Tarmigo away from the database in use"_s;
    for (const char16_t* suffix : {u"-journal", u"-wal", u"-shm"})
        if (is(file + QString::fromUtf16(suffix)))
            return u"where the database in use keeps a change under way"_s;
    return std::nullopt;
}

// What to do about a folder that takes no copy.
QString CopyFolderRemedy(const QString& folder)
{
    return u"Let Tarmigo write to the folder '%1', or choose another folder, then try again."_s.arg(
        Native(folder));
}

// The file a copy to path takes the place of: the one path's links lead to,
// there or not. Throws kErrCopyPlace where no copy can go.
QString CopyTargetOf(const QString& path)
{
    const LinkWalk walk = LinkWalkOf(path);
    const auto refused = [](const QString& why) {
        return DataError(kErrCopyPlace, kDataSource, why);
    };
    switch (walk.end) {
    case LinkWalk::End::Found: {
        struct stat info {};
        if (::stat(QFile::encodeName(walk.path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            throw refused(
                (S_ISDIR(info.st_mode)
                     ? u"'%1' is a folder; a copy cannot replace it."_s
                     : u"'%1' is not an ordinary file but a device, a pipe or a socket; a copy "
                       "cannot replace it."_s)
                    .arg(Native(path)));
        return walk.path;
    }
    case LinkWalk::End::Missing:
        return walk.path;
    case LinkWalk::End::FolderMissing:
        throw refused(u"The folder '%1' is not there. Connect the drive that holds it, or "
                      "choose a folder that is there, then try again."_s.arg(Native(walk.stop)));
    case LinkWalk::End::Refused:
        throw refused(u"Tarmigo may not look into the folder '%1'. "_s.arg(Native(walk.stop)) +
                      CopyFolderRemedy(walk.stop));
    case LinkWalk::End::NotAFolder:
        throw refused(u"'%1' is a file, not a folder."_s.arg(Native(walk.stop)));
    case LinkWalk::End::Loop:
        break;
    }
    throw refused(u"'%1' is a link, and the links lead round in a loop at '%2': they never "
                  "reach a file."_s.arg(Native(path), Native(walk.stop)));
}

// Brings a file's (or a folder's) content to the disk.
bool SyncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::optional<QString> Rename(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error)
        return QString::fromStdString(error.message());
    SyncToDisk(QFileInfo(to).absolutePath());
    return std::nullopt;
}

// Who may use a file: what a staged copy takes over from the file whose
// place it takes, so that a database shared by two accounts stays shared,
// and one kept from others stays so.
struct FileAccess {
    mode_t mode;
    gid_t group;
    // Its access list as the system keeps it: the users and groups named
    // beside the owner, the owning group and the others. Empty for none.
    QByteArray acl;
};

constexpr char kAclAttribute[] = "system.posix_acl_access";

// The access of the ordinary file at path, a link followed; none for
// anything else.
std::optional<FileAccess> FileAccessOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileAccess access{info.st_mode & 07777, info.st_gid, {}};
    // A file system that keeps no access lists has none to give.
    for (;;) {
        const ssize_t size = ::getxattr(name.constData(), kAclAttribute, nullptr, 0);
        if (size <= 0)
            break;
        access.acl.resize(size);
        const ssize_t read = ::getxattr(name.constData(), kAclAttribute, access.acl.data(),
                                        static_cast<std::size_t>(size));
        if (read >= 0) {
            access.acl.truncate(read);
            break;
        }
        access.acl.clear();
        // Changed in between: read it again.
        if (errno != ERANGE)
            break;
    }
    return access;
}

// Gives the staged file at path the access it is to keep; the system's
// error when it cannot be given whole. The group goes first, since a change
// of group may clear bits of the mode, then the mode, then the access list,
// which holds the mode again (a list the folder gave the new file goes).
std::optional<int> FileAccessGive(const QString& path, const std::optional<FileAccess>& access)
{
    if (!access)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    // Refused for a group that is not one of the racer's own: the copy then
    // keeps the racer's.
    [[maybe_unused]] const int grouped =
        ::chown(name.constData(), static_cast<uid_t>(-1), access->group);
    if (::chmod(name.constData(), access->mode) != 0)
        return errno;
    if (!access->acl.isEmpty()) {
        if (::setxattr(name.constData(), kAclAttribute, access->acl.constData(),
                       static_cast<std::size_t>(access->acl.size()), 0) != 0)
            return errno;
    } else if (::removexattr(name.constData(), kAclAttribute) != 0 && errno != ENODATA &&
               errno != ENOTSUP) {
        return errno;
    }
    return std::nullopt;
}

// Why a copy could not be given the rights of the file it replaces.
QString RightsRefusedWords(const QString& replaced, int error)
{
    QString why;
    if (error == ENOTSUP)
        why = u"the file system there cannot keep them"_s;
    else if (error == EPERM || error == EACCES)
        why = u"Tarmigo is not allowed to give them"_s;
    else
        why = QString::fromLocal8Bit(std::strerror(error));
    return u"The copy could not be given the rights of '%1' (who may read and change it): %2."_s
        .arg(Native(replaced), why);
}

// A copy that cannot take the rights of the file it is to replace leaves it
// as it is: the records would reach others, or leave those who share them.
void FileAccessRequire(const QString& path, const std::optional<FileAccess>& access,
                       const QString& replaced)
{
    if (const std::optional<int> error = FileAccessGive(path, access))
        throw DataError(kErrCopyPlace, kDataSource,
                        RightsRefusedWords(replaced, *error) + u" It has not been replaced."_s,
                        QString::fromLocal8Bit(std::strerror(*error)));
}

// Removes the file at path when it is a leftover of the program's own: an
// ordinary file of this user's with no other name, and no program writing
// the staged copy it is or lies beside (a journal SQLite kept for it). A
// file system without locks cannot tell: the file stays.
void LeftoverRemove(const QString& path, const QString& copy)
{
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(QFile::encodeName(path).constData(), kFlags);
    if (fd < 0)
        return;
    const auto closed = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1)
        return;
    if (copy == path) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return;
    } else {
        const int copyFd = ::open(QFile::encodeName(copy).constData(), kFlags);
        if (copyFd < 0 && errno != ENOENT)
            return;
        if (copyFd >= 0) {
            const bool free = ::flock(copyFd, LOCK_EX | LOCK_NB) == 0;
            ::close(copyFd);
            if (!free)
                return;
        }
    }
    if (NamesOpenFile(fd, path))
        ::unlink(QFile::encodeName(path).constData());
}

// Removes what a kill left of the copies staged for target: the names of
// exactly the program's shape after target's name, with what SQLite kept
// beside them (LeftoverRemove). Any other file stays, whatever its name.
void MarkedLeftoversRemove(const QString& target)
{
    const QFileInfo file(target);
    const QRegularExpression staged(
        u"^"_s + QRegularExpression::escape(file.fileName() + kStagingMark) +
        u"[A-Za-z0-9]{%1}(-journal|-wal|-shm)?$"_s.arg(kStagingLetters));
    const QDir folder = file.absoluteDir();
    const auto names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names)
        if (const QRegularExpressionMatch match = staged.match(name); match.hasMatch()) {
            const QString path = folder.filePath(name);
            LeftoverRemove(path, path.chopped(match.capturedLength(1)));
        }
}

// A failed write said for the user: the words, what the system's error
// adds to them, and the system's text as the detail.
DataError WriteFailure(const QString& words, int error, const QString& fallback)
{
    QString text = words;
    if (error == ENOSPC)
        text += u" The disk is full."_s;
    else if (error == EACCES || error == EPERM || error == EROFS)
        text += u" Tarmigo is not allowed to write there."_s;
    return DataError(error == ENOSPC ? kErrDiskFull : kErrCantOpen, kDataSource, text,
                     error ? QString::fromLocal8Bit(std::strerror(error)) : fallback);
}

// Copies the rest of in to out and brings it to the disk. A source that
// grows while it is copied is refused rather than followed for good.
void BytesCopy(QFile& in, QFileDevice& out, int unreadableNumber)
{
    const qint64 size = in.size();
    qint64 copied = 0;
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                throw DataError(unreadableNumber, kDataSource, u"It cannot be read."_s,
                                in.errorString());
            break;
        }
        copied += chunk.size();
        if (copied > size)
            throw DataError(unreadableNumber, kDataSource,
                            u"It grew while Tarmigo copied it: another program is writing it."_s);
        errno = 0;
        if (out.write(chunk) != chunk.size())
            throw WriteFailure(u"The copy could not be written."_s, errno, out.errorString());
    }
    errno = 0;
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throw WriteFailure(u"The copy could not be written to the disk."_s, errno,
                           out.errorString());
}

// Why the engine failed on a database, in a racer's words.
QString FailureWords(const DataError& error)
{
    if (QString words = EngineProblemWords(error.number()); !words.isEmpty())
        return words;
    const QString& engine = error.description();
    if (engine.startsWith(u"no such"_s))
        return u"a table or column that Tarmigo needs is missing from it"_s;
    // What an upgrade of an older release left when it was cut short.
    if (engine.startsWith(u"duplicate column name"_s) || engine.contains(u"already exists"_s))
        return u"an earlier update of it was cut short and left part of its changes in it"_s;
    return u"the database refused a change or a question"_s;
}

// The journal of a change cut short in the file at source goes with its
// copy at staged, which needs it to be whole: the copy is the file as it was
// before that change once SQLite has undone it there.
void JournalsCopy(const QString& source, const QString& staged)
{
    for (const char16_t* suffix : kJournalSuffixes) {
        const QString journal = source + QString::fromUtf16(suffix);
        if (!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink())
            continue;
        QFile in;
        if (const std::optional<FileRefusal> refusal = RegularFileOpen(in, journal))
            throw DataError(
                kErrNotTarmigoFile, kDataSource,
                u"The file '%1' beside it holds a change to it that was cut short. "_s.arg(
                    Native(journal)) +
                    refusal->words,
                refusal->system);
        RoomRequire(in.size(), QFileInfo(staged).absolutePath());
        QFile out(staged + QString::fromUtf16(suffix));
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw WriteFailure(u"The copy could not be written."_s, errno, out.errorString());
        BytesCopy(in, out, kErrNotTarmigoFile);
    }
}

} // namespace

std::optional<QString> TarmigoFileProblem(const QString& path, FileCheck check)
{
    {
        QFile file;
        if (const std::optional<FileRefusal> refusal = RegularFileOpen(file, path))
            return refusal->said();
    }
    // SQLite cannot tell a journal of the file's own from one that another
    // database left and was put beside it: it undoes what it holds into the
    // file all the same, and the file is checked afterwards.
    const bool journal = JournalPresent(path);
    if (const int recovered = JournalRecover(path); recovered != SQLITE_OK) {
        const int primary = recovered & 0xff;
        // Damage, or no database at all, the checks below find and say.
        if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
            // The open that follows says why (a read-only folder, a lock).
            if (check == FileCheck::Own)
                return std::nullopt;
            QString words = EngineProblemWords(recovered);
            if (words.isEmpty())
                words = QString::fromUtf8(sqlite3_errstr(recovered));
            return u"A change to it was cut short, and it cannot be undone: %1."_s.arg(words);
        }
    }
    QFile file;
    if (const std::optional<FileRefusal> refusal = RegularFileOpen(file, path))
        return refusal->said();
    if (std::optional<QString> problem = HeaderProblem(file))
        return problem;
    file.close();

    const ReadOnlyConnection connection(path);
    if (!connection.openError().isEmpty())
        return u"It cannot be opened: %1."_s.arg(connection.openError());
    QString error;
    // A failed read: damage, unless another program holds the file.
    auto failure = [&connection, &error, check]() -> std::optional<QString> {
        if (!IsLock(connection.lastCode()))
            return u"It is damaged: %1."_s.arg(error);
        if (check == FileCheck::Own)
            return std::nullopt;
        return u"It is in use by another program."_s;
    };
    // One of SQLite's checks of the file's pages; none when it finds nothing.
    auto damage = [&connection, &error, &failure](const QString& pragma) -> std::optional<QString> {
        const auto rows = connection.rows(pragma, error);
        if (!rows)
            return failure();
        QStringList findings;
        for (const QStringList& row : *rows)
            findings << row.value(0);
        if (findings != QStringList{u"ok"_s})
            return u"It is damaged: %1"_s.arg(findings.join(u"; "_s));
        return std::nullopt;
    };
    if (check == FileCheck::Own && journal)
        if (std::optional<QString> problem = damage(u"PRAGMA quick_check(5)"_s))
            return problem;
    if (check == FileCheck::Chosen) {
        if (std::optional<QString> problem = damage(u"PRAGMA integrity_check(5)"_s))
            return problem;

        const auto objects = connection.rows(
            u"SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view') "
            "OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%') ORDER BY type, name"_s,
            error);
        if (!objects)
            return failure();
        if (!objects->isEmpty()) {
            const QStringList& first = objects->first();
            const QString kind =
                first.value(0) == u"table" ? u"the virtual table"_s : u"the "_s + first.value(0);
            return u"It holds %1 '%2', which a Tarmigo database does not have."_s.arg(
                kind, first.value(1));
        }
    }

    const auto tables =
        connection.rows(u"SELECT name FROM sqlite_schema WHERE type = 'table'"_s, error);
    if (!tables)
        return failure();
    QStringList present;
    for (const QStringList& row : *tables)
        present << row.value(0);
    QStringList missing;
    for (const QString& table : CoreTables())
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    if (!missing.isEmpty())
        return (missing.size() == 1 ? u"It is not a Tarmigo database: it lacks the table %1."_s
                                    : u"It is not a Tarmigo database: it lacks the tables %1."_s)
            .arg(missing.join(u", "_s));
    // A table whose pages are gone fails on its first read.
    for (const QString& table : CoreTables())
        if (!connection.rows(u"SELECT 1 FROM %1 LIMIT 1"_s.arg(SqlName(table)), error))
            return failure();
    return std::nullopt;
}

QString BackupPathOf(const QString& databasePath)
{
    return databasePath + u".bak"_s;
}

QString BackupSentence(const QString& databasePath)
{
    const QString backup = BackupPathOf(databasePath);
    if (!QFileInfo(backup).isFile())
        return QString();
    return u"The last copy Tarmigo kept of your records is '%1'."_s.arg(Native(backup));
}

void TarmigoFileRequire(const QString& path)
{
    const std::optional<QString> problem = TarmigoFileProblem(path, FileCheck::Own);
    if (!problem)
        return;
    QString text =
        u"The file '%1' cannot serve as your Tarmigo database. "_s.arg(Native(path)) + *problem;
    if (const QString sentence = BackupSentence(path); !sentence.isEmpty())
        text += u' ' + sentence;
    throw DataError(kErrNotTarmigoFile, kDataSource, text);
}

void TarmigoDatabaseOpen(Database& db, const QString& path, int busyTimeoutMs)
{
    // A file that is not there is the open's to report.
    if (QFileInfo::exists(path))
        TarmigoFileRequire(path);
    db.open(path, busyTimeoutMs);
}

DataError DatabaseFailure(const DataError& error, const QString& path, DatabaseWork work)
{
    if (!error.detail().isEmpty() || error.number() == kErrNotTarmigoFile ||
        (work == DatabaseWork::Load && error.source() != kEngineSource))
        return error;
    const QString reason = FailureWords(error);
    QString text;
    if (work == DatabaseWork::Upgrade) {
        text = u"Tarmigo could not bring the database '%1' up to date: %2. The step that "
               "failed changed nothing."_s.arg(Native(path), reason);
        if (const QString sentence = BackupSentence(path); !sentence.isEmpty())
            text += u' ' + sentence;
    } else {
        text = u"Tarmigo could not read your records from the database '%1': %2."_s.arg(
            Native(path), reason);
    }
    return DataError(error.number(), error.source(), text, error.description());
}

StagedCopy::StagedCopy(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    // A name another file has, or a new file that another Tarmigo's
    // clean-up took for a leftover before it was locked: another name.
    constexpr int kAttempts = 100;
    int error = EEXIST;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = StagingNameOf(target);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST)
                continue;
            break;
        }
        // Where the file system has no locks, nothing could be kept away.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (taken || !NamesOpenFile(fd, path)) {
            ::close(fd);
            continue;
        }
        m_path = path;
        m_fd = fd;
        return;
    }
    throw WriteFailure(u"The folder '%1' takes no new file."_s.arg(Native(folder)), error,
                       QString());
}

StagedCopy::StagedCopy(StagedCopy&& other) noexcept
    : m_path(std::exchange(other.m_path, QString()))
    , m_fd(std::exchange(other.m_fd, -1))
{}

StagedCopy::~StagedCopy()
{
    if (m_fd < 0)
        return;
    // Only while the name is still this file's.
    if (NamesOpenFile(m_fd, m_path))
        QFile::remove(m_path);
    for (const char16_t* suffix : {u"-journal", u"-wal", u"-shm"})
        QFile::remove(m_path + QString::fromUtf16(suffix));
    ::close(m_fd);
}

QString StagedCopy::keep()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    return m_path;
}

void DatabaseCopyTo(Database& db, const QString& path)
{
    const QString target = CopyTargetOf(path);
    if (const std::optional<QString> own = OwnFileOf(target, db.path()))
        throw DataError(kErrFileInUse, kDataSource,
                        u"'%1' is %2; a copy cannot replace it."_s.arg(path, *own));
    const QString folder = QFileInfo(target).absolutePath();
    // A copy that cannot be written says so of the folder it goes to, not
    // of the database's.
    const auto inFolder = [&folder](const DataError& error) {
        if (error.number() != kErrCantOpen || error.source() != kDataSource)
            return error;
        return DataError(kErrCopyPlace, kDataSource,
                         error.description() + u' ' + CopyFolderRemedy(folder), error.detail());
    };
    // What a copy to this place cut short by a kill left.
    MarkedLeftoversRemove(target);
    std::optional<StagedCopy> part;
    try {
        part.emplace(target);
    } catch (const DataError& error) {
        throw inFolder(error);
    }
    try {
        // The engine writes into the empty file, page by page.
        db.backupTo(part->path());
    } catch (const DataError& error) {
        throw DataError(
            error.number(), kDataSource,
            u"The copy '%1' could not be written: %2."_s.arg(Native(path), FailureWords(error)),
            error.description());
    }
    if (!SyncToDisk(part->path()))
        throw inFolder(DataError(kErrCantOpen, kDataSource,
                                 u"The copy '%1' cannot be written to the disk."_s.arg(path)));
    // A copy kept before is replaced, not who may read it.
    FileAccessRequire(part->path(), FileAccessOf(target), path);
    if (const std::optional<QString> error = Rename(part->path(), target))
        throw inFolder(DataError(kErrCantOpen, kDataSource,
                                 u"The copy '%1' could not be kept: %2."_s.arg(path, *error)));
    part->keep();
}

StagedCopy FileCopyBeside(const QString& source, const QString& beside, int unreadableNumber)
{
    QFile in;
    if (const std::optional<FileRefusal> refusal = RegularFileOpen(in, source))
        throw DataError(unreadableNumber, kDataSource, refusal->words, refusal->system);
    const QString folder = QFileInfo(beside).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        throw WriteFailure(u"The folder '%1' cannot be made."_s.arg(Native(folder)), errno,
                           QString());
    RoomRequire(in.size(), folder);
    StagedCopy copy(beside);
    QFile out;
    if (!out.open(copy.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw WriteFailure(u"The folder '%1' takes no new file."_s.arg(Native(folder)), 0,
                           out.errorString());
    BytesCopy(in, out, unreadableNumber);
    return copy;
}

void StagingLeftoversRemove(const QString& databasePath)
{
    // The safety copy is staged beside the .bak; a restore beside the file
    // the database's name leads to.
    const QStringList targets{databasePath, BackupPathOf(databasePath),
                              LinkedFilePath(databasePath)};
    for (const QString& target : targets)
        MarkedLeftoversRemove(target);
}

RestoreFile::RestoreFile(const QString& source, const QString& databasePath)
    : m_source(source)
    , m_databasePath(databasePath)
{
    if (SamePath(source, databasePath))
        throw DataError(kErrNotTarmigoFile, kDataSource, u"It is the database in use."_s);
    // Staged beside the file itself, so that the rename puts it there and a
    // link to it stays a link.
    m_staged.emplace(FileCopyBeside(source, LinkedFilePath(databasePath), kErrNotTarmigoFile));
    const QString& staged = m_staged->path();
    JournalsCopy(source, staged);
    if (const std::optional<QString> problem = TarmigoFileProblem(staged))
        throw DataError(kErrNotTarmigoFile, kDataSource, *problem);
    Database db;
    const auto closed = qScopeGuard([&db] { db.close(); });
    db.open(staged);
    try {
        // One self-contained file, whatever journal the other copy used.
        db.scalar(u"PRAGMA journal_mode = DELETE"_s);
        SchemaUpgrade(db, QString());
    } catch (const DataError& error) {
        if (error.source() != kEngineSource)
            throw;
        // A file that cannot take this release's changes is refused; a
        // disk that takes no more keeps its own number and remedy.
        const bool refused = EngineProblemWords(error.number()).isEmpty();
        throw DataError(refused ? kErrNotTarmigoFile : error.number(), kDataSource,
                        u"It cannot be brought up to date for this release of Tarmigo: %1."_s.arg(
                            FailureWords(error)),
                        error.description());
    }
    db.close();
    if (!SyncToDisk(staged))
        throw DataError(kErrCantOpen, kDataSource,
                        u"The copy '%1' cannot be written to the disk."_s.arg(staged));
}

RestoreFile::~RestoreFile() = default;

void RestoreFile::install(Database& db, const QString& backupPath)
{
    DatabaseCopyTo(db, backupPath);
    const QString live = db.path();
    const int busyTimeoutMs = db.busyTimeoutMs();
    const QString file = LinkedFilePath(live);
    const QString staged = m_staged->path();
    // The restored records take the place of the file, not who may use it.
    const std::optional<FileAccess> access = FileAccessOf(file);
    FileAccessRequire(staged, access, file);
    db.close();
    // Left-overs of the replaced file would be taken for the new one's.
    // SQLite keeps them beside the file itself.
    for (const char16_t* suffix : {u"-journal", u"-wal", u"-shm"})
        QFile::remove(file + QString::fromUtf16(suffix));
    if (const std::optional<QString> error = Rename(staged, file)) {
        db.open(live, busyTimeoutMs);
        throw DataError(
            kErrCantOpen, kDataSource,
            u"The restored file could not take the place of '%1': %2."_s.arg(file, *error));
    }
    m_staged->keep();
    try {
        db.open(live, busyTimeoutMs);
    } catch (const DataError& error) {
        // Back to the database the user had, from the copy just kept.
        StagedCopy back = FileCopyBeside(backupPath, file, kErrCantOpen);
        // The records go back even where their rights cannot.
        const std::optional<int> rightsError = FileAccessGive(back.path(), access);
        if (const std::optional<QString> renameError = Rename(back.path(), file))
            throw DataError(error.number(), error.source(),
                            error.description() + u" The copy kept in '%1' could not be put "
                                                  "back: %2."_s.arg(backupPath, *renameError));
        back.keep();
        db.open(live, busyTimeoutMs);
        if (rightsError)
            throw DataError(error.number(), error.source(),
                            error.description() +
                                u" The database that was there is back in "
                                "its place. "_s +
                                RightsRefusedWords(file, *rightsError),
                            error.detail());
        throw;
    }
}
