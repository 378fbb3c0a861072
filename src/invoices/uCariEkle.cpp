/*
 * Builds the edit card for the current record of a current-account dataset the caller passes in.
 * Each row of the form is bound to a column of that dataset, except the two phone fields, which
 * are bound separately with an input mask. The caller puts the dataset into append or edit mode
 * before opening the card, as TfrmCariler does. Kaydet saves the current record and closes the
 * dialog as accepted; Kapat rejects it.
 */
#include "invoices/uCariEkle.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Both phone fields use this mask, so TEL1 and TEL2 are entered in the same shape.
const QString kPhoneMask = QStringLiteral("(9999) 999 99 99;_");

}  // namespace

TfrmCariEkle::TfrmCariEkle(Dataset *tblCari, QWidget *parent) : Form(parent), m_tblCari(tblCari)
{
    setObjectName(QStringLiteral("frmCariEkle"));
    setWindowTitle(QStringLiteral("Cari Ekle"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblCari);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblCari);
    edtCariKodu = rows.add(QStringLiteral("Cari Kodu"), new QLineEdit(this), QStringLiteral("CARIKODU"));
    edtAdi = rows.add(QStringLiteral("Cari Adı"), new QLineEdit(this), QStringLiteral("ADI"));
    cmbOgrenci = rows.add(QStringLiteral("İlişkili Öğrenci"), new LookupCombo(this), QStringLiteral("ILISKILIOGRENCI"));
    // The combo stores the student's ID in ILISKILIOGRENCI and shows ISIM from tblOgrenci_isim;
    // TfrmCariler::firstShow opens that list through openOgrenciIsim before this card is reached
    // from there.
    cmbOgrenci->setSource(&dModulKres->tblOgrenci_isim, QStringLiteral("ID"), QStringLiteral("ISIM"));
    // This is added without a column name and bound by bindMasked on the next line, so the mask
    // applies to TEL1; TEL2 is handled the same way below.
    edtTel1 = rows.add(QStringLiteral("Telefon-1"), new QLineEdit(this));
    bindMasked(edtTel1, tblCari, QStringLiteral("TEL1"), kPhoneMask);
    edtTel2 = rows.add(QStringLiteral("Telefon-2"), new QLineEdit(this));
    bindMasked(edtTel2, tblCari, QStringLiteral("TEL2"), kPhoneMask);
    edtYetkili = rows.add(QStringLiteral("Yetkili"), new QLineEdit(this), QStringLiteral("YETKILI"));
    memAdres = rows.add(QStringLiteral("Adresi"), new QPlainTextEdit(this), QStringLiteral("ADRES"));
    edtFaturaUnvani = rows.add(QStringLiteral("Fatura Ünvanı"), new QLineEdit(this), QStringLiteral("FATURAUNVANI"));
    memFaturaAdresi = rows.add(QStringLiteral("Fatura Adresi"), new QPlainTextEdit(this), QStringLiteral("FATURAADRESI"));
    edtVergiDairesi = rows.add(QStringLiteral("Vergi Dairesi"), new QLineEdit(this), QStringLiteral("VERGIDAIRESI"));
    edtVergiNo = rows.add(QStringLiteral("Vergi No"), new QLineEdit(this), QStringLiteral("VERGINO"));
    edtOzelKod = rows.add(QStringLiteral("Özel Alan"), new QLineEdit(this), QStringLiteral("OZELKOD"));
    // Both address memos are capped at 60 pixels high.
    for (QPlainTextEdit *memo : {memAdres, memFaturaAdresi})
        memo->setMaximumHeight(60);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmCariEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmCariEkle::btnKaydetClick()
{
    // Records::save writes the record the caller appended or put in edit mode. acceptSaved follows
    // only after it, so the dialog closes once the save has been made.
    Records::save(*m_tblCari);
    acceptSaved();
}
