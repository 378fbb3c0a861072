#pragma once

#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class Transaction;

// The choices of the daily cash report.
struct CashReportFilter {
    QString branchNo;
    QDate from;
    QDate to;
    int termId = 0;  // "Sadece Mevcut Dönem": only rows of this term; 0 for every term
};

// The payment kinds the daily report balances, in its order. Rows of any other
// kind ("Pos", "Senet", empty) are listed but never balanced.
namespace CashKinds {
inline constexpr int count = 5;
const std::array<QString, count> &names();  // "Nakit", "Kredi Kartı", "Çek", "Diğer", "Banka"
}

// The figures of one run, in kuruş: for each kind its balance carried from before
// the first day (BORC − ALACAK) and its net of the span (income − expense).
struct CashFigures {
    std::array<qint64, CashKinds::count> carried{};
    std::array<qint64, CashKinds::count> net{};

    qint64 carriedTotal() const;
    qint64 netTotal() const;
    // The report's variables (ToplamNakit, devir, kasabakiye, ...); a variable the
    // figures leave out has no value and prints empty.
    std::optional<QVariant> variable(const QString &name) const;
};

namespace CashReport {

// Both balances of every kind in one grouped pass over the branch's rows up to
// the last day.
CashFigures figures(Transaction &tr, const CashReportFilter &filter);

// rpGelir / rpGider: the span's income (kind 1) or expense (kind 2) rows of every
// payment kind with their type name `islemadi`, by date.
ReportQuery movements(const CashReportFilter &filter, int kind);
// rpGelir2 / rpGider2: the same rows summed per type: `geliradi`, `toplam`.
ReportQuery typeSummary(const CashReportFilter &filter, int kind);
// rpOdemeDetay: the span's contract note collections summed per month of the
// note's due date: `ay`, `Ayisimli`, `ToplamAlinan`.
ReportQuery paymentsByDueMonth(const CashReportFilter &filter);

// A Turkish month name ("Ocak" … "Aralık") of the month number `expression` gives, in SQL.
QString monthNameSql(const QString &expression);

} // namespace CashReport
