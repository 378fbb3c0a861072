#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What a cash row (KASA) belongs to: its REFERANSTURU, with the writers' texts.
namespace CashReference {

inline const QString downPayment = QStringLiteral("Sözleşme Peşinatı");          // REFERANSID: the contract
inline const QString contractNote = QStringLiteral("Sözleşme Senet Tahsilatı");  // REFERANSID: the note paid
inline const QString activityNote = QStringLiteral("Etkinlik Senet Tahsilatı");  // REFERANSID: the note paid
inline const QString freeIncome = QStringLiteral("Kasa Tahsilat");
inline const QString freeExpense = QStringLiteral("Kasa Ödeme");
inline const QString staffPayment = QStringLiteral("Personel Ödemesi");        // REFERANSID: the staff member

// A row of this kind adds its amount to the note its REFERANSID names.
inline bool paysNote(const QString &kind)
{
    return kind == contractNote || kind == activityNote;
}

// Written by the cash book itself rather than by a contract, collection or staff screen.
inline bool isFree(const QString &kind)
{
    return kind == freeIncome || kind == freeExpense;
}

} // namespace CashReference

// One cash row as the money operations write it.
struct CashEntry {
    int kind = 1;          // ISLEMTURU: 1 income ("Gelir"), 2 expense ("Gider")
    QString how;           // ISLEMSEKLI: "Nakit", "Kredi Kartı", ...
    QVariant type;         // ISLEM: the income or expense type
    QDate date;            // ISLEMTARIHI
    Decimal amount;        // ISLEMTUTARI, above 0
    QString documentNo;    // BELGENO
    QString studentName;   // OGRENCIADI
    QVariant studentId;    // OGRENCIID
    QString text;          // ACIKLAMA
    QString reference;     // REFERANSTURU
    QVariant referenceId;  // REFERANSID
    QDate paidDueDate;     // ODENENVADETARIHI: due date of the note paid
    QString branchNo;      // SUBENO
    int termId = 0;        // DONEMID
    QString userName;      // KAYDIALAN

    // A row stamped with the active branch, term and user.
    static CashEntry ofSession();
};
