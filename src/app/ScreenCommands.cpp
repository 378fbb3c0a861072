/*
 * Fills the command-action registry that the ribbon's commands dispatch through. Each key is bound
 * to a callable that opens its screen, mostly as a modal form through Form::openModal instantiated
 * for that screen's class. A few keys need other behaviour: two screens are shown through
 * showSingle, the cash screen opens with today's date at both ends of its range, and the
 * letterhead report is built inline. Other modules register their own groups through their
 * register functions, and one card hook is assigned as a function pointer. Last, the command
 * table's design action gets a single handler that opens each command's template in the designer.
 */
#include "app/ScreenCommands.h"

#include "activities/ActivityCommands.h"
#include "admin/uBankalar.h"
#include "admin/uDonemAktarim.h"
#include "admin/uDonemler.h"
#include "admin/uGelirGider.h"
#include "admin/uHakkinda.h"
#include "admin/uKullanicilar.h"
#include "admin/uKurTanim.h"
#include "admin/uKurum.h"
#include "admin/uOgrenimSekli.h"
#include "admin/uParametreler.h"
#include "admin/uSiniflar.h"
#include "app/CommandTable.h"
#include "attendance/uDevamsizlikCizelge.h"
#include "attendance/uDevamsizlikListe.h"
#include "attendance/uDevamsizlikSinif.h"
#include "attendance/uYoklamaKontorGiris.h"
#include "attendance/uYoklamaKontur.h"
#include "cash/uBankaHareketleri.h"
#include "cash/uKresKasa.h"
#include "collections/CollectionsOnCard.h"
#include "curriculum/uMufredat.h"
#include "development/EducationRecordCommands.h"
#include "financial_reports/FinancialReportCommands.h"
#include "fixtures/uDemirbaslar.h"
#include "invoices/uCariler.h"
#include "meals/uRaporYemek.h"
#include "meals/uYemekPlan.h"
#include "invoices/uFaturaListesi.h"
#include "notes/CardMoneyLinks.h"
#include "observations/ObservationCommands.h"
#include "personnel/uInsanKaynaklari.h"
#include "personnel/uPersonel.h"
#include "personnel/uPersonelListesi.h"
#include "personnel/uRaporPersonelIzin.h"
#include "personnel/uRaporPersonelOdeme.h"
#include "preregistration/uOnKayit.h"
#include "reports/ReportService.h"
#include "statistics/uIstatistik.h"
#include "student_documents/uEksikEvraklar.h"
#include "student_import/uExcelAktar.h"
#include "student_reports/uRaporDogumGunu.h"
#include "student_reports/uRaporEksikEvrak.h"
#include "student_reports/uRaporGuzergah.h"
#include "student_reports/uRaporKaza.h"
#include "student_reports/uRaporOgrenciListe.h"
#include "student_reports/uRaporSiniflar.h"
#include "student_reports/uRaporYoklama.h"
#include "student_selection/uTumOgrenciler.h"
#include "students/uKresOgrenci.h"

#include <QApplication>

