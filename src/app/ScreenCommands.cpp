#include "app/ScreenCommands.h"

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
#include "reports/ReportService.h"

void registerScreenCommands()
{
    CommandActions::set(QStringLiteral("kullaniciTanimlari"), &TfrmKullanicilar::showScreen);
    CommandActions::set(QStringLiteral("donemler"), &TfrmDonemler::showScreen);
    CommandActions::set(QStringLiteral("kisiAktar"), &TfrmDonemAktarim::showScreen);
    CommandActions::set(QStringLiteral("kurumTanimlari"), &TfrmKurum::showScreen);
    CommandActions::set(QStringLiteral("parametreler"), &TfrmParametreler::showScreen);
    CommandActions::set(QStringLiteral("sinifTanimlari"), &TfrmSiniflar::showScreen);
    CommandActions::set(QStringLiteral("kursTanimlari"), &TfrmKurTanim::showScreen);
    CommandActions::set(QStringLiteral("ogrenimSekliTanimlari"), &TfrmOgrenimSekli::showScreen);
    CommandActions::set(QStringLiteral("bankaTanimlari"), &TfrmBankalar::showScreen);
    CommandActions::set(QStringLiteral("gelirGiderTanimlari"), &TfrmGelirGider::showScreen);
    CommandActions::set(QStringLiteral("programHakkinda"), &TfrmHakkinda::showScreen);
    CommandActions::set(QStringLiteral("antetliForm"), [] {
        ReportScreenData letterhead;
        letterhead.caption = QStringLiteral("Antetli Form");
        ReportService::showReport(QStringLiteral("antet"), letterhead);
    });
    CommandActions::setForCommand(CommandTable::designAction(), [](const CommandDef &command) {
        ReportService::designTemplate(command.templateName);
    });
}
