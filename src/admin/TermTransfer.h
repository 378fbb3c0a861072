#pragma once

#include <QList>
#include <QString>

class Dataset;
class Transaction;

// Term memberships (DONEMOGRENCI): the statements behind the term transfer
// screens. Only the membership moves; enrolments and other term-bound rows stay
// in their old term.
namespace TermTransfer {

// Registered students of the term bound to `termParam` (":donem" on the left
// grid, ":donemi" on the right). The optional name filters compare whole values,
// bound as :adi and :soyadi.
QString studentsOfTermSql(const QString &termParam, bool byName = false, bool bySurname = false);

// Adds each student to the term unless already a member; one commit for all, none
// when a statement fails. Returns how many memberships were added.
int addStudents(Transaction &tr, int termId, const QList<int> &studentIds);
bool addStudent(Transaction &tr, int termId, int studentId);  // true when added

// Removes the students' memberships of the term; one commit for all.
void removeStudents(Transaction &tr, int termId, const QList<int> &studentIds);

// The IDs of every row of a list, read without moving its current row.
QList<int> idsOf(const Dataset &students);

// Students that belong to the term; a term with any cannot be deleted.
int memberCount(Transaction &tr, int termId);

} // namespace TermTransfer
