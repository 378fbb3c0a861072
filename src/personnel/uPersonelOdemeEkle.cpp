/*
 * Edits one staff payment, a cash-book expense row, on a Transaction owned by this form, while the
 * list of operation types reads through the module's shared transaction. firstShow opens that
 * list, loads the payment row by cashId, and either starts a new row for the staff member (null
 * cashId) or puts the loaded row into edit. Saving is left to StaffPayment::save, which returns a
 * refusal carrying a message and a field. A refusal shows the message and focuses that field's
 * editor, and the form stays open. Only a save with no message closes the form as saved.
 */
#include "personnel/uPersonelOdemeEkle.h"

#include "admin/uGelirGider.h"
#include "cash/CashRowEditors.h"
#include "data/uDmodulKres.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "personnel/StaffPayment.h"

#include <QPlainTextEdit>

TfrmPersonelOdemeEkle::TfrmPersonelOdemeEkle(const StaffPaymentOpener &opener, QWidget *parent)
    : Form(parent),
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
    // The cash-row editors are bound to the payment row and take their operation choices from
    // m_tblIslemler.
    m_editors = CashRowEditors::place(rows, m_tblIslemler, this);
    connectHandler(m_editors.typeDefinitions, &QPushButton::clicked, this, &TfrmPersonelOdemeEkle::btnIslemTanimClick);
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
    // A null cashId means a new payment. Any other value is the id of the row that open has just
    // read, which is then edited in place.
    if (m_opener.cashId.isNull())
        StaffPayment::start(*m_tblOdeme, m_opener.staffId);
    else
        m_tblOdeme->edit();
    m_editors.how->setFocus();
}

void TfrmPersonelOdemeEkle::btnIslemTanimClick()
{
    Form::openModal<TfrmGelirGider>(this);
    // Reading the list again makes types added or renamed in the definitions screen appear in the
    // combo without reopening this form.
    m_tblIslemler->reopen();
}

void TfrmPersonelOdemeEkle::btnKaydetClick()
{
    // The combo's current text, the operation's name, and the staff name go to save along with the
    // row.
    const StaffPayment::Refusal refusal = StaffPayment::save(*m_tblOdeme, m_opener.staffName, m_editors.type->currentText());
    // An empty message is the only sign of success; the refused field picks which editor takes the
    // focus.
    if (!refusal.message.isEmpty()) {
        Messages::info(refusal.message);
        m_editors.editorOf(refusal.field)->setFocus();
        return;
    }
    acceptSaved();
}
