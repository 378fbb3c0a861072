/*
 * The daily lesson list. It reads the branch's MUFREDAT rows for a date range into a dataset shown
 * in a grid, and opens the lesson editor modally on a new row or on the current one, rereading the
 * list after the editor closes. The query runs once when the form first appears and again on each
 * "Sorgula". The program's start file is read once at construction and passed to the editor only
 * for new rows. Printing copies the loaded rows into a report cursor, with each description turned
 * into plain text.
 */
#include "curriculum/uMufredat.h"

#include "cash/ListQuery.h"
#include "curriculum/uMufredatEkle.h"
#include "data/uDmodulKres.h"
#include "financial_reports/DateRange.h"
#include "platform/report/ReportListCursor.h"
#include "platform/text/RichText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

// m_startFile is fixed here from the program arguments; setStartFile can replace it before a new
// record is started.
TfrmMufredat::TfrmMufredat(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      m_tblMufredat(new Dataset(&dModulKres->tr, this)),
      m_startFile(curriculumStartFile())
{
    setObjectName(QStringLiteral("frmMufredat"));
    setWindowTitle(QStringLiteral("Günlük İşlenen Dersler"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("mufredat"));
    resize(900, 560);
    m_tblMufredat->setObjectName(QStringLiteral("tblMufredat"));
    m_tblMufredat->setUpdateTable(QStringLiteral("MUFREDAT"));
    // Every row started on this dataset belongs to the session's branch and term and is dated
    // today, so the editor never asks for these.
    connectHandler(m_tblMufredat, &Dataset::newRecord, this, [this] {
        m_tblMufredat->setValue(QStringLiteral("TARIH"), QDate::currentDate());
        m_tblMufredat->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblMufredat->setValue(QStringLiteral("DONEMID"), Oturum.termId);
    });

    LayoutBuilder page(this);
    FieldRows filters = page.group(QString());
    btnSorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    btnSorgula->setObjectName(QStringLiteral("btnSorgula"));
    connectHandler(btnSorgula, &QPushButton::clicked, this, &TfrmMufredat::btnSorgulaClick);
    filters.addLine(QStringLiteral("Tarih Aralığı"), {edtTarih1, edtTarih2, btnSorgula});

    // The grid shows the dataset's rows; a summary under KONU counts the listed lessons.
    m_grid = page.grid(m_tblMufredat, QStringLiteral("grdMufredat"));
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("OGRETMEN"), QStringLiteral("Öğretmen"), 180);
    m_grid->addColumn(QStringLiteral("KONU"), QStringLiteral("Konu"), 420);
    m_grid->setRowsFitText(true);
    m_grid->addSummary(QStringLiteral("KONU"), SummaryKind::Count, QStringLiteral("0"));
    // A double-click opens the current lesson, just as "İncele" does.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmMufredat::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeniKayit = bar.add(QStringLiteral("btnYeniKayit"), QStringLiteral("Yeni Kayıt"), this,
                           &TfrmMufredat::btnYeniKayitClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmMufredat::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmMufredat::btnSilClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmMufredat::btnYazdirClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    // "Kapat" rejects the form like Escape does.
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmMufredat::firstShow()
{
    // The list is filled on first display, with the date edits' values at that moment.
    btnSorgulaClick();
}

// The branch's lessons; another branch's are its own business.
void TfrmMufredat::btnSorgulaClick()
{
    // The branch filter comes first, so the date conditions that addDateRange adds to sql and
    // params extend this where clause.
    QString sql = QStringLiteral("select * from mufredat where subeno = :sube");
    QVariantMap params = {{QStringLiteral("sube"), Oturum.branchNo}};
    addDateRange(sql, params, QStringLiteral("tarih"), QStringLiteral("tar"), edtTarih1->date(), edtTarih2->date());
    // The id after tarih keeps lessons of the same day in a fixed order.
    defineList(*m_tblMufredat, sql + QStringLiteral(" order by tarih, id"), params);
    m_tblMufredat->open();
}

void TfrmMufredat::btnYeniKayitClick()
{
    // The new row is started before the editor opens, so the editor works on it as the current
    // row, with the newRecord defaults above.
    m_tblMufredat->append();
    Form::openModal<TfrmMufredatEkle>(m_tblMufredat, m_startFile, this);
    // Rereads the list so the grid shows whatever the editor saved.
    m_tblMufredat->reopen();
}

void TfrmMufredat::btnInceleClick()
{
    // With no rows there is no current lesson to open.
    if (m_tblMufredat->isEmpty())
        return;
    // A file given to the program starts new lessons only: a stored description stays as it is.
    Form::openModal<TfrmMufredatEkle>(m_tblMufredat, QString(), this);
    m_tblMufredat->reopen();
}

void TfrmMufredat::btnSilClick()
{
    // Records::remove gets the question to show before deleting the current row.
    if (m_tblMufredat->isOpen() && !m_tblMufredat->isEmpty())
        Records::remove(*m_tblMufredat, {QStringLiteral("Silmek İstiyor musunuz?"), {}, true});
}

// The listed lessons with their descriptions as plain text: the report engine prints no RTF.
void TfrmMufredat::btnYazdirClick()
{
    // The column names here must follow the same order as the values given to addRow below.
    ReportListCursor rows({QStringLiteral("TARIH"), QStringLiteral("OGRETMEN"), QStringLiteral("KONU"),
                           QStringLiteral("ACIKLAMA"), QStringLiteral("NOTLAR")});
    // Field positions are looked up once, not for every row.
    const int tarih = m_tblMufredat->fieldIndex(QStringLiteral("TARIH"));
    const int ogretmen = m_tblMufredat->fieldIndex(QStringLiteral("OGRETMEN"));
    const int konu = m_tblMufredat->fieldIndex(QStringLiteral("KONU"));
    const int aciklama = m_tblMufredat->fieldIndex(QStringLiteral("ACIKLAMA"));
    const int notlar = m_tblMufredat->fieldIndex(QStringLiteral("NOTLAR"));
    // Every loaded row is printed, whatever the grid has selected.
    for (int row = 0; row < m_tblMufredat->rowCount(); ++row) {
        rows.addRow({m_tblMufredat->value(row, tarih), m_tblMufredat->value(row, ogretmen),
                     m_tblMufredat->value(row, konu),
                     RichText::plainText(m_tblMufredat->value(row, aciklama).toString().toUtf8()),
                     m_tblMufredat->value(row, notlar)});
    }
    ReportScreenData report;
    report.caption = windowTitle();
    // The cursor is handed to the "mufredat" report under the dataset name rpMufredat.
    report.datasets.insert(QStringLiteral("rpMufredat"), &rows);
    ReportService::showReport(QStringLiteral("mufredat"), report, this);
}

// Index 0 is the program itself. Arguments beginning with '-' are skipped. For "prog -x
// notes.rtf", notes.rtf is returned if it is an existing regular file; when no argument is such a
// file, the result is empty.
QString curriculumStartFile()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).startsWith(u'-') && QFileInfo(arguments.at(i)).isFile())
            return arguments.at(i);
    }
    return {};
}
