#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FbSupport.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <vector>

struct Transaction::Private {
    Database *db = nullptr;
    Access access = Access::ReadWrite;
    Firebird::ITransaction *handle = nullptr;
    int lockTimeout = 10;
    bool wrote = false;                 // a statement that may write ran since the start
    std::vector<Statement *> cursors;   // statements with a result open in this transaction

    bool holdsBlobResult() const
    {
        return std::any_of(cursors.begin(), cursors.end(), [](Statement *s) { return s->hasBlobOutputs(); });
    }

    // Results are read to their end, so they outlive the transaction.
    void detachCursors()
    {
        while (!cursors.empty())
            cursors.back()->detachCursor();
    }

    void forget()
    {
        handle = nullptr;
        wrote = false;
    }

    // The connection is going away: nothing can be read any more.
    void drop()
    {
        while (!cursors.empty())
            cursors.back()->closeCursor();
        if (!handle)
            return;
        fb::QuietStatus st;
        handle->rollback(&st);
        if (st.failed())
            handle->release();
        forget();
    }

};

Transaction::Transaction(Database *db, QObject *parent) : Transaction(db, Access::ReadWrite, parent) {}

Transaction::Transaction(Database *db, Access access, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->db = db;
    d->access = access;
    QObject::connect(db, &Database::aboutToDisconnect, this, [this] { d->drop(); });
}

Transaction::~Transaction()
{
    d->drop();
}

Database *Transaction::database() const
{
    return d->db;
}

Transaction::Access Transaction::access() const
{
    return d->access;
}

bool Transaction::isActive() const
{
    return d->handle != nullptr;
}

void Transaction::setLockTimeoutSeconds(int seconds)
{
    d->lockTimeout = seconds;
}

Firebird::ITransaction *Transaction::handle()
{
    if (d->handle)
        return d->handle;
    Firebird::IAttachment *att = d->db->attachment();
    if (!att)
        throw DbError(DbError::Kind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı yok."));
    fb::Status st;
    // Read committed with record versions: readers never wait and a reopen shows
    // what others committed; writers wait for a lock at most lockTimeout seconds.
    Firebird::IXpbBuilder *tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    try {
        if (d->access == Access::ReadOnlySnapshot) {
            tpb->insertTag(&st, isc_tpb_read);
            tpb->insertTag(&st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&st, d->access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write);
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        if (d->access == Access::ReadWrite) {
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertInt(&st, isc_tpb_lock_timeout, d->lockTimeout);
        }
        d->handle = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    } catch (...) {
        tpb->dispose();
        throw;
    }
    tpb->dispose();
    return d->handle;
}

void Transaction::commit()
{
    if (d->handle && d->holdsBlobResult()) {
        // Blobs of an open result die with the transaction: keep its context this time.
        fb::Status st;
        d->handle->commitRetaining(&st);
        d->wrote = false;
    } else {
        d->detachCursors();  // may already end a transaction that only read
        if (d->handle) {
            fb::Status st;
            d->handle->commit(&st);
            d->forget();
        }
    }
    Q_EMIT committed();
}

void Transaction::rollback()
{
    if (d->handle && d->holdsBlobResult()) {
        fb::Status st;
        d->handle->rollbackRetaining(&st);
        d->wrote = false;
    } else {
        d->detachCursors();
        if (d->handle) {
            fb::Status st;
            d->handle->rollback(&st);
            d->forget();
        }
    }
    Q_EMIT rolledBack();
}

void Transaction::statementExecuted(bool mayWrite)
{
    d->wrote = d->wrote || mayWrite;
    endIfIdle();
}

void Transaction::endIfIdle()
{
    // Reading alone is over: end the transaction so it holds back nothing. A
    // snapshot lives until its report has read everything.
    if (!d->handle || d->wrote || !d->cursors.empty() || d->access == Access::ReadOnlySnapshot)
        return;
    fb::QuietStatus st;
    d->handle->commit(&st);
    if (st.failed())
        d->handle->release();
    d->forget();
}

void Transaction::cursorOpened(Statement *statement)
{
    d->cursors.push_back(statement);
}

void Transaction::cursorClosed(Statement *statement)
{
    const auto it = std::find(d->cursors.begin(), d->cursors.end(), statement);
    if (it == d->cursors.end())
        return;
    d->cursors.erase(it);
    endIfIdle();
}
