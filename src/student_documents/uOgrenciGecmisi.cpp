/*
 * Shows a read-only grid of one student's enrolments, joined to their class and education-form
 * names. The data is read through trOku and loaded only when the form is first shown.
 */
#include "student_documents/uOgrenciGecmisi.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

#include <QPushButton>

TfrmOgrenciGecmisi::TfrmOgrenciGecmisi(int studentId, QWidget *parent)
    : Form(parent), m_tblGecmis(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmOgrenciGecmisi"));
    setWindowTitle(QStringLiteral("Öğrencinin Eğitimleri"));
    setEscapeCloses(true);
    resize(620, 360);
    // Inner joins: a row without a class or an education form is not history to show.
    m_tblGecmis->setSelectSql(QStringLiteral(
        "SELECT E.ID, E.TARIH, E.DURUMU, S.SINIFADI, OS.OGRENIMSEKLI"
        " FROM EGITIMLER E"
        " JOIN SINIFLAR S ON S.ID = E.SINIFI"
        " JOIN OGRENIMSEKLI OS ON OS.ID = E.OGRENIMSEKLI"
        " WHERE E.OGRENCIID = :ogr ORDER BY E.ID"));
    // Rows come out oldest ID first, the opposite of the print's newest-first order. The parameter
    // is bound here, but the query runs only in firstShow, so building the form reads nothing.
    m_tblGecmis->setParam(QStringLiteral("ogr"), studentId);

    LayoutBuilder page(this);
    grdGecmis = page.grid(m_tblGecmis, QStringLiteral("grdGecmis"));
    grdGecmis->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90, ColumnKind::Date);
    grdGecmis->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 110);
    grdGecmis->addColumn(QStringLiteral("SINIFADI"), QStringLiteral("Sınıfı"), 170);
    grdGecmis->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 150);
    ButtonBar bar = page.buttonBar();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmOgrenciGecmisi::firstShow()
{
    m_tblGecmis->open();
    grdGecmis->setFocus();
}
