#include "student_reports/uRaporKaza.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

#include <QPushButton>

// Shows the accidents of the active term and branch in a grid, with a count summary and an Excel
// export. The dataset runs on dModulKres->tr. Its select is set in the constructor, but the term
// and branch parameters are bound from the session, and the dataset opened, only in firstShow.
TfrmRaporKaza::TfrmRaporKaza(QWidget *parent) : Form(parent), m_tblKazalar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmRaporKaza"));
    setWindowTitle(QStringLiteral("Kaza Raporu"));
    setEscapeCloses(true);
    resize(900, 500);
    // The :donem and :sube parameters stay unbound here. firstShow fills them from Oturum, so the
    // dataset must not be opened before then.
    m_tblKazalar->setSelectSql(
        QStringLiteral("SELECT * FROM OGRENCI_KAZALAR WHERE DONEM = :donem AND SUBENO = :sube ORDER BY KAZATARIHI"));

    LayoutBuilder page(this);
    grdKazalar = page.grid(m_tblKazalar, QStringLiteral("grdKazalar"));
    grdKazalar->addColumn(QStringLiteral("KAZATARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grdKazalar->addColumn(QStringLiteral("KAZASAATI"), QStringLiteral("Saat"), 50, ColumnKind::Time);
    grdKazalar->addColumn(QStringLiteral("OLAY"), QStringLiteral("Olay"), 250);
    grdKazalar->addColumn(QStringLiteral("YAPILANDETAVI"), QStringLiteral("Yapılan Tedavi"), 200);
    grdKazalar->addColumn(QStringLiteral("BILGIVERILENKISI"), QStringLiteral("Bilgi Verilen Kişi"), 140);
    // Counts the OLAY cells of the listed rows; the label shows the count, starting at 0.
    grdKazalar->addSummary(QStringLiteral("OLAY"), SummaryKind::Count, QStringLiteral("Kaza Sayısı: 0."));

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdKazalar); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmRaporKaza::firstShow()
{
    // Closing first, then rebinding and reopening, makes the query run again with the session's
    // current term and branch.
    m_tblKazalar->close();
    m_tblKazalar->setParam(QStringLiteral("donem"), Oturum.termId);
    m_tblKazalar->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblKazalar->open();
}
