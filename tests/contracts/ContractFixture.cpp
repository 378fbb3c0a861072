/*
 * Builds test contracts through ContractRecord on the dModulKres connection and reads what they
 * stored with plain SQL. The constructor adds the student and class that contracts refer to.
 * draft() fills in a new contract and its payment plan, and stored() also saves it.
 * downPayments(), notesOf() and payFirstNote() read or change the database directly, outside any
 * contract record.
 */
#include "ContractFixture.h"

#include "cash/CashLedger.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

void setMoney(Dataset *dataset, const QString &field, qint64 cents)
{
    // Money fields hold Decimal values, so the cents are wrapped exactly instead of being passed
    // as a double.
    dataset->setValue(field, QVariant::fromValue(Decimal::fromCents(cents)));
}

ContractFixture::ContractFixture()
{
    student = addStudent(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    classId = insert(QStringLiteral("insert into siniflar (sinifadi, subeno) values ('Papatyalar', '1')"));
}

std::unique_ptr<ContractRecord> ContractFixture::record()
{
    return std::make_unique<ContractRecord>(&dModulKres->db);
}

std::unique_ptr<ContractRecord> ContractFixture::draft(qint64 totalCents, qint64 downCents, int notes)
{
    auto contract = record();
    contract->startNew(student);
    setMoney(contract->tblSozlesme, QStringLiteral("TOPLAMTUTAR"), totalCents);
    setMoney(contract->tblSozlesme, QStringLiteral("PESINAT"), downCents);
    contract->tblSozlesme->setValue(QStringLiteral("PESINATODEMESEKLI"), QStringLiteral("Nakit"));
    // The total and the down payment must be set before this line, because the plan divides
    // remainingCents() among the notes.
    contract->addNotes(PaymentPlan::make(contract->remainingCents(), notes, PlanInterval{}, QDate(2026, 9, 1)),
                       QStringLiteral("Eylül"));
    return contract;
}

int ContractFixture::stored(qint64 totalCents, qint64 downCents, int notes)
{
    auto contract = draft(totalCents, downCents, notes);
    contract->save();
    return contract->contractId().toInt();
}

QList<qint64> ContractFixture::downPayments(int contractId)
{
    // The reader opens its own transaction, so only committed rows are counted.
    Transaction reader(&dModulKres->db);
    Query q(&reader);
    q.setSql(QStringLiteral("select islemtutari from kasa where referansturu = 'Sözleşme Peşinatı'"
                            " and referansid = :id order by id"));
    q.setParam(QStringLiteral("id"), contractId);
    q.exec();
    QList<qint64> amounts;
    for (; !q.isEof(); q.next())
        amounts << q.value(0).value<Decimal>().cents();
    return amounts;
}

int ContractFixture::notesOf(int contractId)
{
    return count(QStringLiteral("select count(*) from senetler where sozlesmeno = :p0"), {contractId});
}

int ContractFixture::payFirstNote(int contractId, qint64 cents)
{
    // The first note is the one with the earliest due date. Its payment is committed through tr,
    // as another PC's payment would be.
    const int note = scalar(QStringLiteral("select first 1 id from senetler where sozlesmeno = :p0 order by vadetarihi"),
                            {contractId}).toInt();
    unitOfWork(tr, [&] { CashLedger::payNote(tr, collection(cents), note); });
    return note;
}
