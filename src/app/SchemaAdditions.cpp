/*
 * Adds the four invoice columns to OGRENCI one by one where they are missing and reports the
 * result. Each column is looked up in the catalogue first, so a second run adds nothing; the
 * additions go through dModulKres's shared tmpSql and transaction.
 */
#include "app/SchemaAdditions.h"

#include "data/uDmodulKres.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"

namespace {

struct Addition {
    const char *column;
    const char *statement;
};

bool hasColumn(Query &sql, const QString &column)
{
    // Catalogue field names are padded, hence the trim before comparing with the bare column name.
    sql.setSql(QStringLiteral("select count(*) from rdb$relation_fields "
                              "where rdb$relation_name = 'OGRENCI' and trim(rdb$field_name) = :kolon"));
    sql.setParam(QStringLiteral("kolon"), column);
    sql.exec();
    const bool exists = sql.value(0).toInt() > 0;
    sql.close();
    return exists;
}

} // namespace

QStringList addInvoiceColumns()
{
    static const Addition additions[] = {
        {"FATURAADRESI", "ALTER TABLE ogrenci ADD FATURAADRESI varchar(250)"},
        {"FATURAUNVANI", "ALTER TABLE ogrenci ADD FATURAUNVANI varchar(200)"},
        {"VERGIDAIRESI", "ALTER TABLE ogrenci ADD VERGIDAIRESI varchar(80)"},
        {"VERGINO", "ALTER TABLE ogrenci ADD VERGINO varchar(20)"},
    };
    Query &sql = dModulKres->tmpSql;
    QStringList added;
    for (const Addition &addition : additions) {
        const QString column = QString::fromLatin1(addition.column);
        if (hasColumn(sql, column))
            continue;
        sql.setSql(QString::fromLatin1(addition.statement));
        sql.exec();
        // commitRetaining keeps the shared transaction open; if a later ALTER fails, the columns
        // before it stay added.
        dModulKres->tr.commitRetaining();
        added << column;
    }
    return added;
}

void bilgiKontrol()
{
    QStringList added;
    // When guarded reports a failure, no message is shown from here.
    if (!guarded([&added] { added = addInvoiceColumns(); }))
        return;
    if (added.isEmpty()) {
        Messages::info(QStringLiteral("Veritabanı güncel: öğrencilerin fatura bilgileri için eklenecek alan yok."));
        return;
    }
    Messages::show({QStringLiteral("Onay"), QStringLiteral("İşlem Tamamlandı."), Messages::Icon::Warning,
                    Messages::Buttons::Ok});
}
