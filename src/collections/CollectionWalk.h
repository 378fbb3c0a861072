#pragma once

#include "cash/CashEntry.h"

#include <QList>

class Transaction;
struct LockedNote;

// One collection over a student's contract notes ("Toplu Ödeme"): the amount
// pays the selected note and, when it is larger, the notes after it, one cash
// row per note paid. The whole walk is one unit of work in the caller's
// transaction: the notes are locked and re-read first, so a second PC paying the
// same notes waits (or is refused) instead of working on stale figures, and any
// failure leaves nothing of the walk stored.
namespace CollectionWalk {

// A note with no more than this left counts as paid: the card refuses to start a
// collection on it and a walk passes over it, so a few kuruş of rounding never
// take a row of their own.
inline constexpr qint64 settledCents = 90;

// Not cancelled and more than settledCents left.
bool isPayable(const LockedNote &note);

// What a walk would book: each payable note in turn receives at most what it
// lacks; `surplusCents` is what no note can take.
struct Plan {
    struct Line {
        int noteId = 0;
        qint64 cents = 0;
    };
    QList<Line> lines;
    qint64 surplusCents = 0;
};
Plan plan(const QList<LockedNote> &notes, qint64 cents);

// The notes a collection started on `firstNoteId` walks: the contract notes of
// its contract ("Sözleşme Senedi") by due date, then id, from it on.
QList<int> notesFrom(Transaction &tr, int firstNoteId);

struct Result {
    QList<int> cashIds;  // in the order written
    QList<int> noteIds;  // the notes paid, in the same order
};

// Locks the notes, re-checks the selected one (cancelled or paid meanwhile) and
// refuses (DbError) an amount of 0 or less, a lock another connection holds and
// an amount larger than the notes lack, before writing anything; then books the
// plan with `entry` (how, type, date, texts, student, branch) for every row.
// Runs inside the caller's unitOfWork.
Result collect(Transaction &tr, int firstNoteId, qint64 cents, const CashEntry &entry);

} // namespace CollectionWalk
