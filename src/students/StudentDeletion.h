#pragma once

#include <QString>
#include <QVariant>

class Dataset;
class Transaction;

// Deleting a student from the card. The student's own records (family,
// identity, health, household, memberships, enrolments, documents, absences,
// attendance, observation and accident records) go with it in one unit of work.
// Money documents are deleted on their own screens: while the student has
// contracts, notes, cash rows or card instalments the deletion is refused with a
// text that says what exists. Invoices stay stored.
class StudentDeletion {
public:
    // Why the student must stay; empty when it may go.
    static QString refusal(Transaction &tr, const QVariant &studentId);
    // Invoices of the student written in the branch.
    static int invoiceCount(Transaction &tr, const QVariant &studentId, const QString &branchNo);
    // Deletes the student's own records and then the current row of `students`
    // (whose ID is the student), and commits; on failure nothing is deleted.
    static void run(Dataset &students);
};
