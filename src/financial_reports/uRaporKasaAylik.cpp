/*
 * Shows, from one read-only snapshot, a monthly pivot of what the branch's contracts expect and
 * what was collected, beside a grid of free students. Both datasets share one transaction. list
 * sets their queries, opens both with progress, commits, and refreshes the pivot only if both
 * opened. The buttons choose every term or only the session term, and the Excel button exports the
 * pivot.
 */
#include "financial_reports/uRaporKasaAylik.h"

#include "data/uDmodulKres.h"
#include "financial_reports/ContractMonths.h"
#include "financial_reports/ReportRun.h"
#include "platform/ui/DataGrid.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/PivotTable.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmRaporKasaAylik::TfrmRaporKasaAylik(QWidget *parent)
    : Form(parent),
      m_tr(new Transaction(&dModulKres->db, Transaction::Access::ReadOnlySnapshot, this)),
      m_tblAylik(new Dataset(m_tr, this)),
      m_tblUcretsiz(new Dataset(m_tr, this)),
      m_pivot(new PivotTable(this))
{
    setObjectName(QStringLiteral("frmRaporKasaAylik"));
    setWindowTitle(QStringLiteral("Sözleşme Senet Aylık Durum Raporu"));
    setEscapeCloses(true);
    resize(900, 640);
    LayoutBuilder page(this);
    // The pivot reads m_tblAylik through a model, so it must be refreshed after each reopen.
    m_pivot->setModel(new DatasetModel(m_tblAylik, m_pivot));
    m_pivot->addRowField(QStringLiteral("YIL"), QStringLiteral("Yıl"));
    m_pivot->addRowField(QStringLiteral("AY"), QStringLiteral("Ay"));
    m_pivot->addRowField(QStringLiteral("AYADI"), QStringLiteral("Ay Adı"));
    // Counts student ids per year and month row rather than summing them.
    m_pivot->addDataField(QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci Sayısı"), SummaryKind::Count,
                          QStringLiteral("0"));
    m_pivot->addDataField(QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), SummaryKind::Sum);
    m_pivot->addDataField(QStringLiteral("TOPLAMALINAN"), QStringLiteral("Toplam Alınan"), SummaryKind::Sum);
    m_pivot->addDataField(QStringLiteral("KALAN"), QStringLiteral("Kalan"), SummaryKind::Sum);
    // The collection percentage is averaged over the rows of each group, not recomputed from the
    // summed totals.
    m_pivot->addDataField(QStringLiteral("YUZDE"), QStringLiteral("Tahsilat %"), SummaryKind::Average,
                          QStringLiteral("% 0."), false);
    page.add(m_pivot, 3);

    m_grid = page.grid(m_tblUcretsiz, QStringLiteral("grdUcretsiz"));
    m_grid->addColumn(QStringLiteral("SOZLESMETARIHI"), QStringLiteral("Sözleşme Tarihi"), 100, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("ADISOYADI"), QStringLiteral("Öğrencinin Adı Soyadı"), 260);
    m_grid->addColumn(QStringLiteral("UCRETSIZ"), QStringLiteral("Durumu"), 140);
    m_grid->addSummary(QStringLiteral("ADISOYADI"), SummaryKind::Count, QStringLiteral("Toplam Öğrenci : 0"));

    ButtonBar bar = page.buttonBar();
    // 0 lists every term; the second button passes the session term instead.
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("&Listele"), this, [this] { list(0); });
    btnBuDonem = bar.add(QStringLiteral("btnBuDonem"), QStringLiteral("Sadece Bu Dönemin Toplamları"), this,
                         [this] { list(Oturum.termId); });
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportPivot(m_pivot); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmRaporKasaAylik::list(int termId)
{
    // Both lists from one snapshot.
    setReportQuery(*m_tblAylik, ContractMonths::months(Oturum.branchNo, termId));
    // The free-student query takes no term, so only the pivot differs between the two buttons.
    setReportQuery(*m_tblUcretsiz, ContractMonths::freeStudents(Oturum.branchNo));
    // The && stops after a failed monthly open, leaving the free-student list unopened.
    const bool opened = openWithProgress(m_tblAylik, this) && openWithProgress(m_tblUcretsiz, this);
    // Committed whether or not the opens succeeded.
    m_tr->commit();
    if (opened)
        m_pivot->refresh();
}
