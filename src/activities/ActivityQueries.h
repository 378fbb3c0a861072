#pragma once

#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The candidates of the activity card's participant page.
namespace ActivityCandidates {

// "Listele": the branch's registered students, narrowed to those with an
// enrolment in the class and one in the education form, when chosen (null: any).
ReportQuery listed(const QString &branchNo, const QVariant &classId, const QVariant &modeId);
// "Tüm Öğrenciler": the branch's registered students who are members of the term.
ReportQuery ofTerm(const QString &branchNo, int termId);

} // namespace ActivityCandidates

// What the activity report's filter boxes hold; null or empty means "any".
struct ActivityReportFilter {
    enum class State { Any, Completed, Going };
    QVariant classId;      // the student's class
    QVariant modeId;       // the student's education form
    QString activityName;  // FAALIYETADI as chosen
    State state = State::Any;
};

namespace ActivityReportQueries {

// One row per participant and activity: the activity's columns and the student's name.
ReportQuery participants(const ActivityReportFilter &filter);
// One row per student and activity with what fell due up to `today` (cancelled
// notes left out), what was paid and what is left; only debts above 1,00.
ReportQuery debts(const ActivityReportFilter &filter, const QDate &today);

} // namespace ActivityReportQueries
