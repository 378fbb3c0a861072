#pragma once

#include "AdminFixture.h"

#include <QDate>

// A test database logged into branch "1" and its default term 1, with helpers
// for the rows a student has around it.
class StudentFixture : public AdminFixture {
public:
    struct Student {
        QString name{};
        QString surname{};
        QString branch = QStringLiteral("1");
        int term = 1;  // membership; 0 for none
        int kayitTuru = 1;
        QString okulNo{};
        QString gender{};
        QString bloodGroup{};
        QString tcKimlikNo{};
        QDate registered{};  // KRESBASLANGICTARIHI
    };
    int add(const Student &student);
    int addEnrolment(int studentId, int term, const QVariant &classId, const QVariant &type, const QString &status);
    int addClass(const QString &name);
    int addEducationType(const QString &name);
    // Rows of `table` whose OGRENCIID is the student.
    int rowsOf(const QString &table, int studentId);
};
