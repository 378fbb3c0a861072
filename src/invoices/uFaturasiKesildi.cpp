/*
 * Lets the user mark one note (the senetler row with the given ID) as invoiced. firstShow reads
 * the note's current invoicing form and text into the radio group and the line editor. Kaydet
 * passes the chosen K or A and the text to StudentInvoices::markInvoiced, which commits, and then
 * closes the dialog as accepted.
 */
#include "invoices/uFaturasiKesildi.h"

#include "data/uDmodulKres.h"
#include "invoices/StudentInvoices.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/RadioGroup.h"

#include <QLineEdit>

TfrmFaturasiKesildi::TfrmFaturasiKesildi(int noteId, QWidget *parent) : Form(parent), m_noteId(noteId)
{
    setObjectName(QStringLiteral("frmFaturasiKesildi"));
    setWindowTitle(QStringLiteral("Faturası Kesildi"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);

    LayoutBuilder page(this);
    rgFaturalamaSekli = page.add(new RadioGroup(QStringLiteral("Faturalama Şekli"), this));
    // The stored values "K" and "A" are the forms markInvoiced receives; the captions are only
    // what the user sees.
    rgFaturalamaSekli->addItem(QStringLiteral("Kapalı"), QStringLiteral("K"));
    rgFaturalamaSekli->addItem(QStringLiteral("Açık"), QStringLiteral("A"));
    FieldRows rows = page.rows();
    edtSatirAciklamasi = rows.add(QStringLiteral("Satır Açıklaması"), new QLineEdit(this));
    // The line text is limited to 500 characters.
    edtSatirAciklamasi->setMaxLength(500);
    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmFaturasiKesildi::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmFaturasiKesildi::firstShow()
{
    Transaction tr(&dModulKres->db);
    Query q(&tr);
    q.setSql(QStringLiteral("select faturalamaturu, aciklama from senetler where id = :id"));
    q.param(QStringLiteral("id")) = m_noteId;
    q.exec();
    // faturalamaturu selects the matching radio item, and aciklama fills the line text.
    rgFaturalamaSekli->setValue(q.value(0));
    edtSatirAciklamasi->setText(q.value(1).toString());
}

void TfrmFaturasiKesildi::btnKaydetClick()
{
    Transaction tr(&dModulKres->db);
    StudentInvoices::markInvoiced(tr, m_noteId, rgFaturalamaSekli->value().toString(),
                                  edtSatirAciklamasi->text());
    acceptSaved();
}
