#include "admin/uParametreler.h"

#include "data/uDmodulKres.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Binding.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"

#include <QCheckBox>
#include <QSpinBox>

#include <limits>

TfrmParametreler::TfrmParametreler(QWidget *parent)
    : Form(parent),
      edtOgrenciNo(new QSpinBox(this)),
      cmbPesinatGelir(new LookupCombo(this)),
      cmbFaturaUrun(new LookupCombo(this)),
      chkHatirlatmaGosterme(new QCheckBox(QStringLiteral("Açılışta Hatırlatma Gösterme"), this)),
      chkDogumGunuGosterme(new QCheckBox(QStringLiteral("Açılışta Doğum Günü Yaklaşanları Gösterme"), this)),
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
    edtOgrenciNo->setRange(0, std::numeric_limits<int>::max());
    cmbPesinatGelir->setSource(m_gelirler, QStringLiteral("ID"), QStringLiteral("GELIRADI"));
    cmbPesinatGelir->setHeader(QStringLiteral("Gelir Adı"));
    cmbFaturaUrun->setSource(m_stoklar, QStringLiteral("ID"), QStringLiteral("STOKADI"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    rows.add(QStringLiteral("En Son Girilen Öğrenci No"), edtOgrenciNo);
    rows.add(QStringLiteral("Sözleşme Peşinat Ödemelerinde Kullanılacak Kasa İşlem Türü"), cmbPesinatGelir);
    rows.add(QStringLiteral("Faturada Kullanılacak Öğrenci Ödeme Türü"), cmbFaturaUrun);
    rows.addWide(chkHatirlatmaGosterme);
    rows.addWide(chkDogumGunuGosterme);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"));
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmParametreler::btnKaydetClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    bind(edtOgrenciNo, m_tblParametre, QStringLiteral("OGRENCINO"));
    bind(cmbPesinatGelir, m_tblParametre, QStringLiteral("PESINSATIS_KASAGELIRID"));
    bind(cmbFaturaUrun, m_tblParametre, QStringLiteral("OGRENCIFATURAURUN"));
    bind(chkHatirlatmaGosterme, m_tblParametre, QStringLiteral("HATIRLATMAGOSTERME"));
    bind(chkDogumGunuGosterme, m_tblParametre, QStringLiteral("DOGUMGUNUYAKLASANGOSTERME"));
}

void TfrmParametreler::showScreen()
{
    TfrmParametreler screen;
    Form::execModal(&screen);
}

void TfrmParametreler::firstShow()
{
    if (m_gelirler->isOpen())
        return;
    m_gelirler->open();
    m_stoklar->open();
    if (!m_tblParametre->isOpen())
        m_tblParametre->open();
}

void TfrmParametreler::btnKaydetClick()
{
    if (!m_tblParametre->isEditing()) {
        if (m_tblParametre->isEmpty())
            m_tblParametre->append();
        else
            m_tblParametre->edit();
    }
    m_tblParametre->post();
    m_tblParametre->transaction()->commitRetaining();
    acceptSaved();
}
