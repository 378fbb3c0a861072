/*
 * Wires the development and psychologist screens to two entry points: named commands for the main
 * window, and entries on a student card's menu. The main window's report command first asks for a
 * child through the student picker. Card entries get the student id through a callback, so they
 * always act on whichever stored student the card holds when clicked.
 */
#include "development/EducationRecordCommands.h"

#include "app/CommandTable.h"
#include "counselling/uIhtiyaclar.h"
#include "counselling/uPsikolog.h"
#include "development/DevelopmentStudent.h"
#include "development/uGelisim.h"
#include "development/uGelisimRaporu.h"
#include "student_selection/uOgrenciSec.h"
#include "students/StudentCommandMenu.h"

#include <QApplication>

namespace EducationRecordCommands {

void registerCommands()
{
    CommandActions::set(QStringLiteral("gelisimRaporu"),
                        [] { openDevelopmentReportForChosenStudent(QApplication::activeWindow()); });
    // The psychologist screen is opened here with an empty QVariant, whereas the card passes a
    // student id.
    CommandActions::set(QStringLiteral("psikolog"), [] { Form::openModal<TfrmPsikolog>(QVariant()); });
    CommandActions::set(QStringLiteral("ihtiyacListesi"), &Form::openModal<TfrmIhtiyaclar>);
}

void openDevelopmentReportForChosenStudent(QWidget *parent)
{
    const QVariantMap chosen = TfrmOgrenciSec::choose(parent);
    if (chosen.isEmpty())
        return;
    // Only the picked row's ID is used; the report screen loads everything else itself.
    Form::openModal<TfrmGelisimRaporu>(chosen.value(QStringLiteral("ID")).toInt(), parent);
}

// studentId is called inside each click handler rather than when the menu is built, so the entries
// follow the card as it moves between students.
void addStudentEntries(StudentCommandMenu *menu, const std::function<int()> &studentId, QWidget *card)
{
    using Needs = StudentCommandMenu::Needs;
    menu->add(QStringLiteral("actGelisimRaporu"), QStringLiteral("Gelişim Raporu"), Needs::StoredStudent,
              [studentId, card] { Form::openModal<TfrmGelisimRaporu>(studentId(), card); });
    menu->add(QStringLiteral("actGelisimSureci"), QStringLiteral("Gelişim Süreci"), Needs::StoredStudent,
              [studentId, card] {
                  // The id is read once, so the name shown and the rows loaded belong to the same
                  // child.
                  const int id = studentId();
                  Form::openModal<TfrmGelisim>(id, DevelopmentStudent::fullNameOf(id), card);
              });
    menu->add(QStringLiteral("actPsikolog"), QStringLiteral("Psikolojik-Pedagog Öğrenci Değerlendirme"),
              Needs::StoredStudent, [studentId, card] { Form::openModal<TfrmPsikolog>(QVariant(studentId()), card); });
}

} // namespace EducationRecordCommands
