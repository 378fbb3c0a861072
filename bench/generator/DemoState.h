#pragma once

// The generator's working state, shared by its implementation files.

#include "DemoGenerator.h"
#include "DemoRandom.h"
#include "InsertStatement.h"

#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <map>
#include <memory>

struct DemoClass {
    int id = 0;
    QString name;
    int course = 0;
    int form = 0;
};

struct DemoTerm {
    int id = 0;
    QDate start;
    QDate end;
    bool current = false;
    QList<DemoClass> classes;
};

struct DemoStaff {
    int id = 0;
    QString name;
    qint64 salaryCents = 0;
    QDate start;
    QDate left;  // null while working
    bool teacher = false;
};

struct DemoBranch {
    QString no;
    QString name;
    QList<DemoTerm> terms;  // oldest first; the last one is current
    QList<DemoStaff> staff;
    int receipts = 0;       // last receipt number of the branch's cash book
    QList<int> currentStudents;  // indices into State::students enrolled in the current term
};

enum class Payer { Punctual, Late, Defaulter };

struct DemoFamily {
    int branch = 0;
    QString surname;
    QString mother;   // full names
    QString father;
    QString motherPhone;
    QString fatherPhone;
    QString homePhone;
    QString address;
    QString neighbourhood;
    QString motherJob;
    QString fatherJob;
    Payer payer = Payer::Punctual;
    bool lawyer = false;       // a defaulter whose overdue notes went to the lawyer
    bool fatherKnown = true;
    bool motherKnown = true;
};

struct DemoStudent {
    int family = 0;
    QString firstName;
    bool girl = false;
    QDate birth;
    bool candidate = false;  // pre-registration only
    int firstTerm = 0;       // indices into the branch's terms
    int lastTerm = 0;
    QDate registered;        // first contract, or the interview of a candidate
    int id = 0;
    QString okulNo;
};

struct CashRow {
    int kind = 1;  // 1 income, 2 expense
    QString how;   // ISLEMSEKLI
    int type = 0;  // GELIRTAN / GIDERTAN id
    QDate date;
    qint64 cents = 0;
    QString student;
    QVariant studentId;
    QString text;
    QString reference;  // REFERANSTURU
    QVariant referenceId;
    QVariant paidDueDate;
    int branch = 0;
};

// The money of one day of a branch, in kuruş: what the cash box (the cash
// book's rows of kind "Nakit") and the bank (its movements) took in less what
// they paid out.
struct DemoDayMoney {
    qint64 cash = 0;
    qint64 bank = 0;
};

struct DemoState {
    DemoState(Database &database, const DemoOptions &opts);

    Database &db;
    DemoOptions options;
    DemoRandom rng;
    Transaction tr;

    QList<DemoBranch> branches;
    QList<int> courses;
    QList<int> forms;
    QList<qint64> formPriceCents;  // yearly fee of each education form
    QList<int> banks;
    int downPaymentType = 0;
    int collectionType = 0;
    int activityType = 0;
    QList<int> otherIncomeTypes;
    int salaryType = 0;
    QList<int> expenseTypes;  // rent first
    int carriedType = 0;          // income: the balances the story starts with
    int transferIncomeType = 0;   // money moved between the cash box and the bank
    int transferExpenseType = 0;
    int lastOkulNo = 0;

    QList<DemoFamily> families;
    QList<DemoStudent> students;
    std::map<int, std::map<QDate, DemoDayMoney>> ledger;  // per branch, kept by addCash and addBankMovement

    // A prepared insert per table; the first call fixes the columns.
    int insert(const QString &table, const QStringList &columns, const QVariantList &values);

    int addCash(const CashRow &row);  // with its bank movement when paid through the bank
    int addBankMovement(int branch, int kind, const QString &origin, const QDate &date, qint64 cents,
                        const QVariant &cashId, const QVariant &cardId, const QString &text);
    int termAt(int branch, const QDate &date) const;
    QString nextReceipt(int branch);

    QString phone();
    QString idNumber();
    QString email(const QString &first, const QString &last);
    QString paymentKind();  // how a family pays a note

    static QVariant money(qint64 cents);
    static QVariant orNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

private:
    std::map<QString, std::unique_ptr<InsertStatement>> m_writers;
};

// Prices of earlier school years, as a share of today's.
qint64 ofTheTime(const DemoBranch &branch, const QDate &date, qint64 cents);

// Every SENETLER insert uses these columns, in this order:
// ACIKLAMA, AVUKATDURUM, DONEMID, FATURADURUM, IPTAL, KAYDIALAN, KAYITTARIHI, ODEMEMIKTARI,
// ODEMETARIHI, OGRENCIID, OKULNO, REFERANS, REFERANSID, SENETTURU, SOZLESMENO, SUBENO,
// VADEMIKTARI, VADETARIHI.
const QStringList &noteColumns();
