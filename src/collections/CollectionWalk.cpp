/*
 * Books one collection over a contract's notes. notesFrom lists the contract notes from the chosen
 * one on, and lockAll locks them. collect re-checks the chosen note and plan spreads the amount
 * over the payable notes in walk order. Any surplus refuses the whole walk; otherwise one cash row
 * is written per planned line through CashLedger::payNote. Every refusal throws DbError before the
 * first row is written.
 */
#include "collections/CollectionWalk.h"

#include "cash/CashLedger.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TurkishFormat.h"

#include <QHash>
#include <algorithm>

namespace CollectionWalk {

namespace {

// Locked in id order, as every money operation locks, so two walks over the
// same notes cannot wait for each other.
QHash<int, LockedNote> lockAll(Transaction &tr, const QList<int> &noteIds)
{
    // The walk order is by due date, so the lock order is taken from a sorted copy rather than
    // from the list itself.
    QList<int> order = noteIds;
    std::sort(order.begin(), order.end());
    QHash<int, LockedNote> notes;
    try {
        for (int id : std::as_const(order))
            notes.insert(id, CashLedger::lockNote(tr, id));
    } catch (const DbError &error) {
        // Other database errors pass through unchanged. A lock conflict is replaced by one that
        // tells the user nothing was recorded.
        if (error.kind() != DbError::Kind::LockConflict)
            throw;
        throw DbError(DbError::Kind::LockConflict,
                      QStringLiteral("Bu senetlerden biri şu anda başka bir kullanıcı tarafından değiştiriliyor.\n"
                                     "Hiçbir ödeme kaydedilmedi; biraz sonra yeniden deneyiniz."));
    }
    return notes;
}

} // namespace

bool isPayable(const LockedNote &note)
{
    // The test is strictly greater: with settledCents at 90, a note lacking 90 kuruş counts as
    // paid and one lacking 91 is payable.
    return !note.cancelled && note.remainingCents() > settledCents;
}

Plan plan(const QList<LockedNote> &notes, qint64 cents)
{
    Plan result;
    qint64 left = cents;
    for (const LockedNote &note : notes) {
        if (left <= 0)
            break;
        if (!isPayable(note))
            continue;
        // Example: with 1500 over notes lacking 1000, 80 and 700, the first gets 1000 and the
        // second is skipped. The third gets 500, leaving a surplus of 0. With 2000, the lines are
        // 1000 and 700 and the surplus is 300.
        const qint64 pay = qMin(left, note.remainingCents());
        result.lines << Plan::Line{note.id, pay};
        left -= pay;
    }
    // When the amount is zero or less, no lines are produced and the surplus is 0.
    result.surplusCents = qMax<qint64>(0, left);
    return result;
}

QList<int> notesFrom(Transaction &tr, int firstNoteId)
{
    Query q(&tr);
    // The self-join takes the notes sharing the chosen note's sozlesmeno, only those of type
    // 'Sözleşme Senedi', in due-date order then id order.
    q.setSql(QStringLiteral("select s.id from senetler s join senetler f on f.id = :id"
                            " where s.sozlesmeno = f.sozlesmeno and s.senetturu = 'Sözleşme Senedi'"
                            " order by s.vadetarihi, s.id"));
    q.setParam(QStringLiteral("id"), firstNoteId);
    q.exec();
    QList<int> ids;
    for (; !q.isEof(); q.next())
        ids << q.value(0).toInt();
    // A chosen note that is not itself a contract note is not found in the list.
    const qsizetype first = ids.indexOf(firstNoteId);
    // A note outside any contract plan is walked alone.
    return first < 0 ? QList<int>{firstNoteId} : ids.mid(first);
}

Result collect(Transaction &tr, int firstNoteId, qint64 cents, const CashEntry &entry)
{
    if (cents <= 0)
        throw DbError(QStringLiteral("İşlem tutarını girmediniz!"));
    const QList<int> ids = notesFrom(tr, firstNoteId);
    const QHash<int, LockedNote> locked = lockAll(tr, ids);

    // The chosen note is always in ids, either as the head of the slice or alone, so it has been
    // locked.
    const LockedNote &first = locked[firstNoteId];
    if (first.cancelled)
        throw DbError(QStringLiteral("Bu Taksit İptal Olmuş!"));
    if (!isPayable(first))
        throw DbError(QStringLiteral("Bu Taksit Daha Önce Ödenmiş!"));

    QList<LockedNote> walk;
    for (int id : ids)
        walk << locked[id];
    const Plan booked = plan(walk, cents);
    // Example: 2000 with a surplus of 300 is refused, and the message names 1700 as the most these
    // notes can take.
    if (booked.surplusCents > 0)
        throw DbError(QStringLiteral("İşlem tutarı, seçilen senet ve sonrakilerin kalan borcundan fazla.\n"
                                     "Bu senetlere en çok %1 ödenebilir; hiçbir ödeme kaydedilmedi.")
                          .arg(TurkishFormat::money(Decimal::fromCents(cents - booked.surplusCents),
                                                TurkishFormat::Currency::TL)));

    Result result;
    for (const Plan::Line &line : booked.lines) {
        // Each row copies the shared entry; only the reference kind and that line's amount differ.
        CashEntry row = entry;
        row.reference = CashReference::contractNote;
        row.amount = Decimal::fromCents(line.cents);
        result.cashIds << CashLedger::payNote(tr, row, line.noteId);
        result.noteIds << line.noteId;
    }
    return result;
}

} // namespace CollectionWalk
