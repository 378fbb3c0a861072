#pragma once

#include "AdminFixture.h"
#include "UserActions.h"
#include "student_reports/StudentReportQueries.h"

#include <QDate>
#include <QStringList>

// A test database logged into branch "1" and term 1 with the money rows the
// financial reports read, inserted as the money screens store them.
class FinanceFixture : public AdminFixture {
public:
    FinanceFixture();

    struct Cash {
        int kind = 1;  // ISLEMTURU
        QString how = QStringLiteral("Nakit");
        QDate date{};
        qint64 cents = 0;
        int term = 1;
        QVariant type{};  // ISLEM
        QString reference{};
        QVariant referenceId{};
        QVariant student{};
        QString branch = QStringLiteral("1");
        QString name{};  // OGRENCIADI; empty for none
    };
    int addCash(const Cash &row);
    int addContract(int student, qint64 totalCents, int term = 1, int free = 0, const QDate &date = {});
    struct Note {
        int contract = 0;
        int student = 0;
        QDate due{};
        qint64 dueCents = 0;
        QVariant paidCents{};  // empty for a note never paid
        int term = 1;
        int cancelled = 0;
    };
    int addNote(const Note &note);

    int incomeType = 0;   // "Aidat"
    int expenseType = 0;  // "Kırtasiye"
    int secondTerm = 0;

    // The rows of a report query, one "FIELD=value|FIELD=value" text per row.
    QStringList rows(const ReportQuery &query, const QStringList &fields);
};

QVariant money(qint64 cents);
