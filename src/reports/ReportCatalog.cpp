/*
 * Describes, for the report designer, which datasets and variables a template may use and where
 * each is filled. designerSources walks the fixed kDatasets and kVariables tables in order, taking
 * each dataset's fields from the caller's open datasets or, failing that, from the database
 * columns of its table, and captions each field through fieldCaptions. Names the caller supplies
 * that the tables do not know are appended afterwards with empty caption and source, so no open
 * dataset goes unlisted.
 */
#include "reports/ReportCatalog.h"

#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"

namespace {

// Source labels: each catalog entry carries one, and designerSources passes it to the designer as
// the entry's source text.
const char *const kAlways = "Program";
const char *const kCard = "Öğrenci Kartı";
const char *const kNotePrint = "Senet Yazdırma";
const char *const kContractPrint = "Sözleşme Yazdırma";
const char *const kNotePayments = "Senet Ödemeleri";
const char *const kCollection = "Tahsilat";
const char *const kInvoice = "Fatura";
const char *const kDailyCash = "Günlük Kasa Raporu";
const char *const kObservation = "Gözlem Formu";

// One dataset a template can bind by name; table is consulted only when that dataset is not open,
// to list its columns.
struct DatasetEntry {
    const char *name;
    const char *caption;
    const char *source;
    const char *table;   // whose columns the dataset carries
};

// Order here is the order in the designer. Several names share a table, e.g. rpOgrenci and rpBilgi
// both read OGRENCI's columns and three entries read KASA's, so while closed they offer the same
// fields.
const DatasetEntry kDatasets[] = {
    {"kurum", "Kurum Bilgileri", kAlways, "KURUM"},
    {"rpOgrenci", "Öğrenci", kCard, "OGRENCI"},
    {"rpBilgi", "Öğrenci Bilgileri", kCard, "OGRENCI"},
    {"rpAnne", "Anne", kCard, "ANNEBILGISI"},
    {"rpBaba", "Baba", kCard, "BABABILGISI"},
    {"rpUcuncusahis", "Üçüncü Kişi", kCard, "OGRENCI_UCUNCUKISI"},
    {"rpSaglik", "Sağlık Bilgileri", kCard, "OGRENCI_SAGLIK"},
    {"rpSinif", "Öğrencinin Kayıtları", kCard, "EGITIMLER"},
    {"rpSozlesme", "Sözleşmeler", kCard, "SOZLESME"},
    {"rpSenetler", "Seçili Sözleşmenin Senetleri", kCard, "SENETLER"},
    {"rpSenetHafiza", "Makbuzdaki Senetler", kCollection, "SENETLER"},
    {"rpEgitim", "Sözleşmedeki Eğitimler", kContractPrint, "EGITIMLER"},
    {"rpsenet2", "Senedin Ödemeleri", kNotePayments, "KASA"},
    {"rpFaturaust", "Fatura", kInvoice, "FATURA"},
    {"rpfaturaalt", "Fatura Satırları", kInvoice, "FATURADETAY"},
    {"rpGelir", "Aralığın Gelirleri", kDailyCash, "KASA"},
    {"rpGider", "Aralığın Giderleri", kDailyCash, "KASA"},
    {"rpAnekdot", "Anekdot kaydı", kObservation, "ANEKDOT"},
    {"rpGozlem", "Sistematik gözlem formu", kObservation, "SISTEMATIKGOZLEMFORMU"},
    {"rpOyunGozlem", "Oyun gözlem formu", kObservation, "OYUNGOZLEMFORMU"},
};

struct VariableEntry {
    const char *name;
    const char *caption;
    const char *source;
};

// The variables kept in the catalog, in designer order; any other name passed to designerSources
// is listed after them with no caption.
const VariableEntry kVariables[] = {
    {"kullanici", "Kullanıcı adı", kAlways},
    {"donemadi", "Çalışılan dönemin adı", kAlways},
    {"senetvadetarihi", "Senedin vade tarihi", kCard},
    {"senetodememiktari", "Senedin ödenen tutarı", kCard},
    {"senetborc", "Senetlerin toplam borcu", kCard},
    {"senetalacak", "Senetlerin toplam ödemesi", kCard},
    {"senetkalan", "Senetlerin kalan borcu", kCard},
    {"toplamsayfa", "Senet sayısı", kCard},
    {"senetyaziyla", "Senedin ödenen tutarı yazıyla", kCard},
    {"senetyaziylavade", "Senedin vade tutarı yazıyla", kCard},
    {"senetyaziylavade_birimsiz", "Senedin vade tutarı yazıyla, TL/KR yazmadan", kCard},
    {"sozlesmeyaziyla", "Sözleşme tutarı yazıyla", kCard},
    {"velitckimlikno", "Velinin T.C. kimlik numarası", kCard},
    {"veliadi", "Velinin adı soyadı", kCard},
    {"veliadres", "Velinin ev adresi", kCard},
    {"cinsiyet", "\"oğlum\" ya da \"kızım\"", kCard},
    {"sinifbilgi", "Son kaydın sınıfı", kCard},
    {"sinifbilgisi", "Seçili kaydın sınıfı", kCard},
    {"ogrenimbilgi", "Seçili kaydın öğrenim şekli", kCard},
    {"vtarihi", "Vade tarihi", kNotePrint},
    {"sgeneltutar", "Senet tutarı", kNotePrint},
    {"senetyaziylagenel", "Senet tutarı yazıyla", kNotePrint},
    {"duzenlenenkisi", "Düzenlenen kişi", kContractPrint},
    {"baslamatar", "Başlama tarihi", kContractPrint},
    {"bitistar", "Bitiş tarihi", kContractPrint},
    {"tamgunucret", "Tam gün ücreti", kContractPrint},
    {"yarimgunucret", "Yarım gün ücreti", kContractPrint},
    {"duzenlemetarihi", "Düzenleme tarihi", kContractPrint},
    {"hizmetadi", "Hizmet adı", kContractPrint},
    {"sure", "Süre", kContractPrint},
    {"digerbilgi", "Diğer bilgi", kContractPrint},
    {"odemesekli", "Ödeme şekli", kContractPrint},
    {"senetyaziyla2", "Ödeme tutarı yazıyla", kNotePayments},
};

// Captions of the columns templates print most; others show their name alone.
const QHash<QString, QString> &fieldCaptions()
{
    // Built once, on first use, by an immediately invoked lambda; a static local is initialised
    // only once even with concurrent callers.
    static const QHash<QString, QString> captions = [] {
        const std::pair<const char *, const char *> list[] = {
            {"ID", "Kayıt numarası"}, {"ADI", "Adı"}, {"SOYADI", "Soyadı"}, {"ADISOYADI", "Adı soyadı"},
            {"OKULNO", "Okul numarası"}, {"TCKIMLIKNO", "T.C. kimlik numarası"}, {"CINSIYETI", "Cinsiyeti"},
            {"DOGUMTARIHI", "Doğum tarihi"}, {"DOGUMYERI", "Doğum yeri"}, {"KANGRUBU", "Kan grubu"},
            {"SINIFI", "Sınıfı"}, {"OKULU", "Okulu"}, {"OGRENIMSEKLI", "Öğrenim şekli"},
            {"KAYITTARIHI", "Kayıt tarihi"}, {"KAYITSAATI", "Kayıt saati"}, {"KAYDIALAN", "Kaydı alan"},
            {"OGRENCIADRES", "Öğrencinin adresi"}, {"OTURDUGUEVADRESI", "Oturduğu ev adresi"},
            {"OGRENCICEPTEL", "Öğrencinin cep telefonu"}, {"OGRENCIEVTEL", "Öğrencinin ev telefonu"},
            {"VELIADISOYADI", "Velinin adı soyadı"}, {"VELICEPTELEFONU", "Velinin cep telefonu"},
            {"VELIEVADRESI", "Velinin ev adresi"}, {"VELIISADRESI", "Velinin iş adresi"},
            {"VELIEVTELEFONU", "Velinin ev telefonu"}, {"VELIISTELEFONU", "Velinin iş telefonu"},
            {"VELIMESLEGI", "Velinin mesleği"}, {"FATURAUNVANI", "Fatura unvanı"}, {"FATURAADRESI", "Fatura adresi"},
            {"VERGIDAIRESI", "Vergi dairesi"}, {"VERGINO", "Vergi numarası"}, {"SERVISGUZERGAHI", "Servis güzergâhı"},
            {"EVADRESI", "Ev adresi"}, {"ISADRESI", "İş adresi"}, {"CEPTELEFONU", "Cep telefonu"},
            {"EVTELEFONU", "Ev telefonu"}, {"ISTELEFONU", "İş telefonu"}, {"MESLEGI", "Mesleği"},
            {"EMAILADRESI", "E-posta adresi"}, {"YAKINLIGI", "Yakınlığı"}, {"SAGLIKDURUMU", "Sağlık durumu"},
            {"ACIKLAMA", "Açıklama"}, {"ACIKLAMALAR", "Açıklamalar"},
            {"SIRKETADI", "Kurumun adı"}, {"RESMIKURUMADI", "Resmî adı"}, {"ADRES", "Adres"},
            {"TELEFON1", "Telefon 1"}, {"TELEFON2", "Telefon 2"}, {"TELEFON3", "Telefon 3"}, {"FAX", "Faks"},
            {"EMAIL", "E-posta"}, {"KURUMLOGO", "Logo"}, {"SUBE", "Şube adı"}, {"SUBENO", "Şube numarası"},
            {"GOREVLI1", "Görevli 1"}, {"GOREVI1", "Görevi 1"}, {"GOREVLI2", "Görevli 2"}, {"GOREVI2", "Görevi 2"},
            {"SOZLESMENO", "Sözleşme numarası"}, {"SOZLESMETARIHI", "Sözleşme tarihi"},
            {"TOPLAMTUTAR", "Toplam tutar"}, {"PESINAT", "Peşinat"}, {"PESINATODEMESEKLI", "Peşinat ödeme şekli"},
            {"KALANTUTAR", "Kalan tutar"}, {"VADESAYISI", "Vade sayısı"}, {"BORCLUADISOYADI", "Borçlunun adı soyadı"},
            {"BORCLUADRESI", "Borçlunun adresi"}, {"BORCLUTELEFONU", "Borçlunun telefonu"},
            {"BORCLUKEFILADI", "Kefilin adı"}, {"BORCLUKEFILTCKIMLIKNO", "Kefilin T.C. kimlik numarası"},
            {"BORCLUKEFILTELEFONU", "Kefilin telefonu"}, {"VADETARIHI", "Vade tarihi"},
            {"VADEMIKTARI", "Vade tutarı"}, {"ODEMEMIKTARI", "Ödenen tutar"}, {"ODEMETARIHI", "Ödeme tarihi"},
            {"ODEMEDURUMU", "Ödendi mi"}, {"IPTAL", "İptal"}, {"SENETTURU", "Senet türü"},
            {"BASLAMATARIHI", "Başlama tarihi"}, {"BITISTARIHI", "Bitiş tarihi"}, {"DURUMU", "Durumu"},
            {"DONEMI", "Dönemi"}, {"DONEMID", "Dönemi"}, {"OGRENCIID", "Öğrencinin kayıt numarası"},
        };
        QHash<QString, QString> hash;
        // Keys are ASCII column names, taken as Latin-1; captions hold Turkish letters and are
        // decoded as UTF-8.
        for (const auto &[name, caption] : list)
            hash.insert(QLatin1String(name), QString::fromUtf8(caption));
        return hash;
    }();
    return captions;
}

// Returns the table's column names, or an empty list when there is no data module or the query
// fails.
QStringList columnsOf(const char *table)
{
    if (!dModulKres)
        return {};
    try {
        return dModulKres->db.tableColumns(QLatin1String(table));
    } catch (const DbError &) {
        return {};   // an older database without the table: the picker lists no fields
    }
}

// Captions are looked up by the upper-cased name, so "adi" and "ADI" both get "Adı"; a name
// missing from the hash gets an empty caption from QHash::value.
QList<ReportDesignerField> fieldsOf(const QStringList &names)
{
    QList<ReportDesignerField> fields;
    for (const QString &name : names)
        fields.append({name, fieldCaptions().value(name.toUpper())});
    return fields;
}

} // namespace

