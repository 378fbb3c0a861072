/*
 * Reads and writes invoices (fatura) and their lines (faturadetay) on the caller's transaction.
 * Every line write follows one path. The line is checked with InvoiceMath::problem, and its
 * amounts are computed in the invoice's stored VAT mode. The line is then written, and writeTotals
 * sums the stored lines back into the invoice row. Amounts travel as kuruş integers and are bound
 * as Decimal through money; decimalOf turns a null value into a zero Decimal.
 */
#include "invoices/InvoiceStore.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

namespace {

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

Decimal decimalOf(const QVariant &value)
{
    return value.isNull() ? Decimal() : value.value<Decimal>();
}

DbError invoiceGone()
{
    return DbError(DbError::Kind::RowDeleted, QStringLiteral("Fatura bulunamadı; başka bir kullanıcı silmiş olabilir."));
}

DbError lineGone()
{
    return DbError(DbError::Kind::RowDeleted,
                   QStringLiteral("Fatura satırı bulunamadı; başka bir kullanıcı silmiş olabilir."));
}

// Throwing here, before any query runs, is what keeps a refused line from writing anything.
void refuseIfWrong(const InvoiceLineInput &line)
{
    const QString problem = InvoiceMath::problem(line);
    if (!problem.isEmpty())
        throw DbError(DbError::Kind::Refused, problem);
}

}  // namespace

VatMode InvoiceStore::institutionMode()
{
    Query q(&m_tr);
    q.setSql(QStringLiteral("select first 1 kdvtipi from kurum order by id"));
    q.exec();
    // A null KDVTIPI converts to 0 and so gives VatMode::Included; any non-zero value gives Added.
    return q.value(0).toInt() != 0 ? VatMode::Added : VatMode::Included;
}

std::optional<InvoiceBuyer> InvoiceStore::studentBuyer(int studentId)
{
    Query q(&m_tr);
    q.setSql(QStringLiteral("select faturaunvani, faturaadresi, vergidairesi, vergino from ogrenci where id = :id"));
    q.param(QStringLiteral("id")) = studentId;
    q.exec();
    // No row means there is no such student. The buyer carries the id so that create can bind it
    // to iliskiliogrenci.
    if (q.isEof())
        return std::nullopt;
    return InvoiceBuyer{studentId, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString()};
}

int InvoiceStore::create(const InvoiceBuyer &buyer, VatMode mode, const QDate &date)
{
    Query q(&m_tr);
    q.setSql(QStringLiteral(
        "insert into fatura (subeno, iliskiliogrenci, faturaunvani, faturaadresi, vergidairesi, vergino, ftarihi,"
        " kdvdurumu, alttoplam, kdvtoplam, geneltoplam)"
        " values (:sube, :ogr, :unvan, :adres, :vd, :vno, :tarih, :kdv, 0, 0, 0) returning id"));
    // Empty buyer fields are bound as null, not as empty strings.
    const auto text = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // The branch comes from the session. The totals start at zero and are filled by writeTotals as
    // lines are added.
    q.setParams({{QStringLiteral("sube"), Oturum.branchNo},
                 {QStringLiteral("ogr"), buyer.studentId},
                 {QStringLiteral("unvan"), text(buyer.title)},
                 {QStringLiteral("adres"), text(buyer.address)},
                 {QStringLiteral("vd"), text(buyer.taxOffice)},
                 {QStringLiteral("vno"), text(buyer.taxNumber)},
                 {QStringLiteral("tarih"), date},
                 {QStringLiteral("kdv"), int(mode)}});
    q.exec();
    return q.value(0).toInt();
}

VatMode InvoiceStore::mode(int invoiceId)
{
    Query q(&m_tr);
    q.setSql(QStringLiteral("select kdvdurumu from fatura where id = :id"));
    q.param(QStringLiteral("id")) = invoiceId;
    q.exec();
    // A missing invoice throws RowDeleted here, which stops addLine and changePrice before they
    // write anything.
    if (q.isEof())
        throw invoiceGone();
    return q.value(0).toInt() != 0 ? VatMode::Added : VatMode::Included;
}

int InvoiceStore::addLine(int invoiceId, const InvoiceLineInput &line, const InvoiceLinks &links)
{
    refuseIfWrong(line);
    // The mode is read from the invoice, not from the institution, so each line follows the
    // invoice's KDVDURUMU and copies it into KDVTIPI.
    const VatMode vatMode = mode(invoiceId);
    const InvoiceLineAmounts a = InvoiceMath::amounts(line, vatMode);
    Query q(&m_tr);
    q.setSql(QStringLiteral(
        "insert into faturadetay (faturaid, stokadi, miktar, birimi, fiyati, kdvorani, iskontotutar1, kdvsiztutar,"
        " kdvtipi, kdvmatrahi, kdvtoplami, kdvlitoplam, senetid, sozpesinatid)"
        " values (:fatura, :adi, :miktar, :birim, :fiyat, :oran, :indirim, :tutar, :tip, :matrah, :kdv, :toplam,"
        " :senet, :sozlesme) returning id"));
    q.setParams({{QStringLiteral("fatura"), invoiceId},
                 {QStringLiteral("adi"), line.text.trimmed()},
                 {QStringLiteral("miktar"), QVariant::fromValue(line.quantity)},
                 {QStringLiteral("birim"), line.unit.isEmpty() ? QVariant() : QVariant(line.unit)},
                 {QStringLiteral("fiyat"), QVariant::fromValue(line.price)},
                 {QStringLiteral("oran"), QVariant::fromValue(line.vatRate)},
                 {QStringLiteral("indirim"), QVariant::fromValue(line.discount)},
                 {QStringLiteral("tutar"), money(a.amount)},
                 {QStringLiteral("tip"), int(vatMode)},
                 {QStringLiteral("matrah"), money(a.base)},
                 {QStringLiteral("kdv"), money(a.vat)},
                 {QStringLiteral("toplam"), money(a.total)},
                 {QStringLiteral("senet"), links.noteId},
                 {QStringLiteral("sozlesme"), links.contractId}});
    q.exec();
    const int id = q.value(0).toInt();
    // The totals are rewritten after every insert, so within the transaction the invoice row
    // matches the sum of its lines.
    writeTotals(invoiceId);
    return id;
}

