/*
 * Lists education forms on the shared tblOgrenimSekli with a name and a description column. It
 * passes DefinitionRules::Guarded::EducationForm to DefinitionListForm.
 */
#include "admin/uOgrenimSekli.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"

TfrmOgrenimSekli::TfrmOgrenimSekli(QWidget *parent)
    : DefinitionListForm(&dModulKres->tblOgrenimSekli, DefinitionRules::Guarded::EducationForm, parent)
{
    setObjectName(QStringLiteral("frmOgrenimSekli"));
    setWindowTitle(QStringLiteral("Öğrenim Şekli Tanımları"));
    grid()->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 200);
    grid()->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320);
}
