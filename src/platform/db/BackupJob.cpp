/*
 * Runs BackupService::backup or restore on a std::thread so that the calling thread stays free.
 * Progress and the final result are sent back to the object's own thread as queued calls, and
 * m_running and m_error are only changed there. start does nothing while a job runs. Otherwise it
 * joins any finished worker, clears the last error and launches a new worker. The destructor waits
 * for the worker.
 */
#include "platform/db/BackupJob.h"

BackupJob::BackupJob(BackupService::Options options, Kind kind, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_kind(kind)
{
}

BackupJob::~BackupJob()
{
    if (m_worker.joinable())
        m_worker.join();
}

void BackupJob::start()
{
    if (m_running)
        return;
    // A finished worker must be joined before a new thread is assigned; assigning to a joinable
    // std::thread calls std::terminate.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_error = nullptr;
    // The options and the kind are copied into the worker, so it never reads members the object's
    // thread may change.
    m_worker = std::thread([this, options = m_options, kind = m_kind] {
        // Every report is queued to this object's thread; one destroyed meanwhile drops them.
        std::exception_ptr error;
        try {
            const auto report = [this](qint64 bytes) {
                QMetaObject::invokeMethod(this, [this, bytes] { Q_EMIT progress(bytes); }, Qt::QueuedConnection);
            };
            if (kind == Kind::Backup)
                BackupService::backup(options, report);
            else
                BackupService::restore(options, report);
        } catch (...) {
            error = std::current_exception();  // shown on the screen's thread
        }
        // m_running, m_error and finished() are changed and sent only from the object's thread.
        QMetaObject::invokeMethod(this, [this, error] {
            m_running = false;
            m_error = error;
            Q_EMIT finished();
        }, Qt::QueuedConnection);
    });
}
