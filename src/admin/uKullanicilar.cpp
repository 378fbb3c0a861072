#include "admin/uKullanicilar.h"

#include "admin/uKullaniciKarti.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"

TfrmKullanicilar::TfrmKullanicilar(QWidget *parent)
    : Form(parent),
      m_trKullanici(new Transaction(&dModulKres->db, this)),
      m_tbl(new Dataset(m_trKullanici, this)),
      m_model(new DatasetModel(m_tbl, this)),
      m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmKullanicilar"));
    setWindowTitle(QStringLiteral("Kullanıcılar"));
    setEscapeCloses(true);
    resize(420, 380);
    m_tbl->setSelectSql(QStringLiteral("Select * FROM KULLANICILAR"));
    m_tbl->setUpdateTable(QStringLiteral("KULLANICILAR"));

    LayoutBuilder page(this);
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Kullanıcı Adı"), 200);
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube"), 80);
    m_grid->setModel(m_model);
    page.add(m_grid, 1);
    connect(m_grid, &DataGrid::doubleClicked, this, &TfrmKullanicilar::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    connect(bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kullanıcı")), &QPushButton::clicked, this,
            &TfrmKullanicilar::btnYeniClick);
    connect(bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele")), &QPushButton::clicked, this,
            &TfrmKullanicilar::btnInceleClick);
    connect(bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat")), &QPushButton::clicked, this,
            &QDialog::reject);
}

TfrmKullanicilar::~TfrmKullanicilar() = default;

void TfrmKullanicilar::showScreen()
{
    TfrmKullanicilar screen;
    Form::execModal(&screen);
}

void TfrmKullanicilar::firstShow()
{
    if (!m_tbl->isOpen())
        m_tbl->open();
}

void TfrmKullanicilar::btnYeniClick()
{
    m_tbl->append();
    showCard();
}

void TfrmKullanicilar::btnInceleClick()
{
    if (m_tbl->isEmpty())
        return;
    m_tbl->edit();
    showCard();
    // One's own row may have changed: screens opened later read the new rights.
    Dataset &own = dModulKres->tblKullanici;
    if (own.isOpen())
        own.reopen();
}

void TfrmKullanicilar::showCard()
{
    TfrmKullaniciKarti card(m_tbl, this);
    Form::execModal(&card);
}
