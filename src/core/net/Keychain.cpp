#include "net/Keychain.h"

#include <QLoggingCategory>
#include <QStringDecoder>
#include <qt6keychain/keychain.h>

#include <memory>

// Failures are told to the user once, in the program's language (`failure`);
// the platform's own words are here, for whoever turns the category on.
Q_LOGGING_CATEGORY(lcKeychain, "tavelin.keychain", QtCriticalMsg)

namespace tavelin {

namespace {

// Watches a QtKeychain job. The connection is made before the job starts, so
// a job that finishes synchronously inside start() is not missed. The watch
// stays put in the coroutine frame; `co_await watch.finished()` hands out a
// small awaiter that points back at it (awaiters may be copied on the way).
class JobWatch
{
public:
    explicit JobWatch(QKeychain::Job *job)
    {
        QObject::connect(job, &QKeychain::Job::finished, job, [this] {
            m_done = true;
            if (m_waiting)
                std::exchange(m_waiting, nullptr).resume();
        });
    }
    JobWatch(const JobWatch &) = delete;
    JobWatch &operator=(const JobWatch &) = delete;

    struct Awaiter {
        JobWatch *watch;
        bool await_ready() const noexcept { return watch->m_done; }
        void await_suspend(std::coroutine_handle<> h) const noexcept { watch->m_waiting = h; }
        void await_resume() const noexcept {}
    };
    Awaiter finished() { return Awaiter{this}; }

private:
    bool m_done = false;
    std::coroutine_handle<> m_waiting;
};

struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template <class J> std::unique_ptr<J, JobDeleter> makeJob(const QString &key)
{
    std::unique_ptr<J, JobDeleter> job(new J(QString::fromLatin1(Keychain::service)));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

struct Unlock {
    AsyncMutex &mutex;
    ~Unlock() { mutex.unlock(); }
};

} // namespace

QCoro::Task<std::optional<QString>> Keychain::get(QString key)
{
    co_await m_mutex.lock();
    Unlock unlock{m_mutex};

    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    JobWatch watch(job.get());
    job->start();
    co_await watch.finished();

    if (job->error() != QKeychain::NoError) {
        if (job->error() != QKeychain::EntryNotFound) {
            qCWarning(lcKeychain) << "reading the secure store failed:" << job->errorString();
            noteFailure(job->errorString());
        }
        co_return std::nullopt;
    }
    const QByteArray bytes = job->binaryData();
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> Keychain::set(QString key, std::optional<QString> value)
{
    co_await m_mutex.lock();
    Unlock unlock{m_mutex};

    {
        auto job = makeJob<QKeychain::DeletePasswordJob>(key);
        JobWatch watch(job.get());
        job->start();
        co_await watch.finished();
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
            qCWarning(lcKeychain) << "deleting from the secure store failed:" << job->errorString();
            noteFailure(job->errorString());
            if (!value)
                co_return false;
        }
    }
    if (!value)
        co_return true;

    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setBinaryData(value->toUtf8());
    JobWatch watch(job.get());
    job->start();
    co_await watch.finished();
    if (job->error() != QKeychain::NoError) {
        qCWarning(lcKeychain) << "writing to the secure store failed:" << job->errorString();
        noteFailure(job->errorString());
        co_return false;
    }
    co_return true;
}

} // namespace tavelin
