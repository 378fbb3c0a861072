/*
 * Edits the single parameter row of the shared tblParametre. Two lookup datasets on dModulKres->tr
 * supply the choices: income types from gelirtan for the down-payment cash entry, and stock items
 * for the invoice product. firstShow opens both lookups and opens the parameter table only if no
 * other screen has. Saving starts the row when the table is empty, writes it through
 * Records::save, and accepts the dialog.
 */
#include "admin/uParametreler.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Records.h"

#include <QCheckBox>
#include <QSpinBox>

#include <limits>

TfrmParametreler::TfrmParametreler(QWidget *parent)
    : Form(parent),
      m_tblParametre(&dModulKres->tblParametre),
      m_gelirler(new Dataset(&dModulKres->tr, this)),
      m_stoklar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmParametreler"));
    setWindowTitle(QStringLiteral("Parametreler"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(m_tblParametre);
    m_gelirler->setSelectSql(QStringLiteral("SELECT * FROM gelirtan"));
    m_stoklar->setSelectSql(QStringLiteral("select * from stoklar"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows(m_tblParametre);
    edtOgrenciNo = rows.add(QStringLiteral("En Son Girilen Öğrenci No"), new QSpinBox(this), QStringLiteral("OGRENCINO"));
    // Without this, QSpinBox would cap at its default maximum of 99. Negative student numbers stay
    // excluded.
    edtOgrenciNo->setRange(0, std::numeric_limits<int>::max());
    cmbPesinatGelir = rows.add(QStringLiteral("Sözleşme Peşinat Ödemelerinde Kullanılacak Kasa İşlem Türü"),
                               new LookupCombo(this), QStringLiteral("PESINSATIS_KASAGELIRID"));
    cmbPesinatGelir->setSource(m_gelirler, QStringLiteral("ID"), QStringLiteral("GELIRADI"));
    cmbPesinatGelir->setHeader(QStringLiteral("Gelir Adı"));
    cmbFaturaUrun = rows.add(QStringLiteral("Faturada Kullanılacak Öğrenci Ödeme Türü"), new LookupCombo(this),
                             QStringLiteral("OGRENCIFATURAURUN"));
    cmbFaturaUrun->setSource(m_stoklar, QStringLiteral("ID"), QStringLiteral("STOKADI"));
    chkHatirlatmaGosterme = rows.addWide(new QCheckBox(QStringLiteral("Açılışta Hatırlatma Gösterme"), this),
                                         QStringLiteral("HATIRLATMAGOSTERME"));
    chkDogumGunuGosterme = rows.addWide(new QCheckBox(QStringLiteral("Açılışta Doğum Günü Yaklaşanları Gösterme"), this),
                                        QStringLiteral("DOGUMGUNUYAKLASANGOSTERME"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &TfrmParametreler::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &QDialog::reject);
}

void TfrmParametreler::firstShow()
{
    m_gelirler->open();
    m_stoklar->open();
    // An already open shared table is left as it is, current row included, rather than re-read.
    if (!m_tblParametre->isOpen())
        m_tblParametre->open();
}

void TfrmParametreler::btnKaydetClick()
{
    if (m_tblParametre->isEmpty())
        m_tblParametre->append();  // the one row of parameters, started when the table has none
    // The save runs whether the row was just appended or already existed.
    Records::save(*m_tblParametre);
    acceptSaved();
}
