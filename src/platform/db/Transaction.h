#pragma once

#include <QObject>
#include <memory>

namespace Firebird { class ITransaction; }
class Database;
class Statement;

// A transaction on a Database, started implicitly by its first use. Read committed
// with record versions, so a reopened dataset shows what others committed; a
// read-write transaction waits for a row lock at most its lock time-out, so a row
// being changed by another user fails with a clear error instead of hanging.
//
// A transaction is kept no longer than its work needs, so the database's oldest
// snapshot moves on and its garbage collection keeps up while the program stays open
// all day: a save ends the transaction, and reading alone (no write since the start,
// no result left open) ends it as soon as the read is done. Datasets hold their rows
// in memory, so nothing of theirs depends on the transaction living on.
class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Access {
        ReadWrite,
        // For lists that only read: Firebird keeps such a transaction pre-committed,
        // so it never holds back garbage collection, however long it lives.
        ReadOnly,
        // One consistent view for a report that reads several statements: read-only
        // with snapshot isolation, and kept until commit() (not ended when a read is
        // done), so every dataset of the report sees the same committed state. Meant
        // for the span of one report run only.
        ReadOnlySnapshot,
    };

    explicit Transaction(Database *db, QObject *parent = nullptr);
    Transaction(Database *db, Access access, QObject *parent = nullptr);
    ~Transaction() override;

    Database *database() const;
    Access access() const;
    bool isActive() const;
    void setLockTimeoutSeconds(int seconds);  // default 10

    Firebird::ITransaction *handle();  // starts the transaction when needed

    // Ends the transaction with everything it wrote; the next statement starts a new
    // one. A result still open is read to its end first, so it stays readable; while
    // a result with blobs is open (they die with the transaction) the commit keeps the
    // transaction's context instead, until that result is closed.
    void commit();
    // The save step of the edit cycle, as screens name it: a commit. Results and
    // datasets stay readable, and the transaction ends rather than being retained,
    // which would hold the oldest snapshot where it was.
    void commitRetaining() { commit(); }
    // Discards everything written since the last commit; results stay readable.
    void rollback();
    void rollbackRetaining() { rollback(); }

    // For the data layer's statements: what ran, and which results are open.
    void statementExecuted(bool mayWrite);
    void cursorOpened(Statement *statement);
    void cursorClosed(Statement *statement);
    // Ends the transaction when it has only read and holds no open result (after a
    // blob was read outside any result, say).
    void endIfIdle();

Q_SIGNALS:
    void committed();
    void rolledBack();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Runs work() inside tr and commits; on any exception rolls back and rethrows. The
// money operations that touch several rows go through this so that all of it or none
// of it is stored.
template <typename F>
void unitOfWork(Transaction &tr, F &&work)
{
    try {
        work();
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
}
