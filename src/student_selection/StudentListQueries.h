#pragma once

#include "students/StudentSearch.h"

// The boxes of the student picker.
struct StudentPickerFilter {
    bool all = true;          // "Tüm Öğrencileri Listele"; false: "Ara"
    bool showCancelled = false;  // "İptalleride Göster"
    QVariant classId;         // "Sınıfı"
    QVariant educationType;   // "Öğrenim Şekli"
    QString okulNo;           // "Öğrenci No"
    QString firstName;        // prefix of ADI
    QString surname;          // prefix of SOYADI
    QString status;           // "Kayıt Durumu"
};

// The selects of the student picker and the full student list.
namespace StudentListQueries {

// The picker: registered students of the branch seen through an enrolment of
// the term, or having no enrolment at all; term membership is not asked for.
// Cancelled enrolments do not count unless "İptalleride Göster" is ticked or a
// status is picked. Every typed or picked value is a bound parameter.
StudentQuery picker(const StudentPickerFilter &filter, const QString &branchNo, int termId);

// "Öğrenci Listesi": the term's members of the branch, one row per enrolment of
// the term that has a status, with the class, the education type and the
// parents' contacts (the first row of each parent, so a duplicated parent row
// never doubles a student).
StudentQuery fullList(const QString &branchNo, int termId);

} // namespace StudentListQueries
