/*
 * Provides a shared editing screen for definition lists: a writable grid over a dataset the caller
 * gives, with buttons for new, save, delete, export and close. Rows are posted as the cursor
 * moves, but only "Kaydet" commits them, and any other close discards them. Deletion consults
 * DefinitionRules only when a use check was given. Subclasses add buttons with addButton and may
 * override openLists.
 */
#include "admin/DefinitionListForm.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "platform/ui/TabOrder.h"

DefinitionListForm::DefinitionListForm(Dataset *dataset, std::optional<DefinitionRules::Guarded> useCheck,
                                       QWidget *parent)
    : Form(parent), m_dataset(dataset), m_useCheck(useCheck)
{
    setEscapeCloses(true);
    watchDataset(dataset);
    resize(640, 420);

    LayoutBuilder page(this);
    m_grid = page.grid(dataset, QStringLiteral("grdTanimlar"));
    m_grid->setReadOnly(false);
    m_grid->setAppendRows(true);
    m_grid->setPostOnRowChange(true);

    ButtonBar bar = page.buttonBar();
    // The layout is kept so that addButton can insert buttons after construction.
    m_buttons = bar.layout();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &DefinitionListForm::btnYeniClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &DefinitionListForm::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &DefinitionListForm::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this, &DefinitionListForm::btnExcelClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // Rows posted by moving on in the grid are stored only by "Kaydet".
    connectHandler(this, &QDialog::rejected, this, [this] { Records::discard({m_dataset}); });
}

QPushButton *DefinitionListForm::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Every button goes to index 1. Adding A and then B gives the order stretch, B, A, "Yeni
    // Kayıt", so later buttons come first.
    m_buttons->insertWidget(1, button);  // after the leading stretch
    TabOrder::place(this, button, btnYeni);
    return button;
}

void DefinitionListForm::firstShow()
{
    openLists();
}

void DefinitionListForm::openLists()
{
    // Closing before opening makes a call on an already open dataset reload it.
    m_dataset->close();
    m_dataset->open();
}

void DefinitionListForm::btnYeniClick()
{
    // Focus goes to the new row's first cell so typing starts there.
    m_dataset->append();
    m_grid->focusFirstCell();
}

void DefinitionListForm::btnKaydetClick()
{
    Records::save(*m_dataset);
    acceptSaved();
}

void DefinitionListForm::btnSilClick()
{
    Records::Deletion deletion;
    // The refusal is a callback, so it reads the ID of whatever row is current when
    // Records::remove calls it. Without a use check, no refusal is set.
    if (m_useCheck)
        deletion.refusal = [this] {
            return DefinitionRules::deletionRefusal(*m_dataset->transaction(), *m_useCheck,
                                                    m_dataset->value(QStringLiteral("ID")));
        };
    Records::remove(*m_dataset, deletion);
}

void DefinitionListForm::btnExcelClick()
{
    GridExport::exportGrid(QStringLiteral("xls"), m_grid);
}
