/*
 * Describes the three observation forms as data: table, optional id generator, dataset and object
 * names, captions, report template and dataset, list columns and editor fields. Each kind is built
 * once, on first use, in a function-local static and returned by reference, and all() holds
 * pointers to those same three objects. defineList turns a kind into the list query of a dataset,
 * either for one student or for the session's branch and term.
 */
#include "observations/ObservationKind.h"

#include "platform/db/Dataset.h"
#include "session/Oturum.h"

namespace {

using Editor = ObservationKind::Editor;

// The anecdote is the only kind given a generator; the other two leave it empty, and defineList
// then sets none.
ObservationKind makeAnecdote()
{
    ObservationKind k;
    k.table = QStringLiteral("ANEKDOT");
    k.generator = QStringLiteral("GEN_ANEKDOT_ID");
    k.datasetName = QStringLiteral("tblAnekdot");
    k.objectName = QStringLiteral("AnekdotFormu");
    k.listCaption = QStringLiteral("Anekdot Kayıt Formları");
    k.title = QStringLiteral("ANEKDOT KAYIT FORMU");
    k.templateName = QStringLiteral("anekdotformu");
    k.reportDataset = QStringLiteral("rpAnekdot");
    k.reportCaption = QStringLiteral("Anekdot Kayıt Formu");
    k.commandCaption = QStringLiteral("Anekdot Kayıtları");
    // The anecdote's columns leave out OGRENCIID and TARIH, which appear only among its fields.
    k.columns = {
        {QStringLiteral("KAYITTUTAN"), QStringLiteral("Kayıt Tutan")},
        {QStringLiteral("GOZLENENDURUM"), QStringLiteral("Gözlenen Durum")},
        {QStringLiteral("GOZLENENMEKAN"), QStringLiteral("Gözlenen Mekan ve Çocuk Grubu")},
        {QStringLiteral("DETAYLAR"), QStringLiteral("Detaylar")},
        {QStringLiteral("YORUMLAR"), QStringLiteral("Yorumlar")},
    };
    k.fields = {
        {QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci"), Editor::Student},
        {QStringLiteral("KAYITTUTAN"), QStringLiteral("Kayıt Tutan"), Editor::Line},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), Editor::Date},
        {QStringLiteral("GOZLENENDURUM"), QStringLiteral("Gözlenen Durum"), Editor::Memo},
        {QStringLiteral("GOZLENENMEKAN"), QStringLiteral("Gözlenen Mekan ve Çocuk Grubu"), Editor::Memo},
        {QStringLiteral("DETAYLAR"), QStringLiteral("Detaylar"), Editor::Memo},
        {QStringLiteral("YORUMLAR"), QStringLiteral("Yorumlar"), Editor::Memo},
    };
    return k;
}

