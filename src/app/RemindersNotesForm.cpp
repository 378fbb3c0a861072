/*
 * Builds the modal list of due notes over the dataset it is given: a header explaining the
 * three-day window, a grid of student, due date, amounts and education status with a total under
 * the due amounts, and a close button.
 */
#include "app/RemindersNotesForm.h"

#include "app/RemindersHeader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

TfrmHatirlatma::TfrmHatirlatma(Dataset *notes, QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmHatirlatma"));
    setWindowTitle(QStringLiteral("Hatırlatma"));
    setEscapeCloses(true);
    resize(820, 460);

    LayoutBuilder page(this);
    page.add(reminderHeader(QStringLiteral("Hatırlatmalar"),
                            QStringLiteral("Bu ekranda 3 gün içerisinde vadesi gelecek olan veya vadesi geçmiş ama "
                                           "ödenmemiş senetler yeralmaktadır."),
                            this));
    m_grid = page.grid(notes, QStringLiteral("grdHatirlatma"));
    // OKULNO through DURUMU are the columns openDueNotes selects.
    m_grid->addColumn(QStringLiteral("OKULNO"), QStringLiteral("Okul No"), 70);
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
    m_grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 120);
    m_grid->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 90, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 100, ColumnKind::Money);
    m_grid->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 100, ColumnKind::Money);
    m_grid->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 110);
    // Only the due amounts are totalled; the format string has a separate section for negative
    // totals.
    m_grid->addSummary(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));

    page.buttonBar().add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}
