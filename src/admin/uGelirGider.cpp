#include "admin/uGelirGider.h"
#include "admin/DefinitionRules.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"

#include <QTabWidget>

namespace {

DataGrid *typeGrid(Dataset *dataset, const QString &codeField, const QString &codeCaption, const QString &nameField,
                   const QString &nameCaption, QWidget *parent)
{
    auto *grid = new DataGrid(parent);
    grid->addColumn(codeField, codeCaption, 100);
    grid->addColumn(nameField, nameCaption, 260);
    grid->setModel(new DatasetModel(dataset, grid));
    grid->setReadOnly(false);
    grid->setAppendRows(true);
    grid->setPostOnRowChange(true);
    return grid;
}

void postRow(Dataset *dataset)
{
    if (!dataset->isEditing() && !dataset->isEmpty())
        dataset->edit();
    dataset->post();
}

} // namespace

TfrmGelirGider::TfrmGelirGider(QWidget *parent)
    : Form(parent),
      pages(new QTabWidget(this)),
      m_tblGelir(new Dataset(&dModulKres->tr, this)),
      m_tblGider(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmGelirGider"));
    setWindowTitle(QStringLiteral("Gelir-Gider Tanımları"));
    setEscapeCloses(true);
    resize(480, 400);
    m_tblGelir->setSelectSql(QStringLiteral("SELECT * FROM GELIRTAN where degistirme<>1"));
    m_tblGelir->setUpdateTable(QStringLiteral("GELIRTAN"));
    m_tblGelir->setGenerator(QStringLiteral("GEN_GELIRTAN_ID"));
    m_tblGider->setSelectSql(QStringLiteral("SELECT * FROM GIDERTAN"));
    m_tblGider->setUpdateTable(QStringLiteral("GIDERTAN"));
    m_tblGider->setGenerator(QStringLiteral("GEN_GIDERTAN_ID"));
    watchDataset(m_tblGelir);
    watchDataset(m_tblGider);

    m_grdGelir = typeGrid(m_tblGelir, QStringLiteral("GELIRKODU"), QStringLiteral("Gelir Kodu"),
                          QStringLiteral("GELIRADI"), QStringLiteral("Gelir Adı"), pages);
    m_grdGider = typeGrid(m_tblGider, QStringLiteral("GIDERKODU"), QStringLiteral("Gider Kodu"),
                          QStringLiteral("GIDERLER"), QStringLiteral("Gider Adı"), pages);
    m_grdGelir->setObjectName(QStringLiteral("grdGelir"));
    m_grdGider->setObjectName(QStringLiteral("grdGider"));
    pages->addTab(m_grdGelir, QStringLiteral("Gelirler"));
    pages->addTab(m_grdGider, QStringLiteral("Giderler"));

    LayoutBuilder page(this);
    page.add(pages, 1);
    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmGelirGider::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &TfrmGelirGider::btnSilClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Rows posted by moving on in the grids are stored only by "Kaydet".
    connect(this, &QDialog::rejected, this, [this] { DefinitionRules::discardUncommitted({m_tblGelir, m_tblGider}); });
}

void TfrmGelirGider::showScreen()
{
    TfrmGelirGider screen;
    Form::execModal(&screen);
}

void TfrmGelirGider::firstShow()
{
    if (m_tblGelir->isOpen())
        return;
    m_tblGelir->open();
    m_tblGider->open();
}

void TfrmGelirGider::btnKaydetClick()
{
    postRow(m_tblGelir);
    postRow(m_tblGider);
    dModulKres->tr.commitRetaining();
    acceptSaved();
}

void TfrmGelirGider::btnSilClick()
{
    if (!Messages::confirm(QStringLiteral("Seçili Satırı Silmek İstiyor musunuz?")))
        return;
    const bool incomes = pages->currentIndex() == 0;
    Dataset *dataset = incomes ? m_tblGelir : m_tblGider;
    if (dataset->isEmpty())
        return;
    if (dataset->value(QStringLiteral("DEGISTIRME")).toInt() == 1) {
        Messages::warning(incomes ? QStringLiteral("Seçili Gelir Silinemez!") : QStringLiteral("Seçili Gider Silinemez!"));
        return;
    }
    dataset->remove();
    dModulKres->tr.commitRetaining();
}
