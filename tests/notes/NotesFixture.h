#pragma once

#include "StudentFixture.h"

#include <QDate>
#include <QStringList>
#include <memory>

class TfrmOgrenci;
class ContractsTab;

// A school with one student, "Deniz Yılmaz", whose mother is the guardian, and
// the rows a contract brings (contract, enrolment, notes, collections) written
// straight into the tables, as the contract screen would leave them.
class NotesFixture : public StudentFixture {
public:
    NotesFixture();
    ~NotesFixture();

    // Logs in a user who holds exactly the rights named (KULLANICILAR columns).
    void loginWithRights(const QStringList &granted);

    int addContract(qint64 totalCents, const QDate &date = QDate(2026, 9, 1));
    int addEnrolment(int contractId);
    int addNote(int contractId, const QDate &due, qint64 dueCents, qint64 paidCents = 0, int cancelled = 0);
    int addCollection(int noteId, qint64 cents, const QDate &day, const QString &document = {});

    // The card shown on the student; `contracts` on its tab "Sözleşmeler".
    TfrmOgrenci &openCard();
    ContractsTab &openContracts();

    int student = 0;
    std::unique_ptr<TfrmOgrenci> card;
};

class Form;

// The texts of every page of a report preview.
QString previewText(Form *form);

// The templates the program ships.
QString templateFolder();
// The variables a template prints ([name]), its parents' included.
QStringList variablesOf(const QString &name);

struct Printed {
    QString text;
    QStringList warnings;
    QStringList unresolved;  // variables the report module gave no value
    int pages = 0;
};

// Reads the preview and asks the report module, while it still lives, for
// every variable the template prints.
Printed readPreview(Form *form, const QString &templateName);
