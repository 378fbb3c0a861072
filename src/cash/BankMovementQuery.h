#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;
class Transaction;

// What the bank list shows: the branch's movements, within the dates that are
// filled, or the movements of one cash row.
struct BankFilter {
    QString branchNo;
    QDate from;
    QDate to;
    QVariant cashId;  // KASAID: only that cash row's movements
};

// Money into and out of the bank over a filter, in kuruş.
struct BankTotals {
    qint64 inCents = 0;   // ISLEMTURU 1, "Banka Giriş"
    qint64 outCents = 0;  // ISLEMTURU 2, "Banka Çıkış"
    qint64 balanceCents() const { return inCents - outCents; }
};

namespace BankMovementQuery {

QString select(const BankFilter &filter);
// Closes the list (tblBankaHareket) and sets it up for the filter, to be opened.
void define(Dataset &list, const BankFilter &filter);
BankTotals totals(Transaction &tr, const BankFilter &filter);

} // namespace BankMovementQuery
