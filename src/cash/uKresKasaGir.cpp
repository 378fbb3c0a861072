/*
 * A dialog for one row of the cash book's dataset, which the opener has already put in insert or
 * edit state; its editors are bound to that row's fields. On first show it loads the income or
 * expense types that match ISLEMTURU, and for a row under review it disables the editors that
 * CashEntryRules locks. Saving checks the row, completes it, then posts it in one unit of work;
 * for "Ödeme Yap" the note payment is booked first in that same unit. A new credit-card row then
 * opens the card instalment dialog. Changing the kind clears the type and reloads the list.
 */
#include "cash/uKresKasaGir.h"

#include "admin/uGelirGider.h"
#include "app/BranchBookkeeping.h"
#include "app/LoginService.h"
#include "cash/CashEntry.h"
#include "cash/CashEntryRules.h"
#include "cash/CashLedger.h"
#include "cash/uKkartTaksit.h"
#include "data/uDmodulKres.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The payment way compared with ISLEMSEKLI after saving; it must match the choice list item
// exactly, because the test is a plain string comparison.
const QString kCreditCard = QStringLiteral("Kredi Kartı");

} // namespace

// The type list is a dataset of its own on dModulKres->tr. It is filled by loadTypes, not by the
// row.
TfrmKasaGir::TfrmKasaGir(Dataset *tblKasa, const CashEntryOpener &opener, QWidget *parent)
    : Form(parent),
      rgIslemTuru(new RadioGroup(QStringLiteral("İşlem Türü"), this)),
      cmbIslem(new LookupCombo(this)),
      btnIslemTanim(new QPushButton(QStringLiteral("---"), this)),
      m_tblKasa(tblKasa),
      m_tblIslemler(new Dataset(&dModulKres->tr, this)),
      m_opener(opener)
{
    setObjectName(QStringLiteral("frmKasaGir"));
    setWindowTitle(QString());
    setEnterMovesFocus(true);
    watchDataset(tblKasa);
    m_tblIslemler->setObjectName(QStringLiteral("tblIslemler"));

    LayoutBuilder page(this);
    page.add(rgIslemTuru);
    // ISLEMTURU stores 1 for income and 2 for expense; loadTypes reads only 2 as expense.
    rgIslemTuru->addItem(QStringLiteral("Gelir"), 1);
    rgIslemTuru->addItem(QStringLiteral("Gider"), 2);
    bind(rgIslemTuru, tblKasa, QStringLiteral("ISLEMTURU"));
    // Only the user's edits of the kind trigger kindEdited, which clears ISLEM and reloads the
    // type list.
    connectHandler(rgIslemTuru, &RadioGroup::valueEdited, this, [this] { kindEdited(); });

    FieldRows rows = page.rows(tblKasa);
    cmbIslemSekli = rows.add(QStringLiteral("Ödeme Şekli"),
                             choiceList({QStringLiteral("Nakit"), kCreditCard, QStringLiteral("Çek"),
                                         QStringLiteral("Banka"), QStringLiteral("Diğer")},
                                        this),
                             QStringLiteral("ISLEMSEKLI"));
    btnIslemTanim->setObjectName(QStringLiteral("btnIslemTanim"));
    btnIslemTanim->setMaximumWidth(40);
    rows.addLine(QStringLiteral("İşlem"), {cmbIslem, btnIslemTanim});
    // The combo writes the chosen type's ID into ISLEM and shows the ISLEM column of
    // m_tblIslemler.
    rows.bindField(cmbIslem, QStringLiteral("ISLEM"), QStringLiteral("İşlem"));
    cmbIslem->setSource(m_tblIslemler, QStringLiteral("ID"), QStringLiteral("ISLEM"));
    cmbIslem->setDropDownRows(15);
    connectHandler(btnIslemTanim, &QPushButton::clicked, this, &TfrmKasaGir::btnIslemTanimClick);
    edtIslemTarihi = rows.add(QStringLiteral("İşlem Tarihi"), new DateEdit(this), QStringLiteral("ISLEMTARIHI"));
    edtIslemTutari = rows.add(QStringLiteral("İşlem Tutarı"), new MoneyEdit(this), QStringLiteral("ISLEMTUTARI"));
    edtBelgeNo = rows.add(QStringLiteral("Belge No"), new QLineEdit(this), QStringLiteral("BELGENO"));
    edtOgrenciAdi = rows.add(QStringLiteral("Öğrenci Adı"), new QLineEdit(this), QStringLiteral("OGRENCIADI"));
    memNotlar = rows.add(QStringLiteral("Notlar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));

    ButtonBar bar = page.buttonBar();
    btnSenetlereDagit = bar.add(QStringLiteral("btnSenetlereDagit"), QStringLiteral("Senetlere Dağıt"), this,
                                &TfrmKasaGir::btnSenetlereDagitClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &TfrmKasaGir::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &QDialog::reject);
    // Only an opener that passes an activity note, as "Ödeme Yap" does, gets this button.
    btnSenetlereDagit->setVisible(opener.activityNoteId != 0);
}

void TfrmKasaGir::firstShow()
{
    // The types are loaded when the dialog is first shown, so they follow the ISLEMTURU the opener
    // set on the row.
    loadTypes();
    applyLocks();
    cmbIslemSekli->setFocus();
}

void TfrmKasaGir::loadTypes()
{
    // Any value other than 2 counts as income, including a null kind, whose toInt() is 0.
    const bool expense = m_tblKasa->value(QStringLiteral("ISLEMTURU")).toInt() == 2;
    // The dataset is closed before its select text changes, and then reopened with the new text.
    m_tblIslemler->close();
    m_tblIslemler->setSelectSql(expense ? QStringLiteral("Select id,giderler islem from gidertan")
                                        : QStringLiteral("Select id,geliradi islem from gelirtan"));
    m_tblIslemler->open();
}

void TfrmKasaGir::kindEdited()
{
    // An income type stays no expense's type (and the other way round).
    m_tblKasa->setValue(QStringLiteral("ISLEM"), QVariant());
    loadTypes();
}

void TfrmKasaGir::applyLocks()
{
    // Only a row in Edit state gets locks; a new row keeps every editor enabled.
    if (m_tblKasa->state() != Dataset::State::Edit)
        return;
    const int id = m_tblKasa->value(QStringLiteral("ID")).toInt();
    // The locks depend on the row's reference kind and on whether bank records exist for its ID.
    // Those records are read in the row's own transaction.
    const CashEntryRules::Locks locks =
        CashEntryRules::locksFor(m_tblKasa->value(QStringLiteral("REFERANSTURU")).toString(),
                                 CashLedger::hasBankRecords(*m_tblKasa->transaction(), id));
    rgIslemTuru->setEnabled(!locks.kind);
    edtIslemTutari->setEnabled(!locks.amount);
    cmbIslemSekli->setEnabled(!locks.how);
    edtOgrenciAdi->setEnabled(!locks.student);
}

void TfrmKasaGir::btnIslemTanimClick()
{
    Form::openModal<TfrmGelirGider>(this);
    // Reopened so that types added or renamed in the definitions dialog show up in the combo.
    m_tblIslemler->reopen();
}

void TfrmKasaGir::btnKaydetClick()
{
    // The guard is given the current date, not the row's ISLEMTARIHI.
    const QString refusal = CashEntryRules::backDatingRefusal(
        LoginService::right(QStringLiteral("TAMYETKI")) == 1,
        BranchBookkeeping::lastLoginDay(dModulKres->tblGirisZamani), QDate::currentDate());
    if (!refusal.isEmpty()) {
        Messages::warning(refusal);
        return;
    }
    // The note payment is asked for only when the dialog was opened with an activity note.
    save(m_opener.activityNoteId != 0 ? Save::RowAndNote : Save::Row);
}

void TfrmKasaGir::btnSenetlereDagitClick()
{
    // This path runs no back-dating guard, unlike "&Kaydet".
    save(Save::RowOfNoNote);
}

// Maps the field a refusal names to its editor. For example, "ISLEMTUTARI" gives the amount
// editor, and any name not listed falls back to the date editor.
QWidget *TfrmKasaGir::editorOf(const QString &field) const
{
    if (field == QLatin1String("ISLEMSEKLI"))
        return cmbIslemSekli;
    if (field == QLatin1String("ISLEMTUTARI"))
        return edtIslemTutari;
    if (field == QLatin1String("ISLEM"))
        return cmbIslem;
    return edtIslemTarihi;
}

void TfrmKasaGir::save(Save what)
{
    // Read before post, because the steps after post need to know whether the row was new.
    const bool isNew = m_tblKasa->state() == Dataset::State::Insert;
    const CashEntryRules::Refusal refusal = CashEntryRules::check(*m_tblKasa);
    if (!refusal.isEmpty()) {
        Messages::info(refusal.message);
        editorOf(refusal.field)->setFocus();
        return;
    }
    if (what == Save::RowOfNoNote) {
        // "Senetlere Dağıt" adds the amount to no note, so the row must not say it
        // pays one: it is kept as a collection of the cash book with its student.
        m_tblKasa->setValue(QStringLiteral("REFERANSTURU"), CashReference::freeIncome);
        m_tblKasa->setValue(QStringLiteral("REFERANSID"), QVariant());
    }
    CashEntryRules::completeRow(*m_tblKasa);
    Transaction &tr = *m_tblKasa->transaction();
    // The dataset's own post comes last: a failure before it leaves the row
    // being inserted on screen, as nothing of it was stored.
    unitOfWork(tr, [&] {
        // The note is paid only for a new row, so saving a reviewed row that was opened with a
        // note pays nothing again.
        if (what == Save::RowAndNote && isNew)
            CashLedger::addPayment(tr, m_opener.activityNoteId,
                                   m_tblKasa->value(QStringLiteral("ISLEMTUTARI")).value<Decimal>().cents(),
                                   m_tblKasa->value(QStringLiteral("ISLEMTARIHI")).toDate());
        m_tblKasa->post();
    });
    // This runs only after the commit, and only for a new credit-card row, so the request can
    // carry the posted row's ID.
    if (isNew && m_tblKasa->value(QStringLiteral("ISLEMSEKLI")).toString() == kCreditCard)
        openCardInstalments();
    acceptSaved();
}

void TfrmKasaGir::openCardInstalments()
{
    // The request joins the saved row (ID, student, amount, notes) with the opener's card note and
    // contract; the first instalment date is today.
    CardInstalmentRequest request;
    request.cashId = m_tblKasa->value(QStringLiteral("ID"));
    request.noteId = m_opener.cardNoteId;
    request.contractId = m_opener.contractId;
    request.studentId = m_tblKasa->value(QStringLiteral("OGRENCIID"));
    request.text = QStringLiteral("Kasadan Tahsilat - ") + m_tblKasa->value(QStringLiteral("ACIKLAMA")).toString();
    request.total = m_tblKasa->value(QStringLiteral("ISLEMTUTARI")).value<Decimal>();
    request.firstDate = QDate::currentDate();
    Form::openModal<TfrmKkartTaksit>(request, this);
}
