#pragma once

#include <QDate>
#include <QList>

// The expected instalments of a card payment: the total spread over the count as
// every instalment split, the first on the given day and each next one a calendar
// month after the one before (a day cut to a shorter month stays cut: 31 January,
// 28 February, 28 March).
struct CardInstalment {
    QDate due;
    qint64 cents = 0;
};

QList<CardInstalment> planCardInstalments(qint64 totalCents, int count, const QDate &first);
