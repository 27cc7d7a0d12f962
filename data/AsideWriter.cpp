#include "data/AsideWriter.h"

#include "data/Database.h"

#include <QObject>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

struct AsideWriter::Failure {
    QPointer<QObject> context;
    bool bound = false;
    std::function<void(const DataError&)> failed;
    DataError error;
};

namespace {

// How long the look at whether a failed write lost anything waits for the
// file: the look spares a message, it is worth no wait of its own.
constexpr int kHeldLookMs = 100;

} // namespace

AsideWriter::AsideWriter(QString path, int busyTimeoutMs)
    : m_path(std::move(path))
    , m_busyTimeoutMs(busyTimeoutMs)
    , m_messenger(std::make_unique<QObject>())
    , m_thread([this] { run(); })
{}

AsideWriter::~AsideWriter()
{
    stop();
}

void AsideWriter::stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        if (!m_giveUpAt)
            m_giveUpAt =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(m_busyTimeoutMs);
    }
    m_changed.notify_all();
    m_thread.join();
}

void AsideWriter::finish()
{
    stop();
    tellFailures();
}

void AsideWriter::post(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!job.kind.isEmpty()) {
            for (auto it = m_jobs.begin(); it != m_jobs.end();) {
                if (it->kind != job.kind) {
                    ++it;
                } else if (it == m_jobs.begin() && m_writing) {
                    it->superseded = true;
                    ++it;
                } else {
                    it = m_jobs.erase(it);
                }
            }
        }
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

bool AsideWriter::pending() const
{
    const std::lock_guard lock(m_mutex);
    return !m_jobs.empty();
}

bool AsideWriter::pending(const std::vector<QByteArray>& tables) const
{
    const std::lock_guard lock(m_mutex);
    for (const Job& job : m_jobs)
        for (const QByteArray& table : job.tables)
            if (std::find(tables.begin(), tables.end(), table) != tables.end())
                return true;
    return false;
}

void AsideWriter::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty(); });
}

bool AsideWriter::takeCommitted()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_committed, false);
}

void AsideWriter::tellFailures()
{
    std::vector<Failure> failures;
    {
        const std::lock_guard lock(m_mutex);
        failures.swap(m_failures);
    }
    for (const Failure& failure : failures)
        if (!failure.bound || failure.context)
            failure.failed(failure.error);
}

void AsideWriter::run()
{
    // The connection belongs to this thread alone.
    Database db;
    for (;;) {
        Job* job = nullptr;
        int waitMs = m_busyTimeoutMs;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                break;
            // Stays in place while others are posted behind it.
            job = &m_jobs.front();
            m_writing = true;
            if (m_giveUpAt) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    *m_giveUpAt - std::chrono::steady_clock::now());
                waitMs = static_cast<int>(std::max<qint64>(left.count(), 0));
            }
        }
        std::optional<DataError> failure;
        try {
            if (db.isOpen())
                db.setBusyTimeout(waitMs);
            else
                db.open(m_path, waitMs);
            Transaction work(db);
            job->write(db);
            work.commit();
        } catch (const DataError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = DataError(1, kDataSource, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            // Nothing may end the thread, and with it the program.
            failure = DataError(1, kDataSource, u"The write could not be done."_s);
        }
        if (failure && job->held) {
            try {
                Database reader;
                reader.open(m_path, std::min(waitMs, kHeldLookMs), Database::Use::ReadOnly);
                if (job->held(reader))
                    failure.reset();
            } catch (...) {
                // The look failed too: the write's failure is told.
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            if (!failure) {
                m_committed = true;
            } else if (job->failed && !job->superseded) {
                m_failures.push_back(
                    Failure{job->context, job->bound, std::move(job->failed), *failure});
                // Asked before the job counts as done, so that whoever waits
                // for it finds its failure on the way. The call runs on the
                // posting thread, where the messenger lives; the messenger
                // is destroyed only after this thread has ended, and a call
                // still waiting then goes with it.
                QMetaObject::invokeMethod(
                    m_messenger.get(), [this] { tellFailures(); }, Qt::QueuedConnection);
            }
            m_jobs.pop_front();
            m_writing = false;
        }
        m_changed.notify_all();
    }
    db.close();
}
