/*
 * Prepares how the invoice screen opens for a student's note, a contract's down payment or a
 * contract's total, and sets or clears a note's invoiced flags. Each for... function reads one
 * amount on the given transaction and throws RowDeleted when the row is missing. It then wraps the
 * amount in an opening with one automatic line and a hidden line editor. open shows the screen
 * modally on that opening.
 */
#include "invoices/StudentInvoices.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

InvoiceOpening opening(int studentId, const QVariant &price, InvoiceLinks links)
{
    InvoiceLineInput line;
    line.text = QStringLiteral("Öğrenci Geliri");
    line.quantity = Decimal(1, 0);
    line.unit = QStringLiteral("Adet");
    // A null amount gives a zero price, which InvoiceMath::problem refuses when the line is added.
    line.price = price.isNull() ? Decimal() : price.value<Decimal>();
    line.vatRate = Decimal(8, 0);
    InvoiceOpening o;
    o.studentId = studentId;
    o.autoLine = line;
    o.links = std::move(links);
    o.lineEditorVisible = false;
    return o;
}

// Returns the first column of the first row; an empty result throws RowDeleted with the caller's
// message.
QVariant read(Transaction &tr, const QString &select, int id, const QString &missing)
{
    Query q(&tr);
    q.setSql(select);
    q.param(QStringLiteral("id")) = id;
    q.exec();
    if (q.isEof())
        throw DbError(DbError::Kind::RowDeleted, missing);
    return q.value(0);
}

const QString kNoteGone = QStringLiteral("Senet bulunamadı; başka bir kullanıcı silmiş olabilir.");
const QString kContractGone = QStringLiteral("Sözleşme bulunamadı; başka bir kullanıcı silmiş olabilir.");

void setNoteFlags(Transaction &tr, int noteId, const QString &sql, const QVariantMap &params)
{
    // The update and its one-row check run in a unit of work of their own on tr. The id is set
    // after the other params, so it wins over any "id" passed in.
    unitOfWork(tr, [&] {
        Query q(&tr);
        q.setSql(sql);
        q.setParams(params);
        q.param(QStringLiteral("id")) = noteId;
        q.exec();
        if (q.rowsAffected() != 1)
            throw DbError(DbError::Kind::RowDeleted, kNoteGone);
    });
}

}  // namespace

namespace StudentInvoices {

InvoiceOpening forNote(Transaction &tr, int studentId, int noteId)
{
    // The note's due amount becomes the price, and the note id is linked as SENETID.
    const QVariant due = read(tr, QStringLiteral("select vademiktari from senetler where id = :id"), noteId, kNoteGone);
    return opening(studentId, due, {noteId, {}});
}

InvoiceOpening forDownPayment(Transaction &tr, int studentId, int contractId)
{
    const QVariant down = read(tr, QStringLiteral("select pesinat from sozlesme where id = :id"), contractId, kContractGone);
    return opening(studentId, down, {{}, contractId});
}

InvoiceOpening forContractTotal(Transaction &tr, int studentId, int contractId)
{
    const QVariant total =
        read(tr, QStringLiteral("select toplamtutar from sozlesme where id = :id"), contractId, kContractGone);
    // The total's line carries no links, unlike the down payment, which links the contract.
    return opening(studentId, total, {});
}

void open(const InvoiceOpening &opening, QWidget *parent)
{
    Form::openModal<TfrmFaturaEkle>(opening, parent);
}

void markInvoiced(Transaction &tr, int noteId, const QString &form, const QString &lineText)
{
    // An empty form or line text is stored as null.
    setNoteFlags(tr, noteId,
                 QStringLiteral("update senetler set faturadurum = 1, faturalamaturu = :tur, aciklama = :aciklama"
                                " where id = :id"),
                 {{QStringLiteral("tur"), form.isEmpty() ? QVariant() : QVariant(form)},
                  {QStringLiteral("aciklama"), lineText.isEmpty() ? QVariant() : QVariant(lineText)}});
}

void cancelInvoicing(Transaction &tr, int noteId)
{
    setNoteFlags(tr, noteId, QStringLiteral("update senetler set faturadurum = 0 where id = :id"), {});
}

}  // namespace StudentInvoices
