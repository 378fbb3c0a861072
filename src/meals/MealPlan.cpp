/*
 * Holds the meal-plan rules that are not screen wiring. They give the meal names in entry order
 * and each meal's column, the weekday name stored in GUN, and a way to append a chosen dish to a
 * meal's text.
 */
#include "meals/MealPlan.h"

namespace MealPlan {

QStringList meals()
{
    return {QStringLiteral("Sabah"), QStringLiteral("Öğle"), QStringLiteral("İkindi"), QStringLiteral("Açıklama")};
}

QString columnOf(const QString &meal)
{
    static const QStringList columns = {QStringLiteral("SABAH"), QStringLiteral("OGLE"), QStringLiteral("IKINDI"),
                                        QStringLiteral("ACIKLAMA")};
    // columnOf depends on meals() and columns keeping the same order. For example, "Öğle" is at
    // index 1 and gives "OGLE"; an unknown meal gives -1 and so an empty string.
    const qsizetype index = meals().indexOf(meal);
    return index < 0 ? QString() : columns.at(index);
}

QString weekdayName(const QDate &date)
{
    static const QStringList names = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                      QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                      QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                      QStringLiteral("Pazar")};
    // QDate::dayOfWeek runs from 1 (Monday) to 7 (Sunday), so subtracting 1 indexes 0..6. An
    // invalid date gives an empty string instead.
    return date.isValid() ? names.at(date.dayOfWeek() - 1) : QString();
}

// An empty meal therefore starts with the separator, as the plans always have.
QString withDish(const QString &meal, const QString &dish)
{
    return meal + QStringLiteral(" , ") + dish;
}

} // namespace MealPlan
