/*
 * A report form that lists the students of the chosen branch's term who were born in a chosen
 * month. The month box opens on the current month, and listing stops early when no month is picked
 * or the branch has no term.
 */
#include "student_reports/uRaporDogumGunu.h"

#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"

#include <QComboBox>

TfrmRaporDogumGunu::TfrmRaporDogumGunu(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporDogumGunu"), QStringLiteral("Doğum Günü Raporu"), Status | Branch,
                        parent)
{
    cmbAy = rows().add(QStringLiteral("Raporlanacak Ay"), new QComboBox(this));
    cmbAy->addItem(QString());
    for (int month = 1; month <= 12; ++month)
        cmbAy->addItem(QString::number(month));
    // Index 0 holds the empty entry, so month m sits at index m: in March, month() gives 3 and
    // selects the item "3".
    cmbAy->setCurrentIndex(QDate::currentDate().month());
    addLayouts({}, {{QString(), QStringLiteral("dogumgunu")}});
    addButtons(false);
}

void TfrmRaporDogumGunu::listele()
{
    // The empty first entry means no month was picked, so nothing is listed and no message is
    // shown.
    if (cmbAy->currentText().isEmpty())
        return;
    const StudentReportFilter f = filter();
    // A term of 0 means the chosen branch has no default term, so the query is never run.
    if (f.termId == 0) {
        Messages::warning(QStringLiteral("Seçilen şubenin varsayılan dönemi yok!"));
        return;
    }
    printList(StudentReports::birthdays(f, cmbAy->currentText().toInt()), QStringLiteral("dogumgunu"),
              QStringLiteral("rpDogumgunu"));
}
