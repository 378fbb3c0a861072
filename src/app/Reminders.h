#pragma once

#include <QDate>
#include <QString>

// The start-up reminders of a branch. Both fill dModulKres->tmpTbl and show it
// in their modal screen; both can be suppressed by the parameter row.
namespace Reminders {

// Opens tmpTbl on the notes due within three days of `today` (or overdue) with
// more than 5 still unpaid; returns the number of rows.
int openDueNotes(const QString &branchNo, const QDate &today);
// Opens tmpTbl on the branch's people (student, mother or father) whose
// birthday falls within a week of `today` and in the current month.
int openBirthdays(const QString &branchNo, const QDate &today);

// Shows the notes screen when there is something to show.
void notesReminder(const QString &branchNo, const QDate &today = QDate::currentDate());
// Shows the birthday screen; false when it found nobody or is suppressed.
bool birthdayReminder(const QString &branchNo, const QDate &today = QDate::currentDate());

// The ribbon command: the list, or a notice when nobody has a birthday. The
// start-up suppression does not apply to a list the user asked for.
void birthdayCommand(const QString &branchNo);

} // namespace Reminders
