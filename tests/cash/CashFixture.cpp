/*
 * Helpers for the cash tests on top of the admin fixture. They insert the rows the money
 * operations need (notes of contract 1, an expense type, banks, a logged-in user), build a
 * contract-note cash collection entry, and read a note's payment columns back. The member tr is
 * built on dModulKres->db at construction. violations reads the money invariant in a separate
 * Transaction.
 */
#include "CashFixture.h"

#include "MoneyInvariant.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "session/Oturum.h"

CashFixture::CashFixture() : tr(&dModulKres->db)
{
}

// The contract number, branch "1" and donemid 1 are fixed; the due amount goes in through
// Decimal::fromCents, and the cancelled flag is stored as 1 or 0.
int CashFixture::addNote(qint64 dueCents, const QDate &due, bool cancelled)
{
    return insert(QStringLiteral("insert into senetler (vademiktari, vadetarihi, iptal, senetturu, sozlesmeno,"
                                 " subeno, donemid) values (:p0, :p1, :p2, 'Sözleşme Senedi', 1, '1', 1)"),
                  {QVariant::fromValue(Decimal::fromCents(dueCents)), due, cancelled ? 1 : 0});
}

CashEntry CashFixture::collection(qint64 cents, const QDate &date) const
{
    // Starts from CashEntry::ofSession(), then fixes the payment method, type, student name and
    // the contract-note reference, leaving only the amount and date to vary.
    CashEntry entry = CashEntry::ofSession();
    entry.how = QStringLiteral("Nakit");
    entry.type = 2;  // "Sözleşme Senet Tahsilatı", seeded
    entry.date = date;
    entry.amount = Decimal::fromCents(cents);
    entry.studentName = QStringLiteral("Ayşe Yılmaz");
    entry.reference = CashReference::contractNote;
    return entry;
}

int CashFixture::expenseType()
{
    return insert(QStringLiteral("insert into gidertan (giderkodu, giderler) values ('101', 'Kırtasiye')"));
}

int CashFixture::addBank(const QString &name)
{
    return insert(QStringLiteral("insert into bankalar (bankaadi, subesi) values (:p0, 'Kadıköy')"), {name});
}

// Inserts the user with the cash-view column fixed to 1, then closes tblKullanici and reopens it
// with "kad" set, so the table reads the new row before the session name is switched to it.
void CashFixture::loginWith(int fullRights, int cashDelete, int cashReports)
{
    sql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno, tamyetki, kasagorebilir, kasasilebilir,"
                       " kasaraporgorebilir) values ('kasiyer', 'kasa', '1', :p0, 1, :p1, :p2)"),
        {fullRights, cashDelete, cashReports});
    dModulKres->tblKullanici.close();
    dModulKres->tblKullanici.setParam(QStringLiteral("kad"), QStringLiteral("kasiyer"));
    dModulKres->tblKullanici.open();
    Oturum.userName = QStringLiteral("kasiyer");
}

qint64 CashFixture::paidCents(int noteId)
{
    const QVariant paid = scalar(QStringLiteral("select odememiktari from senetler where id = :p0"), {noteId});
    // A NULL odememiktari, as on an unpaid note, reads as 0 cents.
    return paid.isNull() ? 0 : paid.value<Decimal>().cents();
}

int CashFixture::paidState(int noteId)
{
    return scalar(QStringLiteral("select odemedurumu from senetler where id = :p0"), {noteId}).toInt();
}

QDate CashFixture::paidOn(int noteId)
{
    return scalar(QStringLiteral("select odemetarihi from senetler where id = :p0"), {noteId}).toDate();
}

QStringList CashFixture::violations()
{
    // The check runs in a Transaction of its own on the same database and is committed once its
    // result is read.
    Transaction reader(&dModulKres->db);
    const QStringList found = moneyInvariantViolations(reader);
    reader.commit();
    return found;
}
