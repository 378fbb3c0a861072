/*
 * Writes the bookkeeping for each login through one shared query and transaction. writeDay reads
 * the branch's GIRISZAMANI row to decide whether today is a new day and moves that day forward.
 * writeCounts then records the branch's enrolment counts for today in HAREKETKAYDI. Each write
 * step ends in commitRetaining, so rows become durable while the transaction stays open for the
 * caller. The two static methods work on a dataset instead and keep the program-wide day.
 */
#include "app/BranchBookkeeping.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

BranchBookkeeping::BranchBookkeeping(Query &tmpSql, Transaction &tr) : m_sql(tmpSql), m_tr(tr)
{
}

bool BranchBookkeeping::writeDay(const QString &branchNo, int termId, const QDate &today)
{
    m_sql.setSql(QStringLiteral("select tarih from giriszamani where subeno=:sube"));
    m_sql.setParam(QStringLiteral("sube"), branchNo);
    m_sql.exec();
    // stored is only meaningful when hasRow is true. With no row, the branch has never logged in.
    const bool hasRow = !m_sql.isEof();
    const QDate stored = m_sql.value(0).toDate();
    m_sql.close();

    bool newDay = false;
    // There are three cases. With no row, a row is inserted and the day counts as new. With an
    // empty or earlier stored day, the day is moved to today and counts as new. With a stored day
    // equal to or after today, as when a clock is behind, nothing changes and the day is not new.
    // For example, a stored day of yesterday returns true, and one of today returns false.
    if (!hasRow) {
        newDay = true;
        m_sql.setSql(QStringLiteral("insert into giriszamani (tarih,subeno,donemid) values(:tar,:sube,:donem)"));
        m_sql.setParam(QStringLiteral("tar"), today);
        m_sql.setParam(QStringLiteral("sube"), branchNo);
        m_sql.setParam(QStringLiteral("donem"), termId);
        m_sql.exec();
        m_tr.commitRetaining();
    } else if (!stored.isValid() || today > stored) {
        newDay = true;
        // The branch's row is matched by SUBENO alone, like the select above:
        // tying it to the active term as well would freeze the stored day after
        // a term change and turn every later login into a "new day" with a
        // duplicate HAREKETKAYDI row. The day only moves forward, since the
        // row of branch "10" is also the program-wide last-login day.
        m_sql.setSql(QStringLiteral("update giriszamani set tarih=:tar where subeno=:sube"));
        m_sql.setParam(QStringLiteral("tar"), today);
        m_sql.setParam(QStringLiteral("sube"), branchNo);
        m_sql.exec();
        m_tr.commitRetaining();
    }
    // Counts are written on every login, new day or not, so the day's row reflects the latest
    // state.
    writeCounts(branchNo, termId, today, newDay);
    return newDay;
}

int BranchBookkeeping::countByState(const QString &branchNo, const QString &state)
{
    // There is no DONEMID condition, so every term of the branch is counted. When nothing matches,
    // the count is zero.
    m_sql.setSql(QStringLiteral("SELECT Count(id) BEKLIYOR From egitimler wHERE durumu=:durum and subeno= :sube"));
    m_sql.setParam(QStringLiteral("durum"), state);
    m_sql.setParam(QStringLiteral("sube"), branchNo);
    m_sql.exec();
    const int count = m_sql.value(0).toInt();
    m_sql.close();
    return count;
}

EnrolmentCounts BranchBookkeeping::countEnrolments(const QString &branchNo)
{
    EnrolmentCounts counts;
    counts.bekleyen = countByState(branchNo, QStringLiteral("Bekliyor"));
    counts.devamEden = countByState(branchNo, QStringLiteral("Devam Ediyor"));
    counts.donduran = countByState(branchNo, QStringLiteral("Dondurdu"));
    counts.tamamlayan = countByState(branchNo, QStringLiteral("Tamamladı"));
    counts.iptalEden = countByState(branchNo, QStringLiteral("İptal"));
    return counts;
}

void BranchBookkeeping::writeCounts(const QString &branchNo, int termId, const QDate &today, bool newDay)
{
    const EnrolmentCounts counts = countEnrolments(branchNo);
    // Both statements bind these shared names. Only the insert adds the term, because the update
    // matches by branch and day alone.
    auto bindCounts = [&] {
        m_sql.setParam(QStringLiteral("bekleyen"), counts.bekleyen);
        m_sql.setParam(QStringLiteral("devameden"), counts.devamEden);
        m_sql.setParam(QStringLiteral("tamamlayan"), counts.tamamlayan);
        m_sql.setParam(QStringLiteral("iptaleden"), counts.iptalEden);
        m_sql.setParam(QStringLiteral("donduran"), counts.donduran);
        m_sql.setParam(QStringLiteral("sube"), branchNo);
        m_sql.setParam(QStringLiteral("tar"), today);
    };
    auto insertRow = [&] {
        m_sql.setSql(QStringLiteral(
            "insert into hareketkaydi (tarih,bekleyen,devameden,tamamlayan,iptaleden,donduran,subeno,donemid) "
            "values(:tar,:bekleyen,:devameden,:tamamlayan,:iptaleden,:donduran,:sube,:donem)"));
        bindCounts();
        m_sql.setParam(QStringLiteral("donem"), termId);
        m_sql.exec();
    };

    // A new day gets a fresh row. A repeat login rewrites today's row in place instead of adding a
    // second one.
    if (newDay) {
        insertRow();
    } else {
        m_sql.setSql(QStringLiteral(
            "update hareketkaydi set bekleyen=:bekleyen,devameden=:devameden,tamamlayan=:tamamlayan,"
            "iptaleden=:iptaleden,donduran=:donduran where subeno=:sube and tarih=:tar"));
        bindCounts();
        m_sql.exec();
        // A same-day login whose row is missing (a clock set back, or a day
        // begun before this bookkeeping existed) still leaves a row for today.
        if (m_sql.rowsAffected() == 0)
            insertRow();
    }
    // One commit covers the update and any fallback insert.
    m_tr.commitRetaining();
}

void BranchBookkeeping::updateLastLoginDay(Dataset &tblGirisZamani, const QDate &today)
{
    // Closing and reopening makes the day be read again from the database rather than from rows
    // fetched earlier.
    tblGirisZamani.close();
    tblGirisZamani.open();
    const QDate stored = tblGirisZamani.value(QStringLiteral("TARIH")).toDate();
    // For example, a stored day of today or later returns at once, while a stored day of
    // yesterday, or none at all, goes on to write today.
    if (stored.isValid() && today <= stored)
        return;
    // An empty table gets its first row. Otherwise the current row is overwritten and keyed to the
    // program-wide branch.
    if (tblGirisZamani.isEmpty())
        tblGirisZamani.append();
    else
        tblGirisZamani.edit();
    tblGirisZamani.setValue(QStringLiteral("TARIH"), today);
    tblGirisZamani.setValue(QStringLiteral("SUBENO"), programWideKey());
    tblGirisZamani.post();
    // The commit uses the dataset's own transaction, because this static method has no access to
    // the one given to the constructor.
    tblGirisZamani.transaction()->commitRetaining();
}

QDate BranchBookkeeping::lastLoginDay(Dataset &tblGirisZamani)
{
    // Reopened for the same reason as in updateLastLoginDay.
    tblGirisZamani.close();
    tblGirisZamani.open();
    return tblGirisZamani.value(QStringLiteral("TARIH")).toDate();
}
