// The contract as one unit of work, without widgets: what a save stores, the
// down payment kept exactly once, deletion whole or not at all, and the money
// invariant of the cash book after each of them.
#include "ContractFixture.h"
#include "TestMain.h"
#include "data/uDmodulKres.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestContractRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveStoresTheWholeContract();
    void downPaymentKeptExactlyOnce();
    void failedSaveStoresNothingAndKeepsTheWork();
    void refusals_data();
    void refusals();
    void paidNotesStay();
    void deleteRemovesEverythingOfTheContract();
    void deleteRefusedWhenANoteIsPaid();
    void deleteRefusedWhileARowIsLocked();
};

void TestContractRecord::saveStoresTheWholeContract()
{
    ContractFixture f;
    // The total is 1000.00 with a 100.00 down payment, which leaves 900.00 spread over three
    // notes.
    auto contract = f.draft(100000, 10000, 3);
    contract->tblSozlesme->setValue(u"SOZLESMETARIHI"_s, QDate(2026, 8, 20));
    contract->tblEgitim->append();
    contract->tblEgitim->setValue(u"SINIFI"_s, f.classId);
    contract->tblEgitim->setValue(u"DURUMU"_s, u"Devam Ediyor"_s);
    QCOMPARE(contract->saveRefusal(), QString());
    const QVariant cashId = contract->save();
    const int id = contract->contractId().toInt();
    contract.reset();  // nothing may depend on the record living on

    // The remaining amount stored for the contract is the total minus the down payment: 100000 −
    // 10000 = 90000.
    QCOMPARE(f.scalar(u"select kalantutar from sozlesme where id = :p0"_s, {id}).value<Decimal>().cents(), 90000);
    QCOMPARE(f.scalar(u"select ucretsiz from sozlesme where id = :p0"_s, {id}).toInt(), 0);
    QCOMPARE(f.count(u"select count(*) from senetler where sozlesmeno = :p0 and senetturu = 'Sözleşme Senedi'"
                     " and ogrenciid = :p1 and odemedurumu = 0 and iptal = 0 and avukatdurum = 0 and faturadurum = 0"
                     " and aciklama = 'Eylül'"_s, {id, f.student}), 3);
    QCOMPARE(f.scalar(u"select sum(vademiktari) from senetler where sozlesmeno = :p0"_s, {id}).value<Decimal>().cents(),
             90000);
    QCOMPARE(f.count(u"select count(*) from egitimler where sozlesmeno = :p0 and ogrenciid = :p1 and donemi = 1"
                     " and sinifi = :p2"_s, {id, f.student, f.classId}), 1);
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});
    // The cash row's description is built from the contract date and the student's full name.
    QCOMPARE(f.scalar(u"select aciklama from kasa where id = :p0"_s, {cashId}).toString(),
             u"20.08.2026 Tarihli Sözleşme Peşinatı - Ayşe Yılmaz"_s);
    // The cash row is dated on the day of the save (current_date), not on the contract date of
    // 20.08.2026.
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0 and islemturu = 1 and islem = 1 and islemsekli = 'Nakit'"
                     " and islemtarihi = current_date and ogrenciid = :p1 and ogrenciadi = 'Ayşe Yılmaz'"_s,
                     {cashId, f.student}), 1);
    QCOMPARE(f.violations(), QStringList());
}

