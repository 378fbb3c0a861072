/*
 * Lists the program's users from KULLANICILAR on a transaction of its own, and opens the user card
 * for a new or for the current row. "Yeni Kullanıcı" appends a row and "İncele" (or a
 * double-click) puts the current row into edit. Both then hand the same dataset to the card, which
 * works on that row in place. After an inspection, the session's shared tblKullanici is re-read if
 * it is open.
 */
#include "admin/uKullanicilar.h"

#include "admin/uGirisKayitlari.h"
#include "admin/uKullaniciKarti.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

TfrmKullanicilar::TfrmKullanicilar(QWidget *parent)
    : Form(parent), m_trKullanici(new Transaction(&dModulKres->db, this)), m_tbl(new Dataset(m_trKullanici, this))
{
    setObjectName(QStringLiteral("frmKullanicilar"));
    setWindowTitle(QStringLiteral("Kullanıcılar"));
    setEscapeCloses(true);
    resize(420, 380);
    m_tbl->setSelectSql(QStringLiteral("Select * FROM KULLANICILAR"));
    // Writes from this dataset go to KULLANICILAR.
    m_tbl->setUpdateTable(QStringLiteral("KULLANICILAR"));

    LayoutBuilder page(this);
    m_grid = page.grid(m_tbl, QStringLiteral("grdKullanicilar"));
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Kullanıcı Adı"), 200);
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube"), 80);
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmKullanicilar::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kullanıcı"), this, &TfrmKullanicilar::btnYeniClick);
    bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmKullanicilar::btnInceleClick);
    bar.add(QStringLiteral("btnGirisKayitlari"), QStringLiteral("Giriş Kayıtları"), this,
            [this] { Form::openModal<TfrmGirisKayitlari>(this); });
    bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmKullanicilar::firstShow()
{
    // The table is only queried when the form is first shown, not when it is built.
    m_tbl->open();
}

void TfrmKullanicilar::btnYeniClick()
{
    m_tbl->append();
    showCard();
}

void TfrmKullanicilar::btnInceleClick()
{
    // Also reached by double-clicking an empty grid: there is no row to edit.
    if (m_tbl->isEmpty())
        return;
    // Edit mode has to be set before the card opens, since the card edits the row the list stands
    // on.
    m_tbl->edit();
    showCard();
    // One's own row may have changed: screens opened later read the new rights.
    Dataset &own = dModulKres->tblKullanici;
    if (own.isOpen())
        own.reopen();
}

void TfrmKullanicilar::showCard()
{
    Form::openModal<TfrmKullaniciKarti>(m_tbl, this);
}
