/*
 * Builds SQL text with named parameters as ReportQuery values for the activity card's candidate
 * lists and for the activity report. Optional filters are appended as AND clauses only when a
 * value is given, each with its own parameter. The fixed ORDER BY or GROUP BY tail is appended
 * last, so every filter clause lands in the WHERE part.
 */
#include "activities/ActivityQueries.h"

#include "activities/ActivityRecord.h"

namespace ActivityCandidates {

ReportQuery listed(const QString &branchNo, const QVariant &classId, const QVariant &modeId)
{
    ReportQuery q;
    q.sql = QStringLiteral("SELECT o.ID, o.ADI, o.SOYADI FROM OGRENCI o"
                           " WHERE o.KAYITTURU = 1 AND o.SUBENO = :sube");
    q.params.insert(QStringLiteral("sube"), branchNo);
    // Class and education form are tested by separate EXISTS clauses, so a student with one
    // enrolment in the class and another in the form still matches.
    if (!classId.isNull()) {
        q.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM EGITIMLER e WHERE e.OGRENCIID = o.ID AND e.SINIFI = :sinif)");
        q.params.insert(QStringLiteral("sinif"), classId);
    }
    if (!modeId.isNull()) {
        q.sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM EGITIMLER e WHERE e.OGRENCIID = o.ID AND e.OGRENIMSEKLI = :sekli)");
        q.params.insert(QStringLiteral("sekli"), modeId);
    }
    // ID as the last sort key keeps students with the same name in a stable order.
    q.sql += QStringLiteral(" ORDER BY o.ADI, o.SOYADI, o.ID");
    return q;
}

ReportQuery ofTerm(const QString &branchNo, int termId)
{
    // Membership means a DONEMOGRENCI row for the term; the education enrolments play no part
    // here.
    return {QStringLiteral("SELECT o.ID, o.ADI, o.SOYADI FROM OGRENCI o WHERE o.KAYITTURU = 1 AND o.SUBENO = :sube"
                           " AND EXISTS (SELECT 1 FROM DONEMOGRENCI d WHERE d.OGRENCIID = o.ID AND d.DONEM = :donem)"
                           " ORDER BY o.ADI, o.SOYADI, o.ID"),
            {{QStringLiteral("sube"), branchNo}, {QStringLiteral("donem"), termId}}};
}

} // namespace ActivityCandidates

namespace ActivityReportQueries {

namespace {

void addFilter(ReportQuery &q, const ActivityReportFilter &filter)
{
    // Unlike ActivityCandidates::listed, class and form are compared on the student's own OGRENCI
    // columns, not on enrolments.
    if (!filter.classId.isNull()) {
        q.sql += QStringLiteral(" AND o.SINIFI = :sinif");
        q.params.insert(QStringLiteral("sinif"), filter.classId);
    }
    if (!filter.modeId.isNull()) {
        q.sql += QStringLiteral(" AND o.OGRENIMSEKLI = :sekli");
        q.params.insert(QStringLiteral("sekli"), filter.modeId);
    }
    if (!filter.activityName.isEmpty()) {
        q.sql += QStringLiteral(" AND f.FAALIYETADI = :ad");
        q.params.insert(QStringLiteral("ad"), filter.activityName);
    }
    // Going counts an activity whose DURUMU is null as not completed; Any adds no condition.
    if (filter.state == ActivityReportFilter::State::Completed)
        q.sql += QStringLiteral(" AND f.DURUMU = 1");
    else if (filter.state == ActivityReportFilter::State::Going)
        q.sql += QStringLiteral(" AND COALESCE(f.DURUMU, 0) = 0");
}

} // namespace

ReportQuery participants(const ActivityReportFilter &filter)
{
    // WHERE 1 = 1 lets addFilter start every condition with AND, even when it adds none.
    ReportQuery q{QStringLiteral("SELECT f.*, o.ADI, o.SOYADI FROM FAALIYETLEROGRENCI fo"
                                 " JOIN FAALIYETLER f ON f.ID = fo.FAALIYETID"
                                 " JOIN OGRENCI o ON o.ID = fo.OGRENCIID WHERE 1 = 1"),
                  {}};
    addFilter(q, filter);
    q.sql += QStringLiteral(" ORDER BY f.FAALIYETADI, o.ADI, o.SOYADI, fo.ID");
    return q;
}

ReportQuery debts(const ActivityReportFilter &filter, const QDate &today)
{
    // Grouped by the student's and the activity's ids: two children of one name,
    // or two activities of one name, stay apart.
    ReportQuery q{QStringLiteral("SELECT o.ID OGRENCIID, f.ID FAALIYETID, o.ADI, o.SOYADI, f.FAALIYETADI,"
                                 " SUM(COALESCE(s.VADEMIKTARI, 0)) ODENECEK, SUM(COALESCE(s.ODEMEMIKTARI, 0)) ODENEN,"
                                 " SUM(COALESCE(s.VADEMIKTARI, 0)) - SUM(COALESCE(s.ODEMEMIKTARI, 0)) KALAN"
                                 " FROM SENETLER s JOIN FAALIYETLER f ON f.ID = s.REFERANSID"
                                 " JOIN OGRENCI o ON o.ID = s.OGRENCIID"
                                 " WHERE s.REFERANS = :ref AND s.VADETARIHI <= :bugun AND COALESCE(s.IPTAL, 0) <> 1"),
                  {{QStringLiteral("ref"), ActivityNotes::participantReference}, {QStringLiteral("bugun"), today}}};
    addFilter(q, filter);
    // Only groups with more than 1 left, in the amount's own units, remain: 300 due and 299,50
    // paid leave 0,50, so the row is dropped. addFilter has already run, so its clauses stay
    // before the GROUP BY.
    q.sql += QStringLiteral(" GROUP BY o.ID, f.ID, o.ADI, o.SOYADI, f.FAALIYETADI"
                            " HAVING SUM(COALESCE(s.VADEMIKTARI, 0)) - SUM(COALESCE(s.ODEMEMIKTARI, 0)) > 1"
                            " ORDER BY o.ADI, o.SOYADI, f.FAALIYETADI, o.ID");
    return q;
}

} // namespace ActivityReportQueries
