#pragma once

#include "AdminFixture.h"
#include "invoices/InvoiceMath.h"
#include "platform/db/Transaction.h"

// A test database logged into branch "1" (AdminFixture) with an institution in
// the VAT mode asked for, a transaction for the invoice operations, and the
// student, contract and note rows invoices are made from.
class InvoiceFixture : public AdminFixture {
public:
    explicit InvoiceFixture(VatMode mode = VatMode::Added);

    Transaction tr;

    // A student with invoice details.
    int addBuyer(const QString &name, const QString &surname, const QString &branch = QStringLiteral("1"));
    int addContract(int studentId, qint64 totalCents, qint64 downPaymentCents);
    int addNote(int contractId, int studentId, qint64 dueCents, const QDate &due = QDate(2026, 2, 5));

    // A column of a stored row, as text ("54.00" for money).
    QString stored(const QString &table, const QString &column, int id);
    int invoices();
    int lines();
};
