#include "app/ScreenCommands.h"

#include "admin/uKullanicilar.h"
#include "app/CommandTable.h"
#include "reports/ReportService.h"

void registerScreenCommands()
{
    CommandActions::set(QStringLiteral("kullaniciTanimlari"), &TfrmKullanicilar::showScreen);
    CommandActions::set(QStringLiteral("antetliForm"), [] { ReportService::showReport(QStringLiteral("antet")); });
    CommandActions::setForCommand(CommandTable::designAction(), [](const CommandDef &command) {
        ReportService::designTemplate(command.templateName);
    });
}
