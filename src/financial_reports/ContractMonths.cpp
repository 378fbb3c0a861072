/*
 * Builds the queries of the contract note monthly report: each binds the branch, adds an optional
 * term condition before its group by, and names the months with CashReport::monthNameSql.
 */
#include "financial_reports/ContractMonths.h"

#include "financial_reports/CashReport.h"

namespace ContractMonths {

ReportQuery months(const QString &branchNo, int termId)
{
    // The cancelled test sits in the join condition, not in the where, so a contract whose notes
    // are all cancelled still yields a row. The iif keeps a zero due sum from being divided by;
    // for example, 1000 due and 250 paid give yuzde 25.00.
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    // Sums of each group's notes as they are, so a paid share never exceeds what
    // was paid of what was due.
    q.sql = QStringLiteral(
                "select extract(year from s.vadetarihi) yil, extract(month from s.vadetarihi) ay, %1 ayadi,"
                " z.ogrenciid, coalesce(sum(s.vademiktari), 0) ToplamAlacak,"
                " coalesce(sum(coalesce(s.odememiktari, 0)), 0) ToplamAlinan,"
                " coalesce(sum(s.vademiktari), 0) - coalesce(sum(coalesce(s.odememiktari, 0)), 0) Kalan,"
                " cast(iif(coalesce(sum(s.vademiktari), 0) = 0, 0,"
                " 100 * coalesce(sum(s.odememiktari), 0) / sum(s.vademiktari)) as numeric(18, 2)) yuzde"
                " from sozlesme z left join senetler s on s.sozlesmeno = z.id and s.subeno = :sube"
                " and coalesce(s.iptal, 0) <> 1"
                " where z.subeno = :sube and coalesce(z.ucretsiz, 0) <> 1")
                .arg(CashReport::monthNameSql(QStringLiteral("extract(month from s.vadetarihi)")));
    // The term condition is appended before the group by, which is always added last.
    if (termId != 0) {
        q.params.insert(QStringLiteral("donem"), termId);
        q.sql += QStringLiteral(" and z.donemid = :donem");
    }
    q.sql += QStringLiteral(" group by 1, 2, 3, 4 order by 1, 2, 4");
    return q;
}

ReportQuery freeStudents(const QString &branchNo)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    // Inner join, so a contract without its student row is left out. Only an ucretsiz of exactly 1
    // counts here, and there is no term condition.
    q.sql = QStringLiteral("select z.sozlesmetarihi, o.adi || ' ' || o.soyadi adisoyadi, 'Ücretsiz Öğrenci' ucretsiz"
                           " from sozlesme z join ogrenci o on o.id = z.ogrenciid"
                           " where z.subeno = :sube and z.ucretsiz = 1 order by z.sozlesmetarihi, z.id");
    return q;
}

ReportQuery totals(const QString &branchNo, int termId)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    // Ordered by the month's number: its name would put "Ağustos" and "Aralık" first.
    q.sql = QStringLiteral("select extract(year from z.sozlesmetarihi) yil, extract(month from z.sozlesmetarihi) ayno,"
                           " %1 ay, sum(z.toplamtutar) toplam from sozlesme z"
                           " where z.subeno = :sube and coalesce(z.ucretsiz, 0) <> 1")
                .arg(CashReport::monthNameSql(QStringLiteral("extract(month from z.sozlesmetarihi)")));
    if (termId != 0) {
        q.params.insert(QStringLiteral("donem"), termId);
        q.sql += QStringLiteral(" and z.donemid = :donem");
    }
    // The month name is grouped beside its number so that it can be selected.
    q.sql += QStringLiteral(" group by 1, 2, 3 order by 1, 2");
    return q;
}

} // namespace ContractMonths
