/*
 * Holds the ribbon's whole command layout as static data, along with a global registry of the
 * callbacks behind it. The page, group and command lists are built once, on first use. build turns
 * them into ribbon pages, groups, buttons, menus and items, and connects each action to the
 * caller's run function, which receives the matching CommandDef. applyRights shows a command only
 * when all its rights read 1, its action key is registered, and, for a menu, at least one child is
 * shown. Actions must therefore be registered before applyRights runs, and a parent menu must come
 * before its items in the table.
 */
#include "app/CommandTable.h"

#include "platform/ui/Ribbon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

// One table is shared by every caller. It is created on first use and kept for the program's
// lifetime, and every other CommandActions member goes through it.
QHash<QString, CommandActions::Action> &CommandActions::actions()
{
    static QHash<QString, Action> registered;
    return registered;
}

void CommandActions::set(const QString &key, const std::function<void()> &action)
{
    // Wraps a plain callback so that it ignores the CommandDef it is given. A later set or
    // setForCommand with the same key replaces it.
    setForCommand(key, [action](const CommandDef &) { action(); });
}

// Stores the callback under the key, replacing any earlier one, because QHash::insert overwrites.
// The callback receives the CommandDef that was triggered.
void CommandActions::setForCommand(const QString &key, Action action)
{
    actions().insert(key, std::move(action));
}

void CommandActions::remove(const QString &key)
{
    // Removing an unknown key does nothing. A removed key's commands hide at the next applyRights.
    actions().remove(key);
}

bool CommandActions::has(const QString &key)
{
    // This drives visibility: isVisible shows a button or item only when this returns true for its
    // action key.
    return actions().contains(key);
}

bool CommandActions::run(const CommandDef &command)
{
    // The lookup uses the command's action key, not its name. Several commands sharing a key, such
    // as a ribbon button and its menu item, therefore reach one callback.
    const auto it = actions().constFind(command.action);
    // An unregistered key returns false without calling anything.
    if (it == actions().constEnd())
        return false;
    // The copy owns its callable, so the running call survives even if it replaces or removes its
    // own hash entry.
    const Action action = it.value();  // the action may re-register itself
    action(command);
    return true;
}

// Lets code outside the ribbon start a registered action by its key alone.
bool CommandActions::run(const QString &key)
{
    // Only the action key is filled in. A callback that reads other fields, such as a design
    // template name, gets empty values here.
    CommandDef command;
    command.action = key;
    return run(command);
}

void CommandActions::clear()
{
    // Drops every registration. Until actions are set again, every button and item reads as
    // invisible, and so does every menu through its children.
    actions().clear();
}

