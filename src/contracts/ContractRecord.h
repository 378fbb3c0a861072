#pragma once

#include "contracts/ContractParties.h"
#include "contracts/PaymentPlan.h"

#include <QObject>
#include <QVariant>

class Database;
class Dataset;
class Transaction;

// One contract with its notes and enrolment lines, kept in a transaction of its own
// until save() commits it; what the contract screen works on, without its widgets.
//
// Notes and lines are posted into the transaction as they are made, so the save
// and the deletion each run as one unit on top of them: every row of the contract,
// the removal of an old down payment and the new down-payment cash row are stored
// by one commit, or none of them is. A step that fails is undone back to where it
// began, leaving the user's earlier unsaved work in place to correct or discard.
class ContractRecord : public QObject {
    Q_OBJECT
public:
    enum class Mode { New, Review };

    explicit ContractRecord(Database *db, QObject *parent = nullptr);

    Transaction *trSozlesme;
    Dataset *tblSozlesme;
    Dataset *tblSenetler;
    Dataset *tblEgitim;

    // A new contract row for the student, dated today.
    void startNew(int studentId);
    // The stored contract; throws DbError when it is gone.
    void openReview(int contractId);

    Mode mode() const { return m_mode; }
    const ContractStudent &student() const { return m_student; }
    QVariant contractId() const;

    qint64 totalCents() const;
    qint64 downPaymentCents() const;
    qint64 remainingCents() const;  // KALANTUTAR
    qint64 notesDueCents() const;   // the notes' VADEMIKTARI, as the grid's footer adds them
    qint64 notesPaidCents() const;
    QString downPaymentKind() const;

    // Whether the contract's down payment stands in the cash book (and is not marked
    // for removal by "Peşinat Sil").
    bool downPaymentBooked() const { return m_downPaymentBooked && !m_removeDownPayment; }
    // "Peşinat Sil": the stored down payment goes with the next save, not before,
    // so closing without saving keeps it.
    void removeDownPayment() { m_removeDownPayment = true; }
    bool downPaymentRemoved() const { return m_removeDownPayment; }

    void fillDebtor(const Debtor &debtor);

    // Posts the contract row and appends the notes (still uncommitted).
    void addNotes(const QList<PlannedNote> &notes, const QString &text);
    // Why the current note must stay (it has a payment, as stored under its lock);
    // empty when it may go.
    QString currentNoteRefusal();
    void deleteCurrentNote();
    // Why the notes must stay: a paid note among them, read under their locks.
    QString allNotesRefusal();
    // Deletes every note; the caller checked allNotesRefusal().
    void deleteAllNotes();

    // Why the amounts cannot stand: a negative total or down payment, or a down
    // payment above the total. Empty when they can.
    QString amountRefusal() const;
    // Why the contract cannot be saved as it stands; empty when it can.
    QString saveRefusal();
    // The income type every down payment is booked under (PARAMETRELER); null
    // when none is chosen.
    QVariant downPaymentIncomeType();
    // Stores everything in one commit; refuses (DbError) what saveRefusal() names.
    // Returns the id of the down-payment cash row written, null when none was.
    QVariant save();

    // Why the stored contract cannot be deleted (a note with a payment); empty
    // when it may go.
    QString deletionRefusal();
    static QString paidRefusal();
    // Deletes the contract with its down payment (and that row's bank movements and
    // card instalments), its card instalments, its notes and their lawyer records and
    // its enrolment lines, in one commit. Re-checks the payments under the rows'
    // locks: a note paid meanwhile or a row another user holds refuses it whole.
    void deleteContract();

private:
    void defineDatasets();
    void openDetails();
    void readDownPayment();
    void keepRemainingInStep(int column);
    void postContract();
    void settleLine();
    QVariant writeDownPayment();
    void removeStoredDownPayment();

    Mode m_mode = Mode::New;
    ContractStudent m_student;
    bool m_downPaymentBooked = false;
    bool m_removeDownPayment = false;
};
