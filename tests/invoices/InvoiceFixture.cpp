/*
 * Builds the database that the invoice tests work on. The constructor stores an institution row in
 * the requested VAT mode and ties the tr member to the shared connection. The add helpers insert a
 * buyer, contract or note in branch "1", term 1, with fixed dates and cent amounts turned into
 * Decimal. The remaining helpers read back a single stored column or count the invoice and line
 * rows.
 */
#include "InvoiceFixture.h"

#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"

// tr is opened on the same connection that the screens and StudentInvoices use.
InvoiceFixture::InvoiceFixture(VatMode mode) : tr(&dModulKres->db)
{
    // The VAT mode is stored as its int value in kdvtipi.
    sql(QStringLiteral("insert into kurum (sirketadi, adres, telefon1, kdvtipi)"
                       " values ('Papatya Anaokulu', 'Moda Cad. 12 Kadıköy', '0216 555 12 12', :p0)"),
        {int(mode)});
}

int InvoiceFixture::addBuyer(const QString &name, const QString &surname, const QString &branch)
{
    const int id = addStudent(name, surname, branch);
    // The invoice title is "name surname". The address, tax office and number are fixed values
    // that the screen tests expect to see copied onto invoices.
    sql(QStringLiteral("update ogrenci set faturaunvani = :p0, faturaadresi = 'Bağdat Cad. 5 Kadıköy',"
                       " vergidairesi = 'Kadıköy', vergino = '1234567890' where id = :p1"),
        {name + QLatin1Char(' ') + surname, id});
    return id;
}

int InvoiceFixture::addContract(int studentId, qint64 totalCents, qint64 downPaymentCents)
{
    // Cents become Decimal, so 300000 is stored as 3000.00.
    return insert(QStringLiteral("insert into sozlesme (ogrenciid, toplamtutar, pesinat, subeno, donemid, sozlesmetarihi)"
                                 " values (:p0, :p1, :p2, '1', 1, '2026-01-05')"),
                  {studentId, QVariant::fromValue(Decimal::fromCents(totalCents)),
                   QVariant::fromValue(Decimal::fromCents(downPaymentCents))});
}

int InvoiceFixture::addNote(int contractId, int studentId, qint64 dueCents, const QDate &due)
{
    // Every note gets the same type, branch and term. Only amount and due date vary; the due date
    // defaults to 2026-02-05.
    return insert(QStringLiteral("insert into senetler (sozlesmeno, ogrenciid, vademiktari, vadetarihi, senetturu,"
                                 " subeno, donemid) values (:p0, :p1, :p2, :p3, 'Sözleşme Senedi', '1', 1)"),
                  {contractId, studentId, QVariant::fromValue(Decimal::fromCents(dueCents)), due});
}

QString InvoiceFixture::stored(const QString &table, const QString &column, int id)
{
    // Table and column are spliced into the text and must be real names. Only the id is bound.
    const QVariant value = scalar(QStringLiteral("select %1 from %2 where id = :p0").arg(column, table), {id});
    // A Decimal is printed with a dot, such as "54.00". Any other value uses QVariant::toString,
    // so a null column reads as an empty string.
    return value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toString() : value.toString();
}

int InvoiceFixture::invoices()
{
    // Counts rows in every branch, not only branch "1".
    return count(QStringLiteral("select count(*) from fatura"));
}

int InvoiceFixture::lines()
{
    return count(QStringLiteral("select count(*) from faturadetay"));
}
