/*
 * Edits the current row of a notes dataset handed over by the caller, with the due date, due
 * amount, payment date and description bound to its fields. The "Ödendi" checkbox is not bound:
 * showPaidState derives it from ODEMEDURUMU and enables it only for paid notes that no cash row
 * references. Clearing the box zeroes the paid amount, posts the row and derives the state again.
 * Kaydet refuses a negative due amount or one below what was paid, posts any pending edit and
 * closes accepted; it commits nothing itself.
 */
#include "contracts/uSenetDuzenle.h"

#include "cash/CashEntry.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/TurkishFormat.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

qint64 centsOf(const QVariant &value)
{
    // A null field counts as 0 cents, so a note with nothing paid compares as paid 0.
    return value.isNull() ? 0 : value.value<Decimal>().cents();
}

} // namespace

TfrmSenetDuzenle::TfrmSenetDuzenle(Dataset *tblSenetler, QWidget *parent)
    : Form(parent), m_tblSenetler(tblSenetler)
{
    setObjectName(QStringLiteral("frmSenetDuzenle"));
    setWindowTitle(QStringLiteral("Senet Düzenle"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblSenetler);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblSenetler);
    edtVadeTarihi = rows.add(QStringLiteral("Vade Tarihi"), new DateEdit(this), QStringLiteral("VADETARIHI"));
    edtVadeMiktari = new MoneyEdit(this);
    edtVadeMiktari->setCurrency(TurkishFormat::Currency::TL);
    rows.add(QStringLiteral("Vade Miktarı"), edtVadeMiktari, QStringLiteral("VADEMIKTARI"));
    edtOdemeTarihi = rows.add(QStringLiteral("Ödeme Tarihi"), new DateEdit(this), QStringLiteral("ODEMETARIHI"));
    memAciklama = rows.add(QStringLiteral("Açıklamalar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));
    chkOdendi = rows.addWide(new QCheckBox(QStringLiteral("Ödendi"), this));
    chkOdendi->setObjectName(QStringLiteral("chkOdendi"));
    connectHandler(chkOdendi, &QCheckBox::clicked, this, &TfrmSenetDuzenle::chkOdendiClick);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmSenetDuzenle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmSenetDuzenle::firstShow()
{
    showPaidState();
    edtVadeTarihi->setFocus();
}

// "Ödendi" can be taken back only from a note marked paid that no collection
// paid: a collection's payment goes by deleting its cash row.
void TfrmSenetDuzenle::showPaidState()
{
    const bool paid = m_tblSenetler->value(QStringLiteral("ODEMEDURUMU")).toInt() == 1;
    chkOdendi->setChecked(paid);
    bool collected = false;
    if (paid) {
        // The count runs in the dataset's own transaction, so it also sees cash rows written but
        // not yet committed there.
        Query q(m_tblSenetler->transaction());
        q.setSql(QStringLiteral("select count(id) sayisi from kasa where referansturu = :ref and referansid = :idno"));
        q.setParams({{QStringLiteral("ref"), CashReference::contractNote},
                     {QStringLiteral("idno"), m_tblSenetler->value(QStringLiteral("ID"))}});
        q.exec();
        // Any cash row that references this note, one or more, counts as a collection and locks
        // the checkbox.
        collected = q.value(0).toInt() > 0;
    }
    chkOdendi->setEnabled(paid && !collected);
}

void TfrmSenetDuzenle::chkOdendiClick(bool checked)
{
    // Checking the box changes nothing; only clearing it takes the payment back.
    if (checked)
        return;
    m_tblSenetler->setValue(QStringLiteral("ODEMEMIKTARI"), QVariant::fromValue(Decimal::fromCents(0)));
    // Posted at once so the row is stored before the paid state is read again.
    m_tblSenetler->post();
    showPaidState();
}

void TfrmSenetDuzenle::btnKaydetClick()
{
    const qint64 due = centsOf(m_tblSenetler->value(QStringLiteral("VADEMIKTARI")));
    const qint64 paid = centsOf(m_tblSenetler->value(QStringLiteral("ODEMEMIKTARI")));
    if (due < 0) {
        Messages::warning(QStringLiteral("Vade Miktarı Sıfırdan Küçük Olamaz!"));
        edtVadeMiktari->setFocus();
        return;
    }
    // What was collected stays collected: the note may not ask for less.
    if (due < paid) {
        Messages::warning(QStringLiteral("Vade Miktarı Ödenen Tutardan Küçük Olamaz!\nBu senede %1 ödenmiş.")
                              .arg(TurkishFormat::money(Decimal::fromCents(paid), TurkishFormat::Currency::TL)));
        edtVadeMiktari->setFocus();
        return;
    }
    if (m_tblSenetler->isEditing())
        m_tblSenetler->post();
    acceptSaved();
}
