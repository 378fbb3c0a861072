#include "platform/db/BackupJob.h"

BackupJob::BackupJob(BackupService::Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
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
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_error = nullptr;
    m_worker = std::thread([this, options = m_options] {
        // Every report is queued to this object's thread; one destroyed meanwhile drops them.
        std::exception_ptr error;
        try {
            BackupService::backup(options, [this](const QString &text) {
                QMetaObject::invokeMethod(this, [this, text] { Q_EMIT line(text); }, Qt::QueuedConnection);
            });
        } catch (...) {
            error = std::current_exception();  // shown on the screen's thread
        }
        QMetaObject::invokeMethod(this, [this, error] {
            m_running = false;
            m_error = error;
            Q_EMIT finished();
        }, Qt::QueuedConnection);
    });
}
