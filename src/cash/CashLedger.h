#pragma once

#include "cash/CashEntry.h"

#include <QList>

class Transaction;

// A note (SENETLER) as read under its row lock.
struct LockedNote {
    int id = 0;
    qint64 dueCents = 0;   // VADEMIKTARI
    qint64 paidCents = 0;  // ODEMEMIKTARI, empty read as 0
    QDate dueDate;         // VADETARIHI
    bool cancelled = false;  // IPTAL 1

    qint64 remainingCents() const { return dueCents - paidCents; }
};

// A cash row (KASA) as read under its row lock.
struct LockedCashRow {
    int id = 0;
    int kind = 0;          // ISLEMTURU
    qint64 amountCents = 0;
    QDate date;
    QString reference;     // REFERANSTURU
    QVariant referenceId;  // REFERANSID
};

// The money operations every screen writes through: a cash row for a note (a
// collection over several notes walks them in collections/CollectionWalk),
// deleting a cash row with what it did to its note and the bank, the lock a
// bank movement takes on its cash row. They run inside the caller's unit of
// work (unitOfWork(tr, ...)), so a screen can post its own dataset in the same
// commit. Each re-reads the rows it changes with a row lock (SELECT ... WITH
// LOCK) first: a second PC changing the same note waits for the first to commit
// and then works on what that one stored, so a note is never booked twice from
// stale figures.
//
// The invariant they keep: a note's ODEMEMIKTARI is the sum of the cash rows that
// pay it (REFERANSTURU of a note payment, REFERANSID = the note), and ODEMEDURUMU
// (kept by the database) is 1 exactly when that reaches VADEMIKTARI.
namespace CashLedger {

// Throws DbError when the row does not exist (another user deleted it).
LockedNote lockNote(Transaction &tr, int noteId);
LockedCashRow lockCashRow(Transaction &tr, int cashId);

// Inserts the row; returns its id.
int insertRow(Transaction &tr, const CashEntry &entry);

// Adds a payment to the note: ODEMEMIKTARI grows by the amount, ODEMETARIHI
// becomes the date. For a cash row the caller has written itself (the entry
// dialog posts its own dataset).
void addPayment(Transaction &tr, int noteId, qint64 cents, const QDate &date);

// A cash row that pays the note: REFERANSID = the note, ODENENVADETARIHI = its due
// date, and the amount added to the note. Returns the row's id.
int payNote(Transaction &tr, CashEntry entry, int noteId);

// Undoes what the cash row did, with the row locked: a note payment is taken off
// its note (never below 0), whose payment date becomes that of its latest other
// payment, or empty; the row's bank movements are deleted. The caller deletes the
// row itself in the same unit of work (a list removes its own row).
LockedCashRow releaseRow(Transaction &tr, int cashId);

// releaseRow, then the row.
void deleteRow(Transaction &tr, int cashId);

// Locks the cash row a bank movement is made from and refuses (DbError) when it
// already has one, so two PCs cannot take the same row to the bank twice.
LockedCashRow lockForBank(Transaction &tr, int cashId);

// A card instalment (KKARTITAKSIT) is received into the account exactly while a
// bank movement made for it exists. The caller posts that movement in the same
// unit of work; refuses (DbError) when the instalment is gone or already received.
void receiveCardInstalment(Transaction &tr, int instalmentId);
// Takes the receipt back: the instalment unmarked and the bank movements made for
// it, and only those, deleted.
void revokeCardInstalment(Transaction &tr, int instalmentId);

int bankMovementCount(Transaction &tr, int cashId);
// Bank movements or card instalments made from the row.
bool hasBankRecords(Transaction &tr, int cashId);

} // namespace CashLedger