// Review, "Peşinat Sil" with "Kapat", and saves: one cash row at every point, for
// the amount the contract holds.
void TestContractRecord::downPaymentKeptExactlyOnce()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 3);
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});

    {   // review and save: the row stands, nothing is written again
        auto review = f.record();
        review->openReview(id);
        QVERIFY(review->downPaymentBooked());
        QCOMPARE(review->saveRefusal(), QString());
        // A null id means this save wrote no cash row. Saving a second time also writes none.
        QVERIFY(review->save().isNull());
        QVERIFY(review->save().isNull());
    }
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});

    {   // "Peşinat Sil", then "Kapat": the down payment stays
        auto review = f.record();
        review->openReview(id);
        review->removeDownPayment();
        // Removing the down payment only marks it on the record. Closing without saving leaves the
        // stored row as it was.
        QVERIFY(!review->downPaymentBooked());
    }
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});

    {   // "Peşinat Sil", a new amount, save: the new row replaces the old one
        auto review = f.record();
        review->openReview(id);
        review->removeDownPayment();
        review->deleteAllNotes();
        setMoney(review->tblSozlesme, u"PESINAT"_s, 25000);
        review->addNotes(PaymentPlan::make(review->remainingCents(), 2, PlanInterval{}, QDate(2026, 9, 1)), {});
        // The remaining amount is 100000 − 25000 = 75000, which the two new notes share.
        QCOMPARE(review->remainingCents(), 75000);
        QCOMPARE(review->saveRefusal(), QString());
        QVERIFY(!review->save().isNull());
        QVERIFY(review->downPaymentBooked());
    }
    QCOMPARE(f.downPayments(id), QList<qint64>{25000});
    QCOMPARE(f.scalar(u"select kalantutar from sozlesme where id = :p0"_s, {id}).value<Decimal>().cents(), 75000);

    {   // "Peşinat Sil" and no down payment any more: no row
        auto review = f.record();
        review->openReview(id);
        review->removeDownPayment();
        review->deleteAllNotes();
        setMoney(review->tblSozlesme, u"PESINAT"_s, 0);
        review->addNotes(PaymentPlan::make(review->remainingCents(), 2, PlanInterval{}, QDate(2026, 9, 1)), {});
        review->save();
    }
    QCOMPARE(f.downPayments(id), QList<qint64>{});
    QCOMPARE(f.violations(), QStringList());
}

// The old down payment's cash row is held by another user: the save fails whole,
// the notes and edits typed meanwhile stay for a second try, which stores them.
void TestContractRecord::failedSaveStoresNothingAndKeepsTheWork()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 2);
    const int oldRow = f.scalar(u"select id from kasa where referansid = :p0"_s, {id}).toInt();

    auto review = f.record();
    // The save waits at most one second on the locked cash row and then fails.
    review->trSozlesme->setLockTimeoutSeconds(1);
    review->openReview(id);
    review->removeDownPayment();
    review->deleteAllNotes();
    setMoney(review->tblSozlesme, u"PESINAT"_s, 20000);
    review->addNotes(PaymentPlan::make(review->remainingCents(), 4, PlanInterval{}, QDate(2026, 9, 1)), {});
    QCOMPARE(review->saveRefusal(), QString());

    Database other;
    other.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction holding(&other);
    Query lock(&holding);
    // With lock, this select holds the old down payment's cash row until `holding` ends, without
    // changing it.
    lock.setSql(u"select id from kasa where id = :id with lock"_s);
    lock.setParam(u"id"_s, oldRow);
    lock.exec();

    try {
        review->save();
        QFAIL("the save went through a locked row");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::LockConflict);
    }
    holding.rollback();
    // After the failure the stored down payment, the notes and the contract's pesinat are still
    // the old ones.
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});
    QCOMPARE(f.notesOf(id), 2);
    QCOMPARE(f.scalar(u"select pesinat from sozlesme where id = :p0"_s, {id}).value<Decimal>().cents(), 10000);

    // The screen still holds the user's work; saving again stores all of it.
    QCOMPARE(review->tblSenetler->rowCount(), 4);
    // The second save deletes the old cash row, writes the new 200.00 row and stores all four
    // notes.
    QVERIFY(!review->save().isNull());
    QCOMPARE(f.downPayments(id), QList<qint64>{20000});
    QCOMPARE(f.notesOf(id), 4);
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0"_s, {oldRow}), 0);
    QCOMPARE(f.violations(), QStringList());
}

