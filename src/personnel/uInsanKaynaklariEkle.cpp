/*
 * Edits one job application: the current row of the dataset handed in by the caller, shown in a
 * two-column form where each editor is bound to the column named as its third argument. The form
 * never opens, moves or refetches that dataset; it shows whatever row the caller has positioned,
 * so the caller must pick or append the row before opening this dialog. The only path that stores
 * anything is the save button, which writes the row and then accepts the dialog. The close button
 * rejects it instead.
 */
#include "personnel/uInsanKaynaklariEkle.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmInsanKaynaklariEkle::TfrmInsanKaynaklariEkle(Dataset *tblBasvuru, QWidget *parent)
    : Form(parent), m_tblBasvuru(tblBasvuru)
{
    setObjectName(QStringLiteral("frmInsanKaynaklariEkle"));
    setWindowTitle(QStringLiteral("İnsan Kaynakları Formu"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    // The dataset is only borrowed, never owned. The caller keeps it, and btnKaydetClick uses the
    // same pointer, so it must stay valid for the dialog's whole life.
    watchDataset(tblBasvuru);

    LayoutBuilder page(this);
    auto *columns = new QHBoxLayout;
    page.layout()->addLayout(columns);
    // Every editor added through these rows is bound to tblBasvuru by the column name given last,
    // so that name decides which field of the application the editor reads and writes.
    FieldRows left(new QFormLayout, tblBasvuru);
    columns->addLayout(left.layout());
    left.add(QStringLiteral("Adı"), new QLineEdit(this), QStringLiteral("ADI"))->setObjectName(QStringLiteral("edtAdi"));
    left.add(QStringLiteral("Soyadı"), new QLineEdit(this), QStringLiteral("SOYADI"));
    left.add(QStringLiteral("Doğum Tarihi"), new DateEdit(this), QStringLiteral("DOGUMTARIHI"));
    left.add(QStringLiteral("Doğum Yeri"), new QLineEdit(this), QStringLiteral("DOGUMYERI"));
    left.add(QStringLiteral("Medeni Hali"), choiceList({QStringLiteral("Bekar"), QStringLiteral("Evli")}, this),
             QStringLiteral("MEDENIHALI"));
    left.add(QStringLiteral("Ev Telefonu"), new QLineEdit(this), QStringLiteral("EVTEL"));
    left.add(QStringLiteral("Cep Telefonu"), new QLineEdit(this), QStringLiteral("CEPTEL"));
    left.add(QStringLiteral("Adresi"), new QPlainTextEdit(this), QStringLiteral("ADRESI"));
    left.add(QStringLiteral("E-Mail Adresi"), new QLineEdit(this), QStringLiteral("EMAILADRESI"));
    left.add(QStringLiteral("Referansları"), new QLineEdit(this), QStringLiteral("REFERANSLARINIZ"));
    // The right column is bound to the same dataset as the left, so both columns edit one and the
    // same application row.
    FieldRows right(new QFormLayout, tblBasvuru);
    columns->addLayout(right.layout());
    right.add(QStringLiteral("İş Tecrübeleri"), new QPlainTextEdit(this), QStringLiteral("ISTECRUBELERINIZ"));
    right.add(QStringLiteral("Kısa Özgeçmişi"), new QPlainTextEdit(this), QStringLiteral("KISAOZGECMIS"));
    right.add(QStringLiteral("Bildiği Yabancı Diller"), new QLineEdit(this), QStringLiteral("YABANCIDIL"));
    right.add(QStringLiteral("İlgilendiği Bölüm"), new QLineEdit(this), QStringLiteral("ILGILENDIGIBOLUM"));
    // The column is text: the amount is kept as the applicant stated it.
    right.add(QStringLiteral("Talep Ettiği Maaş"), new QLineEdit(this), QStringLiteral("ISTEDIGIMAAS"));
    right.add(QStringLiteral("Notlar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));

    // The bar is built after both columns, so the buttons sit below the fields in the page layout.
    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this,
                        &TfrmInsanKaynaklariEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

// The store comes first and the accept second, so the caller never sees an accepted dialog before
// Records::save has run on the row.
void TfrmInsanKaynaklariEkle::btnKaydetClick()
{
    Records::save(*m_tblBasvuru);
    acceptSaved();
}
