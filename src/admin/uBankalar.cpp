/*
 * Sets up the bank list screen on the shared definition-list form. It points the form at the bank
 * table with the bank deletion guard and lays out five grid columns.
 */
#include "admin/uBankalar.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"

TfrmBankalar::TfrmBankalar(QWidget *parent)
    : DefinitionListForm(&dModulKres->tblBanka, DefinitionRules::Guarded::Bank, parent)
{
    setObjectName(QStringLiteral("frmBankalar"));
    setWindowTitle(QStringLiteral("Bankalar"));
    // Each column binds a BANKA field name to a caption and a width. The grid shows the columns in
    // the order they are added.
    grid()->addColumn(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 150);
    grid()->addColumn(QStringLiteral("SUBESI"), QStringLiteral("Şubesi"), 110);
    grid()->addColumn(QStringLiteral("ILGILI"), QStringLiteral("İlgili"), 110);
    grid()->addColumn(QStringLiteral("TELEFONU"), QStringLiteral("Telefonu"), 130);
    grid()->addColumn(QStringLiteral("NOTLAR"), QStringLiteral("Notlar"), 200);
}
