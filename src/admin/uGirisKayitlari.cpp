/*
 * Shows the login history read-only on its own transaction: newest attempts first, with a filter
 * row and a count of rows in the footer. The rows load at first show with a progress indicator
 * rather than in the constructor.
 */
#include "admin/uGirisKayitlari.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"

TfrmGirisKayitlari::TfrmGirisKayitlari(QWidget *parent)
    : Form(parent), m_tr(new Transaction(&dModulKres->db, this)), m_tbl(new Dataset(m_tr, this))
{
    setObjectName(QStringLiteral("frmGirisKayitlari"));
    setWindowTitle(QStringLiteral("Giriş Kayıtları"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("giriskayitlari"));
    resize(640, 480);
    // Attempts with the same timestamp are ordered by descending ID, so the later insert still
    // comes first.
    m_tbl->setSelectSql(QStringLiteral("SELECT ID, TARIH, KULLANICIADI, BILGISAYAR, BASARILI FROM GIRISKAYITLARI "
                                       "ORDER BY TARIH DESC, ID DESC"));

    LayoutBuilder page(this);
    m_grid = page.grid(m_tbl, QStringLiteral("grdGirisKayitlari"));
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 130, ColumnKind::DateTime);
    m_grid->addColumn(QStringLiteral("KULLANICIADI"), QStringLiteral("Kullanıcı Adı"), 140);
    m_grid->addColumn(QStringLiteral("BILGISAYAR"), QStringLiteral("Bilgisayar"), 160);
    // BASARILI is shown as words: 1 reads "Başarılı" and 0 reads "Hatalı Şifre".
    m_grid->addColumn(QStringLiteral("BASARILI"), QStringLiteral("Sonuç"), 90)
        .valueMap({{1, QStringLiteral("Başarılı")}, {0, QStringLiteral("Hatalı Şifre")}});
    m_grid->addSummary(QStringLiteral("KULLANICIADI"), SummaryKind::Count);
    m_grid->setFilterRowVisible(true);

    ButtonBar bar = page.buttonBar();
    bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmGirisKayitlari::firstShow()
{
    // The log can be long, so it opens at first show with progress feedback instead of blocking
    // the constructor.
    openWithProgress(m_tbl, this);
}
