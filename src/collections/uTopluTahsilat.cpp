/*
 * A "Toplu Ödeme" dialog that is bound to no dataset; it opens on a CollectionStart with the
 * note's amount and text filled in. "&Kaydet" runs the back-dating guard on the chosen date and
 * then CollectionRules::check, and focuses the editor the refusal names. It then builds a
 * CashEntry and runs CollectionWalk::collect in a transaction of its own, as one unit of work. For
 * a credit-card payment, the last row written opens the card instalment dialog.
 */
#include "collections/uTopluTahsilat.h"

#include "admin/uGelirGider.h"
#include "app/BranchBookkeeping.h"
#include "app/LoginService.h"
#include "cash/CashEntry.h"
#include "cash/uKkartTaksit.h"
#include "collections/CollectionRules.h"
#include "collections/CollectionWalk.h"
#include "data/uDmodulKres.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Compared with the combo's current text after the walk, so it must match the list item exactly.
const QString kCreditCard = QStringLiteral("Kredi Kartı");

} // namespace

TfrmTopluTahsilat::TfrmTopluTahsilat(const CollectionStart &start, QWidget *parent)
    : Form(parent),
      cmbOdemeTuru(choiceList({QStringLiteral("Nakit"), kCreditCard, QStringLiteral("Çek"), QStringLiteral("Banka"),
                               QStringLiteral("Pos"), QStringLiteral("Senet"), QStringLiteral("Diğer")},
                              this)),
      cmbIslem(new LookupCombo(this)),
      btnIslemTanim(new QPushButton(QStringLiteral("---"), this)),
      edtIslemTarihi(new DateEdit(this)),
      edtIslemTutari(new MoneyEdit(this)),
      edtBelgeNo(new QLineEdit(this)),
      memNotlar(new QPlainTextEdit(this)),
      m_start(start),
      m_tblIslemler(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmTopluTahsilat"));
    setWindowTitle(QStringLiteral("Toplu Ödeme"));
    setEnterMovesFocus(true);
    setFixedSize(440, 330);
    m_tblIslemler->setObjectName(QStringLiteral("tblIslemler"));
    cmbOdemeTuru->setObjectName(QStringLiteral("cmbOdemeTuru"));
    cmbIslem->setObjectName(QStringLiteral("cmbIslem"));
    edtIslemTarihi->setObjectName(QStringLiteral("edtIslemTarihi"));
    edtIslemTutari->setObjectName(QStringLiteral("edtIslemTutari"));
    edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    // Only income types are listed, since a collection is always income.
    m_tblIslemler->setSelectSql(QStringLiteral("Select id,geliradi islem from gelirtan"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    rows.add(QStringLiteral("Ödeme Türü"), cmbOdemeTuru);
    // No way is preselected, so check refuses until the user picks one.
    cmbOdemeTuru->setCurrentIndex(-1);
    cmbIslem->setSource(m_tblIslemler, QStringLiteral("ID"), QStringLiteral("ISLEM"));
    cmbIslem->setDropDownRows(15);
    btnIslemTanim->setObjectName(QStringLiteral("btnIslemTanim"));
    btnIslemTanim->setMaximumWidth(40);
    rows.addLine(QStringLiteral("İşlem"), {cmbIslem, btnIslemTanim});
    connectHandler(btnIslemTanim, &QPushButton::clicked, this, &TfrmTopluTahsilat::btnIslemTanimClick);
    rows.add(QStringLiteral("İşlem Tarihi"), edtIslemTarihi);
    rows.add(QStringLiteral("İşlem Tutarı"), edtIslemTutari);
    rows.add(QStringLiteral("Belge No"), edtBelgeNo);
    edtBelgeNo->setMaxLength(20);
    rows.add(QStringLiteral("Notlar"), memNotlar);
    edtIslemTutari->setAmount(start.amount);
    memNotlar->setPlainText(start.text);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("&Kaydet"), this, &TfrmTopluTahsilat::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapa&t"), this, &QDialog::reject);
}

void TfrmTopluTahsilat::firstShow()
{
    edtIslemTarihi->setDate(QDate::currentDate());
    loadTypes();
    cmbOdemeTuru->setFocus();
}

void TfrmTopluTahsilat::loadTypes()
{
    // After each reload, the last row of the type list becomes the chosen type. An empty list
    // leaves the combo unset.
    m_tblIslemler->reopen();
    if (m_tblIslemler->isEmpty())
        return;
    m_tblIslemler->last();
    cmbIslem->setKey(m_tblIslemler->value(QStringLiteral("ID")));
}

void TfrmTopluTahsilat::btnIslemTanimClick()
{
    TfrmGelirGider definitions(this);
    definitions.pages->setTabVisible(1, false);  // income types only
    Form::execModal(&definitions);
    loadTypes();
}

void TfrmTopluTahsilat::btnKaydetClick()
{
    const QDate date = edtIslemTarihi->date();
    // An invalid date passes this guard and is refused by check instead.
    const QString backDated = CollectionRules::backDatingRefusal(
        LoginService::right(QStringLiteral("TAMYETKI")) == 1,
        BranchBookkeeping::lastLoginDay(dModulKres->tblGirisZamani), date);
    if (!backDated.isEmpty()) {
        Messages::plain(backDated);
        return;
    }
    const qint64 cents = edtIslemTutari->amount().cents();
    const CollectionRules::Refusal refusal =
        CollectionRules::check({cmbOdemeTuru->currentText(), cents, cmbIslem->key(), date}, QDate::currentDate());
    if (!refusal.isEmpty()) {
        Messages::plain(refusal.message);
        // The array follows the order of the Field enum; None never receives focus because check
        // pairs each message with a field.
        QWidget *editors[] = {nullptr, cmbOdemeTuru, edtIslemTutari, cmbIslem, edtIslemTarihi};
        editors[int(refusal.field)]->setFocus();
        return;
    }

    // The fields set here override the session's defaults; the branch and anything else not set
    // come from CashEntry::ofSession.
    CashEntry entry = CashEntry::ofSession();
    entry.how = cmbOdemeTuru->currentText();
    entry.type = cmbIslem->key();
    entry.date = date;
    entry.documentNo = edtBelgeNo->text().trimmed();
    entry.text = memNotlar->toPlainText();
    entry.studentName = m_start.studentName;
    entry.studentId = m_start.studentId;

    // A read-write transaction of the dialog's own. A refusal thrown by collect leaves nothing of
    // the walk stored.
    Transaction tr(&dModulKres->db);
    CollectionWalk::Result booked;
    unitOfWork(tr, [&] { booked = CollectionWalk::collect(tr, m_start.noteId, cents, entry); });
    // Only the last row and note of the walk reach the instalment dialog.
    if (entry.how == kCreditCard && !booked.cashIds.isEmpty())
        openCardInstalments(booked.cashIds.last(), booked.noteIds.last());
    acceptSaved();
}

void TfrmTopluTahsilat::openCardInstalments(const QVariant &cashId, int noteId)
{
    CardInstalmentRequest request;
    request.cashId = cashId;
    request.noteId = noteId;
    request.contractId = m_start.contractId;
    request.studentId = m_start.studentId;
    request.text = QStringLiteral("Kasadan Tahsilat - ") + memNotlar->toPlainText();
    // The total is the whole amount entered, even when the walk split it over several rows.
    request.total = edtIslemTutari->amount();
    request.firstDate = QDate::currentDate();
    Form::openModal<TfrmKkartTaksit>(request, this);
}
