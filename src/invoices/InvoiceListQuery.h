#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// The selects of the invoice list's two pages, with every typed value bound.
struct InvoiceListFilter {
    QDate from;             // FTARIHI on or after, when valid
    QDate to;               // FTARIHI on or before, when valid
    QString number;         // FATURANO equal, when typed
    QString title;          // FATURAUNVANI containing, when typed
    QVariant studentId;     // ILISKILIOGRENCI, when the list is about one student
    QString branch;         // SUBENO, when the list keeps to one branch
};

struct InstalmentFilter {
    QDate from;        // VADETARIHI on or after, when valid
    QDate to;          // VADETARIHI on or before, when valid
    QString surname;   // the student's SOYADI containing, when typed
};

struct ListSelect {
    QString sql;
    QVariantMap params;
};

namespace InvoiceListQuery {

ListSelect invoices(const InvoiceListFilter &filter);
ListSelect instalments(const InstalmentFilter &filter);

}  // namespace InvoiceListQuery
