#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>

// VAT mode of an invoice (FATURA.KDVDURUMU, copied into each line's KDVTIPI).
enum class VatMode { Included = 0, Added = 1 };

// What the user types for one invoice line.
struct InvoiceLineInput {
    QString text;                            // STOKADI
    Decimal quantity = Decimal(1, 0);        // MIKTAR
    QString unit = QStringLiteral("Adet");   // BIRIMI
    Decimal price;                           // FIYATI
    Decimal vatRate;                         // KDVORANI, percent
    Decimal discount;                        // ISKONTOTUTAR1
};

// The stored amounts of a line, all in kuruş. Each is rounded to the kuruş half
// away from zero, so what is printed is what is stored and the invoice's totals
// are the plain sums of its lines.
struct InvoiceLineAmounts {
    qint64 amount = 0;  // KDVSIZTUTAR: quantity x price - discount
    qint64 base = 0;    // KDVMATRAHI
    qint64 vat = 0;     // KDVTOPLAMI
    qint64 total = 0;   // KDVLITOPLAM
};

struct InvoiceTotals {
    qint64 base = 0;   // ALTTOPLAM
    qint64 vat = 0;    // KDVTOPLAM
    qint64 total = 0;  // GENELTOPLAM

    void add(const InvoiceLineAmounts &line);
};

namespace InvoiceMath {

// Why the line cannot be stored, in the words the user reads; empty when it can.
// The invoice screen has no credit lines: quantities, prices, rates and discounts
// below zero are refused, and so is a discount larger than the line.
QString problem(const InvoiceLineInput &line);

// VAT included: the line amount is the total and the base is taken out of it, so
// the total stays the amount the family pays. VAT added: the amount is the base.
InvoiceLineAmounts amounts(const InvoiceLineInput &line, VatMode mode);

InvoiceTotals totals(const QList<InvoiceLineAmounts> &lines);

}  // namespace InvoiceMath
