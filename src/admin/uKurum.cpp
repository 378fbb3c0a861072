#include "admin/uKurum.h"

#include "admin/DefinitionRules.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Binding.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureBox.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>

TfrmKurum::TfrmKurum(QWidget *parent)
    : Form(parent),
      edtSirketAdi(new QLineEdit(this)),
      edtResmiKurumAdi(new QLineEdit(this)),
      edtReklamAdi(new QLineEdit(this)),
      edtTelefon1(new QLineEdit(this)),
      edtTelefon2(new QLineEdit(this)),
      edtTelefon3(new QLineEdit(this)),
      memAdres(new QPlainTextEdit(this)),
      edtEmail(new QLineEdit(this)),
      btnMail(new QPushButton(QStringLiteral("@"), this)),
      edtVergiDairesi(new QLineEdit(this)),
      edtVergiNo(new QLineEdit(this)),
      edtSube(new QLineEdit(this)),
      edtSubeNo(new QLineEdit(this)),
      edtYetkili1(new QLineEdit(this)),
      edtGorevi1(new QLineEdit(this)),
      edtYetkili2(new QLineEdit(this)),
      edtGorevi2(new QLineEdit(this)),
      edtRaporYolu(new QLineEdit(this)),
      edtResimYolu(new QLineEdit(this)),
      imgLogo(new PictureBox(this)),
      chkCallerId(new QCheckBox(QStringLiteral("ARAYAN NUMAYAYI GÖSTEREN SİSTEMİ KULLAN"), this)),
      m_tblKurum(&dModulKres->tblKurum),
      m_model(new DatasetModel(m_tblKurum, this)),
      m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmKurum"));
    setWindowTitle(QStringLiteral("Kurum Tanımları"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(m_tblKurum);
    resize(860, 640);

    LayoutBuilder page(this);
    auto *title = page.add(new QLabel(QStringLiteral("Kurum Tanımları"), this));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto *hint = page.add(new QLabel(QStringLiteral(
        "Kurum bilgilerinizi bu ekrandan tanımlayabilirsiniz. Burada tanımladığınız bilgiler raporlarda ve "
        "programın çeşitli bölümlerinde kullanılacaktır."), this));
    hint->setWordWrap(true);

    auto *body = new QHBoxLayout;
    page.layout()->addLayout(body, 1);
    m_grid->setObjectName(QStringLiteral("grdSubeler"));
    m_grid->addColumn(QStringLiteral("SUBE"), QStringLiteral("Şube Adı"), 140);
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube No"), 70);
    m_grid->setModel(m_model);
    m_grid->setMaximumWidth(240);
    body->addWidget(m_grid);

    auto *fields = new QVBoxLayout;
    body->addLayout(fields, 1);
    LayoutBuilder editors(fields);
    FieldRows rows = editors.rows();
    rows.add(QStringLiteral("Şirket Adı"), edtSirketAdi);
    rows.add(QStringLiteral("Resmi Kurum Adı"), edtResmiKurumAdi);
    rows.add(QStringLiteral("Reklam Adı"), edtReklamAdi);
    rows.add(QStringLiteral("Telefon-1"), edtTelefon1);
    rows.add(QStringLiteral("Telefon-2"), edtTelefon2);
    rows.add(QStringLiteral("Telefon-3"), edtTelefon3);
    memAdres->setMaximumHeight(60);
    rows.add(QStringLiteral("Adres"), memAdres);
    rows.addLine(QStringLiteral("E-Mail Adresi"), {edtEmail, btnMail});
    rows.add(QStringLiteral("Vergi Dairesi"), edtVergiDairesi);
    rows.add(QStringLiteral("Vergi No"), edtVergiNo);
    rows.add(QStringLiteral("Şube Adı"), edtSube);
    rows.addRequired(QStringLiteral("Şube No"), edtSubeNo);
    rows.addLine(QStringLiteral("Yetkili(1)"), {edtYetkili1, new QLabel(QStringLiteral("Görevi"), this), edtGorevi1});
    rows.addLine(QStringLiteral("Yetkili(2)"), {edtYetkili2, new QLabel(QStringLiteral("Görevi"), this), edtGorevi2});
    rows.add(QStringLiteral("Rapor Yolu"), edtRaporYolu);
    rows.add(QStringLiteral("Resim Yolu"), edtResimYolu);
    imgLogo->setMinimumSize(120, 90);
    rows.add(QStringLiteral("Kurum Logo"), imgLogo);
    rows.addWide(chkCallerId);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "));
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnYeni, &QPushButton::clicked, this, &TfrmKurum::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmKurum::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &TfrmKurum::btnSilClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMail, &QPushButton::clicked, this, &TfrmKurum::btnMailClick);

    bind(edtSirketAdi, m_tblKurum, QStringLiteral("SIRKETADI"));
    bind(edtResmiKurumAdi, m_tblKurum, QStringLiteral("RESMIKURUMADI"));
    bind(edtReklamAdi, m_tblKurum, QStringLiteral("REKLAMISMI"));
    bind(edtTelefon1, m_tblKurum, QStringLiteral("TELEFON1"));
    bind(edtTelefon2, m_tblKurum, QStringLiteral("TELEFON2"));
    bind(edtTelefon3, m_tblKurum, QStringLiteral("TELEFON3"));
    bind(memAdres, m_tblKurum, QStringLiteral("ADRES"));
    bind(edtEmail, m_tblKurum, QStringLiteral("EMAIL"));
    bind(edtVergiDairesi, m_tblKurum, QStringLiteral("VERGIDAIRESI"));
    bind(edtVergiNo, m_tblKurum, QStringLiteral("VERGINO"));
    bind(edtSube, m_tblKurum, QStringLiteral("SUBE"));
    bind(edtSubeNo, m_tblKurum, QStringLiteral("SUBENO"));
    bind(edtYetkili1, m_tblKurum, QStringLiteral("GOREVLI1"));
    bind(edtGorevi1, m_tblKurum, QStringLiteral("GOREVI1"));
    bind(edtYetkili2, m_tblKurum, QStringLiteral("GOREVLI2"));
    bind(edtGorevi2, m_tblKurum, QStringLiteral("GOREVI2"));
    bind(edtRaporYolu, m_tblKurum, QStringLiteral("TASARIMDOSYAYOLU"));
    bind(edtResimYolu, m_tblKurum, QStringLiteral("RESIMDOSYAYOLU"));
    bind(imgLogo, m_tblKurum, QStringLiteral("KURUMLOGO"));
    bind(chkCallerId, m_tblKurum, QStringLiteral("CALLERIDKULLAN"));
}

