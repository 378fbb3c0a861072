#pragma once

#include "student_reports/StudentReportQueries.h"

// "Sözleşme Senet Aylık Durum Raporu": what the branch's contracts expect per
// month of their notes' due dates, and the free students beside them.
namespace ContractMonths {

// One row per year, month and student: `yil`, `ay`, `ayadi`, `ogrenciid`,
// `ToplamAlacak`, `ToplamAlinan`, `Kalan` and `yuzde` (100 × paid / due of the
// row's notes). Contracts that are not free, with their notes that are not
// cancelled; a contract without such notes gives a row with empty year and month
// and zero sums. termId 0: every term.
ReportQuery months(const QString &branchNo, int termId);

// The branch's free contracts: `sozlesmetarihi`, `adisoyadi`, `ucretsiz`.
ReportQuery freeStudents(const QString &branchNo);

// "Sözleşme Toplamları": the sum of the contracts signed in each month, `yil`,
// `ayno`, `ay` (its Turkish name) and `toplam`, in calendar order. A contract is
// counted unless it is free; one whose flag is empty is not free. termId 0:
// every term.
ReportQuery totals(const QString &branchNo, int termId);

} // namespace ContractMonths
