#pragma once

#include <functional>

class StudentCommandMenu;
class QWidget;

// The ribbon's three observation lists, each over the active branch and term.
void registerObservationCommands();

// The student card's entries for the same lists, over every form of the card's
// stored student.
void addObservationEntries(StudentCommandMenu *menu, const std::function<int()> &studentId, QWidget *card);
