/*
 * Shows one student's pre-registration interview in a small dialog: the editors are bound to the
 * given dataset's interview fields and then all disabled, so the values can be read but not
 * changed. The interview state appears in a plain line edit rather than a choice box, and the
 * interviewer box looks up staff names, which is why firstShow opens the staff table.
 */
#include "preregistration/uOnKayitGorusmeBilgisi.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/TimeEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TfrmOnKayitGorusmeBilgisi::TfrmOnKayitGorusmeBilgisi(Dataset *student, QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOnKayitGorusmeBilgisi"));
    setWindowTitle(QStringLiteral("Ön Kayıt Görüşme Bilgisi"));
    setEscapeCloses(true);
    resize(460, 300);

    LayoutBuilder page(this);
    FieldRows rows = page.group(QStringLiteral("Görüşme Bilgisi"), student);
    edtGorusmeTarihi = rows.add(QStringLiteral("Görüşme Tarihi"), new DateEdit(this), QStringLiteral("ONKAYITGORUSMETARIHI"));
    edtGorusmeSaati = rows.add(QStringLiteral("Görüşme Saati"), new TimeEdit(this), QStringLiteral("ONKAYITGORUSMESAATI"));
    memGorusmeSonucu =
        rows.add(QStringLiteral("Görüşme Sonucu"), new QPlainTextEdit(this), QStringLiteral("ONKAYITGORUSMESONUCU"));
    edtGorusmeDurumu = rows.add(QStringLiteral("Görüşme Durumu"), new QLineEdit(this), QStringLiteral("ONKAYITGORUSMEDURUMU"));
    cmbGorusenKisi = rows.add(QStringLiteral("Görüşen Kişi"), new LookupCombo(this), QStringLiteral("ONKAYITGORUSENKISI"));
    cmbGorusenKisi->setSource(&dModulKres->tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    // Disabling every bound editor is what keeps the dialog read-only; Escape or Kapat closes it.
    for (QWidget *editor : std::initializer_list<QWidget *>{edtGorusmeTarihi, edtGorusmeSaati, memGorusmeSonucu,
                                                            edtGorusmeDurumu, cmbGorusenKisi})
        editor->setEnabled(false);
    ButtonBar bar = page.buttonBar();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmOnKayitGorusmeBilgisi::firstShow()
{
    dModulKres->openPersonel();
}
