#pragma once

#include "platform/db/BackupService.h"

#include <QObject>
#include <QString>
#include <exception>
#include <thread>

// A backup or a restore on a worker thread, so the screen keeps painting while
// the server works. Its progress and its end arrive as signals on the thread
// that started it.
class BackupJob : public QObject {
    Q_OBJECT
public:
    enum class Kind { Backup, Restore };
    explicit BackupJob(BackupService::Options options, Kind kind = Kind::Backup, QObject *parent = nullptr);
    ~BackupJob() override;  // waits for the worker

    void start();
    bool isRunning() const { return m_running; }
    // What the work threw (a DbError with the service's message); null after success.
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    void progress(qint64 bytes);  // of the backup file, written or read so far
    void finished();  // success or failure: error() tells which

private:
    BackupService::Options m_options;
    Kind m_kind;
    std::thread m_worker;
    bool m_running = false;
    std::exception_ptr m_error;
};
