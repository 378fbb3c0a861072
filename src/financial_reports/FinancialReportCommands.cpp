#include "financial_reports/FinancialReportCommands.h"

#include "app/CommandTable.h"
#include "financial_reports/uRaporGunlukKasa.h"
#include "financial_reports/uRaporKasaAylik.h"

void registerFinancialReportCommands()
{
    CommandActions::set(QStringLiteral("gunlukKasa"), &Form::openModal<TfrmRaporGunlukKasa>);
    CommandActions::set(QStringLiteral("senetAylikDurum"), &Form::openModal<TfrmRaporKasaAylik>);
}
