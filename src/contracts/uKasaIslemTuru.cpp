/*
 * Lets the user pick, from the income list ordered by name, the income type that down payments are
 * booked under, and stores it in the PESINSATIS_KASAGELIRID field of the parameters table. The
 * constructor binds the lookup combo to that field and adds the buttons. firstShow opens the
 * income list. Kaydet makes sure a parameter row exists, saves it and closes the dialog accepted.
 */
#include "contracts/uKasaIslemTuru.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Records.h"

TfrmKasaIslemTuru::TfrmKasaIslemTuru(QWidget *parent)
    : Form(parent),
      cmbGelirTuru(new LookupCombo(this)),
      m_tblParametre(&dModulKres->tblParametre),
      m_tblGelirler(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmKasaIslemTuru"));
    setWindowTitle(QStringLiteral("Kasa İşlem Türü"));
    setEscapeCloses(true);
    watchDataset(m_tblParametre);
    m_tblGelirler->setSelectSql(QStringLiteral("select id, geliradi from gelirtan order by geliradi"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows(m_tblParametre);
    rows.add(QStringLiteral("Peşinat Ödemelerinde Kullanılacak Kasa İşlem Türü"), cmbGelirTuru,
             QStringLiteral("PESINSATIS_KASAGELIRID"));
    cmbGelirTuru->setSource(m_tblGelirler, QStringLiteral("ID"), QStringLiteral("GELIRADI"));
    cmbGelirTuru->setHeader(QStringLiteral("Gelir Adı"));
    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &TfrmKasaIslemTuru::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &QDialog::reject);
}

void TfrmKasaIslemTuru::firstShow()
{
    m_tblGelirler->open();
    // The parameters table comes from dModulKres and is shared, so it is opened only when nobody
    // has opened it yet.
    if (!m_tblParametre->isOpen())
        m_tblParametre->open();
    cmbGelirTuru->setFocus();
}

void TfrmKasaIslemTuru::btnKaydetClick()
{
    if (m_tblParametre->isEmpty())
        m_tblParametre->append();  // the one row of parameters, started when the table has none
    Records::save(*m_tblParametre);
    acceptSaved();
}
