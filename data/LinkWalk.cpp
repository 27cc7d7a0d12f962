/*
 * Resolves a path name by name with lstat and readlink, so a failure can be reported with the
 * place where it happened. Two values carry the walk: the resolved path, and the queue of names
 * still to come. A link's target goes to the front of that queue, and a name joins the resolved
 * path only once lstat has shown that it is no link. The walk ends when the queue runs empty or
 * when the stopped lambda fills in the result.
 */
#include "data/LinkWalk.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

using namespace Qt::StringLiterals;

namespace {

// The system's own limit (ELOOP): a walk that follows more links than this
// leads round in a loop, or as good as.
constexpr int kMostLinksFollowed = 40;

QString PathJoined(const QString& folder, const QString& name)
{
    // The root already ends in a slash: "/" and "usr" must give "/usr", not "//usr".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// A path's parts, in order, empty ones and "." left out.
std::deque<QString> PathParts(const QString& path)
{
    std::deque<QString> parts;
    // ".." is kept, because what it means depends on the folder the links before it lead to.
    for (const QString& part : path.split(u'/'))
        if (!part.isEmpty() && part != u".")
            parts.push_back(part);
    return parts;
}

QString PathWithRest(QString path, const std::deque<QString>& rest)
{
    for (const QString& part : rest)
        path = PathJoined(path, part);
    return path;
}

} // namespace

LinkWalk LinkWalkOf(const QString& path)
{
    QString named = QDir::fromNativeSeparators(path);
    if (!named.startsWith(u'/'))
        named = PathJoined(QDir::currentPath(), named);
    std::deque<QString> rest = PathParts(named);
    // Always free of links: a ".." from it is the folder it lies in.
    QString resolved = u"/"_s;
    LinkWalk walk;
    // Called after the current name has left the queue, so the caller passes that name within here
    // and rest adds only what follows it.
    const auto stopped = [&](LinkWalk::End end, const QString& at, const QString& here) {
        walk.end = end;
        walk.stop = at;
        walk.path = PathWithRest(here, rest);
        return walk;
    };
    while (!rest.empty()) {
        const QString part = rest.front();
        rest.pop_front();
        if (part == u"..") {
            // "/usr/lib" becomes "/usr"; "/usr" has its slash at 0 and becomes "/", where a
            // further ".." stays.
            const qsizetype slash = resolved.lastIndexOf(u'/');
            resolved = slash <= 0 ? u"/"_s : resolved.left(slash);
            continue;
        }
        const QString next = PathJoined(resolved, part);
        const QByteArray name = QFile::encodeName(next);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0) {
            const int error = errno;
            if (error == ENOENT)
                return rest.empty() ? stopped(LinkWalk::End::Missing, QString(), next)
                                    : stopped(LinkWalk::End::FolderMissing, next, next);
            walk.error = error;
            return stopped(LinkWalk::End::Refused, resolved, next);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++walk.links > kMostLinksFollowed)
                return stopped(LinkWalk::End::Loop, next, next);
            QByteArray target(PATH_MAX, '\0');
            const ssize_t size = ::readlink(name.constData(), target.data(),
                                            static_cast<std::size_t>(target.size()));
            if (size < 0) {
                walk.error = errno;
                return stopped(LinkWalk::End::Refused, resolved, next);
            }
            target.truncate(size);
            const QString to = QFile::decodeName(target);
            std::deque<QString> parts = PathParts(to);
            // With resolved "/a", a link to "../c" and "d" still waiting, the queue becomes "..",
            // "c", "d" and leads to "/c/d".
            rest.insert(rest.begin(), parts.begin(), parts.end());
            if (to.startsWith(u'/'))
                resolved = u"/"_s;
            continue;
        }
        if (!rest.empty() && !S_ISDIR(info.st_mode))
            return stopped(LinkWalk::End::NotAFolder, next, next);
        resolved = next;
    }
    walk.end = LinkWalk::End::Found;
    walk.path = resolved;
    return walk;
}
