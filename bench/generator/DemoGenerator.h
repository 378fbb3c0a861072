#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class Database;
struct DemoState;

struct DemoOptions {
    int students = 500;             // registered students and candidates together
    int branches = 3;
    quint64 seed = 20240901;
    QDate today = QDate::currentDate();  // the story ends on this day
    QString userName = QStringLiteral("admin");  // KAYDIALAN of every row
};

// Fills a new school database (as scripts/newdb makes it) with a believable
// school: branches with their terms, courses, classes and staff; families with
// their children, term memberships, enrolments, contracts and payment plans;
// collections, down payments, salaries and other cash-book rows; staff leave and
// job applications; the class rooms' fixtures; invoices of paid instalments and
// the current accounts; the interviews of candidates and of most registered
// students; bank movements, card
// instalments, notes with the lawyer, activities and absences; the nursery's
// growth records, development reports and psychologist's notes, the needs list and the
// teachers' observation forms on the nursery's children; the kitchen's dishes with this
// month's meal plan, and the last days' lessons; the cash box's deposits into the bank, so
// that neither ends a day below zero. Everything is
// written in one transaction that commits at the end; the same options give the
// same rows.
class DemoGenerator {
public:
    DemoGenerator(Database &db, const DemoOptions &options);
    ~DemoGenerator();

    void run();  // throws DbError; nothing is stored on failure

    // Row counts of the tables the generator fills, for the summary.
    static QList<QPair<QString, qint64>> rowCounts(Database &db);

private:
    void writeDefinitions();
    void writeBranches();
    void writeTerms();
    void writeCourses();
    void writeStaff();
    void writeClasses();
    void writeLookups();
    void writeIncomeAndExpenseTypes();
    void planStudents();
    void writeFamilies();
    void writeInterviews();
    void writeStudentDetails();
    void writeMemberships();
    void writeActivities();
    void writeSalaries();
    void writeLeave();
    void writeApplications();
    void writeFixtures();
    void writeInvoices();
    void writeCurrentAccounts();
    void writeDevelopment();
    void writeNeeds();
    void writeMealsAndCurriculum();
    void writeFreeCashRows();
    void writeManualBankMovements();
    void writeCashTransfers();
    void writeObservations();
    void updateParameters();

    std::unique_ptr<DemoState> d;
};
