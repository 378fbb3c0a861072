/*
 * Adds the shared activity columns to a grid in a fixed order and fixed widths, with the activity
 * amount shown as money. A separate check column for the activity's DURUMU flag is added on its
 * own, only where a grid asks for it.
 */
#include "activities/ActivityColumns.h"

#include "platform/ui/DataGrid.h"

void addActivityColumns(DataGrid *grid)
{
    grid->addColumn(QStringLiteral("FAALIYETADI"), QStringLiteral("Etkinlik Adı"), 150);
    grid->addColumn(QStringLiteral("BASLANGICTARIHI"), QStringLiteral("Başlangıç Tarihi"), 85, ColumnKind::Date);
    grid->addColumn(QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi"), 85, ColumnKind::Date);
    grid->addColumn(QStringLiteral("OGRETMEN"), QStringLiteral("Faaliyeti Yapacak Öğretmen"), 130);
    grid->addColumn(QStringLiteral("FAALIYETIDISARIDANYAPAN"), QStringLiteral("Etkinlik Aldığımız Kişi veya Kurum"), 150);
    grid->addColumn(QStringLiteral("FAALIYETTOPLAMTUTAR"), QStringLiteral("Etkinlik Tutarı"), 95).money();
    grid->addColumn(QStringLiteral("KISAACIKLAMA"), QStringLiteral("Kısa Açıklama"), 150);
    grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Notlar"), 150);
    grid->addColumn(QStringLiteral("OZELALAN1"), QStringLiteral("Özel Alan-1"), 100);
    grid->addColumn(QStringLiteral("OZELALAN2"), QStringLiteral("Özel Alan-2"), 100);
}

void addActivityStateColumn(DataGrid *grid)
{
    grid->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 55, ColumnKind::Check);
}
