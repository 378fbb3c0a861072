/*
 * Lists the branch's contract notes through the base student-report form. They are narrowed by the
 * base form's class, type, status, branch and term selectors, and by this form's due and payment
 * dates, payment state, cancellation, lawyer, departed and frozen options, plus sort order.
 * collectionFilter gathers all of these into one CollectionFilter and listele prints it. A second
 * button previews the same report with a parents' phone layout once a run has found rows.
 */
#include "financial_reports/uRaporSenet.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/RadioGroup.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

using Collection = ReceivableQueries::CollectionFilter;

TfrmRaporSenet::TfrmRaporSenet(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporSenet"), QStringLiteral("Tahsilat Raporu"),
                        Class | Type | Status | Branch | Term, parent),
      edtVade1(new DateEdit(this)),
      edtVade2(new DateEdit(this)),
      edtOdeme1(new DateEdit(this)),
      edtOdeme2(new DateEdit(this)),
      rgOdemeDurum(new RadioGroup(QStringLiteral("Ödeme Durum"), this)),
      chkIptalDahil(new QCheckBox(QStringLiteral("İptal Edilmiş Senetler Dahil"), this)),
      chkAvukat(new QCheckBox(QStringLiteral("Yalnızca Avukattakiler"), this)),
      chkAyrilan(new QCheckBox(QStringLiteral("Ayrılan Öğrencileri Dahil Etme"), this)),
      chkDonduran(new QCheckBox(QStringLiteral("Donduranlar Öğrencileri Dahil Etme"), this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      rgSirala(new RadioGroup(QStringLiteral("Sırala"), this))
{
    FieldRows &r = rows();
    r.addLine(QStringLiteral("Vade Tarih Aralığı"), {edtVade1, edtVade2});
    r.addLine(QStringLiteral("Ödeme Tarih Aralığı"), {edtOdeme1, edtOdeme2});
    // Each radio item stores its enum value as an int, which collectionFilter casts back.
    rgOdemeDurum->addItem(QStringLiteral("Ödenen Senetler"), int(Collection::Payment::Paid));
    rgOdemeDurum->addItem(QStringLiteral("Ödenmeyen Senetler"), int(Collection::Payment::Unpaid));
    rgOdemeDurum->addItem(QStringLiteral("Tüm Senetler"), int(Collection::Payment::All));
    rgOdemeDurum->addItem(QStringLiteral("Sadece İptaller"), int(Collection::Payment::CancelledOnly));
    // Defaults to paid notes.
    rgOdemeDurum->setValue(int(Collection::Payment::Paid));
    r.addWide(rgOdemeDurum);
    r.addWide(chkIptalDahil);
    auto *lawyer = new QGroupBox(QStringLiteral("Avukat Durum"), this);
    FieldRows lawyerRows(lawyer);
    lawyerRows.addWide(chkAvukat);
    r.addWide(lawyer);
    r.addWide(chkAyrilan);
    r.addWide(chkDonduran);
    r.addWide(chkDonem);
    rgSirala->addItem(QStringLiteral("Vade Tarihine Göre"), int(Collection::Order::ByDue));
    rgSirala->addItem(QStringLiteral("Ödeme Tarihine Göre"), int(Collection::Order::ByPayment));
    rgSirala->addItem(QStringLiteral("İsme Göre"), int(Collection::Order::ByName));
    // Defaults to sorting by name.
    rgSirala->setValue(int(Collection::Order::ByName));
    r.addWide(rgSirala);
    addLayouts(QString(), {{QString(), QStringLiteral("sozlesmesenettahsilat")}});
    addButtons(false);
    btnListele->setText(QStringLiteral("&Listele"));
    btnKapat->setText(QStringLiteral("Kapa&t"));
    // The same rows with the parents' phones, once a run has found some.
    LayoutBuilder page(qobject_cast<QBoxLayout *>(layout()));
    btnVeliTelefonlu = page.buttonBar().add(QStringLiteral("btnVeliTelefonlu"), QStringLiteral("Veli Telefonlu Liste"),
                                            this, [this] {
                                                previewList(QStringLiteral("sozlesmesenettahsilat_veli"),
                                                            QStringLiteral("rpTahsilat"));
                                            });
    // Enabled by listele only when its run returns rows.
    btnVeliTelefonlu->setEnabled(false);
}

Collection TfrmRaporSenet::collectionFilter() const
{
    Collection f;
    // The branch comes from the base form's selection, not the session, while activeTerm is always
    // the session term.
    f.branchNo = filter().branchNo;
    f.activeTerm = Oturum.termId;
    // Both currentTermOnly and the selected termId are passed; the query decides how they combine.
    f.currentTermOnly = chkDonem->isChecked();
    f.termId = cmbDonem->key();
    f.classId = cmbSinif->key();
    f.typeId = cmbOgrenimSekli->key();
    f.status = cmbDurum->currentText();
    f.dueFrom = edtVade1->date();
    f.dueTo = edtVade2->date();
    f.paidFrom = edtOdeme1->date();
    f.paidTo = edtOdeme2->date();
    // Converts the checked item's stored int back to the enum.
    f.payment = Collection::Payment(rgOdemeDurum->value().toInt());
    f.withCancelled = chkIptalDahil->isChecked();
    f.lawyerOnly = chkAvukat->isChecked();
    f.withoutLeft = chkAyrilan->isChecked();
    f.withoutFrozen = chkDonduran->isChecked();
    f.order = Collection::Order(rgSirala->value().toInt());
    return f;
}

void TfrmRaporSenet::listele()
{
    printList(ReceivableQueries::collections(collectionFilter()), chosenTemplate(), QStringLiteral("rpTahsilat"));
    // Disabled again after an empty or failed run.
    btnVeliTelefonlu->setEnabled(tblRapor()->isOpen() && tblRapor()->rowCount() > 0);
}
