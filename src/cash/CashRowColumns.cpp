/*
 * Adds the shared cash-row columns to a grid, maps the numeric type to its income or expense
 * label, turns on the filter row and adds the footer count and money sum.
 */
#include "cash/CashRowColumns.h"

#include "platform/ui/DataGrid.h"

void addCashRowColumns(DataGrid *grid)
{
    // ISLEMTURU holds a number: 1 shows as Gelir and 2 as Gider.
    grid->addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"), 60)
        .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
    grid->addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"), 90);
    grid->addColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem"), 150);
    grid->addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grid->addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 110).money();
    // The reference kind is what appears under the "İşlem Açıklama" heading.
    grid->addColumn(QStringLiteral("REFERANSTURU"), QStringLiteral("İşlem Açıklama"), 160);
    grid->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 90);
    grid->addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı"), 150);
    grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 240);
    grid->setFilterRowVisible(true);
    // Under the wide type column: a count of thousands does not fit under "Türü".
    grid->addSummary(QStringLiteral("ISLEMADI"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));
    grid->addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
}
