#pragma once

#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace CardQueries {

// "Kredi Kartı Listesi": the branch's card instalments with the student and the
// bank, due within the dates that are valid; termId (not 0) keeps instalments
// whose note belongs to that term.
ReportQuery instalments(const QString &branchNo, const QDate &from, const QDate &to, int termId);
// "Aylık Durum": their sums per year and month of the due date.
ReportQuery monthlyTotals(const QString &branchNo);

} // namespace CardQueries

namespace InvoiceQueries {

struct Filter {
    QString how;  // "İşlem Şekli" of the cash row; empty for any
    QDate paidFrom, paidTo;
    QDate dueFrom, dueTo;
    QDate invoiceFrom, invoiceTo;    // "Fatura Raporu" only
    QString invoiceKind;             // "Fatura Türü" of the plain report: "K", "A" or empty
    bool onlyNotInvoiced = false;    // "Sadece Faturalandırılmayanları Göster"
};

// "Fatura Raporu": every collection of a note, with the invoice line written
// for that note (when there is one) and its invoice; every branch.
ReportQuery invoiced(const Filter &filter);
// The plain variant: collections of notes with the note's own invoiced flag.
ReportQuery invoicedPlain(const Filter &filter);

} // namespace InvoiceQueries
