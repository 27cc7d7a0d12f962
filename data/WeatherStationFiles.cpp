/*
 * Exchanges small text files with the weather station through one folder: live weather and answers
 * come in, a paging line goes out. readLiveWeather stamps the file, reads it and deletes it only
 * if a second stamp is equal; m_undeletable carries the stamp of a file that would not go over to
 * the next call. With no folder set, reading, removing and writing do nothing, as the bare file
 * names would otherwise point into the current directory.
 */
#include "data/WeatherStationFiles.h"

#include "calc/weather/WeatherAnswer.h"
#include "calc/weather/WeatherStation.h"
#include "data/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

// The station writes a few short lines; anything far larger is no file of
// its, and is not read.
constexpr qint64 kStationFileMaxBytes = 16 * 1024;

} // namespace

WeatherStationFiles::WeatherStationFiles(QString folder)
    : m_folder(std::move(folder))
{}

void WeatherStationFiles::setFolder(const QString& folder)
{
    // The remembered stamp belongs to the old folder. Setting the same folder again keeps it, so a
    // file already read there is not reported twice.
    if (folder != m_folder)
        m_undeletable.reset();
    m_folder = folder;
}

QString WeatherStationFiles::liveWeatherPath() const
{
    return QDir(m_folder).filePath(LiveWeatherFileName());
}

QString WeatherStationFiles::pagingPath() const
{
    return QDir(m_folder).filePath(PagingFileName());
}

QString WeatherStationFiles::answerPath() const
{
    return QDir(m_folder).filePath(WeatherAnswerFileName());
}

std::optional<QString> WeatherStationFiles::readAnswer() const
{
    if (m_folder.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = RegularFileRead(answerPath(), kStationFileMaxBytes);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

void WeatherStationFiles::removeAnswer()
{
    if (!m_folder.isEmpty())
        remove(answerPath());
}

// The inode tells a replaced file from the old one even when size and time agree. The time is
// joined into nanoseconds: 2 s and 5 ns give 2,000,000,005.
std::optional<WeatherStationFiles::Stamp> WeatherStationFiles::stampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Stamp{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
                 static_cast<qint64>(info.st_size),
                 static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 +
                     static_cast<qint64>(info.st_mtim.tv_nsec)};
}

WeatherStationFiles::LiveFile WeatherStationFiles::readLiveWeather()
{
    if (m_folder.isEmpty())
        return {};
    const QString path = liveWeatherPath();
    // Taken before the read, so that growth during it shows: 120 bytes here and 180 read means
    // Incomplete.
    const std::optional<Stamp> before = stampOf(path);
    if (!before)
        return {};
    if (m_undeletable && *m_undeletable == *before)
        return {};
    const std::optional<QByteArray> bytes = RegularFileRead(path, kStationFileMaxBytes);
    if (!bytes)
        return {};
    const QString text = QString::fromUtf8(*bytes);
    // Grown while we read, or not yet ended: the station is still at it.
    if (bytes->size() != before->size || !LiveWeatherComplete(text))
        return {LiveStatus::Incomplete, {}};

    liveFileRead();
    // A file that has vanished or been replaced gives no equal stamp, so it is neither deleted nor
    // remembered; the text already read is still returned.
    if (stampOf(path) == before) {
        if (remove(path))
            m_undeletable.reset();
        else
            m_undeletable = before;
    }
    return {LiveStatus::Read, text};
}

bool WeatherStationFiles::remove(const QString& path)
{
    return QFile::remove(path);
}

bool WeatherStationFiles::writePaging(const QString& pageLeadin) const
{
    if (m_folder.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and commit renames it over the old one, so giving up
    // before that leaves the old file in place.
    QSaveFile file(pagingPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray line = PagingLine(pageLeadin).toUtf8();
    if (file.write(line) != line.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
