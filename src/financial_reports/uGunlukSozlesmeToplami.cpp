/*
 * Shows what the branch's contracts came to per year and month, in a grid whose dataset has its
 * own read-only snapshot transaction owned by the form. Both list buttons run the same
 * ContractMonths query: Listele passes 0 for every term, and Sadece Bu Dönem passes the session's
 * term. Each run goes through listSnapshot, which ends the snapshot afterwards, so a later click
 * sees newly booked contracts.
 */
#include "financial_reports/uGunlukSozlesmeToplami.h"

#include "data/uDmodulKres.h"
#include "financial_reports/ContractMonths.h"
#include "financial_reports/ReportRun.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "session/Oturum.h"

TfrmGunlukSozlesmeToplami::TfrmGunlukSozlesmeToplami(QWidget *parent)
    : Form(parent),
      m_tblToplam(new Dataset(new Transaction(&dModulKres->db, Transaction::Access::ReadOnlySnapshot, this), this))
{
    setObjectName(QStringLiteral("frmGunlukSozlesmeToplami"));
    setWindowTitle(QStringLiteral("Sözleşme Toplamları"));
    setEscapeCloses(true);
    resize(520, 560);
    LayoutBuilder page(this);
    m_grid = page.grid(m_tblToplam, QStringLiteral("grdToplam"));
    m_grid->addColumn(QStringLiteral("YIL"), QStringLiteral("Yıl"), 70, ColumnKind::Number).format(QStringLiteral("0"));
    m_grid->addColumn(QStringLiteral("AY"), QStringLiteral("Ay"), 110);
    m_grid->addColumn(QStringLiteral("TOPLAM"), QStringLiteral("Sözleşme Toplamı"), 150).money();
    m_grid->setFilterRowVisible(true);
    // The footer under AY counts the listed month rows.
    m_grid->addSummary(QStringLiteral("AY"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));
    // The footer under TOPLAM sums the column; the part after ";" is the format for a negative
    // total.
    m_grid->addSummary(QStringLiteral("TOPLAM"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));

    ButtonBar bar = page.buttonBar(false);
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this, [this] { list(0); });
    // Oturum.termId is read when the button is clicked, not when the form is built.
    btnBuDonem = bar.add(QStringLiteral("btnBuDonem"), QStringLiteral("Sadece Bu Dönem"), this,
                         [this] { list(Oturum.termId); });
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    bar.stretch();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmGunlukSozlesmeToplami::list(int termId)
{
    // The cancel result is ignored; the grid shows whatever the dataset holds afterwards.
    listSnapshot(*m_tblToplam, ContractMonths::totals(Oturum.branchNo, termId), this);
}
