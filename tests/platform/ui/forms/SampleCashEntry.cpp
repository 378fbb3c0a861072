/*
 * A sample form that edits one row of a cash dataset. The constructor sets up the form's
 * behaviour, then lays out an operation radio group and labelled rows of editors, each bound to
 * one field of tblKasa, and a button bar whose buttons call the save, delete and close handlers.
 * Saving first refuses a non-positive amount and only then writes the row and accepts the form;
 * deleting hands the current row to Records. Both datasets are passed in, not owned; tblKasa is
 * kept for the handlers, while tblGelir only feeds the look-up combo.
 */
#include "SampleCashEntry.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Records.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

SampleCashEntry::SampleCashEntry(Dataset *tblKasa, Dataset *tblGelir, QWidget *parent)
    : Form(parent), tblKasa(tblKasa)
{
    setObjectName(QStringLiteral("frmOrnekKasa"));
    setWindowTitle(QStringLiteral("Kasa Girişi"));
    // Esc closes the form and Enter moves to the next editor instead of pressing a button.
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    // The form keeps its settings in kasaekran.ini inside the Settings folder.
    setSettingsStore(QStringLiteral("kasaekran.ini"));
    // The form follows the state of tblKasa.
    watchDataset(tblKasa);

    LayoutBuilder page(this);
    rgIslemTuru = page.add(new RadioGroup(QStringLiteral("İşlem Türü"), this));
    rgIslemTuru->addItem(QStringLiteral("Gelir"), 1);
    rgIslemTuru->addItem(QStringLiteral("Gider"), 2);
    // The radio values 1 and 2 are written into ISLEMTURU.
    bind(rgIslemTuru, tblKasa, QStringLiteral("ISLEMTURU"));

    // Rows made by this builder bind their editors to fields of tblKasa, named by the last
    // argument of each add.
    FieldRows rows = page.rows(tblKasa);
    cmbIslemSekli = rows.add(QStringLiteral("Ödeme Şekli"),
                             choiceList({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek"),
                                         QStringLiteral("Banka"), QStringLiteral("Diğer")}, this),
                             QStringLiteral("ISLEMSEKLI"));
    cmbIslem = rows.add(QStringLiteral("İşlem"), new LookupCombo(this), QStringLiteral("ISLEM"));
    // The combo shows GELIRADI of the income dataset and stores its ID in ISLEM.
    cmbIslem->setSource(tblGelir, QStringLiteral("ID"), QStringLiteral("GELIRADI"));
    cmbIslem->setDropDownRows(15);
    edtIslemTarihi = rows.add(QStringLiteral("İşlem Tarihi"), new DateEdit(this), QStringLiteral("ISLEMTARIHI"));
    // The amount row is added as required.
    edtIslemTutari = rows.addRequired(QStringLiteral("İşlem Tutarı"), new MoneyEdit(this), QStringLiteral("ISLEMTUTARI"));
    edtBelgeNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(this), QStringLiteral("BELGENO"));
    memNotlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &SampleCashEntry::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &SampleCashEntry::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &SampleCashEntry::reject);
}

void SampleCashEntry::btnKaydetClick()
{
    // An amount not above Decimal() stops the save before Records::save, and focus goes back to
    // the amount editor so it can be typed at once.
    if (edtIslemTutari->amount() <= Decimal()) {
        Messages::info(QStringLiteral("İşlem tutarını girmediniz!"));
        edtIslemTutari->setFocus();
        return;
    }
    Records::save(*tblKasa);
    // Reached only after Records::save returns.
    acceptSaved();
}

void SampleCashEntry::btnSilClick()
{
    // Works on whichever row tblKasa currently stands on.
    Records::remove(*tblKasa);
}
