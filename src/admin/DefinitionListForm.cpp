#include "admin/DefinitionListForm.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"


DefinitionListForm::DefinitionListForm(Dataset *dataset, std::optional<DefinitionRules::Guarded> useCheck,
                                       QWidget *parent)
    : Form(parent),
      m_dataset(dataset),
      m_useCheck(useCheck),
      m_model(new DatasetModel(dataset, this)),
      m_grid(new DataGrid(this))
{
    setEscapeCloses(true);
    watchDataset(dataset);
    resize(640, 420);

    LayoutBuilder page(this);
    m_grid->setObjectName(QStringLiteral("grdTanimlar"));
    m_grid->setModel(m_model);
    m_grid->setReadOnly(false);
    m_grid->setAppendRows(true);
    m_grid->setPostOnRowChange(true);
    page.add(m_grid, 1);

    ButtonBar bar = page.buttonBar();
    m_buttons = bar.layout();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"));
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"));
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"));
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    connect(btnYeni, &QPushButton::clicked, this, &DefinitionListForm::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, &DefinitionListForm::btnKaydetClick);
    connect(btnSil, &QPushButton::clicked, this, &DefinitionListForm::btnSilClick);
    connect(btnExcel, &QPushButton::clicked, this, &DefinitionListForm::btnExcelClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Rows posted by moving on in the grid are stored only by "Kaydet".
    connect(this, &QDialog::rejected, this, [this] { DefinitionRules::discardUncommitted({m_dataset}); });
}

QPushButton *DefinitionListForm::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    m_buttons->insertWidget(1, button);  // after the leading stretch
    return button;
}

void DefinitionListForm::firstShow()
{
    openLists();
}

void DefinitionListForm::openLists()
{
    m_dataset->close();
    m_dataset->open();
}

void DefinitionListForm::btnYeniClick()
{
    m_grid->setFocus();
    m_dataset->append();
}

void DefinitionListForm::btnKaydetClick()
{
    if (!m_dataset->isEditing() && !m_dataset->isEmpty())
        m_dataset->edit();
    m_dataset->post();
    m_dataset->transaction()->commitRetaining();
    acceptSaved();
}

void DefinitionListForm::btnSilClick()
{
    if (m_dataset->isEmpty())
        return;
    if (m_useCheck) {
        const QString refusal =
            DefinitionRules::deletionRefusal(*m_dataset->transaction(), *m_useCheck, m_dataset->value(QStringLiteral("ID")));
        if (!refusal.isEmpty()) {
            Messages::show({QStringLiteral("Onay"), refusal, Messages::Icon::Warning, Messages::Buttons::Ok});
            return;
        }
    }
    if (!Messages::confirm(QStringLiteral("Silmek İstiyor musunuz?")))
        return;
    m_dataset->remove();
    // A confirmed deletion is stored at once rather than with some later commit.
    m_dataset->transaction()->commitRetaining();
}

void DefinitionListForm::btnExcelClick()
{
    GridExport::exportGrid(QStringLiteral("xls"), m_grid);
}
