/*
 * Lists one kind of observation form from a dataset on the shared transaction, with the select
 * given by the kind. Every new row gets its date, branch and term from a newRecord handler, and
 * also the child when the list was opened for one. Yeni appends a row and İncele keeps the current
 * one; both then open the entry dialog on this same dataset, so saving there updates the grid
 * directly. The dataset is opened only in firstShow, and the buttons check that it is open before
 * using it.
 */
#include "observations/uGozlemListesi.h"

#include "data/uDmodulKres.h"
#include "observations/ObservationKind.h"
#include "observations/uGozlemFormuEkle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"

#include <QDate>

TfrmGozlemListesi::TfrmGozlemListesi(const ObservationKind &kind, int studentId, QWidget *parent)
    : Form(parent), m_kind(kind), m_studentId(studentId), m_tblGozlem(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frm") + kind.objectName + QStringLiteral("Listesi"));
    setWindowTitle(kind.listCaption);
    setEscapeCloses(true);
    resize(1000, 520);
    // Named before defineList so the list's dataset carries the kind's name.
    m_tblGozlem->setObjectName(kind.datasetName);
    kind.defineList(*m_tblGozlem, studentId);
    // Connected before anything can append, so every new row gets its defaults.
    connectHandler(m_tblGozlem, &Dataset::newRecord, this, &TfrmGozlemListesi::setNewRowDefaults);

    LayoutBuilder page(this);
    grdGozlem = page.grid(m_tblGozlem, QStringLiteral("grdGozlem"));
    grdGozlem->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, ColumnKind::Date);
    grdGozlem->addColumn(ObservationKind::studentNameField(), QStringLiteral("Öğrenci Adı"), 150);
    for (const ObservationKind::Column &column : kind.columns)
        grdGozlem->addColumn(column.field, column.caption, 160);
    grdGozlem->setFilterRowVisible(true);
    // Counts rows on the joined name column; the given text is the summary's label, and "0" is its
    // empty count.
    grdGozlem->addSummary(ObservationKind::studentNameField(), SummaryKind::Count, QStringLiteral("Form Sayısı: 0"));
    connectHandler(grdGozlem, &DataGrid::doubleClicked, this, &TfrmGozlemListesi::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "), this, &TfrmGozlemListesi::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmGozlemListesi::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmGozlemListesi::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdGozlem); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmGozlemListesi::firstShow()
{
    m_tblGozlem->open();
    grdGozlem->setFocus();
}

void TfrmGozlemListesi::setNewRowDefaults()
{
    // Today's date, plus the session's branch and term, which also places the new form in the
    // list's own filter.
    m_tblGozlem->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    m_tblGozlem->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
    m_tblGozlem->setValue(QStringLiteral("DONEMID"), Oturum.termId);
    // Opened from the card, a new form is most likely about the card's child.
    if (m_studentId > 0)
        m_tblGozlem->setValue(QStringLiteral("OGRENCIID"), m_studentId);
}

void TfrmGozlemListesi::btnYeniClick()
{
    // Before firstShow has opened the dataset, there is nothing to append to.
    if (!m_tblGozlem->isOpen())
        return;
    m_tblGozlem->append();
    // The entry edits the row just appended; closing it with Kapat abandons that row.
    Form::openModal<TfrmGozlemFormuEkle>(m_kind, m_tblGozlem, this);
}

void TfrmGozlemListesi::btnInceleClick()
{
    // On an empty list there is no form to look at; starting one here would be "Yeni ".
    if (!m_tblGozlem->isOpen() || m_tblGozlem->isEmpty())
        return;
    Form::openModal<TfrmGozlemFormuEkle>(m_kind, m_tblGozlem, this);
}

void TfrmGozlemListesi::btnSilClick()
{
    // Works on the grid's current row.
    Records::remove(*m_tblGozlem);
}
