/*
 * Reads every note with the sum of its contract-note and activity-note collection rows from the
 * cash table, then compares the two in cents. A note is reported when its stored paid amount
 * differs from that sum, or when its paid state is not 1 exactly when paid reaches due.
 */
#include "MoneyInvariant.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

QStringList moneyInvariantViolations(Transaction &tr)
{
    Query q(&tr);
    // Coalesce turns a never-paid note, or one with no matching cash rows, into 0, so it compares
    // 0 with 0 instead of meeting a null.
    q.setSql(QStringLiteral(
        "select s.id, coalesce(s.odememiktari, 0), coalesce(s.vademiktari, 0), s.odemedurumu,"
        " (select coalesce(sum(k.islemtutari), 0) from kasa k where k.referansid = s.id"
        "  and k.referansturu in ('Sözleşme Senet Tahsilatı', 'Etkinlik Senet Tahsilatı'))"
        " from senetler s order by s.id"));
    q.exec();
    QStringList violations;
    for (; !q.isEof(); q.next()) {
        const qint64 paid = q.value(1).value<Decimal>().cents();
        const qint64 due = q.value(2).value<Decimal>().cents();
        const int state = q.value(3).toInt();
        const qint64 booked = q.value(4).value<Decimal>().cents();
        // Worked case: due 100.00 and paid 100.00 needs state 1; paid 99.99 needs state 0.
        if (paid != booked || state != (paid >= due ? 1 : 0))
            violations << QStringLiteral("senet %1: ödenen %2, kasada %3, vade %4, durum %5")
                              .arg(q.value(0).toInt()).arg(paid).arg(booked).arg(due).arg(state);
    }
    return violations;
}
