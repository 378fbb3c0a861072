#include "personnel/uPersonelOdemeEkle.h"

#include "admin/uGelirGider.h"
#include "data/uDmodulKres.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "personnel/StaffPayment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmPersonelOdemeEkle::TfrmPersonelOdemeEkle(const StaffPaymentOpener &opener, QWidget *parent)
    : Form(parent),
      cmbIslem(new LookupCombo(this)),
      btnIslemTanim(new QPushButton(QStringLiteral("---"), this)),
      m_opener(opener),
      m_tr(new Transaction(&dModulKres->db, this)),
      m_tblOdeme(new Dataset(m_tr, this)),
      m_tblIslemler(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmPersonelOdemeEkle"));
    setWindowTitle(QStringLiteral("Personel Ödeme Ekranı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(m_tblOdeme);
    m_tblIslemler->setSelectSql(QStringLiteral("Select id,giderler islem from gidertan"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows(m_tblOdeme);
    lblPersonel = rows.add(QStringLiteral("Personel"), new QLabel(opener.staffName, this));
    QFont bold = lblPersonel->font();
    bold.setBold(true);
    lblPersonel->setFont(bold);
    cmbIslemSekli = rows.add(QStringLiteral("Ödeme Şekli"),
                             choiceList({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                                         QStringLiteral("Banka"), QStringLiteral("Diğer")},
                                        this),
                             QStringLiteral("ISLEMSEKLI"));
    btnIslemTanim->setObjectName(QStringLiteral("btnIslemTanim"));
    btnIslemTanim->setMaximumWidth(40);
    rows.addLine(QStringLiteral("İşlem"), {cmbIslem, btnIslemTanim});
    rows.bindField(cmbIslem, QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
    cmbIslem->setSource(m_tblIslemler, QStringLiteral("ID"), QStringLiteral("ISLEM"));
    cmbIslem->setDropDownRows(15);
    connectHandler(btnIslemTanim, &QPushButton::clicked, this, &TfrmPersonelOdemeEkle::btnIslemTanimClick);
    edtIslemTarihi = rows.add(QStringLiteral("İşlem Tarihi"), new DateEdit(this), QStringLiteral("ISLEMTARIHI"));
    edtIslemTutari = rows.add(QStringLiteral("İşlem Tutarı"), new MoneyEdit(this), QStringLiteral("ISLEMTUTARI"));
    edtBelgeNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(this), QStringLiteral("BELGENO"));
    memNotlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this,
                        &TfrmPersonelOdemeEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmPersonelOdemeEkle::firstShow()
{
    m_tblIslemler->open();
    StaffPayment::open(*m_tblOdeme, m_opener.cashId);
    if (m_opener.cashId.isNull())
        StaffPayment::start(*m_tblOdeme, m_opener.staffId);
    else
        m_tblOdeme->edit();
    cmbIslemSekli->setFocus();
}

void TfrmPersonelOdemeEkle::btnIslemTanimClick()
{
    Form::openModal<TfrmGelirGider>(this);
    m_tblIslemler->reopen();
}

QWidget *TfrmPersonelOdemeEkle::editorOf(const QString &field) const
{
    if (field == QLatin1String("ISLEMSEKLI"))
        return cmbIslemSekli;
    if (field == QLatin1String("ISLEMTUTARI"))
        return edtIslemTutari;
    if (field == QLatin1String("ISLEM"))
        return cmbIslem;
    return edtIslemTarihi;
}

void TfrmPersonelOdemeEkle::btnKaydetClick()
{
    const StaffPayment::Refusal refusal = StaffPayment::save(*m_tblOdeme, m_opener.staffName, cmbIslem->currentText());
    if (!refusal.message.isEmpty()) {
        Messages::info(refusal.message);
        editorOf(refusal.field)->setFocus();
        return;
    }
    acceptSaved();
}
