#include "admin/TermTransfer.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace TermTransfer {

QString studentsOfTermSql(const QString &termParam, bool byName, bool bySurname)
{
    QString sql = QStringLiteral("SELECT o.* FROM OGRENCI o ,donemogrenci dogr "
                                 "where kayitturu=1 and dogr.donem=:%1 and dogr.ogrenciid=o.id")
                      .arg(termParam);
    if (byName)
        sql += QStringLiteral(" and o.adi=:adi");
    if (bySurname)
        sql += QStringLiteral(" and o.soyadi=:soyadi");
    return sql;
}

bool addStudent(Transaction &tr, int termId, int studentId)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select count(id) from donemogrenci where donem=:donemi and ogrenciid=:ogr"));
    q.setParam(QStringLiteral("donemi"), termId);
    q.setParam(QStringLiteral("ogr"), studentId);
    q.exec();
    const int existing = q.value(0).toInt();
    q.close();
    if (existing > 0)
        return false;
    unitOfWork(tr, [&] {
        q.setSql(QStringLiteral("insert into donemogrenci (donem,ogrenciid) values (:donemi,:ogr)"));
        q.setParam(QStringLiteral("donemi"), termId);
        q.setParam(QStringLiteral("ogr"), studentId);
        q.exec();
    });
    return true;
}

void removeStudent(Transaction &tr, int termId, int studentId)
{
    Query q(&tr);
    unitOfWork(tr, [&] {
        q.setSql(QStringLiteral("Delete From donemogrenci where ogrenciid=:ogr and donem=:donemi"));
        q.setParam(QStringLiteral("ogr"), studentId);
        q.setParam(QStringLiteral("donemi"), termId);
        q.exec();
    });
}

int memberCount(Transaction &tr, int termId)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select count(id) from donemogrenci where donem=:donem"));
    q.setParam(QStringLiteral("donem"), termId);
    q.exec();
    return q.value(0).toInt();
}

} // namespace TermTransfer
