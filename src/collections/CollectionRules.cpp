#include "collections/CollectionRules.h"

#include "cash/CashEntryRules.h"

namespace CollectionRules {

QString backDatingRefusal(bool fullRights, const QDate &lastLoginDay, const QDate &date)
{
    // The cash book's guard, applied to the collection's own date; an empty date
    // is left to check(), which names it.
    if (!date.isValid())
        return {};
    return CashEntryRules::backDatingRefusal(fullRights, lastLoginDay, date);
}

Refusal check(const Input &input, const QDate &today)
{
    if (input.how.trimmed().isEmpty())
        return {QStringLiteral("Ödeme Türünü girmediniz!"), Field::How};
    // A negative amount would write nothing: it is refused like an empty one.
    if (input.cents <= 0)
        return {QStringLiteral("İşlem tutarını girmediniz!"), Field::Amount};
    if (input.type.isNull())
        return {QStringLiteral("İşlem seçmediniz!"), Field::Type};
    if (!input.date.isValid())
        return {QStringLiteral("İşlem Tarihini seçmediniz!"), Field::Date};
    if (input.date.year() < today.year() - 2)
        return {QStringLiteral("İşlem Tarihini Yanlış Girdiniz!"), Field::Date};
    if (input.date.year() > today.year())
        return {QStringLiteral("İşlem Tarihini Yanlış Girdiniz!\nGirdiğiniz Tarih bugünden büyük."), Field::Date};
    return {};
}

} // namespace CollectionRules
