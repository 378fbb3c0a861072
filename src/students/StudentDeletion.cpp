/*
 * Deletes a student within the student dataset's transaction. refusal() counts the student's rows
 * in each money table and names those it finds, and invoiceCount() counts the branch's invoices
 * linked to the student. run() deletes from every own-record table, then removes the student row
 * and commits. On any failure, run() rolls back, rereads the list and rethrows.
 */
#include "students/StudentDeletion.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Records.h"

#include <QStringList>

namespace {

// Records that belong to the student alone, by their OGRENCIID.
const char *const ownTables[] = {
    "ANNEBILGISI", "BABABILGISI", "OGRENCI_UCUNCUKISI", "OGRENCI_DETAY", "OGRENCI_KIMLIK", "OGRENCI_SAGLIK",
    "ALERJILERI", "KARDESLERI", "BIRLIKTEYASADIKLARI", "OGRENCI_EKSIKEVRAKLAR", "DONEMOGRENCI", "EGITIMLER",
    "DEVAMSIZLIK", "YOKLAMA", "FAALIYETLEROGRENCI", "ANEKDOT", "SISTEMATIKGOZLEMFORMU", "OYUNGOZLEMFORMU",
    "OGRENCI_GELISIM", "GELISIMRAPORU", "PSIKOLOJI", "OGRENCI_KAZALAR",
};

// Money documents that keep the student, with how the refusal names them.
struct MoneyDocument {
    const char *table;
    const char *name;  // "2 sözleşmesi"
};
const MoneyDocument moneyDocuments[] = {
    {"SOZLESME", "sözleşmesi"},
    {"SENETLER", "senedi"},
    {"KASA", "kasa hareketi"},
    {"KKARTITAKSIT", "kredi kartı taksiti"},
};

// Returns the first column of the result row as an int; it serves both the money counts and the
// invoice count.
int count(Transaction &tr, const QString &sql, const QVariantMap &params)
{
    Query q(&tr);
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    return q.value(0).toInt();
}

} // namespace

QString StudentDeletion::refusal(Transaction &tr, const QVariant &studentId)
{
    QStringList found;
    for (const MoneyDocument &doc : moneyDocuments) {
        const int n = count(tr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OGRENCIID = :ogr").arg(QLatin1String(doc.table)),
                            {{QStringLiteral("ogr"), studentId}});
        if (n > 0)
            found << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(doc.name));
    }
    if (found.isEmpty())
        return {};
    // For example, "2 sözleşmesi" and "1 senedi" give "2 sözleşmesi ve 1 senedi", and three items
    // give "a, b ve c". A single item stands alone.
    const QString last = found.takeLast();
    const QString list = found.isEmpty() ? last : found.join(QStringLiteral(", ")) + QStringLiteral(" ve ") + last;
    return QStringLiteral("Öğrencinin %1 bulunmakta!\nBunlar kendi ekranlarından silinmeden öğrenci silinemez.").arg(list);
}

int StudentDeletion::invoiceCount(Transaction &tr, const QVariant &studentId, const QString &branchNo)
{
    return count(tr, QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE SUBENO = :sube AND ILISKILIOGRENCI = :ogr"),
                 {{QStringLiteral("sube"), branchNo}, {QStringLiteral("ogr"), studentId}});
}

void StudentDeletion::run(Dataset &students)
{
    Transaction &tr = *students.transaction();
    const QVariant id = students.value(QStringLiteral("ID"));
    try {
        Query q(&tr);
        // One Query is reused: for each table the DELETE text is set and :ogr is bound again
        // before it runs.
        for (const char *table : ownTables) {
            q.setSql(QStringLiteral("DELETE FROM %1 WHERE OGRENCIID = :ogr").arg(QLatin1String(table)));
            q.param(QStringLiteral("ogr")) = id;
            q.exec();
        }
        q.close();
        // The own records go before the student row, so none is left referring to a removed ID.
        students.remove();
        Records::commit(tr);
    } catch (...) {
        tr.rollbackRetaining();
        // The row may have left the list before the rollback brought it back.
        students.reopen();
        throw;
    }
}
