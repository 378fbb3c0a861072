/*
 * Keeps one contract, its notes and its enrolment lines in three datasets that share the single
 * transaction trSozlesme, so every posted edit stays uncommitted until save() or deleteContract()
 * commits them together. startNew() or openReview() must run first: they load the student and open
 * the contract row, and openDetails() then keys both detail datasets on that row's id. The refusal
 * methods return a message, empty meaning allowed, and save() and deleteContract() check again
 * before writing. Both of those run their final writes through commitStep(), which sets a
 * savepoint, commits, and on failure rolls back only to that savepoint.
 */
#include "contracts/ContractRecord.h"

#include "cash/CashEntry.h"
#include "cash/CashLedger.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetWalk.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

namespace {

// Written into SENETTURU of every new note.
const QString kNoteKind = QStringLiteral("Sözleşme Senedi");

// A null column counts as 0 kuruş, so an unset PESINAT or TOPLAMTUTAR acts as zero in every sum
// and check.
qint64 centsOf(const QVariant &value)
{
    return value.isNull() ? 0 : value.value<Decimal>().cents();
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

// A closed dataset sums to 0; otherwise each row adds its kuruş, with nulls as 0: rows 100.00,
// null and 50.25 give 15025.
qint64 columnSum(const Dataset *dataset, const QString &field)
{
    if (!dataset->isOpen())
        return 0;
    const int column = dataset->fieldIndex(field);
    qint64 sum = 0;
    for (int row = 0; row < dataset->rowCount(); ++row)
        sum += centsOf(dataset->value(row, column));
    return sum;
}

// Runs one statement about the contract (:id).
void execFor(Transaction &tr, const QString &sql, const QVariant &id)
{
    Query q(&tr);
    q.setSql(sql);
    q.setParam(QStringLiteral("id"), id);
    q.exec();
}

// The ids of cash rows booked as this contract's down payment, oldest first; an empty list means
// none is stored.
QList<int> downPaymentRows(Transaction &tr, const QVariant &contractId)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select id from kasa where referansturu = :ref and referansid = :id order by id"));
    q.setParams({{QStringLiteral("ref"), CashReference::downPayment}, {QStringLiteral("id"), contractId}});
    q.exec();
    QList<int> ids;
    for (; !q.isEof(); q.next())
        ids << q.value(0).toInt();
    return ids;
}

// Whether any of the contract's notes holds a payment; with `lock`, the notes are
// read under their row locks (a note another user is changing waits, then fails).
bool hasPaidNote(Transaction &tr, const QVariant &contractId, bool lock)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select id, odememiktari from senetler where sozlesmeno = :id")
             + (lock ? QStringLiteral(" with lock") : QString()));
    q.setParam(QStringLiteral("id"), contractId);
    q.exec();
    bool paid = false;
    for (; !q.isEof(); q.next())
        paid = paid || centsOf(q.value(1)) > 0;
    return paid;
}

// The step's writes are stored with everything the transaction holds, by one
// commit; when the step fails only its own writes are undone, back to the
// savepoint, and the screen's earlier unsaved work stays for the user.
template <typename F>
void commitStep(Transaction &tr, F &&step)
{
    // The savepoint is set after everything posted earlier, so a rollback reaches back only to the
    // start of this step.
    Query mark(&tr);
    mark.setSql(QStringLiteral("savepoint contract_step"));
    mark.exec();
    try {
        step();
        // This commit also stores every earlier posted but uncommitted row of the transaction, not
        // just the step's own writes.
        tr.commit();
    } catch (...) {
        try {
            Query undo(&tr);
            undo.setSql(QStringLiteral("rollback to savepoint contract_step"));
            undo.exec();
        } catch (const DbError &) {
            // The first failure is the one to report.
        }
        // The original exception reaches the caller after the savepoint rollback.
        throw;
    }
}

// Shared by paidRefusal(), deletionRefusal() and the locked re-check in deleteContract().
const QString kPaidContract = QStringLiteral("Sözleşmenin Ödemesi Bulunmakta!\nÖncelikle Kasadan Ödemeyi Silmelisiniz!");

} // namespace

