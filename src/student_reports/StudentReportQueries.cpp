/*
 * Builds the SQL and parameters of the student reports as ReportQuery values; only termOfBranch()
 * runs a query itself. Every report starts from students with KAYITTURU = 1 who are members of
 * term :donem of branch :sube, joined by membersOfTerm(). Each report then adds enrolments, class
 * and type names or parent phones as it needs. The condition helpers append " AND ..." fragments
 * and insert the matching parameters into the same map, so a fragment and its parameter always
 * come together.
 */
#include "student_reports/StudentReportQueries.h"

#include "platform/db/Query.h"
#include "reports/DateSpan.h"
#include "session/Oturum.h"

namespace {

// The status used as the default filter and bound as the :devam or :durum parameter.
const QString running = QStringLiteral("Devam Ediyor");

// Registered students of the term, the term belonging to the branch.
QString membersOfTerm(bool latestMembershipOnly)
{
    // The inner joins drop students with no membership of :donem, and the DONEM join requires that
    // term to belong to :sube. With latestMembershipOnly, a student with two memberships of the
    // term appears once, through the membership with the highest DONEMOGRENCI id.
    QString sql = QStringLiteral(" FROM OGRENCI O"
                                 " JOIN DONEMOGRENCI DO ON DO.OGRENCIID = O.ID AND DO.DONEM = :donem"
                                 " JOIN DONEM DN ON DN.ID = DO.DONEM AND DN.SUBENO = :sube");
    if (latestMembershipOnly)
        sql += QStringLiteral(" AND DO.ID = (SELECT MAX(X.ID) FROM DONEMOGRENCI X"
                              " WHERE X.OGRENCIID = O.ID AND X.DONEM = :donem)");
    return sql;
}

// The left joins keep students who have no mother's or father's row; their parent columns are then
// null.
const QString parents = QStringLiteral(" LEFT JOIN ANNEBILGISI A ON A.OGRENCIID = O.ID"
                                       " LEFT JOIN BABABILGISI B ON B.OGRENCIID = O.ID");
const QString parentFields = QStringLiteral(", A.ADISOYADI ANNEADI, A.CEPTELEFONU ANNECEP, B.CEPTELEFONU BABACEP");

QVariantMap baseParams(const StudentReportFilter &filter)
{
    return {{QStringLiteral("donem"), filter.termId}, {QStringLiteral("sube"), filter.branchNo}};
}

QString classAndType(const StudentReportFilter &filter, QVariantMap &params)
{
    return StudentReports::classAndTypeCondition(filter.classId, filter.typeId, params);
}

// The chosen status, or running and empty ones when none is chosen.
QString statusOrRunning(const StudentReportFilter &filter, QVariantMap &params)
{
    // With no chosen status, a null, empty or running status all pass. A student joined by LEFT
    // JOIN without an enrolment passes too, since E.DURUMU is then NULL.
    if (!filter.status.isEmpty()) {
        params.insert(QStringLiteral("durum"), filter.status);
        return QStringLiteral(" AND E.DURUMU = :durum");
    }
    params.insert(QStringLiteral("devam"), running);
    return QStringLiteral(" AND (E.DURUMU IS NULL OR E.DURUMU = '' OR E.DURUMU = :devam)");
}

} // namespace

