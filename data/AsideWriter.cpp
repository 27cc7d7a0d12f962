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
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                break;
            // Stays in place while others are posted behind it.
            job = &m_jobs.front();
        }
        std::optional<DataError> failure;
        try {
            if (!db.isOpen())
                db.open(m_path, m_busyTimeoutMs);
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
        {
            const std::lock_guard lock(m_mutex);
            if (!failure) {
                m_committed = true;
            } else if (job->failed) {
                m_failures.push_back(
                    Failure{job->context, job->bound, std::move(job->failed), *failure});
                // Asked before the job counts as done, so that whoever waits
                // for it finds its failure on the way. The messenger outlives
                // this thread, which finish() and the destructor join.
                QMetaObject::invokeMethod(
                    m_messenger.get(), [this] { tellFailures(); }, Qt::QueuedConnection);
            }
            m_jobs.pop_front();
        }
        m_changed.notify_all();
    }
    db.close();
}
