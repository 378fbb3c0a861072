/*
 * Lists one child's growth measurements beside their chart, on a transaction created for this
 * screen. New and existing rows are edited in the modal entry card. After the card closes, the
 * list is reopened and the chart redrawn, so row order and lines follow what was stored. The
 * dataset opens in firstShow rather than in the constructor, so the query runs only when the
 * screen is actually shown.
 */
#include "development/uGelisim.h"

#include "data/uDmodulKres.h"
#include "development/GrowthChart.h"
#include "development/uGelisimEkle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QLabel>
#include <QSplitter>

TfrmGelisim::TfrmGelisim(int studentId, const QString &studentName, QWidget *parent)
    : Form(parent),
      m_studentId(studentId),
      trGelisim(new Transaction(&dModulKres->db, this)),
      m_tblGelisim(new Dataset(trGelisim, this))
{
    setObjectName(QStringLiteral("frmGelisim"));
    setWindowTitle(QStringLiteral("Öğrencinin Gelişimi"));
    setEscapeCloses(true);
    resize(1000, 560);
    m_tblGelisim->setObjectName(QStringLiteral("tblGelisim"));
    m_tblGelisim->setSelectSql(
        QStringLiteral("select * from OGRENCI_GELISIM where ogrenciid=:ogrid order by tarih, id"));
    // Inserts, edits and deletes are written to OGRENCI_GELISIM.
    m_tblGelisim->setUpdateTable(QStringLiteral("OGRENCI_GELISIM"));
    // Each new row starts out tied to this child and dated today, so the entry card opens with its
    // date filled in.
    connect(m_tblGelisim, &Dataset::newRecord, this, [this] {
        m_tblGelisim->setValue(QStringLiteral("OGRENCIID"), m_studentId);
        m_tblGelisim->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    });

    LayoutBuilder page(this);
    auto *name = page.add(new QLabel(studentName, this));
    name->setObjectName(QStringLiteral("lblOgrenci"));
    name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; padding: 4px;"));

    auto *split = page.add(new QSplitter(Qt::Horizontal, this), 1);
    auto *left = new QWidget(split);
    LayoutBuilder list(left);
    list.layout()->setContentsMargins(0, 0, 0, 0);
    m_grid = list.grid(m_tblGelisim, QStringLiteral("grdGelisim"));
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    // money() shows heights and weights in the decimal money format, such as 16,50.
    m_grid->addColumn(QStringLiteral("BOY"), QStringLiteral("Boy"), 60).money();
    m_grid->addColumn(QStringLiteral("KILO"), QStringLiteral("Kilo"), 60).money();
    m_grid->addColumn(QStringLiteral("OZELALAN1"), QStringLiteral("Özel Alan-1"), 120);
    m_grid->addColumn(QStringLiteral("OZELALAN2"), QStringLiteral("Özel Alan-2"), 100);
    // Counts rows through the OZELALAN1 column; the text given is the label shown before anything
    // has been counted.
    m_grid->addSummary(QStringLiteral("OZELALAN1"), SummaryKind::Count, QStringLiteral("Ölçüm Sayısı: 0."));
    // A double-click takes the same path as "İncele", including its guard against an empty list.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmGelisim::btnInceleClick);
    m_chart = new GrowthChart(split);
    split->addWidget(left);
    split->addWidget(m_chart);
    // Stretch factors 2 and 3 give the chart about three fifths of the width.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmGelisim::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmGelisim::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmGelisim::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmGelisim::firstShow()
{
    m_tblGelisim->setParam(QStringLiteral("ogrid"), m_studentId);
    m_tblGelisim->open();
    m_chart->showRows(*m_tblGelisim);
}

void TfrmGelisim::btnYeniClick()
{
    // The row is appended before the card opens, so the card edits the new row; closing it without
    // saving cancels that row.
    m_tblGelisim->append();
    showCard();
}

void TfrmGelisim::btnInceleClick()
{
    // With no rows there is no current record for the card to edit.
    if (m_tblGelisim->isEmpty())
        return;
    showCard();
}

void TfrmGelisim::showCard()
{
    // The card cancels what it did not save; the list is read again in date order.
    Form::openModal<TfrmGelisimEkle>(m_tblGelisim, this);
    // Reopening rereads the rows in tarih, id order, which places a changed or new date in its
    // proper position.
    m_tblGelisim->reopen();
    m_chart->showRows(*m_tblGelisim);
}

void TfrmGelisim::btnSilClick()
{
    // The chart is redrawn only when the row was actually removed.
    if (Records::remove(*m_tblGelisim))
        m_chart->showRows(*m_tblGelisim);
}
