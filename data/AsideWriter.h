#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Database;
class DataError;
class QObject;

// The writes that Database::writeAside hands off: each runs in order, in a
// transaction of its own, on a connection of its own to the same file, on a
// thread of its own, so that the thread that asked never waits for the disk.
// The connection is opened at the first write and closed by finish().
//
// A write that fails is told on the thread that made the writer (the one
// thread that posts), through its event loop; those not told yet when
// finish() returns are told by it.
//
// A write of a kind takes the place of one of its kind that has not begun;
// the failure of one under way is then not told. Once the writer is told to
// stop, the writes still to come wait for the file together no longer than
// one write would: the end of the program waits at most one busy wait.
class AsideWriter {
public:
    struct Job {
        std::vector<QByteArray> tables; // lower case
        std::function<void(Database&)> write;
        // A failure is told while `context` lives; a job posted without a
        // context is always told.
        QPointer<QObject> context;
        bool bound = false; // posted with a context
        std::function<void(const DataError&)> failed;
        QString kind; // empty: a write of its own
        // Asked after the write failed, with a connection to the file opened
        // to read: whether the file holds already what the write was to
        // make, so that nothing was lost and nothing is told.
        std::function<bool(Database&)> held;
        bool superseded = false; // a newer one of its kind came while it was written
    };

    // Made, used and destroyed on one thread: the one that posts.
    AsideWriter(QString path, int busyTimeoutMs);
    // Stops as finish() does, but tells no failure: call finish() first.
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
    // Does the writes still waiting, closes the connection, and then tells
    // every failure not told yet. Nothing may be posted afterwards.
    void finish();

private:
    struct Failure;
    void run();
    void stop();
    // Tells the failures that wait to be told, on the posting thread.
    void tellFailures();

    const QString m_path;
    const int m_busyTimeoutMs;
    // Failures reach the posting thread's event loop through it.
    std::unique_ptr<QObject> m_messenger;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Job> m_jobs;           // the first is the one being written, once begun
    std::vector<Failure> m_failures; // not told yet
    bool m_writing = false;          // the first has begun
    bool m_committed = false;
    bool m_stop = false;
    // Set by the stop: when the writes still to come give up on a busy file.
    std::optional<std::chrono::steady_clock::time_point> m_giveUpAt;
    std::thread m_thread;
};
