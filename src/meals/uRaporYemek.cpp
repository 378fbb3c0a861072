/*
 * Meal report of the children of a term, filtered by term, class and type. listele stops with a
 * warning when the chosen branch has no default term; otherwise it prints the meal-service list.
 */
#include "meals/uRaporYemek.h"

#include "platform/ui/Messages.h"

TfrmRaporYemek::TfrmRaporYemek(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporYemek"), QStringLiteral("Yemek Raporu"), Term | Class | Type, parent)
{
    addLayouts({}, {{QString(), QStringLiteral("yemek")}});
    addButtons(true);
}

void TfrmRaporYemek::listele()
{
    const StudentReportFilter f = filter();
    // A termId of 0 means the filter found no default term for the chosen branch.
    if (f.termId == 0) {
        Messages::warning(QStringLiteral("Seçilen şubenin varsayılan dönemi yok!"));
        return;
    }
    printList(StudentReports::mealService(f), QStringLiteral("yemek"), QStringLiteral("rpyemek"));
}
