#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One note of a payment plan: its due date and amount in kuruş.
struct PlannedNote {
    QDate due;
    qint64 cents = 0;

    bool operator==(const PlannedNote &) const = default;
};

// How far apart a plan's notes fall: a calendar month, or a number of days.
struct PlanInterval {
    int days = 0;  // 0: monthly

    bool isMonthly() const { return days == 0; }
    // "Aylık" or a whole number of days ("30"); false for anything else.
    static bool parse(const QString &text, PlanInterval *interval);
    // The due date of note `index` (0 = the first), always counted from the first
    // date, so a month-end date cut short in February is back on the 31st in March.
    QDate dueDate(const QDate &first, int index) const;
};

// The notes of a contract's remaining amount. They add up to it exactly: every
// note but the last is the amount divided by the count, rounded half to even, and
// the last takes the rest. Should that rest turn negative (a few kuruş over many
// notes), the shares are cut down instead, so no note is ever below zero. A count
// of 0 (or less) makes no notes, and so does a negative amount.
namespace PaymentPlan {

QList<PlannedNote> make(qint64 remainingCents, int count, PlanInterval interval, const QDate &first);

// The text each note carries: what the user typed, or the first due date as shown
// followed by " Tarihli Sözleşme Senedi.".
QString noteText(const QString &typed, const QDate &first);

// Whether the notes cover the remaining amount as the save needs it: the whole
// liras of both agree (kuruş of difference are let through).
bool coversRemaining(qint64 remainingCents, qint64 notesCents);

} // namespace PaymentPlan
