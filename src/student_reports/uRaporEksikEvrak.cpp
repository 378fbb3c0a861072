/*
 * A report form that prints one line per document a student of the chosen branch's term still
 * owes. It refuses to run with a warning when that branch has no term.
 */
#include "student_reports/uRaporEksikEvrak.h"

#include "platform/ui/Messages.h"

TfrmRaporEksikEvrak::TfrmRaporEksikEvrak(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporEksikEvrak"), QStringLiteral("Evrakları Eksik Olan Öğrenciler"), Branch,
                        parent)
{
    addLayouts({}, {{QString(), QStringLiteral("eksikevrak")}});
    addButtons(false);
}

void TfrmRaporEksikEvrak::listele()
{
    const StudentReportFilter f = filter();
    // A term of 0 means the chosen branch has no default term, so nothing is printed.
    if (f.termId == 0) {
        Messages::warning(QStringLiteral("Seçilen şubenin varsayılan dönemi yok!"));
        return;
    }
    printList(StudentReports::missingDocuments(f), QStringLiteral("eksikevrak"), QStringLiteral("rpEksikEvrak"));
}
