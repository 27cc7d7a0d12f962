#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Database;
class DataError;
class QObject;

// The writes that Database::writeAside hands off: each runs in order, in a
// transaction of its own, on a connection of its own to the same file, on a
// thread of its own, so that the thread that asked never waits for the disk.
// The connection is opened at the first write and closed with the writer.
class AsideWriter {
public:
    struct Job {
        std::vector<QByteArray> tables; // lower case
        std::function<void(Database&)> write;
        // Told on the thread of `context`, while it lives.
        QPointer<QObject> context;
        std::function<void(const DataError&)> failed;
    };

    // Made, used and destroyed on one thread: the one that posts.
    AsideWriter(QString path, int busyTimeoutMs);
    // Does the writes still waiting, then closes the connection.
    ~AsideWriter();
    AsideWriter(const AsideWriter&) = delete;
    AsideWriter& operator=(const AsideWriter&) = delete;

    void post(Job job);
    // Whether a write is not done yet: any, or one that writes one of the tables.
    bool pending() const;
    bool pending(const std::vector<QByteArray>& tables) const;
    // Returns once every write posted so far is done.
    void wait();
    // Whether a write was committed since the last call.
    bool takeCommitted();

private:
    void run();

    const QString m_path;
    const int m_busyTimeoutMs;
    // Failures go to the posting thread through it.
    std::unique_ptr<QObject> m_messenger;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs; // the first is the one being written
    bool m_committed = false;
    bool m_stop = false;
    std::thread m_thread;
};
