/*
 * Edits, in place, the notes of a dataset owned by the caller, with a post check that refuses
 * negative amounts. Rows are posted as the cursor moves on, but only "Kaydet" stores them, and
 * rejecting the dialog discards them.
 */
#include "activities/uOgrenciEtkinlikDuzenle.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

TfrmogrenciEtkinlikDuzenle::TfrmogrenciEtkinlikDuzenle(Dataset *tblEtkinlikSenet, QWidget *parent)
    : Form(parent), m_tblSenet(tblEtkinlikSenet)
{
    setObjectName(QStringLiteral("frmogrenciEtkinlikDuzenle"));
    setWindowTitle(QStringLiteral("Etkinlik Bilgilerini Düzenle"));
    setEscapeCloses(true);
    resize(520, 320);
    watchDataset(m_tblSenet);
    m_tblSenet->setFieldCaption(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"));
    // A note owes nothing below zero.
    m_tblSenet->addPostCheck(this, [this] {
        // A null amount passes. A value of -0.01 gives -1 cents, and the post is refused by
        // throwing a Refused DbError; zero itself is allowed.
        const QVariant amount = m_tblSenet->value(QStringLiteral("VADEMIKTARI"));
        if (!amount.isNull() && amount.value<Decimal>().cents() < 0)
            throw DbError(DbError::Kind::Refused, QStringLiteral("Vade Miktarı Sıfırdan Küçük Olamaz!"));
    });

    LayoutBuilder page(this);
    grdSenet = page.grid(m_tblSenet, QStringLiteral("grdSenet"));
    grdSenet->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 90, ColumnKind::Date);
    grdSenet->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 100).money();
    grdSenet->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220);
    grdSenet->setReadOnly(false);
    // With posting on row change, leaving a row runs the check above on that row.
    grdSenet->setPostOnRowChange(true);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this,
                        &TfrmogrenciEtkinlikDuzenle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // Rows posted by moving on in the grid are not kept without "Kaydet".
    connectHandler(this, &QDialog::rejected, this, [this] { Records::discard({m_tblSenet}); });
}

void TfrmogrenciEtkinlikDuzenle::btnKaydetClick()
{
    // acceptSaved is reached only after Records::save returns.
    Records::save(*m_tblSenet);
    acceptSaved();
}