namespace ReportCatalog {

// open maps each open dataset's name to its current field names; variables lists variable names
// the caller knows about.
ReportDesignerSources designerSources(const QHash<QString, QStringList> &open, const QStringList &variables)
{
    ReportDesignerSources sources;
    for (const DatasetEntry &entry : kDatasets) {
        const QString name = QLatin1String(entry.name);
        // An open dataset's own field list is used as it stands, even if it differs from the
        // table; only a closed one costs a query for its table's columns.
        const QStringList fields = open.contains(name) ? open.value(name) : columnsOf(entry.table);
        sources.datasets.append({name, QString::fromUtf8(entry.caption), QString::fromUtf8(entry.source), fieldsOf(fields)});
    }
    // Open datasets the catalog does not name are appended after the catalog entries, with empty
    // caption and source.
    for (auto it = open.cbegin(); it != open.cend(); ++it) {
        if (!sources.datasetNames().contains(it.key()))
            sources.datasets.append({it.key(), QString(), QString(), fieldsOf(it.value())});
    }
    // known collects the catalog's variable names so that a caller's name already in the catalog
    // is not listed a second time.
    QStringList known;
    for (const VariableEntry &entry : kVariables) {
        known << QLatin1String(entry.name);
        sources.variables.append({known.last(), QString::fromUtf8(entry.caption), QString::fromUtf8(entry.source)});
    }
    for (const QString &name : variables)
        if (!known.contains(name))
            sources.variables.append({name, QString(), QString()});
    return sources;
}

} // namespace ReportCatalog