// Keys are plain strings matched against the command table's action names, so a misspelt key
// compiles and binds nothing the table asks for.
void registerScreenCommands()
{
    CommandActions::set(QStringLiteral("ogrenciKarti"), &Form::openModal<TfrmOgrenci>);
    CommandActions::set(QStringLiteral("excelAktar"), &Form::openModal<TfrmExcelAktar>);
    CommandActions::set(QStringLiteral("ogrenciListesi"), &Form::openModal<TfrmTumOgrenciler>);
    // Not modal: showSingle takes the active window as parent, which is null when no window of the
    // application is active.
    CommandActions::set(QStringLiteral("onKayit"), [] { TfrmOnKayit::showSingle(QApplication::activeWindow()); });
    CommandActions::set(QStringLiteral("kullaniciTanimlari"), &Form::openModal<TfrmKullanicilar>);
    CommandActions::set(QStringLiteral("donemler"), &Form::openModal<TfrmDonemler>);
    CommandActions::set(QStringLiteral("kisiAktar"), &Form::openModal<TfrmDonemAktarim>);
    CommandActions::set(QStringLiteral("kurumTanimlari"), &Form::openModal<TfrmKurum>);
    CommandActions::set(QStringLiteral("parametreler"), &Form::openModal<TfrmParametreler>);
    CommandActions::set(QStringLiteral("sinifTanimlari"), &Form::openModal<TfrmSiniflar>);
    CommandActions::set(QStringLiteral("kursTanimlari"), &Form::openModal<TfrmKurTanim>);
    CommandActions::set(QStringLiteral("ogrenimSekliTanimlari"), &Form::openModal<TfrmOgrenimSekli>);
    CommandActions::set(QStringLiteral("bankaTanimlari"), &Form::openModal<TfrmBankalar>);
    CommandActions::set(QStringLiteral("gelirGiderTanimlari"), &Form::openModal<TfrmGelirGider>);
    CommandActions::set(QStringLiteral("programHakkinda"), &Form::openModal<TfrmHakkinda>);
    CommandActions::set(QStringLiteral("topluDevamsizlik"), &Form::openModal<TfrmDevamsizlikSinif>);
    CommandActions::set(QStringLiteral("devamsizlikListesi"), &Form::openModal<TfrmDevamsizlikListe>);
    CommandActions::set(QStringLiteral("devamsizlikCizelgesi"), &Form::openModal<TfrmDevamsizlikCizelge>);
    CommandActions::set(QStringLiteral("seansGirisleri"), &Form::openModal<TfrmYoklamaKontorGiris>);
    CommandActions::set(QStringLiteral("seansRaporu"), &Form::openModal<TfrmYoklamaKontur>);
    CommandActions::set(QStringLiteral("istatistikler"), &Form::openModal<TfrmIstatistik>);
    CommandActions::set(QStringLiteral("ogrenciRaporu"), &Form::openModal<TfrmRaporOgrenciListe>);
    CommandActions::set(QStringLiteral("sinifRaporu"), &Form::openModal<TfrmRaporSiniflar>);
    CommandActions::set(QStringLiteral("yoklamaRaporu"), &Form::openModal<TfrmRaporYoklama>);
    CommandActions::set(QStringLiteral("dogumGunuRaporu"), &Form::openModal<TfrmRaporDogumGunu>);
    CommandActions::set(QStringLiteral("eksikEvrak"), &Form::openModal<TfrmRaporEksikEvrak>);
    CommandActions::set(QStringLiteral("guzergahRaporu"), &Form::openModal<TfrmRaporGuzergah>);
    CommandActions::set(QStringLiteral("kazaRaporu"), &Form::openModal<TfrmRaporKaza>);
    // The cash screen is opened on today's date for both ends of its range. The lambda supplies
    // those constructor arguments, which the bare template pointer used elsewhere passes none of.
    CommandActions::set(QStringLiteral("kasa"), [] { Form::openModal<TfrmKasa>(QDate::currentDate(), QDate::currentDate()); });
    CommandActions::set(QStringLiteral("banka"), &Form::openModal<TfrmBankaHareketleri>);
    CommandActions::set(QStringLiteral("personel"), &Form::openModal<TfrmPersonel>);
    CommandActions::set(QStringLiteral("personelListesi"), &Form::openModal<TfrmPersonelListesi>);
    CommandActions::set(QStringLiteral("personelOdemeRaporu"), &Form::openModal<TfrmRaporPersonelOdeme>);
    CommandActions::set(QStringLiteral("personelIzinRaporu"), &Form::openModal<TfrmRaporPersonelIzin>);
    CommandActions::set(QStringLiteral("insanKaynaklari"), &Form::openModal<TfrmInsanKaynaklari>);
    CommandActions::set(QStringLiteral("demirbaslar"), &Form::openModal<TfrmDemirbaslar>);
    // Called inside a lambda with no arguments, so it behaves like the pointer entries around it.
    CommandActions::set(QStringLiteral("faturalar"), [] { Form::openModal<TfrmFaturaListesi>(); });
    CommandActions::set(QStringLiteral("cariler"), &Form::openModal<TfrmCariler>);
    CommandActions::set(QStringLiteral("evrakTanimlari"), &Form::openModal<TfrmEksikEvraklar>);
    CommandActions::set(QStringLiteral("mufredat"), &Form::openModal<TfrmMufredat>);
    // Shown through showSingle with the active window as parent, like the pre-registration screen,
    // rather than opened modally.
    CommandActions::set(QStringLiteral("yemekPlani"), [] { TfrmYemekPlan::showSingle(QApplication::activeWindow()); });
    CommandActions::set(QStringLiteral("yemekRaporu"), &Form::openModal<TfrmRaporYemek>);
    // Financial reports, activities, education records and observations register their own keys
    // from their modules.
    registerFinancialReportCommands();
    registerActivityCommands();
    // Not a command: it assigns the hook CardMoneyLinks::wireCollections to
    // CollectionsOnCard::wire.
    CardMoneyLinks::wireCollections = &CollectionsOnCard::wire;
    EducationRecordCommands::registerCommands();
    registerObservationCommands();
    // The letterhead form has no screen of its own. A ReportScreenData with only its caption set
    // is passed to ReportService under the template name antet.
    CommandActions::set(QStringLiteral("antetliForm"), [] {
        ReportScreenData letterhead;
        letterhead.caption = QStringLiteral("Antetli Form");
        ReportService::showReport(QStringLiteral("antet"), letterhead);
    });
    // setForCommand binds one handler to the design action and receives the CommandDef, so each
    // command's templateName picks the template opened in the designer.
    CommandActions::setForCommand(CommandTable::designAction(), [](const CommandDef &command) {
        ReportService::designTemplate(command.templateName);
    });
}
