#pragma once

#include <QDate>
#include <QString>

class Dataset;
class Query;
class Transaction;

// Enrolments of a branch by state, over all terms.
struct EnrolmentCounts {
    int bekleyen = 0;    // "Bekliyor"
    int devamEden = 0;   // "Devam Ediyor"
    int donduran = 0;    // "Dondurdu"
    int tamamlayan = 0;  // "Tamamladı"
    int iptalEden = 0;   // "İptal"
};

// The bookkeeping a login writes: the branch's last-login day in GIRISZAMANI,
// one HAREKETKAYDI row per branch and day with the enrolment counts, and the
// program-wide last-login day (the GIRISZAMANI row of "10") that the cash and
// collection screens use as their back-dating guard. Today is passed in, so the
// clock is the caller's.
class BranchBookkeeping {
public:
    BranchBookkeeping(Query &tmpSql, Transaction &tr);

    // Writes the branch's rows for `today`; returns whether it was a new day.
    bool writeDay(const QString &branchNo, int termId, const QDate &today);

    EnrolmentCounts countEnrolments(const QString &branchNo);

    // Moves the program-wide day forward to `today`; never backwards, so a PC
    // whose clock is behind cannot reopen days the others have left.
    static void updateLastLoginDay(Dataset &tblGirisZamani, const QDate &today);

    // The program-wide day, invalid when nobody has logged in yet.
    static QDate lastLoginDay(Dataset &tblGirisZamani);

    static QString programWideKey() { return QStringLiteral("10"); }

private:
    void writeCounts(const QString &branchNo, int termId, const QDate &today, bool newDay);
    int countByState(const QString &branchNo, const QString &state);

    Query &m_sql;
    Transaction &m_tr;
};
