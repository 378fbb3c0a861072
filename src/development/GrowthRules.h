#pragma once

#include <QString>
#include <QVariant>

// What a growth measurement must hold before it is stored: a day, and a height
// or a weight, neither below zero. A Turkish message when it does not, else empty.
namespace GrowthRules {
QString check(const QVariant &date, const QVariant &height, const QVariant &weight);
}
