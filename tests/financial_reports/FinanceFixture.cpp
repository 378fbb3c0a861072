/*
 * Test helpers that insert the money rows the financial reports read and read report queries back
 * as text. The constructor adds one income type, one expense type and a second term. Each add
 * method turns its struct or arguments into one insert whose :pN placeholders take the list
 * entries in order, with amounts passed as cents through money(). rows() runs a ReportQuery and
 * joins the chosen fields of each row with '|'.
 */
#include "FinanceFixture.h"

#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

// Wraps cents as a Decimal, so 150000 becomes the 1500.00 that rows() prints.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

FinanceFixture::FinanceFixture()
{
    incomeType = insert(QStringLiteral("insert into gelirtan (gelirkodu, geliradi, subeno) values ('100', 'Aidat', '1')"));
    expenseType = insert(QStringLiteral("insert into gidertan (giderkodu, giderler) values ('200', 'Kırtasiye')"));
    secondTerm = addTerm(QStringLiteral("Geçen Dönem"));
}

int FinanceFixture::addCash(const Cash &row)
{
    // The eleven entries fill :p0 to :p10 in column order, so a new column needs its placeholder
    // and its entry at the same position. An empty reference or name is stored as NULL, not as
    // empty text.
    return insert(QStringLiteral("insert into kasa (subeno, islemtarihi, islemturu, islem, islemsekli, islemtutari,"
                                 " referansturu, referansid, donemid, ogrenciid, ogrenciadi)"
                                 " values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10)"),
                  {row.branch, row.date, row.kind, row.type, row.how, money(row.cents),
                   row.reference.isEmpty() ? QVariant() : QVariant(row.reference), row.referenceId, row.term,
                   row.student, row.name.isEmpty() ? QVariant() : QVariant(row.name)});
}

int FinanceFixture::addContract(int student, qint64 totalCents, int term, int free, const QDate &date)
{
    // Branch is fixed at '1', and an invalid (default) date stores NULL.
    return insert(QStringLiteral("insert into sozlesme (ogrenciid, subeno, donemid, toplamtutar, ucretsiz,"
                                 " sozlesmetarihi) values (:p0, '1', :p1, :p2, :p3, :p4)"),
                  {student, term, money(totalCents), free, date.isValid() ? QVariant(date) : QVariant()});
}

int FinanceFixture::addNote(const Note &note)
{
    // A null paidCents stores NULL in odememiktari, which is not the same as a stored 0.
    return insert(QStringLiteral("insert into senetler (sozlesmeno, ogrenciid, subeno, donemid, vadetarihi,"
                                 " vademiktari, odememiktari, iptal, senetturu)"
                                 " values (:p0, :p1, '1', :p2, :p3, :p4, :p5, :p6, 'Sözleşme Senedi')"),
                  {note.contract, note.student, note.term, note.due, money(note.dueCents),
                   note.paidCents.isNull() ? QVariant() : money(note.paidCents.toLongLong()), note.cancelled});
}

QStringList FinanceFixture::rows(const ReportQuery &query, const QStringList &fields)
{
    QStringList rows;
    Query q(&dModulKres->tr);
    q.setSql(query.sql);
    q.setParams(query.params);
    for (q.exec(); !q.isEof(); q.next()) {
        QStringList row;
        for (const QString &field : fields) {
            const QVariant v = q.value(field);
            // Decimals print through their own toString, e.g. "1000.00". Everything else goes
            // through QVariant::toString, so a date reads "2026-01-05" and NULL reads as empty
            // text.
            row << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        }
        rows << row.join(u'|');
    }
    return rows;
}
