/*
 * Turns a card total into dated instalments, one for each share returned by splitEvenly, each due
 * a month after the previous one.
 */
#include "cash/CardInstalments.h"

#include "platform/db/Decimal.h"

QList<CardInstalment> planCardInstalments(qint64 totalCents, int count, const QDate &first)
{
    QList<CardInstalment> plan;
    QDate due = first;
    for (qint64 cents : splitEvenly(totalCents, count)) {
        plan << CardInstalment{due, cents};
        due = due.addMonths(1);
    }
    return plan;
}
