/*
 * The attendance sheet form. It prints the attendanceSheet query in one of two layouts and fills
 * three report fields itself: the class and education type as their boxes show them, and the
 * current month's name.
 */
#include "student_reports/uRaporYoklama.h"

#include "platform/ui/LookupCombo.h"
#include "statistics/Statistics.h"

TfrmRaporYoklama::TfrmRaporYoklama(QWidget *parent)
    : StudentReportForm(QStringLiteral("frmRaporYoklama"), QStringLiteral("Yoklama Raporu"), Class | Type | Status,
                        parent)
{
    addLayouts(QStringLiteral("Rapor Şekli"), {{QStringLiteral("Yoklama Listesi"), QStringLiteral("yoklama")},
                                               {QStringLiteral("Yoklama Listesi-2"), QStringLiteral("yoklamaozel")}});
    addButtons(false);
}

void TfrmRaporYoklama::listele()
{
    printList(StudentReports::attendanceSheet(filter()), chosenTemplate(), QStringLiteral("rpOgrencirapor"),
              [this](const QString &name) -> std::optional<QVariant> {
                  if (name == QLatin1String("paramsinif"))
                      return cmbSinif->currentText();
                  if (name == QLatin1String("paramogrenimsekli"))
                      return cmbOgrenimSekli->currentText();
                  // monthNames is indexed from 0, so the month is shifted down by one: in March,
                  // month() gives 3 and reads index 2.
                  if (name == QLatin1String("ay"))
                      return Statistics::monthNames().value(QDate::currentDate().month() - 1);
                  // Every other field name is left to printList.
                  return std::nullopt;
              });
}
