/*
 * Collects a due date and an amount for one note over a contract's whole plan and prints or
 * designs the senetbasimtekli_genel template with them. The amount starts at the plan total passed
 * by the caller. reportField gives the template the date as Turkish-formatted text under vtarihi
 * and the amount as a Decimal under sgeneltutar; other names get null.
 */
#include "notes/uSenetYazdir.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/TurkishFormat.h"
#include "reports/ReportService.h"

#include <QPushButton>

namespace {
// Tamam and Tasarla use this one name, so a design saved with Tasarla is the one the next print
// uses.
const QString kTemplate = QStringLiteral("senetbasimtekli_genel");
}

TfrmSenetYazdir::TfrmSenetYazdir(const Decimal &planTotal, QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSenetYazdir"));
    setWindowTitle(QStringLiteral("Senet Yazdır"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    edtVadeTarihi = rows.add(QStringLiteral("Vade Tarihi"), new DateEdit(this));
    edtSenetTutari = rows.add(QStringLiteral("Senet Tutarı"), new MoneyEdit(this));
    edtSenetTutari->setCurrency(TurkishFormat::Currency::TL);
    edtSenetTutari->setAmount(planTotal);
    ButtonBar bar = page.buttonBar();
    btnTamam = bar.add(QStringLiteral("btnTamam"), QStringLiteral("Tamam"), this, &TfrmSenetYazdir::btnTamamClick);
    btnTasarla = bar.add(QStringLiteral("btnTasarla"), QStringLiteral("Tasarla"), this, &TfrmSenetYazdir::btnTasarlaClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}


QVariant TfrmSenetYazdir::reportField(const QString &name) const
{
    if (name == QLatin1String("vtarihi"))
        return TurkishFormat::date(edtVadeTarihi->date());
    if (name == QLatin1String("sgeneltutar"))
        return QVariant::fromValue(edtSenetTutari->amount());
    return {};
}

void TfrmSenetYazdir::btnTamamClick()
{
    // The date has no default, so printing waits until one is entered; the amount is not checked
    // here.
    if (!edtVadeTarihi->date().isValid()) {
        Messages::warning(QStringLiteral("Vade Tarihini Girmediniz!"));
        edtVadeTarihi->setFocus();
        return;
    }
    ReportService::showReport(kTemplate, this);
}

void TfrmSenetYazdir::btnTasarlaClick()
{
    ReportService::designTemplate(kTemplate, this);
}
