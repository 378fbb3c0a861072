/*
 * Builds the absence list for the whole branch: a grouped query over every student of the active
 * branch, with the active term's absences counted by kind, shown in a grid with a filter row, a
 * student count and an Excel export. The query is set in the constructor, but its parameters are
 * bound and it is opened only in firstShow, using the session's term and branch.
 */
#include "attendance/uDevamsizlikListe.h"

#include "attendance/AbsenceRules.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QPushButton>

TfrmDevamsizlikListe::TfrmDevamsizlikListe(QWidget *parent)
    : Form(parent), m_tblListe(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmDevamsizlik_Liste"));
    setWindowTitle(QStringLiteral("Öğrenci Devamsızlık Listesi"));
    setEscapeCloses(true);
    resize(900, 560);
    // The term test is in the LEFT JOIN, not the WHERE, so a student with no absence in the term
    // still gets a row, with 0 in every count. COUNT skips NULLs, so TOPLAMDEVAMSIZLIK counts only
    // rows with a non-empty kind. A kind other than the three still counts toward it. Example: two
    // izinli rows and one with an empty kind give IZINLI 2 and TOPLAMDEVAMSIZLIK 2.
    m_tblListe->setSelectSql(QStringLiteral(
        "SELECT O.ID, O.OKULNO, O.ADI, O.SOYADI, S.SINIFADI,"
        " CAST(SUM(IIF(D.DEVAMSIZLIKTURU = :izinli, 1, 0)) AS INTEGER) IZINLI,"
        " CAST(SUM(IIF(D.DEVAMSIZLIKTURU = :raporlu, 1, 0)) AS INTEGER) RAPORLU,"
        " CAST(SUM(IIF(D.DEVAMSIZLIKTURU = :mazeretsiz, 1, 0)) AS INTEGER) MAZERETSIZ,"
        " COUNT(NULLIF(D.DEVAMSIZLIKTURU, '')) TOPLAMDEVAMSIZLIK,"
        " COALESCE(SUM(D.SAAT), 0) TOPLAMSAAT"
        " FROM OGRENCI O"
        " LEFT JOIN SINIFLAR S ON S.ID = O.SINIFI"
        " LEFT JOIN DEVAMSIZLIK D ON D.OGRENCIID = O.ID AND D.DONEM = :donem"
        " WHERE O.SUBENO = :sube"
        " GROUP BY O.ID, O.OKULNO, O.ADI, O.SOYADI, S.SINIFADI"
        " ORDER BY O.ADI COLLATE PXW_TURK, O.SOYADI COLLATE PXW_TURK"));

    LayoutBuilder page(this);
    grdListe = page.grid(m_tblListe, QStringLiteral("grdListe"));
    grdListe->addColumn(QStringLiteral("OKULNO"), QStringLiteral("Okul No"), 70);
    grdListe->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
    grdListe->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 120);
    grdListe->addColumn(QStringLiteral("SINIFADI"), QStringLiteral("Sınıfı"), 110);
    grdListe->addColumn(QStringLiteral("IZINLI"), QStringLiteral("İzinli"), 60, ColumnKind::Number);
    grdListe->addColumn(QStringLiteral("RAPORLU"), QStringLiteral("Raporlu"), 60, ColumnKind::Number);
    grdListe->addColumn(QStringLiteral("MAZERETSIZ"), QStringLiteral("Mazeretsiz"), 70, ColumnKind::Number);
    grdListe->addColumn(QStringLiteral("TOPLAMDEVAMSIZLIK"), QStringLiteral("Toplam Devamsızlık"), 110,
                        ColumnKind::Number);
    grdListe->addColumn(QStringLiteral("TOPLAMSAAT"), QStringLiteral("Toplam Saat"), 80, ColumnKind::Number)
        .format(QStringLiteral("0.##"));
    grdListe->setFilterRowVisible(true);
    // The footer counts the students on the ADI column.
    grdListe->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdListe); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDevamsizlikListe::firstShow()
{
    // Closed first so the parameter values set below are used when it opens.
    m_tblListe->close();
    // The kinds are bound as parameters, so the sums compare against the AbsenceKind texts the
    // entry screens offer.
    m_tblListe->setParam(QStringLiteral("izinli"), AbsenceKind::izinli);
    m_tblListe->setParam(QStringLiteral("raporlu"), AbsenceKind::raporlu);
    m_tblListe->setParam(QStringLiteral("mazeretsiz"), AbsenceKind::mazeretsiz);
    // The term and branch come from the session at the moment the form is first shown.
    m_tblListe->setParam(QStringLiteral("donem"), Oturum.termId);
    m_tblListe->setParam(QStringLiteral("sube"), Oturum.branchNo);
    openWithProgress(m_tblListe, this);
    grdListe->setFocus();
}
