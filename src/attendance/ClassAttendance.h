#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QStandardItemModel;
class Transaction;

// What the class attendance screen lists and stores: one working row per
// student (and per qualifying enrolment) for one date, kept in an item model
// whose column headers are the field names the grid shows.
struct ClassAttendanceFilter {
    QDate date;
    QVariant classId;  // SINIFLAR.ID, null for every class
    QVariant typeId;   // OGRENIMSEKLI.ID, null for every education type
};

namespace ClassAttendance {

// FROM and WHERE of the students listed for a class: the registered students of
// the active branch who are members of its active term, one row per running
// (or empty-status) enrolment, each joined to its absences that meet the
// condition (over D). Adds the parameters it binds.
QString studentsOfTheClass(const QString &absenceCondition, const QVariant &classId, const QVariant &typeId,
                           QVariantMap &params);

// The working table with its columns and no rows.
QStandardItemModel *newTable(QObject *parent);

// Fills the table in one query: the registered students of the active branch
// who are members of its active term, with the absence already stored for the
// date and the class of each running (or empty-status) enrolment.
void list(Transaction &tr, QStandardItemModel &table, const ClassAttendanceFilter &filter);

// Stores every row that has a kind or hours: the student's absence of that day
// (any term, any branch) is updated, else one is added. Rows cleared of both
// leave a stored absence alone. One commit; the number of rows stored.
int save(Transaction &tr, const QStandardItemModel &table);

}