namespace StudentReports {

QString classAndTypeCondition(const QVariant &classId, const QVariant &typeId, QVariantMap &params)
{
    QString sql;
    // A null id adds neither a condition nor a parameter. The fragments refer to the alias E, so
    // callers must join EGITIMLER as E.
    if (!classId.isNull()) {
        sql += QStringLiteral(" AND E.SINIFI = :sinif");
        params.insert(QStringLiteral("sinif"), classId);
    }
    if (!typeId.isNull()) {
        sql += QStringLiteral(" AND E.OGRENIMSEKLI = :ogrenim");
        params.insert(QStringLiteral("ogrenim"), typeId);
    }
    return sql;
}

QStringList statuses()
{
    // The first entry is empty; it is the choice for no status filter.
    return {QString(), QStringLiteral("Bekliyor"), running, QStringLiteral("Tamamladı"), QStringLiteral("Dondurdu"),
            QStringLiteral("İptal")};
}

QString ageLabel(const QDate &birth, const QDate &today)
{
    // An invalid birth date gives an empty label. Otherwise the label gives years, months and days
    // as computed by dateSpan().
    if (!birth.isValid())
        return {};
    const DateSpan span = dateSpan(birth, today);
    return QStringLiteral(" %1 Yaş %2 Ay %3 Gün").arg(span.years).arg(span.months).arg(span.days);
}

int termOfBranch(Transaction &tr, const QString &branchNo)
{
    // The session's branch uses the session's term without a query. Any other branch uses its
    // highest-id term that has VARSAYILAN = 1.
    if (branchNo == Oturum.branchNo)
        return Oturum.termId;
    Query q(&tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 ID FROM DONEM WHERE SUBENO = :sube AND VARSAYILAN = 1 ORDER BY ID DESC"));
    q.setParam(QStringLiteral("sube"), branchNo);
    q.exec();
    return q.value(0).toInt();
}

ReportQuery studentList(const StudentReportFilter &filter, bool classBound)
{
    ReportQuery q{{}, baseParams(filter)};
    // Without class binding, memberships are not narrowed to the latest one. The class name is a
    // blank VARCHAR(150), so the column SINIFADIX exists in both forms.
    if (!classBound) {
        q.sql = QStringLiteral("SELECT O.*, CAST(' ' AS VARCHAR(150)) SINIFADIX") + parentFields + membersOfTerm(false)
                + parents + QStringLiteral(" WHERE O.KAYITTURU = 1 ORDER BY O.ADI, O.SOYADI");
        return q;
    }
    // The class-bound list uses only the latest membership and requires an enrolment in the term,
    // so students without an enrolment are left out.
    q.sql = QStringLiteral("SELECT O.*, S.SINIFADI SINIFADIX") + parentFields + membersOfTerm(true)
            + QStringLiteral(" JOIN EGITIMLER E ON E.OGRENCIID = O.ID AND E.DONEMI = :donem"
                             " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI")
            + parents + QStringLiteral(" WHERE O.KAYITTURU = 1") + classAndType(filter, q.params);
    // Without a chosen status the list is of the running enrolments.
    q.params.insert(QStringLiteral("durum"), filter.status.isEmpty() ? running : filter.status);
    q.sql += QStringLiteral(" AND E.DURUMU = :durum ORDER BY S.SINIFADI, O.ADI, O.SOYADI");
    return q;
}

ReportQuery classReport(const StudentReportFilter &filter, bool perStudent)
{
    ReportQuery q{{}, baseParams(filter)};
    const QString from = membersOfTerm(true)
                         + QStringLiteral(" LEFT JOIN EGITIMLER E ON E.OGRENCIID = O.ID AND E.DONEMI = :donem"
                                          " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
                                          " LEFT JOIN OGRENIMSEKLI OS ON OS.ID = E.OGRENIMSEKLI"
                                          " WHERE O.KAYITTURU = 1");
    // Both fragments are built once into where, so their parameters are inserted once and serve
    // both SELECT forms.
    const QString where = classAndType(filter, q.params) + statusOrRunning(filter, q.params);
    // perStudent lists each student with class, type and class date. Otherwise each class and type
    // pair gets one row with its student count. The left joins keep students without an enrolment
    // unless a class or type is chosen.
    if (perStudent)
        q.sql = QStringLiteral("SELECT S.SINIFADI, O.*, OS.OGRENIMSEKLI OGRENIMSEKLIX, E.TARIH SINIFTARIHI") + from
                + where + QStringLiteral(" ORDER BY S.SINIFADI, O.ADI, O.SOYADI");
    else
        q.sql = QStringLiteral("SELECT S.SINIFADI, OS.OGRENIMSEKLI OGRENIMSEKLIX, COUNT(*) OGRENCISAYISI") + from
                + where + QStringLiteral(" GROUP BY S.SINIFADI, OS.OGRENIMSEKLI ORDER BY S.SINIFADI");
    return q;
}

ReportQuery attendanceSheet(const StudentReportFilter &filter)
{
    ReportQuery q{{}, baseParams(filter)};
    // The enrolment join is not limited to :donem, so a student appears once for each of his
    // enrolments that passes the filters.
    q.sql = QStringLiteral("SELECT O.*, E.*, S.SINIFADI SINIFADIX, OS.OGRENIMSEKLI OGRENIM") + membersOfTerm(false)
            + QStringLiteral(" JOIN EGITIMLER E ON E.OGRENCIID = O.ID"
                             " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
                             " LEFT JOIN OGRENIMSEKLI OS ON OS.ID = E.OGRENIMSEKLI"
                             " WHERE O.KAYITTURU = 1 AND O.SUBENO = :sube")
            + classAndType(filter, q.params) + statusOrRunning(filter, q.params)
            + QStringLiteral(" ORDER BY O.ADI, O.SOYADI");
    return q;
}

ReportQuery birthdays(const StudentReportFilter &filter, int month)
{
    ReportQuery q{{}, baseParams(filter)};
    // The month is matched against the month of DOGUMTARIHI, and rows are then sorted by day of
    // birth.
    q.params.insert(QStringLiteral("ay"), month);
    q.sql = QStringLiteral("SELECT O.*, E.*, S.SINIFADI SINIFADIX") + membersOfTerm(false)
            + QStringLiteral(" LEFT JOIN EGITIMLER E ON E.OGRENCIID = O.ID"
                             " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
                             " WHERE O.KAYITTURU = 1 AND O.SUBENO = :sube"
                             " AND EXTRACT(MONTH FROM O.DOGUMTARIHI) = :ay");
    // Only a chosen status filters here. With no status, students of any status appear, and so do
    // students without an enrolment.
    if (!filter.status.isEmpty()) {
        q.sql += QStringLiteral(" AND E.DURUMU = :durum");
        q.params.insert(QStringLiteral("durum"), filter.status);
    }
    q.sql += QStringLiteral(" ORDER BY EXTRACT(DAY FROM O.DOGUMTARIHI), O.ADI, O.SOYADI");
    return q;
}

ReportQuery missingDocuments(const StudentReportFilter &filter)
{
    ReportQuery q{{}, baseParams(filter)};
    // Gives one row per missing document: a student with three missing documents appears three
    // times, and a student with none does not appear.
    q.sql = QStringLiteral("SELECT O.*, EV.EVRAKADI") + membersOfTerm(false)
            + QStringLiteral(" JOIN OGRENCI_EKSIKEVRAKLAR EV ON EV.OGRENCIID = O.ID"
                             " WHERE O.KAYITTURU = 1 AND O.SUBENO = :sube ORDER BY O.ADI, O.SOYADI, EV.EVRAKADI");
    return q;
}

namespace {

// Registered children of the term with a service flag, each with his latest
// enrolment of the term for the class and type filters; waiting, running and
// no enrolment count, cancelled and finished ones do not.
ReportQuery withService(const StudentReportFilter &filter, const QString &flag, const QString &order)
{
    ReportQuery q{{}, baseParams(filter)};
    // The two counted statuses are bound as parameters. The E.ID IS NULL test keeps students who
    // have no enrolment of the term.
    q.params.insert(QStringLiteral("bekliyor"), QStringLiteral("Bekliyor"));
    q.params.insert(QStringLiteral("devam"), running);
    // flag is inserted into the SQL text, not bound as a parameter; route() and mealService() pass
    // a column name.
    q.sql = QStringLiteral("SELECT O.*") + parentFields + membersOfTerm(false)
            + QStringLiteral(" LEFT JOIN EGITIMLER E ON E.OGRENCIID = O.ID AND E.DONEMI = :donem"
                             " AND E.ID = (SELECT MAX(X.ID) FROM EGITIMLER X"
                             " WHERE X.OGRENCIID = O.ID AND X.DONEMI = :donem)")
            + parents
            + QStringLiteral(" WHERE O.KAYITTURU = 1 AND %1 = 1 AND O.SUBENO = :sube").arg(flag)
            + classAndType(filter, q.params)
            + QStringLiteral(" AND (E.ID IS NULL OR E.DURUMU IS NULL OR E.DURUMU IN ('', :bekliyor, :devam))")
            + QStringLiteral(" ORDER BY ") + order;
    return q;
}

} // namespace

ReportQuery route(const StudentReportFilter &filter, bool byRoute)
{
    // byRoute sorts by route first, so the students of one route come together.
    return withService(filter, QStringLiteral("O.SERVISLI"),
                       byRoute ? QStringLiteral("O.SERVISGUZERGAHI, O.ADI, O.SOYADI")
                               : QStringLiteral("O.ADI, O.SOYADI"));
}

ReportQuery mealService(const StudentReportFilter &filter)
{
    // The meal list follows the same rules, using the TANIDIKMI flag.
    return withService(filter, QStringLiteral("O.TANIDIKMI"), QStringLiteral("O.ADI, O.SOYADI"));
}

}
