/*
 * Lists needs in a grid over one dataset on the main transaction, with a date filter, footer
 * totals, printing and export. Sorgula rebuilds the select from the two date boxes and reopens the
 * dataset; it runs once on first show, and again before a new record if the dataset is closed. New
 * and İncele hand the current row to the entry form modally and reopen the list afterwards, so the
 * changes and the group names show.
 */
#include "counselling/uIhtiyaclar.h"

#include "counselling/NeedTotal.h"
#include "counselling/NeedsQuery.h"
#include "counselling/uIhtiyaclarEkle.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

TfrmIhtiyaclar::TfrmIhtiyaclar(QWidget *parent) : Form(parent), m_tblIhtiyaclar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmIhtiyaclar"));
    setWindowTitle(QStringLiteral("İhtiyaç Listesi"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("ihtiyaclistesi"));
    resize(1000, 560);
    m_tblIhtiyaclar->setObjectName(QStringLiteral("tblIhtiyaclar"));
    m_tblIhtiyaclar->setUpdateTable(QStringLiteral("IHTIYACLAR"));
    // Every new need starts in the current branch and term, with status 0 and today's date; the
    // entry form edits it from there.
    connect(m_tblIhtiyaclar, &Dataset::newRecord, this, [this] {
        m_tblIhtiyaclar->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblIhtiyaclar->setValue(QStringLiteral("DONEMID"), Oturum.termId);
        m_tblIhtiyaclar->setValue(QStringLiteral("DURUMU"), 0);
        m_tblIhtiyaclar->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    });

    LayoutBuilder page(this);
    QGroupBox *filter = page.groupBox(QStringLiteral("İşlem Tarih Aralığı"), QStringLiteral("grpTarih"));
    auto *line = new QHBoxLayout(filter);
    edtTarih1 = new DateEdit(filter);
    edtTarih1->setObjectName(QStringLiteral("edtTarih1"));
    edtTarih2 = new DateEdit(filter);
    edtTarih2->setObjectName(QStringLiteral("edtTarih2"));
    line->addWidget(edtTarih1);
    line->addWidget(new QLabel(QStringLiteral("-"), filter));
    line->addWidget(edtTarih2);
    ButtonBar query(line);
    btnSorgula = query.add(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this, &TfrmIhtiyaclar::btnSorgulaClick);
    line->addStretch(1);

    m_grid = page.grid(m_tblIhtiyaclar, QStringLiteral("grdIhtiyaclar"));
    // The status icons are keyed by the stored values 0 and 1, the same icons the entry form's
    // status list shows.
    m_grid->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 60, ColumnKind::Icon)
        .icons({{0, NeedStatus::icon(0)}, {1, NeedStatus::icon(1)}});
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("GRUPADI"), QStringLiteral("Grup Adı"), 140);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320);
    m_grid->addColumn(QStringLiteral("MIKTARI"), QStringLiteral("Miktarı"), 70).money();
    m_grid->addColumn(QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), 80).money();
    m_grid->addColumn(QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), 90).money();
    m_grid->setRowsFitText(true);
    m_grid->setFilterRowVisible(true);
    // The footer counts the rows under the description column and sums the totals under the total
    // column.
    m_grid->addSummary(QStringLiteral("ACIKLAMA"), SummaryKind::Count, QStringLiteral("İhtiyaç Sayısı: 0."));
    m_grid->addSummary(QStringLiteral("TUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    m_grid->setSettingsStore(QStringLiteral("ihtiyaclistesi"));
    // Double-clicking a row does what İncele does, including its guard against a closed or empty
    // list.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmIhtiyaclar::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmIhtiyaclar::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmIhtiyaclar::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmIhtiyaclar::btnSilClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmIhtiyaclar::btnYazdirClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

// Lists once on first show, with whatever the date boxes hold at that point.
void TfrmIhtiyaclar::firstShow()
{
    btnSorgulaClick();
}

void TfrmIhtiyaclar::btnSorgulaClick()
{
    // A reversed span is reported, and the list keeps its last contents.
    const QString problem = NeedsQuery::checkSpan(edtTarih1->date(), edtTarih2->date());
    if (!problem.isEmpty()) {
        Messages::warning(problem);
        return;
    }
    QVariantMap params;
    const QString sql = NeedsQuery::select(edtTarih1->date(), edtTarih2->date(), params);
    // The dataset is closed before its select and parameters change, then opened so the new select
    // and values are read together.
    m_tblIhtiyaclar->close();
    m_tblIhtiyaclar->setSelectSql(sql);
    // Each parameter that NeedsQuery returned is bound under the name it gave.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_tblIhtiyaclar->setParam(it.key(), it.value());
    m_tblIhtiyaclar->open();
}

void TfrmIhtiyaclar::btnYeniClick()
{
    // Appending needs an open dataset, so a list that was never opened is queried first.
    if (!m_tblIhtiyaclar->isOpen())
        btnSorgulaClick();
    m_tblIhtiyaclar->append();
    showEntry();
}

void TfrmIhtiyaclar::btnInceleClick()
{
    // There is nothing to inspect when the list is closed or has no rows.
    if (!m_tblIhtiyaclar->isOpen() || m_tblIhtiyaclar->isEmpty())
        return;
    showEntry();
}

void TfrmIhtiyaclar::showEntry()
{
    // The entry cancels a need it did not save; the group's name is read with the list.
    Form::openModal<TfrmIhtiyaclarEkle>(m_tblIhtiyaclar, this);
    m_tblIhtiyaclar->reopen();
}

void TfrmIhtiyaclar::btnSilClick()
{
    // Deletes the current need through Records::remove with no custom question, unlike the
    // psychologist list.
    Records::remove(*m_tblIhtiyaclar);
}

void TfrmIhtiyaclar::btnYazdirClick()
{
    // rows is a local, so the cursor lives only for the showReport call below; the report reads
    // the list's dataset under the name rpIhtiyacListesi.
    DatasetCursor rows(m_tblIhtiyaclar);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpIhtiyacListesi"), &rows);
    data.caption = windowTitle();
    ReportService::showReport(QStringLiteral("ihtiyaclistesi"), data, this);
}
