#pragma once

#include "platform/db/BackupService.h"

#include <QObject>
#include <QString>
#include <exception>
#include <thread>

// A backup on a worker thread, so the screen keeps painting while the server
// works. Its lines and its end arrive as signals on the thread that started it.
class BackupJob : public QObject {
    Q_OBJECT
public:
    explicit BackupJob(BackupService::Options options, QObject *parent = nullptr);
    ~BackupJob() override;  // waits for the worker

    void start();
    bool isRunning() const { return m_running; }
    // What the backup threw (a DbError with the service's message); null after success.
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    void line(const QString &text);
    void finished();  // success or failure: error() tells which

private:
    BackupService::Options m_options;
    std::thread m_worker;
    bool m_running = false;
    std::exception_ptr m_error;
};
