/*
 * Edits income and expense types in two tabs, each an editable grid on the main transaction.
 * Moving to another row posts the edit, Kaydet stores both tables together, and closing without
 * saving discards them. The income list leaves out rows with DEGISTIRME set to 1, and deleting
 * such a row is refused.
 */
#include "admin/uGelirGider.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QTabWidget>

namespace {

// One tab: a code and a name edited in place.
DataGrid *typePage(QTabWidget *pages, const QString &tab, Dataset *dataset, const QString &gridName,
                   const std::pair<QString, QString> &code, const std::pair<QString, QString> &name)
{
    // Each tab gets a margin-free page holding one grid. The code and name arguments are
    // field-and-caption pairs.
    auto *page = new QWidget(pages);
    pages->addTab(page, tab);
    LayoutBuilder builder(page);
    builder.layout()->setContentsMargins(0, 0, 0, 0);
    DataGrid *grid = builder.grid(dataset, gridName);
    grid->addColumn(code.first, code.second, 100);
    grid->addColumn(name.first, name.second, 260);
    // The grid is made editable, new rows can be appended from it, and leaving a row posts it,
    // which is why unsaved changes need the discard on close.
    grid->setReadOnly(false);
    grid->setAppendRows(true);
    grid->setPostOnRowChange(true);
    return grid;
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

    LayoutBuilder page(this);
    page.add(pages, 1);
    m_grdGelir = typePage(pages, QStringLiteral("Gelirler"), m_tblGelir, QStringLiteral("grdGelir"),
                          {QStringLiteral("GELIRKODU"), QStringLiteral("Gelir Kodu")},
                          {QStringLiteral("GELIRADI"), QStringLiteral("Gelir Adı")});
    m_grdGider = typePage(pages, QStringLiteral("Giderler"), m_tblGider, QStringLiteral("grdGider"),
                          {QStringLiteral("GIDERKODU"), QStringLiteral("Gider Kodu")},
                          {QStringLiteral("GIDERLER"), QStringLiteral("Gider Adı")});
    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmGelirGider::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmGelirGider::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // Rows posted by moving on in the grids are stored only by "Kaydet".
    connectHandler(this, &QDialog::rejected, this, [this] { Records::discard({m_tblGelir, m_tblGider}); });
}

void TfrmGelirGider::firstShow()
{
    m_tblGelir->open();
    m_tblGider->open();
}

void TfrmGelirGider::btnKaydetClick()
{
    // Both datasets are saved in one call, so income and expense edits are stored together before
    // the form is accepted.
    Records::save({m_tblGelir, m_tblGider});
    acceptSaved();
}

void TfrmGelirGider::btnSilClick()
{
    // Tab index 0 is the income tab because it was added first in the constructor.
    const bool incomes = pages->currentIndex() == 0;
    Records::remove(*(incomes ? m_tblGelir : m_tblGider),
                    {.question = QStringLiteral("Seçili Satırı Silmek İstiyor musunuz?"),
                     .refusal = [this, incomes] {
                         const Dataset *dataset = incomes ? m_tblGelir : m_tblGider;
                         // Only a row with DEGISTIRME exactly 1 is protected. Any other value,
                         // including an empty new row, returns an empty refusal and may be
                         // deleted.
                         if (dataset->value(QStringLiteral("DEGISTIRME")).toInt() != 1)
                             return QString();
                         return incomes ? QStringLiteral("Seçili Gelir Silinemez!")
                                        : QStringLiteral("Seçili Gider Silinemez!");
                     },
                     .askFirst = true});
}
