#include "app/SchemaAdditions.h"

#include "data/uDmodulKres.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"

void addInvoiceColumns()
{
    static const char *const statements[] = {
        "ALTER TABLE ogrenci ADD FATURAADRESI varchar(250)",
        "ALTER TABLE ogrenci ADD FATURAUNVANI varchar(200)",
        "ALTER TABLE ogrenci ADD VERGIDAIRESI varchar(80)",
        "ALTER TABLE ogrenci ADD VERGINO varchar(20)",
    };
    Query &sql = dModulKres->tmpSql;
    for (const char *statement : statements) {
        sql.setSql(QString::fromLatin1(statement));
        sql.exec();
        dModulKres->tr.commitRetaining();
    }
}

void bilgiKontrol()
{
    if (!guarded(&addInvoiceColumns))
        return;
    Messages::show({QStringLiteral("Onay"), QStringLiteral("İşlem Tamamlandı."), Messages::Icon::Warning,
                    Messages::Buttons::Ok});
}
