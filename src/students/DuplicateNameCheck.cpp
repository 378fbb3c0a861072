/*
 * Counts OGRENCI rows that have the given first name and surname, leaving out the caller's own
 * row, and asks the user before such a duplicate goes on. The name last answered Yes is kept so
 * the same name is not asked about again.
 */
#include "students/DuplicateNameCheck.h"

#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// A line break sits between the two parts so a first name and surname pair form one key, compared
// whole in confirm().
QString key(const QString &firstName, const QString &surname)
{
    return firstName + QChar(u'\n') + surname;
}

} // namespace

bool DuplicateNameCheck::exists(const QString &firstName, const QString &surname, const QVariant &ownId) const
{
    Query q(m_tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ADI = :adi AND SOYADI = :soyadi"
                            " AND ID IS DISTINCT FROM :id"));
    q.setParams({{QStringLiteral("adi"), firstName}, {QStringLiteral("soyadi"), surname}, {QStringLiteral("id"), ownId}});
    q.exec();
    return q.value(0).toInt() > 0;
}

bool DuplicateNameCheck::confirm(const QString &firstName, const QString &surname, const QVariant &ownId)
{
    // If either part is empty, the check is skipped. The remembered key is compared before the
    // query runs, so a name already answered Yes costs no database round trip.
    if (firstName.isEmpty() || surname.isEmpty() || m_confirmed == key(firstName, surname)
        || !exists(firstName, surname, ownId))
        return true;
    if (!Messages::confirm(QStringLiteral("%1 %2 İsimli bir Öğrenciyi daha önce Kaydettiniz!\nDevam Etmek İstiyor musunuz?")
                               .arg(firstName, surname)))
        return false;
    m_confirmed = key(firstName, surname);
    return true;
}
