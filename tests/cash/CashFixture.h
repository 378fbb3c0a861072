#pragma once

#include "AdminFixture.h"
#include "cash/CashEntry.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QStringList>

// A test database logged into branch "1" (AdminFixture) with a transaction of
// its own for the money operations, and the rows they work on.
class CashFixture : public AdminFixture {
public:
    CashFixture();

    Transaction tr;  // the operations' unit of work

    // A note of the fixture's one contract (a collection walks them by due date),
    // with its due amount; returns its id.
    int addNote(qint64 dueCents, const QDate &due = QDate(2026, 1, 5), bool cancelled = false);
    // A contract note's collection of `cents`, dated `date`.
    CashEntry collection(qint64 cents, const QDate &date = QDate(2026, 1, 10)) const;
    int expenseType();
    int addBank(const QString &name);
    // Logs in a user with the cash rights given (1/0 each) and the others 0.
    void loginWith(int fullRights, int cashDelete, int cashReports);

    qint64 paidCents(int noteId);
    int paidState(int noteId);
    QDate paidOn(int noteId);
    QStringList violations();
};
