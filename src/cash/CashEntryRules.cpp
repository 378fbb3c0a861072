/*
 * Holds the cash entry dialog's rules as plain functions over dates and the tblKasa dataset: the
 * back-dating guard, the first input refusal, the editor locks for a row's reference, and the
 * fill-in done before a save.
 */
#include "cash/CashEntryRules.h"

#include "cash/CashEntry.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"

namespace CashEntryRules {

QString backDatingRefusal(bool fullRights, const QDate &lastLoginDay, const QDate &today)
{
    // Example: a last-login day of the 10th, today the 9th and no full rights gives the refusal.
    // Full rights or an invalid last-login day never refuse.
    if (fullRights || !lastLoginDay.isValid() || today >= lastLoginDay)
        return {};
    return QStringLiteral("Geçmiş Tarihli İşlem Yapamazsınız!");
}

Refusal check(const Dataset &tblKasa)
{
    const auto value = [&](const char *field) { return tblKasa.value(QString::fromLatin1(field)); };
    if (value("ISLEMSEKLI").toString().trimmed().isEmpty())
        return {QStringLiteral("İşlem Şeklini girmediniz!"), QStringLiteral("ISLEMSEKLI")};
    const QVariant amount = value("ISLEMTUTARI");
    // A null amount counts as 0, so it gets "not entered" rather than the "must be above zero"
    // message.
    const qint64 cents = amount.isNull() ? 0 : amount.value<Decimal>().cents();
    if (cents == 0)
        return {QStringLiteral("İşlem tutarını girmediniz!"), QStringLiteral("ISLEMTUTARI")};
    if (cents < 0)
        return {QStringLiteral("İşlem tutarı sıfırdan büyük olmalıdır!"), QStringLiteral("ISLEMTUTARI")};
    if (value("ISLEM").isNull())
        return {QStringLiteral("İşlem seçmediniz!"), QStringLiteral("ISLEM")};
    if (!value("ISLEMTARIHI").toDate().isValid())
        return {QStringLiteral("İşlem Tarihini seçmediniz!"), QStringLiteral("ISLEMTARIHI")};
    return {};
}

Locks locksFor(const QString &reference, bool hasBankRecords)
{
    Locks locks;
    // A down payment or a note payment locks all four editors; any other non-empty reference that
    // is not free, such as "Personel Ödemesi", locks only the kind; a free row or an empty
    // reference locks none. Bank records then add kind, amount and how, but never the student.
    if (reference == CashReference::downPayment || CashReference::paysNote(reference))
        locks = {true, true, true, true};
    else if (!reference.isEmpty() && !CashReference::isFree(reference))
        locks.kind = true;
    if (hasBankRecords) {
        locks.kind = true;
        locks.amount = true;
        locks.how = true;
    }
    return locks;
}

void completeRow(Dataset &tblKasa)
{
    if (tblKasa.value(QStringLiteral("ACIKLAMA")).toString().isEmpty())
        tblKasa.setValue(QStringLiteral("ACIKLAMA"), tblKasa.value(QStringLiteral("OGRENCIADI")));
    const QString reference = tblKasa.value(QStringLiteral("REFERANSTURU")).toString();
    // The reference is rewritten to match ISLEMTURU: kind 2 gives "Kasa Ödeme" and any other kind
    // gives "Kasa Tahsilat". A free row whose kind was switched therefore changes its reference
    // with it.
    if (CashReference::isFree(reference)) {
        const int kind = tblKasa.value(QStringLiteral("ISLEMTURU")).toInt();
        tblKasa.setValue(QStringLiteral("REFERANSTURU"),
                         kind == 2 ? CashReference::freeExpense : CashReference::freeIncome);
    }
}

} // namespace CashEntryRules
