#pragma once

#include <QDate>
#include <QString>

class Dataset;

// The rules of the cash entry dialog, apart from its widgets.
namespace CashEntryRules {

// The back-dating guard: a user without full rights may not save while this
// PC's day (`today`) is before the program-wide last-login day, as when its clock
// was turned back. The row's own date is free: yesterday's receipt may be entered
// today. Empty when the entry may be saved.
QString backDatingRefusal(bool fullRights, const QDate &lastLoginDay, const QDate &today);

// The first missing or wrong input of the row, in the order the dialog checks
// them, with the field whose editor takes the focus; empty when none.
struct Refusal {
    QString message;
    QString field;
    bool isEmpty() const { return message.isEmpty(); }
};
Refusal check(const Dataset &tblKasa);

// Which editors of a row stay locked when it is reviewed: a row written by the
// contract, collection or staff screens keeps what ties it to them, and a row
// taken to the bank or paid by card keeps what its bank movements and card
// instalments mirror.
struct Locks {
    bool kind = false;     // "İşlem Türü"
    bool amount = false;   // "İşlem Tutarı"
    bool how = false;      // "Ödeme Şekli"
    bool student = false;  // "Öğrenci Adı"
};
Locks locksFor(const QString &reference, bool hasBankRecords);

// Before a save: an empty explanation takes the student's name, and a row of the
// cash book's own follows its kind ("Kasa Tahsilat" / "Kasa Ödeme").
void completeRow(Dataset &tblKasa);

} // namespace CashEntryRules
