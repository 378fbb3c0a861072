#pragma once

#include "admin/DefinitionRules.h"
#include "platform/ui/Form.h"

#include <optional>

class DataGrid;
class QBoxLayout;
class QPushButton;

// A definition list edited in place on one shared dataset: "Yeni Kayıt",
// "Kaydet" (posts, commits and closes), "Sil" (with the list's use check),
// "Excel'e Aktar" and "Kapat". The screens declare their columns on grid().
class DefinitionListForm : public Form {
    Q_OBJECT
public:
    DefinitionListForm(Dataset *dataset, std::optional<DefinitionRules::Guarded> useCheck, QWidget *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    DataGrid *grid() const { return m_grid; }

    QPushButton *btnYeni = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnKapat = nullptr;

public Q_SLOTS:
    void btnYeniClick();
    void btnKaydetClick();
    void btnSilClick();
    void btnExcelClick();

protected:
    void firstShow() override;
    // Opens the lists the screen shows; by default reopens its dataset.
    virtual void openLists();
    // A button of the screen's own, placed before the common ones.
    QPushButton *addButton(const QString &objectName, const QString &caption);

private:
    Dataset *m_dataset;
    std::optional<DefinitionRules::Guarded> m_useCheck;
    DataGrid *m_grid;
    QBoxLayout *m_buttons = nullptr;
};
