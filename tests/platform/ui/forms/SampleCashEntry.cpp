#include "SampleCashEntry.h"

#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Binding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

SampleCashEntry::SampleCashEntry(Dataset *tblKasa, Dataset *tblGelir, QWidget *parent)
    : Form(parent), tblKasa(tblKasa)
{
    setObjectName(QStringLiteral("frmOrnekKasa"));
    setWindowTitle(QStringLiteral("Kasa Girişi"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("kasaekran.ini"));
    watchDataset(tblKasa);

    LayoutBuilder page(this);
    rgIslemTuru = page.add(new RadioGroup(QStringLiteral("İşlem Türü"), this));
    rgIslemTuru->addItem(QStringLiteral("Gelir"), 1);
    rgIslemTuru->addItem(QStringLiteral("Gider"), 2);

    FieldRows rows = page.rows();
    cmbIslemSekli = rows.add(QStringLiteral("Ödeme Şekli"), new QComboBox(this));
    cmbIslemSekli->setEditable(true);
    cmbIslemSekli->addItems({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                             QStringLiteral("Banka"), QStringLiteral("Diğer")});
    cmbIslem = rows.add(QStringLiteral("İşlem"), new LookupCombo(this));
    cmbIslem->setSource(tblGelir, QStringLiteral("ID"), QStringLiteral("GELIRADI"));
    cmbIslem->setDropDownRows(15);
    edtIslemTarihi = rows.add(QStringLiteral("İşlem Tarihi"), new DateEdit(this));
    edtIslemTutari = rows.addRequired(QStringLiteral("İşlem Tutarı"), new MoneyEdit(this));
    edtBelgeNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(this));
    memNotlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit(this));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"));
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"));
    connect(btnKaydet, &QPushButton::clicked, this, &SampleCashEntry::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &SampleCashEntry::btnSilClick);
    connect(btnKapat, &QPushButton::clicked, this, &SampleCashEntry::reject);

    bind(rgIslemTuru, tblKasa, QStringLiteral("ISLEMTURU"));
    bind(cmbIslemSekli, tblKasa, QStringLiteral("ISLEMSEKLI"));
    bind(cmbIslem, tblKasa, QStringLiteral("ISLEM"));
    bind(edtIslemTarihi, tblKasa, QStringLiteral("ISLEMTARIHI"));
    bind(edtIslemTutari, tblKasa, QStringLiteral("ISLEMTUTARI"));
    bind(edtBelgeNo, tblKasa, QStringLiteral("BELGENO"));
    bind(memNotlar, tblKasa, QStringLiteral("ACIKLAMA"));
}

void SampleCashEntry::btnKaydetClick()
{
    if (edtIslemTutari->amount() <= Decimal()) {
        Messages::info(QStringLiteral("İşlem tutarını girmediniz!"));
        edtIslemTutari->setFocus();
        return;
    }
    tblKasa->post();
    tblKasa->transaction()->commitRetaining();
    acceptSaved();
}

void SampleCashEntry::btnSilClick()
{
    if (!Messages::confirm(QStringLiteral("Silmek İstiyor musunuz?")))
        return;
    tblKasa->remove();
    tblKasa->transaction()->commitRetaining();
}
