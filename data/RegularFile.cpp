#include "data/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

QString FileRefusal::said() const
{
    if (system.isEmpty())
        return words;
    return words.chopped(1) + u": "_s + system + u'.';
}

std::optional<FileRefusal> RegularFileOpen(QFile& file, const QString& path)
{
    // Without O_NONBLOCK the open of a pipe itself waits for a writer; the
    // kind is then asked of what was opened, not of the name, which another
    // program could point elsewhere in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return FileRefusal{u"It cannot be read."_s, QString::fromLocal8Bit(std::strerror(error))};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return FileRefusal{folder
                               ? u"It is a folder, not a file."_s
                               : u"It is not an ordinary file but a device, a pipe or a socket."_s,
                           QString()};
    }
    // Reads of an ordinary file never wait; the flag is dropped all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileRefusal{u"It cannot be read."_s, file.errorString()};
    }
    return std::nullopt;
}

std::optional<QByteArray> RegularFileRead(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (RegularFileOpen(file, path) || file.size() > maxBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}
