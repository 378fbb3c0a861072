#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

class DateEdit;

// Appends " and column >= :name1" and " and column <= :name2" for each bound
// that is a valid date, with the dates bound as dates.
void addDateRange(QString &sql, QVariantMap &params, const QString &column, const QString &name, const QDate &from,
                  const QDate &to);

// A span the user must give whole ("Listelenecek Gün Aralığı"): false, after
// saying what is missing or reversed and focusing the editor to correct.
bool acceptDaySpan(DateEdit *from, DateEdit *to);
