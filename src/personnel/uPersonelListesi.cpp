/*
 * Builds a read-only staff grid over one data set that shares the module's transaction: visible
 * columns for contact, pay and status, a block of identity columns added hidden so the user can
 * bring them into view, a filter row, a count summary and a named settings store. The query is
 * neither defined nor run in the constructor; firstShow defines it for the session's branch and
 * opens it behind a progress display. The Excel button exports the grid as it stands, with the
 * user's filters and visible columns.
 */
#include "personnel/uPersonelListesi.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"
#include "personnel/StaffQueries.h"

TfrmPersonelListesi::TfrmPersonelListesi(QWidget *parent)
    : Form(parent), m_tblListe(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmPersonelListesi"));
    setWindowTitle(QStringLiteral("Personel Listesi"));
    setEscapeCloses(true);
    resize(1000, 560);

    LayoutBuilder page(this);
    m_grid = page.grid(m_tblListe, QStringLiteral("grdPersonelListesi"));
    m_grid->addColumn(QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı"), 170);
    m_grid->addColumn(QStringLiteral("UNVAN"), QStringLiteral("Ünvanı"), 120);
    m_grid->addColumn(QStringLiteral("TEL"), QStringLiteral("Telefon"), 100);
    m_grid->addColumn(QStringLiteral("GSM"), QStringLiteral("Cep Telefonu"), 100);
    m_grid->addColumn(QStringLiteral("ADRES"), QStringLiteral("Adresi"), 200);
    m_grid->addColumn(QStringLiteral("EMAIL"), QStringLiteral("Email Adresi"), 150);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 150);
    m_grid->addColumn(QStringLiteral("ISE_BAS_TARIHI"), QStringLiteral("İşe Başlama Tarihi"), 90, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("ALACAGIMAAS"), QStringLiteral("Maaşı"), 90, ColumnKind::Number)
        .format(QStringLiteral("#,##0.00"));
    m_grid->addColumn(QStringLiteral("GSM2"), QStringLiteral("Cep Tel-2"), 100);
    m_grid->addColumn(QStringLiteral("GSM3"), QStringLiteral("Cep Tel-3"), 100);
    m_grid->addColumn(QStringLiteral("AYRILISTARIHI"), QStringLiteral("Ayrılış Tarihi"), 90, ColumnKind::Date);
    // DURUMU holds a code; 0 is shown as working and 1 as left, so a filter on this column works
    // on those two captions.
    m_grid->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Durumu"), 80)
        .valueMap({{0, QStringLiteral("Çalışıyor")}, {1, QStringLiteral("Ayrıldı")}});
    const QList<QPair<const char *, QString>> hidden = {
        {"TCKIMLIKNO", QStringLiteral("TC Kimlik No")},
        {"NCSERI", QStringLiteral("NC.Seri")},
        {"NCSERINO", QStringLiteral("NC Seri No")},
        {"BABAADI", QStringLiteral("Baba Adı")},
        {"ANAADI", QStringLiteral("Ana Adı")},
        {"DOGUMYERI", QStringLiteral("Doğum Yeri")},
        {"DOGUMTARIHI", QStringLiteral("Doğum Tarihi")},
        {"MEDENIHALI", QStringLiteral("Medeni Hali")},
        {"NUFKAYIL", QStringLiteral("Nüfüsa Kayıtlı Olduğu İl")},
        {"NUFKAYILCE", QStringLiteral("Nüfüsa Kayıtlı Olduğu İlçe")},
        {"NUFMAHKOY", QStringLiteral("Nüfüsa Kayıtlı Olduğu Mahalle Köy")},
        {"NUFCILTNO", QStringLiteral("NC Cilt No")},
        {"NUFSERI", QStringLiteral("Nüfüs Cüzdanı Seri")},
        {"NUFSIRANO", QStringLiteral("NC Sıra No")},
        {"NUFVERYER", QStringLiteral("NC Verildiği Yer")},
        {"NUFVERNEDENI", QStringLiteral("NC Veriliş Nedeni")},
        {"NUFVERTARIHI", QStringLiteral("NC Veriliş Tarihi")},
        {"NUFKAYITNO", QStringLiteral("NC Kayıt No")},
        {"KANGRUBU", QStringLiteral("Kan Grubu")},
        {"SUBENO", QStringLiteral("Şube No")},
    };
    // Each hidden field gets the same width of 110; the user can still show it from the grid's
    // column choices.
    for (const auto &[field, caption] : hidden) {
        const QString name = QString::fromLatin1(field);
        // Fields named ending in TARIHI become date columns, e.g. DOGUMTARIHI and NUFVERTARIHI;
        // every other hidden field, such as KANGRUBU, stays text.
        const bool date = name.endsWith(QLatin1String("TARIHI"));
        m_grid->addColumn(name, caption, 110, date ? ColumnKind::Date : ColumnKind::Text).hidden();
    }
    m_grid->setFilterRowVisible(true);
    // The summary counts ADISOYADI cells; the text given is the caption shown before any rows are
    // read.
    m_grid->addSummary(QStringLiteral("ADISOYADI"), SummaryKind::Count, QStringLiteral("Personel Sayısı: 0."));
    // The grid's layout is kept under this store name.
    m_grid->setSettingsStore(QStringLiteral("personelayar"));

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmPersonelListesi::firstShow()
{
    // Defining the query here rather than in the constructor lets the session's branch number be
    // read when the form first shows; the grid stays empty until then.
    StaffQueries::defineStaffList(*m_tblListe, Oturum.branchNo);
    openWithProgress(m_tblListe, this);
}
