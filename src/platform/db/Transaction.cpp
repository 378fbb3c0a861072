#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FbSupport.h"

struct Transaction::Private {
    Database *db = nullptr;
    Firebird::ITransaction *handle = nullptr;
    int lockTimeout = 10;

    void drop()
    {
        if (!handle)
            return;
        fb::QuietStatus st;
        handle->rollback(&st);
        if (st.failed())
            handle->release();
        handle = nullptr;
    }
};

Transaction::Transaction(Database *db, QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->db = db;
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
        throw DbError(QStringLiteral("Veri tabanı bağlantısı yok."));
    fb::Status st;
    // Read committed with record versions: readers never wait and a reopen shows
    // what others committed; writers wait for a lock at most lockTimeout seconds.
    Firebird::IXpbBuilder *tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    try {
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        tpb->insertInt(&st, isc_tpb_lock_timeout, d->lockTimeout);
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
    if (d->handle) {
        fb::Status st;
        d->handle->commit(&st);
        d->handle = nullptr;
    }
    Q_EMIT committed();
}

void Transaction::commitRetaining()
{
    if (d->handle) {
        fb::Status st;
        d->handle->commitRetaining(&st);
    }
    Q_EMIT committed();
}

void Transaction::rollback()
{
    if (d->handle) {
        fb::Status st;
        d->handle->rollback(&st);
        d->handle = nullptr;
    }
    Q_EMIT rolledBack();
}

void Transaction::rollbackRetaining()
{
    if (d->handle) {
        fb::Status st;
        d->handle->rollbackRetaining(&st);
    }
    Q_EMIT rolledBack();
}
