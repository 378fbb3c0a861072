/*
 * Carries out the cash book's money writes inside a transaction the caller supplies: inserting
 * cash rows, booking and unbooking note payments, and guarding bank movements and card
 * instalments. Each operation first reads the row it changes with "with lock", then derives the
 * new figures from that read instead of from a screen's copy. Money moves as whole cents between
 * the reads and the writes, and turns back into Decimal only when it is bound. Nothing here
 * commits; the caller's unit of work does.
 */
#include "cash/CashLedger.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace CashLedger {

namespace {

// A null money column counts as 0 cents.
qint64 centsOf(const QVariant &value)
{
    return value.isNull() ? 0 : value.value<Decimal>().cents();
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

// Empty text binds as SQL null, and an invalid date does the same in the overload below.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant orNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// Runs a statement about one row (:id); a select stands on its first row.
void execFor(Query &q, const QString &sql, const QVariant &id)
{
    // One Query is reused for successive statements; after a select, value() reads its first row.
    q.setSql(sql);
    q.setParam(QStringLiteral("id"), id);
    q.exec();
}

// Returns nullopt when the note is gone. This lets releaseRow skip a deleted note, where lockNote
// would throw.
std::optional<LockedNote> readNote(Transaction &tr, int noteId)
{
    Query q(&tr);
    execFor(q, QStringLiteral("select id, vademiktari, odememiktari, vadetarihi, iptal from senetler"
                              " where id = :id with lock"),
            noteId);
    if (q.isEof())
        return std::nullopt;
    return LockedNote{noteId, centsOf(q.value(1)), centsOf(q.value(2)), q.value(3).toDate(), q.value(4).toInt() == 1};
}

// The date of the latest payment of the note other than the row being deleted.
QVariant latestOtherPayment(Transaction &tr, const LockedCashRow &row)
{
    Query q(&tr);
    // Only rows with a positive amount and the same reference type count. A max over no rows gives
    // null, which clears ODEMETARIHI.
    q.setSql(QStringLiteral("select max(islemtarihi) from kasa where referansid = :note and referansturu = :ref"
                            " and id <> :id and islemtutari > 0"));
    q.setParams({{QStringLiteral("note"), row.referenceId}, {QStringLiteral("ref"), row.reference},
                 {QStringLiteral("id"), row.id}});
    q.exec();
    return q.value(0);
}

} // namespace

LockedNote lockNote(Transaction &tr, int noteId)
{
    const std::optional<LockedNote> note = readNote(tr, noteId);
    if (!note)
        throw DbError(DbError::Kind::RowDeleted, QStringLiteral("Senet bulunamadı: başka bir kullanıcı silmiş olabilir."));
    return *note;
}

LockedCashRow lockCashRow(Transaction &tr, int cashId)
{
    Query q(&tr);
    execFor(q, QStringLiteral("select id, islemturu, islemtutari, islemtarihi, referansturu, referansid from kasa"
                              " where id = :id with lock"),
            cashId);
    if (q.isEof())
        throw DbError(DbError::Kind::RowDeleted,
                      QStringLiteral("Kasa kaydı bulunamadı: başka bir kullanıcı silmiş olabilir."));
    return LockedCashRow{cashId, q.value(1).toInt(), centsOf(q.value(2)), q.value(3).toDate(),
                         q.value(4).toString(), q.value(5)};
}

int insertRow(Transaction &tr, const CashEntry &entry)
{
    // A zero or negative amount is refused before any SQL runs.
    if (entry.amount.cents() <= 0)
        throw DbError(QStringLiteral("İşlem tutarı sıfırdan büyük olmalıdır."));
    Query q(&tr);
    q.setSql(QStringLiteral(
        "insert into kasa (islemturu, islemsekli, islem, islemtarihi, islemtutari, belgeno, ogrenciadi, ogrenciid,"
        " aciklama, referansturu, referansid, odenenvadetarihi, subeno, donemid, kaydialan)"
        " values (:turu, :sekli, :islem, :tarih, :tutar, :belge, :ogrenci, :ogrid, :aciklama, :ref, :refid,"
        " :vade, :sube, :donem, :kaydialan) returning id"));
    // termId 0 binds as null, like the other empty values.
    q.setParams({{QStringLiteral("turu"), entry.kind},
                 {QStringLiteral("sekli"), orNull(entry.how)},
                 {QStringLiteral("islem"), entry.type},
                 {QStringLiteral("tarih"), orNull(entry.date)},
                 {QStringLiteral("tutar"), QVariant::fromValue(entry.amount)},
                 {QStringLiteral("belge"), orNull(entry.documentNo)},
                 {QStringLiteral("ogrenci"), orNull(entry.studentName)},
                 {QStringLiteral("ogrid"), entry.studentId},
                 {QStringLiteral("aciklama"), orNull(entry.text)},
                 {QStringLiteral("ref"), orNull(entry.reference)},
                 {QStringLiteral("refid"), entry.referenceId},
                 {QStringLiteral("vade"), orNull(entry.paidDueDate)},
                 {QStringLiteral("sube"), orNull(entry.branchNo)},
                 {QStringLiteral("donem"), entry.termId == 0 ? QVariant() : QVariant(entry.termId)},
                 {QStringLiteral("kaydialan"), orNull(entry.userName)}});
    q.exec();
    // The insert's returning clause yields the new id as the query's first value.
    return q.value(0).toInt();
}

void addPayment(Transaction &tr, int noteId, qint64 cents, const QDate &date)
{
    // Because the sum starts from the locked read, payments made one after another add up. For
    // example, a stored 150.00 plus a payment of 50.00 writes 200.00, even if a screen still
    // showed 100.00. ODEMETARIHI takes the given date, even one earlier than the date stored.
    const LockedNote note = lockNote(tr, noteId);
    Query q(&tr);
    q.setSql(QStringLiteral("update senetler set odememiktari = :odenen, odemetarihi = :tarih where id = :id"));
    q.setParams({{QStringLiteral("odenen"), money(note.paidCents + cents)},
                 {QStringLiteral("tarih"), orNull(date)},
                 {QStringLiteral("id"), noteId}});
    q.exec();
}

int payNote(Transaction &tr, CashEntry entry, int noteId)
{
    // The note is locked before the insert, so the due date copied into the row comes from the
    // locked read. The entry is taken by value, so the caller's copy keeps its own referenceId.
    const LockedNote note = lockNote(tr, noteId);
    entry.referenceId = noteId;
    entry.paidDueDate = note.dueDate;
    const int id = insertRow(tr, entry);
    addPayment(tr, noteId, entry.amount.cents(), entry.date);
    return id;
}

LockedCashRow releaseRow(Transaction &tr, int cashId)
{
    const LockedCashRow row = lockCashRow(tr, cashId);
    // Only note-payment rows that name a note touch SENETLER. A note that no longer exists is
    // skipped without an error, and the release still goes on.
    if (CashReference::paysNote(row.reference) && !row.referenceId.isNull()) {
        if (const std::optional<LockedNote> note = readNote(tr, row.referenceId.toInt())) {
            Query q(&tr);
            q.setSql(QStringLiteral("update senetler set odememiktari = :odenen, odemetarihi = :tarih where id = :id"));
            // Example: paid 30.00 and a row of 50.00 writes 0 rather than -20.00.
            q.setParams({{QStringLiteral("odenen"), money(qMax<qint64>(0, note->paidCents - row.amountCents))},
                         {QStringLiteral("tarih"), latestOtherPayment(tr, row)},
                         {QStringLiteral("id"), note->id}});
            q.exec();
        }
    }
    Query q(&tr);
    // Bank movements are removed by KASAID whatever the row's reference type.
    execFor(q, QStringLiteral("delete from bankahareket where kasaid = :id"), cashId);
    return row;
}

void deleteRow(Transaction &tr, int cashId)
{
    // Releasing first takes the row lock and undoes the row's note and bank effects before the row
    // itself is deleted.
    releaseRow(tr, cashId);
    Query q(&tr);
    execFor(q, QStringLiteral("delete from kasa where id = :id"), cashId);
}

int bankMovementCount(Transaction &tr, int cashId)
{
    Query q(&tr);
    execFor(q, QStringLiteral("select count(*) from bankahareket where kasaid = :id"), cashId);
    return q.value(0).toInt();
}

bool hasBankRecords(Transaction &tr, int cashId)
{
    Query q(&tr);
    // The one-row system table returns a row exactly when either exists test holds, so an empty
    // result means the cash row has no bank or card records.
    execFor(q, QStringLiteral("select first 1 1 from rdb$database where exists (select 1 from bankahareket"
                              " where kasaid = :id) or exists (select 1 from kkartitaksit where kasaid = :id)"),
            cashId);
    return !q.isEof();
}

LockedCashRow lockForBank(Transaction &tr, int cashId)
{
    const LockedCashRow row = lockCashRow(tr, cashId);
    // The row lock is taken before counting, so the count is read while this transaction holds the
    // cash row.
    if (bankMovementCount(tr, cashId) > 0)
        throw DbError(QStringLiteral("Bu Kasa Kaydı Daha Önce Bankaya İşlenmiş!"));
    return row;
}

void receiveCardInstalment(Transaction &tr, int instalmentId)
{
    Query q(&tr);
    execFor(q, QStringLiteral("select odemedurumu from kkartitaksit where id = :id with lock"), instalmentId);
    if (q.isEof())
        throw DbError(QStringLiteral("Kredi kartı taksiti bulunamadı; başka bir kullanıcı silmiş olabilir."));
    // ODEMEDURUMU 1 means the instalment was already received, so a second receipt is refused
    // before anything is written.
    if (q.value(0).toInt() == 1)
        throw DbError(QStringLiteral("Bu taksit daha önce hesaba geçmiş!"));
    execFor(q, QStringLiteral("update kkartitaksit set odemedurumu = 1 where id = :id"), instalmentId);
}

void revokeCardInstalment(Transaction &tr, int instalmentId)
{
    Query q(&tr);
    execFor(q, QStringLiteral("update kkartitaksit set odemedurumu = 0 where id = :id"), instalmentId);
    execFor(q, QStringLiteral("delete from bankahareket where kkartid = :id"), instalmentId);
}

} // namespace CashLedger