void InvoiceStore::changePrice(int lineId, const Decimal &price)
{
    Query read(&m_tr);
    // Only the fields needed to recompute the line are read. The price comes from the argument,
    // and the links are left untouched.
    read.setSql(QStringLiteral("select faturaid, stokadi, miktar, birimi, kdvorani, iskontotutar1"
                               " from faturadetay where id = :id"));
    read.param(QStringLiteral("id")) = lineId;
    read.exec();
    if (read.isEof())
        throw lineGone();
    const int invoiceId = read.value(0).toInt();
    InvoiceLineInput line;
    line.text = read.value(1).toString();
    line.quantity = decimalOf(read.value(2));
    line.unit = read.value(3).toString();
    line.vatRate = decimalOf(read.value(4));
    line.discount = decimalOf(read.value(5));
    line.price = price;
    // The read is closed before the next queries run on the same transaction.
    read.close();
    // The check runs on the merged line. A price at or below zero, or one that makes the discount
    // exceed the line, is refused before the update.
    refuseIfWrong(line);

    const VatMode vatMode = mode(invoiceId);
    const InvoiceLineAmounts a = InvoiceMath::amounts(line, vatMode);
    Query q(&m_tr);
    q.setSql(QStringLiteral("update faturadetay set fiyati = :fiyat, kdvsiztutar = :tutar, kdvtipi = :tip,"
                            " kdvmatrahi = :matrah, kdvtoplami = :kdv, kdvlitoplam = :toplam where id = :id"));
    q.setParams({{QStringLiteral("fiyat"), QVariant::fromValue(price)},
                 {QStringLiteral("tutar"), money(a.amount)},
                 {QStringLiteral("tip"), int(vatMode)},
                 {QStringLiteral("matrah"), money(a.base)},
                 {QStringLiteral("kdv"), money(a.vat)},
                 {QStringLiteral("toplam"), money(a.total)},
                 {QStringLiteral("id"), lineId}});
    q.exec();
    writeTotals(invoiceId);
}

void InvoiceStore::removeLine(int lineId)
{
    Query q(&m_tr);
    // returning faturaid tells which invoice's totals to rewrite; no row, or a null invoice id,
    // means the line is already gone.
    q.setSql(QStringLiteral("delete from faturadetay where id = :id returning faturaid"));
    q.param(QStringLiteral("id")) = lineId;
    q.exec();
    if (q.isEof() || q.value(0).isNull())
        throw lineGone();
    writeTotals(q.value(0).toInt());
}

int InvoiceStore::lineCount(int invoiceId)
{
    Query q(&m_tr);
    q.setSql(QStringLiteral("select count(*) from faturadetay where faturaid = :id"));
    q.param(QStringLiteral("id")) = invoiceId;
    q.exec();
    // count(*) returns one row, which is zero for an invoice with no lines.
    return q.value(0).toInt();
}

InvoiceTotals InvoiceStore::totals(int invoiceId)
{
    Query q(&m_tr);
    // coalesce makes an invoice without lines sum to zero rather than null. Example: lines with
    // bases 10000 and 5000 give ALTTOPLAM 15000 kuruş.
    q.setSql(QStringLiteral("select coalesce(sum(kdvmatrahi), 0), coalesce(sum(kdvtoplami), 0),"
                            " coalesce(sum(kdvlitoplam), 0) from faturadetay where faturaid = :id"));
    q.param(QStringLiteral("id")) = invoiceId;
    q.exec();
    return InvoiceTotals{decimalOf(q.value(0)).cents(), decimalOf(q.value(1)).cents(), decimalOf(q.value(2)).cents()};
}

InvoiceTotals InvoiceStore::writeTotals(int invoiceId)
{
    const InvoiceTotals t = totals(invoiceId);
    Query q(&m_tr);
    q.setSql(QStringLiteral("update fatura set alttoplam = :matrah, kdvtoplam = :kdv, geneltoplam = :toplam"
                            " where id = :id"));
    q.setParams({{QStringLiteral("matrah"), money(t.base)},
                 {QStringLiteral("kdv"), money(t.vat)},
                 {QStringLiteral("toplam"), money(t.total)},
                 {QStringLiteral("id"), invoiceId}});
    q.exec();
    // An invoice row that no longer exists turns the totals write into RowDeleted, after the line
    // change itself has already run.
    if (q.rowsAffected() != 1)
        throw invoiceGone();
    return t;
}

void InvoiceStore::removeInvoice(int invoiceId)
{
    // Both deletes run inside one unitOfWork, with the lines going before their invoice. The count
    // checked is the invoice delete's, and its throw leaves the unit of work.
    unitOfWork(m_tr, [&] {
        Query q(&m_tr);
        q.setSql(QStringLiteral("delete from faturadetay where faturaid = :id"));
        q.param(QStringLiteral("id")) = invoiceId;
        q.exec();
        q.setSql(QStringLiteral("delete from fatura where id = :id"));
        q.param(QStringLiteral("id")) = invoiceId;
        q.exec();
        if (q.rowsAffected() != 1)
            throw invoiceGone();
    });
}