void TfrmKurum::showScreen()
{
    TfrmKurum screen;
    Form::execModal(&screen);
}

void TfrmKurum::firstShow()
{
    m_tblKurum->close();
    m_tblKurum->open();
    edtSirketAdi->setFocus();
}

bool TfrmKurum::branchNoMissing()
{
    if (!m_tblKurum->isOpen() || m_tblKurum->isEmpty())
        return false;  // no row to complete
    if (!m_tblKurum->value(QStringLiteral("SUBENO")).toString().trimmed().isEmpty())
        return false;
    Messages::warning(QStringLiteral("Şube No alanını boş bırakamazsınız!"));
    edtSubeNo->setFocus();
    return true;
}

bool TfrmKurum::canClose()
{
    return !branchNoMissing();
}

void TfrmKurum::btnYeniClick()
{
    m_tblKurum->append();
    edtSirketAdi->setFocus();
}

void TfrmKurum::btnKaydetClick()
{
    if (branchNoMissing())
        return;
    m_tblKurum->post();
    m_tblKurum->transaction()->commitRetaining();
    edtSirketAdi->setFocus();
    Oturum.pictureFolder = edtResimYolu->text();
    Oturum.designFolder = edtRaporYolu->text();
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}

void TfrmKurum::btnSilClick()
{
    if (m_tblKurum->isEmpty())
        return;
    const QString refusal = DefinitionRules::deletionRefusal(*m_tblKurum->transaction(), DefinitionRules::Guarded::Branch,
                                                             m_tblKurum->value(QStringLiteral("SUBENO")));
    if (!refusal.isEmpty()) {
        Messages::show({QStringLiteral("Onay"), refusal, Messages::Icon::Warning, Messages::Buttons::Ok});
        return;
    }
    if (!Messages::confirm(QStringLiteral("Kurum Tanımını Silmek İstiyor musunuz?")))
        return;
    m_tblKurum->remove();
    m_tblKurum->transaction()->commitRetaining();
}

void TfrmKurum::btnMailClick()
{
    const QString address = edtEmail->text().trimmed();
    if (address.isEmpty())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QDesktopServices::openUrl(url);
}
