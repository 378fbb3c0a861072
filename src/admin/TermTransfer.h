#pragma once

#include <QString>

class Transaction;

// Term memberships (DONEMOGRENCI): the statements behind the term transfer
// screens. Only the membership moves; enrolments and other term-bound rows stay
// in their old term.
namespace TermTransfer {

// Registered students of the term bound to `termParam` (":donem" on the left
// grid, ":donemi" on the right). The optional name filters compare whole values,
// bound as :adi and :soyadi.
QString studentsOfTermSql(const QString &termParam, bool byName = false, bool bySurname = false);

// Adds the student to the term unless already a member, and commits.
// True when a row was added.
bool addStudent(Transaction &tr, int termId, int studentId);

// Removes the student's membership of the term, and commits.
void removeStudent(Transaction &tr, int termId, int studentId);

// Students that belong to the term; a term with any cannot be deleted.
int memberCount(Transaction &tr, int termId);

} // namespace TermTransfer
