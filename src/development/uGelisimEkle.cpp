/*
 * Edits the growth list's current row in place: each editor is bound to one field of the dataset
 * passed in, which the list screen owns. Saving first checks the row's date, height and weight
 * with GrowthRules; on a problem it shows the message and keeps the card open, otherwise it stores
 * the row and closes with an accepted result. The calling screen then rereads its list.
 */
#include "development/uGelisimEkle.h"

#include "development/GrowthRules.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TfrmGelisimEkle::TfrmGelisimEkle(Dataset *tblGelisim, QWidget *parent) : Form(parent), m_tblGelisim(tblGelisim)
{
    setObjectName(QStringLiteral("frmGelisimEkle"));
    setWindowTitle(QStringLiteral("Gelişim Giriş Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    // Lets the form track the dataset it did not create, which is the list screen's current row.
    watchDataset(tblGelisim);
    resize(460, 360);

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblGelisim);
    // The date is the only field marked as required; the other rows may stay empty.
    edtTarih = rows.addRequired(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    edtBoy = rows.add(QStringLiteral("Boy"), new MoneyEdit(this), QStringLiteral("BOY"));
    edtKilo = rows.add(QStringLiteral("Kilo"), new MoneyEdit(this), QStringLiteral("KILO"));
    edtOzelAlan1 = rows.add(QStringLiteral("Özel Alan-1"), new QLineEdit(this), QStringLiteral("OZELALAN1"));
    edtOzelAlan2 = rows.add(QStringLiteral("Özel Alan-2"), new QLineEdit(this), QStringLiteral("OZELALAN2"));
    memAciklama = rows.add(QStringLiteral("Açıklamalar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMA"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmGelisimEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmGelisimEkle::firstShow()
{
    edtTarih->setFocus();
}

void TfrmGelisimEkle::btnKaydetClick()
{
    // The check reads the dataset's field values instead of the editors, since the bound editors
    // have already written to those fields.
    const QString problem = GrowthRules::check(m_tblGelisim->value(QStringLiteral("TARIH")),
                                               m_tblGelisim->value(QStringLiteral("BOY")),
                                               m_tblGelisim->value(QStringLiteral("KILO")));
    if (!problem.isEmpty()) {
        Messages::warning(problem);
        return;
    }
    // The save happens only after the check passes, so an invalid row never reaches the table.
    Records::save(*m_tblGelisim);
    acceptSaved();
}
