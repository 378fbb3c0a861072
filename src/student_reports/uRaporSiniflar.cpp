/*
 * The class report form, with two layouts: a per-class count list and a class list with its
 * students. The chosen layout also decides whether the query returns one row per student.
 */
#include "student_reports/uRaporSiniflar.h"

#include "platform/ui/RadioGroup.h"

TfrmRaporSiniflar::TfrmRaporSiniflar(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporSiniflar"), QStringLiteral("Sınıf Raporu"),
                        Class | Type | Term | Status, parent)
{
    addLayouts(QStringLiteral("Rapor Şekli"), {{QStringLiteral("Sınıf Listesi"), QStringLiteral("sinifraporu")},
                                               {QStringLiteral("Sınıf Öğrenci Listesi"), QStringLiteral("sinifraporuOgrencili")}});
    addButtons(true);
}

void TfrmRaporSiniflar::listele()
{
    // Value 1 of the layout choice asks for one row per student. Every other value gets the
    // per-class counts.
    const bool perStudent = rgSablon->value().toInt() == 1;
    printList(StudentReports::classReport(filter(), perStudent), chosenTemplate(), QStringLiteral("rpSinifOgrenciSayisi"));
}
