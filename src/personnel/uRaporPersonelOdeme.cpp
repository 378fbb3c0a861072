/*
 * Payment report over cash-book expense rows for the session's branch, shown in a grid with a sum,
 * an Excel export and a printed template. Sorgula builds a PaymentFilter from the date editors,
 * the staff picker and the current-term box. The period buttons each call listPeriod with a
 * CashPeriod worked out from today, ignoring those editors. Both paths define m_tblRapor through
 * StaffQueries::definePayments and open it behind a progress display. m_tblRapor is registered
 * with the report engine as rpPersonelOdeme. firstShow opens the staff list and then runs one
 * Sorgula with whatever the editors hold at that moment.
 */
#include "personnel/uRaporPersonelOdeme.h"

#include "cash/CashPeriod.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Progress.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"
#include "personnel/StaffQueries.h"

#include <QCheckBox>

TfrmRaporPersonelOdeme::TfrmRaporPersonelOdeme(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      cmbPersonel(new LookupCombo(this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      m_tblRapor(new Dataset(&dModulKres->tr, this)),
      m_tblPersonel(new Dataset(&dModulKres->tr, this)),
      m_report(QStringLiteral("rpPersonelOdeme"), m_tblRapor)
{
    setObjectName(QStringLiteral("frmRaporPersonelOdeme"));
    setWindowTitle(QStringLiteral("Personel Ödeme Raporu"));
    setEscapeCloses(true);
    resize(1000, 600);
    // Unlike the leave report, there is no leaving-date condition, so staff who have left can
    // still be picked for their past payments.
    m_tblPersonel->setSelectSql(QStringLiteral("SELECT * FROM PERSONEL where subeno=:sube order by adisoyadi"));

    LayoutBuilder page(this);
    FieldRows filters = page.group(QString());
    filters.addLine(QStringLiteral("İşlem Tarih Aralığı"), {edtTarih1, edtTarih2});
    filters.add(QStringLiteral("Personel Adı"), cmbPersonel);
    cmbPersonel->setSource(m_tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    filters.addWide(chkDonem);
    ButtonBar periods = page.buttonBar();
    btnSorgula = periods.add(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                             &TfrmRaporPersonelOdeme::btnSorgulaClick);
    btnHaftalik = periods.add(QStringLiteral("btnHaftalik"), QStringLiteral("Haftalık"), this,
                              [this] { listPeriod(CashPeriod::week(QDate::currentDate())); });
    btnAylik = periods.add(QStringLiteral("btnAylik"), QStringLiteral("Aylık"), this,
                           [this] { listPeriod(CashPeriod::month(QDate::currentDate())); });
    btnYillik = periods.add(QStringLiteral("btnYillik"), QStringLiteral("Yıllık"), this,
                            [this] { listPeriod(CashPeriod::yearToDate(QDate::currentDate())); });
    btnTumu = periods.add(QStringLiteral("btnTumu"), QStringLiteral("Tümü"), this,
                          [this] { listPeriod(CashPeriod{}); });

    m_grid = page.grid(m_tblRapor, QStringLiteral("grdPersonelOdeme"));
    m_grid->addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"), 90);
    m_grid->addColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem"), 140);
    m_grid->addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), 85, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 110).money();
    m_grid->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 80);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 240);
    m_grid->addColumn(QStringLiteral("PERSONEL"), QStringLiteral("Personel Adı Soyadı"), 180);
    m_grid->setFilterRowVisible(true);
    // The summary sums the money column; the string is its display format, positive before the
    // semicolon and negative after.
    m_grid->addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this,
                        &TfrmRaporPersonelOdeme::btnYazdirClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmRaporPersonelOdeme::firstShow()
{
    m_tblPersonel->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblPersonel->open();
    // The first listing uses the editors' starting dates and no staff choice.
    btnSorgulaClick();
}

void TfrmRaporPersonelOdeme::btnSorgulaClick()
{
    StaffQueries::PaymentFilter filter;
    // The branch always comes from the session; this screen has no branch picker.
    filter.branchNo = Oturum.branchNo;
    filter.from = edtTarih1->date();
    filter.to = edtTarih2->date();
    // A clear box sends term 0, the same value every period button sends.
    filter.termId = chkDonem->isChecked() ? Oturum.termId : 0;
    filter.staffId = cmbPersonel->key();
    StaffQueries::definePayments(*m_tblRapor, filter);
    openWithProgress(m_tblRapor, this);
}

void TfrmRaporPersonelOdeme::listPeriod(const CashPeriod &period)
{
    // The braces fill the filter in field order: branch, from, to, term 0 and a null staff key, so
    // staff choice and term box have no effect here.
    StaffQueries::definePayments(*m_tblRapor, {Oturum.branchNo, period.from, period.to, 0, QVariant()});
    openWithProgress(m_tblRapor, this);
}

void TfrmRaporPersonelOdeme::btnYazdirClick()
{
    // Printing uses whatever m_tblRapor last read; it does not query again.
    ReportScreenData report;
    report.caption = windowTitle();
    ReportService::showReport(QStringLiteral("personelodeme"), report, this);
}
