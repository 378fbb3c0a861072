/*
 * Builds the modal list of near birthdays over the dataset it is given: a header, a grid of the
 * student's and both parents' names, phones and birth dates, and buttons to export the grid or
 * close the screen.
 */
#include "app/RemindersBirthdayForm.h"

#include "app/RemindersHeader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"

TfrmDogumGunuYaklasanlar::TfrmDogumGunuYaklasanlar(Dataset *people, QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDogumGunuYaklasanlar"));
    setWindowTitle(QStringLiteral("Doğum Günü Yaklaşanlar"));
    setEscapeCloses(true);
    resize(1180, 460);

    LayoutBuilder page(this);
    page.add(reminderHeader(QStringLiteral("Hatırlatmalar"),
                            QStringLiteral("7 Gün içerisinde doğum günü olan öğrenciler."), this));
    m_grid = page.grid(people, QStringLiteral("grdDogumGunu"));
    // Field names are the upper-case forms of the query's columns and aliases, such as ANNEADI for
    // anneadi, as Firebird reports unquoted names.
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 100);
    m_grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 100);
    m_grid->addColumn(QStringLiteral("DOGUMTARIHI"), QStringLiteral("Doğum Tarihi"), 95, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("OGRENCICEPTEL"), QStringLiteral("Cep Telefonu"), 120);
    m_grid->addColumn(QStringLiteral("ANNEADI"), QStringLiteral("Anne Adı"), 110);
    m_grid->addColumn(QStringLiteral("ANNECEP"), QStringLiteral("Anne Cep Tel"), 120);
    m_grid->addColumn(QStringLiteral("ANNEDOGUMTARIHI"), QStringLiteral("Anne Doğum Tarihi"), 125, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("BABAADI"), QStringLiteral("Baba Adı"), 110);
    m_grid->addColumn(QStringLiteral("BABACEP"), QStringLiteral("Baba Cep Telefonu"), 130);
    m_grid->addColumn(QStringLiteral("BABADOGUMTARIHI"), QStringLiteral("Baba Doğum Tarihi"), 125, ColumnKind::Date);

    ButtonBar bar = page.buttonBar();
    // The export works from m_grid, which is why the form keeps it after building the page.
    bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this, &TfrmDogumGunuYaklasanlar::btnExcelClick);
    // Kapat only rejects the dialog; the form changes nothing in the dataset.
    bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDogumGunuYaklasanlar::btnExcelClick()
{
    GridExport::exportGrid(QStringLiteral("xls"), m_grid);
}
