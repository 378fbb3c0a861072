/*
 * Edits one row of the bank movement dataset it is handed, with a bank picker fed from its own
 * list of banks. Saving checks the date, the bank and a positive amount. A new movement tied to a
 * cash row or a card instalment is posted inside one unit of work together with the ledger calls
 * on those rows; any other save goes through Records::save.
 */
#include "cash/uBankaHarEkle.h"

#include "cash/CashLedger.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TfrmBankaHarEkle::TfrmBankaHarEkle(Dataset *tblBankaHareket, QWidget *parent)
    : Form(parent), m_tblBankaHareket(tblBankaHareket), m_tblBankalar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmBankaHarEkle"));
    setWindowTitle(QStringLiteral("Banka Hareket Ekle"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblBankaHareket);
    m_tblBankalar->setSelectSql(QStringLiteral("select id, bankaadi from bankalar order by bankaadi, id"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblBankaHareket);
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    // BANKAID stores the chosen bank's ID, and the combo shows BANKAADI from m_tblBankalar, which
    // is opened only in firstShow.
    cmbBanka = rows.add(QStringLiteral("Banka Adı"), new LookupCombo(this), QStringLiteral("BANKAID"));
    cmbBanka->setSource(m_tblBankalar, QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    edtBelgeNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(this), QStringLiteral("BELGENO"));
    edtTutari = rows.add(QStringLiteral("Tutarı"), new MoneyEdit(this), QStringLiteral("TUTARI"));
    memIzahat = rows.add(QStringLiteral("İzahat"), new QPlainTextEdit(this), QStringLiteral("IZAHAT"));
    edtOzelAlan = rows.add(QStringLiteral("Özel Alan"), new QLineEdit(this), QStringLiteral("OZELALAN"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmBankaHarEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmBankaHarEkle::firstShow()
{
    m_tblBankalar->open();
    edtTarih->setFocus();
}

void TfrmBankaHarEkle::btnKaydetClick()
{
    // Shows the warning and moves the focus to the editor at fault; each check returns through it,
    // so the first failing check is the only one reported.
    const auto refuse = [](const QString &text, QWidget *editor) {
        Messages::warning(text);
        editor->setFocus();
    };
    if (!m_tblBankaHareket->value(QStringLiteral("TARIH")).toDate().isValid())
        return refuse(QStringLiteral("Tarih girmediniz!"), edtTarih);
    if (m_tblBankaHareket->value(QStringLiteral("BANKAID")).isNull())
        return refuse(QStringLiteral("Banka seçmediniz!"), cmbBanka);
    const QVariant amount = m_tblBankaHareket->value(QStringLiteral("TUTARI"));
    // A missing amount counts as zero and gets the first message; for example -250.00 gives -25000
    // cents and gets the second.
    const qint64 cents = amount.isNull() ? 0 : amount.value<Decimal>().cents();
    if (cents == 0)
        return refuse(QStringLiteral("Tutarı girmediniz!"), edtTutari);
    if (cents < 0)
        return refuse(QStringLiteral("Tutar sıfırdan büyük olmalıdır!"), edtTutari);

    const QVariant cashId = m_tblBankaHareket->value(QStringLiteral("KASAID"));
    const QVariant instalmentId = m_tblBankaHareket->value(QStringLiteral("KKARTID"));
    // Only a row in Insert state takes the ledger path; a movement opened for review is saved
    // plainly even if it carries KASAID or KKARTID.
    const bool inserting = m_tblBankaHareket->state() == Dataset::State::Insert;
    if (inserting && (!cashId.isNull() || !instalmentId.isNull())) {
        // The row it is made from learns of the movement in the same commit.
        Transaction &tr = *m_tblBankaHareket->transaction();
        // The ledger calls run before post, so they and the new movement share the transaction's
        // commit.
        unitOfWork(tr, [&] {
            if (!cashId.isNull())
                CashLedger::lockForBank(tr, cashId.toInt());
            if (!instalmentId.isNull())
                CashLedger::receiveCardInstalment(tr, instalmentId.toInt());
            m_tblBankaHareket->post();
        });
    } else {
        Records::save(*m_tblBankaHareket);
    }
    acceptSaved();
}
