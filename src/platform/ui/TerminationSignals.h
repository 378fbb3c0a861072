#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (session logout or system shutdown, Ctrl+C, a closed
// terminal) as a Qt signal. The handler only writes the signal's number to a socket
// pair; the event loop reads it and emits received(), so whatever the program does
// about it runs as ordinary code between two events. Installing this also keeps the
// database client library from shutting its connections down on its own. One per
// process; the default handlers come back when it is destroyed.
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
};
