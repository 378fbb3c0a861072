#include "admin/uDonemler.h"

#include "admin/TermTransfer.h"
#include "admin/uDonemKarti.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QDate>

TfrmDonemler::TfrmDonemler(QWidget *parent)
    : Form(parent),
      m_trDonem(new Transaction(&dModulKres->db, this)),
      m_tblDonem(new Dataset(m_trDonem, this)),
      m_model(new DatasetModel(m_tblDonem, this)),
      m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmDonemler"));
    setWindowTitle(QStringLiteral("Dönemler"));
    setEscapeCloses(true);
    resize(620, 400);
    m_tblDonem->setObjectName(QStringLiteral("tblDonem"));
    m_tblDonem->setSelectSql(QStringLiteral("SELECT * FROM DONEM where subeno=:sube"));
    m_tblDonem->setUpdateTable(QStringLiteral("DONEM"));
    connect(m_tblDonem, &Dataset::newRecord, this, [this] {
        m_tblDonem->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        m_tblDonem->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
    });

    LayoutBuilder page(this);
    m_grid->setObjectName(QStringLiteral("grdDonemler"));
    m_grid->addColumn(QStringLiteral("VARSAYILAN"), QStringLiteral("Varsayılan"), 70, ColumnKind::Check);
    m_grid->addColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 160);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220);
    m_grid->addColumn(QStringLiteral("KAYDIALAN"), QStringLiteral("Kaydı Alan"), 100);
    m_grid->setFilterRowVisible(true);
    m_grid->setModel(m_model);
    page.add(m_grid, 1);
    connect(m_grid, &DataGrid::doubleClicked, this, &TfrmDonemler::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"));
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"));
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral(" Sil"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnYeni, &QPushButton::clicked, this, &TfrmDonemler::btnYeniClick);
    connect(btnIncele, &QPushButton::clicked, this, &TfrmDonemler::btnInceleClick);
    connect(btnSil, &QPushButton::clicked, this, &TfrmDonemler::btnSilClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDonemler::~TfrmDonemler() = default;

void TfrmDonemler::showScreen()
{
    TfrmDonemler screen;
    Form::execModal(&screen);
}

void TfrmDonemler::firstShow()
{
    if (!m_tblDonem->isOpen())
        openList();
}

void TfrmDonemler::openList()
{
    m_tblDonem->close();
    m_tblDonem->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblDonem->open();
}

void TfrmDonemler::btnYeniClick()
{
    if (!m_tblDonem->isOpen())
        openList();
    m_tblDonem->append();
    m_tblDonem->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    showCard();
}

void TfrmDonemler::btnInceleClick()
{
    if (!m_tblDonem->isOpen() || m_tblDonem->isEmpty())
        return;
    showCard();
}

void TfrmDonemler::showCard()
{
    {
        TfrmDonemKarti card(m_tblDonem, this);
        Form::execModal(&card);
    }
    // The card discards a row it did not save; other terms may have lost the
    // default mark.
    m_tblDonem->reopen();
}

void TfrmDonemler::btnSilClick()
{
    if (!m_tblDonem->isOpen() || m_tblDonem->isEmpty())
        return;
    if (!Messages::confirm(QStringLiteral("Seçili Dönemi Silmek İstiyor musunuz?")))
        return;
    const int termId = m_tblDonem->value(QStringLiteral("ID")).toInt();
    if (TermTransfer::memberCount(*m_trDonem, termId) > 0) {
        Messages::warning(QStringLiteral("Öğrenci Kaydı olan dönemi silemezsiniz!"));
        return;
    }
    m_tblDonem->remove();
    m_trDonem->commitRetaining();
}
