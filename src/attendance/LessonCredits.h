#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Transaction;

// Lessons of course-type enrolments: each lesson is a roll-call row (YOKLAMA) of a
// student in a class and education type; the balance sets the lessons taken
// ("Geldi" rows, counted by VW_YOKLAMATOPLAM) against those bought (TOPLAMSEANS).
namespace LessonCredits {

QStringList states();  // "Gelmedi", "Geldi", "Diğer", as the entry offers them

struct RollCall {
    QVariant studentId;  // null when nothing was picked
    QVariant classId;
    QVariant typeId;
    QString state;       // may be empty
    QDate date;          // may be empty
};

// The warning for a roll call that cannot name its student, class or education
// type; empty when it can be stored.
QString missingChoice(const RollCall &call);

// Stores the roll call and commits. Callers check missingChoice() first.
void add(Transaction &tr, const RollCall &call);

// Every roll-call row with its names, newest lesson first (all branches).
QString rollCallSql();

// One row per student, class and education type with roll calls: the view's
// columns, SEANSTOPLAMI (lessons bought on the enrolments of that class and
// education type, added up when there are several; 0 when none) and KALAN
// (SEANSTOPLAMI - ALDIGIEGITIMTOPLAMI, negative when more were taken).
QString balanceSql();

} // namespace LessonCredits
