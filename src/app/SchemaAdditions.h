#pragma once

// "Bilgi Kontrol": adds the invoice columns to OGRENCI on databases made before
// they existed. Each statement commits on its own; the first that fails (the
// column is there already) throws DbError and the ones before it stay.
void addInvoiceColumns();

// The command: the additions, then "İşlem Tamamlandı." or the database's error.
void bilgiKontrol();
