#pragma once

// Internal helpers over the Firebird OO API shared by the data layer's classes.
#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <csignal>

namespace fb {

Firebird::IUtil *util();

// Turns a failed status into a DbError carrying the formatted server message.
[[noreturn]] void raise(Firebird::IStatus *status);

// Status wrapper whose failures throw DbError, for the generated API templates.
class Status : public Firebird::BaseStatusWrapper<Status> {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status)
    {
        if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
            raise(status);
    }
};

// Status wrapper for clean-up paths that must not throw.
class QuietStatus : public Firebird::CheckStatusWrapper {
public:
    QuietStatus();
    ~QuietStatus();
    QuietStatus(const QuietStatus &) = delete;
    QuietStatus &operator=(const QuietStatus &) = delete;
    bool failed() const { return getState() & Firebird::IStatus::STATE_ERRORS; }
};

// The client library puts in SIGINT and SIGTERM handlers of its own at its first
// attach, which shut every connection down behind the program's back (it then runs on
// with "connection shutdown"). Around an attach the handlers the program had are put
// back: a program that handles those signals closes its connections itself.
class KeepSignalHandlers {
public:
    KeepSignalHandlers();
    ~KeepSignalHandlers();
    KeepSignalHandlers(const KeepSignalHandlers &) = delete;
    KeepSignalHandlers &operator=(const KeepSignalHandlers &) = delete;

private:
    struct sigaction m_interrupt;
    struct sigaction m_terminate;
};

// Closing or freeing an interface releases it on success; on failure (its parent
// already gone) only our reference is dropped. Both leave the pointer null.
void closeResultSet(Firebird::IResultSet *&rs);
void freeStatement(Firebird::IStatement *&st);
template <typename T>
void release(T *&ref)
{
    if (ref) {
        ref->release();
        ref = nullptr;
    }
}

// Firebird stores dates as days since 1858-11-17 and times in 1/10000 s.
inline ISC_DATE toIscDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - 2400001); }
inline QDate fromIscDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + 2400001); }
inline ISC_TIME toIscTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
inline QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// Reads a whole blob; writes one and returns its id.
QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, const QByteArray &data);

}  // namespace fb
