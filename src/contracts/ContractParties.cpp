/*
 * Reads a contract's student row and builds the debtor for its notes, both through the caller's
 * transaction; read throws when the student row is missing, while of either copies the student's
 * own details or takes one father or mother record.
 */
#include "contracts/ContractParties.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

ContractStudent ContractStudent::read(Transaction &tr, int studentId)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select id, okulno, adi, soyadi, ogrencievtel, ogrenciadres, tckimlikno from ogrenci"
                            " where id = :id"));
    q.setParam(QStringLiteral("id"), studentId);
    q.exec();
    // No row means the id no longer exists, reported with the RowDeleted kind.
    if (q.isEof())
        throw DbError(DbError::Kind::RowDeleted, QStringLiteral("Öğrenci bulunamadı: başka bir kullanıcı silmiş olabilir."));
    // Columns 1 to 6 fill the fields in select order; the id comes from the argument, not column
    // 0.
    return ContractStudent{studentId, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

Debtor Debtor::of(Transaction &tr, const ContractStudent &student, Source source)
{
    if (source == Source::Student)
        return Debtor{student.fullName(), student.homePhone, student.address, student.idNo};
    // Table names are the program's own, never the user's.
    const QString table = source == Source::Father ? QStringLiteral("bababilgisi") : QStringLiteral("annebilgisi");
    Query q(&tr);
    // With several parent records for a student, the one with the lowest id is taken.
    q.setSql(QStringLiteral("select first 1 adisoyadi, evtelefonu, evadresi, tckimlikno from %1"
                            " where ogrenciid = :id order by id").arg(table));
    q.setParam(QStringLiteral("id"), student.id);
    q.exec();
    return Debtor{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}
