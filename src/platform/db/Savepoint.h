#pragma once

#include <QString>

class Transaction;

// A savepoint in a transaction that also holds earlier, still unsaved work: when
// the step after it fails or is refused, only the step's own writes (and the row
// locks it took) are undone, and the earlier work stays for the user to save or
// discard. Rolls back to the savepoint when destroyed unless keep() was called.
class Savepoint {
public:
    Savepoint(Transaction &tr, const QString &name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    // The step stands: its writes stay in the transaction.
    void keep() { m_kept = true; }

private:
    void undo();

    Transaction &m_tr;
    QString m_name;
    bool m_kept = false;
};
