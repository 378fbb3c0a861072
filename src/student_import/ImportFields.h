#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The fields a spreadsheet row can fill, in the order the import screen shows them.
enum class ImportField {
    Adi, Soyadi, OkulNo, TcKimlikNo, EvTel, IsTel, CepTel, Adres, Servis, Guzergah, DogumTarihi, DogumYeri,
    Referansi, OzelAlan, AnneAdi, AnneTel, BabaAdi, BabaTel, BabaMeslek,
};

struct ImportFieldDef {
    ImportField field;
    QString caption;  // the screen's label
    QString table;    // OGRENCI, ANNEBILGISI or BABABILGISI
    QString column;
};

const QList<ImportFieldDef> &importFields();

// Where each field stands in the sheet (1-based column, 0 = not imported) and the
// first data row (1-based).
struct ImportMapping {
    QHash<ImportField, int> columns;
    int startRow = 1;

    int column(ImportField field) const { return columns.value(field, 0); }
};

// One row of the sheet as it will be imported, with what is wrong with it.
struct ImportRow {
    int sheetRow = 0;                   // 1-based, as the spreadsheet numbers it
    QHash<ImportField, QString> values;  // mapped fields, trimmed text
    QDate birthDate;                    // read from a date cell or a day.month.year text
    QStringList problems;               // in Turkish, shown in the preview
    bool blocked = false;               // cannot be imported (no name, impossible date, bad 1/0)
    bool keep = true;                   // the user's choice in the preview

    QString value(ImportField field) const { return values.value(field); }
};
