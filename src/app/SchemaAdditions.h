#pragma once

#include <QStringList>

// "Bilgi Kontrol": adds the invoice columns to OGRENCI on databases made before
// they existed. Only the columns the database lacks are added, each committed on
// its own; returns their names (empty when the database was up to date).
QStringList addInvoiceColumns();

// The command: the additions, then "İşlem Tamamlandı." or, when nothing was
// missing, a notice that the database is up to date.
void bilgiKontrol();