namespace {

// Object names of the two pages. Groups refer to them to choose the page they sit on.
const QString kursPage = QStringLiteral("sayfaKurs");
const QString yardimPage = QStringLiteral("sayfaYardim");

// Group names. A button or top-level menu names one of these as its parent.
const QString grpOgrenci = QStringLiteral("grpOgrenciIslemleri");
const QString grpDiger = QStringLiteral("grpDigerIslemler");
const QString grpRaporlar = QStringLiteral("grpRaporlar");
const QString grpGenel = QStringLiteral("grpGenel");
const QString grpYardim = QStringLiteral("grpYardimMenusu");

// Menu names. Items and submenus name these as their parent, and build finds the created QMenu by
// them.
const QString mnuDiger = QStringLiteral("mnuDigerIslemler");
const QString mnuSabitler = QStringLiteral("mnuSabitler");
const QString mnuDonem = QStringLiteral("mnuDonemIslemleri");
const QString mnuTasarim = QStringLiteral("mnuRaporTasarimlari");
const QString mnuTumRaporlar = QStringLiteral("mnuTumRaporlar");
const QString mnuMuhasebe = QStringLiteral("mnuMuhasebeRaporlari");

// Rights column names read through the RightsReader. Each one a command lists must read 1 for the
// command to show.
const QString TAMYETKI = QStringLiteral("TAMYETKI");
const QString KASARAPOR = QStringLiteral("KASARAPORGOREBILIR");
const QString SOZLESMERAPOR = QStringLiteral("SOZLESMERAPORGOREBILIR");

// The fields follow CommandDef's order: name, caption, icon, parent, kind, action and rights, then
// the never-shown flag set to false and an empty final field.
CommandDef button(const QString &name, const QString &caption, const QString &icon, const QString &group,
                  const QString &action, const QStringList &rights = {})
{
    return {name, caption, icon, group, CommandKind::Button, action, rights, false, {}};
}

// A menu has no action key. Its visibility comes from its rights and its children.
CommandDef menu(const QString &name, const QString &caption, const QString &icon, const QString &parent,
                const QStringList &rights = {})
{
    return {name, caption, icon, parent, CommandKind::Menu, {}, rights, false, {}};
}

// menuName must be created earlier in the table, or build finds no parent menu for the item.
CommandDef item(const QString &name, const QString &caption, const QString &icon, const QString &menuName,
                const QString &action, const QStringList &rights = {})
{
    return {name, caption, icon, menuName, CommandKind::MenuItem, action, rights, false, {}};
}

// The command is still built on the ribbon, but isVisible returns false for it whatever the
// rights.
CommandDef never(CommandDef command)
{
    command.neverShown = true;
    return command;
}

// Every design item shares CommandTable::designAction as its key and differs only by the template
// name in its final field. One registered callback therefore opens any template; for example,
// templateName kasa gives the command name tasarim_kasa.
CommandDef design(const QString &caption, const QString &templateName)
{
    return {QStringLiteral("tasarim_") + templateName, caption, QStringLiteral("document-edit"), mnuTasarim,
            CommandKind::MenuItem, CommandTable::designAction(), {}, false, templateName};
}

QList<CommandDef> makeCommands()
{
    // Commands are listed in display order, because build adds each one to its group or menu in
    // the order it appears here. Each menu comes before its items, and a submenu such as
    // mnuMuhasebe comes after its own parent menu.
    QList<CommandDef> c;
    // "Öğrenci İşlemleri"
    c << button(QStringLiteral("btnOgrenciIslemleri"), QStringLiteral("Öğrenci İşlemleri"),
                QStringLiteral("applications-education-university"), grpOgrenci, QStringLiteral("ogrenciKarti"))
      << button(QStringLiteral("btnOnKayitGorusme"), QStringLiteral("Ön Kayıt - Görüşme"),
                QStringLiteral("office-address-book"), grpOgrenci, QStringLiteral("onKayit"));

    // "Diğer İşlemler"
    c << button(QStringLiteral("btnKasa"), QStringLiteral("Kasa"), QStringLiteral("wallet-open"), grpDiger,
                QStringLiteral("kasa"), {QStringLiteral("KASAGOREBILIR")})
      << button(QStringLiteral("btnBanka"), QStringLiteral("Banka"), QStringLiteral("view-bank"), grpDiger,
                QStringLiteral("banka"))
      << button(QStringLiteral("btnKrediKarti"), QStringLiteral("Kredi Kartı"),
                QStringLiteral("view-credit-card-account"), grpDiger, QStringLiteral("krediKartiListesi"))
      << button(QStringLiteral("btnFaturalar"), QStringLiteral("Faturalar"), QStringLiteral("view-documents-finances"),
                grpDiger, QStringLiteral("faturalar"), {QStringLiteral("FATURALARIGOSTER")})
      << button(QStringLiteral("btnPersonel"), QStringLiteral("Personel"), QStringLiteral("system-users"), grpDiger,
                QStringLiteral("personel"), {QStringLiteral("PERSONELGOREBILIR")})
      << button(CommandTable::etkinlikler(), QStringLiteral("Etkinlikler"),
                QStringLiteral("view-calendar-special-occasion"), grpDiger, QStringLiteral("etkinlikler"),
                {QStringLiteral("ETKINLIKGOREBILIR")})
      << menu(mnuDiger, QStringLiteral("Diğer İşlemler"), QStringLiteral("view-pim-tasks"), grpDiger)
      << item(QStringLiteral("btnAntetliForm"), QStringLiteral("Antetli Form"), QStringLiteral("x-office-document"),
              mnuDiger, QStringLiteral("antetliForm"))
      << item(QStringLiteral("btnInsanKaynaklari"), QStringLiteral("İnsan Kaynakları"),
              QStringLiteral("user-group-properties"), mnuDiger, QStringLiteral("insanKaynaklari"))
      << item(QStringLiteral("btnSeansGirisleri"), QStringLiteral("Seans Girişleri"),
              QStringLiteral("view-calendar-day"), mnuDiger, QStringLiteral("seansGirisleri"))
      << item(QStringLiteral("btnTopluDevamsizlik"), QStringLiteral("Toplu Devamsızlık Girişi"),
              QStringLiteral("view-calendar-list"), mnuDiger, QStringLiteral("topluDevamsizlik"))
      << item(QStringLiteral("btnOyunGozlem"), QStringLiteral("Oyun Gözlem Formu"),
              QStringLiteral("applications-education-preschool"), mnuDiger, QStringLiteral("oyunGozlem"))
      << item(QStringLiteral("btnSistematikGozlem"), QStringLiteral("Sistematik Gözlem Formu"),
              QStringLiteral("view-pim-journal"), mnuDiger, QStringLiteral("sistematikGozlem"))
      << item(QStringLiteral("btnAnekdot"), QStringLiteral("Anekdot Kayıtları"), QStringLiteral("view-pim-notes"),
              mnuDiger, QStringLiteral("anekdot"))
      << item(QStringLiteral("btnPsikolog"), QStringLiteral("Psikolojik-Pedagog Öğrenci Değerlendirme"),
              QStringLiteral("user-properties"), mnuDiger, QStringLiteral("psikolog"))
      << item(QStringLiteral("btnMufredat"), QStringLiteral("Dahili Müfredat"),
              QStringLiteral("applications-education"), mnuDiger, QStringLiteral("mufredat"))
      << item(QStringLiteral("btnIhtiyacListesi"), QStringLiteral("İhtiyaç Listesi"), QStringLiteral("view-pim-tasks"),
              mnuDiger, QStringLiteral("ihtiyacListesi"))
      << item(QStringLiteral("btnYemekPlani"), QStringLiteral("Yemek Planı"),
              QStringLiteral("view-calendar-week"), mnuDiger, QStringLiteral("yemekPlani"));

    // "Raporlar"
    c << button(QStringLiteral("btnOgrenciRaporu"), QStringLiteral("Öğrenci Raporu"),
                QStringLiteral("x-office-contact"), grpRaporlar, QStringLiteral("ogrenciRaporu"))
      << button(QStringLiteral("btnSinifRaporu"), QStringLiteral("Sınıf Raporu"), QStringLiteral("view-form-table"),
                grpRaporlar, QStringLiteral("sinifRaporu"))
      << button(QStringLiteral("btnGunlukKasa"), QStringLiteral("Günlük Kasa"), QStringLiteral("view-financial-list"),
                grpRaporlar, QStringLiteral("gunlukKasa"), {KASARAPOR})
      << button(QStringLiteral("btnOdemeDurumRaporu"), QStringLiteral("Öğrenci Ödeme Durum Raporu"),
                QStringLiteral("view-bank-account"), grpRaporlar, QStringLiteral("odemeDurumRaporu"), {SOZLESMERAPOR})
      << button(QStringLiteral("btnIstatistikler"), QStringLiteral("İstatistikler"), QStringLiteral("office-chart-pie"),
                grpRaporlar, QStringLiteral("istatistikler"))
      << menu(mnuTumRaporlar, QStringLiteral("Tüm Raporlar"), QStringLiteral("document-print-preview"), grpRaporlar)
      << menu(mnuMuhasebe, QStringLiteral("Muhasebe Raporları"), QStringLiteral("view-documents-finances"),
              mnuTumRaporlar, {SOZLESMERAPOR})
      << item(QStringLiteral("mnGunlukKasa"), QStringLiteral("Günlük Kasa"), QStringLiteral("view-financial-list"),
              mnuMuhasebe, QStringLiteral("gunlukKasa"), {KASARAPOR})
      << item(QStringLiteral("mnOdemeDurumRaporu"), QStringLiteral("Öğrenci Ödeme Durum Raporu"),
              QStringLiteral("view-bank-account"), mnuMuhasebe, QStringLiteral("odemeDurumRaporu"))
      << item(QStringLiteral("mnOdemeDurumGenel"), QStringLiteral("Öğrenci Ödeme Durum Raporu - Genel"),
              QStringLiteral("view-bank-account"), mnuMuhasebe, QStringLiteral("odemeDurumGenel"))
      << item(QStringLiteral("mnKasadanOdemeler"), QStringLiteral("Öğrencinin Kasadan Ödemeleri"),
              QStringLiteral("wallet-open"), mnuMuhasebe, QStringLiteral("kasadanOdemeler"))
      << item(QStringLiteral("mnSenetTahsilat"), QStringLiteral("Sözleşme Senet Tahsilat Raporu"),
              QStringLiteral("view-financial-list"), mnuMuhasebe, QStringLiteral("tahsilatRaporu"))
      << item(QStringLiteral("mnSenetAylikDurum"), QStringLiteral("Sözleşme Senet Aylık Durum Raporu"),
              QStringLiteral("view-calendar-month"), mnuMuhasebe, QStringLiteral("senetAylikDurum"))
      << item(QStringLiteral("mnBorcluOgrenciler"), QStringLiteral("Sözleşme Borcu Olan Öğrenciler"),
              QStringLiteral("view-bank-account-checking"), mnuMuhasebe, QStringLiteral("borcluOgrenciler"))
      << item(QStringLiteral("mnSozlesmeToplam"), QStringLiteral("Sözleşme Toplam Raporu"),
              QStringLiteral("x-office-spreadsheet"), mnuMuhasebe, QStringLiteral("sozlesmeToplamlari"))
      << item(QStringLiteral("mnPersonelOdeme"), QStringLiteral("Personel Ödeme Raporu"),
              QStringLiteral("system-users"), mnuMuhasebe, QStringLiteral("personelOdemeRaporu"))
      << item(QStringLiteral("mnKrediKartiRaporu"), QStringLiteral("Kredi Kartı Raporu"),
              QStringLiteral("view-credit-card-account"), mnuMuhasebe, QStringLiteral("krediKartiListesi"))
      << item(QStringLiteral("mnFaturaRaporu"), QStringLiteral("Fatura Raporu"),
              QStringLiteral("view-documents-finances"), mnuMuhasebe, QStringLiteral("faturaRaporu"))
      << item(QStringLiteral("mnFaturaRaporuDetaysiz"), QStringLiteral("Fatura Raporu Detaysız"),
              QStringLiteral("view-documents-finances"), mnuMuhasebe, QStringLiteral("faturaRaporuDetaysiz"))
      << item(QStringLiteral("mnAvukattakiSenetler"), QStringLiteral("Avukattaki Senetler"),
              QStringLiteral("document-sign"), mnuMuhasebe, QStringLiteral("avukattakiSenetler"))
      << item(QStringLiteral("mnOgrenciRaporu"), QStringLiteral("Öğrenci Raporu"), QStringLiteral("x-office-contact"),
              mnuTumRaporlar, QStringLiteral("ogrenciRaporu"))
      << item(QStringLiteral("mnYoklamaRaporu"), QStringLiteral("Yoklama Raporu"), QStringLiteral("view-pim-tasks"),
              mnuTumRaporlar, QStringLiteral("yoklamaRaporu"))
      << item(QStringLiteral("mnSinifRaporu"), QStringLiteral("Sınıf Raporu"), QStringLiteral("view-form-table"),
              mnuTumRaporlar, QStringLiteral("sinifRaporu"))
      << item(QStringLiteral("mnGuzergahRaporu"), QStringLiteral("Güzergah Raporu"), QStringLiteral("go-home"),
              mnuTumRaporlar, QStringLiteral("guzergahRaporu"))
      << item(QStringLiteral("mnYemekRaporu"), QStringLiteral("Yemek Raporu"), QStringLiteral("view-calendar-week"),
              mnuTumRaporlar, QStringLiteral("yemekRaporu"))
      << item(QStringLiteral("mnDevamsizlikListesi"), QStringLiteral("Devamsızlık Listesi"),
              QStringLiteral("view-calendar-list"), mnuTumRaporlar, QStringLiteral("devamsizlikListesi"))
      << item(QStringLiteral("mnDevamsizlikCizelgesi"), QStringLiteral("Devamsızlık Çizelgesi"),
              QStringLiteral("view-calendar-month"), mnuTumRaporlar, QStringLiteral("devamsizlikCizelgesi"))
      << item(QStringLiteral("mnEksikEvrak"), QStringLiteral("Evrakları Eksik Olan Öğrenciler"),
              QStringLiteral("folder-documents"), mnuTumRaporlar, QStringLiteral("eksikEvrak"))
      << item(QStringLiteral("mnDogumGunuRaporu"), QStringLiteral("Doğum Günü Raporu"),
              QStringLiteral("view-calendar-birthday"), mnuTumRaporlar, QStringLiteral("dogumGunuRaporu"))
      << item(QStringLiteral("mnYediGunDogumGunu"), QStringLiteral("7 Gün İçinde Doğum Günü Olanlar"),
              QStringLiteral("view-calendar-birthday"), mnuTumRaporlar, QStringLiteral("yediGunDogumGunu"))
      << item(QStringLiteral("mnOgrenciListesi"), QStringLiteral("Öğrenci Listesi"),
              QStringLiteral("view-pim-contacts"), mnuTumRaporlar, QStringLiteral("ogrenciListesi"))
      << item(QStringLiteral("mnSeansRaporu"), QStringLiteral("Öğrenci Seans Raporu"),
              QStringLiteral("view-calendar-day"), mnuTumRaporlar, QStringLiteral("seansRaporu"))
      << item(QStringLiteral("mnPersonelListesi"), QStringLiteral("Personel Listesi"), QStringLiteral("system-users"),
              mnuTumRaporlar, QStringLiteral("personelListesi"))
      << item(QStringLiteral("mnPersonelIzinRaporu"), QStringLiteral("Personel İzin Raporu"),
              QStringLiteral("view-calendar-holiday"), mnuTumRaporlar, QStringLiteral("personelIzinRaporu"))
      << item(QStringLiteral("mnEtkinlikRaporu"), QStringLiteral("Etkinlik Raporu"),
              QStringLiteral("view-calendar-special-occasion"), mnuTumRaporlar, QStringLiteral("etkinlikRaporu"),
              {QStringLiteral("ETKINLIKGOREBILIR")})
      << never(item(QStringLiteral("mnKazaRaporu"), QStringLiteral("Kaza Raporu"), QStringLiteral("dialog-warning"),
                    mnuTumRaporlar, QStringLiteral("kazaRaporu")))
      << item(QStringLiteral("mnGelisimRaporu"), QStringLiteral("Gelişim Raporu"), QStringLiteral("office-chart-line"),
              mnuTumRaporlar, QStringLiteral("gelisimRaporu"));

    // The group without caption
    c << button(QStringLiteral("btnDemirbaslar"), QStringLiteral("Demirbaşlar"),
                QStringLiteral("utilities-file-archiver"), grpGenel, QStringLiteral("demirbaslar"),
                {QStringLiteral("DEMIRBASGOREBILIR")})
      << menu(mnuSabitler, QStringLiteral("Sabitler"), QStringLiteral("preferences-system"), grpGenel, {TAMYETKI})
      << item(QStringLiteral("btnSinifTanimlari"), QStringLiteral("Sınıf Tanımları"),
              QStringLiteral("applications-education-school"), mnuSabitler, QStringLiteral("sinifTanimlari"))
      << item(QStringLiteral("btnOgrenimSekliTanimlari"), QStringLiteral("Öğrenim Şekli Tanımları"),
              QStringLiteral("applications-education"), mnuSabitler, QStringLiteral("ogrenimSekliTanimlari"))
      << item(QStringLiteral("btnKursTanimlari"), QStringLiteral("Kurs Tanımları"),
              QStringLiteral("applications-education-university"), mnuSabitler, QStringLiteral("kursTanimlari"))
      << item(QStringLiteral("btnGelirGiderTanimlari"), QStringLiteral("Gelir-Gider Tanımları"),
              QStringLiteral("view-financial-list"), mnuSabitler, QStringLiteral("gelirGiderTanimlari"))
      << item(QStringLiteral("btnBankaTanimlari"), QStringLiteral("Banka Tanımları"), QStringLiteral("view-bank"),
              mnuSabitler, QStringLiteral("bankaTanimlari"))
      << item(QStringLiteral("btnEvrakTanimlari"), QStringLiteral("Kayıt Sırasında İstenilecek Belgeler"),
              QStringLiteral("folder-documents"), mnuSabitler, QStringLiteral("evrakTanimlari"))
      << item(QStringLiteral("btnKullaniciTanimlari"), QStringLiteral("Kullanıcı Tanımları"),
              QStringLiteral("preferences-system-users"), mnuSabitler, QStringLiteral("kullaniciTanimlari"), {TAMYETKI})
      << item(QStringLiteral("btnParametreler"), QStringLiteral("Parametreler"), QStringLiteral("configure"),
              mnuSabitler, QStringLiteral("parametreler"))
      << item(QStringLiteral("btnKurumTanimlari"), QStringLiteral("Kurum Tanımları"), QStringLiteral("go-home"),
              mnuSabitler, QStringLiteral("kurumTanimlari"))
      << item(QStringLiteral("btnBilgiKontrol"), QStringLiteral("Bilgi Kontrol"),
              QStringLiteral("tools-check-spelling"), mnuSabitler, QStringLiteral("bilgiKontrol"))
      << menu(mnuDonem, QStringLiteral("Dönem İşlemleri"), QStringLiteral("view-calendar"), mnuSabitler)
      << item(QStringLiteral("btnDonemler"), QStringLiteral("Dönemler"), QStringLiteral("view-calendar"), mnuDonem,
              QStringLiteral("donemler"))
      << item(QStringLiteral("btnKisiAktar"), QStringLiteral("Kişi Aktar"), QStringLiteral("document-import"), mnuDonem,
              QStringLiteral("kisiAktar"))
      << item(QStringLiteral("btnExcelAktar"), QStringLiteral("Excel'den Öğrenci Aktar"),
              QStringLiteral("x-office-spreadsheet"), mnuDonem, QStringLiteral("excelAktar"))
      << menu(mnuTasarim, QStringLiteral("Rapor Tasarımları"), QStringLiteral("document-edit"), mnuSabitler)
      << design(QStringLiteral("Sözleşme Tasarımı"), QStringLiteral("sozlesme_2"))
      << design(QStringLiteral("Senet Tasarımı"), QStringLiteral("senetbasim"))
      << design(QStringLiteral("Tahsilat Makbuzu Tasarımı"), QStringLiteral("tahsilat"))
      << design(QStringLiteral("Günlük Kasa"), QStringLiteral("kasa"))
      << design(QStringLiteral("Günlük Kasa Ayrıntısız"), QStringLiteral("kasaayrintisiz"))
      << design(QStringLiteral("Antetli Form"), QStringLiteral("antet"))
      << design(QStringLiteral("Öğrenci Belgesi"), QStringLiteral("ogrencibelge"))
      << design(QStringLiteral("Öğrenci Çıkış Belgesi"), QStringLiteral("ogrencicikisbelge"))
      << design(QStringLiteral("Öğrenci Listesi"), QStringLiteral("OgrenciListesi"))
      << design(QStringLiteral("Öğrenci Aile Bilgileri"), QStringLiteral("ogrenciaile"))
      << design(QStringLiteral("Öğrenci Kimlik Kartı Tekli"), QStringLiteral("KimlikTekli"))
      << design(QStringLiteral("Öğrenci Kimlik Kartı Çoklu"), QStringLiteral("KimlikCoklu"))
      << design(QStringLiteral("Veli Öğrenci Kayıt Dilekçesi"), QStringLiteral("velidilekce"))
      << design(QStringLiteral("Yoklama Raporu-1"), QStringLiteral("yoklama"))
      << design(QStringLiteral("Yoklama Raporu-2"), QStringLiteral("yoklamaozel"))
      << design(QStringLiteral("Sınıf Raporu-1"), QStringLiteral("sinifraporu"))
      << design(QStringLiteral("Sınıf Raporu-2"), QStringLiteral("sinifraporuOgrencili"))
      << design(QStringLiteral("Doğum Günü Raporu"), QStringLiteral("dogumgunu"))
      << design(QStringLiteral("Öğrenci Ödeme Durum Raporu"), QStringLiteral("bakiyeraporu"))
      << design(QStringLiteral("Sözleşme Senet Tahsilat Raporu"), QStringLiteral("sozlesmesenettahsilat"))
      << design(QStringLiteral("Sözleşme Borcu Olan Öğrenciler"), QStringLiteral("borcluogrenciler"))
      << design(QStringLiteral("Avukattaki Senetler"), QStringLiteral("avukattakisenetler"))
      << design(QStringLiteral("Aile Eğitimi İhtiyaç Belirleme Formu (Seçili Öğrenci İçin)"),
                QStringLiteral("ihtiyacbelirleme"))
      << design(QStringLiteral("Aile Eğitimi İhtiyaç Belirleme Formu (Tüm Öğrenci İçin)"),
                QStringLiteral("ihtiyacbelirlemetumu"))
      << design(QStringLiteral("Anekdot Kayıt Formu"), QStringLiteral("anekdotformu"))
      << design(QStringLiteral("Sistematik Gözlem Formu"), QStringLiteral("sistematikgozlem"))
      << design(QStringLiteral("Oyun Gözlem Formu"), QStringLiteral("oyungozlem"))
      << design(QStringLiteral("Yemek Planı"), QStringLiteral("yemekler"))
      << button(QStringLiteral("btnProgramiKapat"), QStringLiteral("Programı Kapat"),
                QStringLiteral("application-exit"), grpGenel, QStringLiteral("programiKapat"));

    // "Yardım Menüsü"
    c << button(QStringLiteral("btnWebSitesi"), QStringLiteral("Zerkon Yazılım Web Sitesi"),
                QStringLiteral("internet-web-browser"), grpYardim, QStringLiteral("webSitesi"))
      << button(QStringLiteral("btnFacebook"), QStringLiteral("Facebook Sayfamız"), QStringLiteral("im-facebook"),
                grpYardim, QStringLiteral("facebook"))
      << button(QStringLiteral("btnTwitter"), QStringLiteral("Twitter Sayfamız"), QStringLiteral("im-twitter"),
                grpYardim, QStringLiteral("twitter"))
      << button(QStringLiteral("btnProgramHakkinda"), QStringLiteral("Program Hakkında"), QStringLiteral("help-about"),
                grpYardim, QStringLiteral("programHakkinda"));

    // Current accounts: rights only, no place on the ribbon.
    c << CommandDef{QStringLiteral("btnCariler"), QStringLiteral("Cariler"), {}, {}, CommandKind::Ungrouped,
                    QStringLiteral("cariler"), {QStringLiteral("CARILERIGOSTER")}, false, {}};
    // Several action keys repeat between buttons and menu items, such as gunlukKasa and
    // ogrenciRaporu, each with its own rights list. Rights on a menu such as mnuMuhasebe govern
    // only that menu's visibility; isVisible checks each item against its own list.
    return c;
}

// An empty rights list passes. Otherwise every column must read exactly 1, so a reader giving 0 or
// 2 for KASAGOREBILIR hides btnKasa.
bool rightsHold(const CommandDef &command, const RightsReader &rights)
{
    for (const QString &column : command.rights)
        if (rights(column) != 1)
            return false;
    return true;
}

} // namespace