// All three datasets are built on the one transaction, which is what lets a single commit store
// them together.
ContractRecord::ContractRecord(Database *db, QObject *parent)
    : QObject(parent),
      trSozlesme(new Transaction(db, this)),
      tblSozlesme(new Dataset(trSozlesme, this)),
      tblSenetler(new Dataset(trSozlesme, this)),
      tblEgitim(new Dataset(trSozlesme, this))
{
    defineDatasets();
}

void ContractRecord::defineDatasets()
{
    tblSozlesme->setObjectName(QStringLiteral("tblSozlesme"));
    // A null sozid, as startNew() sets it, selects no row and gives an empty dataset to append to.
    tblSozlesme->setSelectSql(QStringLiteral("select * from sozlesme where id = :sozid"));
    tblSozlesme->setUpdateTable(QStringLiteral("SOZLESME"));
    tblSozlesme->setGenerator(QStringLiteral("GEN_SOZLESME_ID"));
    // New contract defaults come from the session and m_student, so the student must be loaded
    // before append(), as startNew() does.
    connect(tblSozlesme, &Dataset::newRecord, this, [this] {
        tblSozlesme->setValue(QStringLiteral("OGRENCIID"), m_student.id);
        tblSozlesme->setValue(QStringLiteral("OKULNO"), m_student.okulNo);
        tblSozlesme->setValue(QStringLiteral("SOZLESMETARIHI"), QDate::currentDate());
        tblSozlesme->setValue(QStringLiteral("UCRETSIZ"), 0);
        tblSozlesme->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblSozlesme->setValue(QStringLiteral("DONEMID"), Oturum.termId);
        tblSozlesme->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
    });
    // Every column change is routed here; keepRemainingInStep() itself ignores all but the two
    // amount columns.
    connect(tblSozlesme, &Dataset::valueChanged, this, [this](int, int column) { keepRemainingInStep(column); });

    tblSenetler->setObjectName(QStringLiteral("tblSenetler"));
    tblSenetler->setSelectSql(QStringLiteral("select * from senetler where sozlesmeno = :id order by vadetarihi, id"));
    tblSenetler->setUpdateTable(QStringLiteral("SENETLER"));
    tblSenetler->setGenerator(QStringLiteral("GEN_SENETLER_ID"));
    connect(tblSenetler, &Dataset::newRecord, this, [this] {
        // SOZLESMENO is the current contract row's id, which is why addNotes() posts the contract
        // row before appending notes.
        tblSenetler->setValue(QStringLiteral("SOZLESMENO"), contractId());
        tblSenetler->setValue(QStringLiteral("OGRENCIID"), m_student.id);
        tblSenetler->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblSenetler->setValue(QStringLiteral("DONEMID"), Oturum.termId);
        tblSenetler->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        tblSenetler->setValue(QStringLiteral("SENETTURU"), kNoteKind);
        // Each new note starts with these four status flags at 0.
        for (const char *flag : {"ODEMEDURUMU", "IPTAL", "AVUKATDURUM", "FATURADURUM"})
            tblSenetler->setValue(QLatin1StringView(flag), 0);
    });

    // The database gives a new line its id.
    tblEgitim->setObjectName(QStringLiteral("tblEgitim"));
    tblEgitim->setSelectSql(QStringLiteral("select * from egitimler where sozlesmeno = :id order by id"));
    tblEgitim->setUpdateTable(QStringLiteral("EGITIMLER"));
    connect(tblEgitim, &Dataset::newRecord, this, [this] {
        tblEgitim->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblEgitim->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        tblEgitim->setValue(QStringLiteral("SOZLESMENO"), contractId());
        tblEgitim->setValue(QStringLiteral("OGRENCIID"), m_student.id);
        tblEgitim->setValue(QStringLiteral("DONEMI"), Oturum.termId);
    });
}

void ContractRecord::startNew(int studentId)
{
    m_mode = Mode::New;
    // The student is read before append() so the newRecord handler sees it; a missing student
    // throws before any dataset changes.
    m_student = ContractStudent::read(*trSozlesme, studentId);
    tblSozlesme->close();
    tblSozlesme->setParam(QStringLiteral("sozid"), QVariant());
    tblSozlesme->open();
    tblSozlesme->append();
    openDetails();
    // A new contract has no down payment in the cash book, and nothing is marked for removal.
    m_downPaymentBooked = false;
    m_removeDownPayment = false;
}

