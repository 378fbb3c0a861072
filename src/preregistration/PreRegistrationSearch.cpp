/*
 * Turns the search tab's filter into a parameterised select on OGRENCI, always limited to
 * candidates (KAYITTURU 0) of the given branch. states() supplies the interview states that both
 * the filter's state box and the editor choose from.
 */
#include "preregistration/PreRegistrationSearch.h"

#include "platform/db/TurkishSearch.h"

StudentQuery PreRegistrationSearch::build(const PreRegistrationFilter &filter, const QString &branchNo)
{
    StudentQuery q;
    QStringList where{QStringLiteral("O.KAYITTURU = 0"), QStringLiteral("O.SUBENO = :sube")};
    q.params.insert(QStringLiteral("sube"), branchNo);
    // When all is set, the other boxes are ignored. Otherwise each non-empty box adds one AND
    // condition and its parameter, and names are trimmed before matching.
    if (!filter.all) {
        if (!filter.firstName.trimmed().isEmpty()) {
            where << turkishStartsWith(QStringLiteral("O.ADI"), QStringLiteral("adi"));
            q.params.insert(QStringLiteral("adi"), filter.firstName.trimmed());
        }
        if (!filter.surname.trimmed().isEmpty()) {
            where << turkishStartsWith(QStringLiteral("O.SOYADI"), QStringLiteral("soyadi"));
            q.params.insert(QStringLiteral("soyadi"), filter.surname.trimmed());
        }
        // Each date bound is optional and inclusive.
        if (filter.from.isValid()) {
            where << QStringLiteral("O.ONKAYITGORUSMETARIHI >= :tar1");
            q.params.insert(QStringLiteral("tar1"), filter.from);
        }
        if (filter.to.isValid()) {
            where << QStringLiteral("O.ONKAYITGORUSMETARIHI <= :tar2");
            q.params.insert(QStringLiteral("tar2"), filter.to);
        }
        // The empty first entry of states() adds no condition, so it matches every state.
        if (!filter.state.isEmpty()) {
            where << QStringLiteral("O.ONKAYITGORUSMEDURUMU = :durum");
            q.params.insert(QStringLiteral("durum"), filter.state);
        }
    }
    // ID after the names keeps the order fixed for candidates with the same name.
    q.sql = QStringLiteral("SELECT O.* FROM OGRENCI O WHERE ") + where.join(QStringLiteral(" AND "))
            + QStringLiteral(" ORDER BY O.ADI COLLATE PXW_TURK, O.SOYADI COLLATE PXW_TURK, O.ID");
    return q;
}

const QStringList &PreRegistrationSearch::states()
{
    // Built once; every caller gets a reference to the same list.
    static const QStringList list{QString(),
                                  QStringLiteral("KAYIT OLDU"),
                                  QStringLiteral("DÜŞÜNÜYOR"),
                                  QStringLiteral("DÜŞÜNMÜYOR"),
                                  QStringLiteral("BEKLİYOR"),
                                  QStringLiteral("YÜZYÜZE"),
                                  QStringLiteral("TELEFONDA")};
    return list;
}
