/*
 * Drives one connection's transaction through random money operations chosen by a seeded
 * generator, so one seed always gives the same rolls. step picks one of three operations. Each
 * operation reads what it needs and commits that read. It then runs its change through unitOfWork,
 * or holds a note lock and ends the transaction. A DbError from any of them becomes a false result
 * rather than escaping the step.
 */
#include "MoneyWorkload.h"

#include "cash/CashLedger.h"
#include "collections/CollectionWalk.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <chrono>
#include <thread>

MoneyWorkload::MoneyWorkload(Transaction &tr, QList<int> notes, unsigned seed)
    : m_tr(tr), m_notes(std::move(notes)), m_rng(seed)
{
}

bool MoneyWorkload::step()
{
    // A roll in 0..99 splits the work: 0–49 collect (50%), 50–84 delete a row (35%), 85–99 hold a
    // lock (15%).
    const int roll = int(m_rng() % 100);
    try {
        if (roll < 50)
            return collect();
        if (roll < 85)
            return deleteRow();
        return holdLocked();
    } catch (const DbError &) {
        return false;
    }
}

// As a secretary collects from the card: she starts on a note it shows open and
// types no more than that note and the ones after it lack, as she read them
// without locks. When another PC paid meanwhile, the walk refuses (the note is
// paid, or the amount is now a surplus) and step() counts that as a refusal.
bool MoneyWorkload::collect()
{
    QHash<int, LockedNote> shown;
    Query read(&m_tr);
    read.setSql(QStringLiteral("select id, vademiktari, odememiktari, iptal from senetler"));
    read.exec();
    for (; !read.isEof(); read.next()) {
        LockedNote note;
        note.id = read.value(0).toInt();
        note.dueCents = read.value(1).value<Decimal>().cents();
        // A never-paid note has a null paid amount; reading it as 0 lets remainingCents and
        // isPayable work on it.
        note.paidCents = read.value(2).isNull() ? 0 : read.value(2).value<Decimal>().cents();
        note.cancelled = read.value(3).toInt() == 1;
        shown.insert(note.id, note);
    }
    read.close();
    QList<int> openNotes;
    for (int id : std::as_const(m_notes))
        if (CollectionWalk::isPayable(shown.value(id)))
            openNotes << id;
    // With no open note there is nothing to collect: the read is ended and the step counts as not
    // stored.
    if (openNotes.isEmpty()) {
        m_tr.commit();
        return false;
    }
    const int first = openNotes.at(int(m_rng() % openNotes.size()));
    qint64 lacking = 0;
    // Sums the remainders of the payable notes the walk will visit, as seen in the lock-free read.
    // Example: two open notes due 50.00 and 75.00, with 20.00 paid on the second, give 5000 + 5500
    // = 10500 cents.
    for (int id : CollectionWalk::notesFrom(m_tr, first))
        if (CollectionWalk::isPayable(shown.value(id)))
            lacking += shown.value(id).remainingCents();
    // Ends the read before the collection starts its own unit of work, so lacking may already be
    // out of date by then, as a screen's figures would be.
    m_tr.commit();

    CashEntry entry;
    entry.how = QStringLiteral("Nakit");
    entry.type = 2;
    entry.date = QDate(2026, 1, 1).addDays(int(m_rng() % 300));
    entry.reference = CashReference::contractNote;
    entry.branchNo = QStringLiteral("1");
    entry.termId = 1;
    entry.userName = QStringLiteral("yük");
    // Example: with lacking 10500 the cap is 10500, so cents falls in 1..10500; with lacking 20500
    // the cap of 15000 applies.
    const qint64 cents = 1 + qint64(m_rng() % quint64(qMin<qint64>(lacking, 15000)));
    unitOfWork(m_tr, [&] { CollectionWalk::collect(m_tr, first, cents, entry); });
    return true;
}

bool MoneyWorkload::deleteRow()
{
    Query rows(&m_tr);
    rows.setSql(QStringLiteral("select id from kasa"));
    rows.exec();
    QList<int> ids;
    for (; !rows.isEof(); rows.next())
        ids << rows.value(0).toInt();
    rows.close();
    // The id list is committed before the delete, so another worker may remove the chosen row
    // first; step then sees a DbError and returns false.
    m_tr.commit();
    if (ids.isEmpty())
        return false;
    const int id = ids.at(int(m_rng() % ids.size()));
    unitOfWork(m_tr, [&] { CashLedger::deleteRow(m_tr, id); });
    return true;
}

bool MoneyWorkload::holdLocked()
{
    Query lock(&m_tr);
    lock.setSql(QStringLiteral("select id from senetler where id = :id with lock"));
    lock.setParam(QStringLiteral("id"), m_notes.at(int(m_rng() % m_notes.size())));
    lock.exec();
    lock.close();
    // Holds the lock for 5 to 44 ms, then ends it by commit or rollback at random. Either way
    // nothing is stored, so the step returns false.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + m_rng() % 40));
    if (m_rng() % 2)
        m_tr.commit();
    else
        m_tr.rollback();
    return false;
}
