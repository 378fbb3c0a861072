/*
 * Screen for the notes handed to the lawyer. It builds on the report form with status and branch
 * fields and adds the hand-over day span and a collected/not-collected choice. lawyerFilter
 * gathers these into a LawyerFilter, and listele prints lawyerNotes as dataset
 * rpAvukattakiSenetler.
 */
#include "financial_reports/uRaporAvukattakiSenetler.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/RadioGroup.h"
#include "session/Oturum.h"

#include <QComboBox>

using Lawyer = ReceivableQueries::LawyerFilter;

TfrmRaporAvukattakiSenetler::TfrmRaporAvukattakiSenetler(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporAvukattakiSenetler"), QStringLiteral("Avukattaki Senetler"),
                        Status | Branch, parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      rgDurum(new RadioGroup(QString(), this))
{
    rows().addLine(QStringLiteral("Avukata Veriliş Tarih Aralığı"), {edtTarih1, edtTarih2});
    // The radio values are the enum cast to int, and lawyerFilter casts them back, so both sides
    // must use the same enum.
    rgDurum->addItem(QStringLiteral("Tahsil Edilenler"), int(Lawyer::Payment::Collected));
    rgDurum->addItem(QStringLiteral("Tahsil Edilemeyenler"), int(Lawyer::Payment::NotCollected));
    rgDurum->addItem(QStringLiteral("Tümü"), int(Lawyer::Payment::All));
    // Tümü is preselected, matching LawyerFilter's default payment.
    rgDurum->setValue(int(Lawyer::Payment::All));
    rows().addWide(rgDurum);
    addLayouts(QString(), {{QString(), QStringLiteral("avukattakisenetler")}});
    addButtons(false);
}

Lawyer TfrmRaporAvukattakiSenetler::lawyerFilter() const
{
    Lawyer f;
    // The branch comes from the base form's filter, which is built from its Branch field.
    f.branchNo = filter().branchNo;
    f.from = edtTarih1->date();
    f.to = edtTarih2->date();
    // The status goes in as the shown text.
    f.status = cmbDurum->currentText();
    f.payment = Lawyer::Payment(rgDurum->value().toInt());
    return f;
}

void TfrmRaporAvukattakiSenetler::listele()
{
    printList(ReceivableQueries::lawyerNotes(lawyerFilter()), chosenTemplate(), QStringLiteral("rpAvukattakiSenetler"));
}
