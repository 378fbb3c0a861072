#include "student_documents/uEksikEvraklar.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"

// A student's missing documents copy the name, not the id: deleting a
// definition leaves them as they are, so no use check is needed.
TfrmEksikEvraklar::TfrmEksikEvraklar(QWidget *parent) : DefinitionListForm(&dModulKres->tblEksikEvraklar, std::nullopt, parent)
{
    setObjectName(QStringLiteral("frmEksikEvraklar"));
    setWindowTitle(QStringLiteral("Evraklar"));
    grid()->addColumn(QStringLiteral("EVRAKADI"), QStringLiteral("Kayıt Esnasında İstenilecek Evraklar"), 420);
}
