#pragma once

#include "platform/db/Dataset.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"

#include <QObject>

class Transaction;

// The printed invoice, template "fatura": the invoice (rpFaturaust), its lines
// (rpfaturaalt), the sums per VAT rate (rpMatrah) and the grand total in words
// (yaziyla). Read on the caller's transaction, so an invoice being entered
// prints with what the screen holds, before it is saved.
class InvoicePrint : public QObject {
public:
    static QString templateName() { return QStringLiteral("fatura"); }

    InvoicePrint(Transaction *tr, int invoiceId, QObject *parent = nullptr);

    // Reads the invoice afresh; the data stays valid while this object lives.
    ReportScreenData prepare();
    void show(QWidget *parent);
    static void design(QWidget *parent);

private:
    Dataset m_header;
    Dataset m_lines;
    Dataset m_rates;
    DatasetCursor m_headerRows{&m_header};
    DatasetCursor m_lineRows{&m_lines};
    DatasetCursor m_rateRows{&m_rates};
};
