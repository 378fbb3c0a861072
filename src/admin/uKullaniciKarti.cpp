/*
 * User card editing the user list's current row: name, password, branch and staff lookups, plus
 * one checkbox per right from rights(). Kaydet writes a typed password as a hash into SIFRESI and
 * saves the row. Deleting closes the card once its row is gone. firstShow opens the branch and
 * staff tables that the lookups read.
 */
#include "admin/uKullaniciKarti.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"
#include "session/Password.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

// Each pair holds a USER column name and its checkbox caption. The list order sets the checkbox
// order. The static is built on first use and shared by every card.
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

TfrmKullaniciKarti::TfrmKullaniciKarti(Dataset *users, QWidget *parent) : Form(parent), m_users(users)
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

    FieldRows rows = page.rows(users);
    rows.add(QStringLiteral("Kullanıcı Adı"), new QLineEdit(this), QStringLiteral("ADI"))
        ->setObjectName(QStringLiteral("edtAdi"));
    // The stored hash is never shown; a typed password replaces it on save.
    m_edtSifre = rows.addRequired(QStringLiteral("Şifresi"), new QLineEdit(this));
    // The password box has no bound column, so it starts empty and touches SIFRESI only through
    // btnKaydetClick.
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    m_edtSifre->setEchoMode(QLineEdit::Password);
    auto *cbSube = rows.add(QStringLiteral("Şube"), new LookupCombo(this), QStringLiteral("SUBENO"));
    cbSube->setObjectName(QStringLiteral("cbSube"));
    // SUBENO serves as both key and shown text, so the list offers branch numbers.
    cbSube->setSource(&dModulKres->tblKurum, QStringLiteral("SUBENO"), QStringLiteral("SUBENO"));
    auto *cbPersonel = rows.add(QStringLiteral("Personel"), new LookupCombo(this), QStringLiteral("ILISKILIPERSONEL"));
    cbPersonel->setObjectName(QStringLiteral("cbPersonel"));
    cbPersonel->setSource(&dModulKres->tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));

    QGroupBox *box = page.groupBox(QStringLiteral("Yetkileri"));
    auto *grid = new QGridLayout(box);
    int index = 0;
    // Two checkboxes per row: index / 2 gives the row and index % 2 the column. The 16 rights fill
    // 8 rows; the fifth right, index 4, lands in row 2, column 0.
    for (const auto &[column, caption] : rights()) {
        auto *tick = new QCheckBox(caption, box);
        // Object names follow the column, e.g. chkTAMYETKI.
        tick->setObjectName(QStringLiteral("chk") + column);
        bind(tick, users, column);
        grid->addWidget(tick, index / 2, index % 2);
        ++index;
    }

    ButtonBar bar = page.buttonBar();
    bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmKullaniciKarti::btnKaydetClick);
    bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    bar.add(QStringLiteral("btnSil"), QStringLiteral("Kullanıcı Sil"), this, &TfrmKullaniciKarti::btnSilClick);
}

void TfrmKullaniciKarti::firstShow()
{
    // The branch table is shared, so it is opened only when closed, leaving an open one as it is.
    if (!dModulKres->tblKurum.isOpen())
        dModulKres->tblKurum.open();
    dModulKres->openPersonel();
}

void TfrmKullaniciKarti::btnKaydetClick()
{
    // Cases: a new user with an empty box is refused. An existing user with a stored hash and an
    // empty box keeps the hash. A typed password always replaces it.
    const bool typed = !m_edtSifre->text().isEmpty();
    // Anybody could log in as a user without a password.
    const bool stored = m_users->state() != Dataset::State::Insert
                        && !m_users->value(QStringLiteral("SIFRESI")).toString().isEmpty();
    if (!typed && !stored) {
        Messages::warning(QStringLiteral("Şifre alanını boş bırakamazsınız!"));
        m_edtSifre->setFocus();
        return;
    }
    if (typed)
        m_users->setValue(QStringLiteral("SIFRESI"), Password::hash(m_edtSifre->text()));
    Records::save(*m_users);
    acceptSaved();
}

void TfrmKullaniciKarti::btnSilClick()
{
    // The state is read before remove, which changes it. This tells whether an unsaved row was
    // dropped rather than a stored user deleted.
    const bool unsaved = m_users->state() == Dataset::State::Insert;
    const bool deleted = Records::remove(*m_users);
    // The card edits one user. Once that row is gone the list stands on another
    // user's row, which the card must neither show nor save into.
    if (deleted || (unsaved && m_users->state() != Dataset::State::Insert))
        reject();
}
