#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// The selects of the staff screens, built from what the user chose with every
// value bound; the caller opens the list.
namespace StaffQueries {

// The card's first list: the branch's staff without a leaving date.
void defineWorking(Dataset &list, const QString &branchNo);

// "Tüm Personelleri Listele" and "Ara": the branch's staff, only those whose
// status is not "Ayrıldı" unless `withLeft` (an empty status fails that test
// too), and, when `namePrefix` is not empty, names beginning with it as typed.
void defineSearch(Dataset &list, const QString &branchNo, bool withLeft, const QString &namePrefix = {});

// The staff list screen: the branch's staff without a leaving date.
void defineStaffList(Dataset &list, const QString &branchNo);

// What the staff payment report lists: the branch's staff payments, narrowed by
// the filled conditions. Each row carries its expense type's name as ISLEMADI
// and the staff member's name as PERSONEL.
struct PaymentFilter {
    QString branchNo;
    QDate from;        // each date only when valid
    QDate to;
    int termId = 0;    // 0 for any term
    QVariant staffId;  // null for anyone
};
void definePayments(Dataset &list, const PaymentFilter &filter);

// What the leave report lists: every leave row with the staff member's name, or,
// as the monthly report, the days of leave (IZIN) per month (AY), year (YIL) and
// name (ADISOYADI).
struct LeaveFilter {
    QDate from;
    QDate to;
    QVariant staffId;
    QString branchNo;  // the chosen branch; empty for every branch
    bool monthly = false;
};
void defineLeaves(Dataset &list, const LeaveFilter &filter);

// The job applications entered between the dates (each only when valid),
// oldest entry first.
void defineApplications(Dataset &list, const QDate &from, const QDate &to);

} // namespace StaffQueries