const QList<RibbonPageDef> &CommandTable::pages()
{
    // Built on the first call. Groups name these page keys.
    static const QList<RibbonPageDef> list{{kursPage, QStringLiteral("Zerkon Yazılım Kurs Programı")},
                                           {yardimPage, QStringLiteral("Yardım")}};
    return list;
}

const QList<RibbonGroupDef> &CommandTable::groups()
{
    // build adds the groups in this order, each on the page named in its third field.
    static const QList<RibbonGroupDef> list{{grpOgrenci, QStringLiteral("Öğrenci İşlemleri"), kursPage},
                                            {grpDiger, QStringLiteral("Diğer İşlemler"), kursPage},
                                            {grpRaporlar, QStringLiteral("Raporlar"), kursPage},
                                            {grpGenel, QStringLiteral(" "), kursPage},
                                            {grpYardim, QStringLiteral("Yardım Menüsü"), yardimPage}};
    return list;
}

const QList<CommandDef> &CommandTable::commands()
{
    // Built once and never changed afterwards, so the pointers returned by find and children, and
    // the references captured in build, stay valid for the program's lifetime.
    static const QList<CommandDef> list = makeCommands();
    return list;
}

const CommandDef *CommandTable::find(const QString &name)
{
    // A linear search in table order. The first command with that name wins, and nullptr means
    // there is none.
    for (const CommandDef &command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// Used by isVisible to decide whether a menu shows.
QList<const CommandDef *> CommandTable::children(const QString &parent)
{
    QList<const CommandDef *> result;
    // Only direct children are returned, in table order. A nested submenu appears as a single
    // entry.
    for (const CommandDef &command : commands())
        if (command.parent == parent)
            result << &command;
    return result;
}

// Recursion depth follows menu nesting, which in this table is at most two menu levels, such as
// mnuSabitler over mnuDonem or mnuTumRaporlar over mnuMuhasebe.
bool CommandTable::isVisible(const CommandDef &command, const RightsReader &rights)
{
    // These checks come first. A never-shown command, an ungrouped one such as btnCariler, or one
    // failing its rights is hidden regardless of registration or children.
    if (command.neverShown || command.kind == CommandKind::Ungrouped || !rightsHold(command, rights))
        return false;
    // Buttons, items and ungrouped commands need a registered action key.
    if (command.kind != CommandKind::Menu)
        return CommandActions::has(command.action);
    // A menu shows when at least one child shows, checked recursively through submenus. For
    // example, mnuSabitler needs TAMYETKI and then shows if donemler is registered, through
    // mnuDonem, even when no design action is.
    for (const CommandDef *child : children(command.name))
        if (isVisible(*child, rights))
            return true;
    // A menu with no shown child, including one with no children at all, is hidden.
    return false;
}

void CommandTable::build(Ribbon *ribbon, const std::function<void(const CommandDef &)> &run)
{
    // Pages and groups are created before any command, because buttons and top-level menus are
    // added into a group looked up by name.
    for (const RibbonPageDef &page : pages())
        ribbon->addPage(page.name, page.caption);
    for (const RibbonGroupDef &group : groups())
        ribbon->addGroup(group.page, group.name, group.caption);

    // Filled as menus are created, so an item or submenu finds its parent only if that parent came
    // earlier in the table.
    QHash<QString, QMenu *> menus;
    for (const CommandDef &command : commands()) {
        QAction *action = nullptr;
        // Null when the parent is a group rather than a menu. This decides below between a submenu
        // and a top-level menu in a group.
        QMenu *parentMenu = menus.value(command.parent);
        // A name the theme lacks gives an empty icon: the caption alone.
        const QIcon icon = QIcon::fromTheme(command.icon);
        switch (command.kind) {
        case CommandKind::Button:
            // A button's parent names a ribbon group.
            action = ribbon->group(command.parent)->addButton(command.name, command.caption, icon);
            break;
        case CommandKind::Menu:
            menus.insert(command.name, parentMenu
                                           ? ribbon->addSubMenu(parentMenu, command.name, command.caption, icon)
                                           : ribbon->group(command.parent)->addMenu(command.name, command.caption,
                                                                                    icon));
            // A menu has no QAction to trigger, so the connection step is skipped.
            continue;
        case CommandKind::MenuItem:
            // An item is added to the parent menu found above.
            action = ribbon->addMenuCommand(parentMenu, command.name, command.caption, icon);
            break;
        case CommandKind::Ungrouped:
            // An ungrouped command still gets an action built by the ribbon, even though isVisible
            // always reports it hidden.
            action = ribbon->addCommand(command.name, command.caption);
            break;
        }
        // The lambda captures the command by reference into the static table, which outlives it.
        // Using the ribbon as context ends the connection when the ribbon is destroyed. run
        // receives the full CommandDef, including the template name.
        QObject::connect(action, &QAction::triggered, ribbon, [run, &command] { run(command); });
    }
}

void CommandTable::applyRights(Ribbon *ribbon, const RightsReader &rights)
{
    // Every command, menus included, gets an explicit visibility. Calling this again after
    // registrations or rights change therefore updates the whole ribbon.
    for (const CommandDef &command : commands())
        ribbon->setCommandVisible(command.name, isVisible(command, rights));
}
