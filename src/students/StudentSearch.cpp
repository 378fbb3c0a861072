#include "students/StudentSearch.h"

#include "platform/db/Dataset.h"
#include "platform/db/TurkishSearch.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

using Command = StudentSearchFilter::Command;

// The student's enrolments of the active term, with extra conditions. Here and
// in the membership test the term is written "+ 0": the student's own rows are
// few, and an index on the term would be read in full for every student.
QString enrolmentExists(const QStringList &conditions)
{
    QString sql = QStringLiteral("EXISTS (SELECT 1 FROM EGITIMLER E WHERE E.OGRENCIID = O.ID AND E.DONEMI + 0 = :donem");
    for (const QString &condition : conditions)
        sql += QStringLiteral(" AND ") + condition;
    return sql + QLatin1Char(')');
}

class Builder {
public:
    Builder(const StudentSearchFilter &filter, const QString &branchNo, int termId) : f(filter)
    {
        q.params.insert(QStringLiteral("donem"), termId);
        q.params.insert(QStringLiteral("sube"), branchNo);
    }

    StudentQuery build()
    {
        where << QStringLiteral("O.KAYITTURU = 1");
        if (!f.termIndependent)
            where << QStringLiteral("EXISTS (SELECT 1 FROM DONEMOGRENCI DO JOIN DONEM D ON D.ID = DO.DONEM"
                                    " WHERE DO.OGRENCIID = O.ID AND DO.DONEM + 0 = :donem AND D.SUBENO = :sube)");
        // "Ara" always keeps to the branch; the listings do so through the term
        // unless it is ignored, and then only for users with full rights.
        if (f.command == Command::Search || (f.termIndependent && !f.fullRights))
            where << QStringLiteral("O.SUBENO = :sube");
        if (f.command == Command::Search)
            searchTab();
        if (f.command == Command::OtherSearch)
            otherTab();
        enrolmentCondition();
        q.sql = QStringLiteral("SELECT O.* FROM OGRENCI O WHERE ") + where.join(QStringLiteral(" AND "))
                + QStringLiteral(" ORDER BY O.ADI, O.SOYADI");
        // The session's branch and term are given only where the text uses them.
        for (const QString &name : {QStringLiteral("sube"), QStringLiteral("donem")})
            if (!q.sql.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(name))))
                q.params.remove(name);
        return q;
    }

private:
    // A condition on a value the user gave; empty boxes add nothing.
    void equals(const QString &column, const QString &param, const QVariant &value, QStringList &into)
    {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return;
        into << QStringLiteral("%1 = :%2").arg(column, param);
        q.params.insert(param, value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
    }

    void startsWith(const QString &column, const QString &param, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        where << turkishStartsWith(column, param);
        q.params.insert(param, text);
    }

    void searchTab()
    {
        equals(QStringLiteral("E.SINIFI"), QStringLiteral("sinif"), f.classId, enrolment);
        equals(QStringLiteral("E.OGRENIMSEKLI"), QStringLiteral("ogrenimsekli"), f.educationType, enrolment);
        equals(QStringLiteral("E.DURUMU"), QStringLiteral("durum"), f.status, enrolment);
        equals(QStringLiteral("O.OKULNO"), QStringLiteral("okulno"), f.okulNo, where);
        startsWith(QStringLiteral("O.ADI"), QStringLiteral("adi"), f.firstName);
        startsWith(QStringLiteral("O.SOYADI"), QStringLiteral("soyadi"), f.surname);
    }

    void otherTab()
    {
        if (f.registeredFrom.isValid()) {
            where << QStringLiteral("O.KRESBASLANGICTARIHI >= :tar1");
            q.params.insert(QStringLiteral("tar1"), f.registeredFrom);
        }
        if (f.registeredTo.isValid()) {
            where << QStringLiteral("O.KRESBASLANGICTARIHI <= :tar2");
            q.params.insert(QStringLiteral("tar2"), f.registeredTo);
        }
        equals(QStringLiteral("O.TCKIMLIKNO"), QStringLiteral("tc"), f.tcKimlikNo, where);
        equals(QStringLiteral("O.CINSIYETI"), QStringLiteral("cinsiyet"), f.gender, where);
        equals(QStringLiteral("O.KANGRUBU"), QStringLiteral("kangrubu"), f.bloodGroup, where);
    }

    // The list shows a student through one of its enrolments of the term, or
    // through none when it has no enrolment there; cancelled enrolments do not
    // count unless asked for or a status is picked.
    void enrolmentCondition()
    {
        const bool excludeCancelled =
            !f.showCancelled && (f.command == Command::ListAll || f.status.trimmed().isEmpty());
        const QString notCancelled = QStringLiteral("(E.DURUMU IS NULL OR E.DURUMU <> :iptal)");
        if (excludeCancelled)
            q.params.insert(QStringLiteral("iptal"), QStringLiteral("İptal"));
        if (!enrolment.isEmpty()) {
            if (excludeCancelled)
                enrolment << notCancelled;
            where << enrolmentExists(enrolment);
        } else if (excludeCancelled) {
            where << QStringLiteral("(%1 OR NOT %2)").arg(enrolmentExists({notCancelled}), enrolmentExists({}));
        }
    }

    const StudentSearchFilter &f;
    StudentQuery q;
    QStringList where;
    QStringList enrolment;  // conditions on the joined enrolment
};

} // namespace

StudentQuery StudentSearch::build(const StudentSearchFilter &filter, const QString &branchNo, int termId)
{
    return Builder(filter, branchNo, termId).build();
}

void StudentQuery::openIn(Dataset &dataset) const
{
    dataset.close();
    dataset.setSelectSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataset.setParam(it.key(), it.value());
    dataset.open();
}
