#pragma once

#include "CashFixture.h"
#include "contracts/ContractRecord.h"

#include <memory>

// A test database logged into branch "1" with a student, the classes a contract's
// lines name, and helpers that build and read contracts.
class ContractFixture : public CashFixture {
public:
    ContractFixture();

    int student = 0;
    int classId = 0;

    // A contract record on the fixture's connection.
    std::unique_ptr<ContractRecord> record();
    // A new contract of the student with total and down payment ("Nakit") and a
    // plan of `notes` monthly notes from 01.09.2026, not saved.
    std::unique_ptr<ContractRecord> draft(qint64 totalCents, qint64 downCents, int notes);
    // The same, saved; returns the contract's id.
    int stored(qint64 totalCents, qint64 downCents, int notes);

    // The contract's "Sözleşme Peşinatı" cash rows' amounts, in id order.
    QList<qint64> downPayments(int contractId);
    int notesOf(int contractId);
    // A payment of the contract's first note, committed through the cash book.
    int payFirstNote(int contractId, qint64 cents);
};

void setMoney(Dataset *dataset, const QString &field, qint64 cents);
