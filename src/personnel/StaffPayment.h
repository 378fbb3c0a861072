#pragma once

#include <QString>
#include <QVariant>

class Dataset;

// A staff payment is an expense row of the cash book. The payment screen edits
// the row in a dataset of its own; storing it goes through the money core, so the
// cash book, its reports and this row's staff never disagree.
namespace StaffPayment {

// Sets up `tblOdeme` (a dataset on the payment screen's own transaction) for the
// cash row `cashId` (null: none yet) and opens it.
void open(Dataset &tblOdeme, const QVariant &cashId);

// Starts a new payment to the staff member, stamped with today, the active
// branch, term and user.
void start(Dataset &tblOdeme, int staffId);

// Stores the row being edited or inserted: an empty note becomes the expense
// type's name with the staff member's name in brackets; the entry rules of the
// cash book apply (a refusal is returned with the field to focus and nothing is
// stored); a new row is written by the money core's insert, an existing one only
// after its cash row is locked and found to be a payment of this staff member.
struct Refusal {
    QString message;
    QString field;
};
Refusal save(Dataset &tblOdeme, const QString &staffName, const QString &typeName);

} // namespace StaffPayment
