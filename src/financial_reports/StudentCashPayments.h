#pragma once

#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QString>

// What "Öğrencinin Kasadan Ödemeleri" lists: the branch's cash rows entered
// freely (no note or contract behind them) for a student whose name holds the
// typed text.
struct StudentCashFilter {
    QString branchNo;
    QDate from;       // both days included
    QDate to;
    int termId = 0;   // 0: every term
    QString name;     // part of OGRENCIADI as typed; empty: every named student
};

namespace StudentCashPayments {

// The rows with their type's name ISLEMADI, by date. The name goes in bound,
// wildcards around it, so whatever is typed only ever matches names.
ReportQuery query(const StudentCashFilter &filter);

} // namespace StudentCashPayments
