#pragma once

#include <QString>

#include <optional>

// The files exchanged with the weather-station program in its folder (the
// rules on their texts are in calc/weather/WeatherStation.h).
//
// Linux has no share locks, so a live file may be met while the station is
// still writing it: a file that is empty or whose last line lacks its line
// end is left for a later look. A file is deleted once read, and only when
// it is still the file that was read (same file, size and time), so a newer
// file written in between is kept for the next look; a rewrite in place
// within the file system's clock step to the same size cannot be told apart. A file that cannot be
// deleted is not read again while it stays unchanged.
class WeatherStationFiles {
public:
    explicit WeatherStationFiles(QString folder = QString());
    virtual ~WeatherStationFiles() = default;
    WeatherStationFiles(const WeatherStationFiles&) = delete;
    WeatherStationFiles& operator=(const WeatherStationFiles&) = delete;

    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder);
    QString liveWeatherPath() const;
    QString pagingPath() const;
    QString answerPath() const;

    enum class LiveStatus {
        None,       // no file, it cannot be opened, or it was read already
        Incomplete, // still being written: left in place
        Read,       // read and deleted (or not deletable: remembered)
    };
    struct LiveFile {
        LiveStatus status = LiveStatus::None;
        QString text; // the whole file, when read
    };
    LiveFile readLiveWeather();

    // The answer to the run window's request for weather, whole; none when
    // the file is not there or cannot be read. It is left in place.
    std::optional<QString> readAnswer() const;
    // Deletes the answer file before a request, so that an old answer is
    // never taken; a missing file or a failure is ignored.
    void removeAnswer();

    // Replaces the paging file whole with one line for the page lead-in;
    // the station never sees half a file. False when it could not be
    // written; the old file then stays as it was.
    bool writePaging(const QString& pageLeadin) const;

protected:
    // Seams for tests: the moment between reading the live file and deleting
    // it, when the station may write a newer one; and the deleting itself.
    virtual void liveFileRead() {}
    virtual bool remove(const QString& path);

private:
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stampOf(const QString& path);

    QString m_folder;
    // The file read last that could not be deleted.
    std::optional<Stamp> m_undeletable;
};
