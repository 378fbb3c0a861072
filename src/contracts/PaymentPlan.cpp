/*
 * Builds a contract's payment plan: parses the spacing between notes, splits the remaining kuruş
 * over the notes with their due dates, picks the note text, and checks that the notes cover the
 * remaining amount.
 */
#include "contracts/PaymentPlan.h"

#include "platform/db/Decimal.h"

bool PlanInterval::parse(const QString &text, PlanInterval *interval)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QStringLiteral("Aylık")) {
        interval->days = 0;
        return true;
    }
    bool ok = false;
    // The text is trimmed first, so " 30 " parses; a non-number, 0 or a negative value returns
    // false and leaves interval unchanged.
    const int days = trimmed.toInt(&ok);
    if (!ok || days <= 0)
        return false;
    interval->days = days;
    return true;
}

QDate PlanInterval::dueDate(const QDate &first, int index) const
{
    // qint64 keeps index times days from overflowing int; with 30 days, note 2 falls 60 days after
    // the first.
    return isMonthly() ? first.addMonths(index) : first.addDays(qint64(index) * days);
}

namespace PaymentPlan {

QList<PlannedNote> make(qint64 remainingCents, int count, PlanInterval interval, const QDate &first)
{
    if (remainingCents < 0)
        return {};
    QList<qint64> amounts = splitEvenly(remainingCents, count);
    if (!amounts.isEmpty() && amounts.last() < 0) {
        // Rounding every share up left the last one short: round them down instead.
        const qint64 share = remainingCents / count;
        amounts.fill(share);
        amounts.last() = remainingCents - share * (count - 1);
    }
    QList<PlannedNote> notes;
    notes.reserve(amounts.size());
    for (int i = 0; i < amounts.size(); ++i)
        notes << PlannedNote{interval.dueDate(first, i), amounts.at(i)};
    return notes;
}

QString noteText(const QString &typed, const QDate &first)
{
    // Text of only spaces counts as nothing typed, but typed text is returned untrimmed.
    if (!typed.trimmed().isEmpty())
        return typed;
    return first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Tarihli Sözleşme Senedi.");
}

bool coversRemaining(qint64 remainingCents, qint64 notesCents)
{
    // Integer division truncates toward zero, as the whole liras are compared.
    return remainingCents / 100 == notesCents / 100;
}

} // namespace PaymentPlan
