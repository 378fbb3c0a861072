/*
 * Term card bound to the term list's current row, whose fields write into tblDonem through
 * FieldRows. Kaydet hands the row to TermRules::saveTerm and, when the default mark is set, makes
 * the saved term the session's term. The list screen reopens its dataset after the card closes.
 */
#include "admin/uDonemKarti.h"

#include "admin/TermRules.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmDonemKarti::TfrmDonemKarti(Dataset *tblDonem, QWidget *parent) : Form(parent), m_tblDonem(tblDonem)
{
    setObjectName(QStringLiteral("frmDonemKarti"));
    setWindowTitle(QStringLiteral("Dönem Oluşturma Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblDonem);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblDonem);
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    edtDonemAdi = rows.add(QStringLiteral("Dönem Adı"), new QLineEdit(this), QStringLiteral("DONEMADI"));
    memAciklama = rows.add(QStringLiteral("Açıklama"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));
    chkVarsayilan = rows.addWide(new QCheckBox(QStringLiteral("Varsayılan Dönem Yap"), this), QStringLiteral("VARSAYILAN"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmDonemKarti::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDonemKarti::firstShow()
{
    // Focus starts on the date; with Enter moving focus, the user then steps through the fields in
    // layout order.
    edtTarih->setFocus();
}

void TfrmDonemKarti::btnKaydetClick()
{
    // The ID returned by saveTerm is the one adopted as the session term.
    const QVariant id = TermRules::saveTerm(*m_tblDonem);
    // VARSAYILAN is read after saving, so the stored value decides. From then on Oturum.termId,
    // which the transfer screen falls back to, names this term.
    if (m_tblDonem->value(QStringLiteral("VARSAYILAN")).toInt() == 1)
        Oturum.termId = id.toInt();
    acceptSaved();
}
