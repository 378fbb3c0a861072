#pragma once

#include <QString>
#include <QVariant>

class Transaction;

// Moving a student to another branch: the student row, a membership of the
// chosen term and the student's current enrolment, all or nothing. The other
// enrolments, contracts, notes and parents keep their branch.
namespace BranchTransfer {

struct Move {
    int studentId = 0;
    QString branchNo;
    int termId = 0;
    QVariant enrolmentId;  // null when the student has no current enrolment
};

// The enrolment the card treats as current: the student's newest of the term.
QVariant currentEnrolment(Transaction &tr, int studentId, int termId);

// Writes and commits the move as one unit; throws (and stores nothing) on failure.
void run(Transaction &tr, const Move &move);

} // namespace BranchTransfer
