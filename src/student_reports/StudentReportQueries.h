#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class Transaction;

// A report's statement with its bound values.
struct ReportQuery {
    QString sql;
    QVariantMap params;
};

// What the report dialogs let the user pick; null means "not chosen".
struct StudentReportFilter {
    QString branchNo;   // the list's branch (the active one unless a full-rights user picked another)
    int termId = 0;     // the list's term
    QVariant classId;   // SINIFLAR.ID
    QVariant typeId;    // OGRENIMSEKLI.ID
    QString status;     // EGITIMLER.DURUMU; empty when not chosen
};

namespace StudentReports {

// The enrolment statuses of the "Kayıt Durumu" boxes, the empty choice first.
QStringList statuses();

// " AND ..." narrowing the enrolment E to a class and an education type, each
// only when chosen (not null); their parameters go into params.
QString classAndTypeCondition(const QVariant &classId, const QVariant &typeId, QVariantMap &params);

// The age printed on the student lists: a blank, years " Yaş", a blank, months
// " Ay ", days " Gün"; empty without a birth date.
QString ageLabel(const QDate &birth, const QDate &today);

// The term a list of `branchNo` runs on: the active term for the active branch,
// else that branch's default term (0 when it has none).
int termOfBranch(Transaction &tr, const QString &branchNo);

// "Öğrenci Raporu": students of the term with their enrolment of the term;
// classBound false lists every membership with a blank class.
ReportQuery studentList(const StudentReportFilter &filter, bool classBound);

// "Sınıf Raporu": students per class and education type (perStudent false) or
// one row per student. Reads only.
ReportQuery classReport(const StudentReportFilter &filter, bool perStudent);

// "Yoklama Raporu": students of the term with each of their enrolments.
ReportQuery attendanceSheet(const StudentReportFilter &filter);

// "Doğum Günü Raporu": students of the term born in `month`.
ReportQuery birthdays(const StudentReportFilter &filter, int month);

// "Evrakları Eksik Olan Öğrenciler": one row per missing document.
ReportQuery missingDocuments(const StudentReportFilter &filter);

// "Güzergah Raporu": students on the transport service with their latest
// enrolment of the term.
ReportQuery route(const StudentReportFilter &filter, bool byRoute);

// "Yemek Raporu": children taking the meal service (TANIDIKMI), the same way.
ReportQuery mealService(const StudentReportFilter &filter);

}
