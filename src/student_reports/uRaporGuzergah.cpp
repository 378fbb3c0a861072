#include "student_reports/uRaporGuzergah.h"

#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/RadioGroup.h"

#include <QBoxLayout>

// A report form for the students on the transport service, filtered by term, class and education
// type. A sort choice on the form decides the byRoute argument passed to the route query.
TfrmRaporGuzergah::TfrmRaporGuzergah(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporGuzergah"), QStringLiteral("Güzergah Raporu"), Term | Class | Type,
                        parent)
{
    LayoutBuilder page(qobject_cast<QBoxLayout *>(layout()));
    rgSira = page.add(new RadioGroup(QStringLiteral("Sıralama"), this));
    rgSira->addItem(QStringLiteral("Güzergaha Göre Sırala"), 0);
    rgSira->addItem(QStringLiteral("Öğrenci Adına Göre Sırala"), 1);
    // Value 0 (by route) is the default. listele passes byRoute true only for 0, so every other
    // value sorts by student name.
    rgSira->setValue(0);
    addLayouts({}, {{QString(), QStringLiteral("guzergah")}});
    addButtons(true);
}

void TfrmRaporGuzergah::listele()
{
    printList(StudentReports::route(filter(), rgSira->value().toInt() == 0), QStringLiteral("guzergah"),
              QStringLiteral("rpGuzergah"));
}
