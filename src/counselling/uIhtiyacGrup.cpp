/*
 * Sets up the group definition list: a dataset over IHTIYACGRUPLARI sorted by name, edited through
 * the base list form with one name column.
 */
#include "counselling/uIhtiyacGrup.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"

#include <QPushButton>

namespace {

Dataset *groups()
{
    auto *list = new Dataset(&dModulKres->tr);
    list->setObjectName(QStringLiteral("tblIhtiyacGrup"));
    list->setSelectSql(QStringLiteral("select * from IHTIYACGRUPLARI order by grupadi, id"));
    list->setUpdateTable(QStringLiteral("IHTIYACGRUPLARI"));
    return list;
}

} // namespace

TfrmIhtiyacGrup::TfrmIhtiyacGrup(QWidget *parent) : DefinitionListForm(groups(), std::nullopt, parent)
{
    // The dataset is made before the form exists, so the form only becomes its parent here.
    dataset()->setParent(this);
    setObjectName(QStringLiteral("frmIhtiyacGrup"));
    setWindowTitle(QStringLiteral("İhtiyaç Grupları"));
    resize(360, 420);
    grid()->addColumn(QStringLiteral("GRUPADI"), QStringLiteral("İhtiyaç Grup Adı"), 300);
    btnExcel->hide();
}