void ContractRecord::openReview(int contractId)
{
    m_mode = Mode::Review;
    tblSozlesme->close();
    tblSozlesme->setParam(QStringLiteral("sozid"), contractId);
    tblSozlesme->open();
    // An empty result means the contract row no longer exists.
    if (tblSozlesme->isEmpty())
        throw DbError(DbError::Kind::RowDeleted,
                      QStringLiteral("Sözleşme bulunamadı: başka bir kullanıcı silmiş olabilir."));
    // The student is taken from the stored OGRENCIID rather than from the caller.
    m_student = ContractStudent::read(*trSozlesme, tblSozlesme->value(QStringLiteral("OGRENCIID")).toInt());
    openDetails();
    readDownPayment();
    m_removeDownPayment = false;
}

void ContractRecord::openDetails()
{
    // Both details are reopened with :id set to the current contract id, so they follow whichever
    // contract is loaded.
    for (Dataset *detail : {tblSenetler, tblEgitim}) {
        detail->close();
        detail->setParam(QStringLiteral("id"), contractId());
        detail->open();
    }
}

void ContractRecord::readDownPayment()
{
    m_downPaymentBooked = !downPaymentRows(*trSozlesme, contractId()).isEmpty();
}

QVariant ContractRecord::contractId() const
{
    // Null when no contract row is open, as after deleteContract() closes the datasets.
    return tblSozlesme->isOpen() && !tblSozlesme->isEmpty() ? tblSozlesme->value(QStringLiteral("ID")) : QVariant();
}

qint64 ContractRecord::totalCents() const
{
    return centsOf(tblSozlesme->value(QStringLiteral("TOPLAMTUTAR")));
}

qint64 ContractRecord::downPaymentCents() const
{
    return centsOf(tblSozlesme->value(QStringLiteral("PESINAT")));
}

qint64 ContractRecord::remainingCents() const
{
    // Total 1500.00 with down payment 300.00 gives 120000 kuruş; a negative result is refused by
    // amountRefusal().
    return totalCents() - downPaymentCents();
}

qint64 ContractRecord::notesDueCents() const
{
    return columnSum(tblSenetler, QStringLiteral("VADEMIKTARI"));
}

qint64 ContractRecord::notesPaidCents() const
{
    return columnSum(tblSenetler, QStringLiteral("ODEMEMIKTARI"));
}

QString ContractRecord::downPaymentKind() const
{
    // Trimmed, so a kind made only of spaces counts as not chosen in saveRefusal().
    return tblSozlesme->value(QStringLiteral("PESINATODEMESEKLI")).toString().trimmed();
}

void ContractRecord::keepRemainingInStep(int column)
{
    const QString field = tblSozlesme->field(column).name;
    // Only edits to TOPLAMTUTAR or PESINAT on a row being edited go on; the KALANTUTAR write below
    // triggers this again but returns here.
    if (!tblSozlesme->isEditing() || (field != QLatin1String("TOPLAMTUTAR") && field != QLatin1String("PESINAT")))
        return;
    // KALANTUTAR is written only when it is null or differs: total 1000.00 and down payment 250.00
    // set it to 750.00.
    if (centsOf(tblSozlesme->value(QStringLiteral("KALANTUTAR"))) != remainingCents()
        || tblSozlesme->isNull(QStringLiteral("KALANTUTAR")))
        tblSozlesme->setValue(QStringLiteral("KALANTUTAR"), money(remainingCents()));
}

void ContractRecord::fillDebtor(const Debtor &debtor)
{
    // Empty texts are stored as null rather than as empty strings.
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    tblSozlesme->setValue(QStringLiteral("BORCLUADISOYADI"), orNull(debtor.name));
    tblSozlesme->setValue(QStringLiteral("BORCLUTELEFONU"), orNull(debtor.phone));
    tblSozlesme->setValue(QStringLiteral("BORCLUADRESI"), orNull(debtor.address));
    tblSozlesme->setValue(QStringLiteral("BORCLUKEFILTCKIMLIKNO"), orNull(debtor.idNo));
}

void ContractRecord::postContract()
{
    if (tblSozlesme->isEditing())
        tblSozlesme->post();
}

