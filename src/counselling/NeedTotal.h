#pragma once

#include "platform/db/Decimal.h"

#include <QIcon>
#include <QVariant>
#include <optional>

// A need's total is its quantity times its unit price, to the kuruş (half away
// from zero); none when either is empty or the product overflows.
namespace NeedTotal {
std::optional<Decimal> of(const QVariant &quantity, const QVariant &price);
}

// DURUMU of a need: 0 a new need, 1 done.
namespace NeedStatus {
QIcon icon(int status);
}
