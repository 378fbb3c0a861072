/*
 * Builds a read-only window that lists, per student, class and education type, the lessons taken,
 * the lessons bought and the lessons left. The constructor ties one dataset to the module's
 * reading transaction and to the balance select from LessonCredits. It then lays out a filterable
 * grid over that dataset and a button bar below it. The constructor does not open the dataset;
 * firstShow reads it behind a progress display.
 */
#include "attendance/uYoklamaKontur.h"

#include "attendance/LessonCredits.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"

#include <QPushButton>

TfrmYoklamaKontur::TfrmYoklamaKontur(QWidget *parent)
    : Form(parent), m_tblSeans(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmYoklamaKontur"));
    setWindowTitle(QStringLiteral("Eğitim Seans Durumu"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("ayar_egitimseans"));
    resize(900, 560);
    // The grid columns below name fields of this select, ADI through KALAN. A column renamed in
    // the select must be renamed here as well.
    m_tblSeans->setSelectSql(LessonCredits::balanceSql());

    LayoutBuilder page(this);
    grdSeans = page.grid(m_tblSeans, QStringLiteral("grdSeans"));
    grdSeans->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 110);
    grdSeans->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 110);
    grdSeans->addColumn(QStringLiteral("TCKIMLIKNO"), QStringLiteral("TC Kimlik No"), 100);
    grdSeans->addColumn(QStringLiteral("SINIFADI"), QStringLiteral("Sınıf Adı"), 120);
    grdSeans->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 110);
    grdSeans->addColumn(QStringLiteral("ALDIGIEGITIMTOPLAMI"), QStringLiteral("Aldığı Eğitim"), 80, ColumnKind::Number);
    grdSeans->addColumn(QStringLiteral("SEANSTOPLAMI"), QStringLiteral("Alacağı Seans"), 80, ColumnKind::Number);
    grdSeans->addColumn(QStringLiteral("KALAN"), QStringLiteral("Kalan Seans"), 80, ColumnKind::Number);
    grdSeans->setFilterRowVisible(true);

    ButtonBar bar = page.buttonBar();
    // The export works on grdSeans itself, in xls format, through GridExport.
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdSeans); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmYoklamaKontur::firstShow()
{
    // Closing first means the open that follows always reads the rows afresh, even when the
    // dataset was left open.
    m_tblSeans->close();
    openWithProgress(m_tblSeans, this);
    grdSeans->setFocus();
}
