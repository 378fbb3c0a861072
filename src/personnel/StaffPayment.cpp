/*
 * Works on one KASA row for the staff payment screen. open loads the row by id, and start appends
 * a new one with the payment's fixed values. save checks the cash book's rules and fills in a
 * default note. It then either hands a new row to CashLedger::insertRow and cancels the dataset's
 * own insert, or locks the stored row, confirms it is this staff member's payment and posts it.
 * All writes go through unitOfWork on the dataset's transaction.
 */
#include "personnel/StaffPayment.h"

#include "cash/CashEntry.h"
#include "cash/CashEntryRules.h"
#include "cash/CashLedger.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace StaffPayment {

namespace {

// Starts from the session's stamps and then overrides branch, term and user with the row's own, so
// an edited row keeps its original stamps.
CashEntry entryOf(const Dataset &row)
{
    const auto value = [&row](const char *field) { return row.value(QString::fromLatin1(field)); };
    CashEntry entry = CashEntry::ofSession();
    // Matches the ISLEMTURU that start writes.
    entry.kind = 2;
    entry.how = value("ISLEMSEKLI").toString();
    entry.type = value("ISLEM");
    entry.date = value("ISLEMTARIHI").toDate();
    entry.amount = value("ISLEMTUTARI").value<Decimal>();
    entry.documentNo = value("BELGENO").toString();
    entry.text = value("ACIKLAMA").toString();
    entry.reference = CashReference::staffPayment;
    entry.referenceId = value("REFERANSID");
    entry.branchNo = value("SUBENO").toString();
    entry.termId = value("DONEMID").toInt();
    entry.userName = value("KAYDIALAN").toString();
    return entry;
}

} // namespace

void open(Dataset &tblOdeme, const QVariant &cashId)
{
    tblOdeme.close();
    tblOdeme.setSelectSql(QStringLiteral("select * from kasa where id=:idno"));
    tblOdeme.setUpdateTable(QStringLiteral("KASA"));
    // A null id is bound as 0, so the parameter always has a number.
    tblOdeme.setParam(QStringLiteral("idno"), cashId.isNull() ? QVariant(0) : cashId);
    tblOdeme.open();
}

void start(Dataset &tblOdeme, int staffId)
{
    const CashEntry session = CashEntry::ofSession();
    tblOdeme.append();
    tblOdeme.setValue(QStringLiteral("ISLEMTURU"), 2);
    tblOdeme.setValue(QStringLiteral("REFERANSTURU"), CashReference::staffPayment);
    tblOdeme.setValue(QStringLiteral("REFERANSID"), staffId);
    tblOdeme.setValue(QStringLiteral("ISLEMTARIHI"), QDate::currentDate());
    tblOdeme.setValue(QStringLiteral("SUBENO"), session.branchNo);
    tblOdeme.setValue(QStringLiteral("KAYDIALAN"), session.userName);
    tblOdeme.setValue(QStringLiteral("DONEMID"), session.termId);
}

Refusal save(Dataset &tblOdeme, const QString &staffName, const QString &typeName)
{
    // Nothing is being edited, so there is nothing to store; an empty refusal means success.
    if (tblOdeme.state() == Dataset::State::Browse)
        return {};
    const CashEntryRules::Refusal refusal = CashEntryRules::check(tblOdeme);
    // Returned before the note default, so a refused save leaves the row exactly as typed.
    if (!refusal.isEmpty())
        return {refusal.message, refusal.field};
    if (tblOdeme.value(QStringLiteral("ACIKLAMA")).toString().isEmpty())
        tblOdeme.setValue(QStringLiteral("ACIKLAMA"), typeName + QLatin1Char('(') + staffName + QLatin1Char(')'));
    Transaction &tr = *tblOdeme.transaction();
    if (tblOdeme.state() == Dataset::State::Insert) {
        const CashEntry entry = entryOf(tblOdeme);
        unitOfWork(tr, [&] { CashLedger::insertRow(tr, entry); });
        // The money core has written the row, so the dataset's pending insert is cancelled;
        // posting it would write the same row a second time.
        tblOdeme.cancel();
        return {};
    }
    const int id = tblOdeme.value(QStringLiteral("ID")).toInt();
    const QVariant staffId = tblOdeme.value(QStringLiteral("REFERANSID"));
    // The dataset's own post comes last: a refusal before it keeps the edit on screen.
    unitOfWork(tr, [&] {
        const LockedCashRow row = CashLedger::lockCashRow(tr, id);
        // Compared as strings, so the same staff id held as different numeric variant types still
        // matches.
        if (row.reference != CashReference::staffPayment || row.referenceId.toString() != staffId.toString())
            throw DbError(QStringLiteral("Bu kasa kaydı personelin ödemesi değil: başka bir kullanıcı değiştirmiş"
                                         " olabilir."));
        // The kind is forced back to expense before posting, whatever the row holds.
        tblOdeme.setValue(QStringLiteral("ISLEMTURU"), 2);
        tblOdeme.post();
    });
    return {};
}

} // namespace StaffPayment
