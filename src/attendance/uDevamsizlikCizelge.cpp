/*
 * Builds the class absence chart. It has filters for class, education type and a date span, which
 * starts at the first of the month and ends today. The grid sits over an item model that
 * AttendanceChart::fill rewrites. Each fill changes which day columns the model has, so the grid
 * is deleted and rebuilt after every listing and takes its day columns from the model's headers.
 * Listing checks the span first, then reads through dModulKres->trOku.
 */
#include "attendance/uDevamsizlikCizelge.h"

#include "attendance/AttendanceChart.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"

#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

TfrmDevamsizlikCizelge::TfrmDevamsizlikCizelge(QWidget *parent)
    : Form(parent), m_sheet(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmDevamsizlikCizelge"));
    setWindowTitle(QStringLiteral("Sınıf Devamsızlık Çizelgesi"));
    setEscapeCloses(true);
    resize(1100, 600);

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    cmbSinif = rows.add(QStringLiteral("Sınıf"), new LookupCombo(this));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    cmbSinif->setClearable(true);
    cmbOgrenimSekli = rows.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(this));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    cmbOgrenimSekli->setClearable(true);
    const QDate today = QDate::currentDate();
    edtBaslangic = rows.add(QStringLiteral("Başlangıç Tarihi"), new DateEdit(this));
    // The span starts on the first of the current month. On the 17th it covers days 1 to 17.
    edtBaslangic->setDate(QDate(today.year(), today.month(), 1));
    edtBitis = rows.add(QStringLiteral("Bitiş Tarihi"), new DateEdit(this));
    edtBitis->setDate(today);

    // The grid has its own holder layout, so rebuildGrid can drop it and add it again without
    // moving the filter rows or the buttons.
    auto *holder = new QWidget(this);
    m_gridHolder = new QVBoxLayout(holder);
    m_gridHolder->setContentsMargins(0, 0, 0, 0);
    page.add(holder, 1);
    // Built once here so an empty grid shows before the first listing.
    rebuildGrid();

    ButtonBar bar = page.buttonBar();
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                         &TfrmDevamsizlikCizelge::btnListeleClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdCizelge); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDevamsizlikCizelge::firstShow()
{
    // Opens the class lookups that both combos read from before the user picks.
    dModulKres->openClassLookups();
    cmbSinif->setFocus();
}

void TfrmDevamsizlikCizelge::btnListeleClick()
{
    // checkSpan returns a message for a span it rejects and an empty string otherwise. On a
    // rejected span nothing is read or rebuilt.
    const QString problem = AttendanceChart::checkSpan(edtBaslangic->date(), edtBitis->date());
    if (!problem.isEmpty()) {
        Messages::warning(problem);
        return;
    }
    // The Progress object lives until the method returns, so it covers both the fill and the
    // rebuild.
    Progress progress(this, QStringLiteral("Devamsızlıklar listeleniyor..."));
    AttendanceChart::fill(dModulKres->trOku, *m_sheet,
                          {edtBaslangic->date(), edtBitis->date(), cmbSinif->key(), cmbOgrenimSekli->key()});
    // Rebuilt after the fill because the model's day columns follow the new span.
    rebuildGrid();
}

void TfrmDevamsizlikCizelge::rebuildGrid()
{
    // On the first call grdCizelge is nullptr and the delete does nothing. After that, the old
    // grid is destroyed before a new one is bound to the same model.
    delete grdCizelge;
    grdCizelge = new DataGrid(this);
    grdCizelge->setObjectName(QStringLiteral("grdCizelge"));
    grdCizelge->setModel(m_sheet);
    grdCizelge->addColumn(QStringLiteral("okulno"), QStringLiteral("Okul No"), 60);
    grdCizelge->addColumn(QStringLiteral("adi"), QStringLiteral("Adı"), 130);
    grdCizelge->addColumn(QStringLiteral("soyadi"), QStringLiteral("Soyadı"), 100);
    grdCizelge->addColumn(QStringLiteral("sinifi"), QStringLiteral("Sınıfı"), 100);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Only headers that start with 'g' are day columns. The others are the fixed fields added
    // before and after this loop.
    for (int column = 0; column < m_sheet->columnCount(); ++column) {
        const QString field = m_sheet->headerData(column, Qt::Horizontal).toString();
        if (!field.startsWith(QLatin1Char('g')))
            continue;
        // After the 'g', the header is the day in yyyyMMdd form. It is titled dd.MM and grouped
        // under a band with the Turkish month name and the year, so all days of one month share a
        // band.
        const QDate day = QDate::fromString(field.mid(1), QStringLiteral("yyyyMMdd"));
        grdCizelge->addColumn(field, day.toString(QStringLiteral("dd.MM")), 38)
            .band(turkish.toString(day, QStringLiteral("MMMM yyyy")));
    }
    grdCizelge->addColumn(QStringLiteral("izinli"), QStringLiteral("İzinli"), 50, ColumnKind::Number);
    grdCizelge->addColumn(QStringLiteral("raporlu"), QStringLiteral("Raporlu"), 55, ColumnKind::Number);
    grdCizelge->addColumn(QStringLiteral("mazeretsiz"), QStringLiteral("Mazeretsiz"), 70, ColumnKind::Number);
    grdCizelge->addColumn(QStringLiteral("saat"), QStringLiteral("Saat"), 50, ColumnKind::Number)
        .format(QStringLiteral("0.##"));
    grdCizelge->setFilterRowVisible(true);
    // The footer counts the rows on the adi column.
    grdCizelge->addSummary(QStringLiteral("adi"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
    // The new grid goes into the holder where the deleted one was.
    m_gridHolder->addWidget(grdCizelge);
}
