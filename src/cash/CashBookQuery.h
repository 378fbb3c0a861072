#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class Dataset;

// What the cash book lists: the branch's rows, narrowed by the filled conditions
// of the filter panel or by a period button.
struct CashFilter {
    QString branchNo;
    QDate from;           // each date only when valid
    QDate to;
    int kind = 0;         // ISLEMTURU: 0 any, 1 "Gelir", 2 "Gider"
    QVariant type;        // ISLEM: null for any
    QString how;          // ISLEMSEKLI: empty for any
    int termId = 0;       // DONEMID: 0 for any term
};

// The select of the cash book, built from the filter with every value bound, so
// the branch and the dates reach the database and its index on (SUBENO,
// ISLEMTARIHI) picks the rows. Each row carries the name of its income or
// expense type as ISLEMADI.
namespace CashBookQuery {

QString select(const CashFilter &filter);
QVariantMap params(const CashFilter &filter);

// Closes the list and sets it up for the filter, to be opened.
void define(Dataset &list, const CashFilter &filter);

// Whether the list's current row (just saved) belongs to what the filter lists,
// so a saved row stays in place instead of the list being read again.
bool matchesCurrentRow(const Dataset &list, const CashFilter &filter);

} // namespace CashBookQuery
