#pragma once

#include <functional>

class StudentCommandMenu;
class QWidget;

// Where the development and psychologist screens are opened from: the main
// window's commands, and the student card's document menu for its stored student.
namespace EducationRecordCommands {

// "Gelişim Raporu", "Psikolojik-Pedagog Öğrenci Değerlendirme", "İhtiyaç Listesi".
void registerCommands();

// The main window cannot reach the (modal) student card, so its "Gelişim Raporu"
// asks for the child first; nothing opens when none is chosen.
void openDevelopmentReportForChosenStudent(QWidget *parent = nullptr);

// "Gelişim Raporu", "Gelişim Süreci" and "Psikolojik-Pedagog Öğrenci Değerlendirme"
// on the card's menu, each for the card's current stored student.
void addStudentEntries(StudentCommandMenu *menu, const std::function<int()> &studentId, QWidget *card);

} // namespace EducationRecordCommands
