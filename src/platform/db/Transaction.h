#pragma once

#include <QObject>
#include <memory>

namespace Firebird { class ITransaction; }
class Database;

// A read-write transaction on a Database, started implicitly by its first use.
// Read committed with record versions and a lock time-out, so a reopened dataset
// shows what others committed and a row locked by another user fails with a
// clear error instead of hanging.
class Transaction : public QObject {
    Q_OBJECT
public:
    explicit Transaction(Database *db, QObject *parent = nullptr);
    ~Transaction() override;

    Database *database() const;
    bool isActive() const;
    void setLockTimeoutSeconds(int seconds);  // default 10

    Firebird::ITransaction *handle();  // starts the transaction when needed

    void commit();             // ends the transaction; datasets keep their fetched rows
    void commitRetaining();    // commits and keeps the context open
    void rollback();
    void rollbackRetaining();

Q_SIGNALS:
    void committed();
    void rolledBack();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Runs work() inside tr and commits; on any exception rolls back (retaining, so
// open datasets stay usable) and rethrows. The money operations that touch several
// rows go through this so that all of it or none of it is stored.
template <typename F>
void unitOfWork(Transaction &tr, F &&work)
{
    try {
        work();
        tr.commitRetaining();
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
}
