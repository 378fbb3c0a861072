/*
 * Shows the full student list of the active branch and term in a wide grid, with a filter row, a
 * count summary and an Excel export. The query comes from fullList and runs on trOku. It is opened
 * only on first show, with a progress display. The form and the grid both keep their settings in
 * the kres_ayar store.
 */
#include "student_selection/uTumOgrenciler.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"
#include "student_selection/StudentListQueries.h"

TfrmTumOgrenciler::TfrmTumOgrenciler(QWidget *parent) : Form(parent), m_tblListe(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmTumOgrenciler"));
    setWindowTitle(QStringLiteral("Öğrenci Listesi"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("kres_ayar"));
    resize(1200, 650);
    m_tblListe->setObjectName(QStringLiteral("tblListe"));

    LayoutBuilder page(this);
    grdListe = page.grid(m_tblListe, QStringLiteral("grdListe"));
    // Field names are read as Latin-1 and captions as UTF-8, so Turkish captions written as plain
    // literals decode correctly. The helper returns a pointer to the new column so calls like
    // hidden() can be chained.
    const auto column = [this](const char *field, const char *caption, int width, ColumnKind kind = ColumnKind::Text) {
        return &grdListe->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption), width, kind);
    };
    // These field names must match the column names and aliases of fullList, such as SINIFADI,
    // OGRENIMSEKLIADI and ANNETELEFONU. Renaming one there needs the same change here.
    column("DURUMU", "Durumu ", 90);
    column("OKULNO", "Okul No", 60);
    column("SINIFADI", "Sınıfı", 90);
    column("OGRENIMSEKLIADI", "Öğrenim Şekli", 90);
    column("TCKIMLIKNO", "TC Kimlik No", 90);
    column("ADI", "Adı", 100);
    column("SOYADI", "Soyadı", 100);
    column("DOGUMTARIHI", "Doğum Tarihi", 80, ColumnKind::Date);
    column("DOGUMYERI", "Doğum Yeri", 80);
    column("OZELALAN2", "E-Mail Adresi", 120);
    column("CINSIYETI", "Cinsiyeti", 60);
    column("OTURDUGUMAHALLE", "Oturduğu Mahalle", 100);
    column("OTURDUGUEVADRESI", "Oturduğu Ev Adresi", 140);
    column("OGRENCIEVTEL", "Ev Telefonu", 90);
    column("OGRENCICEPTEL", "Cep Telefonu", 90);
    column("OGRENCIISTEL", "İş Telefonu", 90);
    column("ANNEADISOYADI", "Anne Adı Soyadı", 120);
    column("ANNETELEFONU", "Anne Telefonu", 90);
    column("ANNEMESLEGI", "Annenin Mesleği", 90);
    column("BABAADISOYADI", "Baba Adı Soyadı", 120);
    column("BABATELEFONU", "Baba Telefonu", 90);
    column("BABAMESLEGI", "Babanın Mesleği", 90);
    column("OGRENCIMAHALLE", "Mahalle", 90);
    column("OGRENCIADRES", "Adres", 140);
    // The column is added but hidden.
    column("SERVISGUZERGAHI", "Servis Güzergahı", 100)->hidden();
    column("SERVISLI", "Servis Durumu", 60, ColumnKind::Check);
    column("OZELALAN3", "Özel Alan", 80);
    column("REFERANSI", "Referansı", 80);
    column("KANGRUBU", "Kan Grubu", 60);
    column("TANIDIKMI", "Tanıdık mı?", 60, ColumnKind::Check)->hidden();
    column("BABATCKIMLIKNO", "Baba TC Kimlik No", 90);
    column("ANNETCKIMLIKNO", "Anne TC Kimlik No", 90);
    grdListe->setFilterRowVisible(true);
    grdListe->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
    grdListe->setSettingsStore(QStringLiteral("kres_ayar"));

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), grdListe); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmTumOgrenciler::firstShow()
{
    const StudentQuery query = StudentListQueries::fullList(Oturum.branchNo, Oturum.termId);
    m_tblListe->setSelectSql(query.sql);
    // Copies each bound value of the query, sube and donem, into the dataset's parameters by name
    // before opening.
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        m_tblListe->setParam(it.key(), it.value());
    // Opening happens only here. Until first show the grid's dataset has its SQL unset and stays
    // closed.
    openWithProgress(m_tblListe, this);
}
