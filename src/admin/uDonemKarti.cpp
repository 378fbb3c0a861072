#include "admin/uDonemKarti.h"

#include "admin/TermRules.h"
#include "platform/ui/Binding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmDonemKarti::TfrmDonemKarti(Dataset *tblDonem, QWidget *parent)
    : Form(parent),
      edtTarih(new DateEdit(this)),
      edtDonemAdi(new QLineEdit(this)),
      memAciklama(new QPlainTextEdit(this)),
      chkVarsayilan(new QCheckBox(QStringLiteral("Varsayılan Dönem Yap"), this)),
      m_tblDonem(tblDonem)
{
    setObjectName(QStringLiteral("frmDonemKarti"));
    setWindowTitle(QStringLiteral("Dönem Oluşturma Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblDonem);

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    rows.add(QStringLiteral("Tarih"), edtTarih);
    rows.add(QStringLiteral("Dönem Adı"), edtDonemAdi);
    rows.add(QStringLiteral("Açıklama"), memAciklama);
    rows.addWide(chkVarsayilan);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmDonemKarti::btnKaydetClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    bind(edtTarih, tblDonem, QStringLiteral("TARIH"));
    bind(edtDonemAdi, tblDonem, QStringLiteral("DONEMADI"));
    bind(memAciklama, tblDonem, QStringLiteral("ACIKLAMA"));
    bind(chkVarsayilan, tblDonem, QStringLiteral("VARSAYILAN"));
}

void TfrmDonemKarti::firstShow()
{
    edtTarih->setFocus();
}

void TfrmDonemKarti::btnKaydetClick()
{
    const QVariant id = TermRules::saveTerm(*m_tblDonem);
    if (m_tblDonem->value(QStringLiteral("VARSAYILAN")).toInt() == 1)
        Oturum.termId = id.toInt();
    acceptSaved();
}
