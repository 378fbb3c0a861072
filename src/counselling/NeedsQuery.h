#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// The needs list's select: every need of every branch and term with its group's
// name (a need whose group was deleted keeps no name), narrowed to the days the
// filled date boxes give and ordered by date. The dates are bound parameters.
namespace NeedsQuery {
QString select(const QDate &from, const QDate &to, QVariantMap &params);
// A Turkish message when the span cannot be listed, else empty.
QString checkSpan(const QDate &from, const QDate &to);
}
