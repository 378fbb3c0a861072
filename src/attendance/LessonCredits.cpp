/*
 * Supplies the roll-call screen with its state choices, its check for missing picks and its insert
 * of one YOKLAMA row, and returns the two SELECTs used for the roll-call list and the credit
 * balance. add() runs the insert inside unitOfWork on the caller's transaction. The SQL strings
 * are only returned, so callers open them on their own datasets.
 */
#include "attendance/LessonCredits.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace LessonCredits {

QStringList states()
{
    return {QStringLiteral("Gelmedi"), QStringLiteral("Geldi"), QStringLiteral("Diğer")};
}

QString missingChoice(const RollCall &call)
{
    // Checked in a fixed order and only the first gap is reported: with neither student nor class
    // picked, the warning names the student.
    if (call.studentId.isNull())
        return QStringLiteral("Öğrenci Seçmediniz!");
    if (call.classId.isNull())
        return QStringLiteral("Sınıf Seçmediniz!");
    if (call.typeId.isNull())
        return QStringLiteral("Öğrenim Şekli Seçmediniz!");
    return QString();
}

void add(Transaction &tr, const RollCall &call)
{
    // The insert runs inside unitOfWork on the transaction passed in, not on one of its own.
    unitOfWork(tr, [&] {
        Query insert(&tr);
        insert.setSql(QStringLiteral("INSERT INTO YOKLAMA (OGRENCIID, SINIFI, OGRENIMSEKLI, ISLEM, TARIH)"
                                 " VALUES (:ogrenci, :sinif, :sekil, :islem, :tarih)"));
        insert.setParams({{QStringLiteral("ogrenci"), call.studentId},
                          {QStringLiteral("sinif"), call.classId},
                          {QStringLiteral("sekil"), call.typeId},
                          {QStringLiteral("islem"), call.state},
                          {QStringLiteral("tarih"), call.date.isValid() ? QVariant(call.date) : QVariant()}});
        insert.exec();
    });
}

QString rollCallSql()
{
    // The key is read from the table itself, so a listed row can be deleted.
    return QStringLiteral("SELECT Y.ID, V.ADI, V.SOYADI, V.TCKIMLIKNO, V.SINIFADI, V.OGRENIMSEKLI, V.TARIH, V.ISLEM"
                          " FROM YOKLAMA Y JOIN VW_YOKLAMA V ON V.ID = Y.ID"
                          " ORDER BY V.TARIH DESC, Y.ID DESC");
}

QString balanceSql()
{
    // The inner select names SEANSTOPLAMI so the outer one can subtract by name. Example:
    // enrolments of 6 and 4 lessons with 7 taken give SEANSTOPLAMI 10 and KALAN 3.
    return QStringLiteral(
        "SELECT X.*, CAST(X.SEANSTOPLAMI - X.ALDIGIEGITIMTOPLAMI AS DOUBLE PRECISION) KALAN FROM"
        " (SELECT T.*, (SELECT CAST(COALESCE(SUM(E.TOPLAMSEANS), 0) AS INTEGER) FROM EGITIMLER E"
        "    WHERE E.OGRENCIID = T.ID AND E.SINIFI = T.SINIFID AND E.OGRENIMSEKLI = T.OGRENIMSEKLIID) SEANSTOPLAMI"
        "  FROM VW_YOKLAMATOPLAM T) X"
        " ORDER BY X.ADI, X.SOYADI, X.SINIFADI");
}

} // namespace LessonCredits
