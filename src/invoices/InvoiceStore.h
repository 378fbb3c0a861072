#pragma once

#include "invoices/InvoiceMath.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Transaction;

// Who the invoice is made out to (FATURA's buyer columns), from a student's
// invoice details or typed on the screen.
struct InvoiceBuyer {
    QVariant studentId;  // ILISKILIOGRENCI, null for an invoice without a student
    QString title;       // FATURAUNVANI
    QString address;     // FATURAADRESI
    QString taxOffice;   // VERGIDAIRESI
    QString taxNumber;   // VERGINO
};

// What a line invoices: a note (SENETID) or a contract's down payment (SOZPESINATID).
struct InvoiceLinks {
    QVariant noteId;
    QVariant contractId;
};

// An invoice and its lines in the database, on the caller's transaction: the
// invoice screen keeps its own until "Kaydet", so nothing here commits except the
// delete, which is one unit of work of its own. Every change of lines writes the
// invoice's totals as the sums of its stored lines. A refused line or price throws
// DbError (Refused) with the Turkish reason before anything is written.
class InvoiceStore {
public:
    explicit InvoiceStore(Transaction &tr) : m_tr(tr) {}

    // The institution's VAT mode (KURUM.KDVTIPI): non-zero is "Hariç".
    VatMode institutionMode();
    // The student's invoice details; nothing when there is no such student.
    std::optional<InvoiceBuyer> studentBuyer(int studentId);

    // A new invoice of the active branch; returns its id.
    int create(const InvoiceBuyer &buyer, VatMode mode, const QDate &date);
    VatMode mode(int invoiceId);

    int addLine(int invoiceId, const InvoiceLineInput &line, const InvoiceLinks &links = {});
    // The line keeps its id, its place and its links; only the price and what
    // follows from it change. A refused price leaves the line as it was.
    void changePrice(int lineId, const Decimal &price);
    void removeLine(int lineId);
    int lineCount(int invoiceId);
    InvoiceTotals totals(int invoiceId);

    // The invoice with its lines, all or nothing, committed. An invoice that is no
    // longer there (another user deleted it) is an error and nothing is deleted.
    void removeInvoice(int invoiceId);

private:
    InvoiceTotals writeTotals(int invoiceId);

    Transaction &m_tr;
};
