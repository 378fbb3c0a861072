#include "admin/uOgrencininDonemleri.h"

#include "admin/TermRules.h"
#include "admin/TermTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"

#include <QTabWidget>

TfrmOgrencininDonemleri::TfrmOgrencininDonemleri(int studentId, QWidget *parent)
    : Form(parent),
      pages(new QTabWidget(this)),
      cmbDonem(new LookupCombo(this)),
      m_studentId(studentId),
      m_terms(new Dataset(&dModulKres->tr, this)),
      m_tblDonemleri(new Dataset(&dModulKres->tr, this)),
      m_model(new DatasetModel(m_tblDonemleri, this)),
      m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmOgrencininDonemleri"));
    setWindowTitle(QStringLiteral("Öğrencinin Dönemleri"));
    setEscapeCloses(true);
    resize(420, 320);
    m_tblDonemleri->setSelectSql(QStringLiteral(
        "select d.donemadi from donemogrenci don,donem d where don.ogrenciid=:ogr and don.donem=d.id"));
    cmbDonem->setSource(m_terms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));

    LayoutBuilder page(this);
    page.add(pages, 1);

    m_grid->setObjectName(QStringLiteral("grdDonemler"));
    m_grid->addColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 240);
    m_grid->setModel(m_model);
    pages->addTab(m_grid, QStringLiteral("Öğrencinin Dönemleri"));

    auto *transfer = new QWidget(pages);
    LayoutBuilder transferPage(transfer);
    FieldRows rows = transferPage.rows();
    rows.add(QStringLiteral("Aktarılacak Dönem"), cmbDonem);
    transferPage.add(new QLabel(QStringLiteral("Bilgilerin Aktarılacağı Yeni Dönemi Seçiniz."), transfer));
    btnAktar = transferPage.buttonBar().add(QStringLiteral("btnAktar"), QStringLiteral("Aktar"));
    transferPage.layout()->addStretch(1);
    pages->addTab(transfer, QStringLiteral("Dönem Aktar"));

    btnKapat = page.buttonBar().add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnAktar, &QPushButton::clicked, this, &TfrmOgrencininDonemleri::btnAktarClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOgrencininDonemleri::showFor(int studentId, QWidget *parent)
{
    TfrmOgrencininDonemleri screen(studentId, parent);
    Form::execModal(&screen);
}

void TfrmOgrencininDonemleri::firstShow()
{
    if (m_tblDonemleri->isOpen())
        return;
    m_tblDonemleri->setParam(QStringLiteral("ogr"), m_studentId);
    m_tblDonemleri->open();
    TermRules::openBranchTerms(*m_terms);
}

void TfrmOgrencininDonemleri::btnAktarClick()
{
    if (cmbDonem->key().isNull()) {
        Messages::warning(QStringLiteral("Aktarılacak Dönemi Seçmediniz!"));
        return;
    }
    if (!TermTransfer::addStudent(dModulKres->tr, cmbDonem->key().toInt(), m_studentId))
        return;
    Messages::info(QStringLiteral("Veriler Aktarıldı."));
    m_tblDonemleri->reopen();
}
