#pragma once

#include <QObject>
#include <thread>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (session logout or system shutdown, Ctrl+C, a closed
// terminal) as a Qt signal, emitted between two events so that whatever the program
// does about it runs as ordinary code.
//
// The signals are blocked in the constructing thread, and so in every thread it starts
// later, and taken by a thread of their own that hands them to the event loop through
// a socket pair. The embedded database engine cannot stand one arriving in its threads
// or the main thread: its next detach waits for ever. Child processes started through
// QProcess inherit the blocked signals. One per process, made at the start of main();
// the default handling comes back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
    std::thread m_waiter;
};
