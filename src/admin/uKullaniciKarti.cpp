#include "admin/uKullaniciKarti.h"

#include "data/uDmodulKres.h"
#include "platform/ui/Binding.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "session/Password.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

const QList<QPair<QString, QString>> &TfrmKullaniciKarti::rights()
{
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("TAMYETKI"), QStringLiteral("Kullanıcı Tanımlamalarını Görebilir")},
        {QStringLiteral("KASAGOREBILIR"), QStringLiteral("Kasa Ekranını Görebilir")},
        {QStringLiteral("KASASILEBILIR"), QStringLiteral("Kasa Silebilir")},
        {QStringLiteral("KASARAPORGOREBILIR"), QStringLiteral("Kasa Raporlarını Görebilir")},
        {QStringLiteral("SOZLESMEGOREBILIR"), QStringLiteral("Sözleşme Ekranını Görebilir")},
        {QStringLiteral("SOZLESMEYAPABILIR"), QStringLiteral("Sözleşme Yapabilir")},
        {QStringLiteral("SOZLESMESILEBILIR"), QStringLiteral("Sözleşme Silebilir")},
        {QStringLiteral("SENETODEYEBILIR"), QStringLiteral("Senet Ödeyebilir")},
        {QStringLiteral("SENETSILEBILIR"), QStringLiteral("Senet İptal Edebilir")},
        {QStringLiteral("SOZLESMERAPORGOREBILIR"), QStringLiteral("Sözleşme Raporlarını Görebilir")},
        {QStringLiteral("PERSONELGOREBILIR"), QStringLiteral("Personel Ekranını Görebilir")},
        {QStringLiteral("DEMIRBASGOREBILIR"), QStringLiteral("Demirbaş Ekranını Görebilir")},
        {QStringLiteral("ETKINLIKGOREBILIR"), QStringLiteral("Etkinlik Düzenleyebilir")},
        {QStringLiteral("FATURALARIGOSTER"), QStringLiteral("Faturaları Göster")},
        {QStringLiteral("CARILERIGOSTER"), QStringLiteral("Carileri Göster")},
        {QStringLiteral("SADECEKENDISINIFINIGORSUN"), QStringLiteral("Sadece Kendi Sınıfını Görsün")},
    };
    return list;
}

TfrmKullaniciKarti::TfrmKullaniciKarti(Dataset *users, QWidget *parent)
    : Form(parent),
      m_users(users),
      m_edtSifre(new QLineEdit(this)),
      m_cbSube(new LookupCombo(this)),
      m_cbPersonel(new LookupCombo(this))
{
    setObjectName(QStringLiteral("frmKullaniciKarti"));
    setWindowTitle(QStringLiteral("Kullanıcı Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(users);

    LayoutBuilder page(this);
    auto *title = page.add(new QLabel(QStringLiteral("Kullanıcı Tanımlama Ekranı"), this));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    page.add(new QLabel(QStringLiteral("Bu ekranda programı kullanacak kişilerin tanımlamasını yapabilirsiniz."), this));

    FieldRows rows = page.rows();
    auto *edtAdi = rows.add(QStringLiteral("Kullanıcı Adı"), new QLineEdit(this));
    edtAdi->setObjectName(QStringLiteral("edtAdi"));
    bind(edtAdi, users, QStringLiteral("ADI"));
    // The stored hash is never shown; a typed password replaces it on save.
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    m_edtSifre->setEchoMode(QLineEdit::Password);
    rows.add(QStringLiteral("Şifresi"), m_edtSifre);
    m_cbSube->setObjectName(QStringLiteral("cbSube"));
    m_cbSube->setSource(&dModulKres->tblKurum, QStringLiteral("SUBENO"), QStringLiteral("SUBENO"));
    bind(m_cbSube, users, QStringLiteral("SUBENO"));
    rows.add(QStringLiteral("Şube"), m_cbSube);
    m_cbPersonel->setObjectName(QStringLiteral("cbPersonel"));
    m_cbPersonel->setSource(&dModulKres->tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    bind(m_cbPersonel, users, QStringLiteral("ILISKILIPERSONEL"));
    rows.add(QStringLiteral("Personel"), m_cbPersonel);

    QGroupBox *box = page.groupBox(QStringLiteral("Yetkileri"));
    auto *grid = new QGridLayout(box);
    int index = 0;
    for (const auto &[column, caption] : rights()) {
        auto *tick = new QCheckBox(caption, box);
        tick->setObjectName(QStringLiteral("chk") + column);
        bind(tick, users, column);
        grid->addWidget(tick, index / 2, index % 2);
        ++index;
    }

    ButtonBar bar = page.buttonBar();
    connect(bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            &TfrmKullaniciKarti::btnKaydetClick);
    connect(bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat")), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(bar.add(QStringLiteral("btnSil"), QStringLiteral("Kullanıcı Sil")), &QPushButton::clicked, this,
            &TfrmKullaniciKarti::btnSilClick);
}

void TfrmKullaniciKarti::firstShow()
{
    if (!dModulKres->tblKurum.isOpen())
        dModulKres->tblKurum.open();
    dModulKres->openPersonel();
}

void TfrmKullaniciKarti::btnKaydetClick()
{
    const bool newRow = m_users->state() == Dataset::State::Insert;
    if (!m_edtSifre->text().isEmpty() || newRow)
        m_users->setValue(QStringLiteral("SIFRESI"), Password::hash(m_edtSifre->text()));
    if (!m_users->isEditing())
        m_users->edit();
    m_users->post();
    m_users->transaction()->commitRetaining();
    acceptSaved();
}

void TfrmKullaniciKarti::btnSilClick()
{
    if (!Messages::confirm(QStringLiteral("Silmek İstiyor musunuz?")))
        return;
    if (m_users->state() == Dataset::State::Insert) {
        m_users->cancel();
        return;
    }
    if (m_users->isEditing())
        m_users->cancel();
    m_users->remove();
    // Committed at once: the users' transaction ends with the screen, and a
    // delete the user confirmed must not be rolled back with it.
    m_users->transaction()->commitRetaining();
}
