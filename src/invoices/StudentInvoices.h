#pragma once

#include "invoices/FaturaEkle.h"

#include <QString>

class QWidget;
class Transaction;

// The invoices the student card makes and the invoice flags of its notes. Each
// invoice copies the student's invoice details and carries one line
// "Öğrenci Geliri" of 1 "Adet" at VAT 8 for what it invoices; the invoice screen
// opens on it with the line editor hidden.
namespace StudentInvoices {

// "Fatura Yazdır (Seçili Takside)", and "Faturalandır" of the invoice list: the
// note's due amount, linked to the note.
InvoiceOpening forNote(Transaction &tr, int studentId, int noteId);
// "Fatura Yazdır": the contract's down payment, linked to the contract.
InvoiceOpening forDownPayment(Transaction &tr, int studentId, int contractId);
// "Fatura Yazdır (Sözleşme Tutarı)": the contract's whole amount, without a link.
InvoiceOpening forContractTotal(Transaction &tr, int studentId, int contractId);

// Opens the invoice screen on what one of the above prepared.
void open(const InvoiceOpening &opening, QWidget *parent = nullptr);

// "Faturası Kesildi": the note is invoiced, in the form "K" (Kapalı) or "A" (Açık),
// with the line text given; committed.
void markInvoiced(Transaction &tr, int noteId, const QString &form, const QString &lineText);
// "Faturalamayı İptal Et": the note is no longer invoiced; committed.
void cancelInvoicing(Transaction &tr, int noteId);

}  // namespace StudentInvoices