void ContractRecord::addNotes(const QList<PlannedNote> &notes, const QString &text)
{
    // Every note is checked before any is appended, so one negative amount leaves no partial set
    // of notes.
    for (const PlannedNote &note : notes)
        if (note.cents < 0)
            throw DbError(QStringLiteral("Vade Miktarı Sıfırdan Küçük Olamaz!"));
    postContract();
    for (const PlannedNote &note : notes) {
        tblSenetler->append();
        tblSenetler->setValue(QStringLiteral("VADETARIHI"), note.due);
        tblSenetler->setValue(QStringLiteral("VADEMIKTARI"), money(note.cents));
        // Every note gets the same text.
        tblSenetler->setValue(QStringLiteral("ACIKLAMA"), text);
        tblSenetler->post();
    }
}

QString ContractRecord::currentNoteRefusal()
{
    if (tblSenetler->isEmpty())
        return {};
    // The current note is read under its row lock, and any paid amount above zero refuses
    // deletion; an empty grid gives no refusal.
    const LockedNote note = CashLedger::lockNote(*trSozlesme, tblSenetler->value(QStringLiteral("ID")).toInt());
    return note.paidCents > 0 ? QStringLiteral("Ödenmiş Senet Silinemez!\nÖncelikle Kasa Kaydını Silmelisiniz!")
                              : QString();
}

void ContractRecord::deleteCurrentNote()
{
    // Only removes the row within the transaction; it is stored by the next commit.
    tblSenetler->remove();
}

QString ContractRecord::allNotesRefusal()
{
    return hasPaidNote(*trSozlesme, contractId(), true)
               ? QStringLiteral("Bazı Senetler Ödenmiş!\nÖncelikle Senetleri Kasadan Silmelisiniz.")
               : QString();
}

void ContractRecord::deleteAllNotes()
{
    DatasetWalk walk(tblSenetler);
    // Always removes the first row until none are left, so each removal works on a valid current
    // row wherever remove() leaves the cursor.
    while (!tblSenetler->isEmpty()) {
        tblSenetler->first();
        tblSenetler->remove();
    }
}

QString ContractRecord::amountRefusal() const
{
    // The first failing check wins: total 100.00 with down payment 150.00 passes the first two and
    // returns the third message.
    if (totalCents() < 0)
        return QStringLiteral("Toplam Tutar Sıfırdan Küçük Olamaz!");
    if (downPaymentCents() < 0)
        return QStringLiteral("Peşinat Tutarı Sıfırdan Küçük Olamaz!");
    if (remainingCents() < 0)
        return QStringLiteral("Peşinat Tutarı Toplam Tutardan Büyük Olamaz!");
    return {};
}

QVariant ContractRecord::downPaymentIncomeType()
{
    Query q(trSozlesme);
    // The first parameter row by id; a null column means no income type is chosen, which
    // saveRefusal() rejects.
    q.setSql(QStringLiteral("select first 1 pesinsatis_kasagelirid from parametreler order by id"));
    q.exec();
    return q.value(0);
}

QString ContractRecord::saveRefusal()
{
    if (const QString refusal = amountRefusal(); !refusal.isEmpty())
        return refusal;
    // A null total makes the notes count as 0 in the coverage check, whatever notes the grid
    // holds.
    const qint64 notes = tblSozlesme->isNull(QStringLiteral("TOPLAMTUTAR")) ? 0 : notesDueCents();
    if (!PaymentPlan::coversRemaining(remainingCents(), notes))
        return QStringLiteral("Sözleşme Toplamı ile Senet Toplamı Eşit Değil!");
    // Kind and income type are needed only when writeDownPayment() will run, that is, when no
    // booked down payment stands or it is marked for removal.
    if (downPaymentCents() > 0 && !downPaymentBooked()) {
        if (downPaymentKind().isEmpty())
            return QStringLiteral("Peşinat Ödeme Türünü Seçmediniz!");
        if (downPaymentIncomeType().isNull())
            return QStringLiteral("Peşinat Ödemelerinde Kullanılacak Kasa İşlem Türü Seçilmemiş!");
    }
    return {};
}

void ContractRecord::settleLine()
{
    if (!tblEgitim->isOpen() || !tblEgitim->isEditing())
        return;
    // A line with SINIFI above 0 is kept; any other is cancelled so a half-entered line is not
    // stored.
    if (tblEgitim->value(QStringLiteral("SINIFI")).toInt() > 0)
        tblEgitim->post();
    else
        tblEgitim->cancel();
}

