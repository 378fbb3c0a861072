#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class Dataset;
class Transaction;

// The absence kinds, in the order the choice lists offer them.
namespace AbsenceKind {
inline const QString izinli = QStringLiteral("İzinli");
inline const QString raporlu = QStringLiteral("Raporlu");
inline const QString mazeretsiz = QStringLiteral("Mazeretsiz");
inline QStringList all() { return {izinli, raporlu, mazeretsiz}; }
}

// A student's absences counted by kind; rows of another or no kind count nowhere.
struct AbsenceCounts {
    int izinli = 0;
    int raporlu = 0;
    int mazeretsiz = 0;
    int total() const { return izinli + raporlu + mazeretsiz; }
};

// What the bulk creation was asked for and what it did.
struct BulkAbsence {
    QDate from;
    QDate to;     // the first day that gets no row
    QString kind;
    QString reason;
};

struct BulkResult {
    int created = 0;
    QList<QDate> skipped;  // days the student already had an absence on
};

namespace Absences {

inline const QString reversedRangeMessage = QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz!");

// Every calendar day from `from` up to the day before `to`, weekends included;
// nothing when `to` is not after `from`.
QList<QDate> days(const QDate &from, const QDate &to);

// The days in [from, to) on which the student has an absence of any term.
QSet<QDate> recordedDays(Transaction &tr, int studentId, const QDate &from, const QDate &to);

// The student's absences of every term by kind.
AbsenceCounts countsOf(Transaction &tr, int studentId);

// Appends one row per free day to `absences` (its new-row defaults give the
// student, term, branch and user), posts each and commits once. A day the
// student already has an absence on is skipped, so a repeated entry adds nothing.
BulkResult createBulk(Dataset &absences, int studentId, const BulkAbsence &request);

}
