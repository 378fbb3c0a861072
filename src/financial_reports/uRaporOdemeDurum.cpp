/*
 * Lists each contract with what its notes expect and what was received, filtered by due dates,
 * term, cancellations and frozen students. Printing goes through the base student-report form.
 */
#include "financial_reports/uRaporOdemeDurum.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QPushButton>

TfrmRaporOdemeDurum::TfrmRaporOdemeDurum(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporOdemeDurum"), QStringLiteral("Ödeme Durum Raporu"), 0, parent),
      edtVade1(new DateEdit(this)),
      edtVade2(new DateEdit(this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      chkIptal(new QCheckBox(QStringLiteral("İptalleri Dahil et"), this)),
      chkDonduran(new QCheckBox(QStringLiteral("Donduranları Dahil Et"), this))
{
    rows().addLine(QStringLiteral("Vade Tarih Aralığı"), {edtVade1, edtVade2});
    rows().addWide(chkDonem);
    rows().addWide(chkIptal);
    rows().addWide(chkDonduran);
    addLayouts(QString(), {{QString(), QStringLiteral("ogrenciodemedurum")}});
    addButtons(true);
    btnListele->setText(QStringLiteral("&Listele"));
    btnKapat->setText(QStringLiteral("Kapa&t"));
}

ReceivableQueries::BalanceFilter TfrmRaporOdemeDurum::balanceFilter() const
{
    // Term 0 unless the box is ticked. The dates are passed as entered, whether filled or empty.
    return {edtVade1->date(), edtVade2->date(), chkDonem->isChecked() ? Oturum.termId : 0, chkIptal->isChecked(),
            chkDonduran->isChecked()};
}

void TfrmRaporOdemeDurum::listele()
{
    printList(ReceivableQueries::contractBalances(balanceFilter()), chosenTemplate(), QStringLiteral("rpTahsilat"));
}
