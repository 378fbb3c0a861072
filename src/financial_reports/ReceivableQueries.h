#pragma once

#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The receivables reports: which notes families paid or owe. Notes are counted
// once each: the term links and enrolment lines a student may have several of
// are tested with EXISTS or picked as the latest line, never joined as rows.
namespace ReceivableQueries {

// "Tahsilat Raporu": one row per note.
struct CollectionFilter {
    enum class Payment { Paid, Unpaid, All, CancelledOnly };
    enum class Order { ByDue, ByPayment, ByName };
    QString branchNo;
    int activeTerm = 0;
    bool currentTermOnly = false;  // "Sadece Mevcut Dönem"
    QVariant termId;               // "Dönem", null when not chosen
    QVariant classId;
    QVariant typeId;
    QString status;                // "Kayıt Durumu", empty for any
    QDate dueFrom, dueTo, paidFrom, paidTo;
    Payment payment = Payment::Paid;
    bool withCancelled = false;    // "İptal Edilmiş Senetler Dahil"
    bool lawyerOnly = false;       // "Yalnızca Avukattakiler"
    bool withoutLeft = false;      // "Ayrılan Öğrencileri Dahil Etme"
    bool withoutFrozen = false;    // "Donduranlar Öğrencileri Dahil Etme"
    Order order = Order::ByName;
};
ReportQuery collections(const CollectionFilter &filter);

// "Borçlu Öğrenciler": per student and note kind what is overdue on `today`.
struct DebtorFilter {
    QString branchNo;
    int activeTerm = 0;
    bool currentTermOnly = false;
    QString status;              // empty: "Devam Ediyor"
    bool withCancelled = false;  // "Kaydı İptal Olanlarıda Göster"
    bool withFrozen = false;     // "Kaydı Dondurdu Olanlarıda Göster"
    QDate today;
};
ReportQuery debtors(const DebtorFilter &filter);

// "Avukattaki Senetler".
struct LawyerFilter {
    enum class Payment { Collected, NotCollected, All };
    QString branchNo;
    QDate from, to;  // hand-over dates
    QString status;
    Payment payment = Payment::All;
};
ReportQuery lawyerNotes(const LawyerFilter &filter);

// "Öğrenci Ödeme Durum Raporu": termId 0 for every term.
ReportQuery paymentHistory(int studentId, int termId);     // rpListe: notes and other cash rows
ReportQuery otherCashRows(int studentId, int termId);      // rpKasa
ReportQuery openNotes(int studentId, int termId);          // rpSenet
ReportQuery enrolments(int studentId, int termId);         // rpEgitim
ReportQuery contractTotal(int studentId, int termId);      // one row: TOPLAM

// "Ödeme Durum Raporu": one row per contract, every branch.
struct BalanceFilter {
    QDate dueFrom, dueTo;
    int termId = 0;            // "Sadece Mevcut Dönem": the active term
    bool withCancelled = false;
    bool withFrozen = false;
};
ReportQuery contractBalances(const BalanceFilter &filter);

} // namespace ReceivableQueries
