/*
 * Edits the meal plan, the YEMEKPROGRAMI rows, through a dataset on the form's own transaction.
 * Sorgula lists the rows inside a date range; it also runs on first show and before a new record
 * when nothing is listed yet. New and İncele open TfrmYemekPlanEkle modally on the same dataset's
 * current row, and Sil deletes that row after confirmation. Yazdır hands the dataset to the
 * "yemekler" report. The form and its grid keep their settings under one store name. showSingle
 * keeps at most one form through a guarded pointer.
 */
#include "meals/uYemekPlan.h"

#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "financial_reports/DateRange.h"
#include "meals/uYemekPlanEkle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"

#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer becomes null when the form it points to is destroyed. Form::showSingle receives it by
// reference, so it can tell whether a form is already open.
QPointer<TfrmYemekPlan> g_instance;

// This one name serves as both the form's and the grid's settings store.
const QString store = QStringLiteral("yemekplani");

} // namespace

TfrmYemekPlan::TfrmYemekPlan(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      m_trYemekPlan(new Transaction(&dModulKres->db, this)),
      m_tblYemekPlan(new Dataset(m_trYemekPlan, this))
{
    setObjectName(QStringLiteral("frmYemekPlan"));
    setWindowTitle(QStringLiteral("Yemek Planı"));
    // The form stays above the other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setEscapeCloses(true);
    setSettingsStore(store);
    resize(1000, 560);
    m_tblYemekPlan->setObjectName(QStringLiteral("tblYemekPlan"));
    m_tblYemekPlan->setUpdateTable(QStringLiteral("YEMEKPROGRAMI"));
    // Each new row starts with today's date in TARIH; the entry card can change it.
    connectHandler(m_tblYemekPlan, &Dataset::newRecord, this,
                   [this] { m_tblYemekPlan->setValue(QStringLiteral("TARIH"), QDate::currentDate()); });

    LayoutBuilder page(this);
    FieldRows filters = page.group(QString());
    btnSorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    btnSorgula->setObjectName(QStringLiteral("btnSorgula"));
    connectHandler(btnSorgula, &QPushButton::clicked, this, &TfrmYemekPlan::btnSorgulaClick);
    filters.addLine(QStringLiteral("İşlem Tarih Aralığı"), {edtTarih1, edtTarih2, btnSorgula});

    m_grid = page.grid(m_tblYemekPlan, QStringLiteral("grdYemekPlan"));
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("ILGILI"), QStringLiteral("İlgili"), 110);
    m_grid->addColumn(QStringLiteral("GUN"), QStringLiteral("Gün"), 80);
    m_grid->addColumn(QStringLiteral("SABAH"), QStringLiteral("Sabah"), 260);
    m_grid->addColumn(QStringLiteral("OGLE"), QStringLiteral("Öğle"), 260);
    m_grid->addColumn(QStringLiteral("IKINDI"), QStringLiteral("İkindi"), 260);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160).hidden();
    m_grid->addColumn(QStringLiteral("OZELALAN1"), QStringLiteral("Özel Alan-1"), 110).hidden();
    m_grid->addColumn(QStringLiteral("OZELALAN2"), QStringLiteral("Özel Alan-2"), 110).hidden();
    m_grid->setRowsFitText(true);
    m_grid->addSummary(QStringLiteral("TARIH"), SummaryKind::Count, QStringLiteral("0"));
    m_grid->setSettingsStore(store);
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmYemekPlan::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeniKayit = bar.add(QStringLiteral("btnYeniKayit"), QStringLiteral("Yeni Kayıt"), this,
                           &TfrmYemekPlan::btnYeniKayitClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmYemekPlan::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmYemekPlan::btnSilClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmYemekPlan::btnYazdirClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

TfrmYemekPlan *TfrmYemekPlan::showSingle(QWidget *parent)
{
    return Form::showSingle(g_instance, parent);
}

void TfrmYemekPlan::firstShow()
{
    btnSorgulaClick();
}

void TfrmYemekPlan::btnSorgulaClick()
{
    // "where 1=1" gives addDateRange a where clause to append its conditions to, whether or not
    // either date is set.
    QString sql = QStringLiteral("select * from yemekprogrami where 1=1");
    QVariantMap params;
    addDateRange(sql, params, QStringLiteral("tarih"), QStringLiteral("tar"), edtTarih1->date(), edtTarih2->date());
    // Ordering by id after tarih keeps rows of the same date in a fixed order between rereads.
    defineList(*m_tblYemekPlan, sql + QStringLiteral(" order by tarih, id"), params);
    m_tblYemekPlan->open();
}

void TfrmYemekPlan::btnYeniKayitClick()
{
    // The dataset must be open for append, so an unlisted form runs Sorgula first.
    if (!m_tblYemekPlan->isOpen())
        btnSorgulaClick();
    // The row is appended before the card opens, so the card edits the new row, and the new-record
    // handler has already set TARIH.
    m_tblYemekPlan->append();
    Form::openModal<TfrmYemekPlanEkle>(m_tblYemekPlan, this);
}

void TfrmYemekPlan::btnInceleClick()
{
    if (!m_tblYemekPlan->isOpen() || m_tblYemekPlan->isEmpty())
        return;
    // The card opens on the current row as it is; this method makes no edit call before it.
    Form::openModal<TfrmYemekPlanEkle>(m_tblYemekPlan, this);
}

void TfrmYemekPlan::btnSilClick()
{
    if (m_tblYemekPlan->isOpen() && !m_tblYemekPlan->isEmpty())
        Records::remove(*m_tblYemekPlan, {QStringLiteral("Silmek İstiyor musunuz?"), {}, true});
}

void TfrmYemekPlan::btnYazdirClick()
{
    // report.datasets keeps a pointer to this local cursor, so the cursor is valid only during the
    // showReport call below.
    DatasetCursor rows(m_tblYemekPlan);
    ReportScreenData report;
    report.caption = windowTitle();
    report.datasets.insert(QStringLiteral("rpYemekListe"), &rows);
    ReportService::showReport(QStringLiteral("yemekler"), report, this);
}
