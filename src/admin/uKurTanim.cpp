/*
 * Lists course definitions on the shared tblKur with a course and a description column. It passes
 * std::nullopt where the other definition lists pass a DefinitionRules::Guarded kind.
 */
#include "admin/uKurTanim.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"

TfrmKurTanim::TfrmKurTanim(QWidget *parent) : DefinitionListForm(&dModulKres->tblKur, std::nullopt, parent)
{
    setObjectName(QStringLiteral("frmKurTanim"));
    setWindowTitle(QStringLiteral("Kurs Tanımları"));
    grid()->addColumn(QStringLiteral("KUR"), QStringLiteral("Kurs"), 200);
    grid()->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320);
}
