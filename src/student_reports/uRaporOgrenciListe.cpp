/*
 * The student report form, with six print layouts. It runs the same studentList query two ways:
 * the shared list button binds each row to its class, while an extra button lists every membership
 * with a blank class. Both paths go through print, which supplies the printed age for the
 * dogumtarihi field.
 */
#include "student_reports/uRaporOgrenciListe.h"

#include "platform/ui/LayoutBuilder.h"

#include <QBoxLayout>
#include <QPushButton>

TfrmRaporOgrenciListe::TfrmRaporOgrenciListe(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporOgrenciListe"), QStringLiteral("Öğrenci Raporu"),
                        Class | Type | Term | Status, parent)
{
    addLayouts(QStringLiteral("Rapor Şekli"),
               {{QStringLiteral("Liste"), QStringLiteral("OgrenciListesi")},
                {QStringLiteral("Adresli Liste"), QStringLiteral("OgrenciListesiAdresli_yatay")},
                {QStringLiteral("Etiket Basım"), QStringLiteral("ogrencilistesietiket")},
                {QStringLiteral("Telefonlu Liste"), QStringLiteral("ogrencilistesiTelefonlu")},
                {QStringLiteral("Telefonlu Liste-2"), QStringLiteral("ogrencilistesiTelefonlu_2")},
                {QStringLiteral("Meslek'li Liste"), QStringLiteral("ogrencilistesiMeslek")}});
    addButtons(true);
    // The extra button goes into btnListele's parent layout, so addButtons must run before this
    // line to create btnListele.
    btnSinifBagimsiz = new QPushButton(QStringLiteral("Sinif Bağımsız Liste"), this);
    btnSinifBagimsiz->setObjectName(QStringLiteral("btnSinifBagimsiz"));
    connectHandler(btnSinifBagimsiz, &QPushButton::clicked, this, [this] { print(false); });
    btnListele->parentWidget()->layout()->addWidget(btnSinifBagimsiz);
}

void TfrmRaporOgrenciListe::listele()
{
    print(true);
}

void TfrmRaporOgrenciListe::print(bool classBound)
{
    // The lambda captures the dataset pointer, so each call reads whichever row the report is on
    // at that moment.
    Dataset *rows = tblRapor();
    printList(StudentReports::studentList(filter(), classBound), chosenTemplate(), QStringLiteral("rpOgrencirapor"),
              [rows](const QString &name) -> std::optional<QVariant> {
                  if (name != QLatin1String("dogumtarihi"))
                      return std::nullopt;
                  return StudentReports::ageLabel(rows->value(QStringLiteral("DOGUMTARIHI")).toDate(),
                                                  QDate::currentDate());
              });
}
