/*
 * Cancels a note or takes the cancellation back. cancel reads ODEMEMIKTARI, refuses when it is
 * above zero, then asks and writes IPTAL = 1; restore only asks and writes IPTAL = 0. Each read
 * and each write opens and commits its own short Transaction on m_db, so no other transaction's
 * pending edits are committed with it.
 */
#include "notes/NoteStatus.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"

NoteStatus::Outcome NoteStatus::cancel(const QVariant &noteId)
{
    // The payment is read from the database, not from the card's list, which
    // may be older than a collection made meanwhile.
    Transaction tr(m_db);
    Query paid(&tr);
    paid.setSql(QStringLiteral("SELECT ODEMEMIKTARI FROM SENETLER WHERE ID = :idno"));
    paid.setParam(QStringLiteral("idno"), noteId);
    paid.exec();
    const QVariant amount = paid.value(0);
    paid.close();
    tr.commit();
    // A null amount or 0 cents goes on to the question; an amount of 0.01 is 1 cent and is
    // refused.
    if (!amount.isNull() && amount.value<Decimal>().cents() > 0) {
        Messages::info(m_texts.paidRefusal);
        return Outcome::Refused;
    }
    if (!Messages::confirm(m_texts.cancelQuestion))
        return Outcome::NotAsked;
    setCancelled(noteId, 1);
    return Outcome::Done;
}

NoteStatus::Outcome NoteStatus::restore(const QVariant &noteId)
{
    if (!Messages::confirm(m_texts.restoreQuestion))
        return Outcome::NotAsked;
    setCancelled(noteId, 0);
    return Outcome::Done;
}

void NoteStatus::setCancelled(const QVariant &noteId, int cancelled)
{
    Transaction tr(m_db);
    Query update(&tr);
    update.setSql(QStringLiteral("UPDATE SENETLER SET IPTAL = :iptal WHERE ID = :idno"));
    update.setParams({{QStringLiteral("iptal"), cancelled}, {QStringLiteral("idno"), noteId}});
    update.exec();
    tr.commit();
}
