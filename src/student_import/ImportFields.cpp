/*
 * Holds the single table that links each import field to its on-screen caption and to the table
 * and column it fills. Entries follow the enum's order, which is also the order ImportPreview
 * visits the fields.
 */
#include "student_import/ImportFields.h"

const QList<ImportFieldDef> &importFields()
{
    // These locals are only used while the static list is built on the first call. Later calls
    // return the same list without rebuilding it.
    const QString ogrenci = QStringLiteral("OGRENCI");
    const QString anne = QStringLiteral("ANNEBILGISI");
    const QString baba = QStringLiteral("BABABILGISI");
    // The table name tells apart fields that share a column name. For example, AnneAdi and BabaAdi
    // both fill ADISOYADI, once in ANNEBILGISI and once in BABABILGISI.
    static const QList<ImportFieldDef> list{
        {ImportField::Adi, QStringLiteral("Adı"), ogrenci, QStringLiteral("ADI")},
        {ImportField::Soyadi, QStringLiteral("Soyadı"), ogrenci, QStringLiteral("SOYADI")},
        {ImportField::OkulNo, QStringLiteral("Öğrenci No"), ogrenci, QStringLiteral("OKULNO")},
        {ImportField::TcKimlikNo, QStringLiteral("TC Kimlik No"), ogrenci, QStringLiteral("TCKIMLIKNO")},
        {ImportField::EvTel, QStringLiteral("Ev Telefonu"), ogrenci, QStringLiteral("OGRENCIEVTEL")},
        {ImportField::IsTel, QStringLiteral("İş Telefonu"), ogrenci, QStringLiteral("OGRENCIISTEL")},
        {ImportField::CepTel, QStringLiteral("Cep Telefonu"), ogrenci, QStringLiteral("OGRENCICEPTEL")},
        {ImportField::Adres, QStringLiteral("Adres"), ogrenci, QStringLiteral("OGRENCIADRES")},
        {ImportField::Servis, QStringLiteral("Servis Kullanımı"), ogrenci, QStringLiteral("SERVISLI")},
        {ImportField::Guzergah, QStringLiteral("Güzergah"), ogrenci, QStringLiteral("SERVISGUZERGAHI")},
        {ImportField::DogumTarihi, QStringLiteral("Doğum Tarihi"), ogrenci, QStringLiteral("DOGUMTARIHI")},
        {ImportField::DogumYeri, QStringLiteral("Memleketi"), ogrenci, QStringLiteral("DOGUMYERI")},
        {ImportField::Referansi, QStringLiteral("Referansı"), ogrenci, QStringLiteral("REFERANSI")},
        {ImportField::OzelAlan, QStringLiteral("Özel Alan"), ogrenci, QStringLiteral("OZELALAN3")},
        {ImportField::AnneAdi, QStringLiteral("Anne İsim"), anne, QStringLiteral("ADISOYADI")},
        {ImportField::AnneTel, QStringLiteral("Anne Tel."), anne, QStringLiteral("CEPTELEFONU")},
        {ImportField::BabaAdi, QStringLiteral("Baba İsim"), baba, QStringLiteral("ADISOYADI")},
        {ImportField::BabaTel, QStringLiteral("Baba Tel."), baba, QStringLiteral("CEPTELEFONU")},
        {ImportField::BabaMeslek, QStringLiteral("Baba Meslek."), baba, QStringLiteral("MESLEGI")},
    };
    // The reference is to the function's static list, so it stays valid for the rest of the
    // program.
    return list;
}
