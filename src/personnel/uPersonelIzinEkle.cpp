/*
 * Edits one leave row of the dataset passed in, which the caller has already put into insert or
 * edit state. The staff name is shown as a fixed label, not bound to any column. Saving stores the
 * row and then accepts the dialog, while closing rejects it.
 */
#include "personnel/uPersonelIzinEkle.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Records.h"
#include "personnel/LeaveDay.h"

#include <QComboBox>
#include <QPlainTextEdit>

TfrmPersonelIzinEkle::TfrmPersonelIzinEkle(Dataset *tblIzin, const QString &staffName, QWidget *parent)
    : Form(parent), rgGunTuru(new RadioGroup(QString(), this)), m_tblIzin(tblIzin)
{
    setObjectName(QStringLiteral("frmPersonelIzinEkle"));
    setWindowTitle(QStringLiteral("Personel İzin Formu"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    // The dataset is borrowed from the caller and must outlive the dialog, since btnKaydetClick
    // saves through the same pointer.
    watchDataset(tblIzin);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblIzin);
    lblPersonel = rows.add(QStringLiteral("Adı Soyadı"), new QLabel(staffName, this));
    cmbIzinTuru = rows.add(QStringLiteral("İzin Türü"),
                           choiceList({QStringLiteral("Hastalık"), QStringLiteral("Ücretli İzin"),
                                       QStringLiteral("Yakın Ölümü"), QStringLiteral("Ücretsiz İzin"),
                                       QStringLiteral("Doğum"), QStringLiteral("Diğer")},
                                      this),
                           QStringLiteral("IZINTURU"));
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    // The radio values are the LeaveDay values the staff card maps to text and defaults new rows
    // to, so a new row opens with "Tam Gün" chosen.
    rgGunTuru->addItem(QStringLiteral("Tam Gün"), QVariant::fromValue(LeaveDay::full()));
    rgGunTuru->addItem(QStringLiteral("Yarım Gün"), QVariant::fromValue(LeaveDay::half()));
    rows.add(QStringLiteral("Gün Türü"), rgGunTuru, QStringLiteral("GUNTURU"));
    memGerekce = rows.add(QStringLiteral("İzin Gerekçesi"), new QPlainTextEdit(this), QStringLiteral("GEREKCESI"));
    memGerekce->setLineWrapMode(QPlainTextEdit::NoWrap);  // scroll bars both ways

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this,
                        &TfrmPersonelIzinEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("K&apat"), this, &QDialog::reject);
}

void TfrmPersonelIzinEkle::btnKaydetClick()
{
    // The row is stored before the dialog is accepted, so an accepted dialog always follows a
    // completed Records::save call.
    Records::save(*m_tblIzin);
    acceptSaved();
}
