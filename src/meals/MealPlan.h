#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The rules of a day's meal plan that are not screen wiring.
namespace MealPlan {

// The meals a dish belongs to, in the order of the entry screen.
QStringList meals();
// The plan's column of a meal ("Öğle" -> "OGLE"); empty for an unknown meal.
QString columnOf(const QString &meal);
// The weekday name stored in GUN: "Pazartesi" .. "Pazar".
QString weekdayName(const QDate &date);
// A chosen dish added to what the meal already says, after " , ".
QString withDish(const QString &meal, const QString &dish);

} // namespace MealPlan
