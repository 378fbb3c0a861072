/*
 * Lists the cash book rows booked as collections of one note in the session's branch, read only,
 * and prints them. The constructor builds the query, the grid with its footer and the context
 * menu; firstShow opens the dataset. The print button and the menu entry both run btnYazdirClick,
 * which hands the rows to the tahsilat_kasa template, and reportField answers the template's field
 * requests from the current row.
 */
#include "notes/uSenetOdemeleri.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QMenu>
#include <QPushButton>

TfrmSenetOdemeleri::TfrmSenetOdemeleri(const QVariant &noteId, QWidget *parent)
    : Form(parent), m_tr(new Transaction(&dModulKres->db, Transaction::Access::ReadOnly, this)),
      m_tblOdemeler(new Dataset(m_tr, this))
{
    setObjectName(QStringLiteral("frmSenetOdemeleri"));
    setWindowTitle(QStringLiteral("Senet Ödemeleri"));
    setEscapeCloses(true);
    resize(760, 380);
    // Cash rows are tied to the note by REFERANSTURU and REFERANSID; the join through SENETLER
    // adds the branch test, so a note of another branch gives no rows. ORDER BY 1 sorts on the
    // first column of KASA.
    m_tblOdemeler->setSelectSql(
        QStringLiteral("SELECT KASA.* FROM SENETLER S, KASA WHERE KASA.REFERANSTURU = 'Sözleşme Senet Tahsilatı'"
                       " AND KASA.REFERANSID = S.ID AND S.SUBENO = :sube AND S.ID = :senetid ORDER BY 1"));
    m_tblOdemeler->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblOdemeler->setParam(QStringLiteral("senetid"), noteId);

    LayoutBuilder page(this);
    grdOdemeler = page.grid(m_tblOdemeler, QStringLiteral("grdOdemeler"));
    grdOdemeler->addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"), 60)
        .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
    grdOdemeler->addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"), 90);
    grdOdemeler->addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grdOdemeler->addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 90).money();
    grdOdemeler->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 80);
    grdOdemeler->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 240);
    // The footer counts the rows under Türü and totals İşlem Tutarı; the sum format has a second
    // section for negative totals.
    grdOdemeler->addSummary(QStringLiteral("ISLEMTURU"), SummaryKind::Count, QStringLiteral("0"));
    grdOdemeler->addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    pmOdemeler = new QMenu(this);
    pmOdemeler->setObjectName(QStringLiteral("pmOdemeler"));
    QAction *print = pmOdemeler->addAction(QStringLiteral("Yazdır"));
    print->setObjectName(QStringLiteral("actYazdir"));
    connectHandler(print, &QAction::triggered, this, &TfrmSenetOdemeleri::btnYazdirClick);
    grdOdemeler->setContextMenu(pmOdemeler);

    ButtonBar bar = page.buttonBar();
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmSenetOdemeleri::btnYazdirClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}


void TfrmSenetOdemeleri::firstShow()
{
    m_tblOdemeler->open();
    grdOdemeler->setFocus();
}

// Returns null while the dataset is closed or empty, so a template asking before firstShow or for
// a note without payments gets no value.
QVariant TfrmSenetOdemeleri::reportField(const QString &name) const
{
    if (!m_tblOdemeler->isOpen() || m_tblOdemeler->isEmpty())
        return {};
    return m_tblOdemeler->value(name);
}

void TfrmSenetOdemeleri::btnYazdirClick()
{
    // With no payment rows the print does nothing.
    if (m_tblOdemeler->isEmpty())
        return;
    // The template reads these rows under the name rpsenet2, with the window title as caption.
    DatasetCursor rows(m_tblOdemeler);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpsenet2"), &rows);
    data.caption = windowTitle();
    ReportService::showReport(QStringLiteral("tahsilat_kasa"), data, this);
}