void TestContractRecord::refusals_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("down");
    QTest::addColumn<qint64>("notes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("negative total") << qint64(-100000) << qint64(0) << qint64(0) << u"Nakit"_s
                                    << u"Toplam Tutar Sıfırdan Küçük Olamaz!"_s;
    QTest::newRow("negative down payment") << qint64(100000) << qint64(-5000) << qint64(105000) << u"Nakit"_s
                                           << u"Peşinat Tutarı Sıfırdan Küçük Olamaz!"_s;
    QTest::newRow("down payment over the total") << qint64(100000) << qint64(120000) << qint64(0) << u"Nakit"_s
                                                 << u"Peşinat Tutarı Toplam Tutardan Büyük Olamaz!"_s;
    // Notes that fall short of the total are refused. The next row shows that notes 0.40 over the
    // total are accepted.
    QTest::newRow("notes 999,60 for 1000,00") << qint64(100000) << qint64(0) << qint64(99960) << u"Nakit"_s
                                              << u"Sözleşme Toplamı ile Senet Toplamı Eşit Değil!"_s;
    QTest::newRow("notes 1000,40 for 1000,00") << qint64(100000) << qint64(0) << qint64(100040) << u"Nakit"_s
                                               << QString();
    QTest::newRow("down payment without its kind") << qint64(100000) << qint64(10000) << qint64(90000) << QString()
                                                   << u"Peşinat Ödeme Türünü Seçmediniz!"_s;
}

// A refused contract stores nothing.
void TestContractRecord::refusals()
{
    QFETCH(qint64, total);
    QFETCH(qint64, down);
    QFETCH(qint64, notes);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    ContractFixture f;
    auto contract = f.record();
    contract->startNew(f.student);
    setMoney(contract->tblSozlesme, u"TOPLAMTUTAR"_s, total);
    setMoney(contract->tblSozlesme, u"PESINAT"_s, down);
    contract->tblSozlesme->setValue(u"PESINATODEMESEKLI"_s, kind.isEmpty() ? QVariant() : QVariant(kind));
    // A notes value of zero adds no note, so those rows test only the amounts and the down-payment
    // kind.
    if (notes > 0)
        contract->addNotes({{QDate(2026, 9, 1), notes}}, {});
    QCOMPARE(contract->saveRefusal(), message);
    if (!message.isEmpty()) {
        contract.reset();
        QCOMPARE(f.count(u"select count(*) from sozlesme"_s), 0);
        QCOMPARE(f.count(u"select count(*) from senetler"_s), 0);
    }
    // A note with a negative amount throws at once on any record, whatever the data row.
    QVERIFY_THROWS_EXCEPTION(DbError, f.record()->addNotes({{QDate(2026, 9, 1), -1}}, {}));
}

// A note with a payment, even part of one, is kept by both deletions; the
// others go only when none is paid.
void TestContractRecord::paidNotesStay()
{
    ContractFixture f;
    // The contract totals 900.00 with no down payment, and 10.00 is then paid on its earliest
    // note.
    const int id = f.stored(90000, 0, 3);
    f.payFirstNote(id, 1000);

    auto review = f.record();
    review->openReview(id);
    // After openReview, the current note is the earliest one, which carries the partial payment.
    QCOMPARE(review->tblSenetler->value(u"ODEMEMIKTARI"_s).value<Decimal>().cents(), 1000);
    QCOMPARE(review->currentNoteRefusal(), u"Ödenmiş Senet Silinemez!\nÖncelikle Kasa Kaydını Silmelisiniz!"_s);
    QCOMPARE(review->allNotesRefusal(), u"Bazı Senetler Ödenmiş!\nÖncelikle Senetleri Kasadan Silmelisiniz."_s);
    // The last note has nothing paid, so it may be deleted, leaving two of the three.
    review->tblSenetler->last();
    QCOMPARE(review->currentNoteRefusal(), QString());
    review->deleteCurrentNote();
    QCOMPARE(review->tblSenetler->rowCount(), 2);
    QCOMPARE(f.violations(), QStringList());
}

