/*
 * Builds the parameterised SQL for the student picker and for the full student list. picker
 * assembles its WHERE from two lists: conditions on the student row, and conditions inside an
 * EXISTS over the student's enrolments. Each filter is added only when it has a value. fullList is
 * a fixed select with the branch and term bound.
 */
#include "student_selection/StudentListQueries.h"

#include "platform/db/TurkishSearch.h"

#include <QStringList>

namespace StudentListQueries {

StudentQuery picker(const StudentPickerFilter &f, const QString &branchNo, int termId)
{
    StudentQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    q.params.insert(QStringLiteral("donem"), termId);
    QStringList where{QStringLiteral("O.KAYITTURU = 1"), QStringLiteral("O.SUBENO = :sube")};
    QStringList enrolment{QStringLiteral("E.OGRENCIID = O.ID"), QStringLiteral("E.DONEMI = :donem")};
    // Adds "column = :param" only for a value that is neither null nor blank. A string is bound
    // trimmed and any other type is bound unchanged; for example, classId 7 gives "E.SINIFI =
    // :sinif" with sinif = 7.
    const auto equals = [&q](const QString &column, const QString &param, const QVariant &value, QStringList &into) {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return;
        into << QStringLiteral("%1 = :%2").arg(column, param);
        q.params.insert(param, value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
    };
    // Name prefixes always go on the student row through turkishStartsWith, with the trimmed text
    // bound; blank text adds nothing.
    const auto startsWith = [&q, &where](const QString &column, const QString &param, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        where << turkishStartsWith(column, param);
        q.params.insert(param, text.trimmed());
    };
    bool enrolmentFilter = false;
    if (!f.all) {
        // Comparing the size of the enrolment list before and after the three enrolment filters
        // tells whether any of them applied.
        const int before = enrolment.size();
        equals(QStringLiteral("E.SINIFI"), QStringLiteral("sinif"), f.classId, enrolment);
        equals(QStringLiteral("E.OGRENIMSEKLI"), QStringLiteral("ogrenimsekli"), f.educationType, enrolment);
        equals(QStringLiteral("E.DURUMU"), QStringLiteral("durum"), f.status, enrolment);
        enrolmentFilter = enrolment.size() > before;
        equals(QStringLiteral("O.OKULNO"), QStringLiteral("okulno"), f.okulNo, where);
        startsWith(QStringLiteral("O.ADI"), QStringLiteral("adi"), f.firstName);
        startsWith(QStringLiteral("O.SOYADI"), QStringLiteral("soyadi"), f.surname);
    }
    // In "all" mode the status box is ignored, so a picked status cannot turn off the exclusion
    // there. In a search, a picked status or a ticked box keeps cancelled enrolments.
    if (!f.showCancelled && (f.all || f.status.trimmed().isEmpty())) {
        // The IS NULL arm keeps enrolments without a status, which "<>" alone would drop, because
        // comparing NULL is never true.
        enrolment << QStringLiteral("(E.DURUMU IS NULL OR E.DURUMU <> :iptal)");
        q.params.insert(QStringLiteral("iptal"), QStringLiteral("İptal"));
    }
    QString seen = QStringLiteral("EXISTS (SELECT 1 FROM EGITIMLER E WHERE %1)").arg(enrolment.join(QStringLiteral(" AND ")));
    // A student without any enrolment passes an empty left join: only while no
    // enrolment value is asked for.
    if (!enrolmentFilter)
        seen = QStringLiteral("(%1 OR NOT EXISTS (SELECT 1 FROM EGITIMLER E WHERE E.OGRENCIID = O.ID))").arg(seen);
    where << seen;
    // O.ID as the last key keeps students with the same name in a fixed order.
    q.sql = QStringLiteral("SELECT O.* FROM OGRENCI O WHERE ") + where.join(QStringLiteral(" AND "))
            + QStringLiteral(" ORDER BY O.ADI, O.SOYADI, O.ID");
    return q;
}

StudentQuery fullList(const QString &branchNo, int termId)
{
    StudentQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    q.params.insert(QStringLiteral("donem"), termId);
    // The branch is checked through the term's D.SUBENO, not through O.SUBENO as picker does. So a
    // student counts wherever their row belongs, as long as they are a member of this branch's
    // term.
    q.sql = QStringLiteral(
        "SELECT E.ID AS EGITIMID, E.DURUMU, O.ID, O.OKULNO, S.SINIFADI, OS.OGRENIMSEKLI AS OGRENIMSEKLIADI,"
        " O.TCKIMLIKNO, O.ADI, O.SOYADI, O.DOGUMTARIHI, O.DOGUMYERI, O.OZELALAN2, O.CINSIYETI,"
        " O.OTURDUGUMAHALLE, O.OTURDUGUEVADRESI, O.OGRENCIEVTEL, O.OGRENCICEPTEL, O.OGRENCIISTEL,"
        " A.ADISOYADI AS ANNEADISOYADI, A.CEPTELEFONU AS ANNETELEFONU, A.MESLEGI AS ANNEMESLEGI,"
        " B.ADISOYADI AS BABAADISOYADI, B.CEPTELEFONU AS BABATELEFONU, B.MESLEGI AS BABAMESLEGI,"
        " O.OGRENCIMAHALLE, O.OGRENCIADRES, O.SERVISGUZERGAHI, O.SERVISLI, O.OZELALAN3, O.REFERANSI,"
        " O.KANGRUBU, O.TANIDIKMI, B.TCKIMLIKNO AS BABATCKIMLIKNO, A.TCKIMLIKNO AS ANNETCKIMLIKNO"
        " FROM OGRENCI O"
        " JOIN EGITIMLER E ON E.OGRENCIID = O.ID AND E.DONEMI = :donem AND E.DURUMU IS NOT NULL AND E.DURUMU <> ''"
        " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
        " LEFT JOIN OGRENIMSEKLI OS ON OS.ID = E.OGRENIMSEKLI"
        " LEFT JOIN ANNEBILGISI A ON A.ID = (SELECT MIN(A1.ID) FROM ANNEBILGISI A1 WHERE A1.OGRENCIID = O.ID)"
        " LEFT JOIN BABABILGISI B ON B.ID = (SELECT MIN(B1.ID) FROM BABABILGISI B1 WHERE B1.OGRENCIID = O.ID)"
        " WHERE O.KAYITTURU = 1"
        " AND EXISTS (SELECT 1 FROM DONEMOGRENCI DO JOIN DONEM D ON D.ID = DO.DONEM"
        "             WHERE DO.OGRENCIID = O.ID AND DO.DONEM = :donem AND D.SUBENO = :sube)"
        " ORDER BY O.ADI, O.SOYADI, E.ID");
    return q;
}

} // namespace StudentListQueries
