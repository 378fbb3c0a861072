#pragma once

#include "platform/db/Decimal.h"

// A leave row's day kind (GUNTURU) is a number, so days add up: 1 for "Tam Gün",
// 0,5 for "Yarım Gün".
namespace LeaveDay {

inline Decimal full()
{
    return Decimal::fromCents(100);
}

inline Decimal half()
{
    return Decimal::fromCents(50);
}

} // namespace LeaveDay