QVariant ContractRecord::writeDownPayment()
{
    // The cash row starts from the session's defaults and is then filled for this contract.
    CashEntry entry = CashEntry::ofSession();
    entry.kind = 1;
    entry.type = downPaymentIncomeType();
    entry.how = downPaymentKind();
    entry.date = QDate::currentDate();
    entry.amount = Decimal::fromCents(downPaymentCents());
    entry.studentName = m_student.fullName();
    entry.studentId = m_student.id;
    // The text is the contract date as dd.MM.yyyy, the fixed phrase, then the student's full name.
    entry.text = tblSozlesme->value(QStringLiteral("SOZLESMETARIHI")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral(" Tarihli Sözleşme Peşinatı - ") + m_student.fullName();
    entry.reference = CashReference::downPayment;
    entry.referenceId = contractId();
    // The new cash row's id is what save() hands back.
    return CashLedger::insertRow(*trSozlesme, entry);
}

void ContractRecord::removeStoredDownPayment()
{
    // Each booked down-payment row is locked first, so a row another user holds fails the step;
    // then its card instalments go, then the row itself.
    for (int cashId : downPaymentRows(*trSozlesme, contractId())) {
        CashLedger::lockCashRow(*trSozlesme, cashId);
        execFor(*trSozlesme, QStringLiteral("delete from kkartitaksit where kasaid = :id"), cashId);
        CashLedger::deleteRow(*trSozlesme, cashId);
    }
}

QVariant ContractRecord::save()
{
    // A refusal is thrown before anything is posted or committed.
    if (const QString refusal = saveRefusal(); !refusal.isEmpty())
        throw DbError(refusal);
    // Posting happens before commitStep() sets its savepoint, so a failed step keeps these rows in
    // the transaction for the user.
    postContract();
    settleLine();
    QVariant cashId;
    commitStep(*trSozlesme, [&] {
        if (m_removeDownPayment)
            removeStoredDownPayment();
        // A down payment already in the cash book is never written twice.
        if (downPaymentCents() > 0 && downPaymentRows(*trSozlesme, contractId()).isEmpty())
            cashId = writeDownPayment();
    });
    // Reached only after a successful commit; on failure the removal mark and the mode stay as
    // they were.
    m_removeDownPayment = false;
    readDownPayment();
    m_mode = Mode::Review;
    return cashId;
}

QString ContractRecord::paidRefusal()
{
    // Always the paid-contract message; nothing is checked.
    return kPaidContract;
}

QString ContractRecord::deletionRefusal()
{
    // Read without row locks; deleteContract() repeats the check under locks.
    return hasPaidNote(*trSozlesme, contractId(), false) ? kPaidContract : QString();
}

void ContractRecord::deleteContract()
{
    // Pending edits are cancelled so that only stored rows remain before the delete statements
    // run.
    for (Dataset *dataset : {tblSozlesme, tblSenetler, tblEgitim})
        if (dataset->isOpen())
            dataset->cancel();
    const QVariant id = contractId();
    commitStep(*trSozlesme, [&] {
        // The contract row is locked first, so a contract another user holds fails the whole step.
        execFor(*trSozlesme, QStringLiteral("select id from sozlesme where id = :id with lock"), id);
        if (hasPaidNote(*trSozlesme, id, true))
            throw DbError(kPaidContract);
        // Child rows go first: down payment, card instalments, the notes' lawyer records, which
        // are selected through the notes and so go before them, then notes, lines and finally the
        // contract.
        removeStoredDownPayment();
        execFor(*trSozlesme, QStringLiteral("delete from kkartitaksit where sozlesmeid = :id"), id);
        execFor(*trSozlesme, QStringLiteral("delete from avukattakisenet where senetno in"
                                            " (select id from senetler where sozlesmeno = :id)"), id);
        execFor(*trSozlesme, QStringLiteral("delete from senetler where sozlesmeno = :id"), id);
        execFor(*trSozlesme, QStringLiteral("delete from egitimler where sozlesmeno = :id"), id);
        execFor(*trSozlesme, QStringLiteral("delete from sozlesme where id = :id"), id);
    });
    // Closed only after a successful commit; afterwards contractId() is null.
    for (Dataset *dataset : {tblSozlesme, tblSenetler, tblEgitim})
        dataset->close();
}
