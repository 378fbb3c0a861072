/*
 * A fixture built on NotesFixture: its constructor creates one contract, and addNotes turns short
 * situation strings into notes of that contract, storing any already-paid part as a collection
 * marked with the document number ONCEKI. booked and paid read back what the screens under test
 * wrote, and booked leaves out the ONCEKI rows, so it shows only the collections a test made
 * itself. violations runs the money invariant check on a read-only transaction of its own, and
 * tests expect it to return an empty list.
 */
#include "CollectionsFixture.h"

#include "MoneyInvariant.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

// The document number of the payments a test starts with.
const QString kEarlier = QStringLiteral("ONCEKI");

// Whole lira print without decimals, and any other amount prints in Decimal's own format: 10000
// cents gives "100", 8000 gives "80". A null value goes through a default Decimal.
QString lira(const QVariant &value)
{
    const Decimal amount = value.isNull() ? Decimal() : value.value<Decimal>();
    return amount.cents() % 100 == 0 ? QString::number(amount.cents() / 100) : amount.toString();
}

} // namespace

CollectionsFixture::CollectionsFixture() : contract(addContract(30000))
{
}

// "100:40" gives a note of 100,00 with 40,00 paid, "100!" a cancelled note, and "100@7" a note due
// on 5 July 2027; without '@', the note at index i falls due in month i + 1. Amounts are parsed as
// decimals and rounded to cents, so "99.50" gives 9950.
QList<int> CollectionsFixture::addNotes(const QStringList &situations)
{
    QList<int> ids;
    for (qsizetype i = 0; i < situations.size(); ++i) {
        QString text = situations.at(i);
        // A trailing '!' marks the note cancelled; every '!' is then removed before the amounts
        // are parsed.
        const bool cancelled = text.endsWith(u'!');
        text.remove(u'!');
        int month = int(i) + 1;
        if (const qsizetype at = text.indexOf(u'@'); at >= 0) {
            month = text.mid(at + 1).toInt();
            text.truncate(at);
        }
        const QStringList parts = text.split(u':');
        const qint64 due = qRound64(parts.at(0).toDouble() * 100);
        const qint64 paidCents = parts.size() > 1 ? qRound64(parts.at(1).toDouble() * 100) : 0;
        // Each note falls due on the 5th of its month in 2027; the last argument is 1 for a
        // cancelled note.
        ids << addNote(contract, QDate(2027, month, 5), due, paidCents, cancelled ? 1 : 0);
        // The notes' own payments, so the stored figures stay true to the cash book.
        if (paidCents > 0)
            addCollection(ids.last(), paidCents, QDate(2026, 12, 1), kEarlier);
    }
    return ids;
}

// Starts from CashEntry::ofSession and sets only the cash payment, the type, the date, the student
// and the text.
CashEntry CollectionsFixture::entry(const QDate &date) const
{
    CashEntry row = CashEntry::ofSession();
    row.how = QStringLiteral("Nakit");
    row.type = 2;  // "Sözleşme Senet Tahsilatı", seeded
    row.date = date;
    row.studentName = QStringLiteral("Deniz Yılmaz");
    row.studentId = student;
    row.text = QStringLiteral("Senet Tahsilatı - Deniz Yılmaz");
    return row;
}

// Lists the collection rows in id order as "note index:lira", where the index is the row's note's
// position in `notes` (−1 if absent), for example "0:80 1:100 2:70". ONCEKI rows are skipped, and
// coalesce makes a null belgeno count as not ONCEKI.
QString CollectionsFixture::booked(const QList<int> &notes)
{
    Transaction tr(&dModulKres->db, Transaction::Access::ReadOnly);
    Query q(&tr);
    q.setSql(QStringLiteral("select referansid, islemtutari from kasa where coalesce(belgeno, '') <> :earlier"
                            " and referansturu = 'Sözleşme Senet Tahsilatı' order by id"));
    q.setParam(QStringLiteral("earlier"), kEarlier);
    q.exec();
    QStringList rows;
    for (; !q.isEof(); q.next())
        rows << QStringLiteral("%1:%2").arg(notes.indexOf(q.value(0).toInt())).arg(lira(q.value(1)));
    return rows.join(u' ');
}

// Reads each note's odememiktari with its own query and formats it with lira, so a fully paid note
// of 100,00 reads "100".
QString CollectionsFixture::paid(const QList<int> &notes)
{
    QStringList amounts;
    for (int note : notes)
        amounts << lira(scalar(QStringLiteral("select odememiktari from senetler where id = :p0"), {note}));
    return amounts.join(u' ');
}

QStringList CollectionsFixture::violations()
{
    Transaction reader(&dModulKres->db, Transaction::Access::ReadOnly);
    return moneyInvariantViolations(reader);
}
