/*
 * Screen for debtor students. It builds on the report form with status and branch fields and adds
 * term, cancelled and frozen check boxes. debtorFilter combines these with the session term and
 * today's date, and listele prints debtors as dataset rpBorclular.
 */
#include "financial_reports/uRaporBorcluOgrenci.h"

#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QComboBox>

TfrmRaporBorcluOgrenci::TfrmRaporBorcluOgrenci(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporBorcluOgrenci"), QStringLiteral("Borçlu Öğrenciler"), Status | Branch,
                        parent),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      chkIptal(new QCheckBox(QStringLiteral("Kaydı İptal Olanlarıda Göster"), this)),
      chkDondurdu(new QCheckBox(QStringLiteral("Kaydı Dondurdu Olanlarıda Göster"), this))
{
    rows().addWide(chkDonem);
    rows().addWide(chkIptal);
    rows().addWide(chkDondurdu);
    addLayouts(QString(), {{QString(), QStringLiteral("borcluogrenciler")}});
    addButtons(false);
}

ReceivableQueries::DebtorFilter TfrmRaporBorcluOgrenci::debtorFilter() const
{
    ReceivableQueries::DebtorFilter f;
    f.branchNo = filter().branchNo;
    // The active term is always set; currentTermOnly decides whether the query uses it.
    f.activeTerm = Oturum.termId;
    f.currentTermOnly = chkDonem->isChecked();
    f.status = cmbDurum->currentText();
    f.withCancelled = chkIptal->isChecked();
    f.withFrozen = chkDondurdu->isChecked();
    // The date is taken at each listing, so a form left open judges overdue notes on the day it
    // prints.
    f.today = QDate::currentDate();
    return f;
}

void TfrmRaporBorcluOgrenci::listele()
{
    printList(ReceivableQueries::debtors(debtorFilter()), chosenTemplate(), QStringLiteral("rpBorclular"));
}
