/*
 * Registers each financial report's command name with an action that opens that report's form
 * modally, one name per form.
 */
#include "financial_reports/FinancialReportCommands.h"

#include "app/CommandTable.h"
#include "financial_reports/uFaturaRapor.h"
#include "financial_reports/uGunlukSozlesmeToplami.h"
#include "financial_reports/uOgrenciOdemeKasa.h"
#include "financial_reports/uOdemeDurumRaporu.h"
#include "financial_reports/uRaporAvukattakiSenetler.h"
#include "financial_reports/uRaporBorcluOgrenci.h"
#include "financial_reports/uRaporGunlukKasa.h"
#include "financial_reports/uRaporKasaAylik.h"
#include "financial_reports/uRaporKkarti.h"
#include "financial_reports/uRaporOdemeDurum.h"
#include "financial_reports/uRaporSenet.h"

void registerFinancialReportCommands()
{
    // Each call pairs a name with the Form::openModal instantiation for one form class.
    CommandActions::set(QStringLiteral("gunlukKasa"), &Form::openModal<TfrmRaporGunlukKasa>);
    CommandActions::set(QStringLiteral("senetAylikDurum"), &Form::openModal<TfrmRaporKasaAylik>);
    CommandActions::set(QStringLiteral("tahsilatRaporu"), &Form::openModal<TfrmRaporSenet>);
    CommandActions::set(QStringLiteral("borcluOgrenciler"), &Form::openModal<TfrmRaporBorcluOgrenci>);
    CommandActions::set(QStringLiteral("avukattakiSenetler"), &Form::openModal<TfrmRaporAvukattakiSenetler>);
    CommandActions::set(QStringLiteral("odemeDurumRaporu"), &Form::openModal<TfrmOdemeDurumRaporu>);
    CommandActions::set(QStringLiteral("odemeDurumGenel"), &Form::openModal<TfrmRaporOdemeDurum>);
    CommandActions::set(QStringLiteral("krediKartiListesi"), &Form::openModal<TfrmRaporKkarti>);
    // The two invoice names open different forms: the detailed invoice report and the plain one.
    CommandActions::set(QStringLiteral("faturaRaporu"), &Form::openModal<TfrmFaturaRapor>);
    CommandActions::set(QStringLiteral("faturaRaporuDetaysiz"), &Form::openModal<TfrmFaturaRaporBasit>);
    CommandActions::set(QStringLiteral("kasadanOdemeler"), &Form::openModal<TfrmOgrenciOdemeKasa>);
    CommandActions::set(QStringLiteral("sozlesmeToplamlari"), &Form::openModal<TfrmGunlukSozlesmeToplami>);
}