ObservationKind makeSystematic()
{
    ObservationKind k;
    k.table = QStringLiteral("SISTEMATIKGOZLEMFORMU");
    // Systematic and play share the dataset name tblGozlem but differ in table, template and
    // report dataset.
    k.datasetName = QStringLiteral("tblGozlem");
    k.objectName = QStringLiteral("SistematikGozlemFormu");
    k.listCaption = QStringLiteral("Sistematik Gözlem Formu");
    k.title = QStringLiteral("SİSTEMATİK GÖZLEM FORMU");
    k.templateName = QStringLiteral("sistematikgozlem");
    k.reportDataset = QStringLiteral("rpGozlem");
    k.reportCaption = QStringLiteral("Sistematik Gözlem Formu");
    k.commandCaption = QStringLiteral("Sistematik Gözlem Formu");
    k.columns = {
        {QStringLiteral("GOZLEMYAPANOGRETMEN"), QStringLiteral("Gözlemi Yapan Öğretmen")},
        {QStringLiteral("ZAMANARALIGI"), QStringLiteral("Zaman Aralığı")},
        {QStringLiteral("ETKINLIKORTAM"), QStringLiteral("Etkinlik - Ortam")},
        {QStringLiteral("DETAYLAR"), QStringLiteral("Detaylar")},
        {QStringLiteral("DETAYLAR_2"), QStringLiteral("Detaylar -2")},
        {QStringLiteral("GOZLEMNEDENI"), QStringLiteral("Gözlem Nedeni")},
        {QStringLiteral("YORUMVEONERILER"), QStringLiteral("Yorum ve Öneriler")},
    };
    k.fields = {
        {QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci"), Editor::Student},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), Editor::Date},
        {QStringLiteral("GOZLEMYAPANOGRETMEN"), QStringLiteral("Gözlem Yapan Öğretmen"), Editor::Teacher},
        {QStringLiteral("ZAMANARALIGI"), QStringLiteral("Zaman Aralığı"), Editor::Line},
        {QStringLiteral("ETKINLIKORTAM"), QStringLiteral("Etkinlik - Ortam"), Editor::Memo},
        {QStringLiteral("DETAYLAR"), QStringLiteral("Detaylar"), Editor::Memo},
        {QStringLiteral("DETAYLAR_2"), QStringLiteral("Detaylar -2"), Editor::Memo},
        {QStringLiteral("GOZLEMNEDENI"), QStringLiteral("Gözlem Nedeni"), Editor::Memo},
        {QStringLiteral("YORUMVEONERILER"), QStringLiteral("Yorumlar ve Öneriler"), Editor::Memo},
    };
    return k;
}

ObservationKind makePlay()
{
    ObservationKind k;
    k.table = QStringLiteral("OYUNGOZLEMFORMU");
    k.datasetName = QStringLiteral("tblGozlem");
    k.objectName = QStringLiteral("OyunGozlemFormu");
    k.listCaption = QStringLiteral("Oyun Gözlem Formu");
    k.title = QStringLiteral("OYUN GÖZLEM FORMU");
    k.templateName = QStringLiteral("oyungozlem");
    k.reportDataset = QStringLiteral("rpOyunGozlem");
    k.reportCaption = QStringLiteral("Oyun Gözlem Formu");
    k.commandCaption = QStringLiteral("Oyun Gözlem Formu");
    k.columns = {
        {QStringLiteral("GOZLEMYAPANOGRETMEN"), QStringLiteral("Gözlemi Yapan Öğretmen")},
        {QStringLiteral("OYUNMATERYALI"), QStringLiteral("Oyun Materyali")},
        {QStringLiteral("OYUNARKADASLARI"), QStringLiteral("Oyun Arkadaşları")},
        {QStringLiteral("OYUNTIPI"), QStringLiteral("Oyun Tipi")},
        {QStringLiteral("DAVRANISLARI"), QStringLiteral("Davranışları")},
    };
    k.fields = {
        {QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci"), Editor::Student},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), Editor::Date},
        {QStringLiteral("GOZLEMYAPANOGRETMEN"), QStringLiteral("Gözlem Yapan Öğretmen"), Editor::Teacher},
        {QStringLiteral("OYUNMATERYALI"),
         QStringLiteral("Oynadığı Oyun Köşesi ve Oyun Materyali\n(Blok, fen, müzik,kitap,dramatizasyon,sanat,vb.)"),
         Editor::Memo},
        {QStringLiteral("OYUNARKADASLARI"),
         QStringLiteral("Oyun Arkadaşları\n(Yaş ve cinsiyet bakımından oyun arkadaşı olarak kimleri tercih ediyor?)"),
         Editor::Memo},
        {QStringLiteral("OYUNTIPI"),
         QStringLiteral("Oyun Tipi\n(İzole(yalnız),paralel,beraber,kooperatif,yapı,inşa,sembolik vb.)"), Editor::Memo},
        {QStringLiteral("DAVRANISLARI"),
         QStringLiteral("Oyun Davranışları\n(Oyun içinde üslendiği rolleri sorumluluklar ve iletişim özellikleri)"),
         Editor::Memo},
    };
    return k;
}

} // namespace

const ObservationKind &ObservationKind::anecdote()
{
    // Initialised once, on the first call, even with concurrent callers; the returned reference
    // stays valid for the rest of the program.
    static const ObservationKind kind = makeAnecdote();
    return kind;
}

const ObservationKind &ObservationKind::systematic()
{
    static const ObservationKind kind = makeSystematic();
    return kind;
}

const ObservationKind &ObservationKind::play()
{
    static const ObservationKind kind = makePlay();
    return kind;
}

const QList<const ObservationKind *> &ObservationKind::all()
{
    // Order is anecdote, systematic, play; the pointers are the accessors' own statics, so
    // comparing a pointer with &play() and the like identifies a kind.
    static const QList<const ObservationKind *> kinds{&anecdote(), &systematic(), &play()};
    return kinds;
}

// A studentId above 0 selects every form of that student whatever its branch and term; 0 or less
// selects the session's branch and term, e.g. 0 gives WHERE f.SUBENO = :sube AND f.DONEMID =
// :donem. COALESCE turns missing name parts into '' and TRIM drops the leftover space, so a form
// with no matching student shows an empty name.
void ObservationKind::defineList(Dataset &dataset, int studentId) const
{
    // The child's name is joined rather than looked up in the branch's name list:
    // opened from the card, the list also shows forms written in other branches.
    const QString select = QStringLiteral(
        "SELECT f.*, TRIM(COALESCE(o.ADI, '') || ' ' || COALESCE(o.SOYADI, '')) AS %1"
        " FROM %2 f LEFT JOIN OGRENCI o ON o.ID = f.OGRENCIID WHERE %3 ORDER BY f.TARIH, f.ID")
                               .arg(studentNameField(), table,
                                    studentId > 0 ? QStringLiteral("f.OGRENCIID = :ogrid")
                                                  : QStringLiteral("f.SUBENO = :sube AND f.DONEMID = :donem"));
    // The dataset is closed before its SQL changes so the new query applies at the next open;
    // defineList itself does not open it.
    dataset.close();
    dataset.setSelectSql(select);
    dataset.setUpdateTable(table);
    if (!generator.isEmpty())
        dataset.setGenerator(generator);
    // Only the parameters named in the chosen WHERE clause are set.
    if (studentId > 0) {
        dataset.setParam(QStringLiteral("ogrid"), studentId);
    } else {
        dataset.setParam(QStringLiteral("sube"), Oturum.branchNo);
        dataset.setParam(QStringLiteral("donem"), Oturum.termId);
    }
}
