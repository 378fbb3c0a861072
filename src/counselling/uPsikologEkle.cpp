/*
 * Edits the psychologist list's current row through bound fields: the child from the shared
 * student-name list, the date, the notes and three free fields. Saving checks that a child was
 * chosen. Deleting asks the list's question and finishes with acceptSaved only when a note was
 * removed.
 */
#include "counselling/uPsikologEkle.h"

#include "counselling/uPsikolog.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/OwnerField.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TfrmPsikologEkle::TfrmPsikologEkle(Dataset *tblPsikolog, QWidget *parent) : Form(parent), m_tblPsikolog(tblPsikolog)
{
    setObjectName(QStringLiteral("frmPsikologEkle"));
    setWindowTitle(QStringLiteral("Psikolojik-Pedagog Öğrenci Değerlendirme"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblPsikolog);
    resize(640, 520);

    LayoutBuilder page(this);
    // A header band repeats the window title above the fields.
    auto *band = page.add(new QLabel(windowTitle(), this));
    band->setObjectName(QStringLiteral("lblBaslik"));
    band->setStyleSheet(QStringLiteral("background: white; color: black; font-weight: bold; font-size: 13pt; padding: 8px;"));
    FieldRows rows = page.rows(tblPsikolog);
    cmbOgrenci = rows.addRequired(QStringLiteral("Öğrenci"), new LookupCombo(this), QStringLiteral("OGRENCIID"));
    // Children are chosen from dModulKres's shared name list, which firstShow opens.
    cmbOgrenci->setSource(&dModulKres->tblOgrenci_isim, QStringLiteral("ID"), QStringLiteral("ISIM"));
    cmbOgrenci->setHeader(QStringLiteral("Adı Soyadı"));
    cmbOgrenci->setDropDownRows(15);
    // m_student refuses a save when no child was chosen, with this message.
    m_student = new OwnerField(tblPsikolog, QStringLiteral("OGRENCIID"), cmbOgrenci,
                               QStringLiteral("Öğrenci Seçmediniz!"));
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    memNotlar = rows.add(QStringLiteral("Düşünceler"), new QPlainTextEdit(this), QStringLiteral("NOTLAR"));
    edtOzelAlan1 = rows.add(QStringLiteral("Özel Alan -1"), new QLineEdit(this), QStringLiteral("OZELALAN1"));
    edtOzelAlan2 = rows.add(QStringLiteral("Özel Alan -2"), new QLineEdit(this), QStringLiteral("OZELALAN2"));
    edtOzelAlan3 = rows.add(QStringLiteral("Özel Alan -3"), new QLineEdit(this), QStringLiteral("OZELALAN3"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmPsikologEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral(" Sil"), this, &TfrmPsikologEkle::btnSilClick);
}

void TfrmPsikologEkle::firstShow()
{
    dModulKres->openOgrenciIsim();
    // When the child combo is disabled, focus starts on the date instead.
    if (cmbOgrenci->isEnabled())
        cmbOgrenci->setFocus();
    else
        edtTarih->setFocus();
}

void TfrmPsikologEkle::btnKaydetClick()
{
    // Without a child nothing is saved and the form stays open.
    if (!m_student->check())
        return;
    Records::save(*m_tblPsikolog);
    acceptSaved();
}

void TfrmPsikologEkle::btnSilClick()
{
    Records::Deletion deletion;
    deletion.question = TfrmPsikolog::deleteQuestion();
    // A declined or failed deletion leaves the form open on the note; TfrmPsikolog reopens its
    // list after the form closes either way.
    if (Records::remove(*m_tblPsikolog, deletion))
        acceptSaved();
}
