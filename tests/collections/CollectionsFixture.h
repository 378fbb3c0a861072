#pragma once

#include "NotesFixture.h"
#include "cash/CashEntry.h"

#include <QList>
#include <QString>

// The card's student with one contract whose notes a test describes in short:
// "100" a note of 100 TL, "100:40" with 40 paid, "100!" cancelled, "100@7" due in
// July (by default the n-th note falls due in month n of 2027).
class CollectionsFixture : public NotesFixture {
public:
    CollectionsFixture();

    QList<int> addNotes(const QStringList &situations);

    // A cash-paid collection of the fixture's student dated `date`.
    CashEntry entry(const QDate &date = QDate(2027, 1, 10)) const;

    // The collection rows written, in order: "note index:lira" over `notes`.
    QString booked(const QList<int> &notes);
    // Each note's paid amount in lira, in the order given.
    QString paid(const QList<int> &notes);
    QStringList violations();

    int contract = 0;
};