void TestContractRecord::deleteRemovesEverythingOfTheContract()
{
    ContractFixture f;
    const int keep = f.stored(50000, 5000, 1);
    const int id = f.stored(100000, 10000, 3);
    const int cashId = f.scalar(u"select id from kasa where referansid = :p0 and referansturu = 'Sözleşme Peşinatı'"_s,
                                {id}).toInt();
    // These rows hang off the down payment's cash row, the contract itself and one of its notes.
    // Deleting the contract must remove every one of them.
    f.insert(u"insert into bankahareket (kasaid, tutari, subeno) values (:p0, 100, '1')"_s, {cashId});
    f.insert(u"insert into kkartitaksit (kasaid, tutari, subeno) values (:p0, 100, '1')"_s, {cashId});
    f.insert(u"insert into kkartitaksit (sozlesmeid, tutari, subeno) values (:p0, 100, '1')"_s, {id});
    f.insert(u"insert into avukattakisenet (senetno, subeno) values ((select first 1 id from senetler"
             " where sozlesmeno = :p0), '1')"_s, {id});
    f.insert(u"insert into egitimler (sozlesmeno, sinifi, subeno) values (:p0, :p1, '1')"_s, {id, f.classId});

    auto review = f.record();
    review->openReview(id);
    QCOMPARE(review->deletionRefusal(), QString());
    review->deleteContract();

    QCOMPARE(f.count(u"select count(*) from sozlesme where id = :p0"_s, {id}), 0);
    QCOMPARE(f.notesOf(id), 0);
    QCOMPARE(f.count(u"select count(*) from egitimler where sozlesmeno = :p0"_s, {id}), 0);
    QCOMPARE(f.downPayments(id), QList<qint64>{});
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 0);
    QCOMPARE(f.count(u"select count(*) from kkartitaksit"_s), 0);
    QCOMPARE(f.count(u"select count(*) from avukattakisenet"_s), 0);
    // The other contract is untouched.
    QCOMPARE(f.notesOf(keep), 1);
    QCOMPARE(f.downPayments(keep), QList<qint64>{5000});
    QCOMPARE(f.violations(), QStringList());
}

// The payment is found in the database, also when it came after the screen read
// the notes.
void TestContractRecord::deleteRefusedWhenANoteIsPaid()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 3);
    auto review = f.record();
    review->openReview(id);
    // The first check passes. The payment is made after it, while this record is already open.
    QCOMPARE(review->deletionRefusal(), QString());
    f.payFirstNote(id, 5000);  // another PC, meanwhile

    QCOMPARE(review->deletionRefusal(),
             u"Sözleşmenin Ödemesi Bulunmakta!\nÖncelikle Kasadan Ödemeyi Silmelisiniz!"_s);
    // deleteContract refuses on its own and leaves everything stored, even without calling
    // deletionRefusal first.
    QVERIFY_THROWS_EXCEPTION(DbError, review->deleteContract());
    QCOMPARE(f.count(u"select count(*) from sozlesme where id = :p0"_s, {id}), 1);
    QCOMPARE(f.notesOf(id), 3);
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});
    QCOMPARE(f.violations(), QStringList());
}

void TestContractRecord::deleteRefusedWhileARowIsLocked()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 3);
    Database other;
    other.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction holding(&other);
    Query edit(&holding);  // another secretary is changing a note, not saved yet
    // This uncommitted update holds the contract's note due on 01.10.2026 locked until `holding`
    // ends.
    edit.setSql(u"update senetler set aciklama = 'Düzeltildi' where sozlesmeno = :id and vadetarihi = :day"_s);
    edit.setParams({{u"id"_s, id}, {u"day"_s, QDate(2026, 10, 1)}});
    edit.exec();

    auto review = f.record();
    review->trSozlesme->setLockTimeoutSeconds(1);
    review->openReview(id);
    try {
        review->deleteContract();
        QFAIL("the contract went while a note was locked");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::LockConflict);
    }
    holding.rollback();
    QCOMPARE(f.count(u"select count(*) from sozlesme where id = :p0"_s, {id}), 1);
    QCOMPARE(f.notesOf(id), 3);
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});

    // The contract is opened again before the second deletion, and this time the deletion
    // succeeds.
    review->openReview(id);  // once the other user is done, it goes
    review->deleteContract();
    QCOMPARE(f.count(u"select count(*) from sozlesme where id = :p0"_s, {id}), 0);
    QCOMPARE(f.violations(), QStringList());
}

KURS_REGISTER_TEST(TestContractRecord)
#include "TestContractRecord.moc"
